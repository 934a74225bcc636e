// The commands: showing, hiding, states, stacking, moving, closing and renaming a window,
// and the docks. All go to the window manager the way a pager asks (source indication 2).
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <thread>

#include "winsys/WindowLimits.h"
#include "winsys/x11/Property.h"
#include "winsys/x11/State.h"
#include "winsys/TextDecode.h"

namespace tess {

using x11::RawFacts;

namespace {

constexpr uint32_t kSourcePager = 2;
// What a command needs to know of its window before it acts.
constexpr unsigned kCommandFields = kRect | kVisible | x11::kMapState | x11::kSizeHints;
constexpr uint32_t kRemove = 0, kAdd = 1;
constexpr auto kManagerTimeout = std::chrono::milliseconds(1000);
constexpr auto kPlainUnmapTimeout = std::chrono::milliseconds(250);
constexpr auto kPlacementCheckTimeout = std::chrono::milliseconds(300);

// ICCCM WM_NORMAL_HINTS and WM_HINTS layouts (in 32-bit units).
constexpr std::size_t kSizeHintsLongs = 18;
constexpr uint32_t kUSPosition = 1u << 0, kUSSize = 1u << 1, kPWinGravity = 1u << 9;
constexpr uint32_t kStaticGravity = 10;
constexpr std::size_t kWmHintsLongs = 9;
constexpr uint32_t kStateHint = 1u << 1;

bool SameExtents(const x11::Extents& a, const x11::Extents& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Polls the server (each poll is a round trip, which also gives the manager its turn).
bool WaitForServer(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = kManagerTimeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool IsWithdrawn(const RawFacts& f) {
  return f.exists && !f.Managed() && f.mapState == XCB_MAP_STATE_UNMAPPED;
}

using Clock = std::chrono::steady_clock;

// What a command waits for is told by the windows' own events (their properties, map,
// configure), selected before their facts are first read, so no change after that read goes
// unheard. Only the windows an event named are asked again. A manager need not tell a
// client of every move of its frame: once the desktop has been quiet for a while, every
// pending window is asked (at growing intervals, so a long wait costs a few batches).
class EventWait {
 public:
  EventWait(XcbWindowSystem::State& s, const std::vector<Handle>& windows) : s_(s), windows_(windows) {
    for (Handle h : windows_) {
      if (s_.listened[h]++ == 0) s_.heard.erase(h);
      x11::FactCache::Select(s_.C().Raw(), h);
    }
  }
  ~EventWait() {
    for (Handle h : windows_)
      if (--s_.listened[h] == 0) {
        s_.listened.erase(h);
        s_.heard.erase(h);
      }
  }
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // Those of `pending` to look at now: the ones heard of, or all once a quiet spell is over.
  // Empty when `until` came first.
  std::vector<Handle> Next(const std::set<Handle>& pending, Clock::time_point until) {
    for (;;) {
      s_.Drain();
      std::vector<Handle> named;
      for (Handle h : pending)
        if (s_.heard.erase(h)) named.push_back(h);
      auto now = Clock::now();
      if (!named.empty()) {
        quietSince_ = now;
        quiet_ = kFirstQuiet;
        return named;
      }
      if (now >= until || s_.C().Lost()) return {};
      if (now >= quietSince_ + quiet_) {
        quietSince_ = now;
        quiet_ *= 2;
        return {pending.begin(), pending.end()};
      }
      auto wake = std::min(until, quietSince_ + quiet_);
      pollfd p{xcb_get_file_descriptor(s_.C().Raw()), POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wake - now).count()));
    }
  }

 private:
  static constexpr auto kFirstQuiet = std::chrono::milliseconds(100);
  XcbWindowSystem::State& s_;
  std::vector<Handle> windows_;
  Clock::time_point quietSince_ = Clock::now();
  Clock::duration quiet_ = kFirstQuiet;
};

// Waits until every pending window is done or gone. Gives up when none has been for
// `timeout`; returns those still pending then.
std::vector<Handle> WaitForAll(XcbWindowSystem::State& s, const std::vector<Handle>& pending, unsigned fields,
                               const std::function<bool(const RawFacts&)>& done,
                               std::chrono::milliseconds timeout = kManagerTimeout) {
  if (pending.empty()) return {};
  EventWait wait(s, pending);
  std::set<Handle> left(pending.begin(), pending.end());
  auto progress = Clock::now();
  auto check = [&](const std::vector<Handle>& which) {
    for (const RawFacts& f : s.FactsOf(which, fields))
      if ((!f.exists || done(f)) && left.erase(f.handle)) progress = Clock::now();
  };
  check(pending);
  while (!left.empty() && !s.C().Lost()) {
    auto next = wait.Next(left, progress + timeout);
    if (next.empty()) break;  // the time is up
    check(next);
  }
  std::vector<Handle> out;
  for (Handle h : pending)
    if (left.count(h)) out.push_back(h);
  return out;
}

std::vector<uint32_t> ReadLongs(x11::Connection& conn, xcb_window_t w, xcb_atom_t prop,
                                xcb_atom_t type, uint32_t count) {
  auto cookie = x11::RequestProperty(conn.Raw(), w, prop, type, 0, count);
  conn.CountRoundTrip();
  return x11::TakeProperty(conn.Raw(), cookie).LongsCopy();
}

void WriteLongs(x11::Connection& conn, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
                const std::vector<uint32_t>& v) {
  xcb_change_property(conn.Raw(), XCB_PROP_MODE_REPLACE, w, prop, type, 32,
                      static_cast<uint32_t>(v.size()), v.data());
}

void ChangeState(x11::Connection& conn, Handle h, uint32_t action, xcb_atom_t a1, xcb_atom_t a2 = 0) {
  conn.SendToManager(h, conn.A()._NET_WM_STATE, {action, a1, a2, kSourcePager, 0});
}

void Activate(x11::Connection& conn, Handle h) {
  conn.SendToManager(h, conn.A()._NET_ACTIVE_WINDOW, {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
}

void Iconify(x11::Connection& conn, Handle h) {
  conn.SendToManager(h, conn.A().WM_CHANGE_STATE, {x11::kIconicState, 0, 0, 0, 0});
}

// A client maps its iconic window to have it de-iconified. A window still mapped while
// iconic (some managers keep it so) gets no MapRequest from that: the manager is asked.
void Deiconify(x11::Connection& conn, const RawFacts& f) {
  if (f.mapState == XCB_MAP_STATE_UNMAPPED) {
    xcb_map_window(conn.Raw(), f.handle);
    return;
  }
  ChangeState(conn, f.handle, kRemove, conn.A()._NET_WM_STATE_HIDDEN);
  Activate(conn, f.handle);
}

// A window on a desktop not shown: that desktop is shown first, as a taskbar does before it
// activates a window there.
void ShowItsDesktop(x11::Connection& conn, const RawFacts& f) {
  if (f.OffDesktop())
    conn.SendToManager(conn.Root(), conn.A()._NET_CURRENT_DESKTOP, {f.desktop, XCB_CURRENT_TIME, 0, 0, 0});
}

void MoveToDesktop(x11::Connection& conn, Handle h, uint32_t desktop) {
  conn.SendToManager(h, conn.A()._NET_WM_DESKTOP, {desktop, kSourcePager, 0, 0, 0});
}

// Openbox ignores the de-iconify of a window on a desktop not shown: it comes back on the
// shown one (SetStates sends it back).
void DeiconifyOnShownDesktop(x11::Connection& conn, const RawFacts& f) {
  if (f.OffDesktop() && conn.ManagerName() == "Openbox") MoveToDesktop(conn, f.handle, f.currentDesktop);
  Deiconify(conn, f);
}

// Leaves maximised (both ways or one) and fullscreen.
void LeaveZoomedStates(x11::Connection& conn, const RawFacts& f) {
  const x11::Atoms& a = conn.A();
  if (f.maxVert || f.maxHorz)
    ChangeState(conn, f.handle, kRemove, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
  if (f.fullscreen) ChangeState(conn, f.handle, kRemove, a._NET_WM_STATE_FULLSCREEN);
}

void Restack(x11::Connection& conn, Handle h, uint32_t stackMode) {
  if (conn.Supports(conn.A()._NET_RESTACK_WINDOW)) {
    conn.SendToManager(h, conn.A()._NET_RESTACK_WINDOW, {kSourcePager, XCB_WINDOW_NONE, stackMode, 0, 0});
  } else {
    uint32_t mode = stackMode;
    xcb_configure_window(conn.Raw(), h, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
  }
}

}  // namespace

namespace {

struct MapRequest {
  RawFacts f;
  bool iconic = false, maximise = false, above = false;
  // What the window had when this program withdrew it (see State::Withdrawn).
  uint32_t desktop = kAllDesktops;
  bool sticky = false;
  std::optional<std::vector<uint32_t>> held = std::nullopt;
};

std::span<const uint32_t> LongsOf(xcb_connection_t* c, bool asked, xcb_get_property_cookie_t cookie,
                                  x11::PropertyReply& keep) {
  if (!asked) return {};
  keep = x11::TakeProperty(c, cookie);
  return keep.Longs();
}

// Where the window was: the manager otherwise places a re-mapped window as a new one.
void PutBack(x11::Connection& conn, const RawFacts& f, const XcbWindowSystem::State::Withdrawn& memory,
             std::span<const uint32_t> normalHints) {
  const Rect& outer = memory.outer;
  const x11::Extents& fr = memory.frame;
  std::vector<uint32_t> hints(normalHints.begin(), normalHints.end());
  hints.resize(kSizeHintsLongs, 0);
  bool staticGravity = (hints[0] & kPWinGravity) && hints[17] == kStaticGravity;
  int w = ClampedSize(outer.Width() - fr.left - fr.right + f.gtk.left + f.gtk.right);
  int ht = ClampedSize(outer.Height() - fr.top - fr.bottom + f.gtk.top + f.gtk.bottom);
  constexpr uint32_t kPMaxSize = 1u << 5;
  if ((hints[0] & kPMaxSize) && hints[7] > 0) w = std::min(w, static_cast<int>(hints[7]));
  if ((hints[0] & kPMaxSize) && hints[8] > 0) ht = std::min(ht, static_cast<int>(hints[8]));
  // North-west gravity: the position is the frame's corner; static: the client's.
  int x = ClampedPosition(outer.left - f.gtk.left + (staticGravity ? fr.left : 0));
  int y = ClampedPosition(outer.top - f.gtk.top + (staticGravity ? fr.top : 0));
  hints[0] |= kUSPosition | kUSSize;
  hints[1] = static_cast<uint32_t>(x);
  hints[2] = static_cast<uint32_t>(y);
  hints[3] = static_cast<uint32_t>(w);
  hints[4] = static_cast<uint32_t>(ht);
  WriteLongs(conn, f.handle, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
  uint32_t geometry[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(w),
                         static_cast<uint32_t>(ht)};
  xcb_configure_window(conn.Raw(), f.handle,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       geometry);
}

// The states are written on the window before it is mapped, as a client does, so no
// manager can miss them.
void WriteStates(x11::Connection& conn, const MapRequest& m, std::span<const uint32_t> oldWmHints,
                 std::span<const uint32_t> oldStates) {
  const x11::Atoms& a = conn.A();
  Handle h = m.f.handle;
  std::vector<uint32_t> wmHints(oldWmHints.begin(), oldWmHints.end());
  wmHints.resize(kWmHintsLongs, 0);
  wmHints[0] |= kStateHint;
  wmHints[2] = m.iconic ? x11::kIconicState : x11::kNormalState;
  WriteLongs(conn, h, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, wmHints);

  // The states it had when withdrawn, as a whole (one-way maximised, sticky, shaded,
  // fullscreen ...); else what is on it now, less the maximised states.
  std::vector<uint32_t> states = m.held ? *m.held : std::vector<uint32_t>(oldStates.begin(), oldStates.end());
  std::erase_if(states, [&](uint32_t atom) {
    bool maximisedState = atom == a._NET_WM_STATE_MAXIMIZED_VERT || atom == a._NET_WM_STATE_MAXIMIZED_HORZ;
    return atom == a._NET_WM_STATE_HIDDEN || atom == a._NET_WM_STATE_FOCUSED ||
           (maximisedState && (!m.held || m.maximise)) || (m.above && atom == a._NET_WM_STATE_ABOVE);
  });
  if (m.maximise) {
    states.push_back(a._NET_WM_STATE_MAXIMIZED_VERT);
    states.push_back(a._NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (m.above) states.push_back(a._NET_WM_STATE_ABOVE);
  WriteLongs(conn, h, a._NET_WM_STATE, XCB_ATOM_ATOM, states);
  // Mapped on the desktop it was on (a client asks for its desktop so).
  if (m.desktop != kAllDesktops || m.sticky)
    WriteLongs(conn, h, a._NET_WM_DESKTOP, XCB_ATOM_CARDINAL, {m.sticky ? kAllDesktops : m.desktop});
}

}  // namespace

std::map<Handle, x11::Extents> RequestFrameExtents(XcbWindowSystem::State& s, std::vector<Handle> pending,
                                                   bool dropOld) {
  std::map<Handle, x11::Extents> out;
  x11::Connection& conn = s.C();
  xcb_connection_t* c = conn.Raw();
  const x11::Atoms& a = conn.A();
  if (pending.empty() || !conn.ManagerRunning() || !conn.Supports(a._NET_REQUEST_FRAME_EXTENTS)) return out;
  for (Handle h : pending) {
    if (dropOld) xcb_delete_property(c, h, a._NET_FRAME_EXTENTS);
    conn.SendToManager(h, a._NET_REQUEST_FRAME_EXTENTS, {0, 0, 0, 0, 0});
  }
  conn.Flush();
  WaitForServer([&] {
    std::vector<xcb_get_property_cookie_t> cookies;
    for (Handle h : pending) cookies.push_back(x11::RequestProperty(c, h, a._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 0, 4));
    conn.CountRoundTrip();
    std::vector<Handle> still;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      auto reply = x11::TakeProperty(c, cookies[i]);
      auto v = reply.Longs();
      if (v.size() == 4) out[pending[i]] = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                            static_cast<int>(v[3])};
      else if (reply) still.push_back(pending[i]);
    }
    pending = std::move(still);
    return pending.empty();
  }, kPlainUnmapTimeout);
  return out;
}

// A dialog above its parent, as it was (managers stack a window mapped later above).
static void KeepDialogsAbove(x11::Connection& conn, const std::vector<std::pair<Handle, Handle>>& dialogParents) {
  for (auto [dialog, parent] : dialogParents) {
    if (conn.Supports(conn.A()._NET_RESTACK_WINDOW))
      conn.SendToManager(dialog, conn.A()._NET_RESTACK_WINDOW, {kSourcePager, parent, XCB_STACK_MODE_ABOVE, 0, 0});
    else
      Restack(conn, dialog, XCB_STACK_MODE_ABOVE);
  }
}

// Whether the window has every one of these states.
static bool HasStates(const x11::Atoms& a, const RawFacts& f, const std::vector<uint32_t>& states) {
  for (uint32_t atom : states)
    if ((atom == a._NET_WM_STATE_MAXIMIZED_VERT && !f.maxVert) || (atom == a._NET_WM_STATE_MAXIMIZED_HORZ && !f.maxHorz) ||
        (atom == a._NET_WM_STATE_FULLSCREEN && !f.fullscreen) || (atom == a._NET_WM_STATE_SHADED && !f.shaded))
      return false;
  return true;
}

// The zoomed and shaded states of windows just mapped normal. Xfwm4 can drop such a request
// while it still places the window: asked once more then.
static void AskZoomedStates(XcbWindowSystem::State& s, const std::vector<std::pair<Handle, std::vector<uint32_t>>>& zoom) {
  if (zoom.empty()) return;
  x11::Connection& conn = s.C();
  std::map<Handle, const std::vector<uint32_t>*> wanted;
  for (const auto& [h, states] : zoom) wanted[h] = &states;
  auto ask = [&](const std::vector<Handle>& which) {
    for (Handle h : which)
      for (uint32_t atom : *wanted[h]) ChangeState(conn, h, kAdd, atom);
    conn.Flush();
  };
  std::vector<Handle> handles;
  for (const auto& [h, states] : zoom) handles.push_back(h);
  ask(handles);
  ask(WaitForAll(s, handles, kVisible, [&](const RawFacts& f) { return HasStates(conn.A(), f, *wanted[f.handle]); },
                 kPlainUnmapTimeout));
}

// The memory of a withdrawn window whose frame is not known gets the one the manager tells.
static void LearnFrames(XcbWindowSystem::State& s, const std::vector<Handle>& windows) {
  std::vector<Handle> unknown;
  const x11::Atoms& a = s.C().A();
  for (Handle h : windows) {
    auto m = s.withdrawn.find(h);
    if (m == s.withdrawn.end() || m->second.frameKnown) continue;
    unknown.push_back(h);
    // Asked with no zoomed state on it (IceWM tells a fullscreen window's frame: none); the
    // states are written again before it is mapped.
    if (m->second.states) {
      std::vector<uint32_t> plain = *m->second.states;
      std::erase_if(plain, [&](uint32_t atom) {
        return atom == a._NET_WM_STATE_FULLSCREEN || atom == a._NET_WM_STATE_MAXIMIZED_VERT ||
               atom == a._NET_WM_STATE_MAXIMIZED_HORZ || atom == a._NET_WM_STATE_SHADED;
      });
      WriteLongs(s.C(), h, a._NET_WM_STATE, XCB_ATOM_ATOM, plain);
    }
  }
  for (const auto& [h, frame] : RequestFrameExtents(s, unknown, true)) {
    s.withdrawn[h].frame = frame;
    s.withdrawn[h].frameKnown = true;
  }
}

static void SendMove(x11::Connection& conn, const RawFacts& f, const Rect& outer, bool moveResize);

// A client may map without the position it was put back at (GTK 4 writes its size hints
// again): the manager then places it itself and keeps that place as the restore rectangle of
// the maximise that follows (Metacity). Once its shadow is drawn again, a window not where it
// was put is moved there first; a moment at most.
static void PlaceBeforeMaximising(XcbWindowSystem::State& s, const std::vector<Handle>& maximised,
                                  const std::map<Handle, XcbWindowSystem::State::Withdrawn>& putBack) {
  x11::Connection& conn = s.C();
  std::vector<Handle> handles;
  for (Handle h : maximised)
    if (putBack.count(h)) handles.push_back(h);
  if (handles.empty() || !conn.ManagerRunning()) return;
  auto drawn = [&](const RawFacts& f) {
    const auto& shadow = putBack.at(f.handle).shadow;
    return !f.exists || f.maxVert || f.maxHorz || !shadow || SameExtents(f.gtk, *shadow);
  };
  WaitForAll(s, handles, kCommandFields, drawn, kPlacementCheckTimeout);
  // Only a window the manager put elsewhere: a size off for a moment is the client's own.
  auto placed = [&](const RawFacts& f) {
    const Rect now = f.Outer(), want = putBack.at(f.handle).outer;
    return now.left == want.left && now.top == want.top;
  };
  std::vector<Handle> off;
  const bool moveResize = conn.Supports(conn.A()._NET_MOVERESIZE_WINDOW);
  for (const RawFacts& f : s.FactsOf(handles, kCommandFields)) {
    if (!f.exists || !f.Managed() || f.maxVert || f.maxHorz || !drawn(f) || placed(f)) continue;
    SendMove(conn, f, putBack.at(f.handle).outer, moveResize);
    off.push_back(f.handle);
  }
  if (off.empty()) return;
  conn.Flush();
  WaitForAll(s, off, kCommandFields, [&](const RawFacts& f) { return !f.exists || placed(f); }, kPlacementCheckTimeout);
}

// Puts withdrawn windows back on the screen, each in its state: every window's properties
// read in one batch, all mapped, then one wait until the manager has taken them.
static void MapWithdrawn(XcbWindowSystem::State& s, const std::vector<MapRequest>& requests) {
  if (requests.empty()) return;
  x11::Connection& conn = s.C();
  xcb_connection_t* c = conn.Raw();
  const x11::Atoms& a = conn.A();
  struct Reads {
    bool remembered = false;
    xcb_get_property_cookie_t normalHints{}, wmHints{}, states{}, transientFor{};
  };
  std::vector<Handle> handles;
  for (const MapRequest& m : requests) handles.push_back(m.f.handle);
  for (Handle h : handles) s.askedMoves.erase(h);  // placed here, as it is mapped
  LearnFrames(s, handles);
  std::vector<Reads> reads;
  for (const MapRequest& m : requests) {
    Handle h = m.f.handle;
    Reads r;
    r.remembered = s.withdrawn.count(h) > 0;
    if (r.remembered)
      r.normalHints = x11::RequestProperty(c, h, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLongs);
    r.wmHints = x11::RequestProperty(c, h, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kWmHintsLongs);
    r.states = x11::RequestProperty(c, h, a._NET_WM_STATE, XCB_ATOM_ATOM, 0, 64);
    r.transientFor = x11::RequestProperty(c, h, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    reads.push_back(r);
  }
  conn.CountRoundTrip();
  std::vector<Handle> awaited, maximised, above;
  std::map<Handle, XcbWindowSystem::State::Withdrawn> putBack;  // of the ones maximised once taken
  std::vector<std::pair<Handle, std::vector<uint32_t>>> zoomLater;
  std::set<Handle> batch(handles.begin(), handles.end());
  std::vector<std::pair<Handle, Handle>> transients;  // dialog, its parent: both in the batch
  // The first of the batch is mapped last, so it ends on top (the batch is given topmost first).
  for (std::size_t i = requests.size(); i-- > 0;) {
    MapRequest m = requests[i];
    Handle h = m.f.handle;
    x11::PropertyReply normalHints, wmHints, states, transientFor;
    auto hintLongs = LongsOf(c, reads[i].remembered, reads[i].normalHints, normalHints);
    auto wmHintLongs = LongsOf(c, true, reads[i].wmHints, wmHints);
    auto stateLongs = LongsOf(c, true, reads[i].states, states);
    if (auto parent = x11::TakeProperty(c, reads[i].transientFor).FirstLong(); parent && batch.count(*parent))
      transients.emplace_back(h, *parent);
    // An override-redirect window, or one the manager did not manage before (its own, say),
    // never gets WM_STATE: nothing to wait for.
    bool managed = !m.f.overrideRedirect;
    if (auto memory = s.withdrawn.find(h); memory != s.withdrawn.end()) {
      managed = managed && memory->second.managed;
      m.desktop = memory->second.desktop;
      m.sticky = memory->second.sticky;
      m.held = memory->second.states;
      RawFacts f = m.f;
      if (memory->second.shadow) f.gtk = *memory->second.shadow;  // it draws it again once normal
      PutBack(conn, f, memory->second, hintLongs);
      if (m.maximise) putBack.emplace(h, memory->second);
      s.withdrawn.erase(memory);
    }
    // A window mapped maximised (one way or both), fullscreen or shaded gets a restore
    // rectangle of the manager's own making (off by the border, or the whole screen): it is
    // taken normal, then given those states.
    bool maximiseLater = m.maximise && managed && conn.ManagerRunning();
    MapRequest now = m;
    if (maximiseLater) {
      now.maximise = false;
      maximised.push_back(h);
    }
    if (now.held && managed && conn.ManagerRunning()) {
      std::vector<uint32_t> zoom;
      std::erase_if(*now.held, [&](uint32_t atom) {
        bool later = atom == a._NET_WM_STATE_MAXIMIZED_VERT || atom == a._NET_WM_STATE_MAXIMIZED_HORZ ||
                     atom == a._NET_WM_STATE_FULLSCREEN || atom == a._NET_WM_STATE_SHADED;
        if (later) zoom.push_back(atom);
        return later;
      });
      if (!zoom.empty()) zoomLater.emplace_back(h, std::move(zoom));
    }
    // IceWM keeps an "above" written before the map as a layer of the client's own, which
    // a later request to leave it no longer changes: asked for once the window is taken,
    // whether this command asks for it or the window held it when it was withdrawn.
    const bool heldAbove = now.held && std::erase(*now.held, a._NET_WM_STATE_ABOVE) > 0;
    if ((m.above || heldAbove) && managed && conn.ManagerRunning()) {
      now.above = false;
      above.push_back(h);
    } else if (heldAbove) {
      now.above = true;
    }
    WriteStates(conn, now, wmHintLongs, stateLongs);
    xcb_map_window(c, h);
    if (managed) awaited.push_back(h);
  }
  conn.Flush();
  // Until the manager has taken the windows, any further command would race with it.
  // Taken and shown: Xfwm4 writes WM_STATE before it maps the window, and drops a state
  // asked for in between.
  if (!awaited.empty() && conn.ManagerRunning())
    WaitForAll(s, awaited, kVisible | x11::kMapState, [](const RawFacts& f) {
      return f.Managed() && (f.mapState == XCB_MAP_STATE_VIEWABLE || f.Iconic() || f.OffDesktop());
    });
  KeepDialogsAbove(conn, transients);
  PlaceBeforeMaximising(s, maximised, putBack);
  for (Handle h : maximised) {
    ChangeState(conn, h, kAdd, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
    s.maximiseAsked[h] = std::chrono::steady_clock::now();
  }
  for (Handle h : above) ChangeState(conn, h, kAdd, a._NET_WM_STATE_ABOVE);
  AskZoomedStates(s, zoomLater);
  conn.Flush();
}

static void MapWithdrawn(XcbWindowSystem::State& s, const RawFacts& f, bool iconic, bool maximise,
                         bool above) {
  MapWithdrawn(s, {MapRequest{f, iconic, maximise, above}});
}

// What the manager holds of the window that it forgets when the window is withdrawn.
static void RememberHeldStates(XcbWindowSystem::State& s, const RawFacts& f,
                               XcbWindowSystem::State::Withdrawn& memory) {
  x11::Connection& conn = s.C();
  const x11::Atoms& a = conn.A();
  auto states = ReadLongs(conn, f.handle, a._NET_WM_STATE, XCB_ATOM_ATOM, 64);
  bool maximised = f.maxVert && f.maxHorz;
  std::erase_if(states, [&](uint32_t atom) {
    return atom == a._NET_WM_STATE_HIDDEN || atom == a._NET_WM_STATE_FOCUSED ||
           (maximised && (atom == a._NET_WM_STATE_MAXIMIZED_VERT || atom == a._NET_WM_STATE_MAXIMIZED_HORZ));
  });
  memory.states = std::move(states);
  auto seen = s.normal.find(f.handle);
  if (f.shadowSet) {
    bool zoomed = f.maxVert || f.maxHorz || f.fullscreen;
    if (!zoomed) memory.shadow = f.gtk;
    else if (seen != s.normal.end()) memory.shadow = seen->second.gtk;
  }
}

// A window on a desktop not shown is unmapped already, and unmapping it withdraws nothing:
// it is brought to the shown desktop first (it goes back to its own when shown again).
// A shaded window's client is unmapped (Xfwm4): it is unrolled first, and rolled up again
// when shown.
static RawFacts ToShownDesktop(XcbWindowSystem::State& s, const RawFacts& f) {
  if (!f.Managed() || (!f.OffDesktop() && !f.shaded)) return f;
  if (f.OffDesktop()) MoveToDesktop(s.C(), f.handle, f.currentDesktop);
  if (f.shaded) ChangeState(s.C(), f.handle, kRemove, s.C().A()._NET_WM_STATE_SHADED);
  s.C().Flush();
  WaitForServer([&] {
    RawFacts now = s.Facts(f.handle, kCommandFields);
    return !now.exists || (!now.OffDesktop() && !now.shaded && (now.mapState == XCB_MAP_STATE_VIEWABLE || now.Iconic()));
  });
  return s.Facts(f.handle, kCommandFields);
}

// Withdraws a window with a plain unmap; the manager then forgets it. An iconic window
// must be de-iconified first: unmapping an unmapped window withdraws nothing.
static void Withdraw(XcbWindowSystem::State& s, const RawFacts& asked) {
  if (!asked.exists || IsWithdrawn(asked)) return;
  x11::Connection& conn = s.C();
  Handle h = asked.handle;
  s.askedMoves.erase(h);  // this program maps it again, where it was
  const uint32_t desktop = asked.sticky ? kAllDesktops : asked.desktop;
  RawFacts f = ToShownDesktop(s, asked);
  if (!f.exists) return;
  const bool shaded = asked.shaded;
  bool maximised = f.maxVert && f.maxHorz;
  bool zoomed = f.maxVert || f.maxHorz || f.fullscreen || shaded;
  XcbWindowSystem::State::Withdrawn memory{f.Outer(), f.Managed() ? f.frame : x11::Extents{}, f.Managed(),
                                           maximised};
  // Shown again at its normal rectangle with its normal frame: a maximised or fullscreen
  // window's frame would make the restored one larger than the screen. A minimised one is
  // where the manager has it now, unless this program moved it while minimised or has just
  // minimised it (Openbox moves the frame while it animates that).
  auto seen = s.normal.find(h);
  bool recentlyIconified = s.Pending(s.iconifyAsked, h) || (seen != s.normal.end() && seen->second.asked);
  if (seen != s.normal.end() && (zoomed || (f.Iconic() && recentlyIconified))) {
    memory.outer = seen->second.outer;
    memory.frame = seen->second.frame;
  } else if (zoomed) {
    memory.frameKnown = false;
  }
  if (f.Managed()) RememberHeldStates(s, f, memory);
  if (shaded && memory.states) memory.states->push_back(conn.A()._NET_WM_STATE_SHADED);

  memory.desktop = desktop;
  memory.sticky = asked.sticky;
  s.withdrawn[h] = memory;
  if (f.wmState == x11::kIconicState) {
    Deiconify(conn, f);
    conn.Flush();
    WaitForServer([&] { return s.Facts(h, x11::kMapState).mapState == XCB_MAP_STATE_VIEWABLE; });
  } else if (f.Managed() && f.mapState == XCB_MAP_STATE_UNMAPPED) {
    // Just taken: Metacity writes WM_STATE Normal before it maps the client. Unmapping it now
    // would do nothing, and the manager would map it a moment later.
    WaitForServer([&] { return s.Facts(h, x11::kMapState).mapState != XCB_MAP_STATE_UNMAPPED; });
  }
  xcb_unmap_window(conn.Raw(), h);
  conn.Flush();
  if (!f.Managed()) return;
  auto withdrawn = [&] { auto now = s.Facts(h, 0); return !now.exists || !now.Managed(); };
  if (WaitForServer(withdrawn, kPlainUnmapTimeout) || conn.ManagerName() == "Xfwm4") return;
  // Some managers (Metacity) can take the real UnmapNotify for one of their own; the
  // synthetic one of ICCCM 4.1.4 settles it. Never sent at once: it makes Xfwm4 map the
  // window again.
  xcb_unmap_notify_event_t ev{};
  ev.response_type = XCB_UNMAP_NOTIFY;
  ev.event = conn.Root();
  ev.window = h;
  xcb_send_event(conn.Raw(), 0, conn.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  conn.Flush();
  WaitForServer(withdrawn);
}

// Until the manager has un-maximised the window and given it its normal frame, so that what
// is asked next (its rectangle, a move) sees the normal window.
// `maximised` is what was read of it while maximised.
static void WaitUntilNormal(XcbWindowSystem::State& s, const RawFacts& maximised) {
  Handle h = maximised.handle;
  auto seen = s.normal.find(h);
  std::optional<Rect> wanted;
  if (seen != s.normal.end()) wanted = seen->second.outer;
  WaitForAll(s, {h}, kVisible, [](const RawFacts& now) { return !now.maxVert && !now.maxHorz && !now.fullscreen; });
  // A client that draws its own shadow (GTK, with a compositor) drops it while maximised and
  // draws it again only once it has heard of the change, after the manager: until then any
  // rectangle is off by the shadow.
  if (maximised.shadowSet)
    WaitForAll(s, {h}, kRect, [&](const RawFacts& now) { return !SameExtents(now.gtk, maximised.gtk); });
  if (wanted)
    WaitForAll(s, {h}, kRect, [&](const RawFacts& now) { return now.Outer() == *wanted; },
               kPlacementCheckTimeout);
}

void XcbWindowSystem::ShowWindow(Handle h, ShowCommand cmd) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  bool withdrawn = IsWithdrawn(f);
  if (!withdrawn) s_->withdrawn.erase(h);  // someone showed it since
  auto memory = s_->withdrawn.find(h);
  bool wasMaximised = withdrawn && memory != s_->withdrawn.end() && memory->second.maximised;
  if (withdrawn && memory != s_->withdrawn.end()) f.desktop = memory->second.desktop;  // where it goes back
  // Activation unrolls a shaded window (Metacity): it is rolled up again after.
  const bool wasShaded = withdrawn && memory != s_->withdrawn.end() && memory->second.states &&
                         std::count(memory->second.states->begin(), memory->second.states->end(), a._NET_WM_STATE_SHADED);
  bool maximised = f.maxVert || f.maxHorz || f.fullscreen;
  // A maximise asked a moment ago that the manager has not carried out yet: a restore now
  // would find the window normal and leave it, and the manager would maximise it after.
  if ((cmd == ShowCommand::ShowNormal || cmd == ShowCommand::Restore) && !withdrawn &&
      (!maximised || f.Iconic()) && s_->Pending(s_->maximiseAsked, h)) {
    conn.Flush();
    WaitForAll(*s_, {h}, kVisible,
               [](const RawFacts& now) { return now.maxVert && now.maxHorz && !now.Iconic(); },
               kPlainUnmapTimeout);
    f = s_->Facts(h, kCommandFields);
    maximised = f.maxVert || f.maxHorz || f.fullscreen;
  }
  if (cmd != ShowCommand::ShowMinimized && cmd != ShowCommand::Show) s_->iconifyAsked.erase(h);
  if (cmd != ShowCommand::ShowMaximized && cmd != ShowCommand::Show) s_->maximiseAsked.erase(h);
  switch (cmd) {
    case ShowCommand::Hide:
      Withdraw(*s_, f);
      return;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
      // A minimised or hidden window goes back to the state it had: a maximised one stays
      // maximised.
      if (withdrawn) {
        MapWithdrawn(*s_, f, false, wasMaximised, false);
      } else {
        if (f.Iconic()) Deiconify(conn, f);
        if (f.Iconic()) maximised = false;
        if (maximised) LeaveZoomedStates(conn, f);
      }
      ShowItsDesktop(conn, f);
      Activate(conn, h);
      if (wasShaded) ChangeState(conn, h, kAdd, a._NET_WM_STATE_SHADED);
      conn.Flush();
      if (maximised) WaitUntilNormal(*s_, f);
      break;
    case ShowCommand::ShowMinimized:
      if (withdrawn) {
        MapWithdrawn(*s_, f, true, wasMaximised, false);
      } else if (f.OffDesktop() && conn.ManagerName() == "Openbox") {
        // Openbox ignores the iconify of a window on a desktop not shown: it is iconified
        // on the shown one and sent back.
        // It is back there before this returns: an undo that read the desktop while the
        // manager still had the send-back queued would de-iconify it on the wrong one.
        ToShownDesktop(*s_, f);
        Iconify(conn, h);
        conn.Flush();
        const bool iconified =
            WaitForServer([&] { RawFacts now = s_->Facts(h, kVisible); return !now.exists || now.hidden; });
        MoveToDesktop(conn, h, f.desktop);
        conn.Flush();
        WaitForServer([&] { RawFacts now = s_->Facts(h, kVisible); return !now.exists || now.desktop == f.desktop; });
        if (!iconified) s_->iconifyAsked[h] = std::chrono::steady_clock::now();
      } else {
        Iconify(conn, h);
        s_->iconifyAsked[h] = std::chrono::steady_clock::now();
      }
      break;
    case ShowCommand::ShowMaximized:
      if (withdrawn) {
        MapWithdrawn(*s_, f, false, true, false);
      } else {
        if (f.Iconic()) Deiconify(conn, f);
        if (f.fullscreen) ChangeState(conn, h, kRemove, a._NET_WM_STATE_FULLSCREEN);
        ChangeState(conn, h, kAdd, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
        s_->maximiseAsked[h] = std::chrono::steady_clock::now();
      }
      ShowItsDesktop(conn, f);
      Activate(conn, h);
      break;
    case ShowCommand::Show:  // shows; never restores
      if (withdrawn) MapWithdrawn(*s_, f, false, wasMaximised, false);
      break;
  }
  conn.Flush();
}

void XcbWindowSystem::SetWindowPos(Handle h, ZOrder z, bool noActivate) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  bool topMost = z == ZOrder::TopMost;
  if (IsWithdrawn(f)) {
    auto memory = s_->withdrawn.find(h);
    MapWithdrawn(*s_, f, false, memory != s_->withdrawn.end() && memory->second.maximised, topMost);
  } else {
    ChangeState(conn, h, topMost ? kAdd : kRemove, a._NET_WM_STATE_ABOVE);
  }
  if (z == ZOrder::Bottom) Restack(conn, h, XCB_STACK_MODE_BELOW);
  // Activation de-iconifies and raises: only the command that raises anyway may take the
  // focus, and never for a minimised window.
  if (topMost) Restack(conn, h, XCB_STACK_MODE_ABOVE);
  if (topMost && !noActivate && !f.Iconic() && !s_->Pending(s_->iconifyAsked, h)) Activate(conn, h);
  conn.Flush();
}

// Sends the move of a window on the screen to the outer rectangle.
static void SendMove(x11::Connection& conn, const RawFacts& f, const Rect& outer, bool moveResize) {
  Handle h = f.handle;
  x11::Extents fr = f.Managed() ? f.frame : x11::Extents{f.border, f.border, f.border, f.border};
  int w = ClampedSize(outer.Width() - fr.left - fr.right + f.gtk.left + f.gtk.right);
  int ht = ClampedSize(outer.Height() - fr.top - fr.bottom + f.gtk.top + f.gtk.bottom);
  // Never beyond the size the client allows (IceWM would give it more).
  if (f.maxWidth > 0) w = std::min(w, f.maxWidth);
  if (f.maxHeight > 0) ht = std::min(ht, f.maxHeight);
  const int frameX = ClampedPosition(outer.left - f.gtk.left), frameY = ClampedPosition(outer.top - f.gtk.top);
  if (f.Managed() && moveResize) {
    constexpr uint32_t kNorthWest = 1, kAllFields = 0xFu << 8;
    conn.SendToManager(h, conn.A()._NET_MOVERESIZE_WINDOW,
                       {kNorthWest | kAllFields | (kSourcePager << 12), static_cast<uint32_t>(frameX),
                        static_cast<uint32_t>(frameY), static_cast<uint32_t>(w), static_cast<uint32_t>(ht)});
  } else {
    uint32_t geometry[] = {static_cast<uint32_t>(frameX), static_cast<uint32_t>(frameY),
                           static_cast<uint32_t>(w), static_cast<uint32_t>(ht)};
    xcb_configure_window(conn.Raw(), h,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
  }
}

// Where a withdrawn window comes back, un-maximised, whoever shows it: this program or its
// own client. Sized with the frame the manager will give it.
static void MoveWithdrawn(XcbWindowSystem::State& s, const RawFacts& f, const Rect& outer) {
  Handle h = f.handle;
  auto memory = s.withdrawn.find(h);
  if (memory == s.withdrawn.end()) {
    XcbWindowSystem::State::Withdrawn fresh{outer, {}, !f.overrideRedirect};
    if (auto seen = s.normal.find(h); seen != s.normal.end()) fresh.frame = seen->second.frame;
    else fresh.frameKnown = f.overrideRedirect;
    memory = s.withdrawn.emplace(h, fresh).first;
  }
  memory->second.outer = outer;
  memory->second.maximised = false;
  // A manager still letting go of it (Openbox puts the client back where its frame was) could
  // undo this move: looked at again once it is mapped.
  if (!f.overrideRedirect) {
    x11::FactCache::Select(s.C().Raw(), h);
    s.askedMoves[h] = {outer, std::chrono::steady_clock::now()};
  }
  LearnFrames(s, {h});
  x11::Connection& conn = s.C();
  auto hints = x11::RequestProperty(conn.Raw(), h, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLongs);
  conn.CountRoundTrip();
  auto reply = x11::TakeProperty(conn.Raw(), hints);
  PutBack(conn, f, memory->second, reply.Longs());
  conn.Flush();
}

void XcbWindowSystem::MoveWindow(Handle h, int x, int y, int width, int height) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const Rect outer = ClampedMove(x, y, width, height);
  if (IsWithdrawn(f)) {
    MoveWithdrawn(*s_, f, outer);
    return;
  }
  if (!f.maxVert && !f.maxHorz && s_->Pending(s_->maximiseAsked, h)) {
    // Maximised at once before: the manager would maximise it after the move.
    WaitForAll(*s_, {h}, kVisible, [](const RawFacts& now) { return now.maxVert && now.maxHorz; });
    f = s_->Facts(h, kCommandFields);
    if (!f.exists) return;
  }
  if ((f.maxVert || f.maxHorz || f.fullscreen) && !f.Iconic()) {
    // Un-maximised (out of fullscreen) first, until the manager has given it its normal
    // frame and the client its normal shadow (GTK rewrites _GTK_FRAME_EXTENTS after), then
    // placed with those.
    LeaveZoomedStates(conn, f);
    conn.Flush();
    WaitUntilNormal(*s_, f);
    f = s_->Facts(h, kCommandFields);
    if (!f.exists) return;
  }
  if (f.maxVert || f.maxHorz) {
    // Un-maximised first, then placed with the frame of the normal window.
    SetPlacements({{h, {f.Iconic() ? ShowState::Minimised : ShowState::Normal, outer}}});
    return;
  }
  // A minimised window comes back there.
  if (f.Managed()) {
    s_->AskedNormal(h, outer, f);
    x11::FactCache::Select(conn.Raw(), h);  // to hear of a remap
    s_->askedMoves[h] = {outer, std::chrono::steady_clock::now()};
  }
  SendMove(conn, f, outer, f.Managed() && conn.Supports(conn.A()._NET_MOVERESIZE_WINDOW));
  if (f.Managed() && f.mapState == XCB_MAP_STATE_UNMAPPED && !f.Iconic() && !f.OffDesktop() && !f.shaded) {
    // Managed yet unmapped: its client is withdrawing it (or the manager is just taking it),
    // and a manager letting go of it drops the move. The client's own geometry and hints
    // carry it too, for whoever maps it next.
    auto hints = x11::RequestProperty(conn.Raw(), h, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLongs);
    conn.CountRoundTrip();
    auto reply = x11::TakeProperty(conn.Raw(), hints);
    PutBack(conn, f, {outer, f.frame}, reply.Longs());
  }
  conn.Flush();
}

void XcbWindowSystem::ResendDroppedMoves() {
  if (s_->movesToResend.empty()) return;
  std::vector<Handle> handles(s_->movesToResend.begin(), s_->movesToResend.end());
  s_->movesToResend.clear();
  x11::Connection& conn = s_->C();
  // Taken again by the manager and placed by it (it may take a moment after the map); moved
  // once more where it is not where it was asked to be.
  std::map<Handle, Rect> wanted;
  for (Handle h : handles)
    if (auto it = s_->askedMoves.find(h); it != s_->askedMoves.end()) wanted[h] = it->second.outer;
  handles = WaitForAll(*s_, handles, kCommandFields, [&](const RawFacts& f) {
    return f.Managed() && wanted.count(f.handle) && f.Outer() == wanted[f.handle];
  }, std::chrono::milliseconds(50));
  for (const RawFacts& f : s_->FactsOf(handles, kCommandFields)) {
    auto it = s_->askedMoves.find(f.handle);
    if (it == s_->askedMoves.end()) continue;
    const Rect outer = it->second.outer;
    ++it->second.resent;
    if (!f.exists || !f.Managed() || f.Iconic() || f.maxVert || f.maxHorz || f.fullscreen || f.shaded ||
        f.Outer() == outer)
      continue;
    SendMove(conn, f, outer, conn.Supports(conn.A()._NET_MOVERESIZE_WINDOW));
  }
  conn.Flush();
}

void XcbWindowSystem::SetPlacement(Handle h, const Placement& p) { SetPlacements({{h, p}}); }

namespace {

// One window of SetPlacements on the screen: settling (being de-iconified or un-maximised),
// then, where it is not at its rectangle, moved and checked.
struct Placing {
  Placement wanted;
  bool deiconified = false;
  // Minimised at its rectangle with its normal frame: a manager brings it back there (while
  // Openbox animates that, the frame is elsewhere and the client hears nothing of it).
  bool inPlace = false;
  std::optional<x11::Extents> normalFrame;  // the frame it must have once normal, when known
  bool settling = false;
  // Its iconify, asked by this program, not carried out yet: brought back once it has been.
  bool awaitIconic = false;
  bool staysZoomed = false;  // maximised and to stay so: only brought back, never moved
  // De-iconified once more after the manager's time: the first map may have come while
  // the window was still mapped, before the manager carried out an iconify it had queued.
  bool deiconifiedAgain = false;
  int moves = 0;
  x11::Extents movedWith, movedWithShadow;  // the frame and shadow its last move was reckoned with
  Clock::time_point since;  // when its current stage began
};

// How long an iconify this program asked for may wait for the manager (a busy server can
// take many seconds to carry out Minimise All for a thousand windows).
constexpr auto kIconifyOutstanding = std::chrono::seconds(60);
// How long such an iconify may keep the manager from every other window of the batch.
constexpr auto kIconifyPatience = std::chrono::seconds(5);

// The windows to come back from minimised whose iconify this program asked for and has not
// seen carried out (State::Remember forgets an ask once the window is seen iconic).
std::set<Handle> OutstandingIconifies(XcbWindowSystem::State& s, const std::vector<Handle>& handles,
                                      const std::map<Handle, Placement>& wanted) {
  std::set<Handle> out;
  const auto now = Clock::now();
  for (Handle h : handles) {
    auto asked = s.iconifyAsked.find(h);
    if (asked == s.iconifyAsked.end() || now >= asked->second + kIconifyOutstanding) continue;
    if (wanted.at(h).state != ShowState::Minimised && !s.withdrawn.count(h)) out.insert(h);
  }
  return out;
}

}  // namespace

// Every window's requests first; then each window is looked at again only when its events
// say something changed, moved only when it is not where it must be, and given its final
// state as soon as it is placed.
void XcbWindowSystem::SetPlacements(const std::vector<std::pair<Handle, Placement>>& placements) {
  if (ConnectionLost()) return;
  std::vector<Handle> handles;
  std::map<Handle, Placement> wanted;  // the last placement given for a window counts
  for (const auto& [h, p] : placements)
    if (h && wanted.insert_or_assign(h, p).second) handles.push_back(h);
  if (handles.empty()) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  // The windows this program minimised come back first, before any question: a client maps
  // its iconic window to have it de-iconified, and the server takes these maps whatever the
  // backlog of the command before (one still mapped is told apart below).
  const auto outstanding = OutstandingIconifies(*s_, handles, wanted);
  for (Handle h : outstanding) xcb_map_window(conn.Raw(), h);
  conn.Flush();
  const bool moveResize = conn.Supports(a._NET_MOVERESIZE_WINDOW);
  EventWait wait(*s_, handles);
  std::vector<MapRequest> maps;
  std::map<Handle, Placing> placing;
  std::set<Handle> pending;
  Clock::time_point progress = Clock::now();

  auto finish = [&](Handle h) {
    pending.erase(h);
    progress = Clock::now();
    if (placing[h].wanted.state == ShowState::Minimised) {
      Iconify(conn, h);
      s_->iconifyAsked[h] = progress;
    }
    if (placing[h].wanted.state == ShowState::Maximised) {
      ChangeState(conn, h, kAdd, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
      s_->maximiseAsked[h] = progress;
    }
  };
  auto move = [&](const RawFacts& f) {
    Placing& p = placing[f.handle];
    SendMove(conn, f, p.wanted.normal, moveResize);
    p.settling = false;
    ++p.moves;
    p.movedWith = f.frame;
    p.movedWithShadow = f.gtk;
    p.since = Clock::now();
  };
  // A placed window is done; a settled one is moved when it is not in place. A moved one
  // whose frame changed after its move was reckoned (Openbox clears maximised before it
  // sets the new extents) is moved once more.
  auto look = [&](const RawFacts& f) {
    Handle h = f.handle;
    Placing& p = placing[h];
    if (!f.exists) {
      pending.erase(h);
      return;
    }
    if (p.awaitIconic) {
      if (!f.Iconic()) return;
      p.awaitIconic = false;
      progress = Clock::now();
      DeiconifyOnShownDesktop(conn, f);
      return;
    }
    if (p.staysZoomed) {
      if (!f.Iconic()) pending.erase(h);
      return;
    }
    if (p.settling) {
      bool settled = !(f.maxVert || f.maxHorz || f.fullscreen) && (!p.deiconified || !f.Iconic()) &&
                     (!p.normalFrame || SameExtents(f.frame, *p.normalFrame));
      if (!settled) return;
      progress = Clock::now();
      if (p.inPlace || f.Outer() == p.wanted.normal) finish(h);
      else move(f);
      return;
    }
    if (f.Outer() == p.wanted.normal) finish(h);
    else if (p.moves == 0 ||
             (p.moves < 2 && (!SameExtents(f.frame, p.movedWith) || !SameExtents(f.gtk, p.movedWithShadow))))
      move(f);
  };

  for (const RawFacts& f : s_->FactsOf(handles, kCommandFields)) {
    if (!f.exists) continue;
    Handle h = f.handle;
    const Placement& p = wanted[h];
    if (IsWithdrawn(f)) {
      auto memory = s_->withdrawn.find(h);
      if (memory == s_->withdrawn.end()) {
        // Not withdrawn by this program: the frame last seen, else the one the manager tells.
        XcbWindowSystem::State::Withdrawn fresh{p.normal, {}, !f.overrideRedirect};
        if (auto seen = s_->normal.find(h); seen != s_->normal.end()) fresh.frame = seen->second.frame;
        else fresh.frameKnown = f.overrideRedirect;
        memory = s_->withdrawn.emplace(h, fresh).first;
      }
      memory->second.outer = p.normal;
      maps.push_back({f, p.state == ShowState::Minimised, p.state == ShowState::Maximised, false});
      continue;
    }
    if (p.state == ShowState::Maximised && f.maxVert && f.maxHorz) {
      // Maximised and to stay so: only brought back, its restore size left to the manager.
      if (f.Iconic() || !outstanding.count(h)) {
        if (f.Iconic()) DeiconifyOnShownDesktop(conn, f);
        continue;
      }
      // Its iconify is still queued at the manager: brought back once carried out.
      Placing& w = placing[h];
      w.wanted = p;
      w.since = progress;
      w.awaitIconic = w.staysZoomed = w.settling = true;
      pending.insert(h);
      continue;
    }
    Placing& w = placing[h];
    w.wanted = p;
    w.since = progress;
    // The normal frame, when it is known: a move reckoned with the maximised one is off.
    if (auto seen = s_->normal.find(h); seen != s_->normal.end()) w.normalFrame = seen->second.frame;
    s_->AskedNormal(h, p.normal, f);
    // Back to normal first: the frame extents of a maximised window are not the normal ones.
    bool unmaximise = f.maxVert || f.maxHorz || f.fullscreen;
    const bool mapSent = outstanding.count(h) && f.mapState == XCB_MAP_STATE_UNMAPPED;
    w.awaitIconic = outstanding.count(h) && !f.Iconic();
    w.deiconified = (f.Iconic() || w.awaitIconic) && p.state != ShowState::Minimised;
    // Openbox ignored the map sent above if the window is on a desktop not shown.
    const bool mapIgnored = mapSent && f.OffDesktop() && conn.ManagerName() == "Openbox";
    const bool deiconifyNow = w.deiconified && (!mapSent || mapIgnored) && !w.awaitIconic;
    if (deiconifyNow) DeiconifyOnShownDesktop(conn, f);
    if (unmaximise) LeaveZoomedStates(conn, f);
    w.settling = w.deiconified || unmaximise;
    w.inPlace = w.deiconified && !unmaximise && f.Outer() == p.normal &&
                (!w.normalFrame || SameExtents(f.frame, *w.normalFrame));
    pending.insert(h);
    if (!w.settling) look(f);
  }
  conn.Flush();
  MapWithdrawn(*s_, maps);
  // The waits count from now: the answers above may have come late from a busy server.
  progress = Clock::now();
  for (auto& [h, p] : placing) p.since = std::max(p.since, progress);
  // Until each is placed, or until the manager has given none its turn for a while: 1 s for
  // a state change, 300 ms for a move to be carried out, longer for an iconify still queued
  // at the manager (it carries out the commands before in order). What is left then is moved
  // once more with the frame it has by then.
  auto deadline = [&](const Placing& p) {
    const auto patience = p.awaitIconic ? kIconifyPatience : p.settling ? kManagerTimeout : kPlacementCheckTimeout;
    return std::max(p.since, progress) + patience;
  };
  while (!pending.empty() && !conn.Lost()) {
    Clock::time_point until = Clock::time_point::max();
    for (Handle h : pending) until = std::min(until, deadline(placing[h]));
    auto next = wait.Next(pending, until);
    if (!next.empty()) {
      for (const RawFacts& f : s_->FactsOf(next, kCommandFields)) look(f);
      conn.Flush();
      continue;
    }
    std::vector<Handle> late;
    for (Handle h : pending)
      if (Clock::now() >= deadline(placing[h])) late.push_back(h);
    for (const RawFacts& f : s_->FactsOf(late, kCommandFields)) {
      Placing& p = placing[f.handle];
      if (p.staysZoomed) {
        pending.erase(f.handle);
        continue;
      }
      if (p.awaitIconic) {  // the manager never iconified it: it is as wanted, or moved now
        p.awaitIconic = false;
        p.settling = false;
      }
      if (f.exists && p.settling && p.deiconified && f.Iconic() && !p.deiconifiedAgain) {
        p.deiconifiedAgain = true;
        p.since = Clock::now();
        DeiconifyOnShownDesktop(conn, f);
        continue;
      }
      if (!f.exists) pending.erase(f.handle);
      else if (f.Outer() == p.wanted.normal) finish(f.handle);
      else if (p.settling) move(f);  // and checked
      else {
        move(f);
        finish(f.handle);
      }
    }
    conn.Flush();
  }
  conn.Flush();
}

// Each state the facts tell that the window does not have now is asked for; a window brought
// back from minimised may have landed on the shown desktop (a manager maps it there).
void XcbWindowSystem::SetStates(const std::vector<WindowFacts>& wanted) {
  if (ConnectionLost() || wanted.empty()) return;
  std::vector<Handle> handles;
  for (const WindowFacts& w : wanted) handles.push_back(w.handle);
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  auto now = s_->FactsOf(handles, kCommandFields);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const RawFacts& f = now[i];
    if (!f.exists || IsWithdrawn(f) || !f.Managed()) continue;
    const unsigned want = wanted[i].states;
    auto put = [&](bool has, unsigned flag, xcb_atom_t atom) {
      if (has != ((want & flag) != 0)) ChangeState(conn, f.handle, (want & flag) ? kAdd : kRemove, atom);
    };
    put(f.sticky, kStateSticky, a._NET_WM_STATE_STICKY);
    if (f.sticky != ((want & kStateSticky) != 0))  // also as all desktops, which every manager knows
      MoveToDesktop(conn, f.handle, (want & kStateSticky) ? kAllDesktops
                                    : wanted[i].desktop != kAllDesktops ? wanted[i].desktop : f.currentDesktop);
    put(f.shaded, kStateShaded, a._NET_WM_STATE_SHADED);
    put(f.fullscreen, kStateFullscreen, a._NET_WM_STATE_FULLSCREEN);
    // Maximised both ways is the placement's business; one way is a state of its own.
    if (((want & kStateMaxVert) != 0) != ((want & kStateMaxHorz) != 0)) {
      put(f.maxVert, kStateMaxVert, a._NET_WM_STATE_MAXIMIZED_VERT);
      put(f.maxHorz, kStateMaxHorz, a._NET_WM_STATE_MAXIMIZED_HORZ);
    }
    const uint32_t desktop = wanted[i].desktop;
    if (!(want & kStateSticky) && !f.sticky && desktop != kAllDesktops && f.desktop != desktop)
      MoveToDesktop(conn, f.handle, desktop);
  }
  conn.Flush();
}

void XcbWindowSystem::BringWindowToTop(Handle h) {
  if (!h || ConnectionLost()) return;
  x11::Connection& conn = s_->C();
  ShowItsDesktop(conn, s_->Facts(h, kVisible));
  Restack(conn, h, XCB_STACK_MODE_ABOVE);
  Activate(conn, h);
  conn.Flush();
}

void XcbWindowSystem::RequestClose(Handle h) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, 0);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  // A client that does not take WM_DELETE_WINDOW is left alone: asked through
  // _NET_CLOSE_WINDOW, a manager would kill it, and every window of that program with it.
  auto protocols = ReadLongs(conn, h, a.WM_PROTOCOLS, XCB_ATOM_ATOM, 32);
  if (std::find(protocols.begin(), protocols.end(), a.WM_DELETE_WINDOW) == protocols.end()) return;
  if (f.Managed() && conn.Supports(a._NET_CLOSE_WINDOW)) {
    conn.SendToManager(h, a._NET_CLOSE_WINDOW, {XCB_CURRENT_TIME, kSourcePager, 0, 0, 0});
  } else {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = h;
    ev.type = a.WM_PROTOCOLS;
    ev.data.data32[0] = a.WM_DELETE_WINDOW;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(conn.Raw(), 0, h, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
  }
  conn.Flush();
}

void XcbWindowSystem::SetTitle(Handle h, const std::string& utf8) {
  if (!h || ConnectionLost()) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  auto put = [&](xcb_atom_t prop, xcb_atom_t type, const std::string& text) {
    xcb_change_property(conn.Raw(), XCB_PROP_MODE_REPLACE, h, prop, type, 8,
                        static_cast<uint32_t>(text.size()), text.data());
  };
  put(a._NET_WM_NAME, a.UTF8_STRING, utf8);
  std::string latin1;
  if (ToLatin1(utf8, latin1)) put(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latin1);
  else put(XCB_ATOM_WM_NAME, a.UTF8_STRING, utf8);
  conn.Flush();
}

void XcbWindowSystem::ShowDocks(bool show) {
  if (ConnectionLost()) return;
  xcb_connection_t* c = s_->C().Raw();
  const x11::Atoms& a = s_->C().A();
  if (!show) {
    const std::vector<DockInfo> docks = Docks();
    std::vector<Handle> handles;
    std::vector<xcb_get_property_cookie_t> states;
    for (const DockInfo& dock : docks) {
      handles.push_back(dock.handle);
      states.push_back(x11::RequestProperty(c, dock.handle, a._NET_WM_STATE, XCB_ATOM_ATOM, 0, 64));
    }
    s_->C().CountRoundTrip();
    const std::vector<RawFacts> facts = s_->FactsOf(handles, kCommandFields);
    for (std::size_t i = 0; i < docks.size(); ++i) {
      const x11::PropertyReply reply = x11::TakeProperty(c, states[i]);
      const auto longs = reply.Longs();
      const RawFacts& f = facts[i];
      if (!f.exists || IsWithdrawn(f)) continue;  // a manager's own hidden dock stays as it is
      s_->hiddenDockStates[docks[i].handle].assign(longs.begin(), longs.end());
      Withdraw(*s_, f);
      s_->hiddenDocks.insert(docks[i].handle);
    }
  } else {
    std::vector<MapRequest> maps;
    for (const RawFacts& f : s_->FactsOf({s_->hiddenDocks.begin(), s_->hiddenDocks.end()}, kCommandFields)) {
      if (!IsWithdrawn(f)) continue;
      // Written before the map, as a client does: the dock comes back with the states it had.
      if (auto kept = s_->hiddenDockStates.find(f.handle); kept != s_->hiddenDockStates.end())
        WriteLongs(s_->C(), f.handle, a._NET_WM_STATE, XCB_ATOM_ATOM, kept->second);
      maps.push_back({f});
    }
    MapWithdrawn(*s_, maps);
    s_->hiddenDocks.clear();
    s_->hiddenDockStates.clear();
  }
  s_->C().Flush();
}

}  // namespace tess
