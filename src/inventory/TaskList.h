// Loading and refreshing the window list: the full load, the incremental refresh run by the
// AutoUpdate timer and by AutoPlace, the "Hidden" mode's upkeep and the status-bar counts.
#pragma once

#include <string>

#include "inventory/Core.h"
#include "inventory/IconCache.h"

namespace tess {

class TaskList {
 public:
  TaskList(Core& core, IconCache& icons) : core_(core), icons_(icons) {}

  void RefreshTaskList();
  void LoadTaskList();
  void UpdateListAll();
  void AddTaskItem(const std::string& title, Handle handle, const std::string& className);
  void SyncHiddenList();
  void UpdateStatusCounts();

 private:
  Core& core_;
  IconCache& icons_;
};

}  // namespace tess
