/*
 * Keeps each exclusion list in two stores, the count in the settings and the entries under
 * numbered keys in the INI file. Readers walk from 0 to the count, so the numbers must stay
 * without gaps: Append writes just past the end, and RemoveAt fills the hole it makes. Matching
 * compares whole strings and respects case.
 */
#include "operations/DisableList.h"

namespace tess {

namespace {

Setting CountSetting(AllCommand which) {
  return which == AllCommand::MinimiseAll ? Setting::MinimiseAllDisableTotal
                                          : Setting::HideAllDisableTotal;
}

}  // namespace

DisableEntry ParseDisableEntry(const std::string& value) {
  // "a;b;1" gives the text "a;b" and the kind "1". A value without a semicolon gets an empty kind,
  // which EntriesMatch accepts neither as title nor as class.
  auto semicolon = value.rfind(';');
  if (semicolon == std::string::npos) return {value, ""};
  return {value.substr(0, semicolon), value.substr(semicolon + 1)};
}

std::string DisableEntryValue(const std::string& text, const std::string& kind) {
  return text + ";" + kind;
}

bool EntriesMatch(const std::vector<DisableEntry>& entries, const std::string& title,
                  const std::string& className) {
  for (const DisableEntry& e : entries) {
    if (e.kind == kKindClass && e.text == className) return true;
    if (e.kind == kKindTitle && e.text == title) return true;
  }
  return false;
}

std::string DisableList::Section() const {
  return which_ == AllCommand::MinimiseAll ? "Minimise All" : "Hide All";
}

std::string DisableList::Key(int i) const {
  return (which_ == AllCommand::MinimiseAll ? "Minimise " : "Hide ") + std::to_string(i);
}

int DisableList::Count() {
  int n = settings_.Number16(CountSetting(which_), 0);
  return n < 0 ? 0 : n;
}

void DisableList::SetCount(int n) { settings_.Write(CountSetting(which_), n); }

std::string DisableList::Value(int i) {
  return profile_.GetINIString(Section(), Key(i), "", profile_.INIFile());
}

std::vector<DisableEntry> DisableList::Entries() {
  std::vector<DisableEntry> out;
  int n = Count();
  for (int i = 0; i < n; ++i) out.push_back(Entry(i));
  return out;
}

int DisableList::Find(const std::string& text) {
  int n = Count();
  for (int i = 0; i < n; ++i) {
    if (Entry(i).text == text) return i;
  }
  return -1;
}

bool DisableList::Matches(const std::string& title, const std::string& className) {
  return EntriesMatch(Entries(), title, className);
}

void DisableList::Append(const std::string& text, const std::string& kind) {
  // The old count is the new entry's number: with three entries stored, the fourth goes under
  // number 3 and the count becomes 4.
  int n = Count();
  SetCount(n + 1);
  profile_.WriteINIString(Section(), Key(n), DisableEntryValue(text, kind), profile_.INIFile());
}

// The count is left alone, so an entry written at or beyond it is not seen by Entries or Find.
void DisableList::Replace(int i, const std::string& text, const std::string& kind) {
  profile_.WriteINIString(Section(), Key(i), DisableEntryValue(text, kind), profile_.INIFile());
}

void DisableList::RemoveAt(int i) {
  int n = Count();
  if (i < 0 || i >= n) return;
  SetCount(n - 1);
  // Of four entries, removing number 1 copies entry 3 into slot 1 and deletes key 3. The order
  // changes, so numbers a caller holds from before no longer fit. When i is the last entry, it is
  // written onto itself and then deleted.
  std::string last = Value(n - 1);
  profile_.WriteINIString(Section(), Key(i), last, profile_.INIFile());
  profile_.DeleteINIKey(Section(), Key(n - 1));
}

}  // namespace tess
