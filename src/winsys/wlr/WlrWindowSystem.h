// The facade on wlroots compositors (labwc, Wayfire, Hyprland, river, sway) through
// zwlr_foreign_toplevel_management_v1: titles, app ids, the minimised, maximised, active and
// full-screen states, activate, minimise, maximise and close, and the protocol's events as
// the change feed. The protocol has no rectangle, no stacking order and no pid: the
// capability set says so, and those answers are empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "winsys/FeedLog.h"
#include "winsys/WindowSystem.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace tess {

class WlrWindowSystem final : public WindowSystem {
 public:
  // display: a Wayland display name, empty for $WAYLAND_DISPLAY. Empty with *why set when the
  // compositor cannot be reached or offers no foreign-toplevel manager.
  static std::unique_ptr<WlrWindowSystem> Connect(const std::string& display, std::string* why);
  // Whether the session's compositor offers the manager (one short connection).
  static bool Offered();
  ~WlrWindowSystem() override;

  CapabilitySet Capabilities() const override;

  std::vector<Handle> TopLevelWindows() override;
  std::vector<WindowFacts> Snapshot(unsigned fields) override;
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override;
  Placement GetPlacement(Handle h) override;
  std::vector<Handle> Children(Handle) override { return {}; }
  Rect ScreenRect() override { return {}; }
  Handle DesktopWindow() override { return 0; }
  bool IsDesktopWindow(Handle) override { return false; }
  std::vector<DockInfo> Docks() override { return {}; }
  Point PointerPosition() override { return {}; }
  Handle WindowFromPoint(Point) override { return 0; }
  ArgbImage ProgramIcon(const std::string& executablePath) override;

  void ShowWindow(Handle h, ShowCommand cmd) override;
  void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) override;
  void SetPlacement(Handle h, const Placement& p) override;
  void MoveWindow(Handle, int, int, int, int) override {}
  void BringWindowToTop(Handle h) override;
  void RequestClose(Handle h) override;
  void SetTitle(Handle, const std::string&) override {}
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

  // Sends what is queued and handles every answer the compositor has for it.
  void Roundtrip();

  struct State {
    std::string title;
    std::string appId;
    bool maximised = false;
    bool minimised = false;
    bool activated = false;
    bool fullScreen = false;
    friend bool operator==(const State&, const State&) = default;
  };
  struct Toplevel {
    WlrWindowSystem* owner = nullptr;
    Handle handle = 0;
    zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
    State pending;
    State current;
    bool announced = false;  // a first done event came
  };
  // Called from the protocol's listeners.
  void Added(zwlr_foreign_toplevel_handle_v1* proxy);
  void Done(Toplevel& t);
  void Closed(Toplevel& t);
  void Bind(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  void Finished() { finished_ = true; }

 private:
  explicit WlrWindowSystem(wl_display* display) : display_(display) {}
  Toplevel* Find(Handle h);
  WindowFacts Facts(const Toplevel& t, unsigned fields) const;

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
  bool finished_ = false;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;  // in the order they opened
  Handle nextHandle_ = 1;
  FeedLog feed_;
};

}  // namespace tess
