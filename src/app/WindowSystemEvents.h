// The window system's events as the running program handles them: when the backend's
// descriptor becomes readable, and before the event loop sleeps while the backend holds
// some the descriptor does not tell of (xcb queues the events that come with a reply).
#pragma once

#include <QMetaObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "automation/Automation.h"
#include "mainwindow/Form1.h"
#include "winsys/WindowSystem.h"

namespace tess {

class WindowSystemEvents {
 public:
  // automation: may be null. lost: runs when the connection has gone.
  WindowSystemEvents(WindowSystem& ws, Form1& form, Automation* automation, std::function<void()> lost);
  ~WindowSystemEvents();
  WindowSystemEvents(const WindowSystemEvents&) = delete;
  WindowSystemEvents& operator=(const WindowSystemEvents&) = delete;
  // Nothing is handled any more.
  void Stop();

 private:
  void Handle();
  void BeforeSleep();

  WindowSystem& ws_;
  Form1& form_;
  Automation* automation_;
  std::function<void()> lost_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QMetaObject::Connection beforeSleep_;
  bool handling_ = false;
};

}  // namespace tess
