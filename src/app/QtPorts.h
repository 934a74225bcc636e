// The core's ports over Qt: yielding to the event loop, timers and the clipboard.
#pragma once

#include <chrono>

#include <QTimer>

#include "inventory/Ports.h"

namespace tess {

// Long walks yield after every window so that a click or a timer tick can run in their middle.
// A pass of the event loop is a system call and more, so it runs only once a few milliseconds
// have passed since the last one: a walk of thousands of windows then costs a handful of passes,
// and nothing waits longer than that for its turn.
class QtEventLoop : public EventLoop {
 public:
  static constexpr std::chrono::milliseconds kYieldEvery{4};
  void Yield() override;

 private:
  std::chrono::steady_clock::time_point lastPass_{};
};

// A timer that, like the form timers the program was written for, never fires while its
// interval is 0, even when enabled.
class QtTimer : public Timer {
 public:
  QTimer& Qt() { return timer_; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool on) override;
  int Interval() const override { return timer_.interval(); }
  void SetInterval(int ms) override;

 private:
  void Apply();
  QTimer timer_;
  bool enabled_ = false;
};

class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
};

}  // namespace tess
