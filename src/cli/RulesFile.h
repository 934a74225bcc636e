// The AutoPlace rules and the two exclusion lists as one file in the program's own INI
// layout: section "AutoPlace" names the rules ("Window 1" ..), each rule's fields sit in a
// section named as the rule, and "Minimise All" / "Hide All" hold the lists ("Minimise 0" ..).
// Reading a file is strict: a line that is not part of that layout refuses the whole file.
#pragma once

#include <string>
#include <vector>

#include "automation/AutoPlaceRules.h"
#include "inventory/Core.h"

namespace tess::cli {

struct RuleSet {
  std::vector<AutoPlaceEntry> rules;
  std::vector<std::string> minimise;  // stored values "text;kind"
  std::vector<std::string> hide;
  friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

struct RulesFileError {
  int line = 0;  // 1-based; 0 when the file as a whole is wrong
  std::string message;
};

// What the settings hold now.
RuleSet ReadRuleSet(Core& core, AutoPlaceRules& rules);
// The file's text (LF line ends); the same rule set always gives the same bytes.
std::string RuleSetText(const RuleSet& set);
// The rule set a file's text holds; false with `error` set when the text is not one.
bool ParseRuleSet(const std::string& text, RuleSet& set, RulesFileError& error);
enum class RulesWrite {
  Saved,
  Refused,        // the settings files refused a write: they are as they were
  RefusedPartly,  // and what was written could not all be put back
};
// Replaces every rule and both lists with the set's.
RulesWrite WriteRuleSet(Core& core, AutoPlaceRules& rules, const RuleSet& set);

}  // namespace tess::cli
