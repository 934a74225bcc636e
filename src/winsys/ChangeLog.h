// Which windows changed at which desktop revision, for WindowSystem::ChangesSince. Both
// backends keep one. Bounded: past its size the oldest entries go, and a question about a
// revision before them is answered with "everything".
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "winsys/WindowSystem.h"

namespace tess {

class ChangeLog {
 public:
  explicit ChangeLog(std::size_t capacity = 8192) : capacity_(capacity) {}
  // These fields of h's facts may have changed at `revision` (revisions only grow).
  void Window(uint64_t revision, Handle h, unsigned fields = kAllFields);
  // h joined the walk at `revision`, just after `after` (0: first); the others keep their order.
  void Appeared(uint64_t revision, Handle h, Handle after);
  // The set or order of the top-level windows may have changed at `revision`.
  void Everything(uint64_t revision);
  // What changed after `since`, a revision given out before `now`.
  DesktopChanges Since(uint64_t since, uint64_t now) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t revision = 0;
    Handle handle = 0;
    unsigned fields = 0;
    bool appeared = false;
    Handle after = 0;
  };
  void Add(const Entry& e);

  std::size_t capacity_;
  std::deque<Entry> entries_;  // oldest first
  uint64_t everythingAt_ = 0;
  uint64_t droppedUpTo_ = 0;  // entries up to this revision are no longer kept
};

}  // namespace tess
