/*
 * Opens the program in its stored start mode and runs the main window's unload. Both are fixed
 * sequences of hooks and placement calls, and a mode whose hook is empty or answers false falls
 * back to the normal window. The unload reports a cancel through the shared AppState.
 */
#include "app/Startup.h"

#include <exception>

#include "store/Ascii.h"

namespace tess {

namespace {

// Skips an empty hook and drops a std::exception, so that one failing step does not keep the later
// ones from running. Hooks that answer a bool are called directly, because their answer decides
// the mode.
template <typename F, typename... Args>
void Step(const F& f, Args&... args) {
  if (!f) return;
  try {
    f(args...);
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string HelpFilePath(const std::string& programDir) {
  return programDir + "/Tessellon95.hlp";
}

std::string ResolutionText(const Rect& screen) {
  return std::to_string(screen.Width()) + "*" + std::to_string(screen.Height());
}

StartMode StartModeOf(const std::string& startPosition) {
  const std::string mode = ascii::Uppered(startPosition);
  if (mode == "SHRUNKEN") return StartMode::Shrunken;
  if (mode == "TRAYED") return StartMode::Trayed;
  return StartMode::Normal;
}

Startup::Startup(AppState& state, Settings& settings, MainWindowPlacement& placement,
                 StartupHooks hooks)
    : state_(state), settings_(settings), placement_(placement), hooks_(std::move(hooks)) {}

void Startup::StartNormally() {
  placement_.RestoreMainWindow(true);  // runs StartTimers itself
  Step(hooks_.layoutMainWindow);
}

StartMode Startup::StartInMode() {
  switch (StartModeOf(settings_.Text(Setting::StartPosition))) {
    case StartMode::Shrunken:
      // Without a shrunken box the program would have no face at all.
      if (!hooks_.loadShrunkenBox || !hooks_.loadShrunkenBox()) break;
      Step(hooks_.startTimers);
      return StartMode::Shrunken;
    case StartMode::Trayed:
      placement_.RestoreMainWindow(false);
      // Where no tray can take it, the program stays an ordinary window.
      if (!hooks_.addTrayIcon || !hooks_.addTrayIcon()) {
        placement_.ShowMainWindow();
        Step(hooks_.layoutMainWindow);
        Step(hooks_.startTimers);
        return StartMode::Normal;
      }
      Step(hooks_.startTimers);
      return StartMode::Trayed;
    case StartMode::Normal:
      break;
  }
  StartNormally();
  return StartMode::Normal;
}

bool Startup::UnloadMainWindow() {
  // Stopped first, so that no tick starts new work while the later steps run.
  if (hooks_.stopTimers) hooks_.stopTimers();
  // A cancel answered at an earlier exit must not cancel this one.
  state_.ExitCancelled = false;
  Step(hooks_.removeTrayIcon);
  try {
    placement_.SaveMainWindowPosition();
  } catch (const std::exception&) {
  }
  // The hook gets the shared state by reference, and the ExitCancelled it may set there decides
  // the return value.
  Step(hooks_.restoreAutoHide, state_);
  Step(hooks_.resetCursors);
  return !state_.ExitCancelled;
}

}  // namespace tess
