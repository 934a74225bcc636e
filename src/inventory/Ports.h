// The small interfaces through which the core reaches the screen. The Qt side implements
// them; tests use recording fakes (tests/support).
#pragma once

#include <string>

#include "inventory/Lists.h"

namespace tess {

// Lets the user interface run between two steps of a long walk.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  virtual void Yield() = 0;
};

class Timer {
 public:
  virtual ~Timer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual int Interval() const = 0;
  virtual void SetInterval(int ms) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

// What the core asks of the main window Form1.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  virtual void SetStatusText(const std::string& text) = 0;  // status panel 1
  virtual void SetBusy(bool busy) = 0;  // hourglass pointer and the window disabled
  virtual void SetSelectionMenus(bool enabled) = 0;
  virtual void SetSelectionButtons(bool enabled) = 0;
  virtual void SetUndoState(bool enabled) = 0;
  virtual void EnableAutoHideMenu(bool enabled) = 0;
  // Give Form1 the focus again (after AutoPlace made another window topmost); may fail.
  virtual void ActivateMainWindow() {}
  // The X window of Form1, 0 when it has none (never touched by Minimise All and Hide All).
  virtual Handle MainWindowHandle() const = 0;
  // Any window of this program (main window, dialogs, shrink box): no rule, Minimise All,
  // Hide All or AutoFit ever acts on one.
  virtual bool IsOwnWindow(Handle h) const { return h != 0 && h == MainWindowHandle(); }
};

}  // namespace tess
