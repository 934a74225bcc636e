// Loading and refreshing the window list: the full load, the incremental refresh run by the
// AutoUpdate timer and by AutoPlace, the "Hidden" mode's upkeep and the status-bar counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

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

  // True while a load or refresh is under way (it may be yielding to the event loop).
  bool Walking() const { return walking_; }

 private:
  enum class Walk { Load, Update };
  void RunWalks(Walk first);
  void Load();
  void Update();
  void DropStaleItems(std::vector<WindowFacts> walked);
  void AddItem(const std::string& title, Handle handle, const std::string& className,
               const std::string& path);
  bool ListedInView(const std::string& handleText);

  Core& core_;
  IconCache& icons_;
  // Only one walk runs at a time; see TaskList.cpp for what a nested request does.
  bool walking_ = false;
  Walk current_ = Walk::Load;
  bool changedDuringWalk_ = false;
  bool loadWanted_ = false;
  bool updateWanted_ = false;
  // What the last complete refresh saw (none after a load or a failed or disturbed one).
  struct RefreshSeen {
    uint64_t desktop = 0;
    std::string mode;
  };
  std::optional<RefreshSeen> lastRefresh_;
  unsigned lastRefreshView_ = 0;
  // The Handle column of lvMain, valid while lvMain's revision is viewRevision_.
  std::unordered_set<std::string> viewHandles_;
  unsigned viewRevision_ = 0;
  bool viewIndexed_ = false;
};

}  // namespace tess
