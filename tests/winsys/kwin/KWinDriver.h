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
  // The backend does not report desktops or held states yet: the cases that need them are
  // left out on KWin (CMakeLists.txt).
  void ClientMaps(Handle) override { ADD_FAILURE() << "a Wayland client's window is not mapped again"; }
  void UserMinimises(Handle) override { ADD_FAILURE() << "not driven on KWin"; }
  void UserShowsDesktop(std::uint32_t) override { ADD_FAILURE() << "desktops are not driven on KWin"; }
  void UserSetsDesktop(Handle, std::uint32_t) override { ADD_FAILURE() << "desktops are not driven on KWin"; }
  void UserSetsStates(Handle, unsigned, bool) override { ADD_FAILURE() << "held states are not driven on KWin"; }
  void UserMaximises(Handle h, bool maximise) override;
  void UserMoves(Handle h, const Rect& outer) override;
  Handle ActiveWindow() override;
  bool IsTopmost(Handle h) override;
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect&, int) override { return 0; }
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
