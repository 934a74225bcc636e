// A wait that runs the Qt event loop as the program does, sleeping when nothing is due, so
// that what runs before the loop sleeps runs too (QTest::qWaitFor never lets it sleep).
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace tess::test {

inline bool LoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  if (done()) return true;
  QEventLoop loop;
  QTimer check;
  check.setInterval(5);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
  check.start();
  loop.exec();
  return done();
}

}  // namespace tess::test
