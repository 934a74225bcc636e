// The yield of long walks: pending events run, but the event loop is not entered once per window.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <chrono>

#include "UiFixture.h"
#include "app/QtPorts.h"

namespace tess::test {
namespace {

TEST(QtEventLoop, AWalkOfManyWindowsYieldsEveryFewMillisecondsAndTimerTicksStillRun) {
  TestApp();
  QtEventLoop loop;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();

  // A walk of at least 60 ms, longer until two ticks ran: a loaded machine may give this
  // thread little of those 60 ms, which only lowers the count the last check bounds.
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::duration{};
  while ((elapsed < std::chrono::milliseconds(60) || ticks < 2) && elapsed < std::chrono::seconds(10)) {
    loop.Yield();
    elapsed = std::chrono::steady_clock::now() - start;
  }

  EXPECT_GE(ticks, 2) << "a timer tick runs in the middle of a walk";
  // One pass per interval at most (plus the first), however many windows were walked.
  EXPECT_LE(ticks, elapsed / QtEventLoop::kYieldEvery + 1);
}

}  // namespace
}  // namespace tess::test
