// One AutoPlace pass with 50 rules over 300 windows when nothing needs doing: exact and
// wildcard title rules and class rules that match no window, and hide rules whose windows
// are hidden already. The Xvfb case runs under scripts/test-desktop and opens its windows
// with the test client next to this program:
//   scripts/test-desktop build/bin/bench_automation
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>

#include <fstream>

#include "automation/AutoPlaceEngine.h"
#include "automation/Automation.h"
#include "automation/AutoPlaceRules.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/BenchCore.h"
#include "winsys/fake/FakeDesktop.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess {
namespace {

constexpr int kWindows = 300;
constexpr int kRules = 50;
constexpr int kHiddenRules = 10;

// The store, the core and the engine over a desktop whose windows are already open.
struct Bench : bench::BenchCore {
  explicit Bench(WindowSystem& ws) : BenchCore(ws, "") {
    settings.Write(Setting::AutoHide, "ON");
    settings.Write(Setting::AutoTop, "ON");
    for (int r = 0; r < kRules; ++r) AddRule(r);
    Settle((dir / "user.reg").string());
    Settle((dir / "TESSELON.INI").string());
    tasks.RefreshTaskList();
  }
  // The store compares the text of a file younger than two seconds on every read; the
  // settings of a running program are older than that.
  static void Settle(const std::string& path) {
    timespec old[2];
    clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 60;
    old[1] = old[0];
    utimensat(AT_FDCWD, path.c_str(), old, 0);
  }
  void AddRule(int r) {
    if (r < kHiddenRules) {
      std::string name = "Hidden " + std::to_string(r);
      rules.AddAutoPlaceEntry(name);
      rules.WriteField(name, rulekey::kVisible, "1");
      return;
    }
    std::string name;
    switch (r % 4) {
      case 0: name = "No such window " + std::to_string(r); break;
      case 1: name = "*nowhere " + std::to_string(r); break;
      case 2: name = "Absent" + std::to_string(r) + "*"; break;
      default: name = "NoSuchClass" + std::to_string(r); break;
    }
    rules.AddAutoPlaceEntry(name);
    if (r % 4 == 3) rules.WriteField(name, rulekey::kClass, "1");
    rules.WriteField(name, rulekey::kLeft, "10");
    rules.WriteField(name, rulekey::kTopped, "1");
  }

  IconCache icons{core.ws, log};
  TaskList tasks{core, icons};
  AutoPlaceRules rules{core};
  AutoPlaceEngine engine{core, tasks, rules};
};

void PopulateFake(FakeDesktop& desk) {
  for (int i = 0; i < kWindows; ++i) {
    FakeWindowSpec spec;
    spec.title = "Window " + std::to_string(i);
    spec.className = "Class" + std::to_string(i % 20);
    spec.mapped = i >= kHiddenRules;
    if (i < kHiddenRules) spec.title = "Hidden " + std::to_string(i);
    spec.rect = Rect::FromSize(10 + i % 50, 10 + i % 40, 300, 200);
    desk.AddWindow(spec);
  }
}

void BM_RunAutoPlaceFake(benchmark::State& state) {
  FakeDesktop desk;
  PopulateFake(desk);
  Bench bench(desk);
  desk.ClearCalls();
  for (auto _ : state) bench.engine.RunAutoPlace();
  if (!desk.Calls().empty()) state.SkipWithError("a pass acted on a window");
  state.counters["windows"] = bench.core.lstAll.Count();
}
BENCHMARK(BM_RunAutoPlaceFake)->Unit(benchmark::kMillisecond)->Repetitions(9);

std::string TestClientPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tess-test-client")
      .string();
}

// The same windows as on the fake, opened by the test client on a real desktop.
struct XDesktop {
  std::unique_ptr<XcbWindowSystem> ws = bench::ConnectToDisplay();
  FILE* client = nullptr;

  bool Open() {
    if (!ws) return false;
    client = popen((TestClientPath() + " >/dev/null").c_str(), "w");
    if (!client) return false;
    for (int i = 0; i < kWindows; ++i) {
      bool hidden = i < kHiddenRules;
      std::string title = (hidden ? "Hidden " : "Window ") + std::to_string(i);
      std::fprintf(client, "open\ttitle=%s\tclass=Class%d\tx=%d\ty=%d\tw=300\th=200\tmapped=%d\n",
                   title.c_str(), i % 20, 10 + i % 50, 10 + i % 40, hidden ? 0 : 1);
    }
    std::fflush(client);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Ours() < kWindows) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  int Ours() {
    int n = 0;
    for (const auto& f : ws->Snapshot(kTitle | kClass | kVisible))
      if (f.className.rfind("Class", 0) == 0 && (f.visible || f.title.rfind("Hidden", 0) == 0)) ++n;
    return n;
  }
  ~XDesktop() {
    if (client) {
      std::fputs("quit\n", client);
      pclose(client);
    }
  }
};

void BM_RunAutoPlaceXvfb(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no desktop (run under scripts/test-desktop)");
    return;
  }
  XDesktop desk;
  if (!desk.Open()) {
    state.SkipWithError("the test windows did not appear");
    return;
  }
  Bench bench(*desk.ws);
  for (auto _ : state) bench.engine.RunAutoPlace();
  state.counters["windows"] = bench.core.lstAll.Count();
}
BENCHMARK(BM_RunAutoPlaceXvfb)->Unit(benchmark::kMillisecond)->Repetitions(9);

// From the client's map request to the window standing where its rule puts it, with the
// AutoPlace timer never ticking: the program's event path alone (as Program wires it: the
// connection's descriptor, ProcessEvents, then the automation).
// The one rule both placement benches time: "Placed*" to a fixed rectangle, settings settled.
Rect AddPlacedRule(bench::BenchCore& base, Automation& automation) {
  const Rect want = Rect::FromSize(150, 120, 320, 220);
  automation.rules.AddAutoPlaceEntry("Placed*");
  automation.rules.WriteField("Placed*", rulekey::kLeft, std::to_string(want.left));
  automation.rules.WriteField("Placed*", rulekey::kTop, std::to_string(want.top));
  automation.rules.WriteField("Placed*", rulekey::kWidth, std::to_string(want.Width()));
  automation.rules.WriteField("Placed*", rulekey::kHeight, std::to_string(want.Height()));
  Bench::Settle((base.dir / "TESSELON.INI").string());
  Bench::Settle((base.dir / "user.reg").string());
  return want;
}

void BM_PlaceOnAppearXvfb(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no desktop (run under scripts/test-desktop)");
    return;
  }
  XDesktop desk;
  if (!desk.Open()) {
    state.SkipWithError("the test windows did not appear");
    return;
  }
  bench::BenchCore base(*desk.ws, "");
  base.settings.Write(Setting::AutoPlace, "ON");
  IconCache icons{base.core.ws, base.log};
  TaskList tasks{base.core, icons};
  Automation automation{base.core, tasks, ScreenSize{1024, 768}};
  const Rect want = AddPlacedRule(base, automation);
  tasks.RefreshTaskList();
  automation.OnDesktopEvents();
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    const std::string title = "Placed " + std::to_string(++n);
    const auto start = std::chrono::steady_clock::now();
    std::fprintf(desk.client, "open\ttitle=%s\tclass=Placed\tx=10\ty=10\tw=100\th=80\n", title.c_str());
    std::fflush(desk.client);
    const auto deadline = start + std::chrono::seconds(5);
    bool placed = false;
    while (!placed && std::chrono::steady_clock::now() < deadline) {
      pollfd fd{desk.ws->EventFd(), POLLIN, 0};
      poll(&fd, 1, 5);
      desk.ws->ProcessEvents();
      automation.OnDesktopEvents();
      for (const auto& item : base.core.lstAll.Items())
        if (item.text == title) placed = desk.ws->WindowRect(item.data) == want;
    }
    const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!placed) {
      state.SkipWithError("a window was not placed within 5 s");
      return;
    }
    ms.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  state.counters["median_ms"] = bench::Median(ms);
}
BENCHMARK(BM_PlaceOnAppearXvfb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- New windows on a desktop of N windows, beside devilspie2 ------------------------------
// N windows of another program (a copy of this binary) stay open; then 25 windows are
// opened one by one, each placed by one rule before the next opens, first by the program's
// event path (as Program wires it), then by devilspie2 with the same rule. Counters:
//   cpu_per_window_ms       the program's CPU per new window (its event path alone)
//   peer_cpu_per_window_ms  devilspie2's CPU per new window
//   placed_ms / peer_placed_ms        the client's map request to the rule's rectangle
//   after_manager_ms / peer_after_manager_ms  from the manager listing the window to the
//                           rule's rectangle (a watcher's own connection sees both)
constexpr char kBackgroundVariable[] = "TESS_AUTOMATION_BENCH_CLIENT";
constexpr char kBackgroundClass[] = "autoplacebench\0AutoPlaceBench";
constexpr int kNewWindows = 25;

const bool kBackgroundMode = [] {
  bench::RunClientWhenAsked(kBackgroundVariable,
                            {.title = "Background", .wmClass = {kBackgroundClass, sizeof kBackgroundClass}, .ewmhIdentity = true});
  return false;
}();

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns / 1e6;
}

class Background {
 public:
  static Background& Get() {
    static Background windows;
    return windows;
  }
  ~Background() { bench::StopClient(pid_); }
  bool Open(WindowSystem& ws, int count) {
    if (count == count_) return true;
    bench::StopClient(pid_);
    pid_ = bench::StartClient("/proc/self/exe", "tess-autoplace-bench-client", kBackgroundVariable, count);
    count_ = count;
    return bench::WaitUntilListed(ws, "AutoPlaceBench", count, std::chrono::seconds(600), std::chrono::milliseconds(200));
  }

 private:
  pid_t pid_ = -1;
  int count_ = 0;
};

// What one placer did for the new windows.
struct Placings {
  std::vector<double> placed, afterManager;
  bool ok = true;
};

// Opens the new windows one by one; `turn` runs the placer once (a poll's worth).
Placings OpenAndWait(XDesktop& desk, const std::string& prefix, const Rect& want, int slack,
                     const std::function<void()>& turn) {
  auto watcher = bench::ConnectToDisplay();
  watcher->TakeWindowArrivals();
  Placings out;
  auto near = [&](const Rect& r) {
    return std::abs(r.left - want.left) <= slack && std::abs(r.top - want.top) <= slack &&
           std::abs(r.Width() - want.Width()) <= 2 * slack && std::abs(r.Height() - want.Height()) <= 2 * slack;
  };
  for (int k = 1; k <= kNewWindows && out.ok; ++k) {
    const std::string title = prefix + " " + std::to_string(k);
    const auto start = std::chrono::steady_clock::now();
    std::fprintf(desk.client, "open\ttitle=%s\tclass=Placed\tx=10\ty=10\tw=100\th=80\n", title.c_str());
    std::fflush(desk.client);
    Handle mine = 0;
    std::optional<std::chrono::steady_clock::time_point> listed;
    const auto deadline = start + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      turn();
      watcher->ProcessEvents();
      for (Handle h : watcher->TakeWindowArrivals().appeared)
        if (!mine && watcher->Title(h) == title) {
          mine = h;
          listed = std::chrono::steady_clock::now();
        }
      if (mine && near(watcher->WindowRect(mine))) break;
    }
    const auto done = std::chrono::steady_clock::now();
    if (!mine || !near(watcher->WindowRect(mine))) {
      out.ok = false;
      break;
    }
    out.placed.push_back(std::chrono::duration<double, std::milli>(done - start).count());
    out.afterManager.push_back(std::chrono::duration<double, std::milli>(done - *listed).count());
  }
  return out;
}

pid_t StartDevilspie(const std::filesystem::path& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execlp("devilspie2", "devilspie2", "-f", folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void BM_X11_NewWindows(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no desktop (run under scripts/test-desktop)");
  const int count = static_cast<int>(state.range(0));
  XDesktop desk;
  desk.client = popen((TestClientPath() + " >/dev/null").c_str(), "w");
  if (!desk.ws || !desk.client) return state.SkipWithError("no display");
  if (!Background::Get().Open(*desk.ws, count)) return state.SkipWithError("the background windows were not all managed");

  bench::BenchCore base(*desk.ws, "");
  base.settings.Write(Setting::AutoPlace, "ON");
  IconCache icons{base.core.ws, base.log};
  TaskList tasks{base.core, icons};
  Automation automation{base.core, tasks, ScreenSize{1024, 768}};
  const Rect want = AddPlacedRule(base, automation);
  tasks.RefreshTaskList();
  automation.OnDesktopEvents();

  // Devilspie2's rule: the same rectangle for the same titles.
  const std::filesystem::path scripts = base.dir / "devilspie2";
  std::filesystem::create_directories(scripts);
  std::ofstream(scripts / "place.lua")
      << "if string.find(get_window_name(), \"^Peer\") then set_window_geometry(" << want.left << ", " << want.top
      << ", " << want.Width() << ", " << want.Height() << ") end\n";

  std::vector<double> cpu, peerCpu, placed, peerPlaced, after, peerAfter;
  int round = 0;
  for (auto _ : state) {
    ++round;
    double used = 0;
    auto programTurn = [&] {
      pollfd fd{desk.ws->EventFd(), POLLIN, 0};
      poll(&fd, 1, 2);
      const double c0 = ThreadCpuMs();
      desk.ws->ProcessEvents();
      automation.OnDesktopEvents();
      used += ThreadCpuMs() - c0;
    };
    Placings ours = OpenAndWait(desk, "Placed " + std::to_string(round), want, 0, programTurn);
    if (!ours.ok) return state.SkipWithError("the program did not place a window within 30 s");
    cpu.push_back(used / kNewWindows);
    placed.push_back(bench::Median(ours.placed));
    after.push_back(bench::Median(ours.afterManager));

    pid_t peer = StartDevilspie(scripts);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // its own start and first look
    const double p0 = ProcessCpuMs(peer);
    auto peerTurn = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    Placings theirs = OpenAndWait(desk, "Peer " + std::to_string(round), want, 30, peerTurn);
    peerCpu.push_back((ProcessCpuMs(peer) - p0) / kNewWindows);
    kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
    if (!theirs.ok) return state.SkipWithError("devilspie2 did not place a window within 30 s");
    peerPlaced.push_back(bench::Median(theirs.placed));
    peerAfter.push_back(bench::Median(theirs.afterManager));
  }
  state.counters["cpu_per_window_ms"] = bench::Median(cpu);
  state.counters["peer_cpu_per_window_ms"] = bench::Median(peerCpu);
  state.counters["placed_ms"] = bench::Median(placed);
  state.counters["peer_placed_ms"] = bench::Median(peerPlaced);
  state.counters["after_manager_ms"] = bench::Median(after);
  state.counters["peer_after_manager_ms"] = bench::Median(peerAfter);
}
BENCHMARK(BM_X11_NewWindows)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tess
