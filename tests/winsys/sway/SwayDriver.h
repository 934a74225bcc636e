// The contract's driver on headless sway: "other programs" are tess-wayland-client windows,
// started by the test and steered over their stdin.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "winsys/contract/DesktopDriver.h"
#include "winsys/sway/SwayWindowSystem.h"
#include "winsys/x11/ChildProcess.h"

namespace tess::test {

class SwayDriver : public DesktopDriver {
 public:
  SwayDriver();
  ~SwayDriver() override;
  WindowSystem& System() override { return *system_; }
  sway::SwayWindowSystem& Sway() { return *system_; }
  Handle OpenWindow(const TestWindowSpec& spec) override;
  void ClientSetsTitle(Handle h, const std::string& title) override;
  void ClientDestroys(Handle h) override;
  void ClientWithdraws(Handle h) override { ClientDestroys(h); }
  // A Wayland window that its client maps again is a new window, with a new handle.
  void ClientMaps(Handle) override { GTEST_SKIP() << "a Wayland client cannot map the same window again"; }
  void UserMaximises(Handle h, bool maximise) override;
  void UserMoves(Handle h, const Rect& outer) override;
  void UserMinimises(Handle) override { GTEST_SKIP() << "sway has no minimised state"; }
  // Desktop n is the workspace numbered n + 1.
  void UserShowsDesktop(std::uint32_t desktop) override;
  void UserSetsDesktop(Handle h, std::uint32_t desktop) override;
  // Sticky (floating windows only) and full screen: the states sway has.
  void UserSetsStates(Handle h, unsigned states, bool on) override;
  Handle ActiveWindow() override;
  bool IsTopmost(Handle) override { return false; }
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect&, int) override {
    [] { GTEST_SKIP() << "a Wayland client cannot be a panel that reserves space"; }();
    return 0;
  }
  std::vector<Handle> ManagerWindows() override { return {}; }
  std::string ClientProgramPath() override;
  bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) override;
  // The window of a process, 0 until sway has mapped it.
  Handle WindowOf(int pid);

 private:
  std::unique_ptr<sway::SwayWindowSystem> system_;
  std::map<Handle, std::unique_ptr<ChildProcess>> clients_;
};

// True when the tests run inside a sway session (scripts/test-wayland-desktop).
bool SwayRuns();

}  // namespace tess::test
