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
  void ClientMaps(Handle) override { ADD_FAILURE() << "a Wayland client's window is not mapped again"; }
  void UserMaximises(Handle h, bool maximise) override;
  void UserMoves(Handle h, const Rect& outer) override;
  // The backend does not report desktops or held states yet: the cases that need them are
  // left out on sway (CMakeLists.txt).
  void UserMinimises(Handle) override { ADD_FAILURE() << "sway has no minimised state"; }
  void UserShowsDesktop(std::uint32_t) override { ADD_FAILURE() << "desktops are not driven on sway"; }
  void UserSetsDesktop(Handle, std::uint32_t) override { ADD_FAILURE() << "desktops are not driven on sway"; }
  void UserSetsStates(Handle, unsigned, bool) override { ADD_FAILURE() << "held states are not driven on sway"; }
  Handle ActiveWindow() override;
  bool IsTopmost(Handle) override { return false; }
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect&, int) override { return 0; }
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
