// Start-up and shut-down: the program-wide state, the start modes and the main window's
// unload. The operations of other parts of the program come in as StartupHooks; a hook that
// is empty is not part of the program yet, and each place that meets one says what happens.
#pragma once

#include <functional>
#include <string>

#include "store/Settings.h"
#include "widgets/MainWindowPlacement.h"

namespace tess {

// Program-wide state, set once by Main.
struct AppState {
  int PrefsPage = 0;
  int AutoToppedCount = 0;
  bool ExitCancelled = false;
  std::string INIFile;           // the Windows directory + "/TESSELON.INI"
  std::string ScreenResolution;  // "W*H" in pixels, read once, never refreshed
  std::string HelpFile;          // the program's directory + "/Tessellon95.hlp"
};

std::string HelpFilePath(const std::string& programDir);
std::string ResolutionText(const Rect& screen);

struct StartupHooks {
  std::function<void()> startTimers;
  // Hides the main window behind a tray icon; false when no tray can take it.
  std::function<bool()> addTrayIcon;
  // Loads the shrunken box with the main window created hidden; false when it cannot.
  std::function<bool()> loadShrunkenBox;
  std::function<void()> layoutMainWindow;
  // At unload: remove the tray icon, offer the AutoPlace-hidden windows back (may set
  // ExitCancelled), put the system cursors back.
  std::function<void()> removeTrayIcon;
  std::function<void(AppState&)> restoreAutoHide;
  std::function<void()> resetCursors;
  // Stops timerAutoUpdate and timerAutoPlace.
  std::function<void()> stopTimers;
};

enum class StartMode { Normal, Shrunken, Trayed };

// "SHRUNKEN" and "TRAYED" after upper-casing; anything else is a normal window.
StartMode StartModeOf(const std::string& startPosition);

class Startup {
 public:
  Startup(AppState& state, Settings& settings, MainWindowPlacement& placement,
          StartupHooks hooks);

  // Opens the program in the stored start mode. The mode that actually opened.
  StartMode StartInMode();
  // The main window's unload, however it is closed. True when the program may end; false
  // when the user cancelled (the steps before the question stay done).
  bool UnloadMainWindow();

 private:
  void StartNormally();

  AppState& state_;
  Settings& settings_;
  MainWindowPlacement& placement_;
  StartupHooks hooks_;
};

}  // namespace tess
