// Real X programs for the desktop tests, and what xprop says about their windows: the tests
// check the window manager's view through a separate program, not through our own backend.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess::test {

// A child process; terminated (TERM, then KILL) and reaped when the object goes.
class XClient {
 public:
  explicit XClient(const std::vector<std::string>& argv);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // True once the process has ended; exitStatus then holds its waitpid status.
  bool Exited();
  int ExitStatus() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// The output of `xprop -id H PROP` (or of the root window when h is 0).
std::string XProp(Handle h, const std::string& property);
// "Normal", "Iconic", or "" when the window has no WM_STATE (withdrawn).
std::string WmState(Handle h);
// Withdrawn: managers either drop WM_STATE (Openbox, IceWM) or set it to Withdrawn (Xfwm4, Metacity).
bool IsWithdrawn(Handle h);
bool HasNetState(Handle h, const std::string& state);  // e.g. "_NET_WM_STATE_ABOVE"
std::string NetWmName(Handle h);
// The window manager's lists on the root: clients, and clients bottom to top.
std::vector<Handle> ClientList();
std::vector<Handle> ClientStacking();

}  // namespace tess::test
