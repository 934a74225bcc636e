// The window manager's own windows and windows no manager takes: the walk leaves the
// manager's check window out, and no command waits for a manager that will not come.
// Several windows placed at once (the undo of Minimise All and Hide All).
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>

#include "support/TestSupport.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {

class X11ManagedOrNot : public ::testing::Test {
 protected:
  X11Driver driver;
  XcbWindowSystem& Ws() { return driver.X(); }
  bool WaitFor(const std::function<bool()>& pred) { return driver.WaitFor(pred, std::chrono::seconds(5)); }
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }

  // The window the manager names in the root's _NET_SUPPORTING_WM_CHECK; 0 without one.
  Handle CheckWindow() {
    User user;
    xcb_connection_t* c = user.C();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) return 0;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, user.Root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    Handle h = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
      h = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    free(atom);
    return h;
  }
  Handle OpenOverrideRedirect(Rect rect) {
    Handle h = driver.Client().Open({.title = "Override", .rect = rect}, {"override=1"});
    EXPECT_TRUE(driver.WaitManaged(h, true));
    return h;
  }
  // The first number of h's WM_STATE as the server holds it; -1 without one.
  static long RawWmState(Handle h) {
    User user;
    xcb_connection_t* c = user.C();
    const char name[] = "WM_STATE";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    auto* reply = atom ? xcb_get_property_reply(c, xcb_get_property(c, 0, h, atom->atom, atom->atom, 0, 2), nullptr)
                       : nullptr;
    long state = reply && xcb_get_property_value_length(reply) >= 4
                     ? static_cast<long>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)))
                     : -1;
    free(reply);
    free(atom);
    return state;
  }
  static bool Listed(const std::vector<Handle>& windows, Handle h) {
    return std::find(windows.begin(), windows.end(), h) != windows.end();
  }
};

TEST_F(X11ManagedOrNot, TheManagersCheckWindowIsNoProgramWindow) {
  Handle check = CheckWindow();
  if (!check) GTEST_SKIP() << "no window manager";
  Handle mine = driver.OpenWindow({});
  auto walk = Ws().TopLevelWindows();
  EXPECT_FALSE(Listed(walk, check));
  EXPECT_TRUE(Listed(walk, mine));
  std::vector<Handle> snapshot;
  for (const WindowFacts& f : Ws().Snapshot(kAllFields)) snapshot.push_back(f.handle);
  EXPECT_FALSE(Listed(snapshot, check));
  EXPECT_TRUE(Listed(snapshot, mine));
}

// Override-redirect windows never get WM_STATE: showing one again must not wait for it (the
// wait polls the server about once a millisecond for up to a second).
TEST_F(X11ManagedOrNot, ShowingAWindowNoManagerTakesDoesNotWaitForTheManager) {
  constexpr long kFewRoundTrips = 20;
  const Rect rect = Rect::FromSize(200, 150, 120, 90);
  struct Case {
    const char* name;
    std::function<void(Handle)> show;
  } cases[] = {
      {"ShowWindow", [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowNormal); }},
      {"SetPlacement", [&](Handle h) { Ws().SetPlacement(h, {ShowState::Normal, rect}); }},
      {"SetPlacements", [&](Handle h) { Ws().SetPlacements({{h, {ShowState::Normal, rect}}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = OpenOverrideRedirect(rect);
    Ws().ShowWindow(h, ShowCommand::Hide);
    EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    long before = Ws().RoundTrips();
    c.show(h);
    EXPECT_LT(Ws().RoundTrips() - before, kFewRoundTrips);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h); }));
    EXPECT_EQ(Ws().WindowRect(h), rect);
  }
}

// Metacity writes WM_STATE Withdrawn on the override-redirect windows it tracks and leaves
// it there when they are mapped again: a mapped window is visible whatever WM_STATE says,
// to a query and to a walk alike.
TEST_F(X11ManagedOrNot, AStaleWithdrawnStateDoesNotHideAMappedWindow) {
  Handle shown = OpenOverrideRedirect(Rect::FromSize(200, 150, 120, 90));
  Handle unmapped = driver.Client().Open({.title = "Unmapped", .mapped = false}, {"override=1"});
  ASSERT_TRUE(driver.WaitManaged(unmapped, false));
  for (Handle h : {shown, unmapped}) driver.Client().Command("prop32 " + std::to_string(h) + " WM_STATE WM_STATE 0,0");
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(unmapped); }));
  EXPECT_TRUE(Ws().IsVisible(shown));
  for (const WindowFacts& f : Ws().Snapshot(kAllFields)) {
    if (f.handle == shown || f.handle == unmapped) {
      EXPECT_EQ(f.visible, f.handle == shown);
    }
  }
  Ws().ShowWindow(shown, ShowCommand::Hide);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(shown); }));
}

// One batch for windows in every state: iconic, maximised, withdrawn, normal elsewhere,
// plus a window that has gone and a null handle.
TEST_F(X11ManagedOrNot, SetPlacementsPutsEveryWindowBackInItsStateAndPlace) {
  Handle iconic = driver.OpenWindow({.rect = Rect::FromSize(100, 100, 200, 150)});
  Handle zoomed = driver.OpenWindow({.rect = Rect::FromSize(350, 100, 200, 150)});
  Handle hidden = driver.OpenWindow({.rect = Rect::FromSize(600, 100, 200, 150)});
  Handle moved = driver.OpenWindow({.rect = Rect::FromSize(100, 400, 200, 150)});
  Handle gone = driver.OpenWindow({});
  ASSERT_TRUE(iconic && zoomed && hidden && moved && gone);
  std::vector<std::pair<Handle, Placement>> saved;
  for (Handle h : {iconic, zoomed, hidden, moved}) saved.emplace_back(h, Ws().GetPlacement(h));
  saved.emplace_back(gone, Ws().GetPlacement(gone));
  saved.emplace_back(0, Placement{});
  saved[1].second.state = ShowState::Maximised;  // zoomed comes back maximised

  Ws().ShowWindow(iconic, ShowCommand::ShowMinimized);
  Ws().ShowWindow(zoomed, ShowCommand::ShowMinimized);
  Ws().ShowWindow(hidden, ShowCommand::Hide);
  Ws().MoveWindow(moved, 500, 500, 260, 180);
  driver.ClientDestroys(gone);
  ASSERT_TRUE(WaitFor([&] {
    return Ws().IsIconic(iconic) && Ws().IsIconic(zoomed) && !Ws().IsVisible(hidden) &&
           Ws().WindowRect(moved) == Rect::FromSize(500, 500, 260, 180) && !Ws().IsWindow(gone);
  }));

  Ws().SetPlacements(saved);
  for (std::size_t i = 0; i < 4; ++i) {
    auto [h, placement] = saved[i];
    SCOPED_TRACE(h);
    EXPECT_TRUE(WaitFor([&, h = h, placement = placement] {
      Placement now = Ws().GetPlacement(h);
      return Ws().IsVisible(h) && now.state == placement.state &&
             (placement.state == ShowState::Maximised || Ws().WindowRect(h) == placement.normal);
    })) << "state " << static_cast<int>(Ws().GetPlacement(h).state);
  }
  EXPECT_EQ(Ws().GetPlacement(zoomed).normal, saved[1].second.normal);
}

// A window hidden while no manager ran keeps the WM_STATE Normal it had, unmapped at the root:
// no manager takes it when one starts again. It is not visible, whatever WM_STATE says, and
// Restore maps it (the manager then takes it).
TEST_F(X11ManagedOrNot, AStaleNormalStateOnAnUnmappedRootWindowIsWithdrawnAndRestoreMapsIt) {
  if (!CheckWindow()) GTEST_SKIP() << "no window manager to take the window";
  const Rect at = Rect::FromSize(220, 180, 260, 150);
  Handle stale = driver.OpenWindow({.title = "Hidden without a manager", .rect = at, .mapped = false});
  ASSERT_NE(stale, 0u);
  driver.Client().Command("prop32 " + std::to_string(stale) + " WM_STATE WM_STATE 1,0");
  ASSERT_TRUE(WaitFor([&] { return RawWmState(stale) == 1; }));

  EXPECT_FALSE(Ws().IsVisible(stale));
  EXPECT_FALSE(Ws().IsIconic(stale));
  bool inSnapshot = false;
  for (const WindowFacts& f : Ws().Snapshot(kTitle | kVisible))
    if (f.handle == stale) {
      inSnapshot = true;
      EXPECT_FALSE(f.visible) << "the walk believed the stale WM_STATE";
    }
  EXPECT_TRUE(inSnapshot) << "an unmapped root window is a hidden top-level window";

  Ws().ShowWindow(stale, ShowCommand::Restore);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(stale) && !Ws().IsIconic(stale) && driver.WaitManaged(stale, true); }));
}

}  // namespace
}  // namespace tess::test
