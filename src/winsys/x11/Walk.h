// The pipelined walk: the top-level windows in z-order, and the facts of many windows at
// once. Every stage sends all its requests before it reads the first reply.
#pragma once

#include <xcb/xcb.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"

namespace tess::x11 {

enum WmState { kNoWmState = -1, kWithdrawnState = 0, kNormalState = 1, kIconicState = 3 };

struct Extents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Everything the backend knows about one window after one batch.
struct RawFacts {
  Handle handle = 0;
  bool exists = false;
  int wmState = kNoWmState;
  uint8_t mapState = XCB_MAP_STATE_UNMAPPED;
  bool overrideRedirect = false;  // known only for windows without WM_STATE
  bool hidden = false, maxVert = false, maxHorz = false, above = false;
  int x = 0, y = 0, width = 0, height = 0, border = 0;  // the client, root coordinates
  Extents frame, gtk;
  std::string title, className;
  int pid = 0;
  std::string path;

  bool Managed() const { return wmState == kNormalState || wmState == kIconicState; }
  bool Iconic() const { return wmState == kIconicState || hidden; }
  bool Visible() const { return Managed() || (wmState == kNoWmState && mapState == XCB_MAP_STATE_VIEWABLE); }
  Rect Outer() const;
  WindowFacts ToFacts() const;
};

// Which root child (frame) holds each managed client, remembered from the last walk.
using FrameCache = std::unordered_map<xcb_window_t, xcb_window_t>;

// Root children top to bottom, each replaced by its client window when it has one. The
// cache, when given, saves looking up the frames of clients seen before.
std::vector<xcb_window_t> TopLevels(Connection& conn, FrameCache* cache = nullptr);
// For each window: the window carrying WM_STATE in its subtree (itself, or found level by
// level the way XmuClientWindow searches), or the window itself when there is none.
std::vector<xcb_window_t> ClientsOf(Connection& conn, const std::vector<xcb_window_t>& frames);
// Beyond the facade's fields: the map state even of windows that carry WM_STATE.
inline constexpr unsigned kMapState = 1u << 8;

// The facts of each handle, in order. kPath implies kPid.
std::vector<RawFacts> FetchFacts(Connection& conn, std::span<const Handle> handles, unsigned fields);

}  // namespace tess::x11
