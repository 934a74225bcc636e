/*
 * Keeps a revision-ordered list of window changes and answers what changed after a given revision.
 * Window and Appeared add entries through Add, which makes room by dropping the oldest, while
 * Everything empties the list and leaves only a revision mark. Since checks those marks first and
 * reads entries only when the list still covers the question.
 */
#include "winsys/ChangeLog.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tess {

void ChangeLog::Window(uint64_t revision, Handle h, unsigned fields) {
  if (fields == 0) return;
  // Only the newest entry may be merged, since raising the revision of an earlier one would break
  // the ascending order Since searches by.
  if (!entries_.empty() && entries_.back().handle == h && !entries_.back().appeared) {
    entries_.back().revision = revision;  // one window changing fast takes one entry
    entries_.back().fields |= fields;
    return;
  }
  Add({revision, h, fields, false, 0});
}

void ChangeLog::Appeared(uint64_t revision, Handle h, Handle after) { Add({revision, h, kAllFields, true, after}); }

void ChangeLog::Add(const Entry& e) {
  if (entries_.size() >= capacity_) {
    // Dropping over half at once keeps trimming rare: at capacity 8192, 4097 entries go and 4095
    // stay.
    const std::size_t drop = capacity_ / 2 + 1;
    droppedUpTo_ = entries_[drop - 1].revision;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  entries_.push_back(e);
}

void ChangeLog::Everything(uint64_t revision) {
  everythingAt_ = revision;
  entries_.clear();  // older ones can only be asked about together with this
}

DesktopChanges ChangeLog::Since(uint64_t since, uint64_t now) const {
  DesktopChanges out;
  out.everything = since == 0 || since > now || since < everythingAt_ || since < droppedUpTo_;
  if (out.everything) return out;
  auto first = std::upper_bound(entries_.begin(), entries_.end(), since,
                                [](uint64_t r, const Entry& e) { return r < e.revision; });
  // Arrivals are gathered first so that the second pass can skip their changes, even ones logged
  // before the arrival.
  std::unordered_set<Handle> appeared;
  for (auto it = first; it != entries_.end(); ++it)
    if (it->appeared && appeared.insert(it->handle).second) out.appeared.push_back({it->handle, it->after});
  std::unordered_map<Handle, std::size_t> at;
  for (auto it = first; it != entries_.end(); ++it) {
    if (it->appeared || appeared.count(it->handle)) continue;
    auto [where, added] = at.emplace(it->handle, out.windows.size());
    if (added) out.windows.push_back({it->handle, it->fields});
    else out.windows[where->second].fields |= it->fields;
  }
  return out;
}

}  // namespace tess
