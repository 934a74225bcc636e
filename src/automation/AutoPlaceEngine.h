// The AutoPlace engine: one pass applies every stored rule to the windows of lstAll.
// Each pass reads the rules and the switches afresh, so an edit applies from the next read.
// Moving, sizing, minimising, maximising, hiding and closing are applied again on every pass;
// making a window topmost happens once per handle for the whole run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <vector>

#include "automation/AutoPlaceRules.h"
#include "inventory/Core.h"
#include "inventory/TaskList.h"

namespace tess {

struct AutoToppedRecord {
  std::string name;  // the rule that topped it
  Handle handle = 0;
  bool topped = true;
};

// A stored position field as a whole number: a fraction rounds to the nearest, a half to
// the even neighbour. Throws std::invalid_argument for text that is not a number and
// std::out_of_range beyond 32 bits.
std::int32_t WholeNumber(std::string_view text);

class AutoPlaceEngine {
 public:
  AutoPlaceEngine(Core& core, TaskList& taskList, AutoPlaceRules& rules);

  // One pass over rules 1..TotalToAutoPlace. A call made while a pass is running (a timer
  // tick that falls due while the pass yields) returns at once.
  void RunAutoPlace();
  bool PassRunning() const { return passRunning_; }
  // Windows that just appeared, or were renamed so that another rule (or a rule at all) now
  // matches them: once the list holds them and the window manager shows them, each gets the
  // first rule that matches it, by the same routines a pass runs, without waiting for the
  // timer. A title set again under the same rule changes nothing: the user may have moved the
  // window since. A window the manager has not shown yet is tried
  // again at the next call for a few seconds; a placed one is placed again at the next two
  // calls, since a manager may still put it where it wants while it takes the window.
  // Windows that arrive while a pass runs wait for its end.
  void PlaceNewWindows(const WindowArrivals& arrivals);
  bool PlacingNewWindows() const { return !newWindows_.empty(); }
  void ForgetNewWindows() { newWindows_.clear(); }

  void MoveTitle(const std::string& name);
  void MoveClass(const std::string& className);
  void HideTitle(const std::string& name);
  void HideClass(const std::string& className);
  void CloseTitle(const std::string& name);
  void CloseClass(const std::string& className);

  const std::vector<AutoToppedRecord>& AutoTopped() const { return autoTopped_; }
  int AutoToppedCount() const { return static_cast<int>(autoTopped_.size()); }
  bool IsAutoTopped(Handle h) const;

 private:
  enum class Match { Title, Class };
  enum class Placed { NoRule, NotShownYet, Moved, Done };
  // The first rule that matches the window applied to it alone, unless it is `unless`;
  // `matched` is that rule's name ("" when none matches). `facts`, when given, were just
  // read (visibility and rectangle) and are not asked again.
  Placed PlaceByFirstRule(const ListBoxItem& item, const WindowFacts* facts, const std::string* unless,
                          std::string& matched);
  std::string FirstMatchingRule(const ListBoxItem& item);
  void RunRules();
  template <class Action>
  void ForEachMatchingLine(Match match, const std::string& name, std::string_view routine, Action act);
  bool Matches(Match match, const std::string& name, const ListBoxItem& item);

  // `rect`, when given, is the window's rectangle as just read.
  void ApplyState(const std::string& name, Handle h, const Rect* rect = nullptr);
  void MoveAndSize(const std::string& name, Handle h, const Rect* rect);
  // True when the window was made topmost now.
  bool TopOnce(const std::string& name, Handle h);
  void Hide(Handle h, const std::string& hiddenText);
  void Close(Handle h);
  const std::string& ClassOf(Handle h);
  void ReportUnavailable(const std::string& name);
  int RuleInt(const std::string& name, std::string_view key);
  std::string RuleText(const std::string& name, std::string_view key);

  Core& core_;
  TaskList& taskList_;
  AutoPlaceRules& rules_;
  std::vector<AutoToppedRecord> autoTopped_;
  // The classes of lstAll's windows, fetched in one batch; forgotten whenever the pass
  // yields (a hide or close), since only then can a window go and its handle come back.
  std::unordered_map<Handle, std::string> classes_;
  bool passRunning_ = false;
  struct NewWindow {
    Handle handle = 0;
    std::chrono::steady_clock::time_point until;
    int placedAgain = -1;  // -1: not placed yet
    bool renamed = false;
  };
  std::vector<NewWindow> newWindows_;
  // The desktop's revision when the waiting windows were last read.
  std::optional<uint64_t> waitedAt_;
  // The rule each window got when it appeared or was last renamed ("" none).
  std::unordered_map<Handle, std::string> ruleOfWindow_;
  std::unordered_set<std::string> reported_;  // rules the log has said cannot be done
};

}  // namespace tess
