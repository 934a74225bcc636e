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

  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(60)) loop.Yield();
  const auto elapsed = std::chrono::steady_clock::now() - start;

  EXPECT_GE(ticks, 2) << "a timer tick runs in the middle of a walk";
  // One pass per interval at most (plus the first), however many windows were walked.
  EXPECT_LE(ticks, elapsed / QtEventLoop::kYieldEvery + 1);
}

}  // namespace
}  // namespace tess::test
