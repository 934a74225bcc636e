// Which head a rectangle or the pointer is on, and the fake desktop's heads.
#include "winsys/Heads.h"

#include <gtest/gtest.h>

#include "winsys/fake/FakeDesktop.h"

namespace tess::test {
namespace {

// The heads differ in height: left of x = 1024, the strip from y = 768 to 1024 belongs to neither.
const Rect kLeft = Rect::FromSize(0, 0, 1024, 768);
const Rect kRight = Rect::FromSize(1024, 0, 1280, 1024);
// No head is flagged primary, so PrimaryHead has to fall back on the pointer.
const std::vector<Monitor> kTwo = {{kLeft, false}, {kRight, false}};

TEST(Heads, TheHeadHoldingMostOfARectangle) {
  // "mostly right" spans x 1000 to 1300, 24 pixels on the left head and 276 on the right. "halves"
  // has 100 on each, and the first in the list wins. Rectangles off both heads go to the nearer
  // one, and an empty one is judged by its position.
  struct Case {
    const char* what;
    Rect window;
    Rect head;
  } cases[] = {
      {"inside the left", Rect::FromSize(100, 100, 300, 200), kLeft},
      {"inside the right", Rect::FromSize(1500, 700, 300, 200), kRight},
      {"mostly right", Rect::FromSize(1000, 100, 300, 200), kRight},
      {"mostly left", Rect::FromSize(800, 100, 300, 200), kLeft},
      {"halves: the first", Rect::FromSize(924, 100, 200, 200), kLeft},
      {"below the left head, off both", Rect::FromSize(100, 900, 300, 200), kLeft},
      {"far right, off both", Rect::FromSize(3000, 100, 300, 200), kRight},
      {"empty, on the right", Rect::FromSize(2000, 500, 0, 0), kRight},
  };
  for (const Case& c : cases) EXPECT_EQ(HeadHolding(kTwo, c.window), c.head) << c.what;
  EXPECT_EQ(HeadHolding({}, kLeft), Rect{});
}

TEST(Heads, PrimaryIsTheFlaggedHeadElseTheOneHoldingThePointer) {
  EXPECT_EQ(PrimaryHead(kTwo, {1500, 10}), kRight);
  EXPECT_EQ(PrimaryHead(kTwo, {10, 10}), kLeft);
  // A pointer outside both heads still gets one, here the nearer.
  EXPECT_EQ(PrimaryHead(kTwo, {-5, -5}), kLeft);
  EXPECT_EQ(PrimaryHead({{kLeft, false}, {kRight, true}}, {10, 10}), kRight);
}

TEST(Heads, TheFakeDesktopHasTheScreenAsItsHeadUntilGivenHeads) {
  FakeDesktop d;
  EXPECT_EQ(d.Monitors(), (std::vector<Monitor>{{d.ScreenRect(), true}}));
  d.SetMonitors({{kLeft, false}, {kRight, true}});
  // The screen becomes the box round all heads: 1024 + 1280 wide and the taller 1024 high.
  EXPECT_EQ(d.ScreenRect(), Rect::FromSize(0, 0, 2304, 1024));
  // The flagged head is listed first although it was given second.
  EXPECT_EQ(d.Monitors(), (std::vector<Monitor>{{kRight, true}, {kLeft, false}}));
  d.SetPointer({10, 10});
  // The flag outranks the pointer, which is on the left head; once the flags are gone the same
  // pointer decides.
  EXPECT_EQ(PrimaryHead(d), kRight);
  d.SetMonitors({{kLeft, false}, {kRight, false}});
  EXPECT_EQ(PrimaryHead(d), kLeft);
  d.SetPointer({2000, 10});
  EXPECT_EQ(PrimaryHead(d), kRight);
}

}  // namespace
}  // namespace tess::test
