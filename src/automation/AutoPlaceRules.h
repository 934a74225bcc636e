// AutoPlace rules: the rule record, its stored form, and the editing operations the
// Preferences page and the wizard use.
//
// Storage: the rule count is the registry value TotalToAutoPlace; section "AutoPlace" of the
// INI file names the rules under the keys "Window 1" .. "Window N"; each rule's fields live
// in a section named exactly as the rule. Missing keys read as their defaults.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inventory/Core.h"
#include "inventory/Translate.h"

namespace tess {

inline constexpr std::string_view kAutoPlaceSection = "AutoPlace";

// The INI keys of a rule's section.
namespace rulekey {
inline constexpr std::string_view kClass = "Class";
inline constexpr std::string_view kState = "State";
inline constexpr std::string_view kVisible = "Visible";
inline constexpr std::string_view kTopped = "Topped";
inline constexpr std::string_view kLeft = "Left";
inline constexpr std::string_view kTop = "Top";
inline constexpr std::string_view kWidth = "Width";
inline constexpr std::string_view kHeight = "Height";
inline constexpr std::string_view kChange = "Change";
}  // namespace rulekey

// The captions the page and the wizard offer; a field stores its caption's position.
// The choices as the design writes them, which the command line's listing keeps; the user
// reads them through RuleCaption.
inline constexpr std::array<std::string_view, 4> kStateCaptions = {
    TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Normal"), TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Minimised"),
    TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Maximised"), TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Close")};
inline constexpr std::array<std::string_view, 2> kVisibleCaptions = {
    TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Visible"), TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Hidden")};
inline constexpr std::array<std::string_view, 2> kKindCaptions = {
    TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Title"), TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Class")};
inline constexpr std::array<std::string_view, 2> kToppedCaptions = {
    TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "UnTopped"), TESS_TRANSLATE_NOOP("tess::AutoPlaceRules", "Topped")};
// One of the captions above in the user's language.
inline std::string RuleCaption(std::string_view caption) {
  return Translated("tess::AutoPlaceRules", std::string(caption).c_str());
}

enum RuleState : int { kStateNormal = 0, kStateMinimised = 1, kStateMaximised = 2, kStateClose = 3 };

// One rule. The numbers are kept as stored: any kind but 0 is a class rule, and a state
// outside 0..3 is kept (it does nothing).
struct AutoPlaceEntry {
  std::string name;  // a title, a title with '*' at one end, or a class name
  int kind = 0;        // "Class": 0 title, else class
  int state = 0;       // "State": kStateNormal ..
  int visibility = 0;  // "Visible": 0 visible, 1 hidden (while AutoHide is on)
  int topped = 0;      // "Topped": 1 makes the window topmost once (while AutoTop is on)
  // "Left", "Top", "Width", "Height": decimal pixels, empty keeps the window's own value.
  std::string left, top, width, height;
  int step = 0;  // "Change": the page's +/- step

  bool IsClassRule() const { return kind != 0; }
  bool IsHidden() const { return visibility == 1; }
  bool IsTopped() const { return topped == 1; }
  friend bool operator==(const AutoPlaceEntry&, const AutoPlaceEntry&) = default;
};

// "Window 7": the key that names rule k (from 1) in section "AutoPlace".
std::string PositionKey(int k);

// A rule's name as stored: trimmed, and cut (on a character boundary) to what a value of
// the INI file can hold, so that the name slot and the rule's section always agree.
std::string RuleName(std::string_view name);
// Whether the trimmed name is whole within what a value of the INI file can hold: a longer
// one would be read back cut and never match.
bool RuleNameFits(std::string_view name);

// Why the desktop cannot carry out what the rule asks (its state, hiding, topping or its
// rectangle); empty when it can. autoHide and autoTop: whether hiding and topping apply.
std::string UnavailableAction(const AutoPlaceEntry& rule, const CapabilitySet& caps,
                              bool autoHide = true, bool autoTop = true);

// What the Preferences page shows of the rule lists; the defaults do nothing.
class AutoPlacePageView {
 public:
  virtual ~AutoPlacePageView() = default;
  // Empty the position, step and name boxes; refill the four combo boxes with the captions.
  virtual void ResetEditors() {}
  // The selection of lstAutoPlace moved to `index` (0-based): load that rule's fields.
  virtual void RuleSelected(int /*index*/) {}
  // An add or delete was refused by the settings files and undone: tell the user.
  virtual void ChangeNotSaved() {}
  // A rule was added, renamed or deleted, by the page or by anyone else (the wizard).
  virtual void RulesChanged() {}
  // Every rule may have been replaced, its fields too (an import): what is shown is read again.
  virtual void RulesReplaced() { RulesChanged(); }
};

// The rule count lives in user.reg and the names ("Window 1".."Window N") in the INI file,
// written one after the other; each change orders its writes so that a crash between them
// leaves the rules as they were or as they were meant to be. A name is written before the
// count names it; on a delete the last name moves into the freed slot before the count drops
// (until then it is in two slots, and the later one is passed over). Slots that hold no name
// are passed over too. lstAutoPlace's item data is each rule's slot.

class AutoPlaceRules {
 public:
  explicit AutoPlaceRules(Core& core, AutoPlacePageView* page = nullptr);

  // lstAutoPlace (storage order; AutoPlaceNames) and lstAutoPlaceSorted. Filled from
  // storage on first use, then kept in step with every add, delete and rename made here.
  ListBox& lstAutoPlace();
  ListBox& lstAutoPlaceSorted();
  const ListBox& AutoPlaceNames() { return lstAutoPlace(); }
  void SetPage(AutoPlacePageView* page) { page_ = page; }
  AutoPlacePageView* Page() const { return page_; }
  bool HasPage() const { return page_ != nullptr; }

  // Append a rule named `name` (trimmed); nothing when empty or already a rule.
  // Returns whether a rule was added. A refused write is undone and the page told.
  bool AddAutoPlaceEntry(const std::string& name);
  // Remove the rule selected in lstAutoPlace; the last rule takes its position. A refused
  // write is undone and the page told.
  void DeleteAutoPlaceEntry();
  // Rename the selected rule, carrying every key of its section. Refuses an empty name and
  // the name of another rule (two positions would share one section). Returns whether
  // the rule was renamed.
  bool RenameAutoPlaceEntry(const std::string& newName);
  void LoadAutoPlaceLists();
  // Whether the lists hold the names storage holds now, in the same slots.
  bool ListsMatchStorage();
  // Both lists from storage, leaving the page's editors alone; nothing selected.
  void ReloadLists();

  // True when the exact title, or the window's class, names a rule in storage.
  // Wildcard names are not expanded.
  bool IsAutoPlaced(const std::string& title, Handle handle);

  // The stored fields of rule `name`, and writing them (the wizard, the page).
  AutoPlaceEntry ReadEntry(const std::string& name);
  void WriteEntry(const AutoPlaceEntry& entry);
  void WriteField(const std::string& name, std::string_view key, const std::string& value);
  // Writes these fields of rule `name` and, with `add`, appends it as a new rule. A refused
  // write leaves both files as they were and the page is told. Returns whether it was saved.
  using Field = std::pair<std::string_view, std::string>;
  bool SaveRule(const std::string& name, const std::vector<Field>& fields, bool add);

  // The stored rule count (a missing or negative count is 0) and the name of rule k.
  int StoredCount();
  std::string StoredName(int k);

 private:
  std::vector<std::pair<int, std::string>> StoredRules();
  void EnsureLoaded();
  bool SetCount(int n);
  bool WriteName(int k, const std::string& name);
  // The count less the empty or repeated slots at its end, which a crash can leave.
  int CountWithoutLeftovers();
  bool NotSaved();
  bool IsListed(const std::string& trimmedName, int except = -1);
  void SelectRule(int index);
  bool Renamed(int selected);  // the lists read again, the rule selected
  // Removes the rule's own section (only its keys where it shares a list's section).
  void DropSection(const std::string& name);
  // The fields' keys of the rule's section as `before` had them (none: the section goes).
  void PutFieldsBack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& before,
                     const std::vector<Field>& fields);

  Core& core_;
  AutoPlacePageView* page_;
  ListBox lstAutoPlace_{false};
  ListBox lstAutoPlaceSorted_{true};
  bool loaded_ = false;
};
}  // namespace tess
