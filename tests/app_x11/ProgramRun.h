// The real program on the test desktop: its own settings folder, lock and error log, no
// session bus; stopped (and reaped) when the object goes.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "support/TestSupport.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {

// The settings and files one or more runs of the program share.
class ProgramHome {
 public:
  ProgramHome();
  SettingsStore& Store() { return *store_; }
  Settings& Values() { return *settings_; }
  std::string WindowsDir() const { return dir_.File("windows"); }
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Settings> settings_;
};

class ProgramRun {
 public:
  explicit ProgramRun(ProgramHome& home);
  ~ProgramRun();
  pid_t Pid() const { return pid_; }
  bool Running();
  int Status() const { return status_; }
  void Kill(int signal);  // and reap
  std::string Output() const;

 private:
  ProgramHome& home_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string out_;
};

// A second connection for the checks: what the desktop shows of the program's windows.
WindowSystem& Desktop();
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
// A shell command's output; status in *status when given.
std::string Shell(const std::string& command, int* status = nullptr);
// A press of a button (1 left, 3 right) at a point of the screen, through XTEST.
void ClickAt(int x, int y, int button);

}  // namespace tess::test
