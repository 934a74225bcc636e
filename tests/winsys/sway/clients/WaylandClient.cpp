// A Qt 6 program's window on Wayland for the compositor tests:
//   tess-wayland-client TITLE [APP_ID] [WIDTHxHEIGHT] [refuse-close] [max=WIDTHxHEIGHT]
// Reads lines on stdin: "title TEXT" sets its title and answers "ok". Prints "close" for
// every close request; with refuse-close it stays open; max= is the largest size it takes.
// Ends when closed or terminated.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

class Window : public QLabel {
 public:
  explicit Window(bool refuseClose) : refuseClose_(refuseClose) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    std::printf("close\n");
    std::fflush(stdout);
    if (refuseClose_) e->ignore();
    else e->accept();
  }

 private:
  bool refuseClose_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "wayland");
  QApplication app(argc, argv);
  const QString title = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Wayland client");
  if (argc > 2 && *argv[2]) QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[2]));
  int width = 360, height = 240;
  if (argc > 3) std::sscanf(argv[3], "%dx%d", &width, &height);
  bool refuse = false;
  int maxWidth = 0, maxHeight = 0;
  for (int i = 4; i < argc; ++i) {
    refuse = refuse || std::string(argv[i]) == "refuse-close";
    std::sscanf(argv[i], "max=%dx%d", &maxWidth, &maxHeight);
  }
  Window window(refuse);
  window.setText(title);
  window.setWindowTitle(title);
  window.resize(width, height);
  if (maxWidth > 0 && maxHeight > 0) window.setMaximumSize(maxWidth, maxHeight);
  window.show();
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input.setEnabled(false);  // no more commands: the window stays until closed
      return;
    }
    if (line.rfind("title ", 0) == 0 || line == "title")
      window.setWindowTitle(QString::fromStdString(line.size() > 6 ? line.substr(6) : ""));
    std::printf("ok\n");
    std::fflush(stdout);
  });
  return app.exec();
}
