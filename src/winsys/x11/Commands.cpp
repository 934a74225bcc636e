// The commands: showing, hiding, states, stacking, moving, closing and renaming a window,
// and the docks. All go to the window manager the way a pager asks (source indication 2).
#include <chrono>
#include <functional>
#include <thread>

#include "winsys/x11/Property.h"
#include "winsys/x11/State.h"
#include "winsys/x11/TextDecode.h"

namespace tess {

using x11::RawFacts;

namespace {

constexpr uint32_t kSourcePager = 2;
// What a command needs to know of its window before it acts.
constexpr unsigned kCommandFields = kRect | kVisible | x11::kMapState;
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

std::vector<uint32_t> ReadLongs(x11::Connection& conn, xcb_window_t w, xcb_atom_t prop,
                                xcb_atom_t type, uint32_t count) {
  auto cookie = x11::RequestProperty(conn.Raw(), w, prop, type, 0, count);
  conn.CountRoundTrip();
  auto reply = x11::TakeProperty(conn.Raw(), cookie);
  auto v = x11::Longs(reply.get());
  return {v.begin(), v.end()};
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

// A client maps its iconic window to have it de-iconified.
void Deiconify(x11::Connection& conn, Handle h) { xcb_map_window(conn.Raw(), h); }

void Restack(x11::Connection& conn, Handle h, uint32_t stackMode) {
  if (conn.Supports(conn.A()._NET_RESTACK_WINDOW)) {
    conn.SendToManager(h, conn.A()._NET_RESTACK_WINDOW, {kSourcePager, XCB_WINDOW_NONE, stackMode, 0, 0});
  } else {
    uint32_t mode = stackMode;
    xcb_configure_window(conn.Raw(), h, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
  }
}

}  // namespace

// Puts a withdrawn window back on the screen in the given state. The states are written
// on the window before it is mapped, as a client does, so no manager can miss them.
static void MapWithdrawn(XcbWindowSystem::State& s, const RawFacts& f, bool iconic, bool maximise,
                         bool above) {
  x11::Connection& conn = s.C();
  const x11::Atoms& a = conn.A();
  Handle h = f.handle;
  auto memory = s.withdrawn.find(h);
  if (memory != s.withdrawn.end()) {
    // Where the window was: the manager otherwise places a re-mapped window as a new one.
    const Rect& outer = memory->second.outer;
    const x11::Extents& fr = memory->second.frame;
    auto hints = ReadLongs(conn, h, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kSizeHintsLongs);
    hints.resize(kSizeHintsLongs, 0);
    bool staticGravity = (hints[0] & kPWinGravity) && hints[17] == kStaticGravity;
    int w = std::max(1, outer.Width() - fr.left - fr.right + f.gtk.left + f.gtk.right);
    int ht = std::max(1, outer.Height() - fr.top - fr.bottom + f.gtk.top + f.gtk.bottom);
    // North-west gravity: the position is the frame's corner; static: the client's.
    int x = outer.left - f.gtk.left + (staticGravity ? fr.left : 0);
    int y = outer.top - f.gtk.top + (staticGravity ? fr.top : 0);
    hints[0] |= kUSPosition | kUSSize;
    hints[1] = static_cast<uint32_t>(x);
    hints[2] = static_cast<uint32_t>(y);
    hints[3] = static_cast<uint32_t>(w);
    hints[4] = static_cast<uint32_t>(ht);
    WriteLongs(conn, h, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
    uint32_t geometry[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(w),
                           static_cast<uint32_t>(ht)};
    xcb_configure_window(conn.Raw(), h,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    s.withdrawn.erase(memory);
  }
  auto wmHints = ReadLongs(conn, h, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kWmHintsLongs);
  wmHints.resize(kWmHintsLongs, 0);
  wmHints[0] |= kStateHint;
  wmHints[2] = iconic ? x11::kIconicState : x11::kNormalState;
  WriteLongs(conn, h, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, wmHints);

  auto states = ReadLongs(conn, h, a._NET_WM_STATE, XCB_ATOM_ATOM, 64);
  std::erase_if(states, [&](uint32_t atom) {
    return atom == a._NET_WM_STATE_HIDDEN || atom == a._NET_WM_STATE_MAXIMIZED_VERT ||
           atom == a._NET_WM_STATE_MAXIMIZED_HORZ || (above && atom == a._NET_WM_STATE_ABOVE);
  });
  if (maximise) {
    states.push_back(a._NET_WM_STATE_MAXIMIZED_VERT);
    states.push_back(a._NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (above) states.push_back(a._NET_WM_STATE_ABOVE);
  WriteLongs(conn, h, a._NET_WM_STATE, XCB_ATOM_ATOM, states);
  xcb_map_window(conn.Raw(), h);
  conn.Flush();
  // Until the manager has taken the window, any further command would race with it.
  if (!f.overrideRedirect && conn.ManagerRunning()) WaitForServer([&] { auto now = s.Facts(h, 0); return !now.exists || now.Managed(); });
}

// Withdraws a window with a plain unmap; the manager then forgets it. An iconic window
// must be de-iconified first: unmapping an unmapped window withdraws nothing.
static void Withdraw(XcbWindowSystem::State& s, const RawFacts& f) {
  if (!f.exists || IsWithdrawn(f)) return;
  x11::Connection& conn = s.C();
  Handle h = f.handle;
  s.withdrawn[h] = {f.Outer(), f.Managed() ? f.frame : x11::Extents{}};
  if (f.wmState == x11::kIconicState) {
    Deiconify(conn, h);
    conn.Flush();
    WaitForServer([&] { return s.Facts(h, x11::kMapState).mapState == XCB_MAP_STATE_VIEWABLE; });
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

void XcbWindowSystem::ShowWindow(Handle h, ShowCommand cmd) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  bool withdrawn = IsWithdrawn(f);
  if (!withdrawn) s_->withdrawn.erase(h);  // someone showed it since
  bool normalNow = f.Managed() && !f.Iconic() && !(f.maxVert && f.maxHorz);
  switch (cmd) {
    case ShowCommand::Hide:
      Withdraw(*s_, f);
      return;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
      s_->normalRects.erase(h);
      if (withdrawn) {
        MapWithdrawn(*s_, f, false, false, false);
      } else {
        if (f.Iconic()) Deiconify(conn, h);
        ChangeState(conn, h, kRemove, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
      }
      Activate(conn, h);
      break;
    case ShowCommand::ShowMinimized:
      if (normalNow) s_->normalRects[h] = {f.Outer()};
      if (withdrawn) MapWithdrawn(*s_, f, true, false, false);
      else Iconify(conn, h);
      break;
    case ShowCommand::ShowMaximized:
      if (normalNow) s_->normalRects[h] = {f.Outer()};
      if (withdrawn) {
        if (auto m = s_->withdrawn.find(h); m != s_->withdrawn.end()) s_->normalRects[h] = {m->second.outer};
        MapWithdrawn(*s_, f, false, true, false);
      } else {
        if (f.Iconic()) Deiconify(conn, h);
        ChangeState(conn, h, kAdd, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
      }
      Activate(conn, h);
      break;
    case ShowCommand::Show:
      if (withdrawn) MapWithdrawn(*s_, f, false, false, false);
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
  if (IsWithdrawn(f)) MapWithdrawn(*s_, f, false, false, topMost);
  else ChangeState(conn, h, topMost ? kAdd : kRemove, a._NET_WM_STATE_ABOVE);
  if (z == ZOrder::Bottom) {
    Restack(conn, h, XCB_STACK_MODE_BELOW);
  } else {
    if (topMost) Restack(conn, h, XCB_STACK_MODE_ABOVE);
    if (!noActivate) Activate(conn, h);
  }
  conn.Flush();
}

void XcbWindowSystem::MoveWindow(Handle h, int x, int y, int width, int height) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  Rect outer = Rect::FromSize(x, y, width, height);
  if (auto m = s_->withdrawn.find(h); m != s_->withdrawn.end() && IsWithdrawn(f)) {
    m->second.outer = outer;  // applied when it is shown again
    return;
  }
  x11::Extents fr = f.Managed() ? f.frame : x11::Extents{f.border, f.border, f.border, f.border};
  int w = std::max(1, width - fr.left - fr.right + f.gtk.left + f.gtk.right);
  int ht = std::max(1, height - fr.top - fr.bottom + f.gtk.top + f.gtk.bottom);
  int frameX = x - f.gtk.left, frameY = y - f.gtk.top;
  if (f.Managed() && conn.Supports(conn.A()._NET_MOVERESIZE_WINDOW)) {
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
  conn.Flush();
}

void XcbWindowSystem::SetPlacement(Handle h, const Placement& p) {
  if (!h || ConnectionLost()) return;
  RawFacts f = s_->Facts(h, kCommandFields);
  if (!f.exists) return;
  x11::Connection& conn = s_->C();
  const x11::Atoms& a = conn.A();
  if (p.state == ShowState::Normal) s_->normalRects.erase(h);
  else s_->normalRects[h] = {p.normal};
  if (IsWithdrawn(f)) {
    // A window that was managed before keeps its last frame extents: the best guess.
    auto memory = s_->withdrawn.try_emplace(h, XcbWindowSystem::State::Withdrawn{p.normal, f.frame}).first;
    memory->second.outer = p.normal;
    MapWithdrawn(*s_, f, p.state == ShowState::Minimised, p.state == ShowState::Maximised, false);
    return;
  }
  // Back to normal first: the frame extents of a maximised window are not the normal ones.
  bool unmaximise = f.maxVert || f.maxHorz;
  bool deiconify = f.Iconic() && p.state != ShowState::Minimised;
  if (deiconify) Deiconify(conn, h);
  if (unmaximise)
    ChangeState(conn, h, kRemove, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
  if (deiconify || unmaximise) {
    conn.Flush();
    WaitForServer([&] {
      RawFacts now = s_->Facts(h, kVisible);
      return !now.exists || (!(now.maxVert || now.maxHorz) && (!deiconify || !now.Iconic()));
    });
  }
  const Rect& r = p.normal;
  MoveWindow(h, r.left, r.top, r.Width(), r.Height());
  if (deiconify || unmaximise) {
    // The manager may still have been changing the frame (its extents) when the move was
    // reckoned: check, and move once more with the extents it has now.
    auto placed = [&] { RawFacts now = s_->Facts(h, kRect); return !now.exists || now.Outer() == r; };
    if (!WaitForServer(placed, kPlacementCheckTimeout)) MoveWindow(h, r.left, r.top, r.Width(), r.Height());
  }
  if (p.state == ShowState::Minimised) Iconify(conn, h);
  if (p.state == ShowState::Maximised)
    ChangeState(conn, h, kAdd, a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ);
  conn.Flush();
}

void XcbWindowSystem::BringWindowToTop(Handle h) {
  if (!h || ConnectionLost()) return;
  x11::Connection& conn = s_->C();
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
  if (x11::ToLatin1(utf8, latin1)) put(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latin1);
  else put(XCB_ATOM_WM_NAME, a.UTF8_STRING, utf8);
  conn.Flush();
}

void XcbWindowSystem::ShowDocks(bool show) {
  if (ConnectionLost()) return;
  if (!show) {
    for (const DockInfo& dock : Docks()) {
      RawFacts f = s_->Facts(dock.handle, kCommandFields);
      if (!f.exists || IsWithdrawn(f)) continue;  // a manager's own hidden dock stays as it is
      Withdraw(*s_, f);
      s_->hiddenDocks.insert(dock.handle);
    }
  } else {
    for (Handle h : s_->hiddenDocks) {
      RawFacts f = s_->Facts(h, kCommandFields);
      if (IsWithdrawn(f)) MapWithdrawn(*s_, f, false, false, false);
    }
    s_->hiddenDocks.clear();
  }
  s_->C().Flush();
}

}  // namespace tess
