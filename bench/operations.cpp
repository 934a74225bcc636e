// Minimise All and its undo over 100 windows: on the fake desktop, and, when a display is
// there (run under scripts/test-desktop), over 100 real windows under the window manager.
//
// Counters, medians over the iterations in milliseconds:
//   minimise_ms / restore_ms      the call itself (MinimiseAll with its list load; RestoreAll)
//   minimise_settled_ms / restore_settled_ms   until the desktop shows every window changed
//                                               (X11 only: the window manager acts after us)
// The windows belong to a copy of this binary started as a client: TESS_OPS_BENCH_CLIENT=N makes
// the process open N windows and wait.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "support/BenchCore.h"
#include "winsys/fake/FakeDesktop.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWindows = 100;
constexpr char kClientClass[] = "opsbench\0OpsBench";

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// ---- The window-opening client --------------------------------------------------------------

constexpr char kClientVariable[] = "TESS_OPS_BENCH_CLIENT";

// Runs before benchmark's main when this process is the client.
const bool kClientMode = [] {
  RunClientWhenAsked(kClientVariable, {.title = "Operations bench",
                                       .wmClass = {kClientClass, sizeof kClientClass},
                                       .width = 220,
                                       .height = 120,
                                       .stepX = 9,
                                       .stepY = 7,
                                       .spanX = 800,
                                       .spanY = 600});
  return false;
}();

// ---- A core on a given desktop --------------------------------------------------------------

// With a realistic exclusion list: a few titles and a class, none of them matching.
struct Rig : AllWindowsRig {
  explicit Rig(WindowSystem& desktop) : AllWindowsRig(desktop) {
    for (const char* text : {"Calculator", "Clock", "Volume", "Panel"})
      all.List(AllCommand::MinimiseAll).Append(text, kKindTitle);
    all.List(AllCommand::MinimiseAll).Append("Tray", kKindClass);
  }
};

struct Timings {
  std::vector<double> minimise, minimiseSettled, restore, restoreSettled;
  void Report(benchmark::State& state) const {
    state.counters["minimise_ms"] = Median(minimise);
    state.counters["restore_ms"] = Median(restore);
    if (!minimiseSettled.empty()) state.counters["minimise_settled_ms"] = Median(minimiseSettled);
    if (!restoreSettled.empty()) state.counters["restore_settled_ms"] = Median(restoreSettled);
  }
};

// ---- The fake desktop -----------------------------------------------------------------------

void BM_Fake_MinimiseAllAndUndo(benchmark::State& state) {
  FakeDesktop desktop;
  for (int i = 0; i < kWindows; ++i) {
    FakeWindowSpec spec;
    spec.title = "Window " + std::to_string(i + 1);
    spec.className = "Bench";
    spec.maximised = i % 4 == 0;
    desktop.AddWindow(spec);
  }
  Rig rig(desktop);
  Timings t;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.all.MinimiseAll();
    t.minimise.push_back(MsSince(t0));
    t0 = Clock::now();
    rig.all.RestoreAll(AllCommand::MinimiseAll);
    t.restore.push_back(MsSince(t0));
  }
  t.Report(state);
}
BENCHMARK(BM_Fake_MinimiseAllAndUndo)->Unit(benchmark::kMillisecond);

// ---- The X11 desktop ------------------------------------------------------------------------

class X11Desktop {
 public:
  static X11Desktop* Get() {
    static std::unique_ptr<X11Desktop> desktop = [] {
      auto ws = ConnectToDisplay();
      if (!ws) return std::unique_ptr<X11Desktop>();
      return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(ws)));
    }();
    return desktop.get();
  }
  ~X11Desktop() { StopClient(clientPid_); }
  XcbWindowSystem& System() { return *ws_; }
  const std::vector<Handle>& Windows() const { return windows_; }

  // Opens the client's windows and waits until the window manager manages all of them.
  bool Open(int count) {
    if (!windows_.empty()) return static_cast<int>(windows_.size()) == count;
    clientPid_ = StartClient("/proc/self/exe", "tess-ops-bench-client", kClientVariable, count);
    return WaitFor(std::chrono::seconds(60), [&] {
      windows_.clear();
      for (const WindowFacts& f : ws_->Snapshot(kTitle | kClass | kVisible))
        if (f.className == "OpsBench" && f.visible && !f.minimised) windows_.push_back(f.handle);
      return static_cast<int>(windows_.size()) == count;
    });
  }

  // Every window minimised (or, with `minimised` false, every window normal again).
  bool AllIconic(bool minimised) {
    for (const WindowFacts& f : ws_->Query(windows_, kVisible))
      if (!f.visible || f.minimised != minimised) return false;
    return true;
  }

  bool WaitFor(std::chrono::seconds timeout, const std::function<bool()>& pred) {
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      ws_->ProcessEvents();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }

 private:
  explicit X11Desktop(std::unique_ptr<XcbWindowSystem> ws) : ws_(std::move(ws)) {}
  std::unique_ptr<XcbWindowSystem> ws_;
  pid_t clientPid_ = -1;
  std::vector<Handle> windows_;
};

void BM_X11_MinimiseAllAndUndo(benchmark::State& state) {
  X11Desktop* desktop = X11Desktop::Get();
  if (!desktop) return state.SkipWithError("no display: run under scripts/test-desktop");
  if (!desktop->Open(kWindows)) return state.SkipWithError("the windows were not all managed");
  WindowSystem& ws = desktop->System();
  // A quarter of them maximised, as a busy desktop has.
  for (std::size_t i = 0; i < desktop->Windows().size(); i += 4)
    ws.ShowWindow(desktop->Windows()[i], ShowCommand::ShowMaximized);
  desktop->WaitFor(std::chrono::seconds(10), [&] { return desktop->AllIconic(false); });

  Rig rig(ws);
  Timings t;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.all.MinimiseAll();
    t.minimise.push_back(MsSince(t0));
    if (!desktop->WaitFor(std::chrono::seconds(20), [&] { return desktop->AllIconic(true); }))
      return state.SkipWithError("Minimise All did not minimise every window");
    t.minimiseSettled.push_back(MsSince(t0));
    // The window manager's own check window (Openbox: titled, override-redirect) is listed too.
    if (rig.all.Set(AllCommand::MinimiseAll).Count() < kWindows)
      return state.SkipWithError("Minimise All did not record every window");

    t0 = Clock::now();
    rig.all.RestoreAll(AllCommand::MinimiseAll);
    t.restore.push_back(MsSince(t0));
    if (!desktop->WaitFor(std::chrono::seconds(20), [&] { return desktop->AllIconic(false); }))
      return state.SkipWithError("the undo did not restore every window");
    t.restoreSettled.push_back(MsSince(t0));
  }
  t.Report(state);
}
BENCHMARK(BM_X11_MinimiseAllAndUndo)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tess::bench
