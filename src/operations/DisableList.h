// The exclusion lists of Minimise All and Hide All: entries "Minimise 0" .. "Minimise N-1"
// in the INI section "Minimise All" (and "Hide 0".. in "Hide All"), each "text;kind" with
// kind "0" for a title and "1" for a class, the count in the registry. Nothing is cached:
// every call reads the store again.
//
// The two files are written one after the other, so every change orders its writes such that
// a crash between them leaves the list as it was or as it was meant to be: an entry is written
// before the count names it, and the count drops only after the entry that moves has its new
// slot (until the count drops, that entry is in two slots: the later one is passed over). Slots
// the count names but that hold nothing (left by older versions) are passed over too.
#pragma once

#include <string>
#include <vector>

#include "operations/OperationPorts.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"

namespace tess {

inline constexpr char kKindTitle[] = "0";
inline constexpr char kKindClass[] = "1";

struct DisableEntry {
  std::string text;
  std::string kind;  // "0" title, "1" class; empty when the stored value has no ';'
  friend bool operator==(const DisableEntry&, const DisableEntry&) = default;
};

// "text;kind" back into its parts. The kind is what follows the last ';', so that a title
// that itself holds a ';' survives the round trip.
DisableEntry ParseDisableEntry(const std::string& value);
std::string DisableEntryValue(const std::string& text, const std::string& kind);
// True when an entry names the title (kind "0") or the class (kind "1"), exactly.
bool EntriesMatch(const std::vector<DisableEntry>& entries, const std::string& title,
                  const std::string& className);

class DisableList {
 public:
  DisableList(Settings& settings, ProfileFile& profile, AllCommand which)
      : settings_(settings), profile_(profile), which_(which) {}

  AllCommand Which() const { return which_; }
  std::string Section() const;
  std::string Key(int i) const;

  int Count();  // a missing or negative count is 0
  std::string Value(int i);
  DisableEntry Entry(int i) { return ParseDisableEntry(Value(i)); }
  std::vector<DisableEntry> Entries();
  // The first entry whose text equals `text` exactly, -1 when none.
  int Find(const std::string& text);
  bool Matches(const std::string& title, const std::string& className);

  // Each false when a write was refused: what was written is undone, the list is as before.
  bool Append(const std::string& text, const std::string& kind);
  bool Replace(int i, const std::string& text, const std::string& kind);
  // Entry i goes; the last entry moves into its slot and the count drops by one.
  bool RemoveAt(int i);

 private:
  bool SetCount(int n);
  bool WriteSlot(int i, const std::string& value);
  // The count less the empty or repeated slots at its end, which a crash can leave.
  int CountWithoutLeftovers();

  Settings& settings_;
  ProfileFile& profile_;
  AllCommand which_;
};

}  // namespace tess
