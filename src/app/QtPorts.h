// The core's ports over Qt: yielding to the event loop, timers and the clipboard.
#pragma once

#include <QTimer>

#include "inventory/Ports.h"

namespace tess {

class QtEventLoop : public EventLoop {
 public:
  void Yield() override;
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
