// The running program: every service, the core and the main window, built in the order of
// start-up and torn down by the main window's unload.
#pragma once

#include <memory>

#include "app/DBusService.h"
#include "app/QtPorts.h"
#include "app/Startup.h"
#include "app/WindowSystemEvents.h"
#include "automation/Automation.h"
#include "errorlog/ErrorLog.h"
#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/Form1.h"
#include "mainwindow/QtFormPort.h"
#include "mainwindow/ShrinkBox.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/YesAllNoCancel.h"
#include "operations/HiddenWindows.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "widgets/MainWindowPlacement.h"
#include "widgets/OwnWindowPlacer.h"
#include "winsys/BackendChoice.h"

namespace tess {

class Program {
 public:
  // The backend for the session the program runs in (TESSELLON_BACKEND forces one).
  static BackendChoice ChooseBackend();
  // The chosen window system, or null after one line on stderr saying why. Opened before the
  // QApplication, whose platform would abort without a display. A backend that cannot serve
  // changes `choice` to the one that does. display: the X display to use, empty for $DISPLAY.
  static std::unique_ptr<WindowSystem> OpenWindowSystem(BackendChoice& choice,
                                                        const std::string& display = "");
  // The same for the backend the session calls for.
  static std::unique_ptr<WindowSystem> OpenWindowSystem(const std::string& display = "");
  // The program's own file (from /proc/self/exe); empty when it cannot be told.
  static std::string OwnExecutable();
  // session: shut-down, restart and log-off; main() owns the real one.
  // notice: a line for the status bar about the desktop (e.g. only X11 programs are listed).
  static std::unique_ptr<Program> Create(SessionControl& session, std::unique_ptr<WindowSystem> ws,
                                         std::string notice = "");
  ~Program();

  // Main's steps after the single-instance check; the program then runs in the event loop.
  void Start();
  // The display has gone (Xlib's I/O error handler says so): the running program unloads and
  // ends with status 0; without one it returns.
  static void DisplayGone();
  const AppState& State() const { return state_; }

 private:
  Program(std::unique_ptr<WindowSystem> ws, SessionControl& session, std::string notice);
  StartupHooks Hooks();
  void WatchWindowSystem();
  void ShowMainWindowFromAnyFace();
  bool Unload();
  [[noreturn]] void EndWithoutDisplay();
  static void AtProcessExit();

  AppState state_;
  std::unique_ptr<WindowSystem> ws_;
  SessionControl& session_;
  ErrorLog log_;
  SettingsStore store_;
  Settings settings_{store_};
  ProfileFile profile_;
  QtEventLoop loop_;
  QtTimer timerAutoUpdate_;
  QtTimer timerAutoPlace_;
  QtClipboard clipboard_;
  Form1 form_;
  Core core_;
  IconCache icons_;
  TaskList tasks_;
  std::unique_ptr<Automation> automation_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<ShrinkBox> shrink_;
  QtFormPort formPort_;
  MainWindowPlacement placement_;
  YesAllNoCancel question_{&form_};
  HiddenWindows hidden_;
  std::unique_ptr<Startup> startup_;
  std::unique_ptr<WindowSystemEvents> wsEvents_;
  std::unique_ptr<DBusService> bus_;
  std::unique_ptr<OwnWindowPlacer> ownWindows_;  // where Qt cannot place the program's windows
  std::string notice_;
  bool unloaded_ = false;
};

}  // namespace tess
