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
  void OnAutoPlaceTick() { engine.RunAutoPlace(); }
  void OnAutoUpdateTick() { taskList_.UpdateListAll(); }
  void StartTimers() { tess::StartTimers(core_); }

 private:
  Core& core_;
  TaskList& taskList_;

 public:
  AutoPlaceRules rules;
  AutoPlaceEngine engine;
  AutoFit autoFit;
};

}  // namespace tess
