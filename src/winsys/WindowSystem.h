// The window-system facade: every question and command the program puts to the desktop.
// Plain C++: no Qt and no xcb types here. Backends sit beside it: XcbWindowSystem (winsys/x11)
// and the Wayland compositors' (winsys/sway, ...) for real desktops, FakeDesktop (winsys/fake)
// for tests. Capabilities() says which commands a desktop can carry out.
//
// Handles are client windows (the window carrying WM_STATE), never frames; 0 is none.
// A window that has gone away gives empty answers: empty title and class, not visible,
// an empty rectangle, no path. Nothing here throws for a vanished window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "winsys/TextMarks.h"

namespace tess {

using Handle = std::uint32_t;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left, top, right, bottom in screen pixels (right and bottom exclusive).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  static Rect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ShowState { Normal = 1, Minimised = 2, Maximised = 3 };

// GetWindowPlacement / SetWindowPlacement: the show state and the normal outer rectangle. The
// normal rectangle of a maximised or minimised window is the last one seen normal; a window
// that opened maximised and was never seen normal reports where it is (not invented).
struct Placement {
  ShowState state = ShowState::Normal;
  Rect normal;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// ShowWindow's commands, numbered as the program's stored data and callers know them.
enum class ShowCommand {
  Hide = 0,           // withdraw; shown again in the state and at the rectangle it had
  ShowNormal = 1,     // map, activate; a minimised or hidden window back to its state
                      // (maximised stays so), any other cleared of maximised and fullscreen
  ShowMinimized = 2,  // map, iconify
  ShowMaximized = 3,  // map, de-iconify, maximise, activate
  Show = 5,           // map, state unchanged: never restores a minimised window
  Restore = 9,        // as ShowNormal
};

// SetWindowPos's insert-after values. Every call also shows the window (SWP_SHOWWINDOW), and
// none de-iconifies it. Only TopMost without noActivate takes the focus, and only for a window
// that is not minimised (activation raises on X11).
enum class ZOrder {
  TopMost = -1,    // add "above" and raise
  NoTopMost = -2,  // remove "above"
  Bottom = 1,      // remove "above" and lower to the bottom
};

// What a walk should fetch. Each field costs requests; ask only for what is used.
enum WindowField : unsigned {
  kTitle = 1u << 0,
  kClass = 1u << 1,
  kVisible = 1u << 2,   // also fills minimised and maximised
  kRect = 1u << 3,
  kPid = 1u << 4,
  kPath = 1u << 5,      // implies kPid
  kAllFields = 0xFFu,
};

// Virtual desktops (workspaces) are numbered from 0. kAllDesktops: on every desktop (sticky),
// or a desktop that does not tell.
inline constexpr std::uint32_t kAllDesktops = 0xFFFFFFFFu;

// States the window manager holds beyond the show state, as WindowFacts::states tells them.
enum WindowState : unsigned {
  kStateSticky = 1u << 0,      // on every desktop
  kStateShaded = 1u << 1,      // rolled up to its title bar
  kStateFullscreen = 1u << 2,  // covers its head, no frame
  kStateMaxVert = 1u << 3,     // maximised in one direction (both: maximised)
  kStateMaxHorz = 1u << 4,
  kStateAbove = 1u << 5,       // kept above normal windows
};

struct WindowFacts {
  Handle handle = 0;
  bool exists = false;
  std::string title;      // UTF-8; empty means untitled
  std::string className;  // the class part of WM_CLASS, at most 99 bytes
  bool visible = false;   // IsWindowVisible: normal or iconic, or viewable without WM_STATE
  bool minimised = false; // IsIconic
  bool maximised = false; // IsZoomed
  Rect rect;              // outer rectangle, frame included
  int pid = 0;            // 0 when unknown
  std::string path;       // /proc/PID/exe target, empty when unknown
  // With kVisible: its desktop and its states. A window on another desktop than the
  // current one is neither minimised nor hidden for the program: it is on that desktop.
  std::uint32_t desktop = kAllDesktops;
  unsigned states = 0;    // WindowState flags
};

// 32-bit ARGB pixels, row by row, as _NET_WM_ICON carries them. Empty when width or height is 0.
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// A panel (window of type DOCK). hasStrut: it reserves screen space, so it counts as
// "always shown"; without a strut it counts as auto-hide.
struct DockInfo {
  Handle handle = 0;
  Rect rect;
  bool hasStrut = false;
};

// What TakeWindowArrivals reports.
struct WindowArrivals {
  std::vector<Handle> appeared;  // taken by the window manager
  std::vector<Handle> renamed;   // listed before; its title or class was set
  bool Empty() const { return appeared.empty() && renamed.empty(); }
};

// A window ChangesSince names, with the fields of its facts that may now be answered
// otherwise (WindowField bits; kPath goes with kPid).
struct ChangedWindow {
  Handle handle = 0;
  unsigned fields = kAllFields;
  friend bool operator==(const ChangedWindow&, const ChangedWindow&) = default;
};

// A window that joined the walk: it comes just after `after` in the walk's order (topmost
// first), 0 when first.
struct AppearedWindow {
  Handle handle = 0;
  Handle after = 0;
  friend bool operator==(const AppearedWindow&, const AppearedWindow&) = default;
};

// What ChangesSince reports.
struct DesktopChanges {
  // The set of top-level windows or their order may differ otherwise than by `appeared`
  // (or the backend cannot tell what changed): only a whole walk answers. The lists are
  // then empty.
  bool everything = true;
  std::vector<ChangedWindow> windows;  // top-level windows whose facts may differ, each once
  // Windows that joined the walk, oldest first, each placed as it was at its arrival (after
  // a window that was there then, perhaps one listed before it here). Every fact of theirs is
  // new; none of them is also in `windows`. The other windows keep their order.
  std::vector<AppearedWindow> appeared;
  bool Names(Handle h) const {
    for (const auto& w : windows)
      if (w.handle == h) return true;
    return false;
  }
};

// One head of the desktop (a monitor): its rectangle in root coordinates.
struct Monitor {
  Rect rect;
  bool primary = false;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// What a desktop lets a program do. X11 with an EWMH manager allows everything; a Wayland
// compositor allows what its own interface offers. Every command the program shows is enabled
// only when the capability it needs is there; otherwise it is disabled with the reason.
enum class Capability : std::size_t {
  List,         // the top-level windows
  Title,
  ClassName,    // WM_CLASS, or the app id on Wayland
  ProgramPath,  // the pid, and through it /proc/PID/exe
  Icon,
  Rectangle,    // the outer rectangle
  MoveSize,     // MoveWindow and SetPlacement's rectangle
  Minimise,
  Maximise,
  HideShow,     // withdraw and map again
  OnTop,        // always on top (ZOrder::TopMost, NoTopMost)
  Bottom,       // lower to the bottom (ZOrder::Bottom)
  Close,
  Rename,       // SetTitle
  Focus,        // BringWindowToTop
  ChangeFeed,   // events: TakeWindowArrivals, DesktopRevision, ChangesSince
  PointAndAct,  // GrabPointer, WindowFromPoint
  Docks,        // ShowDocks
  ScreenSaver,  // ActivateScreenSaver
  StartMenu,    // TapSuperKey
  DesktopWindow,  // a desktop window (type DESKTOP) to hide and show
  // Reported in WindowFacts and put back by SetStates:
  Desktops,        // virtual desktops (workspaces): desktop, DesktopCount, CurrentDesktop
  Sticky,          // on every desktop
  Shade,           // rolled up to the title bar
  Fullscreen,
  MaximiseOneWay,  // maximised vertically or horizontally only
  kCount
};

// For every capability: whether the desktop has it and, when not, the reason the user is shown
// ("sway has no minimised state"). A default-constructed set has everything.
class CapabilitySet {
 public:
  static CapabilitySet Everything() { return {}; }
  bool Has(Capability c) const { return reasons_[Index(c)].empty(); }
  // Empty when the desktop has it.
  const std::string& Reason(Capability c) const { return reasons_[Index(c)]; }
  // Takes c away; the reason must not be empty.
  CapabilitySet& Deny(Capability c, std::string reason) {
    const char* unnamed = TESS_TRANSLATE_NOOP("tess::Capabilities", "not available on this desktop");
    reasons_[Index(c)] = reason.empty() ? std::string(unnamed) : std::move(reason);
    return *this;
  }
  CapabilitySet& Allow(Capability c) {
    reasons_[Index(c)].clear();
    return *this;
  }
  friend bool operator==(const CapabilitySet&, const CapabilitySet&) = default;

 private:
  static std::size_t Index(Capability c) { return static_cast<std::size_t>(c); }
  std::array<std::string, static_cast<std::size_t>(Capability::kCount)> reasons_;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // What this desktop lets the program do; X11 and the fake have everything.
  virtual CapabilitySet Capabilities() const { return CapabilitySet::Everything(); }

  // ---- Queries --------------------------------------------------------------------------
  // The z-order walk (GetWindow first/next): top-level windows, topmost first. One snapshot.
  virtual std::vector<Handle> TopLevelWindows() = 0;
  // The walk and the facts of every window in one pipelined batch, in the walk's order.
  virtual std::vector<WindowFacts> Snapshot(unsigned fields) = 0;
  // Facts of a few windows, pipelined; same order as asked, vanished windows have exists false.
  virtual std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) = 0;
  WindowFacts QueryOne(Handle h, unsigned fields) {
    auto all = Query({h}, fields);
    return all.empty() ? WindowFacts{} : all.front();
  }

  // One fact of one window, asking Query for that field alone.
  bool IsWindow(Handle h) { return QueryOne(h, 0).exists; }
  std::string Title(Handle h) { return QueryOne(h, kTitle).title; }
  std::string ClassName(Handle h) { return QueryOne(h, kClass).className; }
  bool IsVisible(Handle h) { return QueryOne(h, kVisible).visible; }
  bool IsIconic(Handle h) { return QueryOne(h, kVisible).minimised; }
  bool IsZoomed(Handle h) { return QueryOne(h, kVisible).maximised; }
  Rect WindowRect(Handle h) { return QueryOne(h, kRect).rect; }
  std::string ProgramPath(Handle h) { return QueryOne(h, kPath).path; }

  // The normal rectangle is the backend's memory of the window, beyond what Query tells.
  virtual Placement GetPlacement(Handle h) = 0;
  // GW_CHILD then next sibling: the client's children, bottom to top.
  virtual std::vector<Handle> Children(Handle h) = 0;

  // The screen: the root window's size at (0, 0).
  virtual Rect ScreenRect() = 0;
  // The heads, the primary one first when there is one; never empty: a desktop that reports
  // no heads has one, the screen. Empty only when the display is gone.
  virtual std::vector<Monitor> Monitors() { return {{ScreenRect(), true}}; }
  // The desktop window (type DESKTOP), 0 when the desktop has none.
  virtual Handle DesktopWindow() = 0;
  // The virtual desktops: how many, and the one shown (kAllDesktops: the desktop has none).
  virtual std::uint32_t DesktopCount() { return 1; }
  virtual std::uint32_t CurrentDesktop() { return 0; }
  virtual bool IsDesktopWindow(Handle h) = 0;
  // The panels (type DOCK), with their struts.
  virtual std::vector<DockInfo> Docks() = 0;
  // The screen less what panels and the manager's own bars reserve (_NET_WORKAREA of the
  // current desktop); the screen when the manager tells none.
  virtual Rect WorkArea() { return ScreenRect(); }

  // The window under the pointer, walked up to its top-level client; 0 over the bare root.
  virtual Point PointerPosition() = 0;
  virtual Handle WindowFromPoint(Point p) = 0;

  // The program icon for an executable path: desktop entry and icon theme, else the largest
  // _NET_WM_ICON of a window of that program, else the default program icon. Never empty.
  virtual ArgbImage ProgramIcon(const std::string& executablePath) = 0;

  // ---- Commands (results are not examined by callers) ------------------------------------
  virtual void ShowWindow(Handle h, ShowCommand cmd) = 0;
  virtual void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) = 0;
  // A maximised window to be maximised is only brought back: the manager keeps its restore size.
  virtual void SetPlacement(Handle h, const Placement& p) = 0;
  // SetPlacement for several windows, in order (the undo of Minimise All and Hide All). A
  // backend may pipeline them: send every change, then wait for the window manager once.
  virtual void SetPlacements(const std::vector<std::pair<Handle, Placement>>& placements) {
    for (const auto& [h, p] : placements) SetPlacement(h, p);
  }
  // Puts back what the facts tell of each window beyond its placement: its desktop and its
  // sticky, shaded, fullscreen and one-way maximised states (the undo of Minimise All, after
  // SetPlacements). Windows gone or withdrawn are left alone.
  virtual void SetStates(const std::vector<WindowFacts>& /*wanted*/) {}
  // The outer rectangle, frame included, as WindowRect reports it. Exact for a rectangle on the
  // screen and above the window manager's minimum size (some managers clamp the rest). A
  // maximised or fullscreen window leaves that state first; a minimised one stays so and
  // comes back there; a hidden one comes back there.
  virtual void MoveWindow(Handle h, int x, int y, int width, int height) = 0;
  // Raise and activate. Activation (this, ShowNormal, ShowMaximized) of a window on another
  // desktop shows that desktop first, as a taskbar does.
  virtual void BringWindowToTop(Handle h) = 0;
  virtual void RequestClose(Handle h) = 0;      // polite close; the client may refuse
  virtual void SetTitle(Handle h, const std::string& utf8) = 0;
  // Withdraw (false) or map again (true) every dock.
  virtual void ShowDocks(bool show) = 0;

  // ---- Pointer, keyboard, screen saver ---------------------------------------------------
  // One active grab on the root with the given cursor picture (empty: a crosshair): every
  // program shows it and the next press anywhere comes to us. False when the grab failed.
  virtual bool GrabPointer(const ArgbImage& cursor, Point hotspot) = 0;
  virtual void ReleasePointer() = 0;
  // A press received while the grab is active, in root coordinates; empty when none waits.
  virtual std::optional<Point> TakeGrabbedPress() = 0;
  virtual void ActivateScreenSaver() = 0;
  virtual void TapSuperKey() = 0;
  // True while any key of the keyboard is down (the release of the key that chose a command
  // would wake a screen saver started before it).
  virtual bool AnyKeyHeld() { return false; }

  // ---- Event source --------------------------------------------------------------------
  // A file descriptor that becomes readable when the backend has events to process
  // (-1 when it has none, as the fake). The UI watches it and calls ProcessEvents.
  virtual int EventFd() { return -1; }
  virtual void ProcessEvents() {}
  // True while the backend holds what the UI's event handling would take (arrivals, a
  // grabbed press, events it read on its own while waiting for a reply) though the
  // descriptor may stay quiet for it. Cheap: never waits on the window system. The UI asks
  // before its event loop sleeps.
  virtual bool EventsPending() { return false; }
  // The windows that the window manager took (opened, or shown again) and the windows whose
  // title or class was set since the last call, each once, oldest first. The first call only
  // starts the count. Cheap when nothing happened: no request per window.
  virtual WindowArrivals TakeWindowArrivals() { return {}; }
  // A number that stays the same while nothing a walk could answer differently has changed
  // (a window appearing, going, mapped or unmapped, moved, restacked, retitled or its states
  // changed), by anyone. Cheap: no request per window. A backend that cannot tell gives a
  // new number on every call.
  virtual uint64_t DesktopRevision() { return ++unknownRevision_; }
  // What may have changed since DesktopRevision() gave `revision`: every top-level window
  // whose facts (title, class, states, rectangle) may now be answered differently, with the
  // fields that may differ; the windows that joined the walk and where; or `everything` when
  // windows went or were restacked, or the backend cannot place a new one. More windows or
  // fields than changed may be named, none that changed is left out; other windows (docks,
  // children) are not named. Cheap: it grows with the changes, not with the windows.
  virtual DesktopChanges ChangesSince(uint64_t /*revision*/) { return {}; }
  // True once the connection to the display is lost; the program then shuts down.
  virtual bool ConnectionLost() { return false; }

 private:
  uint64_t unknownRevision_ = 0;
};

// Shutting down, restarting and logging off. The real one is created only by main(). Each
// returns why the session refused, empty when it took the request.
class SessionControl {
 public:
  virtual ~SessionControl() = default;
  virtual std::string PowerOff() = 0;
  virtual std::string Reboot() = 0;
  virtual std::string LogOff() = 0;
};

}  // namespace tess
