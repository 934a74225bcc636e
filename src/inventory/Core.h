// The program's core state and the services it reaches everything through. One Core lives
// as long as the main window; the Qt side builds it, tests build one on the fake desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "errorlog/ErrorLog.h"
#include "inventory/Lists.h"
#include "inventory/Ports.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "winsys/WindowSystem.h"

namespace tess {

struct Core {
  WindowSystem& ws;
  Settings& settings;
  ProfileFile& profile;
  const ErrorLog& log;
  EventLoop& loop;
  MainWindowPort& ui;
  Timer& timerAutoUpdate;
  Timer& timerAutoPlace;
  Clipboard& clipboard;
  std::string ownExecutable;  // the program's own executable: its windows are never listed

  // The three lists of the main window and what they show.
  ListView lvMain;
  ListBox lstAll{false};
  ListBox lstHidden{true};
  std::string ListMode = "Visible";  // "Visible", "Invisible" or "Hidden"
  Handle SelectedHandle = 0;

  // AutoFit's FitWindow(handle, title), called by the incremental refresh; set by automation.
  std::function<void(Handle, const std::string&)> fitWindow;
  // Set when the main window's unload begins, cleared by StartTimers: while set, nothing of
  // the automation (timer sweep, map-time rules, AutoFit) acts.
  bool automationStopped = false;
  // Counts the commands that can be undone (window commands, Minimise All, Hide All), so that
  // an undo that may reverse any of them reverses the one given last.
  std::uint64_t undoableSteps = 0;
};

}  // namespace tess
