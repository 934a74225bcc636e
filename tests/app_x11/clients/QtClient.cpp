// A Qt 6 Widgets program's window for the X11 tests, on Qt's xcb platform: titled by the
// first argument, at the second (WIDTHxHEIGHT+X+Y). Ends when closed or terminated.
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  const QString title = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Qt client");
  const auto geometry = QRegularExpression(R"((\d+)x(\d+)\+(\d+)\+(\d+))").match(argc > 2 ? argv[2] : "360x240+100+100");
  QLabel window(title);
  window.setWindowTitle(title);
  if (geometry.hasMatch())
    window.setGeometry(geometry.captured(3).toInt(), geometry.captured(4).toInt(), geometry.captured(1).toInt(),
                       geometry.captured(2).toInt());
  window.show();
  return app.exec();
}
