/*
 * Sets up a benchmark's surroundings and runs the process that supplies its windows. BenchCore
 * builds the stores, log and core over one new folder and deletes that folder when it goes. For
 * the windows, StartClient forks and executes a program with a count in an environment variable;
 * in that copy RunClientWhenAsked finds the variable and stays in RunClient. The parent polls with
 * WaitUntilListed until the desktop shows the windows, and ends the copy with StopClient.
 */
#include "support/BenchCore.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <cstring>

namespace tess::bench {

namespace fs = std::filesystem;

// mkdtemp writes the final name over the X's in place, so the pattern itself is what is returned.
// An empty TMPDIR counts as unset.
fs::path MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tess-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Sorts its own copy, so the caller's order stays. An even count gives the mean of the middle two:
// {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Members are built in the order the struct declares them: dir comes first because the store,
// profile and log paths derive from it, and core last because it is handed the others.
BenchCore::BenchCore(WindowSystem& ws, std::string ownExecutable, bool autoUpdateOn)
    : dir(MakeTempDir()),
      store((dir / "user.reg").string(), (dir / "system.reg").string()),
      settings(store),
      profile(store, (dir / "TESSELON.INI").string()),
      log((dir / "ERROR.DAT").string()),
      autoUpdate(autoUpdateOn),
      core{ws,        settings,   profile,    log,       loop,
           ui,        autoUpdate, autoPlace,  clipboard, std::move(ownExecutable),
           ListView{}, ListBox{false}, ListBox{true}, "Visible", 0, nullptr} {
  store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey);
}

BenchCore::~BenchCore() {
  // With an error_code, a failed removal does not throw a filesystem error out of the destructor.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

std::unique_ptr<XcbWindowSystem> ConnectToDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  return XcbWindowSystem::Connect();
}

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

// Format 8 makes the length a byte count, and the size is passed explicitly, so the NULs inside a
// WM_CLASS value are sent too.
void SetText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
             std::string_view text) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, text.size(), text.data());
}

[[noreturn]] void RunClient(const ClientWindows& windows, int count) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) _exit(3);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_atom_t netName = XCB_ATOM_NONE, utf8 = XCB_ATOM_NONE, netPid = XCB_ATOM_NONE;
  char host[256] = {};
  if (windows.ewmhIdentity) {
    netName = Atom(c, "_NET_WM_NAME");
    utf8 = Atom(c, "UTF8_STRING");
    netPid = Atom(c, "_NET_WM_PID");
    // One byte less than the zeroed buffer, so even a cut-off name ends in NUL.
    gethostname(host, sizeof host - 1);
  }
  std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  for (int i = 0; i < count; ++i) {
    xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root,
                      (i * windows.stepX) % windows.spanX, (i * windows.stepY) % windows.spanY,
                      windows.width, windows.height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    std::string title = windows.title + " " + std::to_string(i + 1);
    SetText(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    if (windows.ewmhIdentity) SetText(c, w, netName, utf8, title);
    SetText(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, windows.wmClass);
    if (windows.ewmhIdentity) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
      SetText(c, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host);
    }
    xcb_map_window(c, w);
  }
  // xcb only queues requests; without the flush the windows could stay unsent while the loop below
  // waits for events.
  xcb_flush(c);
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) std::free(e);
  // Reached once the connection breaks and the wait returns null. _exit skips the exit handlers
  // and static destructors of the benchmark program.
  _exit(0);
}

}  // namespace

void RunClientWhenAsked(const char* variable, const ClientWindows& windows) {
  if (const char* n = std::getenv(variable)) RunClient(windows, std::atoi(n));
}

pid_t StartClient(const std::string& executable, const char* argv0, const char* variable,
                  int count) {
  pid_t pid = fork();
  if (pid == 0) {
    // The death signal setting survives execl, and setenv after the fork leaves the parent's
    // environment alone.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv(variable, std::to_string(count).c_str(), 1);
    execl(executable.c_str(), argv0, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

bool WaitUntilListed(WindowSystem& ws, std::string_view className, int count, std::chrono::seconds timeout,
                     std::chrono::milliseconds poll) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int listed = 0;
    for (const WindowFacts& f : ws.Snapshot(kClass | kVisible))
      if (f.className == className && f.visible) ++listed;
    // The count must match exactly: one window too many keeps it waiting as well.
    if (listed == count) return true;
    std::this_thread::sleep_for(poll);
  }
  return false;
}

void StopClient(pid_t& pid) {
  // kill with 0 or -1 would signal a whole group of processes, so a failed fork or a second call
  // stops here.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace tess::bench
