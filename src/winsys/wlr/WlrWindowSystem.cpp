/*
 * Lists and drives windows over Wayland through the wlroots foreign toplevel protocol. Connect
 * binds the manager and a seat, and the listeners then keep one Toplevel per window. Property
 * events write to a Toplevel's pending state, and Done moves that to its current state and tells
 * feed_, from which arrivals, revisions and changes are answered. Queries read the current state,
 * while commands look a window up by handle, send a request on its proxy and wait for a round
 * trip. The listeners run only while the display is dispatched, so any call that does so may add,
 * change or free Toplevels.
 */
#include "winsys/wlr/WlrWindowSystem.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "winsys/TextDecode.h"
#include "winsys/TextMarks.h"
#include "wlr-foreign-toplevel-client.h"

namespace tess {

namespace {

using Toplevel = WlrWindowSystem::Toplevel;
// The highest version bound, as kToplevelListener has handlers only up to the parent event. Bind
// takes the lower of this and what the compositor offers: 1 stays 1, 4 becomes 3.
constexpr uint32_t kManagerVersion = 3;

// The data pointer is the one Added gave with the listener. Each Toplevel has its own heap
// allocation, so the pointer holds while toplevels_ grows.
Toplevel& Of(void* data) { return *static_cast<Toplevel*>(data); }

// Writes to pending only: queries go on answering the old title until Done, so a half-told update
// is not seen. A null title counts as empty.
void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
  Of(data).pending.title = DecodeText(title ? title : "", TextEncoding::Utf8, kMaxTitleBytes);
}
void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* id) {
  Of(data).pending.appId = DecodeText(id ? id : "", TextEncoding::Utf8, kMaxClassBytes);
}
// Which output a window is on is not kept, but the slot needs a function: libwayland calls through
// the table and aborts on a null entry.
void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
// Each event carries the full set of states, not a difference, so all four flags are cleared
// before the array is read. An array of 8 bytes holds two values: with maximised and activated in
// it, minimised and full screen end up false. Values not known here are skipped.
void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  WlrWindowSystem::State& s = Of(data).pending;
  s.maximised = s.minimised = s.activated = s.fullScreen = false;
  const auto* values = static_cast<const uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
    switch (values[i]) {
      case ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MAXIMIZED: s.maximised = true; break;
      case ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED: s.minimised = true; break;
      case ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED: s.activated = true; break;
      case ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN: s.fullScreen = true; break;
      default: break;
    }
  }
}
void OnDone(void* data, zwlr_foreign_toplevel_handle_v1*) { Of(data).owner->Done(Of(data)); }
// Closed frees the Toplevel behind data, so nothing may use data after this call.
void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*) { Of(data).owner->Closed(Of(data)); }
void OnParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

// The entries go by position, in the order the protocol declares its events. OnOutput stands
// twice, for entering and for leaving an output.
const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
    OnTitle, OnAppId, OnOutput, OnOutput, OnState, OnDone, OnClosed, OnParent};

void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* proxy) {
  static_cast<WlrWindowSystem*>(data)->Added(proxy);
}
void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1*) {
  static_cast<WlrWindowSystem*>(data)->Finished();
}
const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {OnToplevel, OnFinished};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  static_cast<WlrWindowSystem*>(data)->Bind(registry, name, interface, version);
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Offered(): only notes whether the manager's global is there.
void OnProbeGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  // Globals are told by interface name; the numeric name is only good for binding, which the probe
  // does not do.
  if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0)
    *static_cast<bool*>(data) = true;
}
const wl_registry_listener kProbeListener = {OnProbeGlobal, OnGlobalRemove};

}  // namespace

// Asks on a short connection of its own to the default display and binds nothing. The round trip
// returns after the registry has announced its globals, so the answer is settled by then; without
// it `offered` would still be false. No display also means false.
bool WlrWindowSystem::Offered() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  bool offered = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kProbeListener, &offered);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return offered;
}

// Null on failure, with the reason in `why` when the caller gave one. Two round trips are needed:
// the first brings the globals and so runs Bind, and only then can the compositor answer the bound
// manager with its windows, which the second waits for.
std::unique_ptr<WlrWindowSystem> WlrWindowSystem::Connect(const std::string& name,
                                                          std::string* why) {
  wl_display* display = wl_display_connect(name.empty() ? nullptr : name.c_str());
  if (!display) {
    if (why) *why = "cannot connect to the Wayland display";
    return nullptr;
  }
  // From here ws owns the display: the early return below leaves the disconnecting to the
  // destructor, which copes with a manager or seat that was not bound.
  std::unique_ptr<WlrWindowSystem> ws(new WlrWindowSystem(display));
  ws->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(ws->registry_, &kRegistryListener, ws.get());
  wl_display_roundtrip(display);
  if (!ws->manager_) {
    if (why) *why = "the compositor offers no zwlr_foreign_toplevel_manager_v1";
    return nullptr;
  }
  wl_display_roundtrip(display);  // the toplevels and their first states
  return ws;
}

void WlrWindowSystem::Bind(wl_registry* registry, uint32_t name, const char* interface,
                           uint32_t version) {
  // Only the first manager and the first seat are taken; a second seat is ignored.
  if (!manager_ && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
    manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
        registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
        std::min(version, kManagerVersion)));
    // Set before control returns to dispatching: events for a proxy without a listener are
    // dropped, and the windows open at the start would be missed.
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManagerListener, this);
  } else if (!seat_ && std::strcmp(interface, wl_seat_interface.name) == 0) {
    // The seat serves only as the argument of activate, so version 1 is enough and it gets no
    // listener. It may stay null, which the commands check before activating.
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

// Proxies go before the connection they belong to. Stop is sent only while the manager has not
// finished by itself. The destroy requests are merely buffered, and disconnecting does not send
// them, hence the flush.
WlrWindowSystem::~WlrWindowSystem() {
  for (auto& t : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(t->proxy);
  if (manager_ && !finished_) zwlr_foreign_toplevel_manager_v1_stop(manager_);
  if (manager_) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

// Each refusal carries the text that explains it. Minimise and Maximise are refused only when
// SWAYSOCK is set and not empty; the variable is read at each call.
CapabilitySet WlrWindowSystem::Capabilities() const {
  const std::string noRect = TESS_TRANSLATE_NOOP(
      "tess::Capabilities", "this desktop's window list (wlroots foreign toplevels) has no window rectangles");
  CapabilitySet set;
  set.Deny(Capability::ProgramPath,
           TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop tells no program which process owns a window"))
      .Deny(Capability::Icon,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop hands no window icons to other programs"))
      .Deny(Capability::Rectangle, noRect)
      .Deny(Capability::MoveSize,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program move or size a window"))
      .Deny(Capability::HideShow,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program hide a window"))
      .Deny(Capability::OnTop,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program keep a window on top"))
      .Deny(Capability::Bottom,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program lower a window"))
      .Deny(Capability::Rename,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program rename a window"))
      .Deny(Capability::PointAndAct,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program grab the pointer"))
      .Deny(Capability::Docks,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop's panels are not windows another program can hide"))
      .Deny(Capability::ScreenSaver,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop starts its screen saver itself"))
      .Deny(Capability::StartMenu,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop lets no program press keys"))
      .Deny(Capability::DesktopWindow,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop has no desktop window another program can hide"))
      .Deny(Capability::Desktops,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop tells no program which workspace a window is on"))
      .Deny(Capability::Sticky,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop tells no program which windows are on every workspace"))
      .Deny(Capability::Shade,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop has no rolled-up windows"))
      .Deny(Capability::Fullscreen,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this backend does not keep a window's full screen"))
      .Deny(Capability::MaximiseOneWay,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "this desktop has no windows maximised one way"));
  // sway offers the protocol but takes neither request (its own backend is the richer one).
  if (const char* sock = std::getenv("SWAYSOCK"); sock && *sock)
    set.Deny(Capability::Minimise, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no minimised state"))
        .Deny(Capability::Maximise, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no maximised state"));
  return set;
}

// ---- Protocol events --------------------------------------------------------------------

void WlrWindowSystem::Added(zwlr_foreign_toplevel_handle_v1* proxy) {
  // The window stays out of Find and TopLevelWindows until its first Done sets `announced`, since
  // its title and states have yet to come.
  auto t = std::make_unique<Toplevel>();
  t->owner = this;
  // The handle is a count of this object's own, as the bound protocol version gives no number to
  // identify a window by.
  t->handle = nextHandle_++;
  t->proxy = proxy;
  // The raw pointer stays good after the move below: moving the unique_ptr does not move the
  // Toplevel.
  zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &kToplevelListener, t.get());
  toplevels_.push_back(std::move(t));
}

// Ends a batch of property events. The first one announces the window as an arrival; later ones
// are compared with the current state, and a batch that changed nothing leaves the feed, and with
// it the revision, alone.
void WlrWindowSystem::Done(Toplevel& t) {
  if (!t.announced) {
    t.announced = true;
    t.current = t.pending;
    feed_.Appeared(t.handle);
    return;
  }
  if (t.current == t.pending) return;
  // A new app id counts as a rename too, though `fields` below keeps title and class apart.
  const bool renamed = t.current.title != t.pending.title || t.current.appId != t.pending.appId;
  if (renamed) feed_.Renamed(t.handle);
  // Activation reorders the list (the active window comes first).
  const bool reordered = t.current.activated != t.pending.activated;
  const bool states = t.current.maximised != t.pending.maximised || t.current.minimised != t.pending.minimised ||
                      t.current.fullScreen != t.pending.fullScreen;
  // When only activation moved, `fields` is 0 and `reordered` is true; when a window is maximised
  // and retitled in one batch, the title, visible and rectangle bits are all set. This must be
  // worked out before current is overwritten.
  const unsigned fields = (t.current.title != t.pending.title ? kTitle : 0u) |
                          (t.current.appId != t.pending.appId ? kClass : 0u) | (states ? kVisible | kRect : 0u);
  t.current = t.pending;
  feed_.Changed(t.handle, reordered, fields);
}

void WlrWindowSystem::Closed(Toplevel& t) {
  // Copied first, because the erase below frees t and the feed still needs the handle.
  const Handle h = t.handle;
  zwlr_foreign_toplevel_handle_v1_destroy(t.proxy);
  std::erase_if(toplevels_, [&](const auto& p) { return p->handle == h; });
  // Reported as a change of order, since the list has lost an entry.
  feed_.Changed(h, true);
}

// ---- Queries ----------------------------------------------------------------------------

WlrWindowSystem::Toplevel* WlrWindowSystem::Find(Handle h) {
  // Looks only at what has been dispatched so far. The pointer is good until the next dispatch,
  // which may run Closed and free it: the commands therefore send their requests first and leave t
  // alone after Roundtrip.
  for (auto& t : toplevels_)
    if (t->handle == h && t->announced) return t.get();
  return nullptr;
}

// Fields this protocol cannot fill, such as the rectangle, keep their defaults even when asked
// for. A known window counts as visible, also when minimised.
WindowFacts WlrWindowSystem::Facts(const Toplevel& t, unsigned fields) const {
  WindowFacts f;
  f.handle = t.handle;
  f.exists = true;
  if (fields & kTitle) f.title = t.current.title;
  if (fields & kClass) f.className = t.current.appId;
  if (fields & kVisible) {
    f.visible = true;
    f.minimised = t.current.minimised;
    f.maximised = t.current.maximised;
  }
  return f;
}

// No stacking order is told: the active window first, then the others as they opened.
std::vector<Handle> WlrWindowSystem::TopLevelWindows() {
  ProcessEvents();
  std::vector<Handle> out;
  // Two passes over the opening order: with 1, 2 and 3 opened in turn and 3 active, the answer is
  // 3, 1, 2.
  for (const auto& t : toplevels_)
    if (t->announced && t->current.activated) out.push_back(t->handle);
  for (const auto& t : toplevels_)
    if (t->announced && !t->current.activated) out.push_back(t->handle);
  return out;
}

// Query reads events once more, so a window that closes after the list was made comes back with
// only its handle set.
std::vector<WindowFacts> WlrWindowSystem::Snapshot(unsigned fields) {
  return Query(TopLevelWindows(), fields);
}

// One answer per handle, in the order asked and with repeats kept, so callers can match them by
// index. An unknown handle gets facts with nothing but the handle filled in.
std::vector<WindowFacts> WlrWindowSystem::Query(const std::vector<Handle>& handles,
                                                unsigned fields) {
  ProcessEvents();
  std::vector<WindowFacts> out;
  for (Handle h : handles) {
    const Toplevel* t = Find(h);
    WindowFacts gone;
    gone.handle = h;
    out.push_back(t ? Facts(*t, fields) : gone);
  }
  return out;
}

// Minimised wins over maximised when a window is both. The rectangle keeps its default, as does
// everything for an unknown handle. No events are read here.
Placement WlrWindowSystem::GetPlacement(Handle h) {
  Placement p;
  if (const Toplevel* t = Find(h)) {
    if (t->current.minimised) p.state = ShowState::Minimised;
    else if (t->current.maximised) p.state = ShowState::Maximised;
  }
  return p;
}

// The same plain square for every program. The pixel vector must hold width times height entries,
// here 1024.
ArgbImage WlrWindowSystem::ProgramIcon(const std::string&) {
  return {32, 32, std::vector<std::uint32_t>(32 * 32, 0xFFC0C0C0u)};
}

// ---- Commands ---------------------------------------------------------------------------

void WlrWindowSystem::Roundtrip() {
  // Blocks until the compositor has handled the requests sent so far, so the events it sent before
  // answering are dispatched by the time a command returns. Skipped on a lost connection.
  if (!ConnectionLost()) wl_display_roundtrip(display_);
}

void WlrWindowSystem::ShowWindow(Handle h, ShowCommand cmd) {
  Toplevel* t = Find(h);
  if (!t) return;
  auto* p = t->proxy;
  switch (cmd) {
    case ShowCommand::ShowMinimized:
      zwlr_foreign_toplevel_handle_v1_set_minimized(p);
      break;
    case ShowCommand::ShowMaximized:
      // Un-minimised first, so that the window is on show when it is maximised and, given a seat,
      // activated.
      zwlr_foreign_toplevel_handle_v1_unset_minimized(p);
      zwlr_foreign_toplevel_handle_v1_set_maximized(p);
      if (seat_) zwlr_foreign_toplevel_handle_v1_activate(p, seat_);
      break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
      // A minimised window comes back in the state it had; any other leaves maximised.
      if (t->current.minimised) zwlr_foreign_toplevel_handle_v1_unset_minimized(p);
      else zwlr_foreign_toplevel_handle_v1_unset_maximized(p);
      if (seat_) zwlr_foreign_toplevel_handle_v1_activate(p, seat_);
      break;
    default:
      return;  // hiding and showing are not offered
  }
  Roundtrip();
}

// Activation is the only way to raise a window here, so a call that asks for no activation does
// nothing, and a minimised window is left as it is.
void WlrWindowSystem::SetWindowPos(Handle h, ZOrder z, bool noActivate) {
  Toplevel* t = Find(h);
  if (t && z == ZOrder::TopMost && !noActivate && !t->current.minimised) BringWindowToTop(h);
}

// Only the state is applied; the rectangle in p is ignored. Unlike ShowWindow this does not
// activate the window, and Normal clears both minimised and maximised, whatever the window had.
void WlrWindowSystem::SetPlacement(Handle h, const Placement& p) {
  Toplevel* t = Find(h);
  if (!t) return;
  switch (p.state) {
    case ShowState::Minimised:
      zwlr_foreign_toplevel_handle_v1_set_minimized(t->proxy);
      break;
    case ShowState::Maximised:
      zwlr_foreign_toplevel_handle_v1_unset_minimized(t->proxy);
      zwlr_foreign_toplevel_handle_v1_set_maximized(t->proxy);
      break;
    case ShowState::Normal:
      zwlr_foreign_toplevel_handle_v1_unset_minimized(t->proxy);
      zwlr_foreign_toplevel_handle_v1_unset_maximized(t->proxy);
      break;
  }
  Roundtrip();
}

// The activate request must name a seat; without one the call does nothing.
void WlrWindowSystem::BringWindowToTop(Handle h) {
  Toplevel* t = Find(h);
  if (!t || !seat_) return;
  zwlr_foreign_toplevel_handle_v1_activate(t->proxy, seat_);
  Roundtrip();
}

void WlrWindowSystem::RequestClose(Handle h) {
  Toplevel* t = Find(h);
  if (!t) return;
  // A request the program may refuse or delay: the Toplevel stays listed until the compositor
  // reports it closed.
  zwlr_foreign_toplevel_handle_v1_close(t->proxy);
  Roundtrip();
}

// ---- Events -----------------------------------------------------------------------------

int WlrWindowSystem::EventFd() { return wl_display_get_fd(display_); }

// Reads what has arrived without waiting. prepare_read fails while events are still queued, so
// those are dispatched first; the flush sends our own requests before the socket is looked at.
void WlrWindowSystem::ProcessEvents() {
  if (ConnectionLost()) return;
  while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
  wl_display_flush(display_);
  pollfd pfd{wl_display_get_fd(display_), POLLIN, 0};
  // Each successful prepare_read must be paired with a read or a cancel, or another reader of this
  // display would wait for it. A hang-up also makes poll return above 0, and the read then records
  // the error that ConnectionLost sees.
  if (::poll(&pfd, 1, 0) > 0) wl_display_read_events(display_);
  else wl_display_cancel_read(display_);
  // read_events only queues the events; the listeners run here.
  wl_display_dispatch_pending(display_);
}

// A round trip reads and dispatches every event before its answer: what it heard waits in
// the arrivals.
bool WlrWindowSystem::EventsPending() {
  if (ConnectionLost()) return false;
  // Does not read the socket. Events already taken off it no longer wake a poll on EventFd, so a
  // caller must ask here before it sleeps.
  wl_display_dispatch_pending(display_);
  return feed_.ArrivalsWaiting();
}

WindowArrivals WlrWindowSystem::TakeWindowArrivals() {
  ProcessEvents();
  return feed_.TakeArrivals();
}

uint64_t WlrWindowSystem::DesktopRevision() {
  ProcessEvents();
  return feed_.Revision();
}

DesktopChanges WlrWindowSystem::ChangesSince(uint64_t revision) {
  // Events are read first, so the answer covers what has reached the socket up to this call.
  ProcessEvents();
  return feed_.Since(revision);
}

// A display error is fatal and stays set, so the connection does not recover. A finished manager
// counts as lost even while the display works, because it reports no more windows.
bool WlrWindowSystem::ConnectionLost() { return finished_ || wl_display_get_error(display_) != 0; }

}  // namespace tess
