// The program's handling of the window system's events over the fake desktop (which has no
// descriptor): what the backend holds is handled before the event loop sleeps, a few rounds
// at most, and a lost connection ends the program through the given step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/WindowSystemEvents.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {
namespace {

class HeldDesktop : public FakeDesktop {
 public:
  bool EventsPending() override { return pending; }
  void ProcessEvents() override { ++handled; }
  bool ConnectionLost() override { return lost; }
  bool pending = true;
  bool lost = false;
  int handled = 0;
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void RunLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(WindowSystemEvents, WhatStaysPendingIsHandledAFewTimesBeforeEachSleepNeverInASpin) {
  App();
  HeldDesktop desktop;
  Form1 form;
  int ended = 0;
  WindowSystemEvents events{desktop, form, nullptr, [&] { ++ended; }};
  RunLoopFor(200);
  EXPECT_GT(desktop.handled, 0);
  EXPECT_LT(desktop.handled, 60) << "a loop that never sleeps handles thousands of times";
  EXPECT_EQ(ended, 0);

  desktop.handled = 0;
  desktop.pending = false;
  RunLoopFor(50);
  EXPECT_EQ(desktop.handled, 0) << "nothing pending, nothing done";

  desktop.pending = desktop.lost = true;
  RunLoopFor(20);
  EXPECT_GT(ended, 0);
  events.Stop();
  desktop.handled = 0;
  RunLoopFor(20);
  EXPECT_EQ(desktop.handled, 0) << "stopped";
}

}  // namespace
}  // namespace tess::test
