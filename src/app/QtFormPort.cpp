/*
 * Carries the main window's outer rectangle, window state and column widths between FormPort's
 * plain types and the form. Showing is the one step that blocks: it runs the event loop until the
 * window is exposed or a time limit passes.
 */
#include "app/QtFormPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include "mainwindow/Form1.h"

namespace tess {

FormRect QtFormPort::Geometry() const {
  const QRect r = form_.OuterGeometryTwips();
  return {r.x(), r.y(), r.width(), r.height()};
}

void QtFormPort::Move(const FormRect& outer) {
  form_.SetOuterGeometryTwips(QRect(outer.left, outer.top, outer.width, outer.height));
}

FormState QtFormPort::State() const {
  const Qt::WindowStates s = form_.windowState();
  // Minimised is tested first, so a maximised window that has been minimised reports Minimised.
  if (s & Qt::WindowMinimized) return FormState::Minimised;
  if (s & Qt::WindowMaximized) return FormState::Maximised;
  return FormState::Normal;
}

void QtFormPort::SetState(FormState state) {
  // Only these two bits are replaced; others, such as full screen, survive, and Normal simply
  // leaves both clear.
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
  // A null handle ends the wait at once, and a window never exposed costs about two seconds.
  // Timers and input handlers can run inside this loop, hence inside Show.
  QWindow* window = form_.windowHandle();
  QDeadlineTimer deadline(2000);
  while (window && !window->isExposed() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace tess
