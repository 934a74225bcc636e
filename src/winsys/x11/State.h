// What XcbWindowSystem keeps between calls. Shared by the files that implement it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "winsys/x11/Connection.h"
#include "winsys/x11/Icons.h"
#include "winsys/x11/Walk.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess {

struct XcbWindowSystem::State {
  std::unique_ptr<x11::Connection> conn;
  // Windows this program withdrew, with the outer rectangle and frame they had then, so
  // that showing them again puts them back where they were.
  struct Withdrawn {
    Rect outer;
    x11::Extents frame;
    // Whether the manager managed it: mapping it again is then worth waiting for, while a
    // window the manager left alone (its own, say) never gets WM_STATE.
    bool managed = true;
  };
  std::map<Handle, Withdrawn> withdrawn;
  // The normal rectangle of windows this program minimised or maximised. Kept until the
  // window has been seen in that state and then normal again (the manager acts later).
  struct NormalRect {
    Rect rect;
    bool seenAway = false;
  };
  std::map<Handle, NormalRect> normalRects;
  // The docks ShowDocks(false) withdrew, shown again by ShowDocks(true).
  std::set<Handle> hiddenDocks;
  // The pointer grab.
  bool grabbing = false;
  uint32_t grabCursor = 0;
  std::optional<Point> press;
  x11::DesktopIconLookup desktopIcons;
  x11::FrameCache frames;
  // What the walks read, kept while the windows' events say it holds.
  x11::FactCache facts;

  x11::Connection& C() { return *conn; }
  x11::RawFacts Facts(Handle h, unsigned fields);
  std::vector<x11::RawFacts> FactsOf(const std::vector<Handle>& handles, unsigned fields);
  // Every event read goes through here: the cache and the pointer grab hear of it.
  void Drain();
};

}  // namespace tess
