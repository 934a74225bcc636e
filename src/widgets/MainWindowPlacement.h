// The main window's remembered placement: applied at start (RestoreMainWindow) and stored
// at exit or on request from Preferences (SaveMainWindowPosition). Plain C++ over FormPort.
#pragma once

#include <functional>

#include "store/Settings.h"
#include "widgets/FormPort.h"
#include "winsys/WindowSystem.h"

namespace tess {

// Centres the form on a head (or the screen) given in pixels; the arithmetic is in twips.
void CentreForm(FormPort& form, const Rect& head);

class MainWindowPlacement {
 public:
  // screen: the head a first start is centred on.
  // startTimers: the automation's StartTimers, run first by RestoreMainWindow; may be empty.
  MainWindowPlacement(Settings& settings, FormPort& form, std::function<Rect()> screen,
                      std::function<void()> startTimers = {});

  // Applies the stored topmost switch (when show), state, position and size. A step that
  // fails is skipped and the next one runs.
  void RestoreMainWindow(bool show);
  // Stores position, size, state and column widths as RememberPosition/RememberSize allow.
  void SaveMainWindowPosition();
  // Shows the main window, topmost when "AlwaysOnTop" is "YES".
  void ShowMainWindow();

 private:
  Settings& settings_;
  FormPort& form_;
  std::function<Rect()> screen_;
  std::function<void()> startTimers_;
};

}  // namespace tess
