#include "mainwindow/QtFormPort.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include "mainwindow/Form1.h"

namespace tess {
namespace {

constexpr int kFrameWaitMs = 2000;

// Ends a wait once the window is on the screen: its expose event, not a poll, says so.
class ExposeWatch : public QObject {
 public:
  ExposeWatch(QWindow& window, QEventLoop& wait) : window_(window), wait_(wait) { window.installEventFilter(this); }
  ~ExposeWatch() override { window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Checked after the window itself has taken the event.
    if (event->type() == QEvent::Expose)
      QTimer::singleShot(0, &wait_, [this] {
        if (window_.isExposed()) wait_.quit();
      });
    return false;
  }

 private:
  QWindow& window_;
  QEventLoop& wait_;
};

}  // namespace

FormRect QtFormPort::Geometry() const {
  const QRect r = form_.OuterGeometryTwips();
  return {r.x(), r.y(), r.width(), r.height()};
}

void QtFormPort::Move(const FormRect& outer) {
  form_.SetOuterGeometryTwips(QRect(outer.left, outer.top, outer.width, outer.height));
}

FormState QtFormPort::State() const {
  const Qt::WindowStates s = form_.windowState();
  if (s & Qt::WindowMinimized) return FormState::Minimised;
  if (s & Qt::WindowMaximized) return FormState::Maximised;
  return FormState::Normal;
}

void QtFormPort::SetState(FormState state) {
  Qt::WindowStates s = form_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == FormState::Minimised) s |= Qt::WindowMinimized;
  if (state == FormState::Maximised) s |= Qt::WindowMaximized;
  form_.setWindowState(s);
}

void QtFormPort::Show() {
  form_.show();
  WaitUntilFramed();
}

void QtFormPort::SetTopmost() {
  form_.SetTopmost(true);
  Show();
}

std::array<int, 4> QtFormPort::ColumnWidths() const {
  return {form_.ColumnWidthTwips(0), form_.ColumnWidthTwips(1), form_.ColumnWidthTwips(2),
          form_.ColumnWidthTwips(3)};
}

// The window manager tells the frame's size only once it has framed and mapped the window;
// the placement that follows measures and centres the outer rectangle.
void QtFormPort::WaitUntilFramed() {
  QWindow* window = form_.windowHandle();
  if (!window || window->isExposed()) return;
  QEventLoop wait;
  ExposeWatch watch(*window, wait);
  QTimer::singleShot(kFrameWaitMs, &wait, &QEventLoop::quit);
  wait.exec();
}

}  // namespace tess
