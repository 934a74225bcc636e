/*
 * Drives real Wayland clients and a second KWin link so that the shared contract tests can check
 * the backend behind system_. Client actions go to a child process found by its window's handle in
 * clients_, while user actions are turned into user_'s own handle and sent over that link. The
 * effects come back to system_ through KWin, as another program's would. Both links are handled on
 * the calling thread, so waits go through WaitFor, which serves the two in turn.
 */
#include "KWinDriver.h"

#include <cstdlib>
#include <thread>

namespace tess::test {

// WAYLAND_DISPLAY is asked for too, since the clients need a display to connect to.
bool KWinRuns() {
  const char* c = std::getenv("TESS_COMPOSITOR");
  return c && std::string(c) == "kwin" && std::getenv("WAYLAND_DISPLAY");
}

KWinDriver::KWinDriver()
    : system_(KWinWindowSystem::Connect({}, nullptr)), user_(KWinWindowSystem::Connect({}, nullptr)) {}

// ClientDestroys erases the entry it is given, so the loop starts from the new first entry each
// time. It also waits through both links, which are still alive while the destructor's body runs.
KWinDriver::~KWinDriver() {
  while (!clients_.empty()) ClientDestroys(clients_.begin()->first);
}

// Returns 0 when Wayland cannot offer such a window or when it is not listed within 10 s.
Handle KWinDriver::OpenWindow(const TestWindowSpec& spec) {
  // A Wayland client has no unmapped or unmanaged toplevels; child windows are not listed.
  if (!spec.mapped || spec.overrideRedirect) return 0;
  // The dialog of another program's window: a Wayland client can parent only its own.
  if (spec.transientFor) {
    // GTEST_SKIP returns from a void function, so it sits in a lambda and the handle is returned
    // separately.
    [] { GTEST_SKIP() << "a Wayland window can be the dialog of its own program's windows only"; }();
    return 0;
  }
  // On Wayland whatever platform the test itself was given (env execs it: the pid stays).
  auto client = std::make_unique<ChildProcess>(std::vector<std::string>{
      "/usr/bin/env", "QT_QPA_PLATFORM=wayland", TESS_QT_WAYLAND_CLIENT, spec.title, spec.className,
      std::to_string(spec.rect.Width()) + "x" + std::to_string(spec.rect.Height()),
      spec.acceptClose ? "" : "refuse-close",
      spec.maxSize.x > 0 ? "max=" + std::to_string(spec.maxSize.x) + "x" + std::to_string(spec.maxSize.y) : ""});
  const int pid = client->Pid();
  Handle h = 0;
  // Matched by pid rather than title: each client is a process of its own, while titles may
  // repeat.
  WaitFor([&] {
    for (const auto& f : system_->Snapshot(kPid))
      if (f.pid == pid) h = f.handle;
    return h != 0;
  }, std::chrono::seconds(10));
  // Without a handle the client stays in the local pointer and goes when this function returns.
  if (h) clients_[h] = std::move(client);
  // Its client cannot ask for it: the user maximises it before anyone else sees it.
  if (h && spec.maximised) {
    UserMaximises(h, true);
    WaitFor([&] { return system_->IsZoomed(h); }, std::chrono::seconds(5));
  }
  return h;
}

void KWinDriver::ClientSetsTitle(Handle h, const std::string& title) {
  auto it = clients_.find(h);
  if (it == clients_.end()) return;
  it->second->Send("title " + title);
  // The "ok" is the client's own answer; system_ may still have to hear of the new title from
  // KWin.
  it->second->WaitLine([](const std::string& l) { return l == "ok"; });
}

// The handle is taken by value because the destructor passes the key of the very entry erased
// here, and the wait afterwards still needs it.
void KWinDriver::ClientDestroys(Handle h) {
  auto it = clients_.find(h);
  if (it == clients_.end()) return;
  it->second->Kill();
  clients_.erase(it);
  WaitFor([&] { return !system_->IsWindow(h); }, std::chrono::seconds(5));
}

// Handles belong to one link, so the window is carried over by KWin's id. Gives 0 if user_ has not
// heard of it within 5 s, and the callers then do nothing.
Handle KWinDriver::UsersHandle(Handle h) {
  const std::string id = system_->IdOf(h);
  Handle u = 0;
  user_->WaitUntil([&] { return (u = user_->HandleOf(id)) != 0; }, std::chrono::seconds(5));
  return u;
}

void KWinDriver::UserMaximises(Handle h, bool maximise) {
  if (Handle u = UsersHandle(h))
    user_->ShowWindow(u, maximise ? ShowCommand::ShowMaximized : ShowCommand::ShowNormal);
}

void KWinDriver::UserMoves(Handle h, const Rect& r) {
  if (Handle u = UsersHandle(h)) user_->MoveWindow(u, r.left, r.top, r.Width(), r.Height());
}

void KWinDriver::UserMinimises(Handle h) {
  if (Handle u = UsersHandle(h)) user_->ShowWindow(u, ShowCommand::ShowMinimized);
}

void KWinDriver::UserShowsDesktop(std::uint32_t desktop) { user_->ShowDesktop(desktop); }

// The user's own link puts the desktop or states as a pager or the window menu would.
void KWinDriver::UserSetsDesktop(Handle h, std::uint32_t desktop) {
  Handle u = UsersHandle(h);
  if (!u) return;
  // Starts from the facts as they are, so that only the desktop and the sticky bit change. Those
  // two are kept in step: kAllDesktops sets the bit, a single desktop clears it.
  WindowFacts f = user_->QueryOne(u, kVisible);
  f.desktop = desktop;
  f.states = desktop == kAllDesktops ? f.states | kStateSticky : f.states & ~kStateSticky;
  user_->SetStates({f});
}

void KWinDriver::UserSetsStates(Handle h, unsigned states, bool on) {
  Handle u = UsersHandle(h);
  if (!u) return;
  WindowFacts f = user_->QueryOne(u, kVisible);
  f.states = on ? f.states | states : f.states & ~states;
  // Clearing sticky needs a desktop to put the window on, and the current one is used. Other
  // states leave the desktop alone.
  if (states & kStateSticky) f.desktop = on ? kAllDesktops : user_->CurrentDesktop();
  user_->SetStates({f});
}

Handle KWinDriver::ActiveWindow() {
  // Takes in what has already arrived, so the answer is not older than the events waiting on the
  // link.
  system_->ProcessEvents();
  return system_->ActiveWindow();
}

bool KWinDriver::IsTopmost(Handle h) {
  system_->ProcessEvents();
  return system_->KeptAbove(h);
}

int KWinDriver::CloseRequestsSeen(Handle h) {
  auto it = clients_.find(h);
  return it == clients_.end() ? 0
                              : it->second->CountLines([](const std::string& l) { return l == "close"; });
}

// Serves both links on every round, so neither falls silent towards its script during a long wait.
// pred gets a last try once the deadline has passed.
bool KWinDriver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    system_->ProcessEvents();
    user_->ProcessEvents();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tess::test
