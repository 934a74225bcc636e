// What only a real desktop shows: panels and the desktop window, the pointer grab, the
// Super key, and real programs with their quirks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "support/TestSupport.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {

// Each test gets its own driver, and with it a fresh connection and client process, so no windows
// or recorded errors carry over from one test to the next.
class X11Desktop : public ::testing::Test {
 protected:
  X11Driver driver;
  XcbWindowSystem& Ws() { return driver.X(); }
  TestClient& Client() { return driver.Client(); }
  bool WaitFor(const std::function<bool()>& pred) { return driver.WaitFor(pred, std::chrono::seconds(5)); }
  // A window given a type (and properties) before the manager first sees it.
  Handle OpenTyped(const std::string& type, const std::vector<std::string>& props, Rect rect) {
    // Opened unmapped because a manager reads the type when it takes the window at map time; set
    // later, the window would first be managed as a normal one.
    TestWindowSpec spec{.title = type, .rect = rect, .mapped = false};
    Handle h = Client().Open(spec);
    std::string id = std::to_string(h);
    Client().Command("atoms " + id + " _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_" + type);
    for (const auto& p : props) Client().Command("prop32 " + id + " " + p);
    Client().Command("map " + id);
    // A fatal ASSERT needs a void function, so a timeout is only recorded here and the handle is
    // still returned.
    EXPECT_TRUE(driver.WaitManaged(h, true));
    return h;
  }
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }
};

TEST_F(X11Desktop, PanelsAreDocksWithOrWithoutStrutAndCanBeWithdrawnAndShown) {
  // Twelve numbers: left, right, top, bottom, then a start and end for each side. Here 30 pixels
  // are reserved at the bottom, from x 0 to 1279, which matches a panel 1280 wide placed at y 994.
  Handle strut = OpenTyped("DOCK", {"_NET_WM_STRUT_PARTIAL CARDINAL 0,0,0,30,0,0,0,0,0,0,0,1279"},
                           Rect::FromSize(0, 994, 1280, 30));
  Handle plain = OpenTyped("DOCK", {}, Rect::FromSize(0, 0, 200, 20));
  // Kept in one local list, since the iterators from find and docks.end() must belong to the same
  // container.
  auto docks = Ws().Docks();
  auto find = [&](Handle h) {
    return std::find_if(docks.begin(), docks.end(), [h](const DockInfo& d) { return d.handle == h; });
  };
  ASSERT_NE(find(strut), docks.end());
  ASSERT_NE(find(plain), docks.end());
  EXPECT_TRUE(find(strut)->hasStrut);
  EXPECT_FALSE(find(plain)->hasStrut);
  EXPECT_EQ(find(strut)->rect, Ws().WindowRect(strut));

  // Hiding and showing take effect through the server, so both directions are polled. The two
  // panels are checked together so that the one without a strut must follow as well.
  Ws().ShowDocks(false);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(strut) && !Ws().IsVisible(plain); }));
  Ws().ShowDocks(true);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(strut) && Ws().IsVisible(plain); }));
}

TEST_F(X11Desktop, TheDesktopWindowIsTheWindowOfTypeDesktop) {
  Handle normal = driver.OpenWindow({});
  Handle desktop = OpenTyped("DESKTOP", {}, Ws().ScreenRect());
  EXPECT_EQ(Ws().DesktopWindow(), desktop);
  EXPECT_TRUE(Ws().IsDesktopWindow(desktop));
  EXPECT_FALSE(Ws().IsDesktopWindow(normal));
  // Once the window is gone its handle must be forgotten too: the answer has to fall back to 0,
  // not stay at the old id.
  driver.ClientDestroys(desktop);
  EXPECT_TRUE(WaitFor([&] { return Ws().DesktopWindow() == 0; }));
}

TEST_F(X11Desktop, APointerGrabWithAPictureTakesTheNextPressAnywhere) {
  Handle h = driver.OpenWindow({.rect = Rect::FromSize(300, 300, 300, 200)});
  ASSERT_NE(h, 0u);
  User user;
  // 16 by 16 makes the 256 pixels; the alpha of 0x80 makes the picture partly transparent.
  ArgbImage arrow{16, 16, std::vector<uint32_t>(256, 0x80FF0000)};
  for (const ArgbImage& cursor : {arrow, ArgbImage{}}) {  // a picture, then the crosshair
    ASSERT_TRUE(Ws().GrabPointer(cursor, {3, 3}));
    // Nothing has been clicked in this pass yet, so a press reported here would be left over from
    // the previous one.
    EXPECT_FALSE(Ws().TakeGrabbedPress());
    const Point over{400, 350};  // over the other program's window
    user.Click(over);
    std::optional<Point> press;
    // The wait returns only a bool, so the predicate stores the press outside itself for the
    // checks below.
    EXPECT_TRUE(WaitFor([&] { return (press = Ws().TakeGrabbedPress()).has_value(); }));
    // An empty optional compares unequal to a point, so a timeout fails here without reading a
    // missing value.
    EXPECT_EQ(press, over);
    EXPECT_EQ(Ws().PointerPosition(), over);
    EXPECT_EQ(Ws().WindowFromPoint(over), h);
    Ws().ReleasePointer();
  }
}

// A press read along with a reply never makes the descriptor readable: EventsPending tells of
// it (reading nothing itself) until it is taken, and so of a window the manager took.
TEST_F(X11Desktop, WhatARoundTripReadIsPendingUntilTaken) {
  User user;
  ASSERT_TRUE(Ws().GrabPointer({}, {}));
  EXPECT_FALSE(Ws().EventsPending());
  const Point over{420, 330};
  user.Click(over);
  EXPECT_TRUE(WaitFor([&] {
    Ws().PointerPosition();  // a round trip: the press comes before its reply
    return Ws().EventsPending();
  }));
  EXPECT_EQ(Ws().TakeGrabbedPress(), over);
  EXPECT_FALSE(Ws().EventsPending());
  Ws().ReleasePointer();

  Ws().TakeWindowArrivals();  // the count starts
  const Handle h = driver.OpenWindow({.rect = Rect::FromSize(200, 200, 200, 150)});
  ASSERT_NE(h, 0u);
  EXPECT_TRUE(WaitFor([&] {
    Ws().PointerPosition();
    return Ws().EventsPending();
  }));
  const WindowArrivals arrivals = Ws().TakeWindowArrivals();
  EXPECT_NE(std::find(arrivals.appeared.begin(), arrivals.appeared.end(), h), arrivals.appeared.end());
  EXPECT_FALSE(Ws().EventsPending());
}

TEST_F(X11Desktop, AGrabFailsWhileAnotherProgramHoldsThePointer) {
  User user;
  // The X server grants an active pointer grab to one client at a time, so the facade's own
  // attempt must be refused and reported as false.
  ASSERT_TRUE(user.GrabPointer());
  EXPECT_FALSE(Ws().GrabPointer({}, {}));
}

TEST_F(X11Desktop, TheSuperKeyIsTappedThroughXTest) {
  User user;
  xcb_keycode_t super = user.KeycodeOf(0xFFEB);
  ASSERT_NE(super, 0) << "no Super_L in the keymap";
  // With the keyboard grabbed, the key events come to this user and not to the focused window or a
  // manager's shortcut. The grab must therefore precede the tap.
  ASSERT_TRUE(user.GrabKeyboard());
  Ws().TapSuperKey();
  EXPECT_TRUE(user.WaitForKey(XCB_KEY_PRESS, super));
  EXPECT_TRUE(user.WaitForKey(XCB_KEY_RELEASE, super));
}

TEST_F(X11Desktop, RealProgramsWithTheirQuirks) {
  RealClient xlogo(driver, {"xlogo", "-geometry", "150x150+200+200"});
  // The UTF-8 locale and -u8 let the check mark in the title get through; the title check below
  // compares it byte for byte.
  RealClient xterm(driver, {"env", "LC_ALL=C.UTF-8", "xterm", "-u8", "-geometry", "40x10+400+200", "-T", "Terminal ✓"});
  RealClient xclock(driver, {"xclock", "-geometry", "120x120+600+200"});
  ASSERT_NE(xlogo.Window(), 0u);
  ASSERT_NE(xterm.Window(), 0u);
  ASSERT_NE(xclock.Window(), 0u);
  // Resolves symbolic links, so an installed alias compares equal to the file behind it; canonical
  // throws if the path does not exist.
  auto real = [](const char* p) { return std::filesystem::canonical(p).string(); };

  // xlogo publishes no _NET_WM_PID: X-Resource still knows its process.
  EXPECT_EQ(Ws().ProgramPath(xlogo.Window()), real("/usr/bin/xlogo"));
  EXPECT_EQ(Ws().ClassName(xterm.Window()), "XTerm");
  EXPECT_EQ(Ws().Title(xterm.Window()), "Terminal ✓");
  EXPECT_EQ(Ws().ProgramPath(xterm.Window()), real("/usr/bin/xterm"));

  // xclock refuses the focus, but is raised all the same.
  Ws().BringWindowToTop(xclock.Window());
  // Puts xlogo above xclock first, so that raising xclock afterwards has to change the order to
  // pass.
  Ws().BringWindowToTop(xlogo.Window());
  // The walk runs from the top down, so an earlier position means higher. A window a that is not
  // in the walk is found at the end and never counts as above.
  auto above = [&](Handle a, Handle b) {
    auto walk = Ws().TopLevelWindows();
    return std::find(walk.begin(), walk.end(), a) < std::find(walk.begin(), walk.end(), b);
  };
  EXPECT_TRUE(WaitFor([&] { return above(xlogo.Window(), xclock.Window()); }));
  Ws().BringWindowToTop(xclock.Window());
  EXPECT_TRUE(WaitFor([&] { return above(xclock.Window(), xlogo.Window()); }));

  // A real client closes politely.
  Ws().RequestClose(xlogo.Window());
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsWindow(xlogo.Window()); }));
}

}  // namespace
}  // namespace tess::test
