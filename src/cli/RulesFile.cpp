/*
 * Carries the AutoPlace rules and the two exclusion lists between the stored settings, a RuleSet
 * in memory and one INI text. ReadRuleSet collects the stored state and RuleSetText prints it; the
 * other way, ParseRuleSet cuts the text into sections and keys, checks them together and hands
 * over a RuleSet that WriteRuleSet puts in place of the stored one. Entries and their counts live
 * in separate files, so writing keeps a fixed order: new entries, then counts, then removal of
 * leftovers.
 */
#include "cli/RulesFile.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <stdexcept>

#include "automation/AutoPlaceEngine.h"
#include "operations/DisableList.h"
#include "operations/ToolsPage.h"
#include "store/Ascii.h"
#include "store/IniDocument.h"
#include "store/Settings.h"
#include "store/TextLines.h"

namespace tess::cli {

namespace {

constexpr char kMinimiseSection[] = "Minimise All";
constexpr char kHideSection[] = "Hide All";
// The most entries one list may have. Rule names count from 1, so "Window 32767" is the last
// accepted; the exclusion lists count from 0 and end at 32766.
constexpr int kLongestList = 32767;
// The fields that may share a section with a numbered list. A new rule field belongs here as well
// as in Fields, RuleSetText and WriteFields, or a rule named like a list section would be refused
// or leave that field behind.
constexpr std::string_view kRuleKeys[] = {rulekey::kClass, rulekey::kState, rulekey::kVisible, rulekey::kTopped,
                                          rulekey::kLeft,  rulekey::kTop,   rulekey::kWidth,   rulekey::kHeight,
                                          rulekey::kChange};

bool IsListSection(std::string_view name) {
  return ascii::EqualNoCase(name, kAutoPlaceSection) || ascii::EqualNoCase(name, kMinimiseSection) ||
         ascii::EqualNoCase(name, kHideSection);
}

// Key and value are encoded separately because Tokenise splits at the first raw '=' and decodes
// each side by itself.
void Line(std::string& out, std::string_view key, const std::string& value) {
  out += EncodeIni(key, IniPart::Key) + "=" + EncodeIni(value, IniPart::Value) + "\n";
}

void Header(std::string& out, std::string_view section) {
  out += "[" + EncodeIni(section, IniPart::Section) + "]\n";
}

// Numbers from 0, so two values under "Hide" become "Hide 0" and "Hide 1". An empty list still
// gets its header.
void ListSection(std::string& out, std::string_view section, std::string_view word,
                 const std::vector<std::string>& values) {
  Header(out, section);
  for (size_t i = 0; i < values.size(); ++i) Line(out, std::string(word) + " " + std::to_string(i), values[i]);
}

// One decoded "key=value" line. The line number is kept so that checks made long after the text
// was split can still point at it.
struct ParsedKey {
  std::string key, value;
  int line = 0;
};

struct ParsedSection {
  std::string name;
  int line = 0;
  std::vector<ParsedKey> keys;
};

// Takes a whole decimal number or nothing: "12" and "+12" give 12, while "", "12x" and a value too
// large for an int fail. The plus is cut off first because from_chars does not accept one.
bool ParseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "Window 12" with word "Window": 12; -1 when the key is not one of the list's.
int NumberedKey(std::string_view key, std::string_view word) {
  // The length test comes first: it refuses "Window " with no number and keeps the index of the
  // blank inside the key.
  if (key.size() <= word.size() + 1 || !ascii::EqualNoCase(key.substr(0, word.size()), word) ||
      key[word.size()] != ' ')
    return -1;
  int n = -1;
  std::string_view digits = key.substr(word.size() + 1);
  // ParseInt would let a sign through, so "Window +3" has to be refused here.
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  return ParseInt(digits, n) ? n : -1;
}

// Works in two steps, Tokenise and then Build, since a rule's section may stand before the list
// that names it. Build fills its set as it goes and can leave it half filled on failure, so it
// needs a scratch one.
class Parser {
 public:
  explicit Parser(RulesFileError& error) : error_(error) {}

  bool Tokenise(const std::string& text) {
    int number = 0;
    for (const TextLine& line : SplitLines(text)) {
      ++number;
      std::string_view t = ascii::Trimmed(std::string_view(text).substr(line.begin, line.end - line.begin));
      if (t.empty() || t.front() == ';') continue;
      if (t.front() == '[') {
        if (t.back() != ']') return Fail(number, "a section line must end with ']'");
        // Names are trimmed again after decoding, and so are keys below; values are trimmed only
        // before it, so blanks that decoding brings out stay part of the value.
        sections_.push_back({std::string(ascii::Trimmed(DecodeIni(ascii::Trimmed(t.substr(1, t.size() - 2))))), number, {}});
        continue;
      }
      // Only the first '=' splits the line, so a value may hold more of them.
      const auto eq = t.find('=');
      if (eq == std::string_view::npos) return Fail(number, "expected \"key=value\" or \"[section]\"");
      if (sections_.empty()) return Fail(number, "a key before the first section");
      sections_.back().keys.push_back({std::string(ascii::Trimmed(DecodeIni(ascii::Trimmed(t.substr(0, eq))))),
                                       DecodeIni(ascii::Trimmed(t.substr(eq + 1))), number});
    }
    return true;
  }

  bool HasSections() const { return !sections_.empty(); }

  // The numbered lists are checked first, then the rules are created in number order, and only
  // then are the sections matched to them. The maps point into sections_, which must not change
  // meanwhile.
  bool Build(RuleSet& set) {
    std::map<int, const ParsedKey*> names, minimise, hide;
    for (const auto& s : sections_) {
      if (ascii::EqualNoCase(s.name, kAutoPlaceSection) && !Numbered(s, "Window", 1, names)) return false;
      if (ascii::EqualNoCase(s.name, kMinimiseSection) && !Numbered(s, "Minimise", 0, minimise)) return false;
      if (ascii::EqualNoCase(s.name, kHideSection) && !Numbered(s, "Hide", 0, hide)) return false;
    }
    if (!Contiguous(names, 1) || !Contiguous(minimise, 0) || !Contiguous(hide, 0)) return false;
    std::map<std::string, size_t> ruleOf;  // lower-cased name: INI sections ignore case
    for (const auto& [n, key] : names) {
      const std::string name = RuleName(key->value);
      if (name.empty()) return Fail(key->line, "a rule needs a name");
      if (!RuleNameFits(key->value))  // read back cut, it would name no window
        return Fail(key->line, "the rule's name is longer than the settings file keeps");
      // The index is taken before the push_back below, so it is the place the new entry will get.
      if (!ruleOf.emplace(ascii::Lowered(name), set.rules.size()).second)
        return Fail(key->line, "the rule \"" + name + "\" is named twice");
      AutoPlaceEntry entry;
      entry.name = name;
      set.rules.push_back(entry);
    }
    if (!ListValues(minimise, set.minimise) || !ListValues(hide, set.hide)) return false;
    for (const auto& s : sections_) {
      // Rules are looked up before list names, so a rule called "Hide All" gets its fields from
      // the section that also holds that list. A rule without a section keeps the defaults of its
      // entry.
      auto rule = ruleOf.find(ascii::Lowered(s.name));
      if (rule == ruleOf.end()) {
        if (IsListSection(s.name)) continue;
        return Fail(s.line, "the section [" + s.name + "] belongs to no rule");
      }
      if (!Fields(s, set.rules[rule->second])) return false;
    }
    return true;
  }

 private:
  static bool IsRuleKey(std::string_view key) {
    for (std::string_view k : kRuleKeys)
      if (ascii::EqualNoCase(k, key)) return true;
    return false;
  }

  // Collects into a map shared by all sections of the same name, so a number repeated in a second
  // [AutoPlace] section is caught too. The map also sorts, so lines may come in any order.
  bool Numbered(const ParsedSection& s, std::string_view word, int first, std::map<int, const ParsedKey*>& out) {
    for (const auto& key : s.keys) {
      const int n = NumberedKey(key.key, word);
      if (n < 0) {
        if (IsRuleKey(key.key)) continue;  // a rule named as the section: checked with its fields
        return Fail(key.line, "expected \"" + std::string(word) + " " + std::to_string(first) + "\" and so on");
      }
      if (n < first) return Fail(key.line, "numbers start at " + std::to_string(first));
      if (!out.emplace(n, &key).second) return Fail(key.line, "\"" + key.key + "\" is given twice");
    }
    return true;
  }

  bool Contiguous(const std::map<int, const ParsedKey*>& keys, int first) {
    int expected = first;
    for (const auto& [n, key] : keys) {
      // The keys come in ascending order, so the first mismatch is a gap: 1, 3 fails at the line
      // of 3 with "number 2 is missing before it".
      if (n != expected) return Fail(key->line, "number " + std::to_string(expected) + " is missing before it");
      if (n - first >= kLongestList)  // the settings count in 16 bits: more would read as none
        return Fail(key->line, "more than " + std::to_string(kLongestList) + " entries");
      ++expected;
    }
    return true;
  }

  bool ListValues(const std::map<int, const ParsedKey*>& keys, std::vector<std::string>& out) {
    for (const auto& [n, key] : keys) {
      const DisableEntry e = ParseDisableEntry(key->value);
      if (e.text.empty() || (e.kind != kKindTitle && e.kind != kKindClass))
        return Fail(key->line, "expected \"text;0\" (a title) or \"text;1\" (a class)");
      if (!DisableEntryFits(e.text))  // the settings file would give it back cut, without its kind
        return Fail(key->line, "the text is longer than the settings file keeps");
      // Keeps the value as it was given, with its kind; the parsed entry serves only for the
      // checks.
      out.push_back(key->value);
    }
    return true;
  }

  bool Fields(const ParsedSection& s, AutoPlaceEntry& e) {
    std::set<std::string> seen;
    for (const auto& key : s.keys) {
      // In a section shared with a list, Numbered has already dealt with the other keys.
      if (IsListSection(s.name) && !IsRuleKey(key.key)) continue;
      if (!seen.insert(ascii::Lowered(key.key)).second) return Fail(key.line, "\"" + key.key + "\" is given twice");
      const std::string k = ascii::Lowered(key.key);
      auto number = [&](int& field) {
        return ParseInt(key.value, field) || Fail(key.line, "\"" + key.key + "\" must be a whole number");
      };
      auto position = [&](std::string& field) {
        try {
          // The conversion is made only to see whether it throws. The field stores the text
          // itself, and empty text is allowed.
          if (!key.value.empty()) (void)WholeNumber(key.value);
        } catch (const std::exception&) {
          return Fail(key.line, "\"" + key.key + "\" must be a number or empty");
        }
        field = key.value;
        return true;
      };
      // Only the matching branch runs, so an unknown key reaches Fail and nothing is stored for
      // it.
      bool ok = k == "class"     ? number(e.kind)
                : k == "state"   ? number(e.state)
                : k == "visible" ? number(e.visibility)
                : k == "topped"  ? number(e.topped)
                : k == "change"  ? number(e.step)
                : k == "left"    ? position(e.left)
                : k == "top"     ? position(e.top)
                : k == "width"   ? position(e.width)
                : k == "height"  ? position(e.height)
                                 : Fail(key.line, "a rule has no field \"" + key.key + "\"");
      if (!ok) return false;
    }
    return true;
  }

  // Returns false so that a check can record its message and give up in one statement.
  bool Fail(int line, std::string message) {
    error_ = {line, std::move(message)};
    return false;
  }

  RulesFileError& error_;
  std::vector<ParsedSection> sections_;
};

}  // namespace

RuleSet ReadRuleSet(Core& core, AutoPlaceRules& rules) {
  ProfileFile::OneLook look(core.profile);  // one state of the file, read in linear time
  RuleSet set;
  const int n = rules.StoredCount();
  std::set<std::string> names;
  for (int k = 1; k <= n; ++k) {
    const std::string name = rules.StoredName(k);
    // Slots may repeat a name, as StoredList::Write fills spare ones with the first: a count of 3
    // over A, B, A gives the rules A and B.
    if (!name.empty() && names.insert(name).second) set.rules.push_back(rules.ReadEntry(name));
  }
  for (auto which : {AllCommand::MinimiseAll, AllCommand::HideAll}) {
    DisableList list(core.settings, core.profile, which);
    auto& out = which == AllCommand::MinimiseAll ? set.minimise : set.hide;
    // As the lists are read where they act: empty slots (a count past the entries) and
    // repeats are passed over.
    std::set<std::string> seen;
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
      if (std::string value = list.Value(i); !value.empty() && seen.insert(value).second) out.push_back(value);
  }
  return set;
}

std::string RuleSetText(const RuleSet& set) {
  std::string out = "; Tessellon95 AutoPlace rules and exclusion lists\n";
  // Written even without rules, so the text of an empty set still has a section and ParseRuleSet
  // accepts it as "no rules".
  Header(out, kAutoPlaceSection);
  for (size_t i = 0; i < set.rules.size(); ++i) Line(out, PositionKey(static_cast<int>(i) + 1), set.rules[i].name);
  for (const auto& e : set.rules) {
    Header(out, e.name);
    Line(out, rulekey::kClass, std::to_string(e.kind));
    Line(out, rulekey::kState, std::to_string(e.state));
    Line(out, rulekey::kVisible, std::to_string(e.visibility));
    Line(out, rulekey::kTopped, std::to_string(e.topped));
    Line(out, rulekey::kLeft, e.left);
    Line(out, rulekey::kTop, e.top);
    Line(out, rulekey::kWidth, e.width);
    Line(out, rulekey::kHeight, e.height);
    Line(out, rulekey::kChange, std::to_string(e.step));
  }
  ListSection(out, kMinimiseSection, "Minimise", set.minimise);
  ListSection(out, kHideSection, "Hide", set.hide);
  return out;
}

bool ParseRuleSet(const std::string& text, RuleSet& set, RulesFileError& error) {
  if (text.find('\0') != std::string::npos) {
    error = {0, "not a text file"};
    return false;
  }
  // Filled apart from the caller's set, which stays untouched unless the whole text is accepted.
  RuleSet parsed;
  Parser parser(error);
  if (!parser.Tokenise(text)) return false;
  // An empty file is what a failed save or a wrong name leaves: it would delete every rule.
  if (!parser.HasSections()) {
    error = {0, "no section: this is no rules file (an empty [AutoPlace] section removes every rule)"};
    return false;
  }
  if (!parser.Build(parsed)) return false;
  set = std::move(parsed);
  return true;
}

namespace {

// One numbered list of the INI file whose count lives in user.reg: the rule names
// ("Window 1" ..) or an exclusion list ("Minimise 0" ..).
struct StoredList {
  Setting count;
  std::string section, word;
  int first = 0;
  int before = 0;                   // the count now
  std::vector<std::string> values;  // what it is to hold

  std::string Key(int i) const { return word + " " + std::to_string(first + i); }
  int After() const { return static_cast<int>(values.size()); }
  // The new entries; the slots past them that the old count still names hold a repeat of the
  // first, which readers pass over, so that no count ever names an empty slot. A list that is
  // to be empty keeps its entries until its count is 0.
  void Write(IniBatch& batch) const {
    if (values.empty()) return;
    // Covers the longer of the old and new lengths, so either count finds filled slots. With 5
    // entries before and A, B now, the slots become A, B, A, A, A, and Tidy later drops the last
    // three.
    for (int i = 0; i < std::max(before, After()); ++i)
      batch.writes.push_back({section, Key(i), values[i < After() ? i : 0]});
  }
  // What the count no longer names.
  void Tidy(IniBatch& batch) const {
    for (int i = After(); i < before; ++i) batch.dropKeys.push_back({section, Key(i)});
  }
};

// The old rules' own sections (only their fields where a rule shares a list's section).
void DropRuleSections(const std::vector<std::string>& names, IniBatch& batch) {
  for (const std::string& name : names) {
    if (!IsListSection(ascii::Trimmed(name))) {
      batch.dropSections.push_back(name);
      continue;
    }
    // The section also holds list entries that must survive, so the rule's fields are dropped one
    // by one.
    for (std::string_view key : kRuleKeys)
      batch.dropKeys.push_back({name, std::string(key)});
  }
}

void WriteFields(const AutoPlaceEntry& e, IniBatch& batch) {
  const std::pair<std::string_view, std::string> fields[] = {
      {rulekey::kClass, std::to_string(e.kind)},  {rulekey::kState, std::to_string(e.state)},
      {rulekey::kVisible, std::to_string(e.visibility)}, {rulekey::kTopped, std::to_string(e.topped)},
      {rulekey::kLeft, e.left}, {rulekey::kTop, e.top}, {rulekey::kWidth, e.width}, {rulekey::kHeight, e.height},
      {rulekey::kChange, std::to_string(e.step)}};
  for (const auto& [key, value] : fields) batch.writes.push_back({e.name, std::string(key), value});
}

bool WriteCounts(Settings& settings, const std::vector<StoredList>& lists, bool after) {
  // Counts that do not change are skipped in both directions. The first refusal stops the loop, so
  // some counts may already be written when this returns false; calling it with `after` false puts
  // the old ones back.
  for (const StoredList& list : lists)
    if (list.before != list.After() && !settings.Write(list.count, after ? list.After() : list.before)) return false;
  return true;
}

}  // namespace

// The INI file is written once, then the counts in user.reg: a kill between them leaves each
// list as it was or as a part of what it was meant to be, its count naming no empty slot. A
// refusal of either file puts back what was written before it.
RulesWrite WriteRuleSet(Core& core, AutoPlaceRules& rules, const RuleSet& set) {
  std::vector<std::string> oldNames;
  // Read before the batch overwrites the name slots, because these names are the only way to the
  // old rules' sections.
  for (std::string& name : core.profile.LoadINIList(SpecOf(Setting::TotalToAutoPlace).name, kAutoPlaceSection, "Window"))
    if (!name.empty()) oldNames.push_back(std::move(name));
  std::vector<StoredList> lists = {
      {Setting::TotalToAutoPlace, std::string(kAutoPlaceSection), "Window", 1, rules.StoredCount(), {}},
      {Setting::MinimiseAllDisableTotal, kMinimiseSection, "Minimise", 0, 0, set.minimise},
      {Setting::HideAllDisableTotal, kHideSection, "Hide", 0, 0, set.hide}};
  for (size_t i = 1; i < lists.size(); ++i)
    lists[i].before = DisableList(core.settings, core.profile, i == 1 ? AllCommand::MinimiseAll : AllCommand::HideAll).Count();
  std::vector<AutoPlaceEntry> stored;
  for (const AutoPlaceEntry& e : set.rules) {
    stored.push_back(e);
    // The same normalised name goes into the name slot and becomes the section heading in
    // WriteFields, so the two agree.
    stored.back().name = RuleName(e.name);
    lists[0].values.push_back(stored.back().name);
  }

  IniBatch batch, tidy;
  // With no new rules the name slots keep the old names until the count is 0, so the old sections
  // must last as long and go with the tidying. Otherwise the slots already name new rules and the
  // old sections can go at once.
  if (stored.empty()) DropRuleSections(oldNames, tidy);
  else DropRuleSections(oldNames, batch);
  for (const StoredList& list : lists) {
    list.Write(batch);
    list.Tidy(tidy);
  }
  for (const AutoPlaceEntry& e : stored) WriteFields(e, batch);

  RulesWrite result = RulesWrite::Saved;
  // Taken before the batch, as the undo below needs the earlier text.
  const std::string ini = core.profile.INIText();
  if (!core.profile.ApplyINIBatch(batch)) {
    result = RulesWrite::Refused;
  } else if (!WriteCounts(core.settings, lists, true)) {
    // Counts go back first, and the INI text follows only if they did. Were a count stuck at its
    // new value over the old text, it could name slots that text lacks; the new text has entries
    // for both counts.
    const bool undone = WriteCounts(core.settings, lists, false) && core.profile.RestoreINIText(ini);
    result = undone ? RulesWrite::Refused : RulesWrite::RefusedPartly;
  } else {
    core.profile.ApplyINIBatch(tidy);  // past the counts: harmless if it stays
  }
  // Done after a refusal as well, so the rules and an open page follow whatever the files hold
  // now.
  rules.ReloadLists();
  if (AutoPlacePageView* page = rules.Page()) page->RulesReplaced();
  return result;
}

}  // namespace tess::cli
