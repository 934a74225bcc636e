#include "inventory/TaskList.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "inventory/WindowQueries.h"
#include "store/Ascii.h"

namespace tess {

namespace {

const std::string kModeVisible = "Visible";
const std::string kModeInvisible = "Invisible";
const std::string kModeHidden = "Hidden";

// Would the mode list a window of this visibility?
bool ModeLists(const std::string& mode, bool visible) {
  return (mode == kModeVisible && visible) || (mode == kModeInvisible && !visible);
}

// The class and path of the windows a refresh is about to add, fetched in one batch.
std::unordered_map<Handle, WindowFacts> FetchDetails(WindowSystem& ws,
                                                     const std::vector<Handle>& handles) {
  std::unordered_map<Handle, WindowFacts> details;
  if (handles.empty()) return details;
  for (auto& f : ws.Query(handles, kClass | kPath)) details.emplace(f.handle, std::move(f));
  return details;
}

// lstAll is built aside and put in place when the walk ends (or fails), so that whatever runs
// while the walk yields sees the last complete set of windows, never a half-built one.
class FreshAllBox {
 public:
  explicit FreshAllBox(ListBox& target) : target_(target) {}
  ~FreshAllBox() { target_ = std::move(box_); }
  FreshAllBox(const FreshAllBox&) = delete;
  FreshAllBox& operator=(const FreshAllBox&) = delete;
  // Adds the window unless it is untitled or already in the box; true when added.
  bool Add(const WindowFacts& w) {
    if (w.title.empty() || !seen_.insert(w.handle).second) return false;
    box_.AddItem(w.title, w.handle);
    return true;
  }
  bool Has(Handle h) const { return seen_.count(h) != 0; }

 private:
  ListBox& target_;
  ListBox box_{false};
  std::unordered_set<Handle> seen_;
};

}  // namespace

// ---- Re-entry -----------------------------------------------------------------------------
// A walk yields after every window, so a timer tick or a command can ask for another load or
// refresh while one is running. Only one walk ever runs; what is asked meanwhile:
// - a load runs once the running walk has ended;
// - a refresh asked during a load runs once the load has ended (a load has no pass over
//   stale lines, so a window closed or hidden meanwhile would otherwise stay listed);
// - a refresh asked during a refresh is not run again: the running one then re-reads every
//   listed line live after its walk (instead of trusting what its walk read), so it sees
//   what changed in the meantime.

void TaskList::LoadTaskList() {
  if (walking_) {
    loadWanted_ = changedDuringWalk_ = true;
    return;
  }
  RunWalks(Walk::Load);
}

void TaskList::UpdateListAll() {
  if (walking_) {
    changedDuringWalk_ = true;
    if (current_ == Walk::Load) updateWanted_ = true;
    return;
  }
  RunWalks(Walk::Update);
}

void TaskList::RunWalks(Walk first) {
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(walking_);

  std::optional<Walk> next = first;
  while (next) {
    loadWanted_ = updateWanted_ = changedDuringWalk_ = false;
    current_ = *next;
    if (*next == Walk::Load) Load();
    else Update();
    next = loadWanted_ ? std::optional(Walk::Load)
           : updateWanted_ ? std::optional(Walk::Update)
                           : std::nullopt;
  }
}

// ---- The full load ------------------------------------------------------------------------

void TaskList::RefreshTaskList() {
  bool autoUpdate = core_.timerAutoUpdate.Enabled();
  core_.timerAutoUpdate.SetEnabled(false);
  core_.ui.SetBusy(true);
  core_.ui.SetStatusText("Refreshing window list... please wait.");
  LoadTaskList();
  core_.ui.SetSelectionMenus(false);
  core_.SelectedHandle = 0;
  core_.ui.SetSelectionButtons(false);
  if (autoUpdate) core_.timerAutoUpdate.SetEnabled(true);
  core_.ui.SetBusy(false);
}

void TaskList::Load() {
  ListView& view = core_.lvMain;
  lastRefresh_.reset();
  try {
    // A full load adds most windows, so their class and path come in the same batch.
    const bool adds = core_.ListMode != kModeHidden;
    auto windows = core_.ws.Snapshot(adds ? kTitle | kVisible | kClass | kPath : kTitle | kVisible);
    if (adds) view.Clear();
    view.SetVisible(false);
    {
      FreshAllBox all(core_.lstAll);
      for (const auto& w : windows) {
        if (all.Add(w) && ModeLists(core_.ListMode, w.visible)) {
          // The mode may have changed during a yield of a "Hidden" load.
          WindowFacts f = adds ? w : core_.ws.QueryOne(w.handle, kClass | kPath);
          AddItem(w.title, w.handle, f.className, f.path);
        }
        core_.loop.Yield();
      }
    }
    view.SetVisible(true);
    UpdateStatusCounts();
  } catch (const std::exception& e) {
    view.SetVisible(true);
    core_.log.LogError("LoadTaskList Error: ", Failure::From(e));
  }
}

// ---- The incremental refresh --------------------------------------------------------------

void TaskList::Update() {
  // One read of the switch per refresh, not one per window.
  const bool autoFit = core_.settings.IsOn(Setting::AutoFit);
  const RefreshSeen now{core_.ws.DesktopRevision(), core_.ListMode};
  // Nothing on the desktop, in the mode or in the list has changed since the last complete
  // refresh: another walk would find it all as it is. AutoFit still walks: its margins and
  // rules may have changed meanwhile.
  if (!autoFit && lastRefresh_ && lastRefresh_->desktop == now.desktop &&
      lastRefresh_->mode == now.mode && lastRefreshView_ == core_.lvMain.Revision()) {
    UpdateStatusCounts();
    return;
  }
  lastRefresh_.reset();
  try {
    auto windows = core_.ws.Snapshot(kTitle | kVisible);

    // Only the windows about to be added need their class and path: one batch for them.
    std::vector<Handle> toAdd;
    std::unordered_set<Handle> titled;
    for (const auto& w : windows)
      if (!w.title.empty() && titled.insert(w.handle).second &&
          ModeLists(core_.ListMode, w.visible) && !ListedInView(std::to_string(w.handle)))
        toAdd.push_back(w.handle);
    auto details = FetchDetails(core_.ws, toAdd);

    {
      FreshAllBox all(core_.lstAll);
      for (const auto& w : windows) {
        if (all.Add(w)) {
          if (w.visible && autoFit && core_.fitWindow) core_.fitWindow(w.handle, w.title);
          std::string handleText = std::to_string(w.handle);
          if (ModeLists(core_.ListMode, w.visible) && !ListedInView(handleText)) {
            auto d = details.find(w.handle);
            WindowFacts f =
                d != details.end() ? d->second : core_.ws.QueryOne(w.handle, kClass | kPath);
            AddItem(w.title, w.handle, f.className, f.path);
          }
        }
        core_.loop.Yield();
      }
    }
    const bool undisturbed = !changedDuringWalk_;
    DropStaleItems(undisturbed ? std::move(windows) : std::vector<WindowFacts>{});
    UpdateStatusCounts();
    if (undisturbed) {
      lastRefresh_ = now;
      lastRefreshView_ = core_.lvMain.Revision();
    }
  } catch (...) {
    // A refresh that fails leaves the lists as far as it got; the next tick tries again.
  }
}

// Lines whose window is gone, or no longer shown by the mode, go (the last first, so the
// earlier indices stay valid); the others take the window's current title. In "Hidden" mode
// only a closed window's line goes, and lstHidden is then brought in line with lstAll.
//
// `walked` holds the facts the walk has just read. They answer for the lines whose window is
// among them; only the other lines are asked about again. A walk during which the program
// itself changed something (it asked for a load or refresh meanwhile) passes nothing, and
// every line is read live.
void TaskList::DropStaleItems(std::vector<WindowFacts> walked) {
  ListView& view = core_.lvMain;
  const int n = view.Count();
  std::unordered_map<Handle, const WindowFacts*> known;
  for (const auto& f : walked) known.emplace(f.handle, &f);

  std::vector<Handle> handles(n);
  std::vector<const WindowFacts*> facts(n, nullptr);
  std::vector<Handle> unknown;
  for (int k = 0; k < n; ++k) {
    handles[k] = ParseHandle(view.Item(k).handle);
    auto it = known.find(handles[k]);
    if (it != known.end()) facts[k] = it->second;
    else unknown.push_back(handles[k]);
  }
  std::vector<WindowFacts> asked;
  if (!unknown.empty()) asked = core_.ws.Query(unknown, kTitle | kVisible);
  for (int k = 0, next = 0; k < n; ++k)
    if (!facts[k]) facts[k] = next < static_cast<int>(asked.size()) ? &asked[next++] : nullptr;

  const std::string mode = core_.ListMode;
  std::vector<int> stale;
  for (int k = 0; k < n; ++k) {
    const WindowFacts* f = facts[k];
    bool gone = !f || !f->exists || handles[k] == 0 || (mode == kModeVisible && !f->visible) ||
                (mode == kModeInvisible && f->visible);
    if (gone) stale.push_back(k);
    else if (f->title != view.Item(k).text) view.SetText(k, f->title);
  }
  for (auto k = stale.rbegin(); k != stale.rend(); ++k) view.Remove(*k);
  if (mode == kModeHidden && !stale.empty()) SyncHiddenList();
}

// ---- Items --------------------------------------------------------------------------------

void TaskList::AddTaskItem(const std::string& title, Handle handle, const std::string& className) {
  std::string path;
  GetPath(core_, handle, path);
  AddItem(title, handle, className, path);
}

void TaskList::AddItem(const std::string& title, Handle handle, const std::string& className,
                       const std::string& path) {
  const bool showIcons = core_.settings.IsOn(Setting::ShowIcons);
  if (!core_.ownExecutable.empty() && path == core_.ownExecutable) return;
  int icon = showIcons ? icons_.GetIconIndex(path) : 0;

  ListView& view = core_.lvMain;
  const bool indexed = viewIndexed_ && viewRevision_ == view.Revision();
  std::string handleText = std::to_string(handle);
  view.Add(ListViewItem{title, handleText, className, path, icon});
  if (indexed) {
    viewHandles_.insert(std::move(handleText));
    viewRevision_ = view.Revision();
  }
}

bool TaskList::ListedInView(const std::string& handleText) {
  const ListView& view = core_.lvMain;
  if (!viewIndexed_ || viewRevision_ != view.Revision()) {
    viewHandles_.clear();
    for (const auto& item : view.Items()) viewHandles_.emplace(ascii::TrimmedSpaces(item.handle));
    viewRevision_ = view.Revision();
    viewIndexed_ = true;
  }
  return viewHandles_.count(handleText) != 0;
}

void TaskList::SyncHiddenList() {
  ListBox& hidden = core_.lstHidden;
  int i = 0;
  while (i < hidden.Count()) {
    const ListBoxItem item = hidden.Item(i);
    const std::string handleText = std::to_string(item.data);
    if (!InItemData(handleText, core_.lstAll, &core_.log)) {
      hidden.RemoveItem(i);  // the window is gone
      i = 0;
      continue;
    }
    if (!InListView(handleText, core_.lvMain, 1, &core_.log))
      AddTaskItem(item.text, item.data, GetClass(core_, item.data));
    ++i;
  }
}

// ---- Status bar ---------------------------------------------------------------------------

void TaskList::UpdateStatusCounts() {
  const int total = core_.lstAll.Count();
  const int n = core_.lvMain.Count();
  int visible = 0;
  int hidden = 0;
  if (core_.ListMode == kModeVisible) {
    visible = n;
    hidden = total - n;
  } else if (core_.ListMode == kModeInvisible) {
    hidden = n;
    visible = total - n;
  } else if (core_.ListMode == kModeHidden) {
    core_.ui.SetStatusText("Number of windows Automatically hidden (" + std::to_string(n) + ").");
    return;
  }
  core_.ui.SetStatusText("Visible windows (" + std::to_string(visible) + "), hidden windows (" +
                         std::to_string(hidden) + "), total windows (" + std::to_string(total) +
                         ").");
}

}  // namespace tess
