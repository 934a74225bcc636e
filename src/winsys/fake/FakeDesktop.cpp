/*
 * Keeps a whole desktop in memory and answers the WindowSystem queries from it, with commands
 * acting on it directly. A command first goes through Record, which logs it and moves the
 * revision, then finds its window, changes its map state, zoom flags and rectangles, and restacks
 * last. Restacking comes last because it erases and reinserts the window in the vector, which
 * leaves earlier Window pointers stale. Facts, placement and child queries go through Lookup,
 * where a test's hook may change the desktop just before the answer is built. Docks decide the
 * work area, so a dock that comes or goes makes every maximised window take a new rectangle.
 */
#include "winsys/fake/FakeDesktop.h"

#include "winsys/TextDecode.h"
#include "winsys/WindowLimits.h"

#include <algorithm>
#include <utility>

namespace tess {
namespace {

// Facts passes this for windows that have a parent; top-level ones get kMaxClassBytes.
constexpr std::size_t kChildClassLimit = 255;

// Read as the X11 backend reads WM_CLASS: the class after an (empty) instance name.
std::string DecodedClass(const std::string& className, std::size_t limit) {
  // The name is cut at its first NUL, so that it can't add a further part: "ab\0cd" becomes
  // "\0ab\0". Without a NUL, find gives npos and substr keeps the whole name.
  return ClassPart(std::string(1, '\0') + className.substr(0, className.find('\0')) + '\0', limit);
}

// Half open: the right and bottom edges lie outside, so adjoining rectangles never both hold a
// point. A window from 0 to 10 holds x from 0 to 9, and an empty rectangle holds nothing.
bool Contains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

ArgbImage SolidIcon(std::uint32_t argb) {
  ArgbImage img{32, 32, std::vector<std::uint32_t>(32 * 32, argb)};
  for (int i = 0; i < 32; ++i) {
    // Each step draws one pixel of all four border lines. For i = 5 these are pixels 5 and 997
    // (top and bottom rows), then 160 and 191 (left and right columns).
    img.pixels[i] = img.pixels[31 * 32 + i] = 0xFF202020;
    img.pixels[i * 32] = img.pixels[i * 32 + 31] = 0xFF202020;
  }
  return img;
}

}  // namespace

FakeDesktop::FakeDesktop() = default;

// ---- Scripting -------------------------------------------------------------------------

Handle FakeDesktop::AddWindow(const FakeWindowSpec& spec) {
  Window w;
  w.handle = NewHandle();
  // A parent that can't be found counts as none, and the window becomes a top-level one. A real
  // child is always Normal, so docks and desktop windows occur only in windows_.
  w.parent = spec.parent && Find(spec.parent) ? spec.parent : 0;
  w.type = w.parent ? FakeWindowType::Normal : spec.type;
  w.title = spec.title;
  w.className = spec.className;
  w.rect = w.normalRect = spec.rect;
  w.frame = spec.frame;
  w.pid = spec.pid;
  w.path = spec.path;
  // Withdrawn wins over minimised, and an override-redirect window is never iconic, since no
  // manager would iconify it.
  w.map = !spec.mapped ? MapState::Withdrawn
                       : (spec.minimised && !spec.overrideRedirect ? MapState::Iconic : MapState::Normal);
  w.topmost = spec.topmost;
  w.acceptClose = spec.acceptClose;
  w.overrideRedirect = spec.overrideRedirect;
  w.strut = spec.strut;
  w.desktop = spec.desktop;
  w.transientFor = spec.transientFor;
  w.maxClientWidth = spec.maxClientWidth;
  w.maxClientHeight = spec.maxClientHeight;
  const Handle h = w.handle;
  // Close counts outlive their window, so a reused handle would otherwise start with the count of
  // its former owner.
  closeRequests_.erase(h);

  if (w.parent) {
    ChangedAll();
    children_.push_back(w);
  } else {
    // The front is only a starting place; Restack then puts the window at the top of its own
    // layer, for example below a window that is kept above.
    windows_.insert(windows_.begin(), w);
    Restack(h, true);
    Feed(h, true);
    if (spec.maximised && spec.mapped && !spec.overrideRedirect) {
      // The local w was copied into the vector, so the stored window has to be looked up before it
      // is changed. Maximise sets normalKnown, which is why the flag is cleared after it.
      Window& opened = *Find(h);
      Maximise(opened);
      opened.normalKnown = false;  // only the window manager knows where it restores to
    }
    // A dock changes the others' work area; any other window changes no one else's facts.
    if (w.type == FakeWindowType::Dock) {
      ChangedAll();
      RefitMaximised();
    } else {
      Appeared(h);
    }
  }
  // Children are placed in steps of 20 pixels inside the client area: the third one, i = 2, is at
  // 50,50. Their own spec leaves children at 0, so the recursion stops after one level.
  for (int i = 0; i < spec.children; ++i) {
    FakeWindowSpec child;
    child.rect = Rect::FromSize(10 + 20 * i, 10 + 20 * i, 60, 30);
    child.frame = {};
    child.pid = spec.pid;
    child.path = spec.path;
    child.parent = h;
    AddWindow(child);
  }
  return h;
}

Handle FakeDesktop::AddDock(const Rect& rect, const Strut& strut) {
  FakeWindowSpec spec;
  spec.className = "Panel";
  spec.rect = rect;
  spec.frame = {};
  spec.type = FakeWindowType::Dock;
  spec.strut = strut;
  return AddWindow(spec);
}

void FakeDesktop::SetDesktopWindow(Handle h) {
  ChangedAll();
  // The former desktop window stays at the end of the vector, which is now the bottom of the
  // normal layer, and Restack then puts h behind it. With h = 0 nothing is marked and the desktop
  // has none.
  for (auto& w : windows_)
    if (w.type == FakeWindowType::Desktop) w.type = FakeWindowType::Normal;
  if (Window* w = FindTopLevel(h)) {
    w->type = FakeWindowType::Desktop;
    w->frame = {};
    Restack(h, true);
  }
}

void FakeDesktop::ClientSetTitle(Handle h, const std::string& title) {
  // Not put through Record: the call log holds what the program asked for, not what clients do.
  Changed(h, kTitle);
  if (Window* w = Find(h)) w->title = title;
  Feed(h, false);
}

void FakeDesktop::ClientSetClass(Handle h, const std::string& className) {
  Changed(h, kClass);
  if (Window* w = Find(h)) w->className = className;
  Feed(h, false);
}

void FakeDesktop::SetAcceptClose(Handle h, bool accept) {
  if (Window* w = Find(h)) w->acceptClose = accept;
}

void FakeDesktop::UserMaximise(Handle h, bool maximise) {
  Changed(h, kVisible | kRect);
  Window* w = FindTopLevel(h);
  if (!w || w->map == MapState::Withdrawn) return;
  if (maximise) Maximise(*w);
  else Unmaximise(*w);
}

void FakeDesktop::UserShowDesktop(std::uint32_t desktop) {
  ChangedAll();
  // A number out of range changes nothing, though the revision has moved: with four desktops 3 is
  // taken and 4 is not.
  if (desktop < desktopCount_) currentDesktop_ = desktop;
}

// Only the window's desktop and states change, as when a pager moves it.
void FakeDesktop::UserSetDesktop(Handle h, std::uint32_t desktop) {
  Changed(h, kVisible);
  Window* w = FindTopLevel(h);
  if (!w || w->map == MapState::Withdrawn || (desktop >= desktopCount_ && desktop != kAllDesktops)) return;
  w->desktop = desktop;
  // Focus can't stay on a window that has just left the shown desktop; no other window gets it
  // instead.
  if (active_ == h && !OnShownDesktop(*w)) active_ = 0;
}

void FakeDesktop::UserSetStates(Handle h, unsigned states, bool on) {
  ChangedAll();
  Window* w = FindTopLevel(h);
  if (!w || w->map == MapState::Withdrawn || w->overrideRedirect) return;
  // The desktop a sticky window had before isn't kept, so clearing the state leaves it on the one
  // shown now.
  if (states & kStateSticky) w->desktop = on ? kAllDesktops : currentDesktop_;
  if (states & kStateShaded) w->shaded = on;
  if (states & kStateAbove) w->topmost = on;
  // Fully maximised is held as a flag of its own and not in oneWay, so it is first spread into
  // both direction flags. Clearing kStateMaxHorz on a maximised window thus leaves kStateMaxVert:
  // the window is unmaximised to its normal rectangle and then made to span the work area's
  // height.
  unsigned ways = (w->maximised ? kStateMaxVert | kStateMaxHorz : w->oneWay);
  const unsigned asked = states & (kStateMaxVert | kStateMaxHorz);
  ways = on ? ways | asked : ways & ~asked;
  bool fullscreen = states & kStateFullscreen ? on : w->fullscreen;
  if (ways == (kStateMaxVert | kStateMaxHorz)) {
    // Ending the one-way state first puts the window back at normalRect. Maximise then saves that
    // rectangle, and not the one already stretched in one direction.
    SetZoomed(*w, fullscreen, 0);
    if (!fullscreen) Maximise(*w);
  } else {
    if (w->maximised) Unmaximise(*w);
    SetZoomed(*w, fullscreen, ways);
  }
  if (states & kStateAbove) Restack(h, true);
}

void FakeDesktop::ClientMap(Handle h) {
  ChangedAll();
  Window* w = FindTopLevel(h);
  // Map is false for a window that was already mapped, so that one keeps its place in the stack.
  // Mapping gives no focus here.
  if (w && Map(*w)) Restack(h, true);
}

void FakeDesktop::ClientWithdraw(Handle h) {
  Changed(h, kVisible | kRect);
  Window* w = FindTopLevel(h);
  if (!w || w->map == MapState::Withdrawn) return;
  if (w->maximised) w->rect = w->normalRect;
  w->map = MapState::Withdrawn;
  // Unlike Hide in ShowWindow, this drops hiddenMaximised, fullscreen and oneWay as well, so the
  // next Map brings back a plain window.
  w->maximised = w->hiddenMaximised = w->topmost = w->fullscreen = w->shaded = false;
  w->oneWay = 0;
  // ShowDocks(true) must not map a dock that its own client withdrew in the meantime.
  hiddenDocks_.erase(h);
  if (active_ == h) active_ = 0;
  // The work area may grow without this dock, which moves other windows. Changed names no dock, so
  // the whole desktop is reported as changed.
  if (w->type == FakeWindowType::Dock) {
    RefitMaximised();
    ChangedAll();
  }
}

void FakeDesktop::Destroy(Handle h) {
  ChangedAll();
  const Window* w = Find(h);
  if (!w) return;
  // Read now because the erasing below leaves w dangling.
  const bool dock = w->type == FakeWindowType::Dock;
  // The handles are gathered before any child goes, since each nested Destroy erases from
  // children_ while it would still be walked.
  std::vector<Handle> children;
  for (const auto& c : children_)
    if (c.parent == h) children.push_back(c.handle);
  for (Handle c : children) Destroy(c);
  std::erase_if(windows_, [h](const Window& x) { return x.handle == h; });
  std::erase_if(children_, [h](const Window& x) { return x.handle == h; });
  hooks_.erase(h);
  hiddenDocks_.erase(h);
  if (active_ == h) active_ = 0;
  // Handles are taken from the back of this list. The children were freed earlier in this call, so
  // the next window added gets h itself.
  freeHandles_.push_back(h);
  if (dock) RefitMaximised();
}

void FakeDesktop::SetScreen(int width, int height) {
  ChangedAll();
  screen_ = Rect::FromSize(0, 0, width, height);
  RefitMaximised();
}

void FakeDesktop::SetPointer(Point p) { pointer_ = p; }

bool FakeDesktop::PressWhileGrabbed(Point p) {
  // The pointer moves even when no grab holds and the press isn't queued.
  pointer_ = p;
  if (!grabbed_) return false;
  presses_.push_back(p);
  return true;
}

void FakeDesktop::SetProgramIcon(const std::string& path, const ArgbImage& image) {
  icons_[path] = image;
}

void FakeDesktop::OnQuery(Handle h, std::function<void()> hook) { hooks_[h] = std::move(hook); }

// ---- Inspection ------------------------------------------------------------------------

FrameExtents FakeDesktop::Frame(Handle h) const {
  const Window* w = Find(h);
  return w ? w->frame : FrameExtents{};
}

Rect FakeDesktop::ClientRect(Handle h) const {
  const Window* w = Find(h);
  if (!w) return {};
  // OuterRect is in screen coordinates for children too, so this result is as well. For the
  // default spec, outer 100,100 to 404,326 less the frame 2,24,2,2 gives 102,124 to 402,324, a
  // client of 300 by 200.
  Rect r = OuterRect(*w);
  return {r.left + w->frame.left, r.top + w->frame.top, r.right - w->frame.right,
          r.bottom - w->frame.bottom};
}

Rect FakeDesktop::WorkArea() const {
  Strut s;
  for (const auto& w : windows_) {
    const bool reserves = w.type == FakeWindowType::Dock || w.type == FakeWindowType::Manager;
    if (!reserves || w.map == MapState::Withdrawn) continue;
    // Each side takes the largest strut and not the sum: docks of 28 and 40 pixels at the bottom
    // reserve 40. Withdrawn ones reserve nothing, so the area must be worked out again whenever
    // one is mapped or unmapped.
    s.left = std::max(s.left, w.strut.left);
    s.top = std::max(s.top, w.strut.top);
    s.right = std::max(s.right, w.strut.right);
    s.bottom = std::max(s.bottom, w.strut.bottom);
  }
  return {screen_.left + s.left, screen_.top + s.top, screen_.right - s.right,
          screen_.bottom - s.bottom};
}

bool FakeDesktop::IsTopmost(Handle h) const {
  const Window* w = Find(h);
  return w && w->topmost;
}

int FakeDesktop::CloseRequests(Handle h) const {
  auto it = closeRequests_.find(h);
  return it == closeRequests_.end() ? 0 : it->second;
}

bool FakeDesktop::DocksShown() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const Window& w) {
    return w.type == FakeWindowType::Dock && w.map != MapState::Withdrawn;
  });
}

ArgbImage FakeDesktop::DefaultProgramIcon() { return SolidIcon(0xFFC0C0C0); }

// ---- Queries ---------------------------------------------------------------------------

std::vector<Handle> FakeDesktop::TopLevelWindows() {
  ++counters_.walks;
  std::vector<Handle> out;
  out.reserve(windows_.size());
  for (const auto& w : windows_)
    if (Listed(w)) out.push_back(w.handle);
  return out;
}

std::vector<WindowFacts> FakeDesktop::Snapshot(unsigned fields) {
  ++counters_.snapshots;
  std::vector<WindowFacts> out;
  out.reserve(windows_.size());
  // Facts may run a hook that adds, destroys or restacks windows, so windows_ can't be walked
  // meanwhile. A window destroyed that way still has its entry in the result, with exists false.
  std::vector<Handle> order;
  for (const auto& w : windows_)
    if (Listed(w)) order.push_back(w.handle);
  for (Handle h : order) out.push_back(Facts(h, fields));
  for (Handle h : order) counters_.fieldsRead[h] |= fields;
  return out;
}

std::vector<WindowFacts> FakeDesktop::Query(const std::vector<Handle>& handles, unsigned fields) {
  ++counters_.queries;
  // A batch of one counts in both counters, which shows up callers that ask window by window.
  if (handles.size() == 1) ++counters_.singleQueries;
  std::vector<WindowFacts> out;
  out.reserve(handles.size());
  for (Handle h : handles) out.push_back(Facts(h, fields));
  for (Handle h : handles) counters_.fieldsRead[h] |= fields;
  return out;
}

WindowFacts FakeDesktop::Facts(Handle h, unsigned fields) {
  WindowFacts f;
  f.handle = h;
  const Window* w = Lookup(h);
  if (!w) return f;
  f.exists = true;
  if (fields & kTitle) f.title = DecodeText(w->title, TextEncoding::Utf8, kMaxTitleBytes);
  if (fields & kClass)
    f.className = DecodedClass(w->className, w->parent ? kChildClassLimit : kMaxClassBytes);
  if (fields & kVisible) {
    // A window on a desktop not shown is neither hidden nor minimised: it is there.
    f.visible = Viewable(*w) || (!w->parent && w->map != MapState::Withdrawn);
    // An iconic top-level window is therefore reported as both visible and minimised. A child is
    // visible only when Viewable finds its whole chain of parents mapped.
    f.minimised = !w->parent && w->map == MapState::Iconic;
    f.maximised = !w->parent && w->maximised;
    if (!w->parent) {
      f.desktop = w->desktop;
      f.states = (w->desktop == kAllDesktops ? kStateSticky : 0u) | (w->shaded ? kStateShaded : 0u) |
                 (w->fullscreen ? kStateFullscreen : 0u) | (w->topmost ? kStateAbove : 0u) |
                 (w->maximised ? kStateMaxVert | kStateMaxHorz : w->oneWay);
    }
  }
  if (fields & kRect) f.rect = OuterRect(*w);
  // The path brings the pid with it, because a window with pid 0 has no known owner and answers
  // with an empty path.
  if (fields & (kPid | kPath)) f.pid = w->pid;
  if (fields & kPath) f.path = w->pid ? w->path : std::string();
  return f;
}

Placement FakeDesktop::GetPlacement(Handle h) {
  ++counters_.singleQueries;
  const Window* w = Lookup(h);
  if (!w) return {};
  Placement p;
  // Iconic is tested first: a minimised window that will come back maximised still reports
  // Minimised.
  p.state = w->map == MapState::Iconic ? ShowState::Minimised
            : w->maximised             ? ShowState::Maximised
                                       : ShowState::Normal;
  const bool zoomed = w->maximised || w->fullscreen || w->oneWay;
  // Hide has already put a withdrawn window's rect back to normal while its fullscreen or one-way
  // flags stay set, so rect is the right answer for it. A window opened maximised reports its
  // present rectangle until its normal one is known.
  p.normal = zoomed && w->normalKnown && w->map != MapState::Withdrawn ? w->normalRect : OuterRect(*w);
  return p;
}

std::vector<Handle> FakeDesktop::Children(Handle h) {
  ++counters_.singleQueries;
  std::vector<Handle> out;
  // The lookup comes before the loop, since its hook may change children_ or destroy h.
  if (!Lookup(h)) return out;
  for (const auto& c : children_)
    if (c.parent == h) out.push_back(c.handle);
  return out;
}

Rect FakeDesktop::ScreenRect() { return screen_; }

Handle FakeDesktop::DesktopWindow() {
  for (const auto& w : windows_)
    if (w.type == FakeWindowType::Desktop) return w.handle;
  return 0;
}

bool FakeDesktop::IsDesktopWindow(Handle h) {
  const Window* w = Find(h);
  return w && w->type == FakeWindowType::Desktop;
}

std::vector<DockInfo> FakeDesktop::Docks() {
  std::vector<DockInfo> out;
  // Withdrawn docks are listed too; DocksShown is the one that looks at the map state.
  for (const auto& w : windows_)
    if (w.type == FakeWindowType::Dock) out.push_back({w.handle, w.rect, w.strut.Any()});
  return out;
}

Point FakeDesktop::PointerPosition() { return pointer_; }

Handle FakeDesktop::WindowFromPoint(Point p) {
  // Topmost first, so the first hit is the window in front. Docks and the manager's windows can be
  // hit; children can't, and their top-level window is returned instead.
  for (const auto& w : windows_)
    if (Viewable(w) && Contains(w.rect, p)) return w.handle;
  return 0;
}

ArgbImage FakeDesktop::ProgramIcon(const std::string& executablePath) {
  auto it = icons_.find(executablePath);
  if (it != icons_.end() && !it->second.Empty()) return it->second;
  return DefaultProgramIcon();
}

// ---- Commands --------------------------------------------------------------------------

void FakeDesktop::ShowWindow(Handle h, ShowCommand cmd) {
  // Logged before the window is looked up, so a command for an unknown or child handle also
  // appears in the log.
  Record("ShowWindow", h, {static_cast<int>(cmd)});
  Window* w = FindTopLevel(h);
  if (!w) return;
  bool raise = false;
  switch (cmd) {
    case ShowCommand::Hide:
      if (w->map == MapState::Withdrawn) return;
      // The window manager forgets a withdrawn window and its states; a maximised one
      // comes back maximised, any other at the outer rectangle it had.
      // A restore size only the manager knew is lost with it.
      // Its desktop and its other states come back with it (this program remembers them).
      w->hiddenMaximised = w->maximised;
      // The fullscreen and oneWay flags stay set so that Map can apply them again; only maximised
      // is carried over in hiddenMaximised. When the normal rectangle isn't known, the present one
      // takes its place.
      if (w->maximised || w->fullscreen || w->oneWay) {
        if (w->normalKnown) w->rect = w->normalRect;
        else w->normalRect = w->rect;
      }
      w->map = MapState::Withdrawn;
      w->maximised = false;
      w->topmost = false;
      if (active_ == h) active_ = 0;
      if (w->type == FakeWindowType::Dock) RefitMaximised();
      raise = true;  // out of the "above" layer
      break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore: {
      // A minimised or hidden window goes back to the state it had: a maximised one stays
      // maximised.
      const bool wasHidden = Map(*w);
      // Map must run first, as it tells a hidden window from one already shown. After Hide on a
      // maximised window, the first Restore brings it back maximised and a second one returns it
      // to normalRect.
      if (!wasHidden && w->map != MapState::Iconic) LeaveZoomed(*w);
      ShowDesktopOf(*w);
      raise = Activate(*w);
      break;
    }
    case ShowCommand::ShowMinimized:
      // Mapping first lets a hidden window regain its maximised or fullscreen state before it
      // turns iconic, so a later Restore finds it.
      raise = Map(*w);
      if (!w->overrideRedirect) w->map = MapState::Iconic;
      if (active_ == h) active_ = 0;
      break;
    case ShowCommand::ShowMaximized:
      Map(*w);
      Deiconify(*w);
      // Leaves fullscreen or a one-way state, which Map may just have brought back, so that
      // Maximise saves the normal rectangle. A window already maximised keeps the one it has.
      SetZoomed(*w, false, 0);
      Maximise(*w);
      ShowDesktopOf(*w);
      raise = Activate(*w);
      break;
    case ShowCommand::Show:
      raise = Map(*w);
      break;
  }
  if (raise) Restack(h, true);  // last: it moves the window in the vector
}

void FakeDesktop::SetWindowPos(Handle h, ZOrder z, bool noActivate) {
  Record("SetWindowPos", h, {static_cast<int>(z), noActivate ? 1 : 0});
  Window* w = FindTopLevel(h);
  if (!w) return;
  const bool mapped = Map(*w);
  const bool wasTopmost = w->topmost;
  w->topmost = z == ZOrder::TopMost && !w->overrideRedirect;
  // Only the command that raises may take the focus (activation raises on X11); a
  // minimised window stays minimised.
  if (z == ZOrder::TopMost && !noActivate && w->map == MapState::Normal && !w->overrideRedirect) active_ = h;
  // Bottom means the bottom of its layer, so the window still lies above the desktop window. One
  // that leaves the "above" layer must be restacked to keep the vector sorted by layer, while one
  // that stays normal and was already mapped keeps its place.
  if (z == ZOrder::Bottom)
    Restack(h, false);
  else if (z == ZOrder::TopMost || wasTopmost || mapped)
    Restack(h, true);
}

void FakeDesktop::SetPlacement(Handle h, const Placement& p) {
  Record("SetPlacement", h,
         {static_cast<int>(p.state), p.normal.left, p.normal.top, p.normal.right, p.normal.bottom});
  Window* w = FindTopLevel(h);
  if (!w) return;
  if ((w->maximised || w->hiddenMaximised) && p.state == ShowState::Maximised) {
    // Only brought back: its restore rectangle stays the window manager's.
    if (Map(*w)) Restack(h, true);
    else Deiconify(*w);
    return;
  }
  w->hiddenMaximised = false;
  const bool mapped = Map(*w);
  w->maximised = w->fullscreen = false;
  w->oneWay = 0;
  w->normalKnown = true;
  // Set after Map, which may have written a zoomed rectangle, and before Maximise, which takes the
  // present rectangle as the one to restore to. A Maximised placement therefore keeps p.normal,
  // cut to the client's largest size, for later.
  w->rect = WithinMaxSize(*w, p.normal);
  if (p.state == ShowState::Minimised && !w->overrideRedirect) {
    w->map = MapState::Iconic;
    if (active_ == h) active_ = 0;
  } else {
    Deiconify(*w);
    if (p.state == ShowState::Maximised) Maximise(*w);
  }
  if (mapped) Restack(h, true);
}

void FakeDesktop::MoveWindow(Handle h, int x, int y, int width, int height) {
  Record("MoveWindow", h, {x, y, width, height}, Reach::OneWindow, kVisible | kRect);
  Window* w = Find(h);
  if (!w) return;
  const Rect asked = ClampedMove(x, y, width, height);
  x = asked.left, y = asked.top, width = asked.Width(), height = asked.Height();
  // The client keeps at least one pixel each way, as X requires.
  width = std::max(width, w->frame.left + w->frame.right + 1);
  // With the default frame of 2, 24, 2, 2 the smallest outer size is 5 by 27.
  height = std::max(height, w->frame.top + w->frame.bottom + 1);
  if (w->parent) {
    // Callers give screen coordinates, but a child is stored relative to its parent's client area.
    // With that area at 102,124, a move to 112,134 is stored as 10,10.
    const Rect origin = ClientRect(w->parent);
    x -= origin.left;
    y -= origin.top;
  }
  // An explicit move ends every zoom, so the new rectangle is the normal one. The map state isn't
  // touched: a hidden or minimised window stays so.
  w->maximised = w->hiddenMaximised = w->fullscreen = false;
  w->oneWay = 0;
  w->normalKnown = true;
  w->rect = WithinMaxSize(*w, Rect::FromSize(x, y, width, height));
}

// Only the right and bottom edges give way; the top left corner stays. With a client limit of 200
// and a frame of 4, a width of 300 becomes 204.
Rect FakeDesktop::WithinMaxSize(const Window& w, Rect r) {
  const int frameW = w.frame.left + w.frame.right, frameH = w.frame.top + w.frame.bottom;
  if (w.maxClientWidth > 0) r.right = r.left + std::min(r.Width(), w.maxClientWidth + frameW);
  if (w.maxClientHeight > 0) r.bottom = r.top + std::min(r.Height(), w.maxClientHeight + frameH);
  return r;
}

void FakeDesktop::SetPlacements(const std::vector<std::pair<Handle, Placement>>& placements) {
  std::set<Handle> done;  // the last placement given for a window counts
  // Going backwards does two things: the last entry for a window is met first and the earlier ones
  // are skipped, and a withdrawn window named earlier is mapped, and so raised, later. For A, B, A
  // the final A is applied, then B, and the first A is passed over.
  for (auto it = placements.rbegin(); it != placements.rend(); ++it)
    if (done.insert(it->first).second) SetPlacement(it->first, it->second);
}

void FakeDesktop::SetStates(const std::vector<WindowFacts>& wanted) {
  Record("SetStates", 0);
  for (const WindowFacts& f : wanted) {
    Window* w = FindTopLevel(f.handle);
    if (!w || w->map == MapState::Withdrawn || w->overrideRedirect) continue;
    w->shaded = f.states & kStateShaded;
    if (f.states & kStateSticky) w->desktop = kAllDesktops;
    else if (f.desktop != kAllDesktops) w->desktop = f.desktop;
    const unsigned ways = f.states & (kStateMaxVert | kStateMaxHorz);
    // Both directions together aren't a one-way state: they go to SetZoomed as 0, and this call
    // doesn't maximise. A window that is fully maximised must be unmaximised before one direction
    // can apply, because SetZoomed leaves the rectangle of a maximised window alone.
    const bool oneWay = ways && ways != (kStateMaxVert | kStateMaxHorz);
    if (oneWay && w->maximised) Unmaximise(*w);
    if (!w->maximised) SetZoomed(*w, f.states & kStateFullscreen, oneWay ? ways : 0);
  }
}

void FakeDesktop::BringWindowToTop(Handle h) {
  Record("BringWindowToTop", h);
  Window* w = FindTopLevel(h);
  if (!w) return;
  if (w->map != MapState::Withdrawn) ShowDesktopOf(*w);
  if (Activate(*w)) Restack(h, true);
}

void FakeDesktop::RequestClose(Handle h) {
  Record("RequestClose", h);
  Window* w = Find(h);
  if (!w) return;
  // Counted before the window may go, so a test can still read the number after an accepted close.
  ++closeRequests_[h];
  if (w->acceptClose) Destroy(h);
}

void FakeDesktop::SetTitle(Handle h, const std::string& utf8) {
  Record("SetTitle", h, {}, Reach::OneWindow, kTitle);
  if (Window* w = Find(h)) w->title = utf8;
  Feed(h, false);
}

void FakeDesktop::ShowDocks(bool show) {
  Record("ShowDocks", 0, {show ? 1 : 0});
  // Handles and not pointers are kept, because Restack reorders windows_ as the docks come back;
  // each one is looked up again in the loop.
  std::vector<Handle> docks;
  for (const auto& w : windows_)
    if (w.type == FakeWindowType::Dock) docks.push_back(w.handle);
  for (Handle d : docks) {
    Window* w = Find(d);
    if (!show && w->map != MapState::Withdrawn) {
      w->map = MapState::Withdrawn;
      // Only docks that this call withdraws are remembered, so one that was already hidden isn't
      // mapped by the next ShowDocks(true).
      hiddenDocks_.insert(d);
    } else if (show && hiddenDocks_.count(d) && Map(*w)) {
      Restack(d, true);
    }
  }
  if (show) hiddenDocks_.clear();
  RefitMaximised();
}

bool FakeDesktop::GrabPointer(const ArgbImage& cursor, Point hotspot) {
  Record("GrabPointer", 0, {hotspot.x, hotspot.y});
  // A failed grab leaves any earlier grab, its cursor and its queued presses as they were.
  if (grabFails_) return false;
  grabbed_ = true;
  grabCursor_ = cursor;
  grabHotspot_ = hotspot;
  presses_.clear();
  return true;
}

void FakeDesktop::ReleasePointer() {
  Record("ReleasePointer", 0);
  grabbed_ = false;
  presses_.clear();
}

std::optional<Point> FakeDesktop::TakeGrabbedPress() {
  if (presses_.empty()) return std::nullopt;
  // Oldest first. EventsPending stays true while presses remain, so the caller takes them one by
  // one until none is left.
  Point p = presses_.front();
  presses_.erase(presses_.begin());
  return p;
}

void FakeDesktop::ActivateScreenSaver() {
  Record("ActivateScreenSaver", 0);
  ++counters_.screenSaver;
}

void FakeDesktop::TapSuperKey() {
  Record("TapSuperKey", 0);
  ++counters_.superKeyTaps;
}

// ---- Internals -------------------------------------------------------------------------

FakeDesktop::Window* FakeDesktop::Find(Handle h) {
  // as_const selects the const overload; without it this method would call itself for ever. The
  // cast is sound because this object isn't const here.
  return const_cast<Window*>(std::as_const(*this).Find(h));
}

// The pointer leads into one of the vectors and holds only until that vector gains, loses or
// reorders a window. Handle 0 finds nothing, so a missing parent or focus needs no test of its
// own.
const FakeDesktop::Window* FakeDesktop::Find(Handle h) const {
  if (h == 0) return nullptr;
  for (const auto& w : windows_)
    if (w.handle == h) return &w;
  for (const auto& w : children_)
    if (w.handle == h) return &w;
  return nullptr;
}

FakeDesktop::Window* FakeDesktop::Lookup(Handle h) {
  auto it = hooks_.find(h);
  // inHook_ keeps hooks from nesting: a hook that queries the desktop gets plain answers and can't
  // set itself off again.
  if (it != hooks_.end() && !inHook_) {
    inHook_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{inHook_};  // a hook that throws must not switch the hooks off for good
    auto hook = it->second;  // the hook may remove itself
    hook();
  }
  // Searched only now, since the hook may have destroyed or moved the window.
  return Find(h);
}

FakeDesktop::Window* FakeDesktop::FindTopLevel(Handle h) {
  Window* w = Find(h);
  return w && !w->parent ? w : nullptr;
}

bool FakeDesktop::Listed(const Window& w) {
  return w.type != FakeWindowType::Dock && w.type != FakeWindowType::Manager;
}

// A smaller number lies nearer the front, and windows_ is kept sorted by it. The desktop type is
// tested first, so even a topmost desktop window stays at the back.
int FakeDesktop::Layer(const Window& w) const {
  if (w.type == FakeWindowType::Desktop) return 2;
  if (w.topmost || w.type == FakeWindowType::Dock) return 0;
  return 1;
}

// Moves h to the top (or bottom) of its layer.
void FakeDesktop::Restack(Handle h, bool toTop) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [h](const Window& w) { return w.handle == h; });
  if (it == windows_.end()) return;
  Window moved = *it;
  windows_.erase(it);
  const int layer = Layer(moved);
  // To the top means before the first window of the same or a lower layer, to the bottom before
  // the first of a lower one. With layers 0, 1, 1, 2 left in the vector, a normal window goes to
  // index 1 or index 3.
  auto pos = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) {
    return toTop ? Layer(w) >= layer : Layer(w) > layer;
  });
  windows_.insert(pos, moved);
  // Its dialogs stay above it.
  if (!toTop) return;
  // Gathered first because each Restack changes windows_. A dialog raises its own dialogs in turn,
  // so the transientFor links must not form a loop.
  std::vector<Handle> dialogs;
  for (const auto& w : windows_)
    if (w.transientFor == h && w.handle != h && w.map != MapState::Withdrawn) dialogs.push_back(w.handle);
  for (Handle d : dialogs) Restack(d, true);
}

// A withdrawn window comes back at the outer rectangle it had. True when it was withdrawn:
// the caller then raises it, as a window manager places a newly mapped window on top.
// Nothing here moves the window in the vector, so w stays valid.
// As the window manager's client list tells it: a managed top-level window, once per call.
void FakeDesktop::Feed(Handle h, bool appeared) {
  const Window* w = FindTopLevel(h);
  // Nothing is collected until TakeWindowArrivals has been called once, so windows that exist by
  // then are never reported as arrivals.
  if (!feedStarted_ || !w || w->map == MapState::Withdrawn) return;
  auto& list = appeared ? fed_.appeared : fed_.renamed;
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

WindowArrivals FakeDesktop::TakeWindowArrivals() {
  // The first call only starts the feed and returns an empty result. Later ones drop windows that
  // have since been withdrawn or destroyed, and empty the lists as they return them.
  feedStarted_ = true;
  auto gone = [this](Handle h) {
    const Window* w = FindTopLevel(h);
    return !w || w->map == MapState::Withdrawn;
  };
  std::erase_if(fed_.appeared, gone);
  std::erase_if(fed_.renamed, gone);
  // A window that appeared is new with whatever title it has now.
  std::erase_if(fed_.renamed, [this](Handle h) {
    return std::find(fed_.appeared.begin(), fed_.appeared.end(), h) != fed_.appeared.end();
  });
  return std::exchange(fed_, {});
}

bool FakeDesktop::Map(Window& w) {
  if (w.map != MapState::Withdrawn) return false;
  w.map = MapState::Normal;
  // Must follow the change of map state, because Feed ignores withdrawn windows.
  Feed(w.handle, true);
  if (w.hiddenMaximised) {  // back maximised, its restore rectangle as it was
    w.maximised = true;
    w.rect = WorkArea();
  } else if (w.fullscreen || w.oneWay) {
    // The flags are cleared so that SetZoomed sees a window entering the state afresh: it then
    // saves the present rect as the normal one. The work area is also read anew, as docks may have
    // changed while the window was hidden.
    const bool fullscreen = w.fullscreen;
    const unsigned oneWay = w.oneWay;
    w.fullscreen = false;
    w.oneWay = 0;
    SetZoomed(w, fullscreen, oneWay);
  }
  w.hiddenMaximised = false;
  if (w.type == FakeWindowType::Dock) RefitMaximised();
  return true;
}

void FakeDesktop::Deiconify(Window& w) {
  if (w.map == MapState::Iconic) w.map = MapState::Normal;
}

void FakeDesktop::Maximise(Window& w) {
  if (w.overrideRedirect) return;
  // Maximising twice must not save the work area as the rectangle to go back to.
  if (!w.maximised) {
    w.normalRect = w.rect;
    w.normalKnown = true;
  }
  w.maximised = true;
  w.rect = WorkArea();
}

void FakeDesktop::LeaveZoomed(Window& w) {
  // Unmaximise goes first, since SetZoomed doesn't touch the rectangle while the window is
  // maximised.
  Unmaximise(w);
  SetZoomed(w, false, 0);
}

// Fullscreen covers the screen; one way maximised spans the work area that way.
void FakeDesktop::SetZoomed(Window& w, bool fullscreen, unsigned oneWay) {
  const bool was = w.fullscreen || w.oneWay;
  // The normal rectangle is saved only on entering from the plain state; a change from one zoom to
  // another keeps the first one.
  if (!was && (fullscreen || oneWay) && !w.maximised) {
    w.normalRect = w.rect;
    w.normalKnown = true;
  }
  w.fullscreen = fullscreen;
  w.oneWay = oneWay;
  if (w.maximised) return;
  // Each state is built from the normal rectangle, so directions don't add up. With 300,180 to
  // 1000,660 and a work area of 1280 by 772, vertical gives 300,0 to 1000,772, and horizontal
  // after it gives 0,180 to 1280,660. With both arguments off, this is what restores the window.
  Rect r = was && w.normalKnown ? w.normalRect : w.rect;
  const Rect area = WorkArea();
  if (oneWay & kStateMaxVert) r = {r.left, area.top, r.right, area.bottom};
  if (oneWay & kStateMaxHorz) r = {area.left, r.top, area.right, r.bottom};
  if (fullscreen) r = screen_;
  w.rect = r;
}

bool FakeDesktop::OnShownDesktop(const Window& w) const {
  return w.desktop == kAllDesktops || w.desktop == currentDesktop_;
}

void FakeDesktop::ShowDesktopOf(const Window& w) {
  if (!OnShownDesktop(w)) currentDesktop_ = w.desktop;
}

void FakeDesktop::Unmaximise(Window& w) {
  if (!w.maximised) return;
  w.maximised = false;
  w.normalKnown = true;
  w.rect = w.normalRect;
}

// De-iconifies and focuses w; true when the caller should raise it. A withdrawn window
// cannot be activated.
bool FakeDesktop::Activate(Window& w) {
  if (w.map == MapState::Withdrawn) return false;
  Deiconify(w);
  if (!w.overrideRedirect) active_ = w.handle;
  return true;
}

void FakeDesktop::RefitMaximised() {
  const Rect area = WorkArea();
  // Minimised windows are refitted too. One hidden while maximised has its flag cleared and gets
  // the current area from Map instead.
  for (auto& w : windows_)
    if (w.maximised) w.rect = area;
}

Rect FakeDesktop::OuterRect(const Window& w) const {
  if (!w.parent) return w.rect;
  // ClientRect calls back here for the parent, so the offsets of all ancestors add up until a
  // top-level window ends the recursion.
  const Rect origin = ClientRect(w.parent);
  return {w.rect.left + origin.left, w.rect.top + origin.top, w.rect.right + origin.left,
          w.rect.bottom + origin.top};
}

// Mapped and every ancestor mapped and not iconic (an iconified client's frame is unmapped).
bool FakeDesktop::Viewable(const Window& w) const {
  if (w.map != MapState::Normal) return false;
  if (!w.parent) return OnShownDesktop(w);
  const Window* parent = Find(w.parent);
  return parent && Viewable(*parent);
}

Handle FakeDesktop::NewHandle() {
  // A freed handle is given out again before any new number, so a handle kept after Destroy may
  // soon name another window.
  if (freeHandles_.empty()) return nextHandle_++;
  Handle h = freeHandles_.back();
  freeHandles_.pop_back();
  return h;
}

void FakeDesktop::Record(std::string op, Handle h, std::vector<int> args, Reach reach, unsigned fields) {
  if (reach == Reach::OneWindow) Changed(h, fields);
  else ChangedAll();
  calls_.push_back({std::move(op), h, std::move(args)});
}

void FakeDesktop::Changed(Handle h, unsigned fields) {
  // The revision moves even when h is a dock, a child or unknown, and then no window is named in
  // the change log.
  ++revision_;
  // Only the walk's windows are named.
  if (const Window* w = FindTopLevel(h); w && Listed(*w)) changes_.Window(revision_, h, fields);
}

void FakeDesktop::ChangedAll() { changes_.Everything(++revision_); }

void FakeDesktop::Appeared(Handle h) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [h](const Window& w) { return w.handle == h; });
  if (it == windows_.end() || !Listed(*it)) return ChangedAll();
  // The nearest listed window in front of h, or 0 when there is none; docks and the manager's
  // windows are passed over. It relies on Restack having put h in its final place.
  Handle after = 0;
  for (auto before = windows_.begin(); before != it; ++before)
    if (Listed(*before)) after = before->handle;
  changes_.Appeared(++revision_, h, after);
}

DesktopChanges FakeDesktop::ChangesSince(uint64_t revision) { return changes_.Since(revision, revision_); }

// ---- The demo desktop ------------------------------------------------------------------

std::unique_ptr<FakeDesktop> FakeDesktop::Demo() {
  auto d = std::make_unique<FakeDesktop>();
  d->SetScreen(1280, 800);

  FakeWindowSpec desk;
  desk.title = "Desktop";
  desk.className = "Desktop";
  desk.rect = Rect::FromSize(0, 0, 1280, 800);
  desk.frame = {};
  desk.type = FakeWindowType::Desktop;
  desk.pid = 1100;
  desk.path = "/usr/bin/desktop-icons";
  d->AddWindow(desk);
  d->SetProgramIcon(desk.path, SolidIcon(0xFF008080));

  FakeWindowSpec panel;
  panel.className = "Panel";
  panel.rect = Rect::FromSize(0, 772, 1280, 28);
  panel.frame = {};
  panel.type = FakeWindowType::Dock;
  // Matches the panel's height, so the work area ends at 772, where the panel begins.
  panel.strut.bottom = 28;
  panel.pid = 1101;
  panel.path = "/usr/bin/panel";
  d->AddWindow(panel);
  d->SetProgramIcon(panel.path, SolidIcon(0xFFA0A0A0));

  struct App {
    const char* title;
    const char* cls;
    const char* path;
    Rect rect;
    bool mapped, minimised;
    std::uint32_t colour;
  };
  // Each window added goes to the top of the normal layer, so the terminal ends up above the
  // editor, and the clock added later lies above both.
  const App apps[] = {
      {"Clipboard helper", "ClipHelper", "/usr/bin/clip-helper", Rect::FromSize(0, 0, 200, 100),
       false, false, 0xFF8080FF},
      {"Calculator", "Calculator", "/usr/bin/calculator", Rect::FromSize(820, 80, 260, 340), true,
       true, 0xFF40A040},
      {"notes.txt - Text Editor", "TextEditor", "/usr/bin/text-editor",
       Rect::FromSize(300, 180, 700, 480), true, false, 0xFF3070D0},
      {"user@workstation: ~", "XTerm", "/usr/bin/xterm", Rect::FromSize(60, 60, 660, 420), true,
       false, 0xFF303030},
  };
  int pid = 2100;
  for (const App& a : apps) {
    FakeWindowSpec s;
    s.title = a.title;
    s.className = a.cls;
    s.path = a.path;
    // Raised before use, so the four programs get 2101 to 2104.
    s.pid = ++pid;
    s.rect = a.rect;
    s.mapped = a.mapped;
    s.minimised = a.minimised;
    d->AddWindow(s);
    d->SetProgramIcon(a.path, SolidIcon(a.colour));
  }

  FakeWindowSpec clock;  // a window whose owner is unknown
  clock.title = "Clock";
  clock.className = "Clock";
  clock.rect = Rect::FromSize(1100, 20, 164, 164);
  d->AddWindow(clock);
  return d;
}

}  // namespace tess
