// What XcbWindowSystem keeps between calls. Shared by the files that implement it.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "winsys/ChangeLog.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/Icons.h"
#include "winsys/x11/Monitors.h"
#include "winsys/x11/PerWindow.h"
#include "winsys/x11/TreeRead.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess {

struct XcbWindowSystem::State {
  std::unique_ptr<x11::Connection> conn;
  // Everything kept per window below is one of these parts, built with it, and forgotten
  // through Forget when the window is destroyed. What is not lives only until the next
  // command or walk (the windows a command waits on, those the last walk listed), or takes a
  // destroy as a change of everything (the followed tree, the change log).
  x11::PerWindowParts perWindow;
  void Forget(Handle h) { perWindow.Forget(h); }
  template <class Container>
  using PerWindow = x11::PerWindowMap<Container>;
  using AskTimes = PerWindow<std::map<Handle, std::chrono::steady_clock::time_point>>;

  // Windows this program withdrew: where and how they come back when shown again.
  struct Withdrawn {
    Rect outer;           // its normal outer rectangle (the restore one if it was maximised)
    x11::Extents frame;   // the frame extents it has there
    // Whether the manager managed it: mapping it again is then worth waiting for, while a
    // window the manager left alone (its own, say) never gets WM_STATE.
    bool managed = true;
    bool maximised = false;  // withdrawn while maximised: comes back maximised
    bool frameKnown = true;  // false: ask the manager before it is shown again
    // What the manager forgets of a withdrawn window, written back before it is mapped: its
    // desktop (kAllDesktops: any) and its _NET_WM_STATE as a whole (hidden, focused and
    // maximised left out: those are the show state's).
    uint32_t desktop = kAllDesktops;
    bool sticky = false;
    std::optional<std::vector<uint32_t>> states = std::nullopt;
    // The client's shadow while normal, where it drew one: it drops it while maximised.
    std::optional<x11::Extents> shadow = std::nullopt;
  };
  PerWindow<std::map<Handle, Withdrawn>> withdrawn{perWindow};
  // What the backend last saw of each window while it was normal (mapped, neither maximised
  // nor minimised), from any question or command: its outer rectangle (the restore one
  // while it is maximised or minimised since) and frame extents. A window that opened
  // maximised has none: only its manager knows where it restores to.
  struct NormalSeen {
    Rect outer;
    x11::Extents frame, gtk;
    // Set by this program's own move: what is seen is older until the window is seen there
    // or the manager has had its time.
    std::optional<std::chrono::steady_clock::time_point> asked;
  };
  PerWindow<std::map<Handle, NormalSeen>> normal{perWindow};
  // This program moves the window: its normal rectangle from now on.
  void AskedNormal(Handle h, const Rect& outer, const x11::RawFacts& f);
  // When this program last asked to iconify or maximise each window: until the manager has
  // done it the window still looks normal, and activating it would undo the iconify, a move
  // would come before the maximise.
  AskTimes iconifyAsked{perWindow}, maximiseAsked{perWindow};
  // Asked less than the manager's time ago.
  static bool Pending(const std::map<Handle, std::chrono::steady_clock::time_point>& asked, Handle h) {
    auto it = asked.find(h);
    return it != asked.end() && std::chrono::steady_clock::now() < it->second + std::chrono::seconds(1);
  }
  // Windows this program did not withdraw whose frame to come the manager was asked for
  // (once: a manager that does not answer is not asked again).
  PerWindow<std::set<Handle>> frameAsked{perWindow};
  // Questions about such windows tell where they will be once shown.
  void ExpectFrames(std::span<x11::RawFacts> facts);
  // The docks ShowDocks(false) withdrew, shown again by ShowDocks(true), with the
  // _NET_WM_STATE each had (a manager deletes it when a window is withdrawn).
  PerWindow<std::set<Handle>> hiddenDocks{perWindow};
  PerWindow<std::map<Handle, std::vector<uint32_t>>> hiddenDockStates{perWindow};
  // Moves this program asked for a managed window lately: one its client withdrew and mapped
  // again meanwhile may have been dropped by the manager (the window was not managed when
  // the move came), and is sent once more when it is managed again.
  struct AskedMove {
    Rect outer;
    std::chrono::steady_clock::time_point when;
    // Let go of and taken again by the manager since (it reparents the client both times):
    // its placement from then on is looked at.
    bool reparented = false;
    int resent = 0;
  };
  PerWindow<std::map<Handle, AskedMove>> askedMoves{perWindow};
  PerWindow<std::set<Handle>> movesToResend{perWindow};
  void NoteRemap(const xcb_generic_event_t& ev);
  // The pointer grab.
  bool grabbing = false;
  uint32_t grabCursor = 0;
  std::optional<Point> press;
  x11::DesktopIconLookup desktopIcons;
  PerWindow<x11::FrameCache> frames{perWindow};  // keyed by client
  // What the walks read, kept while the windows' events say it holds.
  x11::FactCache facts{perWindow};
  x11::MonitorCache monitors;
  // What TakeWindowArrivals reports: the manager's client list as last read (re-read
  // only when the root says it changed) and the windows renamed since.
  struct Feed final : x11::PerWindowPart {
    explicit Feed(x11::PerWindowParts& parts) : PerWindowPart(parts) {}
    bool started = false;
    bool listChanged = false;
    bool baselined = false;  // the first read only starts the count
    std::vector<Handle> clients;  // sorted
    std::vector<uint32_t> order;  // the list as read (the manager appends new clients)
    std::vector<Handle> renamed;
    // A window that takes a destroyed one's id is new when the list next has it.
    void Forget(Handle h) override {
      std::erase(renamed, h);
      if (auto it = std::lower_bound(clients.begin(), clients.end(), h); it != clients.end() && *it == h)
        clients.erase(it);
    }
  } feed{perWindow};
  void NoteForFeed(const xcb_generic_event_t& ev);
  std::vector<Handle> NewClients(const std::vector<uint32_t>& listed);
  // DesktopRevision: moved by every event that may change what a walk answers. The root's
  // events (its properties, and the map, unmap, configure, create, destroy and reparent of
  // its children, the frames) are selected once, by whoever needs them first.
  uint64_t revision = 1;
  bool rootSelected = false;
  void SelectRootEvents();
  // ChangesSince: which windows each event touched, or that the set or order of the
  // top-level windows may have changed.
  ChangeLog changes;
  // The root's children as the last walk saw them and their events have told since: the
  // sibling below each (its ConfigureNotify names it, so a restack shows) and the window the
  // walk lists for it. Unknown after anything the walk would have to find out again.
  struct Stack {
    bool known = false;
    uint32_t sequence = 0;  // of the QueryTree it was read from
    std::vector<xcb_window_t> bottomUp;  // the children as read
    std::unordered_map<xcb_window_t, xcb_window_t> below, listedAs;
  } stack;
  // A walk's tree, put in place once the events from before it have been heard.
  std::optional<Stack> newStack;
  // The windows the last walk listed, docks left out: the only ones ChangesSince names.
  std::unordered_set<Handle> listed;
  bool walked = false;
  void Walked(const x11::TreeSeen& tree);
  void TakeNewStack() {
    if (newStack) stack = std::move(*std::exchange(newStack, std::nullopt));
  }
  void NoteChange(const xcb_generic_event_t& ev);
  // A window created, reparented or destroyed, a frame not followed yet, the client list:
  // what joined or left the walk, and where, is found by reading the root's children again
  // (Settle) instead of asking for a whole walk.
  bool unsettled = false;
  bool settling = false;
  void Unsettled();
  // Reads the tree once and reports the windows that joined it, each in its place, and only
  // their facts; anything else that changed (a window gone, the others' order) asks for a walk.
  void Settle();
  void NoteRootChild(uint8_t type, xcb_window_t child, xcb_window_t below);

  // The windows a command waits on (with how many waits ask for each), and those of them an
  // event named since the wait last looked: it asks again only about these.
  std::unordered_map<Handle, int> listened;
  std::unordered_set<Handle> heard;

  x11::Connection& C() { return *conn; }
  x11::RawFacts Facts(Handle h, unsigned fields);
  std::vector<x11::RawFacts> FactsOf(const std::vector<Handle>& handles, unsigned fields);
  // Keeps what the facts tell of each window's normal rectangle.
  void Remember(std::span<const x11::RawFacts> facts, unsigned fields);
  // Every event read goes through here: the cache and the pointer grab hear of it.
  void Drain(bool fromSocket = true);
};

// The frame extents the manager will give each unmapped window (it sets them when asked),
// one batch per poll. A window it did not answer for in time is left out. dropOld: the
// extents left on the windows from before are deleted first (never on a window a manager
// may be taking: it writes them then).
std::map<Handle, x11::Extents> RequestFrameExtents(XcbWindowSystem::State& s, std::vector<Handle> pending,
                                                   bool dropOld);

}  // namespace tess
