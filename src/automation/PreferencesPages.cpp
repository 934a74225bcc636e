/*
 * Turns stored settings and AutoPlace rules into the dialog's page states and back, checking typed
 * numbers on the way. For the General, Position and AutoFit pages a save first loads the stored
 * state again, writes what differs from it, and brings timers, panels or the main window in line
 * with the page. AutoPlacePage instead stays registered with the rules as their view: state_ holds
 * the editors, selectedName_ the rule they were loaded from, and busy_ marks changes it makes
 * itself. Its choices are written as soon as they are made, while the position and step boxes wait
 * for SaveAutoPlaceFields. Sync has to run before a list is searched or changed, because storage
 * may have moved on.
 */
#include "automation/PreferencesPages.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "store/Ascii.h"

namespace tess {

namespace {

// The context has to be the one the header's TESS_TRANSLATE_NOOP marks carry, or the text is not
// paired with its translation.
std::string Say(const char* text) { return Translated("tess::PreferencesPages", text); }

// Optional minus, digits, nothing else (blanks around allowed); nothing when it does not fit.
std::optional<std::int64_t> WholeOf(std::string_view text, bool allowMinus) {
  // Trimming comes first because from_chars skips no blanks itself; it takes no plus sign either,
  // so "+5" is refused.
  text = ascii::Trimmed(text);
  if (text.empty() || (!allowMinus && text.front() == '-')) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end catches trailing text: "12a" parses as 12 but stops at the "a". A number past 64
  // bits arrives here as an error code.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Goes through 64 bits so that 2147483648 is seen as too large rather than wrapped to a negative
// number.
std::optional<std::int32_t> Int32Of(std::string_view text) {
  auto v = WholeOf(text, true);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }
const char* YesNo(bool on) { return on ? "YES" : "NO"; }

// Limits the slider alone: a stored time of 20000 still shows as 20000 in its box while the slider
// stands at 10000.
int SliderFor(int ms) { return std::clamp(ms, 0, kSliderMax); }

// The comparison is exact, so a caller that wants to ignore case must pass the word in the list's
// own case, as the start position does through Upper.
template <size_t N>
int IndexIn(const std::array<std::string_view, N>& words, std::string_view word) {
  for (size_t i = 0; i < N; ++i)
    if (words[i] == word) return static_cast<int>(i);
  return -1;
}

// A choice read from storage: its position when the list has it, else none.
int ChoiceOf(int stored, size_t items) {
  // With four captions a stored 3 stays 3, while 4 or -5 becomes -1, the "no choice" that the
  // saves and Write leave unwritten.
  return stored >= 0 && static_cast<size_t>(stored) < items ? stored : -1;
}

}  // namespace

// ---- General page ----------------------------------------------------------------------

std::optional<int> TimeOf(std::string_view text) {
  auto v = WholeOf(text, false);
  // The upper bound is that of a 16-bit number, as the times are read back with Number16: "32767"
  // passes, "32768" and "0" do not.
  if (!v || *v < 1 || *v > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

// NoError gives the same answer without the message box.
bool ValidateTime(const std::string& text, TimeCheck mode, StopMessagePort& messages) {
  if (TimeOf(text)) return true;
  if (mode == TimeCheck::Error) messages.ShowStop(Say(kInvalidTime), Say(kInvalidTimeTitle));
  return false;
}

std::optional<int> SliderPositionFor(std::string_view text) {
  text = ascii::Trimmed(text);
  // Checking for digits here means that a failure of WholeOf below can have one cause, a number
  // too long for 64 bits. That is why it yields the slider's end and not "no number".
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Past the slider's end any number stands at the end, however long it is.
  auto v = WholeOf(text, false);
  // The minimum is taken before the cast to int: 4294967301 would otherwise be cut to 5, where the
  // slider belongs at 10000.
  return v ? SliderFor(static_cast<int>(std::min<std::int64_t>(*v, kSliderMax))) : kSliderMax;
}

GeneralPageState LoadGeneralPage(Settings& settings) {
  GeneralPageState page;
  // Any stored word but ON, a missing one included, shows the switch as off; ShowIcons below leans
  // the other way.
  page.autoUpdate = settings.Upper(Setting::AutoUpdate) == "ON";
  int updateMs = settings.Number16(Setting::AutoUpdateTime);
  page.txtTime = std::to_string(updateMs);
  page.sldAutoUpdate = SliderFor(updateMs);
  page.autoPlace = settings.Upper(Setting::AutoPlace) == "ON";
  int placeMs = settings.Number16(Setting::AutoPlaceTime);
  page.txtAPTime = std::to_string(placeMs);
  page.sldAutoPlace = SliderFor(placeMs);
  page.autoHide = settings.Upper(Setting::AutoHide) == "ON";
  page.autoTop = settings.Upper(Setting::AutoTop) == "ON";
  // As the list shows them: icons unless the value is OFF.
  page.icons = settings.IsOn(Setting::ShowIcons);
  return page;
}

bool SaveGeneralPage(Core& core, SwitchPanels& panels, const GeneralPageState& page,
                     StopMessagePort& messages) {
  Settings& settings = core.settings;
  // Read before the first write, so that the comparisons below are with what storage held when the
  // save began.
  const GeneralPageState stored = LoadGeneralPage(settings);
  if (!ValidateTime(page.txtTime, TimeCheck::Error, messages)) return false;
  int updateMs = *TimeOf(page.txtTime);
  if (updateMs != *TimeOf(stored.txtTime)) settings.Write(Setting::AutoUpdateTime, static_cast<double>(updateMs));
  // Set even when the stored time is unchanged, so the running timer agrees with the page after a
  // save.
  core.timerAutoUpdate.SetInterval(updateMs);

  if (!ValidateTime(page.txtAPTime, TimeCheck::Error, messages)) return false;
  int placeMs = *TimeOf(page.txtAPTime);
  if (placeMs != *TimeOf(stored.txtAPTime)) settings.Write(Setting::AutoPlaceTime, static_cast<double>(placeMs));
  core.timerAutoPlace.SetInterval(placeMs);

  auto writeSwitch = [&](Setting s, bool on, bool was) {
    // Switches are compared as booleans, not as text, so a stored word that already reads as the
    // wanted state keeps its spelling.
    if (on != was) settings.Write(s, OnOff(on));
  };
  writeSwitch(Setting::AutoUpdate, page.autoUpdate, stored.autoUpdate);
  core.timerAutoUpdate.SetEnabled(page.autoUpdate);
  SetPanelPicture(panels, kAutoUpdatePanel, page.autoUpdate ? PanelPicture::Blue : PanelPicture::Dot,
                  page.autoUpdate ? Translated("tess::PreferencesPages", "AutoUpdate Enabled")
                                  : Translated("tess::PreferencesPages", "AutoUpdate Disabled"));

  writeSwitch(Setting::AutoPlace, page.autoPlace, stored.autoPlace);
  core.timerAutoPlace.SetEnabled(page.autoPlace);
  SetPanelPicture(panels, kAutoPlacePanel, page.autoPlace ? PanelPicture::Red : PanelPicture::Dot,
                  page.autoPlace ? Translated("tess::PreferencesPages", "AutoPlace Enabled")
                                 : Translated("tess::PreferencesPages", "AutoPlace Disabled"));

  writeSwitch(Setting::AutoHide, page.autoHide, stored.autoHide);
  writeSwitch(Setting::AutoTop, page.autoTop, stored.autoTop);
  writeSwitch(Setting::ShowIcons, page.icons, stored.icons);
  return true;
}

// ---- Position page ---------------------------------------------------------------------

PositionPageState LoadPositionPage(Settings& settings) {
  PositionPageState page;
  page.alwaysOnTop = settings.Upper(Setting::AlwaysOnTop) == "YES";
  page.rememberSize = settings.Upper(Setting::RememberSize) == "YES";
  page.rememberPosition = settings.Upper(Setting::RememberPosition) == "YES";
  // An unknown word gives -1, which SavePositionPage takes as "keep the stored one".
  page.startOption = IndexIn(kStartWords, settings.Upper(Setting::StartPosition));
  page.shrink = ChoiceOf(settings.Number16(Setting::Shrink), kShrinkCaptions.size());
  // Defaults to on: anything but NO counts as yes, whereas the boxes above need an explicit YES.
  page.minimiseToTray = settings.Upper(Setting::MinimiseToTray) != "NO";
  return page;
}

void SavePositionPage(Settings& settings, const PositionPageState& page, TopmostPort& mainWindow) {
  const PositionPageState stored = LoadPositionPage(settings);
  auto writeYesNo = [&](Setting s, bool on, bool was) {
    if (on != was) settings.Write(s, YesNo(on));
  };
  writeYesNo(Setting::AlwaysOnTop, page.alwaysOnTop, stored.alwaysOnTop);
  // A main window that is not shown is left alone; the setting has been stored by then all the
  // same.
  if (mainWindow.MainWindowShown()) mainWindow.SetMainWindowTopmost(page.alwaysOnTop);
  writeYesNo(Setting::RememberPosition, page.rememberPosition, stored.rememberPosition);
  writeYesNo(Setting::RememberSize, page.rememberSize, stored.rememberSize);
  // With no corner chosen (a stored corner out of range) the stored one is kept.
  if (page.shrink >= 0 && page.shrink != stored.shrink)
    settings.Write(Setting::Shrink, static_cast<double>(page.shrink));
  // The range check also guards the index into kStartWords below, where -1 would read outside the
  // array.
  if (page.startOption >= 0 && page.startOption < static_cast<int>(kStartWords.size()) &&
      page.startOption != stored.startOption)
    settings.Write(Setting::StartPosition, std::string(kStartWords[page.startOption]));
  writeYesNo(Setting::MinimiseToTray, page.minimiseToTray, stored.minimiseToTray);
}

// ---- AutoFit page ----------------------------------------------------------------------

AutoFitPageState LoadAutoFit(Settings& settings) {
  AutoFitPageState page;
  page.autoFit = settings.Upper(Setting::AutoFit) == "ON";
  page.taskbar = settings.Upper(Setting::TaskbarOn) == "ON";
  std::string stored = settings.Text(Setting::TaskbarOffset);
  // "Top;45" splits into edge "Top" and offset "45". Without a semicolon the whole text is the
  // edge, since substr takes npos as "to the end", and the offset becomes "0".
  auto semi = stored.find(';');
  std::string edge = stored.substr(0, semi);
  std::string offset = semi == std::string::npos ? "" : stored.substr(semi + 1);
  if (offset.empty()) offset = "0";
  int option = IndexIn(kEdgeWords, edge);
  // With an unknown edge the page keeps option 0 and four empty offsets. A save of that untouched
  // page compares equal and leaves the stored text as it is.
  if (option >= 0) {
    page.option = option;
    page.offsets[option] = offset;
  }
  return page;
}

bool TaskbarOffsetValid(const AutoFitPageState& page) {
  // SaveAutoFit clamps the option the same way, so the box checked here is the box it stores.
  const std::string_view offset = ascii::Trimmed(page.offsets[std::clamp(page.option, 0, 3)]);
  // Empty text passes, as all_of holds for an empty range; "999" passes too, "1000" is too long
  // and "-5" has a character that is no digit.
  return offset.size() <= 3 &&
         std::all_of(offset.begin(), offset.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SaveAutoFit(Core& core, SwitchPanels& panels, const AutoFitPageState& page,
                 GeneralPageState& general, StopMessagePort& messages) {
  if (!TaskbarOffsetValid(page)) {
    messages.ShowStop(Say(kInvalidOffset), kProgramTitle);
    return false;
  }
  Settings& settings = core.settings;
  const AutoFitPageState stored = LoadAutoFit(settings);
  if (page.autoFit) {
    if (!stored.autoFit) settings.Write(Setting::AutoFit, "ON");
    // Asks storage and not the General page, whose box may hold a tick that has not been saved.
    if (settings.Upper(Setting::AutoUpdate) != "ON") settings.Write(Setting::AutoUpdate, "ON");
    core.timerAutoUpdate.SetEnabled(true);
    // Without this a later SaveGeneralPage would find the box clear and switch AutoUpdate off
    // again.
    general.autoUpdate = true;
    SetPanelPicture(panels, kAutoFitPanel, PanelPicture::Green,
                    Translated("tess::PreferencesPages", "AutoFit Enabled"));
    SetPanelPicture(panels, kAutoUpdatePanel, PanelPicture::Blue,
                    Translated("tess::PreferencesPages", "AutoUpdate Enabled"));
  } else {
    // AutoUpdate is left as it is: switching AutoFit off does not undo what switching it on did.
    if (stored.autoFit) settings.Write(Setting::AutoFit, "OFF");
    SetPanelPicture(panels, kAutoFitPanel, PanelPicture::Dot, Translated("tess::PreferencesPages", "AutoFit Disabled"));
  }
  if (page.taskbar != stored.taskbar) settings.Write(Setting::TaskbarOn, OnOff(page.taskbar));
  const int option = std::clamp(page.option, 0, 3);
  const std::string offset(ascii::Trimmed(page.offsets[option]));
  // Edge and offset share one stored value, so a change in either rewrites both: option 1 with "
  // 45 " is stored as "Top;45".
  if (option != stored.option || offset != ascii::Trimmed(stored.offsets[option]))
    settings.Write(Setting::TaskbarOffset, std::string(kEdgeWords[option]) + ";" + offset);
  return true;
}

void ApplyTaskbarPosition(AutoFitPageState& page, const TaskbarPosition& taskbar) {
  page.taskbar = taskbar.takeIntoAccount;
  // Edge and offsets keep their earlier values when the taskbar is not to be counted or its option
  // is no index of the four boxes.
  if (!taskbar.takeIntoAccount || taskbar.option < 0 || taskbar.option > 3) return;
  page.option = taskbar.option;
  page.offsets[taskbar.option] = taskbar.offset;
}

// ---- AutoPlace page --------------------------------------------------------------------

AutoPlacePage::AutoPlacePage(Core& core, AutoPlaceRules& rules, StopMessagePort& messages)
    : core_(core), rules_(rules), messages_(messages) {
  // From here the rules hold a pointer to this page, so they must outlive it.
  rules_.SetPage(this);
}

// Takes the pointer back, or the rules would later call a page that is gone.
AutoPlacePage::~AutoPlacePage() { rules_.SetPage(nullptr); }

namespace {

// The page's own change of the rules: their notice is not news to it.
struct Busy {
  // Restores the earlier value rather than false, so a guard inside another does not end the outer
  // one's cover. Being a destructor's work, it also happens on the early returns.
  bool& flag;
  bool was;
  explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
  ~Busy() { flag = was; }
};

int IndexOfName(const ListBox& box, const std::string& name) {
  for (int i = 0; i < box.Count(); ++i)
    if (box.Item(i).text == name) return i;
  return -1;
}

// Ignoring case, as the INI file's sections do.
bool NamedByAnother(const ListBox& box, const std::string& name, const std::string& own) {
  // The rule's own name is passed over so that it can change case: "Calc" may become "calc" unless
  // a different entry already matches it.
  for (int i = 0; i < box.Count(); ++i)
    if (box.Item(i).text != own && ascii::EqualNoCase(box.Item(i).text, name)) return true;
  return false;
}

}  // namespace

void AutoPlacePage::Load() {
  Busy busy(busy_);
  rules_.LoadAutoPlaceLists();
}

void AutoPlacePage::ResetEditors() {
  AutoPlacePageState fresh;
  // These two flags outlive the reset; everything else returns to its default, the chosen box and
  // the unavailable note included.
  fresh.positionEnabled = state_.positionEnabled;
  fresh.toppedEnabled = state_.toppedEnabled;
  state_ = fresh;
  // An empty name is what makes Highlight clear both lists.
  selectedName_.clear();
}

bool AutoPlacePage::Sync() {
  const bool stale = !rules_.ListsMatchStorage();
  if (stale) rules_.ReloadLists();
  // Runs even when nothing was reloaded, since a list's selection may have moved away from
  // selectedName_.
  Highlight();
  return stale;
}

// Both lists highlight the rule the fields were loaded from, wherever storage put it.
void AutoPlacePage::Highlight() {
  ListBox& names = rules_.lstAutoPlace();
  ListBox& sorted = rules_.lstAutoPlaceSorted();
  if (selectedName_.empty()) {
    names.Select(-1);
    sorted.Select(-1);
    return;
  }
  const int at = IndexOfName(names, selectedName_);
  // The rule has gone from storage, so its fields are emptied too; left standing, their next write
  // would go to a section no longer listed.
  if (at < 0) return ResetEditors(), names.Select(-1), sorted.Select(-1);
  names.Select(at);
  // The two lists are ordered differently, so the index found in one says nothing about the other.
  sorted.Select(IndexOfName(sorted, selectedName_));
}

void AutoPlacePage::RulesChanged() {
  if (busy_) return;
  // Brings lists and highlight up to date but leaves the fields of a surviving rule unread, unlike
  // RulesReplaced.
  Sync();
  if (onRulesChanged_) onRulesChanged_();
}

// The highlighted rule stays highlighted when the new rules hold it, its fields read anew.
void AutoPlacePage::RulesReplaced() {
  if (busy_) return;
  Sync();
  // Looked up after Sync, which may have reordered the list or cleared selectedName_.
  const int at = IndexOfName(rules_.lstAutoPlace(), selectedName_);
  if (!selectedName_.empty() && at >= 0) RuleSelected(at);
  if (onRulesChanged_) onRulesChanged_();
}

void AutoPlacePage::SortedItemClicked(int sortedIndex) {
  ListBox& sorted = rules_.lstAutoPlaceSorted();
  if (sortedIndex < 0 || sortedIndex >= sorted.Count()) return;
  // The name is copied before Sync because a reload can put another rule at sortedIndex.
  const std::string text = sorted.Item(sortedIndex).text;
  Sync();
  SelectByName(text);
}

void AutoPlacePage::SelectByName(const std::string& name) {
  const int at = IndexOfName(rules_.lstAutoPlace(), name);
  if (at >= 0) SelectRule(at);
}

void AutoPlacePage::SelectRule(int index) {
  ListBox& names = rules_.lstAutoPlace();
  if (index < 0 || index >= names.Count()) return;
  names.Select(index);
  RuleSelected(index);
}

void AutoPlacePage::RuleSelected(int index) {
  const ListBox& names = rules_.lstAutoPlace();
  if (index < 0 || index >= names.Count()) return;
  state_.name = names.Item(index).text;
  // Must be set before Highlight, which would otherwise move the selection back to the previous
  // rule.
  selectedName_ = state_.name;
  Highlight();
  if (state_.name.empty()) return;
  AutoPlaceEntry rule = rules_.ReadEntry(state_.name);
  state_.position = {rule.left, rule.top, rule.width, rule.height};
  // The Choose calls also write, under the name set above. Loading a rule therefore stores its
  // valid choices again, and with the name set later they would land in the rule shown before.
  ChooseState(ChoiceOf(rule.state, kStateCaptions.size()));
  ChooseVisible(ChoiceOf(rule.visibility, kVisibleCaptions.size()));
  // Any kind but 0 is a class rule to the engine, so it keeps cboTopped off.
  int kind = ChoiceOf(rule.kind, kKindCaptions.size());
  if (kind < 0) {
    state_.kind = -1;
    // ChooseKind(-1) would leave this flag as ChooseState set it, so it is taken from the rule
    // itself.
    state_.toppedEnabled = !rule.IsClassRule();
  } else {
    ChooseKind(kind);
  }
  ChooseTopped(ChoiceOf(rule.topped, kToppedCaptions.size()));
  state_.change = std::to_string(rule.step);
  CheckAvailable();
}

void AutoPlacePage::Write(std::string_view key, int value) {
  // The section comes from the name box, not from selectedName_; it is empty for a blank or
  // overlong name, and then nothing is written.
  if (Section().empty() || value < 0) return;
  rules_.WriteField(Section(), key, std::to_string(value));
  CheckAvailable();
}

void AutoPlacePage::CheckAvailable() {
  // Judges the rule as the rules hold it, so numbers typed but not yet saved do not count.
  const std::string reason =
      Section().empty() ? "" : UnavailableAction(rules_.ReadEntry(Section()), core_.ws.Capabilities());
  state_.unavailable =
      reason.empty() ? ""
                     : Fill(Translated("tess::PreferencesPages", "This desktop cannot do all of this rule: %1"),
                            {Translated("tess::Capabilities", reason.c_str())});
}

// A stored value outside the list's items is shown as no choice and left as stored.
void AutoPlacePage::ChooseState(int index) {
  state_.state = index;
  Write(rulekey::kState, index);
  bool close = index == kStateClose;
  // Closing leaves no window to place, so the boxes are disabled; their stored values stay for a
  // later change of state.
  state_.positionEnabled = !close;
  state_.toppedEnabled = !close;
}

void AutoPlacePage::ChooseVisible(int index) {
  state_.visible = index;
  Write(rulekey::kVisible, index);
}

void AutoPlacePage::ChooseKind(int index) {
  state_.kind = index;
  Write(rulekey::kClass, index);
  if (index == 0) state_.toppedEnabled = true;
  if (index == 1) state_.toppedEnabled = false;
}

void AutoPlacePage::ChooseTopped(int index) {
  state_.topped = index;
  Write(rulekey::kTopped, index);
}

void AutoPlacePage::AddEntry() {
  Busy busy(busy_);
  Sync();
  if (!RuleNameFits(state_.name)) return messages_.ShowStop(Say(kNameTooLong), kProgramTitle);
  const std::string name = RuleName(state_.name);
  // A refused add ends here, with the selection unchanged and onRuleAdded_ not run.
  if (!rules_.AddAutoPlaceEntry(name)) return;
  SelectByName(name);
  if (onRuleAdded_) onRuleAdded_();
}

// A refused rename says why and puts the highlighted rule's name back, so that the fields
// keep going to the rule they were loaded from.
void AutoPlacePage::RenameEntry() {
  Busy busy(busy_);
  Sync();
  // Sync may just have cleared the name because the rule is gone from storage; there is then
  // nothing to rename.
  if (selectedName_.empty()) return;
  const std::string wanted = RuleName(state_.name);
  if (!RuleNameFits(state_.name)) {
    messages_.ShowStop(Say(kNameTooLong), kProgramTitle);
  } else if (wanted != selectedName_ && !wanted.empty() && NamedByAnother(rules_.lstAutoPlace(), wanted, selectedName_)) {
    messages_.ShowStop(Say(kNameTaken), kProgramTitle);
  } else if (rules_.RenameAutoPlaceEntry(wanted)) {
    return;
  }
  state_.name = selectedName_;
}

void AutoPlacePage::DeleteEntry() {
  Busy busy(busy_);
  Sync();
  if (selectedName_.empty()) return;
  // No name is passed, so Sync must first have put the lists' highlight back on selectedName_.
  rules_.DeleteAutoPlaceEntry();
}

bool AutoPlacePage::Refuse(int box) {
  state_.invalidBox = box;
  messages_.ShowStop(Say(kInvalidPosition), kProgramTitle);
  return false;
}

bool AutoPlacePage::SaveAutoPlaceFields() {
  // Clears the mark of an earlier refusal, so a box since corrected is no longer shown at fault.
  state_.invalidBox = -1;
  const std::string section = Section();
  // Having no rule to write to counts as success and shows no message.
  if (section.empty()) return true;
  // All boxes are checked before the first write, so a refusal leaves no half-stored rule. A blank
  // box is allowed and stored as empty text.
  for (int i = 0; i < 4; ++i)
    if (!ascii::Trimmed(state_.position[i]).empty() && !Int32Of(state_.position[i])) return Refuse(i);
  if (!ascii::Trimmed(state_.change).empty() && !WholeOf(state_.change, false)) return Refuse(4);
  // The order must match state_.position: left, top, width, height.
  const std::array keys = {rulekey::kLeft, rulekey::kTop, rulekey::kWidth, rulekey::kHeight};
  for (size_t i = 0; i < keys.size(); ++i)
    rules_.WriteField(section, keys[i], std::string(ascii::Trimmed(state_.position[i])));
  rules_.WriteField(section, rulekey::kChange, std::string(ascii::Trimmed(state_.change)));
  CheckAvailable();
  return true;
}

void AutoPlacePage::Step(int sign) {
  std::array<std::int32_t, 4> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    // Stricter than a save: a blank box is no number here and stops the step, even if another box
    // is the chosen one. Without a name this happens silently.
    auto v = Int32Of(state_.position[i]);
    if (!v) {
      if (!state_.name.empty()) messages_.ShowStop(Say(kInvalidPosition), kProgramTitle);
      return;
    }
    values[i] = *v;
  }
  auto step = Int32Of(state_.change);
  if (!step) {
    if (!state_.name.empty()) messages_.ShowStop(Say(kInvalidPosition), kProgramTitle);
    return;
  }
  int box = state_.chosenBox;
  if (box >= 0 && box < 4) {
    // Worked in 64 bits so that 2147483647 plus 1 gives 2147483648 and is refused below instead of
    // overflowing. With 100, a step of 5 and sign -1 the result is 95.
    std::int64_t result = std::int64_t{values[box]} + std::int64_t{sign < 0 ? -1 : 1} * *step;
    // A result past 32 bits is no position either.
    if (!Int32Of(std::to_string(result))) {
      if (!state_.name.empty()) messages_.ShowStop(Say(kInvalidPosition), kProgramTitle);
      return;
    }
    state_.position[box] = std::to_string(result);
  }
  // Stores all four boxes and the step, also when no box was chosen and nothing moved.
  SaveAutoPlaceFields();
}

void AutoPlacePage::SelectSorted(const std::string& name) {
  const ListBox& sorted = rules_.lstAutoPlaceSorted();
  for (int i = 0; i < sorted.Count(); ++i)
    if (sorted.Item(i).text == name) return SortedItemClicked(i);
}

void AutoPlacePage::DropWindow(Handle handle, const std::string& title) {
  Busy busy(busy_);
  Sync();
  if (!RuleNameFits(title)) return messages_.ShowStop(Say(kNameTooLong), kProgramTitle);
  state_.name = title;
  const bool added = rules_.AddAutoPlaceEntry(state_.name);
  // Must come before GetWindowPosition: selecting loads the rule's stored position into the boxes
  // and would overwrite the window's rectangle.
  if (added) SelectByName(RuleName(title));
  // Fills the four position boxes through this page's SetTxt methods; they reach storage with the
  // save that follows. This also runs when no rule was added, so a rule already bearing the title
  // gets the new rectangle.
  GetWindowPosition(core_, handle, *this);
  SaveAutoPlaceFields();
  // Selecting through the sorted list reads the rule back, so the editors show what was stored.
  SelectSorted(RuleName(title));
  if (added && onRuleAdded_) onRuleAdded_();
}

}  // namespace tess
