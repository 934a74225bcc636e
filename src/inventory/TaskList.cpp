#include "inventory/TaskList.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "inventory/Translate.h"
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

// lstAll is built aside and put in place when the fill ends (or fails), so that whatever runs
// while the fill yields sees the last complete set of windows, never a half-built one.
class FreshAllBox {
 public:
  FreshAllBox(ListBox& target, std::unordered_map<Handle, int>& index, unsigned& revision)
      : target_(target), index_(index), revision_(revision) {}
  ~FreshAllBox() {
    target_ = std::move(box_);
    index_ = std::move(positions_);
    revision_ = target_.Revision();
  }
  FreshAllBox(const FreshAllBox&) = delete;
  FreshAllBox& operator=(const FreshAllBox&) = delete;
  // Adds the window unless it is untitled or already in the box; true when added.
  bool Add(const WindowFacts& w) {
    if (w.title.empty() || positions_.count(w.handle)) return false;
    positions_.emplace(w.handle, box_.AddItem(w.title, w.handle));
    return true;
  }

 private:
  ListBox& target_;
  std::unordered_map<Handle, int>& index_;
  unsigned& revision_;
  ListBox box_{false};
  std::unordered_map<Handle, int> positions_;
};

}  // namespace

// ---- Re-entry -----------------------------------------------------------------------------
// A fill (a load or a refresh) yields after every window, so a timer tick or a command can ask
// for another load or refresh while one is running. Only one fill ever runs; what is asked
// meanwhile:
// - a load runs once the running fill has ended;
// - a refresh asked during a load runs once the load has ended (a load has no pass over
//   stale lines, so a window closed or hidden meanwhile would otherwise stay listed);
// - a refresh asked during a refresh is not run again: the running one then re-reads every
//   listed line live after its walk (instead of trusting what its walk read), so it sees
//   what changed in the meantime.

void TaskList::LoadTaskList() {
  if (filling_) {
    loadWanted_ = changedDuringFill_ = true;
    return;
  }
  RunFills(Fill::Load);
}

void TaskList::UpdateListAll() {
  if (filling_) {
    changedDuringFill_ = true;
    if (current_ == Fill::Load) updateWanted_ = true;
    return;
  }
  RunFills(Fill::Update);
}

void TaskList::RunFills(Fill first) {
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(filling_);

  std::optional<Fill> next = first;
  while (next) {
    loadWanted_ = updateWanted_ = changedDuringFill_ = false;
    current_ = *next;
    showIconsThisFill_.reset();
    if (*next == Fill::Load) Load();
    else Update();
    next = loadWanted_ ? std::optional(Fill::Load)
           : updateWanted_ ? std::optional(Fill::Update)
                           : std::nullopt;
  }
}

// ---- The full load ------------------------------------------------------------------------

void TaskList::RefreshTaskList() {
  bool autoUpdate = core_.timerAutoUpdate.Enabled();
  core_.timerAutoUpdate.SetEnabled(false);
  core_.ui.SetBusy(true);
  core_.ui.SetStatusText(Translated("tess::TaskList", "Refreshing window list... please wait."));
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
      FreshAllBox all(core_.lstAll, allIndex_, allRevision_);
      for (const auto& w : windows) {
        if (all.Add(w) && ModeLists(core_.ListMode, w.visible)) {
          // The mode may have changed during a yield of a "Hidden" load.
          WindowFacts f = adds ? w : core_.ws.QueryOne(w.handle, kClass | kPath);
          AddItem(w.title, w.handle, f.className, f.path, DesktopText(w));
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
  // Since the last complete refresh nothing has changed in the mode or in the list, and on
  // the desktop nothing, or only some windows' titles and states: only those are read again.
  // AutoFit still walks: its margins and rules may have changed meanwhile.
  if (!autoFit && lastRefresh_ && lastRefresh_->mode == now.mode &&
      lastRefreshView_ == core_.lvMain.Revision()) {
    if (lastRefresh_->desktop == now.desktop) {
      UpdateStatusCounts();
      return;
    }
    if (lastRefreshWalkedAll_ && allRevision_ == core_.lstAll.Revision()) {
      try {
        if (UpdateChanged(core_.ws.ChangesSince(lastRefresh_->desktop))) {
          lastRefresh_.reset();
          if (!changedDuringFill_) {
            lastRefresh_ = now;
            lastRefreshView_ = core_.lvMain.Revision();
          }
          UpdateStatusCounts();
          return;
        }
      } catch (...) {
        lastRefresh_.reset();  // as a failed walk: the next tick walks
        return;
      }
    }
  }
  lastRefresh_.reset();
  try {
    auto windows = core_.ws.Snapshot(kTitle | kVisible);

    // Only the windows about to be added need their class and path: one batch for them.
    std::vector<Handle> toAdd;
    std::unordered_set<Handle> titled;
    for (const auto& w : windows)
      if (!w.title.empty() && titled.insert(w.handle).second &&
          ModeLists(core_.ListMode, w.visible) && !ListedInView(w.handle))
        toAdd.push_back(w.handle);
    auto details = FetchDetails(core_.ws, toAdd);
    bool fitFailed = false;  // the pass logs its first failing window only

    {
      FreshAllBox all(core_.lstAll, allIndex_, allRevision_);
      for (const auto& w : windows) {
        if (all.Add(w)) {
          if (w.visible && autoFit && core_.fitWindow) FitOne(w.handle, w.title, fitFailed);
          if (ModeLists(core_.ListMode, w.visible) && !ListedInView(w.handle)) {
            auto d = details.find(w.handle);
            WindowFacts f =
                d != details.end() ? d->second : core_.ws.QueryOne(w.handle, kClass | kPath);
            AddItem(w.title, w.handle, f.className, f.path, DesktopText(w));
          }
        }
        core_.loop.Yield();
      }
    }
    const bool undisturbed = !changedDuringFill_;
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

// A window AutoFit fails on (a bad stored margin, a window gone mid-move) is passed over:
// the rest of the refresh still lists and fits every other window. A failure that recurs on
// every tick is logged once a minute.
void TaskList::FitOne(Handle handle, const std::string& title, bool& failedBefore) {
  try {
    core_.fitWindow(handle, title);
  } catch (const std::exception& e) {
    if (!std::exchange(failedBefore, true)) core_.log.LogRepeatedError("UpdateListAll Error: ", Failure::From(e));
  }
}

// The refresh of a desktop on which only the windows in `changes` may differ: what a walk
// would do, done for them alone, each read only for the fields that changed. lstAll keeps its
// order but for the windows that appeared (each put where the walk would list it), and
// lvMain's lines of other windows stay as they are. False, with nothing changed, when a walk
// is needed: a window went, or its title appeared or went (it joins or leaves lstAll at its
// place in the z-order), a new window's place is not known, or lvMain's lines cannot be told
// apart by handle.
bool TaskList::UpdateChanged(const DesktopChanges& changes) {
  if (changes.everything) return false;
  IndexRows();
  if (!viewPlain_) return false;
  const ChangedFacts read = ReadChanged(changes);
  for (const auto& [h, r] : read) {
    if (!r.facts.exists) return false;
    const bool hasLine = allIndex_.count(h) != 0;
    if ((r.fields & kTitle) && (r.appeared ? hasLine && r.facts.title.empty() : hasLine == r.facts.title.empty()))
      return false;
  }
  if (!PlaceArrivals(changes.appeared, read)) return false;

  ListBox& all = core_.lstAll;
  ListView& view = core_.lvMain;
  const std::string mode = core_.ListMode;
  std::vector<int> stale;
  std::vector<std::pair<int, const WindowFacts*>> toAdd;  // by their place in lstAll
  for (const auto& [h, r] : read) {
    const WindowFacts& f = r.facts;
    auto listed = allIndex_.find(h);
    if ((r.fields & kTitle) && listed != allIndex_.end() && all.Item(listed->second).text != f.title) {
      all.SetText(listed->second, f.title);
      allRevision_ = all.Revision();
    }
    const int row = RowOf(h);
    if (row >= 0) {
      if ((r.fields & kVisible) && ((mode == kModeVisible && !f.visible) || (mode == kModeInvisible && f.visible))) {
        stale.push_back(row);
      } else {
        const unsigned before = view.Revision();
        // A line of the AutoHide list names the rule that hid its window, not its title.
        if ((r.fields & kTitle) && mode != kModeHidden && view.Item(row).text != f.title) view.SetText(row, f.title);
        if (r.fields & kVisible) view.SetDesktop(row, DesktopText(f));
        if (view.Revision() != before) viewRevision_ = view.Revision();  // the lines stay where they are
      }
    } else if ((r.fields & kVisible) && listed != allIndex_.end() && ModeLists(mode, f.visible)) {
      toAdd.emplace_back(listed->second, &f);
    }
  }
  std::sort(stale.rbegin(), stale.rend());
  for (int k : stale) view.Remove(k);
  if (!stale.empty()) IndexRows();

  std::sort(toAdd.begin(), toAdd.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Handle> handles;
  for (const auto& [position, f] : toAdd) handles.push_back(f->handle);
  auto details = FetchDetails(core_.ws, handles);
  for (const auto& [position, f] : toAdd) {
    auto d = details.find(f->handle);
    WindowFacts more = d != details.end() ? d->second : core_.ws.QueryOne(f->handle, kClass | kPath);
    // Its title as lstAll has it: a window whose visibility alone changed was not asked it.
    AddItem(all.Item(position).text, f->handle, more.className, more.path, DesktopText(*f));
  }
  return true;
}

// What a line shows of the changed windows: each asked only for the fields of it that changed
// (a new window for all of them), one batch per set of fields.
TaskList::ChangedFacts TaskList::ReadChanged(const DesktopChanges& changes) {
  constexpr unsigned kLineFields = kTitle | kVisible;
  std::map<unsigned, std::vector<Handle>> byFields;
  std::unordered_set<Handle> appeared;
  for (const auto& a : changes.appeared) {
    byFields[kLineFields].push_back(a.handle);
    appeared.insert(a.handle);
  }
  for (const auto& w : changes.windows)
    if (const unsigned fields = w.fields & kLineFields) byFields[fields].push_back(w.handle);
  ChangedFacts read;
  for (const auto& [fields, handles] : byFields)
    for (auto& f : core_.ws.Query(handles, fields))
      read.try_emplace(f.handle, ChangedWindowFacts{f, fields, appeared.count(f.handle) != 0});
  return read;
}

// Each new titled window joins lstAll where the walk lists it: after the window it came
// after, or after that window's own predecessor when that one has no line. False, with
// lstAll as it was, when a predecessor is not known.
bool TaskList::PlaceArrivals(const std::vector<AppearedWindow>& appeared, const ChangedFacts& read) {
  if (appeared.empty()) return true;
  std::unordered_map<Handle, Handle> untitledAfter;  // a new window without a line: its predecessor
  std::unordered_set<Handle> placed;
  std::vector<std::pair<Handle, Handle>> steps;  // the window, the one it goes after (0: first)
  for (const auto& a : appeared) {
    Handle after = a.after;
    while (untitledAfter.count(after)) after = untitledAfter[after];
    if (after != 0 && !placed.count(after) && !allIndex_.count(after)) return false;
    auto r = read.find(a.handle);
    if (r == read.end()) return false;
    if (r->second.facts.title.empty()) {
      untitledAfter[a.handle] = after;
    } else {
      steps.emplace_back(a.handle, after);
      placed.insert(a.handle);
    }
  }
  ListBox& all = core_.lstAll;
  auto indexOf = [&all](Handle h) {
    const auto& items = all.Items();
    auto it = std::find_if(items.begin(), items.end(), [h](const ListBoxItem& item) { return item.data == h; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  };
  for (const auto& [h, after] : steps) {
    if (const int was = indexOf(h); was >= 0) all.RemoveItem(was);  // given a line at the end on arrival
    all.InsertItem(after == 0 ? 0 : indexOf(after) + 1, read.at(h).facts.title, h);
  }
  allIndex_.clear();
  for (int k = 0; k < all.Count(); ++k) allIndex_.emplace(all.Item(k).data, k);
  allRevision_ = allIndexed_ = all.Revision();
  return true;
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
  lastRefreshWalkedAll_ = unknown.empty();
  std::vector<WindowFacts> asked;
  if (!unknown.empty()) asked = core_.ws.Query(unknown, kTitle | kVisible);
  for (int k = 0, next = 0; k < n; ++k)
    if (!facts[k]) facts[k] = next < static_cast<int>(asked.size()) ? &asked[next++] : nullptr;

  const std::string mode = core_.ListMode;
  const bool indexed = viewIndexed_ && viewRevision_ == view.Revision();
  std::vector<int> stale;
  for (int k = 0; k < n; ++k) {
    const WindowFacts* f = facts[k];
    bool gone = !f || !f->exists || handles[k] == 0 || (mode == kModeVisible && !f->visible) ||
                (mode == kModeInvisible && f->visible);
    if (gone) {
      stale.push_back(k);
      continue;
    }
    if (mode != kModeHidden && f->title != view.Item(k).text) view.SetText(k, f->title);
    view.SetDesktop(k, DesktopText(*f));
  }
  if (indexed) viewRevision_ = view.Revision();  // new titles leave every line where it was
  for (auto k = stale.rbegin(); k != stale.rend(); ++k) view.Remove(*k);
  if (indexed && !stale.empty()) IndexRows();
  if (mode == kModeHidden && !stale.empty()) SyncHiddenList();
}

// ---- Single windows -----------------------------------------------------------------------

namespace {
// What a line needs, and the rectangle for whoever places the windows.
constexpr unsigned kTakenFields = kTitle | kVisible | kClass | kPath | kRect;
}  // namespace

std::vector<WindowFacts> TaskList::TakeWindows(const std::vector<Handle>& handles) {
  if (handles.empty()) return {};
  if (filling_) {  // the running fill replaces lstAll at its end: refresh after it
    UpdateListAll();
    return core_.ws.Query(handles, kTakenFields);
  }
  try {
    auto facts = core_.ws.Query(handles, kTakenFields);
    ListBox& all = core_.lstAll;
    // Whether lstAll is still as the walks left it: a later refresh may then go on trusting it.
    const bool walkBuilt = allRevision_ == all.Revision();
    IndexAll();
    ListView& view = core_.lvMain;
    // The lines added here are what the next refresh would add: it need not walk for them.
    const bool viewAsRefreshed = lastRefresh_ && lastRefreshView_ == view.Revision();
    for (const WindowFacts& f : facts) {
      if (!f.exists || f.title.empty()) continue;  // gone or untitled: the next walk drops it
      if (auto listed = allIndex_.find(f.handle); listed != allIndex_.end()) {
        if (all.Item(listed->second).text != f.title) all.SetText(listed->second, f.title);
      } else {
        allIndex_.emplace(f.handle, all.AddItem(f.title, f.handle));
      }
      if (walkBuilt) allRevision_ = all.Revision();
      allIndexed_ = all.Revision();
      const int row = RowOf(f.handle);
      if (row >= 0) {
        if (view.Item(row).text != f.title) {
          const bool indexed = viewRevision_ == view.Revision();
          view.SetText(row, f.title);
          if (indexed) viewRevision_ = view.Revision();  // the lines stay where they are
        }
      } else if (ModeLists(core_.ListMode, f.visible)) {
        AddItem(f.title, f.handle, f.className, f.path, DesktopText(f));
      }
    }
    if (viewAsRefreshed) lastRefreshView_ = view.Revision();
    UpdateStatusCounts();
    return facts;
  } catch (...) {
    return {};  // as a failed refresh: the windows are tried again, the next tick walks
  }
}

const ListBoxItem* TaskList::ListedItem(Handle h) {
  IndexAll();
  auto it = allIndex_.find(h);
  return it == allIndex_.end() ? nullptr : &core_.lstAll.Item(it->second);
}

// lstAll indexed again only when someone other than this list changed it.
void TaskList::IndexAll() {
  const ListBox& all = core_.lstAll;
  if (allRevision_ == all.Revision() || allIndexed_ == all.Revision()) return;
  allIndex_.clear();
  for (int k = 0; k < all.Count(); ++k) allIndex_.emplace(all.Item(k).data, k);
  allIndexed_ = all.Revision();
}

// ---- Items --------------------------------------------------------------------------------

void TaskList::AddTaskItem(const std::string& title, Handle handle, const std::string& className) {
  std::string path;
  GetPath(core_, handle, path);
  AddItem(title, handle, className, path);
}

void TaskList::AddItem(const std::string& title, Handle handle, const std::string& className,
                       const std::string& path, const std::string& desktop) {
  // One read of the switch per fill, not per window: on a first start the settings file is
  // new and read again on every look.
  if (!filling_ || !showIconsThisFill_) showIconsThisFill_ = core_.settings.IsOn(Setting::ShowIcons);
  const bool showIcons = *showIconsThisFill_;
  if (!core_.ownExecutable.empty() && path == core_.ownExecutable) return;
  int icon = showIcons ? icons_.GetIconIndex(path) : 0;

  ListView& view = core_.lvMain;
  const bool indexed = viewIndexed_ && viewRevision_ == view.Revision();
  view.Add(ListViewItem{title, std::to_string(handle), className, path, icon, desktop});
  if (indexed) {
    if (handle == 0 || !viewRows_.emplace(handle, view.Count() - 1).second) viewPlain_ = false;
    viewRevision_ = view.Revision();
  }
}

bool TaskList::ListedInView(Handle h) { return RowOf(h) >= 0; }

int TaskList::RowOf(Handle h) {
  IndexRows();
  auto it = viewRows_.find(h);
  return it == viewRows_.end() ? -1 : it->second;
}

void TaskList::IndexRows() {
  const ListView& view = core_.lvMain;
  if (viewIndexed_ && viewRevision_ == view.Revision()) return;
  viewRows_.clear();
  viewPlain_ = true;
  for (int k = 0; k < view.Count(); ++k) {
    const std::string& text = view.Item(k).handle;
    const Handle h = ParseHandle(text);
    // Only a line whose handle reads as the handle is written answers for it.
    if (ascii::TrimmedSpaces(text) != std::to_string(h)) {
      viewPlain_ = false;
      continue;
    }
    if (h == 0 || !viewRows_.emplace(h, k).second) viewPlain_ = false;
  }
  viewRevision_ = view.Revision();
  viewIndexed_ = true;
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
    core_.ui.SetStatusText(
        tess::Fill(Translated("tess::TaskList", "Number of windows Automatically hidden (%1)."), {std::to_string(n)}));
    return;
  }
  core_.ui.SetStatusText(
      tess::Fill(Translated("tess::TaskList", "Visible windows (%1), hidden windows (%2), total windows (%3)."),
           {std::to_string(visible), std::to_string(hidden), std::to_string(total)}));
}

}  // namespace tess
