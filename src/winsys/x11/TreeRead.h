// The tree read, pipelined: the top-level windows in z-order, and the facts of many windows at
// once. Every stage sends all its requests before it reads the first reply.
#pragma once

#include <xcb/xcb.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/FactCache.h"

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
  bool sticky = false, shaded = false, fullscreen = false;  // with kVisible, as the states above
  // With kVisible: _NET_WM_DESKTOP (kAllDesktops when sticky or absent) and the root's
  // _NET_CURRENT_DESKTOP at the same moment (kAllDesktops when the root has none).
  uint32_t desktop = kAllDesktops, currentDesktop = kAllDesktops;
  int maxWidth = 0, maxHeight = 0;  // with kSizeHints: the client's largest size, 0: none
  bool dock = false;  // _NET_WM_WINDOW_TYPE_DOCK, known with kWindowType
  int x = 0, y = 0, width = 0, height = 0, border = 0;  // the client, root coordinates
  Extents frame, gtk;
  bool frameSet = false;  // _NET_FRAME_EXTENTS is on the window (a manager wrote it)
  bool shadowSet = false;  // _GTK_FRAME_EXTENTS is on it: the client draws its own frame and shadow
  // Withdrawn, with `frame` the one the manager will give it: the outer rectangle is where
  // the frame will be once mapped (north-west gravity: its corner at the client's).
  bool frameToCome = false;
  std::string title, className;
  int pid = 0;
  std::string path;

  bool Managed() const { return wmState == kNormalState || wmState == kIconicState; }
  // On a desktop that is not shown: managers unmap it and some (Openbox, Metacity) make it
  // Iconic, which is not minimised.
  bool OffDesktop() const {
    return desktop != kAllDesktops && currentDesktop != kAllDesktops && desktop != currentDesktop;
  }
  // Minimised: _NET_WM_STATE_HIDDEN, or WM_STATE Iconic on the shown desktop; a shaded
  // window is hidden in part, not minimised (Metacity makes it Iconic and hidden).
  bool Iconic() const { return !shaded && (hidden || (wmState == kIconicState && !OffDesktop())); }
  // A Withdrawn WM_STATE on a mapped window is stale: Metacity writes it on override-redirect
  // windows it tracked, and it stays there when they are mapped again.
  bool Visible() const { return Managed() || mapState == XCB_MAP_STATE_VIEWABLE; }
  Rect Outer() const;
  WindowFacts ToFacts() const;
};

// What the tree read learnt of a window's WM_STATE, so that its facts need not ask again: a
// WmState value, or one of these.
inline constexpr int kStateUnknown = -2;
inline constexpr int kListedClient = -3;  // in _NET_CLIENT_LIST: managed, normal or iconic

// Which root child (frame) holds each managed client, remembered from the last tree read.
using FrameCache = std::unordered_map<xcb_window_t, xcb_window_t>;

// What a tree read saw of the root's children, for following them by their events.
struct TreeSeen {
  uint32_t sequence = 0;                  // of the QueryTree: older events are in its answer
  std::vector<xcb_window_t> bottomUp;     // the root's children, bottom to top
  std::unordered_map<xcb_window_t, xcb_window_t> listedAs;  // root child -> the window read for it, 0: left out
};

// Root children top to bottom, each replaced by its client window when it has one. Every
// window the window manager's own client created (the client that made the
// _NET_SUPPORTING_WM_CHECK window, told by the ids' resource base) is left out. The cache, when
// given, saves looking up the frames of clients seen before; `states`, when given, gets
// what the read learnt of each window's WM_STATE.
std::vector<xcb_window_t> TopLevels(Connection& conn, FrameCache* cache = nullptr,
                                    std::vector<int>* states = nullptr, TreeSeen* seen = nullptr);
// For each window: the window carrying WM_STATE in its subtree (itself, or found level by
// level the way XmuClientWindow searches), or the window itself when there is none. States,
// when given, gets the WM_STATE found (kNoWmState when there is none).
std::vector<xcb_window_t> ClientsOf(Connection& conn, const std::vector<xcb_window_t>& frames,
                                    std::vector<int>* states = nullptr);
// Beyond the facade's fields: the map state even of windows that carry WM_STATE.
inline constexpr unsigned kMapState = 1u << 8;
// _NET_WM_WINDOW_TYPE, for RawFacts::dock.
inline constexpr unsigned kWindowType = 1u << 9;
// WM_NORMAL_HINTS' maximum size, for RawFacts::maxWidth and maxHeight.
inline constexpr unsigned kSizeHints = 1u << 10;

// The facts of each handle, in order. kPath implies kPid. `known`, when not empty, holds
// what a tree read learnt of each handle's WM_STATE (TopLevels' states). With a cache, only what
// it does not hold is asked (apply the queued events to it first), and the answers are kept.
std::vector<RawFacts> FetchFacts(Connection& conn, std::span<const Handle> handles, unsigned fields,
                                 std::span<const int> known = {}, FactCache* cache = nullptr);

}  // namespace tess::x11
