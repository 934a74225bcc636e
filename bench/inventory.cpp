// The window list's speed: the incremental refresh when nothing changed, the full load with
// the icons already cached, and the idle cost of AutoUpdate, on the fake desktop and, when a
// display is there (run under scripts/test-desktop), on the real X11 backend beside
// `wmctrl -lpG` on the same desktop.
//
// Each benchmark reports the median of its iterations in milliseconds ("median_ms"); the X11
// ones also "wmctrl_ms" and "ratio" (ours / wmctrl's). The idle benchmarks report
// "cpu_pct_at_1000ms": the process CPU time of one tick as a share of a 1000 ms interval.
//
// On X11 the windows belong to a copy of this binary started as a client (so they count as
// another program's, not ours): TESS_BENCH_CLIENT=N makes the process open N windows and wait.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/BenchCore.h"
#include "winsys/fake/FakeDesktop.h"
#include "winsys/x11/XcbWindowSystem.h"

#include <xcb/xcb.h>

namespace tess::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- The window-opening client ------------------------------------------------------------

constexpr char kClientVariable[] = "TESS_BENCH_CLIENT";
constexpr char kClientClass[] = "benchclient\0BenchClient";

// Runs before benchmark's main when this process is the client.
const bool kClientMode = [] {
  RunClientWhenAsked(kClientVariable, {.title = "Bench window",
                                       .wmClass = {kClientClass, sizeof kClientClass},
                                       .ewmhIdentity = true});
  return false;
}();

// ---- A core on a given desktop ------------------------------------------------------------

struct Bench : BenchCore {
  explicit Bench(WindowSystem& desktop)
      : BenchCore(desktop, fs::read_symlink("/proc/self/exe").string(), true),
        icons(desktop, log),
        tasks(core, icons) {}
  IconCache icons;
  TaskList tasks;
};

// The store re-reads a file written less than two seconds ago on every look (its stamp may
// not have moved yet); an idle program's settings are older than that, so let them settle.
void SettleStore() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

template <typename Op>
void Measure(benchmark::State& state, Op op, double compareMs = 0) {
  std::vector<double> wall;
  double cpu = 0;
  for (auto _ : state) {
    double c0 = CpuSeconds();
    auto t0 = Clock::now();
    op();
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpu += CpuSeconds() - c0;
  }
  double median = Median(wall);
  state.counters["median_ms"] = median;
  double cpuPerTickMs = state.iterations() ? cpu * 1000 / state.iterations() : 0;
  state.counters["cpu_ms"] = cpuPerTickMs;
  state.counters["cpu_pct_at_1000ms"] = cpuPerTickMs / 1000 * 100;
  if (compareMs > 0) {
    state.counters["wmctrl_ms"] = compareMs;
    state.counters["ratio"] = median / compareMs;
  }
}

// As Measure, with `change` run before each iteration and left out of the figures.
template <typename Change, typename Op>
void MeasureAfter(benchmark::State& state, Change change, Op op) {
  std::vector<double> wall;
  double cpu = 0;
  for (auto _ : state) {
    change();
    double c0 = CpuSeconds();
    auto t0 = Clock::now();
    op();
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpu += CpuSeconds() - c0;
  }
  state.counters["median_ms"] = Median(wall);
  state.counters["cpu_ms"] = state.iterations() ? cpu * 1000 / state.iterations() : 0;
}

constexpr int kChangesPerTick = 10;

// ---- The fake desktop ---------------------------------------------------------------------

struct FakeSetup {
  explicit FakeSetup(int windows) : bench(desktop) {
    for (int i = 0; i < windows; ++i) {
      // About twenty programs, as on a busy desktop: most windows share one.
      fs::path program = bench.dir / ("program" + std::to_string(i % 20));
      if (!fs::exists(program)) std::ofstream(program) << "x";
      FakeWindowSpec spec;
      spec.title = "Window " + std::to_string(i + 1);
      spec.className = "Bench";
      spec.pid = 1000 + i % 20;
      spec.path = program.string();
      spec.mapped = i % 10 != 0;  // a few withdrawn ones
      desktop.AddWindow(spec);
    }
    bench.tasks.LoadTaskList();
    SettleStore();
  }
  FakeDesktop desktop;
  Bench bench;
};

void BM_Fake_UpdateListAll_NothingChanged(benchmark::State& state) {
  FakeSetup s(state.range(0));
  Measure(state, [&] { s.bench.tasks.UpdateListAll(); });
}
BENCHMARK(BM_Fake_UpdateListAll_NothingChanged)->Arg(300)->Arg(100)->Unit(benchmark::kMillisecond);

// The same with AutoFit on: the switch is read once per refresh and FitWindow is called for
// every visible window (the fitting itself is automation's and left out here).
void BM_Fake_UpdateListAll_AutoFitSettingRead(benchmark::State& state) {
  FakeSetup s(state.range(0));
  s.bench.settings.Write(Setting::AutoFit, "ON");
  SettleStore();
  int fitted = 0;
  s.bench.core.fitWindow = [&](Handle, const std::string&) { ++fitted; };
  Measure(state, [&] { s.bench.tasks.UpdateListAll(); });
  benchmark::DoNotOptimize(fitted);
}
BENCHMARK(BM_Fake_UpdateListAll_AutoFitSettingRead)->Arg(300)->Unit(benchmark::kMillisecond);

// A tick after ten windows were retitled: only they are read again.
void BM_Fake_TickWith10Changes(benchmark::State& state) {
  FakeSetup s(state.range(0));
  s.bench.tasks.UpdateListAll();
  const auto windows = s.desktop.TopLevelWindows();
  int round = 0;
  MeasureAfter(state, [&] {
    for (int k = 0; k < kChangesPerTick; ++k)
      s.desktop.ClientSetTitle(windows[(round * kChangesPerTick + k) % windows.size()], "Renamed " + std::to_string(round));
    ++round;
  }, [&] { s.bench.tasks.UpdateListAll(); });
}
BENCHMARK(BM_Fake_TickWith10Changes)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// A tick after a window appeared: the new window is read and put in its place, no walk.
void BM_Fake_TickAfterAnArrival(benchmark::State& state) {
  FakeSetup s(state.range(0));
  s.bench.tasks.UpdateListAll();
  const int snapshots = s.desktop.Counters().snapshots;
  int round = 0;
  MeasureAfter(state, [&] {
    FakeWindowSpec spec;
    spec.title = "Arrived " + std::to_string(++round);
    s.desktop.AddWindow(spec);
  }, [&] { s.bench.tasks.UpdateListAll(); });
  state.counters["walks"] = s.desktop.Counters().snapshots - snapshots;
}
BENCHMARK(BM_Fake_TickAfterAnArrival)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_Fake_LoadTaskList_IconsCached(benchmark::State& state) {
  FakeSetup s(state.range(0));
  Measure(state, [&] { s.bench.tasks.LoadTaskList(); });
}
BENCHMARK(BM_Fake_LoadTaskList_IconsCached)->Arg(300)->Unit(benchmark::kMillisecond);

// ---- The X11 desktop ----------------------------------------------------------------------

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
  ~X11Desktop() {
    StopClient();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  WindowSystem& System() { return *ws_; }
  XcbWindowSystem& Xcb() { return *ws_; }

  // Exactly `count` bench windows on the desktop, managed by the window manager.
  bool EnsureWindows(int count) {
    if (count == windows_) return true;
    StopClient();
    if (!WaitForTitled(0, std::chrono::seconds(20))) return false;
    client_pid_ = StartClient(client_, client_.c_str(), kClientVariable, count);
    windows_ = count;
    return WaitForTitled(count, std::chrono::seconds(240));
  }

  // The median of a few runs of `wmctrl -lpG` on this desktop.
  double WmctrlMs() {
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i) {
      auto t0 = Clock::now();
      int rc = std::system("wmctrl -lpG >/dev/null 2>&1");
      if (rc != 0) return 0;
      runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return Median(runs);
  }

 private:
  explicit X11Desktop(std::unique_ptr<XcbWindowSystem> ws) : ws_(std::move(ws)), dir_(MakeTempDir()) {
    // The client is a copy of this binary under another name: its windows are another
    // program's.
    client_ = (dir_ / "bench-client").string();
    fs::copy_file("/proc/self/exe", client_);
    fs::permissions(client_, fs::perms::owner_all);
  }

  int BenchWindows() {
    int n = 0;
    for (const auto& w : ws_->Snapshot(kTitle | kVisible))
      if (w.visible && w.title.rfind("Bench window ", 0) == 0) ++n;
    return n;
  }
  bool WaitForTitled(int count, std::chrono::seconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (BenchWindows() != count) {
      if (Clock::now() > deadline) return false;
      ws_->ProcessEvents();
      usleep(20000);
    }
    return true;
  }
  void StopClient() {
    bench::StopClient(client_pid_);
    windows_ = 0;
  }

  std::unique_ptr<XcbWindowSystem> ws_;
  fs::path dir_;
  std::string client_;
  pid_t client_pid_ = -1;
  int windows_ = 0;
};

// Round trips per iteration, counted from `since`.
void CountTrips(benchmark::State& state, X11Desktop& x, long since) {
  state.counters["round_trips"] =
      state.iterations() ? double(x.Xcb().RoundTrips() - since) / state.iterations() : 0;
}

X11Desktop* X11With(benchmark::State& state, int windows) {
  X11Desktop* x = X11Desktop::Get();
  if (!x) {
    state.SkipWithError("no X display (run under scripts/test-desktop)");
    return nullptr;
  }
  if (!x->EnsureWindows(windows)) {
    state.SkipWithError("the bench windows did not appear");
    return nullptr;
  }
  return x;
}

void BM_X11_UpdateListAll_NothingChanged(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  double wmctrl = x->WmctrlMs();
  Bench b(x->System());
  b.tasks.LoadTaskList();
  SettleStore();
  state.SetLabel(b.ui.status);
  long trips = x->Xcb().RoundTrips();
  Measure(state, [&] { b.tasks.UpdateListAll(); }, wmctrl);
  CountTrips(state, *x, trips);
}
BENCHMARK(BM_X11_UpdateListAll_NothingChanged)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_X11_LoadTaskList_IconsCached(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  double wmctrl = x->WmctrlMs();
  Bench b(x->System());
  b.tasks.LoadTaskList();  // makes the pictures once
  SettleStore();
  long trips = x->Xcb().RoundTrips();
  Measure(state, [&] { b.tasks.LoadTaskList(); }, wmctrl);
  CountTrips(state, *x, trips);
}
BENCHMARK(BM_X11_LoadTaskList_IconsCached)->Arg(300)->Unit(benchmark::kMillisecond);

// The facade alone, to tell the backend's share from the list's: the one batch that an idle
// refresh asks for.
void BM_X11_FacadeSnapshot(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  WindowSystem& ws = x->System();
  long trips = x->Xcb().RoundTrips();
  Measure(state, [&] { benchmark::DoNotOptimize(ws.Snapshot(kTitle | kVisible)); });
  CountTrips(state, *x, trips);
}
BENCHMARK(BM_X11_FacadeSnapshot)->Arg(300)->Unit(benchmark::kMillisecond);

// One AutoUpdate tick on an idle desktop, by the number of windows: once the first refresh
// has walked, a tick that finds the desktop unchanged walks nothing ("cpu_ms" is the
// program's CPU per tick, "round_trips" its requests waited for).
void BM_X11_IdleTick(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  double wmctrl = x->WmctrlMs();
  Bench b(x->System());
  b.tasks.LoadTaskList();
  SettleStore();
  b.tasks.UpdateListAll();
  long trips = x->Xcb().RoundTrips();
  Measure(state, [&] { b.tasks.UpdateListAll(); }, wmctrl);
  CountTrips(state, *x, trips);
}
BENCHMARK(BM_X11_IdleTick)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// One AutoUpdate tick after ten bench windows were retitled (through our own connection: the
// server tells every listener alike). Only those ten are read again: "cpu_ms" and
// "round_trips" stay flat as the windows grow.
void BM_X11_TickWith10Changes(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  WindowSystem& ws = x->System();
  Bench b(ws);
  b.tasks.LoadTaskList();
  SettleStore();
  b.tasks.UpdateListAll();
  std::vector<Handle> windows;
  for (const auto& item : b.core.lvMain.Items()) windows.push_back(ParseHandle(item.handle));
  if (windows.empty()) return state.SkipWithError("no bench window listed");
  int round = 0;
  long trips = 0;
  MeasureAfter(state, [&] {
    for (int k = 0; k < kChangesPerTick; ++k)
      ws.SetTitle(windows[(round * kChangesPerTick + k) % windows.size()], "Bench renamed " + std::to_string(round));
    ++round;
    ws.ScreenRect();  // its answer comes after the titles' events
    trips -= x->Xcb().RoundTrips();
  }, [&] {
    b.tasks.UpdateListAll();
    trips += x->Xcb().RoundTrips();
  });
  state.counters["round_trips"] = state.iterations() ? double(trips) / state.iterations() : 0;
  state.SetLabel(b.ui.status);
}
BENCHMARK(BM_X11_TickWith10Changes)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Another program's windows, opened one at a time on a connection of their own; each is
// returned once the manager lists it (at once when there is no manager).
class Arrivals {
 public:
  Arrivals() : c_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    list_ = Atom("_NET_CLIENT_LIST");
  }
  ~Arrivals() { xcb_disconnect(c_); }
  bool Open(const std::string& title) {
    const xcb_window_t w = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 10, 10, 200, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    xcb_map_window(c_, w);
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      if (Listed(w)) return true;
      usleep(1000);
    }
    return false;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
  }
  bool Listed(xcb_window_t w) {
    auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, root_, list_, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr);
    bool found = r && r->type == XCB_ATOM_NONE;  // no manager: a mapped window is there
    if (r && !found) {
      auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      found = std::find(ids, ids + xcb_get_property_value_length(r) / 4, w) != ids + xcb_get_property_value_length(r) / 4;
    }
    std::free(r);
    return found;
  }
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_atom_t list_ = 0;
};

// One AutoUpdate tick after another program opened a window and the manager took it:
// "round_trips" and "cpu_ms" of that tick, and how many ticks walked the whole desktop.
void BM_X11_TickAfterAnArrival(benchmark::State& state) {
  X11Desktop* x = X11With(state, state.range(0));
  if (!x) return;
  WindowSystem& ws = x->System();
  Bench b(ws);
  b.tasks.LoadTaskList();
  SettleStore();
  b.tasks.UpdateListAll();
  Arrivals arrivals;
  int round = 0;
  long trips = 0;
  bool opened = true;
  MeasureAfter(state, [&] {
    opened = arrivals.Open("Bench arrival " + std::to_string(++round)) && opened;
    ws.ScreenRect();  // its answer comes after the arrival's events
    trips -= x->Xcb().RoundTrips();
  }, [&] {
    b.tasks.UpdateListAll();
    trips += x->Xcb().RoundTrips();
  });
  if (!opened) return state.SkipWithError("a new window was not listed by the manager");
  state.counters["round_trips"] = state.iterations() ? double(trips) / state.iterations() : 0;
  state.SetLabel(b.ui.status);
}
BENCHMARK(BM_X11_TickAfterAnArrival)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tess::bench
