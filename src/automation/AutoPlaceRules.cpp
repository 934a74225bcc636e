/*
 * Keeps each AutoPlace rule in step across a count in the settings, a numbered name slot in the
 * INI file and a section of fields under the rule's name. Two list boxes mirror the slots and
 * carry the slot number as item data, which delete and rename read back to find what to write.
 * Edits reach storage first; delete and rename then rebuild the lists from it, while add appends
 * to them. Saving a new rule writes its fields before its name, and puts the old fields back if
 * either step is refused. Window matching and field reads go to storage, not to the lists.
 */
#include "automation/AutoPlaceRules.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "inventory/WindowQueries.h"
#include "store/Ascii.h"

namespace tess {

namespace {

// The sections the rule names and the exclusion lists live in. A rule named like one of
// them (a window may carry any title) shares it, so dropping that rule's section must
// take only the rule's own keys, never the lists.
bool IsListSection(std::string_view name) {
  name = ascii::Trimmed(name);
  return ascii::EqualNoCase(name, kAutoPlaceSection) || ascii::EqualNoCase(name, "Minimise All") ||
         ascii::EqualNoCase(name, "Hide All");
}

// Has to hold the same keys as ReadEntry and WriteEntry: in a section shared with a list, a key
// missing here would stay behind after a delete and be lost in a rename.
constexpr std::array kRuleKeys = {rulekey::kClass, rulekey::kState, rulekey::kVisible,
                                  rulekey::kTopped, rulekey::kLeft,  rulekey::kTop,
                                  rulekey::kWidth, rulekey::kHeight, rulekey::kChange};

bool IsRuleKey(std::string_view key) {
  return std::any_of(kRuleKeys.begin(), kRuleKeys.end(),
                     [&](std::string_view k) { return ascii::EqualNoCase(k, key); });
}

}  // namespace

std::string PositionKey(int k) { return "Window " + std::to_string(k); }

namespace {
constexpr size_t kLongestValue = 254;  // bytes a profile read returns
}  // namespace

// Trims twice because the cut can expose a new trailing space: a name whose 254th byte is a space,
// with more text after it, would otherwise end in that space.
std::string RuleName(std::string_view name) {
  return std::string(ascii::TrimmedSpaces(ascii::CutUtf8(ascii::TrimmedSpaces(name), kLongestValue)));
}

// Measures the name before any cut; asking this of a RuleName result would be pointless, since
// that is at most 254 bytes already.
bool RuleNameFits(std::string_view name) { return ascii::TrimmedSpaces(name).size() <= kLongestValue; }

AutoPlaceRules::AutoPlaceRules(Core& core, AutoPlacePageView* page) : core_(core), page_(page) {}

ListBox& AutoPlaceRules::lstAutoPlace() {
  EnsureLoaded();
  return lstAutoPlace_;
}

ListBox& AutoPlaceRules::lstAutoPlaceSorted() {
  EnsureLoaded();
  return lstAutoPlaceSorted_;
}

void AutoPlaceRules::EnsureLoaded() {
  if (!loaded_) LoadAutoPlaceLists();
}

int AutoPlaceRules::StoredCount() {
  return std::max<int>(0, core_.settings.Number16(Setting::TotalToAutoPlace, 0));
}

std::string AutoPlaceRules::StoredName(int k) {
  return core_.profile.GetINIString(kAutoPlaceSection, PositionKey(k), "",
                                    core_.profile.INIFile());
}

bool AutoPlaceRules::SetCount(int n) {
  return core_.settings.Write(Setting::TotalToAutoPlace, static_cast<double>(n));
}

bool AutoPlaceRules::WriteName(int k, const std::string& name) {
  return core_.profile.WriteINIString(kAutoPlaceSection, PositionKey(k), name, core_.profile.INIFile());
}

// Only the tail is trimmed. Slots A, B, C, A give 3, because the last A repeats slot 1; A, empty,
// B give 3 as well, because the gap is not at the end and B must keep its slot number. Nothing is
// written here; callers store the lower count themselves.
int AutoPlaceRules::CountWithoutLeftovers() {
  ProfileFile::OneLook look(core_.profile);
  std::vector<std::string> names;
  for (int k = 1, n = StoredCount(); k <= n; ++k) names.push_back(StoredName(k));
  while (!names.empty() &&
         (names.back().empty() || std::find(names.begin(), names.end() - 1, names.back()) != names.end() - 1))
    names.pop_back();
  return static_cast<int>(names.size());
}

// Returns false so that a refused edit can tell the page and leave in one statement.
bool AutoPlaceRules::NotSaved() {
  if (page_) page_->ChangeNotSaved();
  return false;
}

// Ignoring case, as the INI file's sections do: two rules named so would share one section.
bool AutoPlaceRules::IsListed(const std::string& trimmedName, int except) {
  // Goes through the accessor, not the member, so the lists are loaded before a caller touches
  // them directly. Rename passes its own index as the exception, which lets a rule change only the
  // case of its name.
  const auto& items = lstAutoPlace().Items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (i != except && ascii::EqualNoCase(ascii::TrimmedSpaces(items[i].text), trimmedName)) return true;
  return false;
}

void AutoPlaceRules::SelectRule(int index) {
  lstAutoPlace_.Select(index);
  if (page_) page_->RuleSelected(index);
}

bool AutoPlaceRules::AddAutoPlaceEntry(const std::string& name) {
  std::string trimmed = RuleName(name);
  if (trimmed.empty() || IsListed(trimmed)) return false;
  // A slot a killed delete left behind the count is taken, never kept: a later delete would
  // move the new rule away and bring the deleted one back.
  const int n = CountWithoutLeftovers() + 1;
  auto& ini = core_.profile;
  // Taken before the first write, since afterwards the section would hold at least the new name
  // and the undo could not tell whether it had existed.
  std::vector<std::pair<std::string, std::string>> listed;
  ini.SelectINISection(kAutoPlaceSection, ini.INIFile());
  ini.GetINISection(listed);
  if (!WriteName(n, trimmed)) return NotSaved();
  if (!SetCount(n)) {
    // As it was: without the section when this was to be its first name.
    ini.SelectINISection(kAutoPlaceSection, ini.INIFile());
    if (listed.empty()) ini.DeleteINISection();
    else ini.DeleteINIKey(kAutoPlaceSection, PositionKey(n));
    return NotSaved();
  }
  // The slot travels as item data because index and slot can differ: with slots A, empty, B, the
  // rule B is item 1 but slot 3.
  int index = lstAutoPlace_.AddItem(trimmed, Handle(n));
  lstAutoPlaceSorted_.AddItem(trimmed, Handle(n));
  lstAutoPlace_.Select(index);
  if (page_) page_->RulesChanged();
  return true;
}

// With slots A, B, C, D and B selected, D is written to slot 2, the count drops to 3, the key
// "Window 4" goes and then B's section: A, D, C remain. The section goes last, so a refused write
// before it leaves the rule's fields intact. A slot outside the count changes nothing in the names
// and only has the lists read again.
void AutoPlaceRules::DeleteAutoPlaceEntry() {
  int selected = lstAutoPlace().Selected();
  if (selected < 0 || selected >= lstAutoPlace_.Count()) return;
  const std::string name = lstAutoPlace_.Item(selected).text;
  const int k = static_cast<int>(lstAutoPlace_.Item(selected).data);
  // What a crash left at the end goes first, so that the name moved into slot k is never
  // the deleted one again.
  const int n = CountWithoutLeftovers();
  if (n < StoredCount() && !SetCount(n)) return (void)NotSaved();
  if (k >= 1 && k <= n) {
    const std::string lastName = StoredName(n);
    if (k < n && !WriteName(k, lastName)) return (void)NotSaved();
    // Until the count drops, slot k already holds the last name, so a refusal here has to write
    // the deleted rule's name back. When k is the last slot nothing was moved and nothing needs
    // restoring.
    if (!SetCount(n - 1)) {
      if (k < n) WriteName(k, name);
      return (void)NotSaved();
    }
    core_.profile.DeleteINIKey(kAutoPlaceSection, PositionKey(n));  // past the count: harmless if it stays
    DropSection(name);
  }
  LoadAutoPlaceLists();
  if (page_) page_->RulesChanged();
}

// The rule keeps its slot and only the name in it changes; the fields are then copied to a section
// of the new name before the old section is dropped.
bool AutoPlaceRules::RenameAutoPlaceEntry(const std::string& newName) {
  int selected = lstAutoPlace().Selected();
  std::string trimmed = RuleName(newName);
  if (selected < 0 || selected >= lstAutoPlace_.Count() || trimmed.empty()) return false;
  std::string oldName = lstAutoPlace_.Item(selected).text;
  if (trimmed == oldName || IsListed(trimmed, selected)) return false;

  auto& ini = core_.profile;
  const int k = static_cast<int>(lstAutoPlace_.Item(selected).data);
  ini.WriteINIString(kAutoPlaceSection, PositionKey(k), trimmed, ini.INIFile());
  // For "notepad" to "Notepad" both names reach one section, so going on would copy the fields
  // onto themselves and then delete them with the old name.
  if (ascii::EqualNoCase(trimmed, oldName)) return Renamed(selected);  // the same section
  std::vector<std::pair<std::string, std::string>> keys;
  ini.SelectINISection(oldName, ini.INIFile());
  ini.GetINISection(keys);
  // From a section shared with a list only the rule's own keys are copied; the list's entries
  // belong to the list and stay where they are.
  for (const auto& [key, value] : keys)
    if (!IsListSection(oldName) || IsRuleKey(key)) ini.WriteINIString(trimmed, key, value, ini.INIFile());
  DropSection(oldName);
  return Renamed(selected);
}

// The index is still right after the reload because a rename moves no slot. Selecting comes after
// loading, which clears the selection and resets the editors that the page then fills for this
// rule.
bool AutoPlaceRules::Renamed(int selected) {
  LoadAutoPlaceLists();
  SelectRule(selected);
  if (page_) page_->RulesChanged();
  return true;
}

// Call it only once the name is out of its slot or was never put there, because the fields cannot
// be recovered from here.
void AutoPlaceRules::DropSection(const std::string& name) {
  auto& ini = core_.profile;
  if (IsListSection(name)) {
    for (std::string_view key : kRuleKeys) ini.DeleteINIKey(name, key);
    return;
  }
  ini.SelectINISection(name, ini.INIFile());
  ini.DeleteINISection();
}

void AutoPlaceRules::LoadAutoPlaceLists() {
  ReloadLists();
  if (page_) page_->ResetEditors();
}

namespace {
std::vector<std::string> StoredNames(ProfileFile& profile) {
  return profile.LoadINIList(SpecOf(Setting::TotalToAutoPlace).name, kAutoPlaceSection, "Window");
}
}  // namespace

// The rules as the list shows them, each with its slot: empty slots and a name that an
// earlier slot already holds are passed over (see the class comment).
std::vector<std::pair<int, std::string>> AutoPlaceRules::StoredRules() {
  const auto names = StoredNames(core_.profile);
  std::set<std::string> seen;
  std::vector<std::pair<int, std::string>> rules;
  // Slots count from 1 and the vector from 0, hence i + 1. The first slot with a name wins, so of
  // a name left in slots 2 and 4 by an interrupted delete, slot 2 is the one shown.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && seen.insert(names[i]).second) rules.emplace_back(int(i + 1), names[i]);
  return rules;
}

// Leaves the page's editors as they are; LoadAutoPlaceLists is the variant that resets them too.
void AutoPlaceRules::ReloadLists() {
  loaded_ = true;
  lstAutoPlace_.Clear();
  lstAutoPlaceSorted_.Clear();
  lstAutoPlace_.Select(-1);
  lstAutoPlaceSorted_.Select(-1);
  for (const auto& [slot, name] : StoredRules()) {
    lstAutoPlace_.AddItem(name, Handle(slot));
    lstAutoPlaceSorted_.AddItem(name, Handle(slot));
  }
}

// Lists that were never filled count as not matching, even when storage is empty. The order
// matters: the same names in other positions do not match.
bool AutoPlaceRules::ListsMatchStorage() {
  if (!loaded_) return false;
  const auto rules = StoredRules();
  if (static_cast<int>(rules.size()) != lstAutoPlace_.Count()) return false;
  for (std::size_t i = 0; i < rules.size(); ++i)
    if (lstAutoPlace_.Item(static_cast<int>(i)).text != rules[i].second) return false;
  return true;
}

// Asks storage on each call, so it needs no loaded lists. The comparison is exact in case, and a
// rule's kind is not looked at: a title rule named like the window's class matches too.
bool AutoPlaceRules::IsAutoPlaced(const std::string& title, Handle handle) {
  std::string className = GetClass(core_, handle);
  ProfileFile::OneLook look(core_.profile);
  int n = StoredCount();
  for (int k = 1; k <= n; ++k) {
    std::string name = StoredName(k);
    if (name == className || name == title) return true;
  }
  return false;
}

// A rule without a section yields zeros and empty strings, so the result cannot tell a missing
// rule from one left at its defaults.
AutoPlaceEntry AutoPlaceRules::ReadEntry(const std::string& name) {
  auto& ini = core_.profile;
  const std::string& file = ini.INIFile();
  AutoPlaceEntry e;
  e.name = name;
  e.kind = ini.GetINIInt(name, rulekey::kClass, 0, file);
  e.state = ini.GetINIInt(name, rulekey::kState, 0, file);
  e.visibility = ini.GetINIInt(name, rulekey::kVisible, 0, file);
  e.topped = ini.GetINIInt(name, rulekey::kTopped, 0, file);
  e.left = ini.GetINIString(name, rulekey::kLeft, "", file);
  e.top = ini.GetINIString(name, rulekey::kTop, "", file);
  e.width = ini.GetINIString(name, rulekey::kWidth, "", file);
  e.height = ini.GetINIString(name, rulekey::kHeight, "", file);
  e.step = ini.GetINIInt(name, rulekey::kChange, 0, file);
  return e;
}

void AutoPlaceRules::WriteField(const std::string& name, std::string_view key,
                                const std::string& value) {
  core_.profile.WriteINIString(name, key, value, core_.profile.INIFile());
}

// The page is told once for a refused write: here when a field fails, or inside AddAutoPlaceEntry
// when the name or count does. An add turned down because the name is empty or already listed
// tells nobody, but its fields are put back all the same.
bool AutoPlaceRules::SaveRule(const std::string& name, const std::vector<Field>& fields, bool add) {
  auto& ini = core_.profile;
  std::vector<std::pair<std::string, std::string>> before;
  ini.SelectINISection(name, ini.INIFile());
  ini.GetINISection(before);
  bool written = true;
  // After the first refused write the remaining fields are skipped.
  for (const auto& [key, value] : fields)
    written = written && ini.WriteINIString(name, key, value, ini.INIFile());
  if (!written) NotSaved();
  else if (!add || AddAutoPlaceEntry(name)) return true;
  PutFieldsBack(name, before, fields);
  return false;
}

void AutoPlaceRules::PutFieldsBack(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& before,
                                   const std::vector<Field>& fields) {
  // No keys beforehand means the section was created by this save, so it is removed whole rather
  // than key by key.
  if (before.empty()) return DropSection(name);
  auto& ini = core_.profile;
  for (const auto& field : fields) {
    // If the section held "left" and the save wrote "Left", both are one key, so the old value is
    // found ignoring case and not mistaken for a key that was absent.
    const auto old = std::find_if(before.begin(), before.end(),
                                  [&](const auto& kept) { return ascii::EqualNoCase(kept.first, field.first); });
    if (old == before.end()) ini.DeleteINIKey(name, field.first);
    else ini.WriteINIString(name, old->first, old->second, ini.INIFile());
  }
}

// Numbers are written as they stand, without a range check, so an entry read with state 7 is
// stored as 7 again.
void AutoPlaceRules::WriteEntry(const AutoPlaceEntry& e) {
  WriteField(e.name, rulekey::kClass, std::to_string(e.kind));
  WriteField(e.name, rulekey::kState, std::to_string(e.state));
  WriteField(e.name, rulekey::kVisible, std::to_string(e.visibility));
  WriteField(e.name, rulekey::kTopped, std::to_string(e.topped));
  WriteField(e.name, rulekey::kLeft, e.left);
  WriteField(e.name, rulekey::kTop, e.top);
  WriteField(e.name, rulekey::kWidth, e.width);
  WriteField(e.name, rulekey::kHeight, e.height);
  WriteField(e.name, rulekey::kChange, std::to_string(e.step));
}

// The order of the checks decides which reason is given: a minimised, hidden rule on a desktop
// that can do neither reports the one for minimising.
std::string UnavailableAction(const AutoPlaceEntry& rule, const CapabilitySet& caps, bool autoHide,
                              bool autoTop) {
  std::vector<Capability> needed;
  if (rule.state == kStateMinimised) needed.push_back(Capability::Minimise);
  if (rule.state == kStateMaximised) needed.push_back(Capability::Maximise);
  if (rule.state == kStateClose) needed.push_back(Capability::Close);
  if (rule.state != kStateClose && autoHide && rule.IsHidden()) needed.push_back(Capability::HideShow);
  // One filled box is enough to need moving. In the other states the rectangle asks nothing of the
  // desktop, so a maximised rule with a stored width is not reported for it.
  if (rule.state == kStateNormal &&
      !(rule.left.empty() && rule.top.empty() && rule.width.empty() && rule.height.empty()))
    needed.push_back(Capability::MoveSize);
  if (autoTop && rule.IsTopped() && !rule.IsClassRule()) needed.push_back(Capability::OnTop);
  for (Capability c : needed)
    if (!caps.Has(c)) return caps.Reason(c);
  return {};
}

}  // namespace tess
