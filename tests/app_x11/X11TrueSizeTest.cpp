// The main window's sizes are outer sizes (frame included) under each window manager: the
// first start's size and centring, the minimum on a drag of the border, and a stored size
// that is out of bounds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ProgramRun.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// The least outer height: the design's 270, or more where the manager's frame is so tall that
// the bars would not fit below it (the program asks for that much client height).
int MinOuterHeight(Handle h) {
  int l = 0, r = 0, t = 0, b = 0, w = 0, clientHeight = 0;
  const std::string extents = XProp(h, "_NET_FRAME_EXTENTS");
  const auto eq = extents.find('=');
  if (eq != std::string::npos) std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &l, &r, &t, &b);
  const std::string hints = XProp(h, "WM_NORMAL_HINTS");
  const auto at = hints.find("minimum size:");
  if (at != std::string::npos) std::sscanf(hints.c_str() + at, "minimum size: %d by %d", &w, &clientHeight);
  return std::max(270, clientHeight + t + b);
}

class X11TrueSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  }
  Handle Opened(ProgramRun& run) {
    Handle main = 0;
    WaitUntil([&] {
      return (main = MainWindowOf(run.Pid())) && WmState(main) == "Normal" &&
             WindowGeometry(main).viewable;
    }, 15s);
    return main;
  }
  ProgramHome home;
};

TEST_F(X11TrueSizeTest, TheFirstStartHasTheOuterMinimumAndIsCentredByIt) {
  ProgramRun run(home);
  const Handle main = Opened(run);
  ASSERT_NE(main, 0u) << run.Output();
  const Rect screen = Desktop().ScreenRect();
  Outer o;
  int least = 270;
  EXPECT_TRUE(WaitUntil([&] {
    o = OuterOf(main);
    least = MinOuterHeight(main);
    const int left = (screen.Width() - 570) / 2, top = (screen.Height() - least) / 2;
    return o.width == 570 && o.height == least && least <= 300 && std::abs(o.x - left) <= 1 &&
           std::abs(o.y - top) <= 1;
  }, 5s)) << o.width << " x " << o.height << " at " << o.x << "," << o.y << " "
          << XProp(main, "_NET_FRAME_EXTENTS");
}

TEST_F(X11TrueSizeTest, DraggingTheBorderStopsAtTheMinimum) {
  ProgramRun run(home);
  const Handle main = Opened(run);
  ASSERT_NE(main, 0u) << run.Output();
  Outer o;
  ASSERT_TRUE(WaitUntil([&] { return (o = OuterOf(main)).width == 570; }, 5s));
  // Grow it first, by the program's own geometry being set from outside.
  Shell("xdotool windowsize --sync " + std::to_string(main) + " 800 500");
  ASSERT_TRUE(WaitUntil([&] { return (o = OuterOf(main)).width > 700; }, 5s));
  // Then drag the bottom right corner of the frame far inwards; where the theme has no
  // grip there, drag with Alt and the right button, the managers' own resize binding.
  const std::string to = std::to_string(o.x + 300) + " " + std::to_string(o.y + 150) +
                         " sleep 0.1 mousemove " + std::to_string(o.x + 100) + " " + std::to_string(o.y + 80) +
                         " sleep 0.1";
  Shell("xdotool mousemove " + std::to_string(o.x + o.width - 2) + " " +
        std::to_string(o.y + o.height - 2) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + to + " mouseup 1");
  if (!WaitUntil([&] { return (o = OuterOf(main)).width < 700; }, 1500ms))
    Shell("xdotool mousemove " + std::to_string(o.x + o.width - 30) + " " +
          std::to_string(o.y + o.height - 30) + " keydown alt sleep 0.1 mousedown 3 sleep 0.1 mousemove " + to +
          " mouseup 3 keyup alt");
  EXPECT_TRUE(WaitUntil([&] {
    o = OuterOf(main);
    return o.width == 570 && o.height == MinOuterHeight(main);
  }, 5s)) << o.width << " x " << o.height;
  // A resize request below the minimum from another client is held at the minimum too.
  Shell("xdotool windowsize " + std::to_string(main) + " 100 50");
  EXPECT_TRUE(WaitUntil([&] {
    o = OuterOf(main);
    return o.width >= 570 && o.height >= 270;
  }, 5s)) << o.width << " x " << o.height;
}

TEST_F(X11TrueSizeTest, AStoredSizeOutOfBoundsOpensAndIsStoredAtTheMinimum) {
  home.Values().Write(Setting::RememberSize, std::string("YES"));
  home.Values().Write(Setting::Width, 1048576.0);  // "Width"=dword:00100000
  home.Values().Write(Setting::Height, -7.0);
  ProgramRun run(home);
  const Handle main = Opened(run);
  ASSERT_NE(main, 0u) << run.Output();
  Outer o;
  EXPECT_TRUE(WaitUntil([&] {
    o = OuterOf(main);
    return o.width == 570 && o.height == MinOuterHeight(main);
  }, 5s)) << o.width << " x " << o.height;
  for (int attempt = 0; attempt < 3 && run.Running(); ++attempt) {
    Shell("xdotool windowactivate --sync " + std::to_string(main) + " key F10");
    WaitUntil([&] { return !run.Running(); }, 5s);
  }
  ASSERT_FALSE(run.Running());
  EXPECT_GE(home.Values().Number(Setting::Width), 570 * 15);
  EXPECT_GE(home.Values().Number(Setting::Height), 270 * 15);
}

}  // namespace
}  // namespace tess::test
