/*
 * Keeps window changes in revision order and answers what changed after a given revision. The
 * binary search in Since relies on revisions never going down from one call to the next.
 */
#include "winsys/ChangeLog.h"

#include <algorithm>
#include <unordered_set>

namespace tess {

void ChangeLog::Window(uint64_t revision, Handle h) {
  if (!entries_.empty() && entries_.back().second == h) {
    entries_.back().first = revision;  // one window changing fast takes one entry
    return;
  }
  if (entries_.size() >= capacity_) {
    // Dropping over half at once, 4097 of 8192, keeps trimming rare.
    const std::size_t drop = capacity_ / 2 + 1;
    droppedUpTo_ = entries_[drop - 1].first;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  entries_.emplace_back(revision, h);
}

void ChangeLog::Everything(uint64_t revision) {
  everythingAt_ = revision;
  entries_.clear();  // older ones can only be asked about together with this
}

DesktopChanges ChangeLog::Since(uint64_t since, uint64_t now) const {
  DesktopChanges out;
  out.everything = since == 0 || since > now || since < everythingAt_ || since < droppedUpTo_;
  if (out.everything) return out;
  // Entries at `since` itself are already known to the asker: with revisions 5, 7, 9 and `since`
  // 7, the walk starts at 9.
  auto first = std::upper_bound(entries_.begin(), entries_.end(), since,
                                [](uint64_t r, const auto& entry) { return r < entry.first; });
  std::unordered_set<Handle> seen;
  for (auto it = first; it != entries_.end(); ++it)
    if (seen.insert(it->second).second) out.windows.push_back(it->second);
  return out;
}

}  // namespace tess
