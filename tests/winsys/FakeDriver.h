// The contract's driver for the fake desktop: "other programs" are scripted windows.
#pragma once

#include "winsys/contract/DesktopDriver.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

class FakeDriver : public DesktopDriver {
 public:
  // A 1280 x 1024 screen with a bar of the window manager's own and nothing else, as the
  // X11 test desktop.
  FakeDriver();

  FakeDesktop& Desktop() { return desktop_; }
  WindowSystem& System() override { return desktop_; }
  Handle OpenWindow(const TestWindowSpec& spec) override;
  void ClientSetsTitle(Handle h, const std::string& title) override;
  void ClientDestroys(Handle h) override;
  void ClientWithdraws(Handle h) override;
  void ClientMaps(Handle h) override { desktop_.ClientMap(h); }
  void UserMaximises(Handle h, bool maximise) override;
  bool UserHoldsKey(bool held) override {
    desktop_.SetKeyHeld(held);
    return true;
  }
  void UserMoves(Handle h, const Rect& outer) override;
  void UserMinimises(Handle h) override { desktop_.ShowWindow(h, ShowCommand::ShowMinimized); }
  void UserShowsDesktop(std::uint32_t desktop) override { desktop_.UserShowDesktop(desktop); }
  void UserSetsDesktop(Handle h, std::uint32_t desktop) override { desktop_.UserSetDesktop(h, desktop); }
  void UserSetsStates(Handle h, unsigned states, bool on) override { desktop_.UserSetStates(h, states, on); }
  Handle ActiveWindow() override;
  bool IsTopmost(Handle h) override;
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect& rect, int strutTop) override;
  std::vector<Handle> ManagerWindows() override { return {managerBar_}; }
  std::string ClientProgramPath() override;
  // The fake changes only when told to, so there is nothing to wait for.
  bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) override;

 private:
  FakeDesktop desktop_;
  int nextPid_ = 40001;
  Handle managerBar_ = 0;
};

}  // namespace tess::test
