// The walk over a real desktop: run under scripts/test-desktop, e.g.
//   scripts/test-desktop build/bin/bench_x11_walk
// Opens 300 (then 1,000) windows of the test client and measures one full walk (title,
// class, visibility, outer rectangle, pid, path) against `wmctrl -lpGx` over the same
// windows. Prints a summary with both medians, their ratio and the round trips of a walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "winsys/x11/XcbWindowSystem.h"

#ifndef TESS_TEST_CLIENT
#define TESS_TEST_CLIENT "tess-test-client"  // found in $PATH
#endif

namespace {

constexpr unsigned kWalkFields = tess::kTitle | tess::kClass | tess::kVisible | tess::kRect | tess::kPid | tess::kPath;

struct Desktop {
  std::unique_ptr<tess::XcbWindowSystem> ws = tess::XcbWindowSystem::Connect();
  FILE* client = popen(TESS_TEST_CLIENT " >/dev/null", "w");
  int opened = 0;

  ~Desktop() {
    if (client) {
      std::fputs("quit\n", client);
      pclose(client);
    }
  }

  int Ours() {
    int n = 0;
    for (const auto& f : ws->Snapshot(tess::kClass | tess::kVisible))
      if (f.className == "TessBench" && f.visible) ++n;
    return n;
  }

  // Opens windows until `count` of ours are managed and visible.
  bool Ensure(int count) {
    for (; opened < count; ++opened)
      std::fprintf(client, "open\ttitle=Bench window %d\tclass=TessBench\tx=%d\ty=%d\tw=200\th=120\n", opened,
                   20 + (opened * 7) % 900, 20 + (opened * 5) % 700);
    std::fflush(client);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Ours() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double WalkOnceMs() {
  auto t0 = std::chrono::steady_clock::now();
  auto facts = TheDesktop().ws->Snapshot(kWalkFields);
  benchmark::DoNotOptimize(facts);
  return Ms(std::chrono::steady_clock::now() - t0);
}

double WmctrlOnceMs() {
  auto t0 = std::chrono::steady_clock::now();
  FILE* p = popen("wmctrl -lpGx", "r");
  char buf[65536];
  std::size_t total = 0;
  while (p && !std::feof(p)) total += std::fread(buf, 1, sizeof buf, p);
  if (p) pclose(p);
  benchmark::DoNotOptimize(total);
  return Ms(std::chrono::steady_clock::now() - t0);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Walk(benchmark::State& state) {
  auto count = static_cast<int>(state.range(0));
  if (!TheDesktop().ws || !TheDesktop().Ensure(count)) {
    state.SkipWithError("no desktop (run under scripts/test-desktop)");
    return;
  }
  long before = TheDesktop().ws->RoundTrips();
  long walks = 0;
  for (auto _ : state) {
    auto facts = TheDesktop().ws->Snapshot(kWalkFields);
    benchmark::DoNotOptimize(facts);
    ++walks;
  }
  state.counters["round_trips_per_walk"] =
      static_cast<double>(TheDesktop().ws->RoundTrips() - before) / static_cast<double>(std::max(walks, 1L));
  state.counters["windows"] = static_cast<double>(TheDesktop().ws->TopLevelWindows().size());
}

void BM_Wmctrl(benchmark::State& state) {
  if (!TheDesktop().ws || !TheDesktop().Ensure(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no desktop (run under scripts/test-desktop)");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(WmctrlOnceMs());
}
// In this order: the 1,000-window walk opens the extra windows.
BENCHMARK(BM_Walk)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wmctrl)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Arg(1000)->Unit(benchmark::kMillisecond);

// Medians over the same windows in one run, walk and wmctrl interleaved.
void Summary(int count, int rounds) {
  Desktop& d = TheDesktop();
  if (!d.ws || !d.Ensure(count)) return;
  std::vector<double> walk, wmctrl;
  for (int i = 0; i < 10; ++i) WalkOnceMs();  // the manager may still be busy with new windows
  long before = d.ws->RoundTrips();
  for (int i = 0; i < rounds; ++i) {
    walk.push_back(WalkOnceMs());
    if (count <= 300) wmctrl.push_back(WmctrlOnceMs());
  }
  long trips = (d.ws->RoundTrips() - before) / rounds;
  std::size_t windows = d.ws->TopLevelWindows().size();
  if (count <= 300)
    std::printf("%d test windows (%zu top-level): walk median %.2f ms, wmctrl -lpGx median %.2f ms, ratio %.1fx, %ld round trips per walk\n",
                count, windows, Median(walk), Median(wmctrl), Median(wmctrl) / Median(walk), trips);
  else
    std::printf("%d test windows (%zu top-level): walk median %.2f ms (%.1f us per window), %ld round trips per walk\n",
                count, windows, Median(walk), 1000 * Median(walk) / static_cast<double>(windows), trips);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Summary(300, 31);
  benchmark::RunSpecifiedBenchmarks();
  Summary(1000, 31);
  benchmark::Shutdown();
  return 0;
}
