// The contract's driver on a real X desktop: "other programs" are tess-test-client, a
// separate X client whose windows the window manager manages like any other.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "winsys/contract/DesktopDriver.h"
#include "winsys/x11/ChildProcess.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {

// The test client: opens windows on request and reports what it was told.
class TestClient {
 public:
  TestClient();
  static std::string ProgramPath();
  // The fields of an "open" line; extra holds more key=value pairs (raw, unescaped).
  Handle Open(const TestWindowSpec& spec, const std::vector<std::string>& extra = {});
  void Command(const std::string& line);  // waits for its "ok"
  std::vector<Handle> Children(Handle h);
  int CloseRequestsSeen(Handle h);
  ChildProcess& Process() { return process_; }
  const std::vector<Handle>& Opened() const { return opened_; }
  // Bytes written so that the client's unescaping gives them back exactly.
  static std::string Escape(const std::string& bytes);

 private:
  ChildProcess process_;
  std::vector<Handle> opened_;
};

class X11Driver : public DesktopDriver {
 public:
  X11Driver();
  // Ends the client and waits until the manager has dropped its windows.
  ~X11Driver() override;
  WindowSystem& System() override { return *system_; }
  XcbWindowSystem& X() { return *system_; }
  TestClient& Client() { return client_; }
  Handle OpenWindow(const TestWindowSpec& spec) override;
  void ClientSetsTitle(Handle h, const std::string& title) override;
  void ClientDestroys(Handle h) override;
  void ClientWithdraws(Handle h) override;
  void ClientMaps(Handle h) override;
  // Sent from a connection of the test's own, as a pager or the title bar asks.
  void UserMaximises(Handle h, bool maximise) override;
  // Through XTEST (xdotool), as a keyboard would.
  bool UserHoldsKey(bool held) override {
    return std::system(held ? "xdotool keydown shift" : "xdotool keyup shift") == 0;
  }
  void UserMoves(Handle h, const Rect& outer) override;
  void UserMinimises(Handle h) override;
  void UserShowsDesktop(std::uint32_t desktop) override;
  void UserSetsDesktop(Handle h, std::uint32_t desktop) override;
  void UserSetsStates(Handle h, unsigned states, bool on) override;
  Handle ActiveWindow() override;
  bool IsTopmost(Handle h) override;
  int CloseRequestsSeen(Handle h) override;
  Handle OpenDock(const Rect& rect, int strutTop) override;
  std::vector<Handle> ManagerWindows() override;
  std::string ClientProgramPath() override;
  bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) override;
  // The X errors the backend reported (those that are not a vanished window).
  const std::vector<std::string>& Errors() const { return *errors_; }
  // Waits until the window manager has managed h and shown it on the screen (or,
  // unmapped, until it exists).
  bool WaitManaged(Handle h, bool mapped);

 private:
  // A connection of the test's own, for what the facade does not tell.
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> peek_{xcb_connect(nullptr, nullptr), xcb_disconnect};
  bool Viewable(Handle h);
  bool Listed(Handle h);
  xcb_atom_t Atom(const char* name);
  std::vector<uint32_t> Longs(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
  void SendToManager(Handle h, xcb_atom_t type, std::vector<uint32_t> data);
  std::shared_ptr<std::vector<std::string>> errors_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<XcbWindowSystem> system_;
  TestClient client_;
};

}  // namespace tess::test
