// The real program on the test desktop: its own settings folder, lock and error log, no
// session bus; stopped (and reaped) when the object goes.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/AutoPlaceRules.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "support/CoreServices.h"
#include "support/TestSupport.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {

WindowSystem& Desktop();

// The settings, rules and files one or more runs of the program share (the program's
// Windows directory is the folder of the stores).
class ProgramHome : public CoreServices {
 public:
  ProgramHome();
  Settings& Values() { return settings; }
  const TempDir& Dir() const { return dir; }
  // An AutoPlace rule that hides windows titled `title`.
  void AddHideRule(const std::string& title);

  // The session bus the runs use; empty: none.
  std::string bus;
  RecordingMainWindow ui;
  Core core = CoreOn(Desktop(), ui, loop, "");
  AutoPlaceRules rules{core};
};

class ProgramRun {
 public:
  // `environment`: extra variables for this run, NAME=value.
  explicit ProgramRun(ProgramHome& home, const std::vector<std::string>& environment = {});
  ~ProgramRun();
  pid_t Pid() const { return pid_; }
  bool Running();
  int Status() const { return status_; }
  void Kill(int signal);  // and reap
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string out_;
};

// (Desktop: a second connection for the checks, what the desktop shows of the windows.)
// The program's windows, found by _NET_WM_PID among every window of the screen (the tray
// icon lives inside the tray, not at the top level).
std::vector<Handle> WindowsOf(pid_t pid);
// The main window "Tessellon95" of the program, 0 until it exists.
Handle MainWindowOf(pid_t pid);
// Absolute position and size of any window (xwininfo), empty when it has gone.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool viewable = false;
};
Geometry WindowGeometry(Handle h);
// The outer rectangle as the desktop sees it: xwininfo's client rectangle grown by the
// frame extents the manager published.
struct Outer {
  int x = 0, y = 0, width = 0, height = 0;
};
Outer OuterOf(Handle h);
// A shell command's output; status in *status when given.
std::string Shell(const std::string& command, int* status = nullptr);
// A press of a button (1 left, 3 right) at a point of the screen, through XTEST.
void ClickAt(int x, int y, int button);

}  // namespace tess::test
