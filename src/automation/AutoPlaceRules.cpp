#include "automation/AutoPlaceRules.h"

#include <algorithm>
#include <array>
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

constexpr std::array kRuleKeys = {rulekey::kClass, rulekey::kState, rulekey::kVisible,
                                  rulekey::kTopped, rulekey::kLeft,  rulekey::kTop,
                                  rulekey::kWidth, rulekey::kHeight, rulekey::kChange};

bool IsRuleKey(std::string_view key) {
  return std::any_of(kRuleKeys.begin(), kRuleKeys.end(),
                     [&](std::string_view k) { return ascii::EqualNoCase(k, key); });
}

}  // namespace

std::string PositionKey(int k) { return "Window " + std::to_string(k); }

std::string RuleName(std::string_view name) {
  constexpr size_t kLongestValue = 254;  // bytes a profile read returns
  return std::string(ascii::TrimmedSpaces(ascii::CutUtf8(ascii::TrimmedSpaces(name), kLongestValue)));
}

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

void AutoPlaceRules::SetCount(int n) {
  core_.settings.Write(Setting::TotalToAutoPlace, static_cast<double>(n));
}

bool AutoPlaceRules::IsListed(const std::string& trimmedName) {
  const auto& items = lstAutoPlace().Items();
  return std::any_of(items.begin(), items.end(), [&](const ListBoxItem& item) {
    return ascii::TrimmedSpaces(item.text) == trimmedName;
  });
}

void AutoPlaceRules::SelectRule(int index) {
  lstAutoPlace_.Select(index);
  if (page_) page_->RuleSelected(index);
}

bool AutoPlaceRules::AddAutoPlaceEntry(const std::string& name) {
  std::string trimmed = RuleName(name);
  if (trimmed.empty() || IsListed(trimmed)) return false;
  int n = StoredCount() + 1;
  SetCount(n);
  core_.profile.WriteINIString(kAutoPlaceSection, PositionKey(n), trimmed,
                               core_.profile.INIFile());
  int index = lstAutoPlace_.AddItem(trimmed, 0);
  lstAutoPlaceSorted_.AddItem(trimmed, 0);
  SelectRule(index);
  return true;
}

void AutoPlaceRules::DeleteAutoPlaceEntry() {
  int selected = lstAutoPlace().Selected();
  if (selected < 0 || selected >= lstAutoPlace_.Count()) return;
  int k = selected + 1;
  int n = StoredCount();
  SetCount(std::max(0, n - 1));
  std::string lastName = StoredName(n);
  auto& ini = core_.profile;
  DropSection(lstAutoPlace_.Item(selected).text);
  if (k < n) ini.WriteINIString(kAutoPlaceSection, PositionKey(k), lastName, ini.INIFile());
  ini.DeleteINIKey(kAutoPlaceSection, PositionKey(n));
  LoadAutoPlaceLists();
}

bool AutoPlaceRules::RenameAutoPlaceEntry(const std::string& newName) {
  int selected = lstAutoPlace().Selected();
  std::string trimmed = RuleName(newName);
  if (selected < 0 || selected >= lstAutoPlace_.Count() || trimmed.empty()) return false;
  std::string oldName = lstAutoPlace_.Item(selected).text;
  if (trimmed == oldName || IsListed(trimmed)) return false;

  auto& ini = core_.profile;
  int k = selected + 1;
  ini.WriteINIString(kAutoPlaceSection, PositionKey(k), trimmed, ini.INIFile());
  std::vector<std::pair<std::string, std::string>> keys;
  ini.SelectINISection(oldName, ini.INIFile());
  ini.GetINISection(keys);
  for (const auto& [key, value] : keys)
    if (!IsListSection(oldName) || IsRuleKey(key)) ini.WriteINIString(trimmed, key, value, ini.INIFile());
  DropSection(oldName);
  LoadAutoPlaceLists();
  SelectRule(selected);
  return true;
}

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
  loaded_ = true;
  lstAutoPlace_.Clear();
  lstAutoPlaceSorted_.Clear();
  for (const auto& name : core_.profile.LoadINIList(SpecOf(Setting::TotalToAutoPlace).name,
                                                     kAutoPlaceSection, "Window")) {
    lstAutoPlace_.AddItem(name, 0);
    lstAutoPlaceSorted_.AddItem(name, 0);
  }
  if (page_) page_->ResetEditors();
}

bool AutoPlaceRules::IsAutoPlaced(const std::string& title, Handle handle) {
  std::string className = GetClass(core_, handle);
  int n = StoredCount();
  for (int k = 1; k <= n; ++k) {
    std::string name = StoredName(k);
    if (name == className || name == title) return true;
  }
  return false;
}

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

std::string UnavailableAction(const AutoPlaceEntry& rule, const CapabilitySet& caps, bool autoHide,
                              bool autoTop) {
  std::vector<Capability> needed;
  if (rule.state == kStateMinimised) needed.push_back(Capability::Minimise);
  if (rule.state == kStateMaximised) needed.push_back(Capability::Maximise);
  if (rule.state == kStateClose) needed.push_back(Capability::Close);
  if (rule.state != kStateClose && autoHide && rule.IsHidden()) needed.push_back(Capability::HideShow);
  if (rule.state == kStateNormal &&
      !(rule.left.empty() && rule.top.empty() && rule.width.empty() && rule.height.empty()))
    needed.push_back(Capability::MoveSize);
  if (autoTop && rule.IsTopped() && !rule.IsClassRule()) needed.push_back(Capability::OnTop);
  for (Capability c : needed)
    if (!caps.Has(c)) return caps.Reason(c);
  return {};
}

}  // namespace tess
