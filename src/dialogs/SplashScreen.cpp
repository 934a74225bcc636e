#include "dialogs/SplashScreen.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>

#include "dialogs/ProgramVersion.h"
#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

// All the texts share bold Arial and differ in size and alignment.
QLabel* Label(QWidget* parent, const char* name, const QString& text, double points,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont font("Arial");
  font.setPointSizeF(points);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(align);
  return label;
}

}  // namespace

// Not the window manager's to place: it stays up only while the program starts, and a manager
// that is slow to take a new window (its cost grows with the windows it has) would otherwise
// charge the start for two windows, this one and the main window.
SplashScreen::SplashScreen(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::X11BypassWindowManagerHint) {
  setObjectName("frmSplash");
  setFrameShape(QFrame::WinPanel);
  setFrameShadow(QFrame::Raised);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

  auto* frame = new QFrame(this);
  frame->setObjectName("Frame1");
  frame->setFrameShape(QFrame::Box);
  Picture1 = new QLabel(frame);
  Picture1->setObjectName("Picture1");
  Picture1->setPixmap(ProgramPicture().pixmap(64, 64));
  lblCompanyProduct = Label(frame, "lblCompanyProduct", "Quorvane", 15.75);
  lblProductName = Label(frame, "lblProductName", kProductTitle, 20.25);
  QPalette red = lblProductName->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblProductName->setPalette(red);
  lblVersion = Label(frame, "lblVersion", VersionText(), 12, Qt::AlignRight | Qt::AlignVCenter);
  lblPlatform = Label(frame, "lblPlatform", "Windows 95", 15.75, Qt::AlignRight | Qt::AlignVCenter);

  auto* grid = new QGridLayout(frame);
  grid->addWidget(Picture1, 0, 0, 4, 1, Qt::AlignCenter);
  grid->addWidget(lblCompanyProduct, 0, 1);
  grid->addWidget(lblProductName, 1, 1);
  grid->addWidget(lblVersion, 2, 1);
  grid->addWidget(lblPlatform, 3, 1);
  auto* outer = new QGridLayout(this);
  outer->addWidget(frame);
}

void SplashScreen::ShowNow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The size is fixed in the constructor, so rect() is right even before the first showing. On a
    // screen 1920 wide at 0, a splash 400 wide goes to 959 - 199 = 760. Without a primary screen
    // the move is skipped and the window is still shown.
    move(area.center() - rect().center());
  }
  show();
  repaint();
  // Lets the window system's pending events through, while clicks and keys wait until start-up is
  // ready for them.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::paintEvent(QPaintEvent* event) {
  ++paints_;
  QFrame::paintEvent(event);
}

}  // namespace tess
