// Small helpers of the X11 tests: environment overrides, a second X connection acting as
// the user (XTEST input, grabs), and real X programs.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

#include "winsys/WindowSystem.h"
#include "winsys/x11/ChildProcess.h"
#include "winsys/x11/X11Driver.h"

namespace tess::test {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The user at the keyboard and mouse: a connection of its own that sends XTEST input.
class User {
 public:
  User();
  ~User();
  xcb_connection_t* C() const { return c_; }
  xcb_window_t Root() const { return root_; }
  void Click(Point at);
  bool GrabPointer();
  bool GrabKeyboard();
  xcb_keycode_t KeycodeOf(uint32_t keysym);
  // The next event of the given type (and keycode, for key events), within the timeout.
  bool WaitForKey(uint8_t type, xcb_keycode_t key);

 private:
  xcb_connection_t* c_;
  xcb_window_t root_;
};

// A real X program; its top-level window is found by its process id.
class RealClient {
 public:
  RealClient(X11Driver& driver, std::vector<std::string> argv);
  Handle Window() const { return window_; }
  pid_t Pid() const { return process_.Pid(); }

 private:
  ChildProcess process_;
  Handle window_ = 0;
};

}  // namespace tess::test
