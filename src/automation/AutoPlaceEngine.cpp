#include "automation/AutoPlaceEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "automation/Strings.h"
#include "inventory/Lists.h"
#include "winsys/WindowLimits.h"

namespace tess {

// Reads the whole text as a decimal number and rounds it: "2.5" gives 2, "3.5" gives 4 and "+7"
// gives 7. Empty text, spaces and exponents such as "1e3" throw invalid_argument.
std::int32_t WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed);
  // from_chars also takes "nan" and "inf", which no position can be.
  if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size() ||
      std::isnan(value))
    throw std::invalid_argument("Type mismatch");
  // The default rounding mode rounds a half to the even neighbour.
  double whole = std::nearbyint(value);
  // When the number does not fit a double, from_chars leaves value at 0, which would pass the
  // range test, so ec is tested too. "inf" is turned away here as well.
  if (ec == std::errc::result_out_of_range ||
      !(whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max()))
    throw std::out_of_range("Overflow");
  return static_cast<std::int32_t>(whole);
}

AutoPlaceEngine::AutoPlaceEngine(Core& core, TaskList& taskList, AutoPlaceRules& rules)
    : core_(core), taskList_(taskList), rules_(rules) {}

namespace {

// Clears the running flag however the pass ends.
struct PassGuard {
  bool& flag;
  explicit PassGuard(bool& f) : flag(f) { flag = true; }
  ~PassGuard() { flag = false; }
};

}  // namespace

// The guard's block ends before PlaceNewWindows is called, which would return at once while the
// flag is set. That call takes up arrivals recorded during the pass and windows kept for another
// try.
void AutoPlaceEngine::RunAutoPlace() {
  if (passRunning_) return;
  {
    PassGuard guard(passRunning_);
    RunRules();
  }
  if (!newWindows_.empty()) PlaceNewWindows(WindowArrivals{});
}

namespace {
// How long a listed or awaited window that is not visible yet is tried again; it does not limit
// the repeats after a move.
constexpr auto kNewWindowPatience = std::chrono::seconds(3);
// The first move sets placedAgain to 2, the second lowers it to 1 and the third to 0, which drops
// the window: three placements for one arrival.
constexpr int kPlacedAgain = 2;
}  // namespace

void AutoPlaceEngine::PlaceNewWindows(const WindowArrivals& arrivals) {
  const auto now = std::chrono::steady_clock::now();
  auto add = [&](Handle h, bool renamed) {
    if (!renamed) ruleOfWindow_.erase(h);  // a new window, perhaps under a reused id
    auto known = std::find_if(newWindows_.begin(), newWindows_.end(), [h](const NewWindow& w) { return w.handle == h; });
    NewWindow fresh{h, now + kNewWindowPatience, -1, renamed && (known == newWindows_.end() || known->renamed)};
    if (known == newWindows_.end()) newWindows_.push_back(fresh);
    else *known = fresh;
  };
  for (Handle h : arrivals.appeared) add(h, false);
  for (Handle h : arrivals.renamed) add(h, true);
  if (core_.automationStopped) newWindows_.clear();
  if (newWindows_.empty() || passRunning_) return;  // a running pass takes them at its end
  // The windows still waiting (not shown yet, or to be placed again) answer as they did until
  // something on the desktop changes: they are read again only then, or to let one go.
  const uint64_t revision = core_.ws.DesktopRevision();
  const bool patienceOver = std::any_of(newWindows_.begin(), newWindows_.end(),
                                        [&](const NewWindow& w) { return w.placedAgain < 0 && now >= w.until; });
  if (arrivals.Empty() && waitedAt_ == revision && !patienceOver) return;
  waitedAt_ = revision;
  PassGuard guard(passRunning_);
  classes_.clear();
  auto listed = [&](Handle h) { return taskList_.ListedItem(h); };
  // A renamed window's rule before: by the title lstAll still holds.
  std::vector<ListBoxItem> oldLines;
  for (const NewWindow& w : newWindows_)
    if (w.renamed && !ruleOfWindow_.count(w.handle))
      if (const ListBoxItem* old = listed(w.handle)) oldLines.push_back(*old);
  // lstAll then holds them with their titles, as the program lists windows: these windows
  // are read, no other (their classes too, for the class rules).
  std::vector<Handle> handles;
  for (const NewWindow& w : newWindows_) handles.push_back(w.handle);
  std::unordered_map<Handle, WindowFacts> facts;
  for (WindowFacts& f : taskList_.TakeWindows(handles)) {
    if (!f.exists) continue;
    classes_[f.handle] = f.className;
    facts.emplace(f.handle, std::move(f));
  }
  for (Handle h : handles) classes_.try_emplace(h);  // gone: no class rule matches it
  for (const ListBoxItem& old : oldLines) ruleOfWindow_[old.data] = FirstMatchingRule(old);
  std::vector<NewWindow> keep;
  for (NewWindow w : std::exchange(newWindows_, {})) {
    if (core_.automationStopped) break;  // the unload began while a hide yielded
    const ListBoxItem* item = listed(w.handle);
    Placed placed = Placed::NotShownYet;
    if (item) {
      auto before = ruleOfWindow_.find(w.handle);
      const std::string* unless = w.renamed && before != ruleOfWindow_.end() && w.placedAgain < 0 ? &before->second : nullptr;
      std::string matched;
      auto read = facts.find(w.handle);
      placed = PlaceByFirstRule(ListBoxItem(*item), read != facts.end() ? &read->second : nullptr, unless, matched);
      ruleOfWindow_[w.handle] = matched;
    }
    if (placed == Placed::Moved) w.placedAgain = w.placedAgain < 0 ? kPlacedAgain : w.placedAgain - 1;
    const bool again = (placed == Placed::NotShownYet && now < w.until) || (placed == Placed::Moved && w.placedAgain > 0);
    if (again) keep.push_back(w);
  }
  newWindows_.insert(newWindows_.end(), keep.begin(), keep.end());
  // Windows that have gone keep no record for long.
  if (ruleOfWindow_.size() > 2 * static_cast<std::size_t>(core_.lstAll.Count()) + 64)
    std::erase_if(ruleOfWindow_, [&](const auto& entry) { return !listed(entry.first); });
}

std::string AutoPlaceEngine::FirstMatchingRule(const ListBoxItem& item) {
  const int n = rules_.StoredCount();
  for (int k = 1; k <= n; ++k) {
    std::string name = rules_.StoredName(k);
    if (name.empty()) continue;
    const Match match = RuleInt(name, rulekey::kClass) != 0 ? Match::Class : Match::Title;
    try {
      if (Matches(match, name, item)) return name;
    } catch (const std::exception& e) {
      core_.log.LogRepeatedError(std::string(match == Match::Class ? "MoveClass" : "MoveTitle") + " Error: " + name + " ",
                         Failure::From(e));
      return {};
    }
  }
  return {};
}

AutoPlaceEngine::Placed AutoPlaceEngine::PlaceByFirstRule(const ListBoxItem& item, const WindowFacts* facts,
                                                          const std::string* unless, std::string& matched) {
  matched = FirstMatchingRule(item);
  if (matched.empty()) return Placed::NoRule;
  if (unless && *unless == matched) return Placed::Done;  // the same rule as before: nothing new
  const std::string& name = matched;
  ReportUnavailable(name);
  const bool byClass = RuleInt(name, rulekey::kClass) != 0;
  const int state = RuleInt(name, rulekey::kState);
  const bool hide = state != kStateClose && core_.settings.Upper(Setting::AutoHide) == "ON" &&
                    RuleInt(name, rulekey::kVisible) == 1;
  const char* routine = state == kStateClose ? (byClass ? "CloseClass" : "CloseTitle")
                        : hide               ? (byClass ? "HideClass" : "HideTitle")
                                             : (byClass ? "MoveClass" : "MoveTitle");
  const Handle h = item.data;
  try {
    if (state == kStateClose) {
      Close(h);
      return Placed::Done;
    }
    if (!(facts ? facts->visible : core_.ws.IsVisible(h))) return Placed::NotShownYet;
    if (hide) {
      Hide(h, byClass ? item.text : name);
      return Placed::Done;
    }
    ApplyState(name, h, facts ? &facts->rect : nullptr);
    if (!byClass) TopOnce(name, h);
    return Placed::Moved;
  } catch (const std::exception& e) {
    core_.log.LogRepeatedError(std::string(routine) + " Error: " + name + " ", Failure::From(e));
  }
  return Placed::Done;
}

void AutoPlaceEngine::RunRules() {
  classes_.clear();
  int n = rules_.StoredCount();
  for (int k = 1; k <= n && !core_.automationStopped; ++k) {
    std::string name = rules_.StoredName(k);
    if (name.empty()) continue;  // an empty name matches no titled window
    ReportUnavailable(name);
    int state = RuleInt(name, rulekey::kState);
    int visibility = RuleInt(name, rulekey::kVisible);
    bool byClass = RuleInt(name, rulekey::kClass) != 0;
    bool autoHide = core_.settings.Upper(Setting::AutoHide) == "ON";
    if (state == kStateClose) {
      byClass ? CloseClass(name) : CloseTitle(name);
    } else if (autoHide && visibility == 1) {
      byClass ? HideClass(name) : HideTitle(name);
    } else {
      byClass ? MoveClass(name) : MoveTitle(name);
    }
  }
}

// What the desktop cannot do of a rule is left undone (the backend ignores it); the log says
// so once per rule and run.
void AutoPlaceEngine::ReportUnavailable(const std::string& name) {
  const CapabilitySet caps = core_.ws.Capabilities();
  if (caps == CapabilitySet::Everything() || reported_.count(name)) return;
  const std::string reason = UnavailableAction(
      rules_.ReadEntry(name), caps, core_.settings.Upper(Setting::AutoHide) == "ON",
      core_.settings.Upper(Setting::AutoTop) == "ON");
  if (reason.empty()) return;
  reported_.insert(name);
  core_.log.LogError("AutoPlace Error: " + name + " ", Failure{0, "cannot be done here: " + reason});
}

int AutoPlaceEngine::RuleInt(const std::string& name, std::string_view key) {
  return core_.profile.GetINIInt(name, key, 0, core_.profile.INIFile());
}

std::string AutoPlaceEngine::RuleText(const std::string& name, std::string_view key) {
  return core_.profile.GetINIString(name, key, "", core_.profile.INIFile());
}

bool AutoPlaceEngine::Matches(Match match, const std::string& name, const ListBoxItem& item) {
  if (core_.ui.IsOwnWindow(item.data)) return false;
  if (match == Match::Title) return item.text == name || MatchWildcard(item.text, name);
  if (ClassOf(item.data) != name) return false;
  // A window whose own title is a rule is left to that rule.
  return !InList(item.text, rules_.AutoPlaceNames(), &core_.log);
}

// Fetches the classes of all listed windows not yet cached in one query, rather than one query per
// window. A window without an answer is cached with an empty class. The reference holds until
// classes_ is cleared.
const std::string& AutoPlaceEngine::ClassOf(Handle h) {
  auto known = classes_.find(h);
  if (known != classes_.end()) return known->second;
  std::vector<Handle> handles;
  for (const auto& item : core_.lstAll.Items())
    if (!classes_.count(item.data)) handles.push_back(item.data);
  for (auto& facts : core_.ws.Query(handles, kClass))
    classes_.emplace(facts.handle, std::move(facts.className));
  return classes_[h];
}

// Visits lstAll by position. The count is taken once; an action that rebuilds the list
// makes the visit go on by position through the new list, up to its end. A window the rule
// fails on is passed over, the first failure logged; act returns true once later failures
// of this call are not to be logged at all (a window was made topmost).
template <class Action>
void AutoPlaceEngine::ForEachMatchingLine(Match match, const std::string& name, std::string_view routine,
                                          Action act) {
  bool passOverFailures = false;
  if (!passRunning_) classes_.clear();
  int count = core_.lstAll.Count();
  for (int i = 0; i < count && i < core_.lstAll.Count() && !core_.automationStopped; ++i) {
    ListBoxItem item = core_.lstAll.Item(i);
    try {
      if (Matches(match, name, item) && act(item)) passOverFailures = true;
    } catch (const std::exception& e) {
      if (std::exchange(passOverFailures, true)) continue;
      core_.log.LogRepeatedError(std::string(routine) + " Error: " + name + " ", Failure::From(e));
    }
  }
}

void AutoPlaceEngine::MoveTitle(const std::string& name) {
  ForEachMatchingLine(Match::Title, name, "MoveTitle", [&](const ListBoxItem& item) {
    if (!core_.ws.IsVisible(item.data)) return false;
    ApplyState(name, item.data);
    return TopOnce(name, item.data);
  });
}

void AutoPlaceEngine::MoveClass(const std::string& className) {
  ForEachMatchingLine(Match::Class, className, "MoveClass", [&](const ListBoxItem& item) {
    if (core_.ws.IsVisible(item.data)) ApplyState(className, item.data);
    return false;
  });
}

void AutoPlaceEngine::HideTitle(const std::string& name) {
  ForEachMatchingLine(Match::Title, name, "HideTitle", [&](const ListBoxItem& item) {
    if (core_.ws.IsVisible(item.data)) Hide(item.data, name);
    return false;
  });
}

void AutoPlaceEngine::HideClass(const std::string& className) {
  ForEachMatchingLine(Match::Class, className, "HideClass", [&](const ListBoxItem& item) {
    if (core_.ws.IsVisible(item.data)) Hide(item.data, item.text);
    return false;
  });
}

void AutoPlaceEngine::CloseTitle(const std::string& name) {
  ForEachMatchingLine(Match::Title, name, "CloseTitle", [&](const ListBoxItem& item) {
    Close(item.data);
    return false;
  });
}

void AutoPlaceEngine::CloseClass(const std::string& className) {
  ForEachMatchingLine(Match::Class, className, "CloseClass", [&](const ListBoxItem& item) {
    Close(item.data);
    return false;
  });
}

void AutoPlaceEngine::ApplyState(const std::string& name, Handle h, const Rect* rect) {
  switch (RuleInt(name, rulekey::kState)) {
    case kStateNormal: MoveAndSize(name, h, rect); break;
    case kStateMinimised: core_.ws.ShowWindow(h, ShowCommand::ShowMinimized); break;
    case kStateMaximised: core_.ws.ShowWindow(h, ShowCommand::ShowMaximized); break;
    default: break;
  }
}

void AutoPlaceEngine::MoveAndSize(const std::string& name, Handle h, const Rect* rect) {
  std::string left = RuleText(name, rulekey::kLeft);
  std::string top = RuleText(name, rulekey::kTop);
  std::string width = RuleText(name, rulekey::kWidth);
  std::string height = RuleText(name, rulekey::kHeight);
  if (left.empty() && top.empty() && width.empty() && height.empty()) return;
  const bool whole = !left.empty() && !top.empty() && !width.empty() && !height.empty();
  Rect r = whole ? Rect{} : rect ? *rect : core_.ws.WindowRect(h);
  // A stored number beyond what a window can hold is taken as the nearest it can have.
  auto field = [](const std::string& text, int current, int (*clamped)(long long)) {
    return clamped(text.empty() ? current : WholeNumber(text));
  };
  core_.ws.MoveWindow(h, field(left, r.left, ClampedPosition), field(top, r.top, ClampedPosition),
                      field(width, r.Width(), ClampedSize), field(height, r.Height(), ClampedSize));
}

// Makes a window topmost once: the handle is recorded, and later calls for it return false
// whichever rule they come from.
bool AutoPlaceEngine::TopOnce(const std::string& name, Handle h) {
  bool autoTop = core_.settings.Upper(Setting::AutoTop) == "ON";
  int topped = RuleInt(name, rulekey::kTopped);
  if (IsAutoTopped(h) || !autoTop || topped != 1) return false;
  core_.ws.SetWindowPos(h, ZOrder::TopMost);
  // Recorded before the main window is activated, so a failure there does not lead to a second
  // topping.
  autoTopped_.push_back({name, h, true});
  try {
    core_.ui.ActivateMainWindow();
  } catch (const std::exception&) {
  }
  return true;
}

bool AutoPlaceEngine::IsAutoTopped(Handle h) const {
  for (const auto& record : autoTopped_)
    if (record.handle == h) return true;
  return false;
}

// The list is rebuilt at once, so a walk in progress goes on through the new list by position.
void AutoPlaceEngine::Hide(Handle h, const std::string& hiddenText) {
  core_.ws.ShowWindow(h, ShowCommand::Hide);
  core_.lstHidden.AddItem(hiddenText, h);
  core_.ui.EnableAutoHideMenu(true);
  classes_.clear();
  taskList_.UpdateListAll();
}

void AutoPlaceEngine::Close(Handle h) {
  core_.ws.RequestClose(h);
  classes_.clear();
  // Other handlers may run here, which is why the passes are guarded by passRunning_.
  core_.loop.Yield();
  taskList_.RefreshTaskList();
}

}  // namespace tess
