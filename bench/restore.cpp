// Bringing windows back, beside what a plain client costs: on the desktop of $DISPLAY (run
// under scripts/test-desktop), N windows of a client are mapped by it (the plain client's
// cost), minimised with Minimise All and brought back by its undo.
//
// Counters, medians over the iterations in milliseconds, all seen from a connection of its own
// that hears each window's MapNotify:
//   plain_first_ms / plain_all_ms   the client maps its N windows: until the first / the last
//                                   is on the screen
//   undo_first_ms / undo_all_ms     the undo of Minimise All: the same for the windows coming
//                                   back (undo_all_ms also waits for the call itself to return)
//   undo_call_ms                    RestoreAll itself
//   undo_cpu_ms                     this program's CPU time in RestoreAll
//   bare_all_ms                     the windows minimised again and mapped by a bare client, as
//                                   the undo does: the manager's own cost of bringing them back
//   ratio                           undo_all_ms / plain_all_ms
// BM_X11_UndoWhileBusy: the undo given the moment Minimise All has returned, while the X
// server and the manager are still carrying it out:
//   busy_undo_first_ms   from the undo's call to its first window back
//   busy_bare_first_ms   the same for a bare client mapping them instead, in the same state
//                        (fresh windows, the same steps before), and each again once its
//                        WM_STATE changes, as it must to undo an iconify still to come
//   busy_undo_call_ms    RestoreAll itself
// After each undo every window must be at the placement it had (else the run fails).
// The windows belong to a copy of this binary: TESS_RESTORE_BENCH_CLIENT=N makes the process
// create N windows, print their ids, map them all when a line arrives on stdin and wait.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "support/BenchCore.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kClientVariable[] = "TESS_RESTORE_BENCH_CLIENT";
constexpr char kClientClass[] = "restorebench\0RestoreBench";

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// ---- The client: creates its windows, maps them all when told -----------------------------

[[noreturn]] void RunClient(int count) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) _exit(3);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  std::vector<xcb_window_t> windows;
  for (int i = 0; i < count; ++i) {
    xcb_window_t w = xcb_generate_id(c);
    const uint32_t x = (i * 9) % 800, y = (i * 7) % 600;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, x, y, 220, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    std::string title = "Restore bench " + std::to_string(i + 1);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.size(),
                        title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof kClientClass, kClientClass);
    // Placed where the client says (USPosition, USSize): the manager's own placement of a
    // thousand windows would cost it more than everything measured here.
    uint32_t hints[18] = {1u | 2u, x, y, 220, 120};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints);
    windows.push_back(w);
  }
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // all created
  for (xcb_window_t w : windows) std::printf("%u\n", w);
  std::printf("end\n");
  std::fflush(stdout);
  char line[16];
  if (!std::fgets(line, sizeof line, stdin)) _exit(0);
  for (xcb_window_t w : windows) xcb_map_window(c, w);
  xcb_flush(c);
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) std::free(e);
  _exit(0);
}

const bool kClientMode = [] {
  if (const char* n = std::getenv(kClientVariable)) RunClient(std::atoi(n));
  return false;
}();

class Client {
 public:
  explicit Client(int count) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      setenv(kClientVariable, std::to_string(count).c_str(), 1);
      execl("/proc/self/exe", "tess-restore-bench-client", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
    char line[32];
    while (std::fgets(line, sizeof line, out_) && std::strncmp(line, "end", 3) != 0)
      windows_.push_back(static_cast<Handle>(std::strtoul(line, nullptr, 10)));
  }
  ~Client() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    StopClient(pid_);
  }
  const std::vector<Handle>& Windows() const { return windows_; }
  void MapAll() {
    std::fputs("map\n", in_);
    std::fflush(in_);
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  std::vector<Handle> windows_;
};

// ---- The watcher: when each window is mapped, heard on a connection of its own -------------

class MapWatcher {
 public:
  MapWatcher() : c_(xcb_connect(nullptr, nullptr)) {}
  ~MapWatcher() { xcb_disconnect(c_); }
  bool Ok() const { return !xcb_connection_has_error(c_); }

  void Watch(const std::vector<Handle>& windows) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 8, "WM_STATE"), nullptr);
    wmState_ = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    for (Handle w : windows) xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    Discard();
  }
  // What the manager's work alone costs: every window mapped again at once, as its client
  // would to de-iconify it (ICCCM), and nothing else.
  void MapAll(const std::vector<Handle>& windows) {
    for (Handle w : windows) xcb_map_window(c_, w);
    xcb_flush(c_);
  }
  void Discard() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
  }

  // Whether every window's frame (its parent) is off the screen: the manager has finished
  // minimising them (Openbox animates first).
  bool AllFramesUnmapped(const std::vector<Handle>& windows) {
    std::vector<xcb_query_tree_cookie_t> trees;
    for (Handle w : windows) trees.push_back(xcb_query_tree(c_, w));
    std::vector<xcb_get_window_attributes_cookie_t> attrs;
    for (auto cookie : trees) {
      auto* tree = xcb_query_tree_reply(c_, cookie, nullptr);
      attrs.push_back(xcb_get_window_attributes(c_, tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE}));
      std::free(tree);
    }
    bool unmapped = true;
    for (auto cookie : attrs) {
      auto* a = xcb_get_window_attributes_reply(c_, cookie, nullptr);
      if (a && a->map_state != XCB_MAP_STATE_UNMAPPED) unmapped = false;
      std::free(a);
    }
    Discard();
    return unmapped;
  }

  struct Times {
    double first = -1, all = -1;  // ms after the start; -1: not all seen in time
  };
  // Runs `act` while it listens; returns when every window was mapped once after the start.
  // firstOnly: returns once the first is back and `act` has returned. remap: a window whose
  // WM_STATE changes before it is back is mapped again (a bare client's undo of an iconify
  // the manager had not carried out yet when the first maps went).
  Times During(const std::vector<Handle>& windows, const std::function<void()>& act,
               std::chrono::seconds timeout = std::chrono::seconds(60), bool firstOnly = false,
               bool remap = false) {
    Discard();
    std::map<Handle, bool> waiting;
    for (Handle w : windows) waiting[w] = true;
    std::atomic<bool> stop{false};
    Times t;
    const auto t0 = Clock::now();
    std::thread listen([&] {
      std::size_t seen = 0;
      const auto deadline = t0 + timeout;
      while (seen < waiting.size() && !(stop && seen > 0) && Clock::now() < deadline) {
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        poll(&p, 1, 20);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
          if (remap && (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            auto it = waiting.find(p->window);
            if (p->atom == wmState_ && it != waiting.end() && it->second) {
              xcb_map_window(c_, p->window);
              xcb_flush(c_);
            }
          }
          if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            auto it = waiting.find(m->window);
            if (it != waiting.end() && it->second) {
              it->second = false;
              double ms = MsBetween(t0, Clock::now());
              if (seen++ == 0) t.first = ms;
              if (seen == waiting.size()) t.all = ms;
            }
          }
          std::free(e);
        }
      }
    });
    act();
    if (firstOnly) stop = true;
    listen.join();
    return t;
  }

 private:
  xcb_connection_t* c_;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;
};

// ---- A core on the desktop ---------------------------------------------------------------

using Rig = AllWindowsRig;

bool WaitFor(WindowSystem& ws, std::chrono::seconds timeout, const std::function<bool()>& pred) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    ws.ProcessEvents();
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return pred();
}

bool AllMinimised(WindowSystem& ws, const std::vector<Handle>& windows) {
  for (const WindowFacts& f : ws.Query(windows, kVisible))
    if (!f.visible || !f.minimised) return false;
  return true;
}

// Windows not (yet) in the placement they had before Minimise All.
int Misplaced(WindowSystem& ws, const std::vector<std::pair<Handle, Placement>>& saved) {
  int wrong = 0;
  for (const auto& [h, p] : saved) {
    Placement now = ws.GetPlacement(h);
    if (!(now == p)) ++wrong;
  }
  return wrong;
}

void BM_X11_PlainClientVersusUndoOfMinimiseAll(benchmark::State& state) {
  auto ws = ConnectToDisplay();
  MapWatcher watcher;
  if (!ws || !watcher.Ok()) return state.SkipWithError("no display: run under scripts/test-desktop");
  const int count = static_cast<int>(state.range(0));
  std::vector<double> plainFirst, plainAll, undoFirst, undoAll, undoCall, undoCpu, bareAll;
  for (auto _ : state) {
    Client client(count);
    const std::vector<Handle>& windows = client.Windows();
    if (static_cast<int>(windows.size()) != count) return state.SkipWithError("the client did not start");
    watcher.Watch(windows);
    auto plain = watcher.During(windows, [&] { client.MapAll(); });
    if (plain.all < 0) return state.SkipWithError("the client's windows were not all mapped");
    plainFirst.push_back(plain.first);
    plainAll.push_back(plain.all);

    Rig rig(*ws);
    // Until the manager has finished: Openbox still animates its frames for a while.
    auto minimiseAll = [&] {
      rig.all.MinimiseAll();
      return WaitFor(*ws, std::chrono::seconds(120),
                     [&] { return AllMinimised(*ws, windows) && watcher.AllFramesUnmapped(windows); });
    };
    if (!minimiseAll()) return state.SkipWithError("Minimise All did not minimise every window");
    std::vector<std::pair<Handle, Placement>> saved;
    for (const auto& s : rig.all.Set(AllCommand::MinimiseAll).Items())
      if (std::find(windows.begin(), windows.end(), s.handle) != windows.end())
        saved.emplace_back(s.handle, s.placement);
    if (static_cast<int>(saved.size()) != count) return state.SkipWithError("Minimise All missed windows");

    Clock::time_point called;
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto t0 = Clock::now();
    auto undo = watcher.During(windows, [&] {
      rig.all.RestoreAll(AllCommand::MinimiseAll);
      called = Clock::now();
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    });
    if (undo.all < 0) return state.SkipWithError("the undo did not bring every window back");
    const double callMs = MsBetween(t0, called);
    undoCall.push_back(callMs);
    undoCpu.push_back((cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6);
    undoFirst.push_back(undo.first);
    undoAll.push_back(std::max(undo.all, callMs));
    if (!WaitFor(*ws, std::chrono::seconds(10), [&] { return Misplaced(*ws, saved) == 0; }))
      return state.SkipWithError(
          (std::to_string(Misplaced(*ws, saved)) + " windows not back at their placement").c_str());

    if (!minimiseAll()) return state.SkipWithError("Minimise All did not minimise every window again");
    auto bare = watcher.During(windows, [&] { watcher.MapAll(windows); });
    if (bare.all < 0) return state.SkipWithError("the bare maps did not bring every window back");
    bareAll.push_back(bare.all);
  }
  state.counters["plain_first_ms"] = Median(plainFirst);
  state.counters["plain_all_ms"] = Median(plainAll);
  state.counters["undo_first_ms"] = Median(undoFirst);
  state.counters["undo_all_ms"] = Median(undoAll);
  state.counters["undo_call_ms"] = Median(undoCall);
  state.counters["bare_all_ms"] = Median(bareAll);
  state.counters["undo_cpu_ms"] = Median(undoCpu);
  state.counters["ratio"] = Median(undoAll) / Median(plainAll);
}
void BM_X11_UndoWhileBusy(benchmark::State& state) {
  auto ws = ConnectToDisplay();
  MapWatcher watcher;
  if (!ws || !watcher.Ok()) return state.SkipWithError("no display: run under scripts/test-desktop");
  const int count = static_cast<int>(state.range(0));
  // One turn: fresh windows mapped, Minimise All, then at once `back` (the undo or the bare
  // client); the first window back after `back` began, -1 when none came. The windows go at
  // the end, and the manager is left to drop them.
  auto turn = [&](bool undo, double* callMs) -> double {
    Client client(count);
    const std::vector<Handle> windows = client.Windows();
    if (static_cast<int>(windows.size()) != count) return -1;
    watcher.Watch(windows);
    if (watcher.During(windows, [&] { client.MapAll(); }).all < 0) return -1;
    Rig rig(*ws);
    rig.all.MinimiseAll();
    const auto t0 = Clock::now();
    auto back = watcher.During(windows, [&] {
      if (!undo) return watcher.MapAll(windows);
      rig.all.RestoreAll(AllCommand::MinimiseAll);
      *callMs = MsBetween(t0, Clock::now());
    }, std::chrono::seconds(180), true, !undo);
    // Quiet again: every window back (the undo) or as the manager left it (the bare maps).
    std::vector<bool> before;
    for (int still = 0, rounds = 0; still < 2 && rounds < 600; ++rounds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::vector<bool> now;
      for (const WindowFacts& f : ws->Query(windows, kVisible)) now.push_back(f.minimised);
      still = now == before ? still + 1 : 0;
      before = std::move(now);
    }
    return back.first;
  };
  std::vector<double> undoFirst, undoCall, bareFirst;
  for (auto _ : state) {
    double callMs = 0;
    const double undo = turn(true, &callMs);
    if (undo < 0) return state.SkipWithError("the undo brought no window back");
    undoFirst.push_back(undo);
    undoCall.push_back(callMs);
    const double bare = turn(false, nullptr);
    if (bare < 0) return state.SkipWithError("the bare maps brought no window back");
    bareFirst.push_back(bare);
  }
  state.counters["busy_undo_first_ms"] = Median(undoFirst);
  state.counters["busy_undo_call_ms"] = Median(undoCall);
  state.counters["busy_bare_first_ms"] = Median(bareFirst);
}
BENCHMARK(BM_X11_UndoWhileBusy)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_X11_PlainClientVersusUndoOfMinimiseAll)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tess::bench
