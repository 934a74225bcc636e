/*
 * Checks how windows that stick out of the screen are pulled back into the viewport, which is the
 * screen or one monitor less the taskbar margin. The fixture shares one fake desktop, one settings
 * store and one rule list with the AutoFit object under test. Most tests write a margin, add a
 * window, call FitWindow and compare where the window went and whether MoveWindow was called.
 * Others go through the list refresh, which reaches the fit only after Install, or ask where the
 * taskbar is. Expected rectangles follow from the far edge: a new left or top is the viewport's
 * edge minus the window's former size.
 */
#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

#include "AutomationFixture.h"

namespace tess::test {
namespace {

class AutoFitTest : public AutomationTest {
 protected:
  // The size here must agree with the one given to fit below, because AutoFit gets its screen size
  // at construction and does not follow a later SetScreen.
  AutoFitTest() { desk.SetScreen(800, 600); }
  // Writes both settings, since an offset has no effect until TaskbarOn is on.
  void Margin(const std::string& offset) {
    settings.Write(Setting::TaskbarOn, "on");
    settings.Write(Setting::TaskbarOffset, offset);
  }
  // Fits a fresh window at r and returns where it went; nullopt when it was not moved.
  std::optional<Rect> Fit(Rect r, const std::string& title = "Some window") {
    Handle h = AddWindow(title, "Some class", r);
    fit.FitWindow(h, title);
    // Tells a window that was left alone from one that was moved to the place it already had. The
    // count is for this handle, so earlier windows in the same test do not disturb it.
    if (Calls("MoveWindow", h) == 0) return std::nullopt;
    return desk.WindowRect(h);
  }
  AutoFit fit{core, rules, ScreenSize{800, 600}};
};

TEST(TaskbarOffset, StoredFormGivesOneMargin) {
  struct Case { const char* stored; TaskbarMargins want; };
  // The side name must match with its case. An unknown side, a missing number or a missing
  // separator gives zero margins and no error.
  for (auto [stored, want] : {Case{"Bottom;28", {.bottom = 28}}, Case{"Top;30", {.top = 30}},
                              Case{"Left;40", {.left = 40}}, Case{"Right;5", {.right = 5}},
                              Case{"Bottom;", {}}, Case{"bottom;28", {}}, Case{"Middle;28", {}},
                              Case{"Left", {}}})
    EXPECT_EQ(ParseTaskbarOffset(stored), want) << stored;
  // Text after the separator that is no number, or a number as large as 40000, throws instead of
  // counting as no margin.
  EXPECT_ANY_THROW(ParseTaskbarOffset("Bottom;lots"));
  EXPECT_ANY_THROW(ParseTaskbarOffset("Bottom;40000"));
}

TEST(TaskbarOffset, MarginsApplyOnlyWhileTaskbarOnIsOn) {
  TempDir dir;
  SettingsStore store(dir.File("user.reg"), dir.File("system.reg"));
  store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey);
  Settings settings(store);
  settings.Write(Setting::TaskbarOffset, "Left;40");
  // The offset is already stored here, but TaskbarOn has not been written yet, so the margins stay
  // zero.
  EXPECT_EQ(ReadTaskbarMargins(settings), TaskbarMargins{});
  // Written as "On" here and as "on" in Margin; both switch the margin on.
  settings.Write(Setting::TaskbarOn, "On");
  EXPECT_EQ(ReadTaskbarMargins(settings), TaskbarMargins{.left = 40});
  settings.Write(Setting::TaskbarOffset, "");
  EXPECT_EQ(ReadTaskbarMargins(settings), TaskbarMargins{});
}

TEST_F(AutoFitTest, WithoutMarginTheViewportIsTheScreen) {
  EXPECT_EQ(Fit(Rect::FromSize(-10, 50, 300, 200)), Rect::FromSize(0, 50, 300, 200));
  // Both far edges stick out: 600 + 300 passes 800, so left becomes 800 - 300 = 500, and 450 + 200
  // passes 600, so top becomes 400.
  EXPECT_EQ(Fit(Rect::FromSize(600, 450, 300, 200)), Rect::FromSize(500, 400, 300, 200));
  // Touching the edges is still inside, so a window of exactly the screen's size is not moved.
  EXPECT_EQ(Fit(Rect::FromSize(0, 0, 800, 600)), std::nullopt);
}

TEST_F(AutoFitTest, BottomMarginMovesWindowsThatLeaveTheScreenOnly) {
  Margin("Bottom;28");
  // Two limits are at work: the window is moved because its bottom, 700, passes the screen's 600,
  // but it is placed against the viewport's 572, giving 572 - 200 = 372.
  EXPECT_EQ(Fit(Rect::FromSize(50, 500, 300, 200)), Rect::FromSize(50, 372, 300, 200));
  // Inside the screen but over the margin: left alone.
  EXPECT_EQ(Fit(Rect::FromSize(50, 390, 300, 200)), std::nullopt);
  // Taller than the viewport: cut to it, and placed by its former height.
  EXPECT_EQ(Fit(Rect::FromSize(50, 10, 300, 700)), Rect::FromSize(50, -128, 300, 572));
}

// Unlike the bottom margin, the left one is itself the limit: a window at 10 lies on the screen
// and is still pushed to 30, while one at exactly 30 stays.
TEST_F(AutoFitTest, LeftMarginMovesAWindowOutOfIt) {
  Margin("Left;30");
  EXPECT_EQ(Fit(Rect::FromSize(10, 50, 300, 200)), Rect::FromSize(30, 50, 300, 200));
  EXPECT_EQ(Fit(Rect::FromSize(30, 50, 300, 200)), std::nullopt);
}

TEST_F(AutoFitTest, TopMarginCountsAShortWindowAsNeedingFit) {
  Margin("Top;28");
  Handle shortOne = AddWindow("Short", "C", Rect::FromSize(100, 200, 300, 20));
  fit.FitWindow(shortOne, "Short");
  EXPECT_EQ(Calls("MoveWindow", shortOne), 1);  // called although nothing changes
  EXPECT_EQ(desk.WindowRect(shortOne), Rect::FromSize(100, 200, 300, 20));
  // A window of normal height is moved only for its position: its top at 10 lies within the margin
  // and goes to 28.
  EXPECT_EQ(Fit(Rect::FromSize(100, 10, 300, 200)), Rect::FromSize(100, 28, 300, 200));
}

TEST_F(AutoFitTest, AWindowWiderThanTheScreenFitsInTwoCalls) {
  Handle wide = AddWindow("Wide", "C", Rect::FromSize(50, 100, 900, 200));
  fit.FitWindow(wide, "Wide");
  // The width is cut to 800, but left is worked out from the former width, 800 - 900 = -100, so
  // the window still sticks out on the left.
  EXPECT_EQ(desk.WindowRect(wide), Rect::FromSize(-100, 100, 800, 200));
  fit.FitWindow(wide, "Wide");
  // The second call sees a window of fitting width at -100 and only has to bring its left edge to
  // 0.
  EXPECT_EQ(desk.WindowRect(wide), Rect::FromSize(0, 100, 800, 200));
  // Cleared so that the count below covers the third call alone, which must find nothing left to
  // do.
  desk.ClearCalls();
  fit.FitWindow(wide, "Wide");
  EXPECT_EQ(Calls("MoveWindow", wide), 0);
}

TEST_F(AutoFitTest, MinimisedMaximisedAndRuleNamedWindowsAreNeverMoved) {
  // Outside at the left and top, so FitWindow would move a window here unless one of the
  // exemptions holds; the last check of the test shows that move.
  const Rect out = Rect::FromSize(-50, -50, 300, 200);
  Handle min = AddWindow("Min", "C", out);
  desk.ShowWindow(min, ShowCommand::ShowMinimized);
  desk.SetScreen(1024, 768);  // maximised beyond the 800 x 600 that AutoFit works with
  Handle max = AddWindow("Max", "C", out);
  desk.ShowWindow(max, ShowCommand::ShowMaximized);
  // Makes sure the maximised window really passes the 800 limit; otherwise its staying put would
  // prove nothing.
  ASSERT_GT(desk.WindowRect(max).right, 800);
  // An entry exempts a window when it equals its title or its class, as byTitle and byClass below
  // show.
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Ruled"));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("RuledClass"));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("*card"));
  Handle byTitle = AddWindow("Ruled", "C", out);
  Handle byClass = AddWindow("Any", "RuledClass", out);
  desk.ClearCalls();
  for (auto [h, title] : {std::pair{min, "Min"}, {max, "Max"}, {byTitle, "Ruled"}, {byClass, "Any"}})
    fit.FitWindow(h, title);
  EXPECT_TRUE(desk.Calls().empty());
  EXPECT_EQ(Fit(out, "Wildcard"), Rect::FromSize(0, 0, 300, 200));  // wildcards do not count
}

TEST_F(AutoFitTest, TheListRefreshFitsVisibleWindowsWhileAutoFitIsOn) {
  // Ties the fit to the list refresh, so the UpdateListAll calls below reach it without a direct
  // FitWindow.
  fit.Install();
  Handle shown = AddWindow("Shown", "C", Rect::FromSize(-20, 10, 300, 200));
  Handle hidden = AddWindow("Hidden", "C", Rect::FromSize(-20, 10, 300, 200), /*mapped=*/false);
  tasks.UpdateListAll();
  EXPECT_EQ(desk.WindowRect(shown).left, -20);
  // Changed after Install and after a first refresh, so the setting has to take effect on the next
  // refresh.
  settings.Write(Setting::AutoFit, "On");
  tasks.UpdateListAll();
  EXPECT_EQ(desk.WindowRect(shown).left, 0);
  EXPECT_EQ(Calls("MoveWindow", hidden), 0);
}

TEST_F(AutoFitTest, OnTwoHeadsAWindowStaysInsideTheHeadHoldingMostOfIt) {
  // The heads share the edge x = 1024; the right one reaches x = 2304 and is 256 taller than the
  // left one. Cases below use that difference in height.
  desk.SetMonitors({{Rect::FromSize(0, 0, 1024, 768), true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  struct Case {
    const char* what;
    Rect from;
    // Empty when the window must not be moved, as in Fit.
    std::optional<Rect> to;
  } cases[] = {
      {"inside the right head", Rect::FromSize(1100, 700, 300, 200), std::nullopt},
      {"out of the right head's right edge", Rect::FromSize(2200, 100, 300, 200), Rect::FromSize(2004, 100, 300, 200)},
      {"below the left head, beside the taller right one", Rect::FromSize(100, 700, 300, 200), Rect::FromSize(100, 568, 300, 200)},
      {"mostly on the right", Rect::FromSize(900, 100, 400, 200), Rect::FromSize(1024, 100, 400, 200)},
      {"taller than the left head", Rect::FromSize(10, 10, 300, 900), Rect::FromSize(10, -132, 300, 768)},
  };
  // The head with the larger share is the one that counts: from 900 to 1300 a window has 124
  // columns on the left head and 276 on the right, so it goes to 1024 and not back to 624.
  for (const Case& c : cases) EXPECT_EQ(Fit(c.from), c.to) << c.what;
}

TEST_F(AutoFitTest, OnTwoHeadsTheTaskbarMarginHoldsOnlyOnTheTaskbarsHead) {
  desk.SetMonitors({{Rect::FromSize(0, 0, 1024, 768), true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  Margin("Bottom;28");
  // No panel: the margin belongs to the primary head.
  EXPECT_EQ(Fit(Rect::FromSize(100, 700, 300, 200)), Rect::FromSize(100, 540, 300, 200));
  // The head without the taskbar uses its full height: 1024 - 200 = 824.
  EXPECT_EQ(Fit(Rect::FromSize(1100, 900, 300, 200)), Rect::FromSize(1100, 824, 300, 200));
  // A panel on the right head takes the margin there. The left head gets its full 768 back (568 +
  // 200), and the right one now ends at 996, so top becomes 796.
  desk.AddDock(Rect::FromSize(1024, 996, 1280, 28), Strut{.bottom = 28});
  EXPECT_EQ(Fit(Rect::FromSize(100, 700, 300, 200)), Rect::FromSize(100, 568, 300, 200));
  EXPECT_EQ(Fit(Rect::FromSize(1100, 900, 300, 200)), Rect::FromSize(1100, 796, 300, 200));
  // Over the margin but inside the head: left alone, as on one head.
  EXPECT_EQ(Fit(Rect::FromSize(1100, 810, 300, 200)), std::nullopt);
}

TEST_F(AutoFitTest, AHeadRemovedLeavesTheWindowsItHeldInsideTheHeadThatRemains) {
  const Rect left = Rect::FromSize(0, 0, 1024, 768);
  desk.SetMonitors({{left, true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  // A separate object, because fit was built for 800 x 600. The size spans both heads: 1024 + 1280
  // wide and as high as the taller one.
  AutoFit twoHeads{core, rules, ScreenSize{2304, 1024}};  // the desktop as it started
  Handle onRight = AddWindow("Centred on the right", "C", Rect::FromSize(1464, 362, 400, 300));
  Handle inLeft = AddWindow("Inside the left", "C", Rect::FromSize(100, 100, 400, 300));
  twoHeads.FitWindow(onRight, "Centred on the right");
  ASSERT_EQ(Calls("MoveWindow", onRight), 0);

  // The window at 1464 now lies on no head, yet its right edge at 1864 is still within the 2304
  // given at construction. It moves only if the fit goes by the present monitors; left then
  // becomes 1024 - 400 = 624.
  desk.SetMonitors({{left, true}});
  for (Handle h : {onRight, inLeft}) twoHeads.FitWindow(h, "");
  EXPECT_EQ(desk.WindowRect(onRight), Rect::FromSize(624, 362, 400, 300)) << "back on the head that remains";
  EXPECT_EQ(Calls("MoveWindow", inLeft), 0);
}

TEST_F(AutoFitTest, TaskbarPositionFromThePanels) {
  EXPECT_EQ(fit.GetTaskbarPosition(), TaskbarPosition{});  // no panel at all
  // A panel that reserves no space counts as no taskbar, even though it lies along the bottom
  // edge.
  Handle autoHiding = desk.AddDock(Rect::FromSize(0, 570, 800, 30), Strut{});
  EXPECT_EQ(fit.GetTaskbarPosition(), TaskbarPosition{});
  desk.Destroy(autoHiding);

  // In the expected value the number is the side, 0 bottom, 1 top, 2 left and 3 right, and the
  // text is the thickness reserved there.
  struct Case { Rect rect; Strut strut; TaskbarPosition want; };
  const Case cases[] = {
      {Rect::FromSize(0, 572, 800, 28), {.bottom = 28}, {true, 0, "28"}},
      {Rect::FromSize(200, 570, 400, 30), {.bottom = 30}, {true, 0, "30"}},  // centred panel
      {Rect::FromSize(0, 0, 800, 24), {.top = 24}, {true, 1, "24"}},
      {Rect::FromSize(0, 0, 48, 600), {.left = 48}, {true, 2, "48"}},
      {Rect::FromSize(740, 100, 60, 400), {.right = 60}, {true, 3, "60"}},
  };
  for (const auto& c : cases) {
    Handle dock = desk.AddDock(c.rect, c.strut);
    EXPECT_EQ(fit.GetTaskbarPosition(), c.want) << c.want.option;
    // Removed in each round, so the next case finds its own panel as the only one.
    desk.Destroy(dock);
  }
}

// A taskbar the manager draws itself is no panel; the space it reserves tells where it is.
TEST_F(AutoFitTest, TaskbarPositionOfABarTheManagerDraws) {
  struct Case { Strut strut; TaskbarPosition want; };
  const Case cases[] = {
      {{.bottom = 26}, {true, 0, "26"}},
      {{.top = 20}, {true, 1, "20"}},
      {{.left = 30, .bottom = 5}, {true, 2, "30"}},
      {{.right = 40}, {true, 3, "40"}},
  };
  for (const Case& c : cases) {
    FakeWindowSpec bar;
    bar.type = FakeWindowType::Manager;
    // The same bottom rectangle serves every case, so only the reserved space can decide the side.
    // With 30 on the left and 5 at the bottom, the answer is left.
    bar.rect = Rect::FromSize(0, 574, 800, 26);
    bar.strut = c.strut;
    Handle h = desk.AddWindow(bar);
    EXPECT_EQ(fit.GetTaskbarPosition(), c.want) << c.want.option;
    desk.Destroy(h);
  }
  // A panel that reserves space counts first.
  FakeWindowSpec bar;
  bar.type = FakeWindowType::Manager;
  bar.strut = {.bottom = 26};
  // Added before the panel, so the answer below shows that being first on the desktop does not
  // win.
  desk.AddWindow(bar);
  desk.AddDock(Rect::FromSize(0, 0, 800, 24), Strut{.top = 24});
  EXPECT_EQ(fit.GetTaskbarPosition(), (TaskbarPosition{true, 1, "24"}));
}

TEST_F(AutoFitTest, ABadMarginReachesTheCaller) {
  Margin("Bottom;lots");
  Handle h = AddWindow("W", "C", Rect::FromSize(-5, 0, 10, 10));
  // FitWindow itself lets the parse error out; the refresh tested below catches such errors and
  // logs them.
  EXPECT_ANY_THROW(fit.FitWindow(h, "W"));
}

// A window the fit fails on is passed over: the refresh still fits the others and lists
// every new window, and the pass logs its failure once.
TEST_F(AutoFitTest, TheRefreshPassesOverAWindowTheFitFailsOn) {
  fit.Install();
  const Rect out = Rect::FromSize(-20, 10, 300, 200);
  // The desktop lists the newest window first, so this one comes after the two failing windows,
  // and being fitted shows that the pass went on past them.
  Handle later = AddWindow("Later", "C", out);
  Handle bad = AddWindow("Bad", "C", out);
  Handle worse = AddWindow("Worse", "C", out);
  // Lists the three windows while AutoFit is still unset, so that none of them is moved yet.
  tasks.UpdateListAll();
  settings.Write(Setting::AutoFit, "On");
  // Each of the two fails on the query after the refresh's walk.
  bool armed = true;
  std::map<Handle, int> queries;
  for (Handle h : {bad, worse})
    desk.OnQuery(h, [&, h] {
      // The first query for a handle passes and the second throws, so the failure falls in the fit
      // and not in the walk that builds the list.
      if (armed && ++queries[h] > 1) throw std::runtime_error("gone wrong");
    });
  Handle added = AddWindow("Newcomer", "C", Rect::FromSize(10, 10, 100, 100));
  tasks.UpdateListAll();
  // Disarmed before the rectangles are read, so that no later query throws.
  armed = false;
  EXPECT_EQ(desk.WindowRect(later).left, 0);
  EXPECT_EQ(desk.WindowRect(bad).left, -20);
  bool listed = false;
  for (int i = 0; i < core.lvMain.Count(); ++i) listed |= core.lvMain.Item(i).text == "Newcomer";
  EXPECT_TRUE(listed) << added;
  const std::string text = Log();
  // Position 0 means the log begins with this text. Two windows failed in the pass, yet only one
  // line may follow.
  EXPECT_EQ(text.rfind("UpdateListAll Error: ", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// A stored margin that is no number fails on every refresh (each AutoUpdate tick): it is
// logged once a minute, not once a tick.
TEST_F(AutoFitTest, AFailureOnEveryRefreshIsLoggedOnceAMinute) {
  auto now = std::chrono::steady_clock::now();
  // The clock reads the local variable by reference, so the test can move time on, and the clock
  // must be reset before that variable goes out of scope.
  SetLogClockForTesting([&] { return now; });
  fit.Install();
  Margin("Bottom;x");
  settings.Write(Setting::AutoFit, "On");
  AddWindow("Out", "C", Rect::FromSize(-20, 10, 300, 200));
  auto lines = [&] {
    const std::string text = Log();
    return std::count(text.begin(), text.end(), '\n');
  };
  // The ticks fall at 0 to 4 seconds, all within one repeat interval, so only the first writes a
  // line.
  for (int tick = 0; tick < 5; ++tick, now += std::chrono::seconds(1)) tasks.UpdateListAll();
  EXPECT_EQ(lines(), 1) << Log();
  now += ErrorLog::kRepeatInterval;
  tasks.UpdateListAll();
  EXPECT_EQ(lines(), 2) << Log();
  // An ASSERT added above could return early and skip this reset, leaving the log clock with a
  // reference to a dead variable.
  SetLogClockForTesting(nullptr);
}

}  // namespace
}  // namespace tess::test
