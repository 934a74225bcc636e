// Start-up beside a plain Qt window: on the desktop of $DISPLAY (run under
// scripts/test-desktop), with N windows of another program open, the time from exec to the
// window on the screen for a plain Qt Widgets window and for this program's main window, and
// the CPU time of the first list load.
//
// Counters, medians over the iterations:
//   qt_ms           exec of a plain Qt window until its frame is mapped
//   first_ms        exec of the program until its first window (the splash) is mapped
//   main_ms         exec of the program until its main window is mapped
//   ratio           main_ms / qt_ms
//   program_cpu_ms  the program's CPU time (all threads) when its main window is mapped
//   qt_cpu_ms       the same for the plain Qt window
//   load_cpu_ms, load_cpu_per_100_ms   (BM_X11_FirstLoad) a first LoadTaskList in this process:
//                   a new connection, empty caches, the icon of the one program looked up;
//                   settled:1 with settings older than two seconds (a later start), 0 with
//                   settings just written (the first start)
// The windows belong to a copy of this binary (TESS_STARTUP_BENCH_CLIENT=N); the plain Qt
// window is another copy (TESS_STARTUP_BENCH_QT=1).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLabel>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/BenchCore.h"
#include "winsys/fake/FakeSessionControl.h"
#include "winsys/x11/XcbWindowSystem.h"

// Outside any namespace, as Qt asks: the pictures live in a static library.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace tess::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kClientVariable[] = "TESS_STARTUP_BENCH_CLIENT";
constexpr char kQtVariable[] = "TESS_STARTUP_BENCH_QT";
// The program's start in a copy of this binary, built as main() builds it; the value is the
// descriptor it writes its connection's round trips to once the start is over.
constexpr char kStartVariable[] = "TESS_STARTUP_BENCH_START_FD";
constexpr char kClientClass[] = "startupbench\0StartupBench";
constexpr char kQtTitle[] = "Plain Qt window";
constexpr char kMainTitle[] = "Tessellon95";

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

[[noreturn]] void RunPlainQtWindow() {
  qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char name[] = "tess-startup-bench-qt";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QLabel window(kQtTitle);
  window.setWindowTitle(kQtTitle);
  window.resize(360, 240);
  window.show();
  _exit(app.exec());
}

// The start as main() runs it (a recording session control instead of the real one), then
// the round trips of the program's own connection, written as text.
[[noreturn]] void RunProgramStart(int fd) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char name[] = "tess-startup-bench-program";
  static char* argv[] = {name, nullptr};
  auto ws = Program::OpenWindowSystem();
  auto* x11 = dynamic_cast<XcbWindowSystem*>(ws.get());
  if (!x11) _exit(1);
  QApplication app(argc, argv);
  InitResources();
  app.setApplicationName("Tessellon95");
  app.setQuitOnLastWindowClosed(false);
  FakeSessionControl session;
  const long before = x11->RoundTrips();
  auto program = Program::Create(session, std::move(ws));
  program->Start();
  const std::string text = std::to_string(x11->RoundTrips() - before) + "\n";
  if (write(fd, text.data(), text.size()) < 0) _exit(1);
  _exit(0);
}

const bool kClientMode = [] {
  RunClientWhenAsked(kClientVariable, {.title = "Startup bench",
                                       .wmClass = {kClientClass, sizeof kClientClass},
                                       .ewmhIdentity = true});
  if (std::getenv(kQtVariable)) RunPlainQtWindow();
  if (const char* fd = std::getenv(kStartVariable)) RunProgramStart(std::atoi(fd));
  return false;
}();

// ---- Processes ----------------------------------------------------------------------------

pid_t Spawn(const std::string& executable, const std::map<std::string, std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Nanoseconds on the CPU of every thread of the process.
double CpuMs(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  return ns / 1e6;
}

// The program's settings, lock and log in a folder of their own, no session bus.
struct ProgramFolder {
  ProgramFolder() : dir(MakeTempDir()) {
    for (const char* sub : {"program", "run", "config"}) fs::create_directories(dir / sub);
    fs::permissions(dir / "run", fs::perms::owner_all);
  }
  ~ProgramFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::map<std::string, std::string> Env() const {
    return {{"QT_QPA_PLATFORM", "xcb"},
            {"XDG_RUNTIME_DIR", (dir / "run").string()},
            {"XDG_CONFIG_HOME", (dir / "config").string()},
            {"TESSELLON_WINDIR", dir.string()},
            {"TESSELLON_PROGRAMDIR", (dir / "program").string()},
            {"TESSELLON_SYSTEM_REG", (dir / "system.reg").string()},
            {"HOME", dir.string()},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}};
  }
  fs::path dir;
};

// ---- The watcher: windows created, framed and mapped from now on ---------------------------

class MapWatcher {
 public:
  MapWatcher() : c_(xcb_connect(nullptr, nullptr)) {
    if (!Ok()) return;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }
  ~MapWatcher() { xcb_disconnect(c_); }
  bool Ok() const { return !xcb_connection_has_error(c_); }

  struct Times {
    double first = -1, titled = -1;  // ms after the start; -1: not seen in time
  };
  // Starts the process by `start` and waits until a window of it titled `title` is mapped.
  Times Until(const std::string& title, const std::function<void()>& start,
              std::chrono::seconds timeout = std::chrono::seconds(60)) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
    std::set<xcb_window_t> created;
    std::map<xcb_window_t, xcb_window_t> clientOf;  // frame -> client
    Times t;
    const auto t0 = Clock::now();
    start();
    while (t.titled < 0 && Clock::now() < t0 + timeout) {
      pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
      poll(&p, 1, 20);
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        const auto now = Clock::now();
        switch (e->response_type & 0x7F) {
          case XCB_CREATE_NOTIFY:
            created.insert(reinterpret_cast<xcb_create_notify_event_t*>(e)->window);
            break;
          case XCB_REPARENT_NOTIFY: {
            auto* r = reinterpret_cast<xcb_reparent_notify_event_t*>(e);
            if (created.count(r->window)) clientOf[r->parent] = r->window;
            break;
          }
          case XCB_MAP_NOTIFY: {
            xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            xcb_window_t client = clientOf.count(w) ? clientOf[w] : created.count(w) ? w : 0;
            if (!client) break;
            if (t.first < 0) t.first = MsBetween(t0, now);
            if (Title(client) == title) t.titled = MsBetween(t0, now);
            break;
          }
          default:
            break;
        }
        std::free(e);
      }
    }
    return t;
  }

 private:
  std::string Title(xcb_window_t w) {
    auto cookie = xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64);
    auto* reply = xcb_get_property_reply(c_, cookie, nullptr);
    std::string text;
    if (reply && reply->format == 8)
      text.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
  }
  xcb_connection_t* c_;
};

// ---- The other program's windows -----------------------------------------------------------

class Windows {
 public:
  static Windows& Get() {
    static Windows windows;
    return windows;
  }
  ~Windows() { StopClient(pid_); }
  // N windows of the client on the desktop, all managed.
  bool Open(WindowSystem& ws, int count) {
    if (count == count_) return true;
    StopClient(pid_);
    pid_ = StartClient("/proc/self/exe", "tess-startup-bench-client", kClientVariable, count);
    count_ = count;
    return WaitUntilListed(ws, "StartupBench", count, std::chrono::seconds(120), std::chrono::milliseconds(50));
  }

 private:
  pid_t pid_ = -1;
  int count_ = 0;
};

void BM_X11_ExecToWindowMapped(benchmark::State& state) {
  auto ws = ConnectToDisplay();
  MapWatcher watcher;
  if (!ws || !watcher.Ok()) return state.SkipWithError("no display: run under scripts/test-desktop");
  if (!Windows::Get().Open(*ws, static_cast<int>(state.range(0))))
    return state.SkipWithError("the client's windows were not all managed");
  std::vector<double> qt, qtCpu, first, main, cpu;
  for (auto _ : state) {
    pid_t plain = -1;
    auto q = watcher.Until(kQtTitle, [&] { plain = Spawn("/proc/self/exe", {{kQtVariable, "1"}}); });
    qtCpu.push_back(CpuMs(plain));
    Stop(plain);
    if (q.titled < 0) return state.SkipWithError("the plain Qt window was not mapped");
    qt.push_back(q.titled);

    ProgramFolder folder;
    pid_t program = -1;
    double programCpu = 0;
    auto p = watcher.Until(kMainTitle, [&] { program = Spawn(TESS_PROGRAM, folder.Env()); });
    programCpu = CpuMs(program);
    Stop(program);
    if (p.titled < 0) return state.SkipWithError("the program's main window was not mapped");
    first.push_back(p.first);
    main.push_back(p.titled);
    cpu.push_back(programCpu);
  }
  state.counters["qt_ms"] = Median(qt);
  state.counters["first_ms"] = Median(first);
  state.counters["main_ms"] = Median(main);
  state.counters["ratio"] = Median(main) / Median(qt);
  state.counters["program_cpu_ms"] = Median(cpu);
  state.counters["qt_cpu_ms"] = Median(qtCpu);
}
BENCHMARK(BM_X11_ExecToWindowMapped)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The round trips of a whole start (the splash, the first list, the main window shown) on the
// program's own connection; they should not grow with the windows.
void BM_X11_StartRoundTrips(benchmark::State& state) {
  {
    auto ws = ConnectToDisplay();
    if (!ws) return state.SkipWithError("no display: run under scripts/test-desktop");
    if (!Windows::Get().Open(*ws, static_cast<int>(state.range(0))))
      return state.SkipWithError("the client's windows were not all managed");
  }
  std::vector<double> trips;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("no pipe");
    ProgramFolder folder;
    auto env = folder.Env();
    env[kStartVariable] = std::to_string(fds[1]);
    pid_t child = Spawn("/proc/self/exe", env);
    close(fds[1]);
    std::string text;
    char buf[64];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    Stop(child);
    if (text.empty()) return state.SkipWithError("the program's start did not report");
    trips.push_back(std::stod(text));
  }
  state.counters["round_trips"] = Median(trips);
}
BENCHMARK(BM_X11_StartRoundTrips)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_X11_FirstLoad(benchmark::State& state) {
  {
    auto ws = ConnectToDisplay();
    if (!ws) return state.SkipWithError("no display: run under scripts/test-desktop");
    if (!Windows::Get().Open(*ws, static_cast<int>(state.range(0))))
      return state.SkipWithError("the client's windows were not all managed");
  }
  std::vector<double> cpu;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = ConnectToDisplay();
    BenchCore bench(*ws, "/nonexistent/tessellon95");
    IconCache icons(*ws, bench.log);
    TaskList tasks(bench.core, icons);
    // The settings of a start after the first are older than the two seconds during which
    // the store compares a file's text on every read; on the first start they are not.
    if (state.range(1)) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    state.ResumeTiming();
    const double c0 = ThreadCpuMs();
    tasks.LoadTaskList();
    cpu.push_back(ThreadCpuMs() - c0);
    if (bench.core.lvMain.Count() < state.range(0)) return state.SkipWithError("the list missed windows");
  }
  state.counters["load_cpu_ms"] = Median(cpu);
  state.counters["load_cpu_per_100_ms"] = Median(cpu) * 100 / static_cast<double>(state.range(0));
}
BENCHMARK(BM_X11_FirstLoad)
    ->ArgNames({"windows", "settled"})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tess::bench
