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
#include <vector>

#include "inventory/Core.h"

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
inline constexpr std::array<std::string_view, 4> kStateCaptions = {"Normal", "Minimised",
                                                                   "Maximised", "Close"};
inline constexpr std::array<std::string_view, 2> kVisibleCaptions = {"Visible", "Hidden"};
inline constexpr std::array<std::string_view, 2> kKindCaptions = {"Title", "Class"};
inline constexpr std::array<std::string_view, 2> kToppedCaptions = {"UnTopped", "Topped"};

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
};

class AutoPlaceRules {
 public:
  explicit AutoPlaceRules(Core& core, AutoPlacePageView* page = nullptr);

  // lstAutoPlace (storage order; AutoPlaceNames) and lstAutoPlaceSorted. Filled from
  // storage on first use, then kept in step with every add, delete and rename made here.
  ListBox& lstAutoPlace();
  ListBox& lstAutoPlaceSorted();
  const ListBox& AutoPlaceNames() { return lstAutoPlace(); }
  void SetPage(AutoPlacePageView* page) { page_ = page; }

  // Append a rule named `name` (trimmed); nothing when empty or already a rule.
  // Returns whether a rule was added.
  bool AddAutoPlaceEntry(const std::string& name);
  // Remove the rule selected in lstAutoPlace; the last rule takes its position.
  void DeleteAutoPlaceEntry();
  // Rename the selected rule, carrying every key of its section. Refuses an empty name and
  // the name of another rule (two positions would share one section). Returns whether
  // the rule was renamed.
  bool RenameAutoPlaceEntry(const std::string& newName);
  void LoadAutoPlaceLists();

  // True when the exact title, or the window's class, names a rule in storage.
  // Wildcard names are not expanded.
  bool IsAutoPlaced(const std::string& title, Handle handle);

  // The stored fields of rule `name`, and writing them (the wizard, the page).
  AutoPlaceEntry ReadEntry(const std::string& name);
  void WriteEntry(const AutoPlaceEntry& entry);
  void WriteField(const std::string& name, std::string_view key, const std::string& value);

  // The stored rule count (a missing or negative count is 0) and the name of rule k.
  int StoredCount();
  std::string StoredName(int k);

 private:
  void EnsureLoaded();
  void SetCount(int n);
  bool IsListed(const std::string& trimmedName);
  void SelectRule(int index);
  // Removes the rule's own section (only its keys where it shares a list's section).
  void DropSection(const std::string& name);

  Core& core_;
  AutoPlacePageView* page_;
  ListBox lstAutoPlace_{false};
  ListBox lstAutoPlaceSorted_{true};
  bool loaded_ = false;
};
}  // namespace tess
