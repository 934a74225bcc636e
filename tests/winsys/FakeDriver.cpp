/*
 * Plays the other programs and the user for the window-system contract by turning each request
 * into a call on a fake desktop it owns. The constructor sets the screen size and adds the
 * manager's bar, so both are there before a test opens anything. The tests ask their questions of
 * that same desktop, so a scripted change is seen at once and waiting comes down to a single
 * check.
 */
#include "winsys/FakeDriver.h"

namespace tess::test {

FakeDriver::FakeDriver() {
  desktop_.SetScreen(1280, 1024);
  FakeWindowSpec bar;
  bar.title = "Manager bar";
  bar.className = "Manager";
  bar.rect = Rect::FromSize(0, 0, 1280, 20);
  bar.frame = {};
  bar.type = FakeWindowType::Manager;
  managerBar_ = desktop_.AddWindow(bar);
}

Handle FakeDriver::OpenDock(const Rect& rect, int strutTop) { return desktop_.AddDock(rect, {.top = strutTop}); }

Handle FakeDriver::OpenWindow(const TestWindowSpec& spec) {
  FakeWindowSpec w;
  w.title = spec.title;
  w.className = spec.className;
  if (spec.overrideRedirect) w.frame = {};
  w.overrideRedirect = spec.overrideRedirect;
  // Copied after the frame may have been cleared, so an override-redirect window keeps the size in
  // the spec. With a frame of 3, 20, 4, 5, a client of 300 by 200 would get an outer size of 307
  // by 225.
  const FrameExtents f = w.frame;
  // The client's position and size: the manager puts the frame's corner there (north-west
  // gravity, as the test client asks) and the frame round the client's size.
  const Rect& c = spec.rect;
  w.rect = Rect::FromSize(c.left, c.top, c.Width() + f.left + f.right, c.Height() + f.top + f.bottom);
  w.children = spec.children;
  w.acceptClose = spec.acceptClose;
  w.mapped = spec.mapped;
  w.maximised = spec.maximised;
  w.transientFor = spec.transientFor;
  w.maxClientWidth = spec.maxSize.x;
  w.maxClientHeight = spec.maxSize.y;
  w.pid = nextPid_++;  // known with or without _NET_WM_PID, as X-Resource tells it
  w.path = ClientProgramPath();
  return desktop_.AddWindow(w);
}

void FakeDriver::ClientSetsTitle(Handle h, const std::string& title) {
  desktop_.ClientSetTitle(h, title);
}

void FakeDriver::ClientDestroys(Handle h) { desktop_.Destroy(h); }

void FakeDriver::ClientWithdraws(Handle h) { desktop_.ClientWithdraw(h); }

void FakeDriver::UserMaximises(Handle h, bool maximise) { desktop_.UserMaximise(h, maximise); }

void FakeDriver::UserMoves(Handle h, const Rect& outer) {
  desktop_.MoveWindow(h, outer.left, outer.top, outer.Width(), outer.Height());
}

Handle FakeDriver::ActiveWindow() { return desktop_.ActiveWindow(); }

bool FakeDriver::IsTopmost(Handle h) { return desktop_.IsTopmost(h); }

int FakeDriver::CloseRequestsSeen(Handle h) { return desktop_.CloseRequests(h); }

std::string FakeDriver::ClientProgramPath() { return "/opt/tessellon-tests/bin/test-client"; }

// The timeout is ignored: a condition that does not hold now fails at once.
bool FakeDriver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds) {
  return pred();
}

}  // namespace tess::test
