#include "app/QtFormPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace tess {

namespace {

int ToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerScreenPixel));
}

}  // namespace

QtFormPort::QtFormPort(QWidget& window, ColumnWidthsFn columnWidths)
    : window_(window), columnWidths_(std::move(columnWidths)) {}

FormRect QtFormPort::Geometry() const {
  const QRect r = window_.frameGeometry();
  return {r.x() * kTwipsPerScreenPixel, r.y() * kTwipsPerScreenPixel,
          r.width() * kTwipsPerScreenPixel, r.height() * kTwipsPerScreenPixel};
}

void QtFormPort::Move(const FormRect& outer) {
  // move() places the frame; resize() sizes the client area, so take the frame off.
  const QRect frame = window_.frameGeometry();
  const QRect client = window_.geometry();
  const int w = ToPixels(outer.width) - (frame.width() - client.width());
  const int h = ToPixels(outer.height) - (frame.height() - client.height());
  window_.move(ToPixels(outer.left), ToPixels(outer.top));
  window_.resize(std::max(w, 1), std::max(h, 1));
}

FormState QtFormPort::State() const {
  const Qt::WindowStates s = window_.windowState();
  if (s & Qt::WindowMinimized) return FormState::Minimised;
  if (s & Qt::WindowMaximized) return FormState::Maximised;
  return FormState::Normal;
}

void QtFormPort::SetState(FormState state) {
  Qt::WindowStates s = window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == FormState::Minimised) s |= Qt::WindowMinimized;
  if (state == FormState::Maximised) s |= Qt::WindowMaximized;
  window_.setWindowState(s);
}

void QtFormPort::Show() {
  window_.show();
  WaitUntilExposed();
}

void QtFormPort::SetTopmost() {
  window_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  Show();
}

std::array<int, 4> QtFormPort::ColumnWidths() const {
  return columnWidths_ ? columnWidths_() : std::array<int, 4>{};
}

// The window manager tells the frame's size only once it has framed the window; the outer
// rectangle is what start-up measures and centres.
void QtFormPort::WaitUntilExposed() {
  QWindow* handle = window_.windowHandle();
  QDeadlineTimer deadline(2000);
  while (handle && !handle->isExposed() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace tess
