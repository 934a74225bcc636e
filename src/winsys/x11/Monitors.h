// The heads of the desktop: RandR 1.5 monitors, else Xinerama's screens (nested servers
// report their heads only there), else the screen. Read again after the server announced a
// change of its screens, and at most once a second otherwise: a monitor another client
// defines is announced only by a ConfigureNotify of the root, which this client does not
// select (the root's event mask is the window feed's).
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <xcb/xcb.h>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"

namespace tess::x11 {

class MonitorCache {
 public:
  // One batch when stale; none otherwise.
  std::vector<Monitor> Get(Connection& conn);
  // Every event read passes here.
  void Apply(const xcb_generic_event_t& ev);

 private:
  void Start(Connection& conn);

  bool started_ = false;
  bool stale_ = true;
  bool randr_ = false;
  bool xinerama_ = false;
  uint8_t screenChangeEvent_ = 0;
  uint16_t readSequence_ = 0;  // the first request of the last read: older events are in it
  std::chrono::steady_clock::time_point readAt_;
  std::vector<Monitor> heads_;
};

}  // namespace tess::x11
