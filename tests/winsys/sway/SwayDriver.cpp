/*
 * Runs the desktop side of the sway tests: it starts client processes, plays the user through sway
 * commands and reads the outcome through the same SwayWindowSystem the tests examine. Each client
 * is kept under its window's handle, which is also sway's con_id, so a handle leads both to the
 * window and to the process behind it. The user's actions only send commands; callers wait for the
 * effect with WaitFor, which handles pending events before each try.
 */
#include "winsys/sway/SwayDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace tess::test {

bool SwayRuns() {
  const char* sock = std::getenv("SWAYSOCK");
  return sock && *sock && std::getenv("WAYLAND_DISPLAY");
}

SwayDriver::SwayDriver() : system_(sway::SwayWindowSystem::Connect()) {}

// ClientDestroys erases the entry, so begin() is a new client each round and the loop ends.
SwayDriver::~SwayDriver() {
  while (!clients_.empty()) ClientDestroys(clients_.begin()->first);
}

Handle SwayDriver::WindowOf(int pid) {
  for (const auto& w : system_->Windows())
    if (w.pid == pid) return w.id;
  return 0;
}

Handle SwayDriver::OpenWindow(const TestWindowSpec& spec) {
  // A Wayland client has no unmapped or unmanaged toplevels; child windows are not listed.
  if (!spec.mapped || spec.overrideRedirect) return 0;
  // The dialog of another program's window: a Wayland client can parent only its own.
  if (spec.transientFor) {
    // GTEST_SKIP returns without a value, which a function returning Handle cannot do; the lambda
    // gives it a void function to leave, and the 0 follows.
    [] { GTEST_SKIP() << "a Wayland window can be the dialog of its own program's windows only"; }();
    return 0;
  }
  auto client = std::make_unique<ChildProcess>(std::vector<std::string>{
      TESS_WAYLAND_CLIENT, spec.title, spec.className,
      std::to_string(spec.rect.Width()) + "x" + std::to_string(spec.rect.Height()),
      spec.acceptClose ? "" : "refuse-close",
      spec.maxSize.x > 0 ? "max=" + std::to_string(spec.maxSize.x) + "x" + std::to_string(spec.maxSize.y) : ""});
  const int pid = client->Pid();
  Handle h = 0;
  // The window is known by its process's pid. If none comes in time, the client is not kept and
  // the caller gets 0.
  WaitFor([&] { return (h = WindowOf(pid)) != 0; }, std::chrono::seconds(10));
  if (h) clients_[h] = std::move(client);
  return h;
}

void SwayDriver::ClientSetsTitle(Handle h, const std::string& title) {
  auto it = clients_.find(h);
  if (it == clients_.end()) return;
  it->second->Send("title " + title);
  it->second->WaitLine([](const std::string& l) { return l == "ok"; });
}

void SwayDriver::ClientDestroys(Handle h) {
  auto it = clients_.find(h);
  if (it == clients_.end()) return;
  it->second->Kill();
  clients_.erase(it);
  WaitFor([&] { return !system_->IsWindow(h); }, std::chrono::seconds(5));
}

// sway has no maximised state: its user fills the output with the window instead.
void SwayDriver::UserMaximises(Handle h, bool maximise) {
  const Rect screen = system_->ScreenRect();
  UserMoves(h, maximise ? screen : Rect::FromSize(100, 100, 400, 300));
}

// Floating comes first, since a tiled window cannot take an absolute position. The commas keep the
// con_id criterion for the whole chain; a semicolon would drop it.
void SwayDriver::UserMoves(Handle h, const Rect& r) {
  system_->Command("[con_id=" + std::to_string(h) + "] floating enable, resize set " +
                   std::to_string(r.Width()) + " " + std::to_string(r.Height()) +
                   ", move absolute position " + std::to_string(r.left) + " " +
                   std::to_string(r.top));
}

// Desktops count from 0 and workspaces from 1: desktop 1 is "workspace number 2".
void SwayDriver::UserShowsDesktop(std::uint32_t desktop) {
  system_->Command("workspace number " + std::to_string(desktop + 1));
}

void SwayDriver::UserSetsDesktop(Handle h, std::uint32_t desktop) {
  if (desktop == kAllDesktops) {
    UserSetsStates(h, kStateSticky, true);
    return;
  }
  system_->Command("[con_id=" + std::to_string(h) + "] move container to workspace number " +
                   std::to_string(desktop + 1));
}

void SwayDriver::UserSetsStates(Handle h, unsigned states, bool on) {
  const std::string con = "[con_id=" + std::to_string(h) + "] ";
  if (states & ~(kStateSticky | kStateFullscreen)) ADD_FAILURE() << "sway holds no such state: " << states;
  // Sticky shows only on floating windows, so floating is switched on with it; switching sticky
  // off leaves the window floating.
  if (states & kStateSticky) system_->Command(con + (on ? "floating enable, sticky enable" : "sticky disable"));
  if (states & kStateFullscreen) system_->Command(con + (on ? "fullscreen enable" : "fullscreen disable"));
}

Handle SwayDriver::ActiveWindow() {
  for (const auto& w : system_->Windows())
    if (w.focused) return w.id;
  return 0;
}

int SwayDriver::CloseRequestsSeen(Handle h) {
  auto it = clients_.find(h);
  return it == clients_.end() ? 0
                              : it->second->CountLines([](const std::string& l) { return l == "close"; });
}

std::string SwayDriver::ClientProgramPath() { return TESS_WAYLAND_CLIENT; }

// The predicate runs at least once, even with a zero timeout, and once more at the deadline, so it
// must bear being called repeatedly.
bool SwayDriver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    system_->ProcessEvents();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tess::test
