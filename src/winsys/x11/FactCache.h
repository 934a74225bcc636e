// What the tree read asked of each window, kept between reads for as long as the window's events
// say it has not changed. Sound by X's ordering: every event the server generated before it
// answered a request reaches us before that answer, so once the read's first answers are in
// and the queued events are applied, every entry left is what the server would answer.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <span>
#include <unordered_map>

#include "winsys/x11/Atoms.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/PerWindow.h"
#include "winsys/x11/Property.h"
#include "winsys/x11/PropertySlots.h"

namespace tess::x11 {

struct KnownWindow {
  std::array<PropertyReply, kSlotCount> props;  // null: not known
  Reply<xcb_get_geometry_reply_t> geometry;      // size and border; the position is always asked
  int clientPid = -1;                            // X-Resource's answer; -1: not known
  bool selected = false;                         // our events are selected on it
};

class FactCache final : public PerWindowPart {
 public:
  explicit FactCache(PerWindowParts& parts) : PerWindowPart(parts) {}
  // Null when there is none yet.
  KnownWindow* Find(xcb_window_t w);
  KnownWindow& Entry(xcb_window_t w) { return windows_[w]; }
  void Forget(xcb_window_t w) override { windows_.erase(w); }
  // Drops the windows no longer in the tree (keeps the cache as small as the tree).
  void KeepOnly(std::span<const xcb_window_t> windows);
  // What an event says has changed.
  void Apply(const xcb_generic_event_t& ev, const Atoms& atoms);
  // Selects the events that tell of changes to what is kept; sent before the window's
  // first questions, so a change after them is always heard of.
  static void Select(xcb_connection_t* c, xcb_window_t w);
  std::size_t Size() const { return windows_.size(); }

 private:
  std::unordered_map<xcb_window_t, KnownWindow> windows_;
};

}  // namespace tess::x11
