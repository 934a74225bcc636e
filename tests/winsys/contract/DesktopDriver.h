// What the contract cases need besides the facade: a way to put windows of "other programs"
// on the desktop and to act as those programs. One driver per backend: the fake desktop's
// scripting, or real X clients (the project's own test client, xterm, xlogo) on Xvfb.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess::test {

struct TestWindowSpec {
  std::string title = "Test window";
  std::string className = "TessTest";
  Rect rect = Rect::FromSize(100, 100, 300, 200);  // requested client position and size
  int children = 0;              // child windows created inside the client
  bool setPid = true;            // publish _NET_WM_PID
  bool acceptClose = true;       // a polite close ends the window; false: it refuses
  bool mapped = true;            // false: created but never mapped (withdrawn)
  bool maximised = false;        // opens maximised (only the window manager knows its restore size)
  bool overrideRedirect = false; // no manager takes it: only its rectangle changes
  Handle transientFor = 0;       // a dialog of that window (WM_TRANSIENT_FOR): kept above it
  Point maxSize = {};            // the client's largest size (WM_NORMAL_HINTS); 0: any
  int shadow = 0;                // a client-side shadow (_GTK_FRAME_EXTENTS) that the client drops
                                 // while maximised and puts back after, as GTK does
};

class DesktopDriver {
 public:
  virtual ~DesktopDriver() = default;
  virtual WindowSystem& System() = 0;
  // Opens a window as another program would and returns its handle once the window
  // manager has managed it (or, for an unmapped one, once it exists).
  virtual Handle OpenWindow(const TestWindowSpec& spec) = 0;
  // The owning program changes its own title, or destroys its window.
  virtual void ClientSetsTitle(Handle h, const std::string& title) = 0;
  virtual void ClientDestroys(Handle h) = 0;
  // The client unmaps its own window (the window manager then forgets it).
  virtual void ClientWithdraws(Handle h) = 0;
  // The client maps its withdrawn window again.
  virtual void ClientMaps(Handle h) = 0;
  // The user, through the window manager: maximises or restores h, moves it (outer rectangle).
  virtual void UserMaximises(Handle h, bool maximise) = 0;
  virtual void UserMoves(Handle h, const Rect& outer) = 0;
  // The user minimises h through the manager (its title bar's button).
  virtual void UserMinimises(Handle h) = 0;
  // The user shows another desktop, moves h to one, or sets or clears WindowState flags of h.
  virtual void UserShowsDesktop(std::uint32_t desktop) = 0;
  virtual void UserSetsDesktop(Handle h, std::uint32_t desktop) = 0;
  virtual void UserSetsStates(Handle h, unsigned states, bool on) = 0;
  // The window that has the focus (0: none), and whether h is kept above normal windows.
  virtual Handle ActiveWindow() = 0;
  virtual bool IsTopmost(Handle h) = 0;
  // How many polite close requests the client of h has received.
  virtual int CloseRequestsSeen(Handle h) = 0;
  // A panel as the desktop's own program opens it: type DOCK, reserving `strutTop` pixels at
  // the top of the screen. Returned once the manager has taken it.
  virtual Handle OpenDock(const Rect& rect, int strutTop) = 0;
  // Windows the window manager itself created (its check window, bars, frames); empty when
  // no manager runs.
  virtual std::vector<Handle> ManagerWindows() = 0;
  // The user holds a key of the keyboard down, or lets it go; false when the driver cannot.
  virtual bool UserHoldsKey(bool /*held*/) { return false; }
  // The path the facade should report as the owner of windows opened by this driver.
  virtual std::string ClientProgramPath() = 0;
  // Waits until pred() holds or the timeout passes, processing the desktop's events;
  // returns the last value of pred(). Never sleeps for a fixed time on the fake.
  virtual bool WaitFor(const std::function<bool()>& pred,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) = 0;
};

using DriverFactory = std::function<std::unique_ptr<DesktopDriver>()>;

}  // namespace tess::test
