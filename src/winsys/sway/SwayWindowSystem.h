// The facade over sway's IPC socket: windows from get_tree (the container id is the handle),
// commands as "[con_id=N] ..." criteria. One connection asks, a second one is subscribed to
// window and workspace events and feeds the change log. What sway cannot do (minimise, keep
// on top, lower) is missing from Capabilities(); those commands do nothing here.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "winsys/ChangeLog.h"
#include "winsys/WindowSystem.h"
#include "winsys/sway/SwayIpc.h"
#include "winsys/sway/SwayTree.h"

namespace tess::x11 {
class ExePathCache;
}

namespace tess::sway {

struct Options {
  // Maximise means full screen (sway has no maximised state); off unless the user asks.
  bool fullscreenAsMaximise = false;
  // The icon of a program's desktop entry (its real path) at a side; may be empty.
  std::function<ArgbImage(const std::string& executablePath, int side)> desktopIcons;
};

class SwayWindowSystem final : public WindowSystem {
 public:
  // Null when the socket (empty: $SWAYSOCK) cannot be reached or does not answer as sway.
  static std::unique_ptr<SwayWindowSystem> Connect(const std::string& socketPath = "",
                                                   Options options = {});
  ~SwayWindowSystem() override;

  CapabilitySet Capabilities() const override;

  std::vector<Handle> TopLevelWindows() override;
  std::vector<WindowFacts> Snapshot(unsigned fields) override;
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override;
  Placement GetPlacement(Handle h) override;
  std::vector<Handle> Children(Handle) override { return {}; }

  Rect ScreenRect() override;
  std::vector<Monitor> Monitors() override;
  Handle DesktopWindow() override { return 0; }
  std::uint32_t DesktopCount() override;
  std::uint32_t CurrentDesktop() override;
  bool IsDesktopWindow(Handle) override { return false; }
  std::vector<DockInfo> Docks() override { return {}; }
  Point PointerPosition() override;
  Handle WindowFromPoint(Point p) override;
  ArgbImage ProgramIcon(const std::string& executablePath) override;

  void ShowWindow(Handle h, ShowCommand cmd) override;
  void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) override;
  void SetPlacement(Handle h, const Placement& p) override;
  void SetStates(const std::vector<WindowFacts>& wanted) override;
  void MoveWindow(Handle h, int x, int y, int width, int height) override;
  void BringWindowToTop(Handle h) override;
  void RequestClose(Handle h) override;
  void SetTitle(Handle h, const std::string& utf8) override;
  void ShowDocks(bool) override {}

  bool GrabPointer(const ArgbImage&, Point) override { return false; }
  void ReleasePointer() override {}
  std::optional<Point> TakeGrabbedPress() override { return std::nullopt; }
  void ActivateScreenSaver() override {}
  void TapSuperKey() override {}

  int EventFd() override;
  void ProcessEvents() override;
  bool EventsPending() override;
  WindowArrivals TakeWindowArrivals() override;
  uint64_t DesktopRevision() override;
  DesktopChanges ChangesSince(uint64_t revision) override;
  bool ConnectionLost() override;

  // Every window as sway describes it, most recently focused first.
  std::vector<TreeWindow> Windows() { return Tree(); }
  // The windows of this process (the program's own), for placing them: a Wayland client
  // cannot place itself. Empty until the compositor has mapped one.
  std::vector<TreeWindow> OwnWindows();
  // Runs one command as given, e.g. "[con_id=5] focus"; false when sway refused it.
  bool Command(const std::string& command);

 private:
  SwayWindowSystem(std::unique_ptr<Ipc> requests, std::unique_ptr<Ipc> events, Options options);
  std::vector<TreeWindow> Tree();
  std::optional<TreeWindow> Find(Handle h);
  WindowFacts FactsOf(const TreeWindow& w, unsigned fields, x11::ExePathCache& paths);
  bool On(Handle h, const std::string& what);
  void Show(const TreeWindow& w, bool activate, const Rect* place = nullptr);
  void Hide(const TreeWindow& w);
  void PlaceAt(const TreeWindow& w, const Rect& r);
  std::string PlaceCommand(Handle h, const Rect& r, const std::string& after) const;
  // "move container to workspace ..." back to w's own workspace where a placement would take
  // it to the one shown; empty when there is nothing to keep.
  std::string KeepWorkspace(const TreeWindow& w);
  void ReadShownWorkspaces();
  std::string WorkspaceArgument(std::uint32_t desktop) const;
  // Puts w on `desktop` with the held states (sticky, fullscreen) where they differ.
  void Hold(const TreeWindow& w, std::uint32_t desktop, unsigned states);
  void Settle(const std::vector<TreeWindow>& windows);
  void Remember(const std::vector<TreeWindow>& windows);
  void Absorb(const Message& event);

  std::unique_ptr<Ipc> requests_;
  std::unique_ptr<Ipc> events_;
  Options options_;
  uint64_t revision_ = 1;
  std::vector<WindowFacts> seen_;  // the walk at revision_
  ChangeLog log_;
  bool arrivalsStarted_ = false;
  bool shuttingDown_ = false;
  WindowArrivals arrivals_;
  std::unordered_map<Handle, Rect> lastNormal_;   // the last rectangle seen normal
  std::unordered_map<Handle, bool> hiddenTiled_;  // hidden by us from the tiling layout
  struct Held {
    std::uint32_t desktop = kAllDesktops;
    unsigned states = 0;
  };
  std::unordered_map<Handle, Held> hiddenHeld_;   // what a hidden window had: given back when shown
  Workspaces workspaces_;                         // as the last get_tree told
  std::unordered_map<Handle, Rect> pendingRect_;  // moved while hidden: placed when shown
  std::unordered_map<Handle, std::string> renamed_;  // our title_format, what sway shows
  struct Settling {
    Rect rect;
    std::chrono::steady_clock::time_point until;
    int tries = 0;
  };
  std::unordered_map<Handle, Settling> settling_;  // just placed: held there a moment
};

}  // namespace tess::sway
