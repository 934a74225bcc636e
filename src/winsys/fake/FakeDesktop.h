// An in-memory desktop with the semantics of the X11 backend, for tests and for running the
// whole program without a display (TESSELLON_BACKEND=fake). Everything is synchronous: a
// command has taken effect when it returns.
//
// Windows live in one vector in stacking order, topmost first; docks and the manager's own
// windows are never listed. Three layers keep their order:
// windows marked "above" and docks, then normal windows, then the desktop window. Child
// windows live in a second vector, bottom to top, and never appear in the walk.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "winsys/ChangeLog.h"
#include <utility>

#include "winsys/WindowSystem.h"

namespace tess {

// Manager: a window of the window manager's own (its bars, edges, check window). Neither
// it nor a dock is a top-level window for the program: both are left out of the walk.
enum class FakeWindowType { Normal, Desktop, Dock, Manager };

// Widths of the window manager's frame on each side; the client is the outer rect less these.
struct FrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// Space a dock reserves at each screen edge (as _NET_WM_STRUT).
struct Strut {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Any() const { return left || top || right || bottom; }
};

struct FakeWindowSpec {
  std::string title;
  std::string className;
  Rect rect = Rect::FromSize(100, 100, 304, 226);  // outer rectangle, frame included
  FrameExtents frame{2, 24, 2, 2};
  int pid = 0;
  std::string path;
  bool mapped = true;  // false: withdrawn from the start
  bool minimised = false;
  bool maximised = false;
  bool topmost = false;
  bool acceptClose = true;  // a polite close destroys it; false: it refuses
  // No manager takes it: it is never minimised, maximised, kept above or focused by one;
  // it moves, and maps and unmaps.
  bool overrideRedirect = false;
  int children = 0;         // child windows created inside it
  FakeWindowType type = FakeWindowType::Normal;
  Strut strut;              // docks, and the manager's own bars
  Handle parent = 0;        // non-zero: a child window of that window
  std::uint32_t desktop = 0;  // kAllDesktops: sticky
  Handle transientFor = 0;    // a dialog of that window: the manager keeps it above it
  int maxClientWidth = 0, maxClientHeight = 0;  // the client's largest size (0: any)
};

// One command the program gave, for tests that check what was asked of the desktop.
struct FakeCall {
  std::string op;  // "ShowWindow", "SetWindowPos", "MoveWindow", "SetPlacement", ...
  Handle handle = 0;
  std::vector<int> args;
};

struct FakeCounters {
  int walks = 0;      // TopLevelWindows
  int snapshots = 0;  // Snapshot batches
  int queries = 0;    // Query batches (QueryOne, Title, IsVisible, ... included)
  // Of those, the ones about one window; and GetPlacement, Children: asked window by window
  int singleQueries = 0;
  int screenSaver = 0;
  int superKeyTaps = 0;
  // The fields Snapshot and Query were asked of each window, OR-ed; tests clear it.
  std::map<Handle, unsigned> fieldsRead;
};

class FakeDesktop : public WindowSystem {
 public:
  FakeDesktop();

  // A plausible desktop: a desktop window, a panel with a strut, a terminal, an editor,
  // a minimised and a withdrawn window.
  static std::unique_ptr<FakeDesktop> Demo();

  // ---- Scripting, as the other programs and the user would act -------------------------
  Handle AddWindow(const FakeWindowSpec& spec);
  Handle AddDock(const Rect& rect, const Strut& strut);
  void SetDesktopWindow(Handle h);  // marks h as the desktop window; 0: the desktop has none
  void ClientSetTitle(Handle h, const std::string& title);
  void ClientSetClass(Handle h, const std::string& className);
  void SetAcceptClose(Handle h, bool accept);
  // The user (or the window manager) maximises or restores h.
  void UserMaximise(Handle h, bool maximise);
  // The user, through the manager: shows another desktop, moves h to one, sets or clears
  // states of h (WindowState flags: sticky, shaded, fullscreen, maximised one way or both).
  void UserShowDesktop(std::uint32_t desktop);
  void UserSetDesktop(Handle h, std::uint32_t desktop);
  void UserSetStates(Handle h, unsigned states, bool on);
  // The client maps its withdrawn window again: back at its rectangle.
  void ClientMap(Handle h);
  // The client unmaps its own window; the manager forgets it.
  void ClientWithdraw(Handle h);
  void Destroy(Handle h);  // its children go with it; the handle is free for reuse
  void SetScreen(int width, int height);
  // The heads (primary flags as given); the screen becomes the box round them. Empty: one
  // head, the screen.
  void SetMonitors(std::vector<Monitor> heads);
  void SetPointer(Point p);
  // A press made anywhere while our grab holds; false (and nothing queued) without a grab.
  bool PressWhileGrabbed(Point p);
  void SetGrabFails(bool fails) { grabFails_ = fails; }
  // What the desktop says it can do (everything unless set); the commands still act.
  void SetCapabilities(const CapabilitySet& caps) { capabilities_ = caps; }
  CapabilitySet Capabilities() const override { return capabilities_; }
  void SetProgramIcon(const std::string& path, const ArgbImage& image);
  // Runs every time h is asked about (before the answer), e.g. to destroy it in the middle
  // of a walk. Destroying h removes its hook.
  void OnQuery(Handle h, std::function<void()> hook);

  // ---- Inspection for tests -------------------------------------------------------------
  Handle ActiveWindow() const { return active_; }
  bool IsTopmost(Handle h) const;
  FrameExtents Frame(Handle h) const;
  Rect ClientRect(Handle h) const;
  Rect WorkArea() const;
  int CloseRequests(Handle h) const;  // kept after the window is gone, until h is reused
  bool Grabbed() const { return grabbed_; }
  const ArgbImage& GrabCursor() const { return grabCursor_; }
  Point GrabHotspot() const { return grabHotspot_; }
  bool DocksShown() const;
  const FakeCounters& Counters() const { return counters_; }
  void ClearFieldsRead() { counters_.fieldsRead.clear(); }
  const std::vector<FakeCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  static ArgbImage DefaultProgramIcon();

  // ---- WindowSystem -----------------------------------------------------------------------
  std::vector<Handle> TopLevelWindows() override;
  WindowArrivals TakeWindowArrivals() override;
  uint64_t DesktopRevision() override { return revision_; }
  DesktopChanges ChangesSince(uint64_t revision) override;
  std::vector<WindowFacts> Snapshot(unsigned fields) override;
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override;
  Placement GetPlacement(Handle h) override;
  std::vector<Handle> Children(Handle h) override;
  Rect ScreenRect() override;
  std::vector<Monitor> Monitors() override;
  Handle DesktopWindow() override;
  std::uint32_t DesktopCount() override { return desktopCount_; }
  std::uint32_t CurrentDesktop() override { return currentDesktop_; }
  bool IsDesktopWindow(Handle h) override;
  std::vector<DockInfo> Docks() override;
  Rect WorkArea() override { return std::as_const(*this).WorkArea(); }
  Point PointerPosition() override;
  Handle WindowFromPoint(Point p) override;
  ArgbImage ProgramIcon(const std::string& executablePath) override;
  void ShowWindow(Handle h, ShowCommand cmd) override;
  void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) override;
  void SetPlacement(Handle h, const Placement& p) override;
  void SetStates(const std::vector<WindowFacts>& wanted) override;
  // The first of the batch ends on top, as the X11 backend maps them.
  void SetPlacements(const std::vector<std::pair<Handle, Placement>>& placements) override;
  void MoveWindow(Handle h, int x, int y, int width, int height) override;
  void BringWindowToTop(Handle h) override;
  void RequestClose(Handle h) override;
  void SetTitle(Handle h, const std::string& utf8) override;
  void ShowDocks(bool show) override;
  bool GrabPointer(const ArgbImage& cursor, Point hotspot) override;
  void ReleasePointer() override;
  std::optional<Point> TakeGrabbedPress() override;
  bool EventsPending() override { return !presses_.empty() || (feedStarted_ && !fed_.Empty()); }
  void ActivateScreenSaver() override;
  bool AnyKeyHeld() override { return keyHeld_; }
  // Scripting as the user: a key held down, or released.
  void SetKeyHeld(bool held) { keyHeld_ = held; }
  void TapSuperKey() override;

 private:
  enum class MapState { Withdrawn, Normal, Iconic };
  struct Window {
    Handle handle = 0;
    Handle parent = 0;
    FakeWindowType type = FakeWindowType::Normal;
    std::string title;
    std::string className;
    Rect rect;        // outer; for a child, relative to the parent's client area
    Rect normalRect;  // the rectangle to go back to while maximised
    bool normalKnown = true;  // false for a window opened maximised, until it is restored
    bool hiddenMaximised = false;  // withdrawn while maximised: comes back maximised
    FrameExtents frame;
    int pid = 0;
    std::string path;
    MapState map = MapState::Normal;
    bool maximised = false;
    bool topmost = false;
    bool acceptClose = true;
    bool overrideRedirect = false;
    Strut strut;
    std::uint32_t desktop = 0;  // kAllDesktops: sticky
    bool shaded = false;
    bool fullscreen = false;    // the screen; normalRect is where it restores to
    unsigned oneWay = 0;        // kStateMaxVert or kStateMaxHorz: maximised that way only
    Handle transientFor = 0;
    int maxClientWidth = 0, maxClientHeight = 0;
  };

  Window* Find(Handle h);
  const Window* Find(Handle h) const;
  Window* Lookup(Handle h);  // runs the query hook first, then finds
  Window* FindTopLevel(Handle h);
  WindowFacts Facts(Handle h, unsigned fields);
  int Layer(const Window& w) const;
  void Restack(Handle h, bool toTop);
  bool Map(Window& w);
  void Deiconify(Window& w);
  void Maximise(Window& w);
  void Unmaximise(Window& w);
  // Out of fullscreen and one-way maximised too, back at its normal rectangle.
  void LeaveZoomed(Window& w);
  void SetZoomed(Window& w, bool fullscreen, unsigned oneWay);
  bool OnShownDesktop(const Window& w) const;
  void ShowDesktopOf(const Window& w);
  bool Activate(Window& w);
  void RefitMaximised();
  Rect OuterRect(const Window& w) const;
  // r with the client no larger than it allows.
  static Rect WithinMaxSize(const Window& w, Rect r);
  bool Viewable(const Window& w) const;
  static bool Listed(const Window& w);
  Handle NewHandle();
  // What a command may change: one window's facts, or the desktop's set and order.
  enum class Reach { OneWindow, Everything };
  // With Reach::OneWindow, `fields` are those of h's facts the call may change.
  void Record(std::string op, Handle h, std::vector<int> args = {}, Reach reach = Reach::Everything,
              unsigned fields = kAllFields);
  void Changed(Handle h, unsigned fields);  // moves the revision
  void ChangedAll();
  void Appeared(Handle h);  // a new top-level window, in its place in windows_

  std::vector<Window> windows_;   // top-level windows in stacking order, topmost first
  std::vector<Window> children_;  // child windows, bottom to top
  std::vector<Handle> freeHandles_;
  Handle nextHandle_ = 0x00C00001;
  Rect screen_ = Rect::FromSize(0, 0, 1024, 768);
  std::uint32_t desktopCount_ = 4;
  std::uint32_t currentDesktop_ = 0;
  std::vector<Monitor> monitors_;
  Point pointer_;
  Handle active_ = 0;
  bool grabbed_ = false;
  bool grabFails_ = false;
  CapabilitySet capabilities_;
  ArgbImage grabCursor_;
  Point grabHotspot_;
  std::vector<Point> presses_;
  std::map<std::string, ArgbImage> icons_;
  std::map<Handle, std::function<void()>> hooks_;
  bool inHook_ = false;
  std::map<Handle, int> closeRequests_;
  void Feed(Handle h, bool appeared);
  bool feedStarted_ = false;
  WindowArrivals fed_;
  std::set<Handle> hiddenDocks_;  // withdrawn by ShowDocks(false), mapped by ShowDocks(true)
  // Moved by every scripting call and every command (a no-op one too).
  uint64_t revision_ = 1;
  ChangeLog changes_;
  FakeCounters counters_;
  bool keyHeld_ = false;
  std::vector<FakeCall> calls_;
};

}  // namespace tess
