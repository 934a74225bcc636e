// Connecting, and the questions: the walk, the facts of windows, the desktop and the docks.
#include "winsys/x11/XcbWindowSystem.h"

#include <signal.h>

#include <algorithm>

#include "winsys/x11/Property.h"
#include "winsys/x11/State.h"

namespace tess {

using x11::RawFacts;

namespace {
// How long the manager may take to carry out a move before what is seen counts again.
constexpr auto kManagerTurn = std::chrono::milliseconds(1000);
}  // namespace

std::unique_ptr<XcbWindowSystem> XcbWindowSystem::Connect(const std::string& display,
                                                          x11::XErrorSink errors) {
  // Writing to a server that has gone away must end in ConnectionLost, not in SIGPIPE.
  struct sigaction old {};
  if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
  auto conn = x11::Connection::Open(display, std::move(errors));
  if (!conn) return nullptr;
  auto state = std::make_unique<State>();
  state->conn = std::move(conn);
  return std::unique_ptr<XcbWindowSystem>(new XcbWindowSystem(std::move(state)));
}

XcbWindowSystem::XcbWindowSystem(std::unique_ptr<State> state) : s_(std::move(state)) {}
XcbWindowSystem::~XcbWindowSystem() = default;

long XcbWindowSystem::RoundTrips() const { return s_->conn->RoundTrips(); }

// xcb tells a request's sequence number only as it sends it: a no-op tells the count.
long XcbWindowSystem::RequestsSent() {
  const long sequence = xcb_no_operation(s_->C().Raw()).sequence;
  return sequence - ++probes_;
}

namespace {
// Pointer and key events say nothing about the windows' facts.
bool MayChangeWalk(const xcb_generic_event_t& ev) {
  const uint8_t type = ev.response_type & 0x7F;
  return type < XCB_KEY_PRESS || type > XCB_MOTION_NOTIFY;
}

// The window a change event is about (0 for other events).
Handle WindowOf(const xcb_generic_event_t& ev) {
  switch (ev.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: return reinterpret_cast<const xcb_property_notify_event_t&>(ev).window;
    case XCB_CONFIGURE_NOTIFY: return reinterpret_cast<const xcb_configure_notify_event_t&>(ev).window;
    case XCB_MAP_NOTIFY: return reinterpret_cast<const xcb_map_notify_event_t&>(ev).window;
    case XCB_UNMAP_NOTIFY: return reinterpret_cast<const xcb_unmap_notify_event_t&>(ev).window;
    case XCB_REPARENT_NOTIFY: return reinterpret_cast<const xcb_reparent_notify_event_t&>(ev).window;
    case XCB_DESTROY_NOTIFY: return reinterpret_cast<const xcb_destroy_notify_event_t&>(ev).window;
    default: return 0;
  }
}
}  // namespace

void XcbWindowSystem::State::Drain(bool fromSocket) {
  conn->Drain([this](const xcb_generic_event_t& ev) {
    if (MayChangeWalk(ev)) {
      ++revision;
      NoteChange(ev);
    }
    facts.Apply(ev, conn->A());
    monitors.Apply(ev);
    NoteRemap(ev);
    NoteForFeed(ev);
    if (!listened.empty())
      if (Handle w = WindowOf(ev); w && listened.count(w)) heard.insert(w);
    if ((ev.response_type & 0x7F) == XCB_DESTROY_NOTIFY)  // its id may come back on a new window
      Forget(reinterpret_cast<const xcb_destroy_notify_event_t&>(ev).window);
    if ((ev.response_type & 0x7F) != XCB_BUTTON_PRESS || !grabbing) return;
    const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(ev);
    this->press = Point{press.root_x, press.root_y};
  }, fromSocket);
}

void XcbWindowSystem::State::SelectRootEvents() {
  if (rootSelected) return;
  C().ListenOnRoot(XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  rootSelected = true;
  changes.Everything(++revision);  // what was walked before was not heard of
}

uint64_t XcbWindowSystem::DesktopRevision() {
  if (ConnectionLost()) return WindowSystem::DesktopRevision();
  s_->SelectRootEvents();
  s_->Drain();
  // Not settled here: a revision is taken before a read, and the read settles (or walks).
  return s_->revision;
}

RawFacts XcbWindowSystem::State::Facts(Handle h, unsigned fields) { return FactsOf({h}, fields).front(); }

std::vector<RawFacts> XcbWindowSystem::State::FactsOf(const std::vector<Handle>& handles, unsigned fields) {
  auto facts = x11::FetchFacts(*conn, handles, fields);
  Drain();
  Remember(facts, fields);
  return facts;
}

void XcbWindowSystem::State::Remember(std::span<const RawFacts> facts, unsigned fields) {
  if (!(fields & kVisible)) return;
  for (const RawFacts& f : facts)
    if (f.exists && f.Iconic()) iconifyAsked.erase(f.handle);  // the manager has done it
  if (!(fields & kRect)) return;
  auto now = std::chrono::steady_clock::now();
  for (const RawFacts& f : facts) {
    if (!f.exists || !f.Managed() || f.Iconic() || f.maxVert || f.maxHorz || f.fullscreen || f.shaded) continue;
    auto it = normal.find(f.handle);
    if (it != normal.end() && it->second.asked && f.Outer() != it->second.outer &&
        now < *it->second.asked + kManagerTurn)
      continue;  // from before the move this program asked for
    normal[f.handle] = {f.Outer(), f.frame, f.gtk, std::nullopt};
  }
}

// Where a window this program did not withdraw (never mapped, or unmapped by its own client)
// will be once shown: the frame it had when last seen, else the one a manager wrote on it,
// else the one the manager tells when asked.
void XcbWindowSystem::State::ExpectFrames(std::span<RawFacts> facts) {
  auto awaitsFrame = [this](const RawFacts& f) {
    return f.exists && !f.Managed() && f.mapState == XCB_MAP_STATE_UNMAPPED && !f.overrideRedirect &&
           !withdrawn.count(f.handle);
  };
  std::vector<Handle> ask;
  for (RawFacts& f : facts) {
    if (!awaitsFrame(f)) continue;
    if (auto seen = normal.find(f.handle); seen != normal.end()) f.frame = seen->second.frame;
    else if (!f.frameSet && !frameAsked.count(f.handle)) ask.push_back(f.handle);
    f.frameToCome = normal.count(f.handle) || f.frameSet;
  }
  if (ask.empty()) return;
  frameAsked.insert(ask.begin(), ask.end());
  auto told = RequestFrameExtents(*this, ask, false);
  for (RawFacts& f : facts)
    if (auto it = told.find(f.handle); it != told.end() && awaitsFrame(f)) {
      f.frame = it->second;
      f.frameToCome = true;
    }
}

void XcbWindowSystem::State::AskedNormal(Handle h, const Rect& outer, const RawFacts& f) {
  auto it = normal.find(h);
  NormalSeen seen = it != normal.end() ? it->second : NormalSeen{{}, f.frame, f.gtk, std::nullopt};
  seen.outer = outer;
  seen.asked = std::chrono::steady_clock::now();
  normal[h] = seen;
}

namespace {

// A window this program withdrew keeps the rectangle it had, as a hidden window does; a
// minimised one has its normal rectangle (Openbox moves the frame while it animates an
// iconify, and a move while minimised is carried out once it is back).
WindowFacts WithMemory(const RawFacts& raw, const XcbWindowSystem::State& s) {
  WindowFacts f = raw.ToFacts();
  auto it = s.withdrawn.find(raw.handle);
  if (f.exists && !f.visible && it != s.withdrawn.end()) f.rect = it->second.outer;
  if (auto seen = s.normal.find(raw.handle); f.exists && f.minimised && !f.maximised && seen != s.normal.end())
    f.rect = seen->second.outer;
  return f;
}

}  // namespace

std::vector<Handle> XcbWindowSystem::TopLevelWindows() {
  std::vector<Handle> out;
  for (const WindowFacts& f : Snapshot(0)) out.push_back(f.handle);
  return out;
}

std::vector<WindowFacts> XcbWindowSystem::Snapshot(unsigned fields) {
  if (ConnectionLost()) return {};
  // What the walk learnt while finding the clients is not asked again.
  std::vector<int> known;
  x11::TreeSeen tree;
  // What joined since the last tree is not looked for: those who asked before are told to walk.
  if (std::exchange(s_->unsettled, false)) s_->changes.Everything(s_->revision);
  auto windows = x11::TopLevels(s_->C(), &s_->frames, &known, &tree);
  s_->Walked(tree);
  // The walk's answers are in, so every change made before it is in the event queue: once
  // applied, what the cache holds is current and only the rest is asked.
  s_->Drain();
  s_->TakeNewStack();
  s_->facts.KeepOnly(windows);
  std::vector<Handle> handles(windows.begin(), windows.end());
  const std::unordered_set<Handle> walked(handles.begin(), handles.end());
  std::erase_if(s_->normal, [&](const auto& entry) { return !walked.count(entry.first); });
  std::vector<WindowFacts> out;
  out.reserve(handles.size());
  // Docks are the desktop's panels, not programs' windows: only the taskbar commands reach
  // them (through Docks()). Their type is kept with the other facts, so it costs nothing
  // once known.
  auto raws = x11::FetchFacts(s_->C(), handles, fields | x11::kWindowType, known, &s_->facts);
  if (fields & kRect) s_->ExpectFrames(raws);
  s_->listed.clear();
  for (const RawFacts& raw : raws) {
    if (raw.dock) continue;
    out.push_back(WithMemory(raw, *s_));
    s_->listed.insert(raw.handle);
  }
  s_->walked = true;
  s_->Drain();
  s_->Remember(raws, fields);
  return out;
}

std::vector<WindowFacts> XcbWindowSystem::Query(const std::vector<Handle>& handles, unsigned fields) {
  std::vector<WindowFacts> out;
  out.reserve(handles.size());
  if (ConnectionLost()) {
    for (Handle h : handles) {
      out.emplace_back();
      out.back().handle = h;
    }
    return out;
  }
  // A rectangle is read with the states: a normal one is the restore rectangle later.
  auto raws = x11::FetchFacts(s_->C(), handles, fields & kRect ? fields | kVisible : fields);
  // Its answers are in, so the events from before them are queued: a window destroyed since
  // takes its memories with it before another with its id is answered from them.
  s_->Drain();
  if (fields & kRect) s_->ExpectFrames(raws);
  for (const RawFacts& raw : raws) out.push_back(WithMemory(raw, *s_));
  s_->Drain();
  s_->Remember(raws, fields & kRect ? fields | kVisible : fields);
  return out;
}


Placement XcbWindowSystem::GetPlacement(Handle h) {
  WindowFacts f = QueryOne(h, kVisible | kRect);
  Placement p;
  if (!f.exists) return p;
  p.state = f.minimised ? ShowState::Minimised : f.maximised ? ShowState::Maximised : ShowState::Normal;
  p.normal = f.rect;
  // Not invented: without a normal rectangle seen, a maximised window reports where it is.
  // Fullscreen and one-way maximised are normal windows away from their normal rectangle.
  const bool zoomed = f.states & (kStateFullscreen | kStateMaxVert | kStateMaxHorz | kStateShaded);
  if (auto it = s_->normal.find(h); (p.state != ShowState::Normal || (zoomed && f.visible)) && it != s_->normal.end())
    p.normal = it->second.outer;
  return p;
}

std::vector<Handle> XcbWindowSystem::Children(Handle h) {
  if (!h || ConnectionLost()) return {};
  xcb_connection_t* c = s_->C().Raw();
  s_->C().CountRoundTrip();
  x11::Reply<xcb_query_tree_reply_t> reply(
      xcb_query_tree_reply(c, xcb_query_tree_unchecked(c, h), nullptr));
  s_->Drain();
  if (!reply) return {};
  const xcb_window_t* kids = xcb_query_tree_children(reply.get());
  return {kids, kids + xcb_query_tree_children_length(reply.get())};
}

std::vector<Monitor> XcbWindowSystem::Monitors() {
  auto heads = s_->monitors.Get(s_->C());
  s_->Drain();
  return heads;
}

Rect XcbWindowSystem::ScreenRect() {
  if (ConnectionLost()) return {};
  xcb_connection_t* c = s_->C().Raw();
  s_->C().CountRoundTrip();
  x11::Reply<xcb_get_geometry_reply_t> geo(
      xcb_get_geometry_reply(c, xcb_get_geometry_unchecked(c, s_->C().Root()), nullptr));
  if (!geo) return {};
  return Rect::FromSize(0, 0, geo->width, geo->height);
}

namespace {

struct TypedWindow {
  Handle handle;
  bool desktop = false, dock = false, strut = false;
};

// The window types (and struts) of every top-level window, in one batch.
std::vector<TypedWindow> TypesOf(x11::Connection& conn, const std::vector<xcb_window_t>& windows) {
  xcb_connection_t* c = conn.Raw();
  const x11::Atoms& a = conn.A();
  struct Cookies {
    xcb_get_property_cookie_t type, strut, partial;
  };
  std::vector<Cookies> cookies;
  for (xcb_window_t w : windows)
    cookies.push_back({x11::RequestProperty(c, w, a._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 0, 32),
                       x11::RequestProperty(c, w, a._NET_WM_STRUT, XCB_ATOM_CARDINAL, 0, 4),
                       x11::RequestProperty(c, w, a._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12)});
  conn.CountRoundTrip();
  std::vector<TypedWindow> out;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    TypedWindow t{windows[i]};
    auto types = x11::TakeProperty(c, cookies[i].type);
    for (uint32_t type : types.Longs()) {
      t.desktop = t.desktop || type == a._NET_WM_WINDOW_TYPE_DESKTOP;
      t.dock = t.dock || type == a._NET_WM_WINDOW_TYPE_DOCK;
    }
    auto anyNonZero = [](std::span<const uint32_t> v) {
      for (std::size_t k = 0; k < v.size() && k < 4; ++k)
        if (v[k]) return true;
      return false;
    };
    auto strut = x11::TakeProperty(c, cookies[i].strut);
    auto partial = x11::TakeProperty(c, cookies[i].partial);
    t.strut = anyNonZero(strut.Longs()) || anyNonZero(partial.Longs());
    out.push_back(t);
  }
  return out;
}

}  // namespace

Handle XcbWindowSystem::DesktopWindow() {
  if (ConnectionLost()) return 0;
  auto windows = x11::TopLevels(s_->C(), &s_->frames);
  for (const auto& t : TypesOf(s_->C(), windows))
    if (t.desktop) return t.handle;
  return 0;
}

namespace {
uint32_t RootCardinal(x11::Connection& conn, xcb_atom_t property, uint32_t otherwise) {
  auto cookie = x11::RequestProperty(conn.Raw(), conn.Root(), property, XCB_ATOM_CARDINAL, 0, 1);
  conn.CountRoundTrip();
  return x11::TakeProperty(conn.Raw(), cookie).FirstLong().value_or(otherwise);
}
}  // namespace

std::uint32_t XcbWindowSystem::DesktopCount() {
  if (ConnectionLost()) return 1;
  return std::max<uint32_t>(1, RootCardinal(s_->C(), s_->C().A()._NET_NUMBER_OF_DESKTOPS, 1));
}

std::uint32_t XcbWindowSystem::CurrentDesktop() {
  if (ConnectionLost()) return kAllDesktops;
  return RootCardinal(s_->C(), s_->C().A()._NET_CURRENT_DESKTOP, kAllDesktops);
}

bool XcbWindowSystem::IsDesktopWindow(Handle h) {
  if (!h || ConnectionLost()) return false;
  auto types = TypesOf(s_->C(), {h});
  s_->Drain();
  return types.front().desktop;
}

std::vector<DockInfo> XcbWindowSystem::Docks() {
  if (ConnectionLost()) return {};
  auto windows = x11::TopLevels(s_->C(), &s_->frames);
  std::vector<DockInfo> docks;
  std::vector<Handle> handles;
  for (const auto& t : TypesOf(s_->C(), windows)) {
    if (!t.dock) continue;
    docks.push_back({t.handle, {}, t.strut});
    handles.push_back(t.handle);
  }
  auto facts = Query(handles, kRect);
  for (std::size_t i = 0; i < docks.size(); ++i) docks[i].rect = facts[i].rect;
  return docks;
}

Rect XcbWindowSystem::WorkArea() {
  const Rect screen = ScreenRect();
  if (ConnectionLost()) return screen;
  xcb_connection_t* c = s_->C().Raw();
  const x11::Atoms& a = s_->C().A();
  const xcb_window_t root = s_->C().Root();
  // One batch: the areas of every desktop, and which desktop is current.
  auto areas = x11::RequestProperty(c, root, a._NET_WORKAREA, XCB_ATOM_CARDINAL, 0, 4 * 64);
  auto current = x11::RequestProperty(c, root, a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 0, 1);
  s_->C().CountRoundTrip();
  auto areaLongs = x11::TakeProperty(c, areas);
  auto currentLongs = x11::TakeProperty(c, current);
  const std::span<const uint32_t> v = areaLongs.Longs();
  std::size_t desktop = currentLongs.Longs().empty() ? 0 : currentLongs.Longs()[0];
  if (4 * desktop + 4 > v.size()) desktop = 0;
  if (v.size() < 4) return screen;
  const std::span<const uint32_t> area = v.subspan(4 * desktop, 4);
  // Cardinals: x, y, width, height. An area that is not inside the screen is not believed.
  const Rect r = Rect::FromSize(static_cast<int>(area[0]), static_cast<int>(area[1]),
                                static_cast<int>(area[2]), static_cast<int>(area[3]));
  if (area[2] == 0 || area[3] == 0 || area[0] > 0x7fff || area[1] > 0x7fff || area[2] > 0x7fff ||
      area[3] > 0x7fff || r.left < screen.left || r.top < screen.top || r.right > screen.right ||
      r.bottom > screen.bottom)
    return screen;
  return r;
}

int XcbWindowSystem::EventFd() { return xcb_get_file_descriptor(s_->C().Raw()); }

void XcbWindowSystem::State::NoteRemap(const xcb_generic_event_t& ev) {
  if (askedMoves.empty()) return;
  const uint8_t type = ev.response_type & 0x7F;
  if (type != XCB_REPARENT_NOTIFY && type != XCB_MAP_NOTIFY && type != XCB_CONFIGURE_NOTIFY &&
      type != XCB_DESTROY_NOTIFY)
    return;
  Handle h = WindowOf(ev);
  auto it = askedMoves.find(h);
  if (it == askedMoves.end()) return;
  if (std::chrono::steady_clock::now() > it->second.when + kManagerTurn * 2 || type == XCB_DESTROY_NOTIFY) {
    askedMoves.erase(it);
    return;
  }
  // Withdrawn by its client and taken again (the reparent to the root may have come before
  // the selection, the one into a frame does not), then mapped or placed: looked at again.
  if (type == XCB_REPARENT_NOTIFY) it->second.reparented = true;
  else if (it->second.reparented && it->second.resent < 2) movesToResend.insert(h);
}

void XcbWindowSystem::ProcessEvents() {
  if (ConnectionLost()) return;
  s_->Drain();
  ResendDroppedMoves();
}

// What xcb read along with replies lies in its queue, and the descriptor does not wake the
// program for it: heard here, then weighed by what the program's handling would take.
bool XcbWindowSystem::EventsPending() {
  if (ConnectionLost()) return false;
  s_->Drain(false);
  const State::Feed& feed = s_->feed;
  return (s_->grabbing && s_->press) || !s_->movesToResend.empty() ||
         (feed.started && (feed.listChanged || !feed.renamed.empty()));
}

bool XcbWindowSystem::ConnectionLost() { return s_->C().Lost(); }

}  // namespace tess
