/*
 * Carries the core's yields, timers and clipboard writes out on Qt. Both timer setters end in
 * Apply, so the flag and the interval may be set in either order.
 */
#include "app/QtPorts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace tess {

void QtEventLoop::Yield() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPass_ < kYieldEvery) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Read again after the pass, so that the time its handlers took does not count towards the next
  // 4 ms.
  lastPass_ = std::chrono::steady_clock::now();
}

void QtTimer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void QtTimer::SetInterval(int ms) {
  timer_.setInterval(ms < 0 ? 0 : ms);
  Apply();
}

void QtTimer::Apply() {
  if (enabled_ && timer_.interval() > 0)
    timer_.start();  // restarts the count, as setting a form timer's interval does
  else
    timer_.stop();
}

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace tess
