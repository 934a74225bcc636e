// The automation as the main window holds it: the rules, the engine and AutoFit over one
// Core, with what the two timers' ticks run.
#pragma once

#include "automation/AutoFit.h"
#include "automation/AutoPlaceEngine.h"
#include "automation/AutoPlaceRules.h"
#include "automation/Switches.h"
#include "inventory/TaskList.h"

namespace tess {

class Automation {
 public:
  // Installs AutoFit as the refresh's FitWindow.
  Automation(Core& core, TaskList& taskList, ScreenSize screen)
      : core_(core), taskList_(taskList), rules(core), engine(core, taskList, rules),
        autoFit(core, rules, screen) {
    autoFit.Install();
  }

  // The Timer events of timerAutoPlace and timerAutoUpdate.
  void OnAutoPlaceTick() {
    if (!core_.automationStopped) engine.RunAutoPlace();
  }
  // After the desktop's events: while AutoPlace is on, windows that just appeared or were
  // renamed are placed at once; the timer's sweep still runs as before.
  void OnDesktopEvents() {
    WindowArrivals fresh = core_.ws.TakeWindowArrivals();
    // What appears while stopped is never placed later: the windows the exit question shows
    // again are among them.
    if (core_.automationStopped) {
      engine.ForgetNewWindows();
      return;
    }
    if ((!fresh.Empty() || engine.PlacingNewWindows()) && core_.settings.IsOn(Setting::AutoPlace))
      engine.PlaceNewWindows(fresh);
  }
  // The events a refresh reads along with its replies are the event loop's: it looks at
  // them before it sleeps.
  void OnAutoUpdateTick() {
    if (!core_.automationStopped) taskList_.UpdateListAll();
  }
  void StartTimers() { tess::StartTimers(core_); }
  void Stop() { StopAutomation(core_); }

 private:
  Core& core_;
  TaskList& taskList_;

 public:
  AutoPlaceRules rules;
  AutoPlaceEngine engine;
  AutoFit autoFit;
};

}  // namespace tess
