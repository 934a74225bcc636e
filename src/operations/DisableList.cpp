#include "operations/DisableList.h"

#include <algorithm>
#include <set>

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

bool DisableList::SetCount(int n) { return settings_.Write(CountSetting(which_), n); }

bool DisableList::WriteSlot(int i, const std::string& value) {
  return profile_.WriteINIString(Section(), Key(i), value, profile_.INIFile());
}

std::string DisableList::Value(int i) {
  return profile_.GetINIString(Section(), Key(i), "", profile_.INIFile());
}

std::vector<DisableEntry> DisableList::Entries() {
  ProfileFile::OneLook look(profile_);
  std::vector<DisableEntry> out;
  std::set<std::string> seen;
  int n = Count();
  for (int i = 0; i < n; ++i)
    if (std::string value = Value(i); !value.empty() && seen.insert(value).second)
      out.push_back(ParseDisableEntry(value));
  return out;
}

int DisableList::CountWithoutLeftovers() {
  ProfileFile::OneLook look(profile_);
  std::vector<std::string> values;
  for (int i = 0, n = Count(); i < n; ++i) values.push_back(Value(i));
  while (!values.empty() &&
         (values.back().empty() || std::find(values.begin(), values.end() - 1, values.back()) != values.end() - 1))
    values.pop_back();
  return static_cast<int>(values.size());
}

int DisableList::Find(const std::string& text) {
  ProfileFile::OneLook look(profile_);
  int n = Count();
  for (int i = 0; i < n; ++i) {
    if (Entry(i).text == text) return i;
  }
  return -1;
}

bool DisableList::Matches(const std::string& title, const std::string& className) {
  return EntriesMatch(Entries(), title, className);
}

bool DisableList::Append(const std::string& text, const std::string& kind) {
  // A slot a killed removal left behind the count is taken: a later removal would otherwise
  // move the new entry away and bring the removed one back.
  const int n = CountWithoutLeftovers();
  if (!WriteSlot(n, DisableEntryValue(text, kind))) return false;
  if (SetCount(n + 1)) return true;
  profile_.DeleteINIKey(Section(), Key(n));
  return false;
}

bool DisableList::Replace(int i, const std::string& text, const std::string& kind) {
  return WriteSlot(i, DisableEntryValue(text, kind));
}

bool DisableList::RemoveAt(int i) {
  // What a crash left at the end goes first, so that the entry moved into slot i is never the
  // removed one again.
  const int n = CountWithoutLeftovers();
  if (n < Count() && !SetCount(n)) return false;
  if (i < 0 || i >= n) return true;
  const std::string removed = Value(i), last = Value(n - 1);
  if (i < n - 1 && !WriteSlot(i, last)) return false;
  if (!SetCount(n - 1)) {
    if (i < n - 1) WriteSlot(i, removed);
    return false;
  }
  profile_.DeleteINIKey(Section(), Key(n - 1));  // past the count: harmless if it stays
  return true;
}

}  // namespace tess
