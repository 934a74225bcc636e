// The change feed of a backend that hears of every change as an event (the KWin and wlroots
// backends): the revision, which window changed at which, and the windows that appeared or were
// renamed since the last TakeWindowArrivals (the first call only starts the count).
#pragma once

#include <cstdint>
#include <vector>

#include "winsys/ChangeLog.h"
#include "winsys/WindowSystem.h"

namespace tess {

class FeedLog {
 public:
  // These fields of h's facts changed; everything: the set or order of the windows did.
  void Changed(Handle h, bool everything, unsigned fields = kAllFields) {
    ++revision_;
    if (everything) changes_.Everything(revision_);
    else changes_.Window(revision_, h, fields);
  }
  void Appeared(Handle h) {
    if (started_) appeared_.push_back(h);
    Changed(h, true);
  }
  void Renamed(Handle h) {
    if (started_) renamed_.push_back(h);
  }
  WindowArrivals TakeArrivals() {
    WindowArrivals out{std::move(appeared_), std::move(renamed_)};
    appeared_.clear();
    renamed_.clear();
    if (!started_) {
      started_ = true;
      return {};
    }
    return out;
  }
  // Arrivals wait to be taken (always false before the first TakeArrivals).
  bool ArrivalsWaiting() const { return started_ && (!appeared_.empty() || !renamed_.empty()); }
  uint64_t Revision() const { return revision_; }
  DesktopChanges Since(uint64_t revision) const { return changes_.Since(revision, revision_); }

 private:
  uint64_t revision_ = 1;
  ChangeLog changes_;
  bool started_ = false;
  std::vector<Handle> appeared_;
  std::vector<Handle> renamed_;
};

}  // namespace tess
