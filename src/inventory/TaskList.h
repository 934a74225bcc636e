// Loading and refreshing the window list: the full load, the incremental refresh run by the
// AutoUpdate timer and by AutoPlace, the "Hidden" mode's upkeep and the status-bar counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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

  // The refresh of these windows alone (new or renamed ones), in one batch: their titles in
  // lstAll and lvMain, a window not in lstAll joins it at its end (the next refresh gives it
  // its place in the z-order) and lvMain when the mode lists it. No other window is read.
  // Returns what was read of them (their rectangles too); during a fill it only asks for a
  // refresh after it.
  std::vector<WindowFacts> TakeWindows(const std::vector<Handle>& handles);
  // lstAll's line of h, null when none (valid until lstAll changes).
  const ListBoxItem* ListedItem(Handle h);

  // True while a load or refresh is under way (it may be yielding to the event loop).
  bool Filling() const { return filling_; }

 private:
  enum class Fill { Load, Update };
  void RunFills(Fill first);
  void Load();
  void Update();
  bool UpdateChanged(const DesktopChanges& changes);
  struct ChangedWindowFacts {
    WindowFacts facts;
    unsigned fields = 0;  // those read
    bool appeared = false;
  };
  using ChangedFacts = std::unordered_map<Handle, ChangedWindowFacts>;
  ChangedFacts ReadChanged(const DesktopChanges& changes);
  bool PlaceArrivals(const std::vector<AppearedWindow>& appeared, const ChangedFacts& read);
  void FitOne(Handle handle, const std::string& title, bool& failedBefore);
  void DropStaleItems(std::vector<WindowFacts> walked);
  void AddItem(const std::string& title, Handle handle, const std::string& className,
               const std::string& path, const std::string& desktop = {});
  bool ListedInView(Handle h);
  void IndexRows();
  void IndexAll();
  // The line of h in lvMain, -1 when none.
  int RowOf(Handle h);

  Core& core_;
  IconCache& icons_;
  // Only one fill (a load or a refresh) runs at a time; see TaskList.cpp for what a nested
  // request does.
  bool filling_ = false;
  Fill current_ = Fill::Load;
  bool changedDuringFill_ = false;
  bool loadWanted_ = false;
  bool updateWanted_ = false;
  // What the last complete refresh saw (none after a load or a failed or disturbed one).
  struct RefreshSeen {
    uint64_t desktop = 0;
    std::string mode;
  };
  std::optional<RefreshSeen> lastRefresh_;
  std::optional<bool> showIconsThisFill_;  // the ShowIcons switch as the running fill read it
  unsigned lastRefreshView_ = 0;
  // Whether that refresh's walk answered for every line of lvMain (a line of a window not in
  // the walk is asked about on every refresh).
  bool lastRefreshWalkedAll_ = false;
  // lstAll's positions by handle, as the last walk built it (valid while lstAll's revision
  // is allRevision_).
  std::unordered_map<Handle, int> allIndex_;
  unsigned allRevision_ = 0;
  // lstAll's revision allIndex_ was last made right for (by the walks or by IndexAll).
  unsigned allIndexed_ = 0;
  // lvMain's lines by handle, valid while lvMain's revision is viewRevision_. Plain: every
  // line's handle is written as a handle is and appears once, so the index tells all.
  std::unordered_map<Handle, int> viewRows_;
  unsigned viewRevision_ = 0;
  bool viewIndexed_ = false;
  bool viewPlain_ = false;
};

}  // namespace tess
