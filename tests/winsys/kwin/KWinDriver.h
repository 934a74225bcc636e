// The contract's driver on a headless KWin: "other programs" are tess-wayland-client windows
// (Qt 6 on Wayland) steered over their stdin; "the user" is a second link into KWin, whose
// moves and maximising the backend under test hears of as anyone's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include <map>
#include <memory>

#include "winsys/contract/DesktopDriver.h"
#include "winsys/kwin/KWinWindowSystem.h"
#include "winsys/x11/ChildProcess.h"

namespace tess::test {

class KWinDriver : public DesktopDriver {
 public:
  KWinDriver();
  ~KWinDriver() override;
  WindowSystem& System() override { return *system_; }
  Handle OpenWindow(const TestWindowSpec& spec) override;
  void ClientSetsTitle(Handle h, const std::string& title) override;
  void ClientDestroys(Handle h) override;
  void ClientWithdraws(Handle h) override { ClientDestroys(h); }
  // A Wayland window that its client maps again is a new window, with a new handle.
  void ClientMaps(Handle) override { GTEST_SKIP() << "a Wayland client cannot map the same window again"; }
  void UserMinimises(Handle h) override;
  void UserShowsDesktop(std::uint32_t desktop) override;
  void UserSetsDesktop(Handle h, std::uint32_t desktop) override;
  void UserSetsStates(Handle h, unsigned states, bool on) override;
  void UserMaximises(Handle h, bool maximise) override;
  void UserMoves(Handle h, const Rect& outer) override;
  Handle ActiveWindow() override;
  bool IsTopmost(Handle h) override;
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect&, int) override {
    [] { GTEST_SKIP() << "a Wayland client cannot be a panel that reserves space"; }();
    return 0;
  }
  std::vector<Handle> ManagerWindows() override { return {}; }
  std::string ClientProgramPath() override { return TESS_QT_WAYLAND_CLIENT; }
  bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) override;

 private:
  Handle UsersHandle(Handle h);
  std::unique_ptr<KWinWindowSystem> system_;
  std::unique_ptr<KWinWindowSystem> user_;
  std::map<Handle, std::unique_ptr<ChildProcess>> clients_;
};

// True inside scripts/test-compositor's KWin.
bool KWinRuns();

}  // namespace tess::test
