// The real desktop: the window-system facade over libxcb. No xcb types here, so the
// application can create it without knowing X.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "winsys/WindowSystem.h"
#include "winsys/x11/XErrorSink.h"

namespace tess {

class XcbWindowSystem final : public WindowSystem {
 public:
  // Null when the display cannot be opened. An empty display name means $DISPLAY.
  // X errors other than "the window is gone" are passed to the sink.
  static std::unique_ptr<XcbWindowSystem> Connect(const std::string& display = "",
                                                  x11::XErrorSink errors = {});
  ~XcbWindowSystem() override;

  std::vector<Handle> TopLevelWindows() override;
  std::vector<WindowFacts> Snapshot(unsigned fields) override;
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override;
  Placement GetPlacement(Handle h) override;
  std::vector<Handle> Children(Handle h) override;
  Rect ScreenRect() override;
  std::vector<Monitor> Monitors() override;
  Handle DesktopWindow() override;
  std::uint32_t DesktopCount() override;
  std::uint32_t CurrentDesktop() override;
  bool IsDesktopWindow(Handle h) override;
  std::vector<DockInfo> Docks() override;
  Rect WorkArea() override;
  Point PointerPosition() override;
  Handle WindowFromPoint(Point p) override;
  ArgbImage ProgramIcon(const std::string& executablePath) override;
  // The icon of the desktop entry that starts a program (real path), drawn at `side` pixels;
  // empty when there is none. Desktop entries and icon themes are read by the desktop's own
  // libraries, which the Qt side brings. Without a lookup only the windows' icons are used.
  void SetDesktopIconLookup(std::function<ArgbImage(const std::string& executablePath, int side)> lookup);

  void ShowWindow(Handle h, ShowCommand cmd) override;
  void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) override;
  void SetPlacement(Handle h, const Placement& p) override;
  // Every window's requests first, then one wait on the manager for all of them.
  void SetPlacements(const std::vector<std::pair<Handle, Placement>>& placements) override;
  void SetStates(const std::vector<WindowFacts>& wanted) override;
  void MoveWindow(Handle h, int x, int y, int width, int height) override;
  void BringWindowToTop(Handle h) override;
  void RequestClose(Handle h) override;
  void SetTitle(Handle h, const std::string& utf8) override;
  void ShowDocks(bool show) override;

  bool GrabPointer(const ArgbImage& cursor, Point hotspot) override;
  void ReleasePointer() override;
  std::optional<Point> TakeGrabbedPress() override;
  void ActivateScreenSaver() override;
  bool AnyKeyHeld() override;
  void TapSuperKey() override;

  int EventFd() override;
  void ProcessEvents() override;
  bool EventsPending() override;
  WindowArrivals TakeWindowArrivals() override;
  uint64_t DesktopRevision() override;
  DesktopChanges ChangesSince(uint64_t revision) override;
  // For tests: where what the backend keeps from events (the facts it caches, the root's
  // children it follows) differs from what the server answers now; empty when nothing does.
  // Ask on a quiet desktop: a change while it asks shows up as a difference.
  std::vector<std::string> MirrorDrift();
  bool ConnectionLost() override;

  // Round trips to the server so far (each pipelined batch counts once); for measuring.
  long RoundTrips() const;
  // Requests sent to the server so far, replies or not; for measuring.
  long RequestsSent();

  struct State;

 private:
  explicit XcbWindowSystem(std::unique_ptr<State> state);
  // The moves a remap may have lost, once the window is managed again.
  void ResendDroppedMoves();
  std::unique_ptr<State> s_;
  long probes_ = 0;  // the requests RequestsSent itself sent
};

}  // namespace tess
