/*
 * Checks how stored rules are applied to listed windows: moving, sizing, minimising, maximising,
 * hiding, closing and topping them. A test adds windows, stores rules with AddRule and runs a
 * pass, then reads the outcome from the fake desktop, the hidden list, the engine's record of
 * topped windows or the log. The engine walks core.lstAll and not the desktop, so a window has to
 * be listed by a refresh before a pass can meet it. Rule fields and settings may change between
 * passes, and even during one, and take effect from then on. The conversion of number fields is
 * tested apart from the engine.
 */
#include <algorithm>
#include <chrono>

#include "AutomationFixture.h"

namespace tess::test {
namespace {

class AutoPlaceEngineTest : public AutomationTest {
 protected:
  // The windows are listed once, as at start-up; the engine then runs over lstAll.
  void Pass() {
    // Only the first call refreshes the list; a window added later stays unknown to the engine
    // until Relist.
    if (!listed_) tasks.RefreshTaskList();
    listed_ = true;
    engine.RunAutoPlace();
  }
  // Leaves listed_ alone, so a first Pass after it would refresh once more. Tests that need the
  // list left as it is call the engine directly.
  void Relist() { tasks.RefreshTaskList(); }
  Rect RectOf(Handle h) { return desk.WindowRect(h); }
  bool listed_ = false;
  const Rect home = Rect::FromSize(100, 100, 300, 200);
};

TEST(WholeNumber, RoundsHalvesToEvenAndRejectsWhatIsNoNumber) {
  struct Case { const char* text; int want; };
  // A half goes to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and -2.5 gives -2. Past
  // the half, 2.51 gives 3.
  for (auto [text, want] : {Case{"12", 12}, Case{"-7", -7}, Case{"+3", 3}, Case{"12.5", 12},
                            Case{"13.5", 14}, Case{"-2.5", -2}, Case{"0.5", 0}, Case{"2.51", 3},
                            Case{"2147483647", 2147483647}})
    EXPECT_EQ(WholeNumber(text), want) << text;
  // Trailing letters and exponents are refused as a whole, not read up to the first bad character.
  for (auto bad : {"", "abc", "12px", "1e3", "-", ".", "nan", "-nan", "NaN"})
    EXPECT_THROW(WholeNumber(bad), std::invalid_argument) << bad;
  // One past either end of a 32-bit int is out of range. So are the infinities, while nan above
  // counts as no number.
  for (auto big : {"2147483648", "-2147483649", "inf", "-infinity"})
    EXPECT_THROW(WholeNumber(big), std::out_of_range) << big;
}

TEST_F(AutoPlaceEngineTest, WithoutAStoredCountAPassDoesNothing) {
  Handle w = AddWindow("Editor", "Gedit", home);
  // Written by hand, without the count of rules. The State of 3 would close the window if the slot
  // were read, so an untouched desktop shows that it was not.
  profile.WriteINIString("AutoPlace", "Window 1", "Editor", profile.INIFile());
  profile.WriteINIString("Editor", "Left", "0", profile.INIFile());
  profile.WriteINIString("Editor", "State", "3", profile.INIFile());
  tasks.RefreshTaskList();
  desk.ClearCalls();
  engine.RunAutoPlace();
  EXPECT_TRUE(desk.Calls().empty());
  EXPECT_EQ(RectOf(w), home);
}

TEST_F(AutoPlaceEngineTest, OnlyRulesOneToCountApply) {
  Handle a = AddWindow("Alpha", "X", home);
  Handle b = AddWindow("Beta", "X", home);
  // The only rule stored through AddRule, so the count is 1 and the slot for window 2 written next
  // lies beyond it.
  AddRule("Alpha", {{"Left", "10"}});
  profile.WriteINIString("AutoPlace", "Window 2", "Beta", profile.INIFile());  // stray slot
  profile.WriteINIString("Beta", "Left", "20", profile.INIFile());
  Pass();
  EXPECT_EQ(RectOf(a).left, 10);
  EXPECT_EQ(RectOf(b), home);
}

TEST_F(AutoPlaceEngineTest, MovesAndSizesAndFillsEmptyFieldsFromTheWindow) {
  struct Case {
    std::initializer_list<std::pair<std::string, std::string>> keys;
    Rect want;
  };
  // A field the rule lacks is taken from the window, so Top and Height alone keep left 100 and
  // width 300. Halves round to even here too: 10.5 becomes 10 and 11.5 becomes 12. Positions are
  // held within -32768 to 32767 and sizes within 1 to 32767.
  const Case cases[] = {
      {{{"Left", "10"}}, Rect::FromSize(10, 100, 300, 200)},  // horizontally only
      {{{"Top", "5"}, {"Height", "50"}}, Rect::FromSize(100, 5, 300, 50)},
      {{{"Left", "1"}, {"Top", "2"}, {"Width", "30"}, {"Height", "40"}}, Rect::FromSize(1, 2, 30, 40)},
      {{{"Left", "10.5"}, {"Top", "11.5"}}, Rect::FromSize(10, 12, 300, 200)},
      {{}, home},  // no position: nothing moved
      // Beyond what a window can have: the nearest it can.
      {{{"Left", "2147483647"}, {"Top", "-2147483648"}, {"Width", "2147483647"}, {"Height", "0"}},
       Rect::FromSize(32767, -32768, 32767, 1)},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Rules from earlier rounds stay stored and run again in every later pass; a title of its own
    // keeps them off the new window.
    std::string title = "Window " + std::to_string(i++);
    Handle w = AddWindow(title, "X", home);
    AddRule(title, c.keys);
    // The window was created after any earlier refresh, so it must be listed anew before the
    // engine runs.
    Relist();
    engine.RunAutoPlace();
    EXPECT_EQ(RectOf(w), c.want) << title;
  }
}

TEST_F(AutoPlaceEngineTest, StatesMinimiseAndMaximiseAndAreAppliedAgainEveryPass) {
  Handle min = AddWindow("Mini", "X", home);
  Handle max = AddWindow("Maxi", "X", home);
  Handle odd = AddWindow("Odd", "X", home);
  AddRule("Mini", {{"State", "1"}, {"Left", "0"}});
  AddRule("Maxi", {{"State", "2"}});
  // A State that is none of the known values also switches the move off: Left is 0, yet the window
  // stays at home.
  AddRule("Odd", {{"State", "7"}, {"Left", "0"}});
  Pass();
  EXPECT_TRUE(desk.IsIconic(min));
  EXPECT_EQ(RectOf(min).left, 100);  // a minimise rule does not move
  EXPECT_TRUE(desk.IsZoomed(max));
  EXPECT_EQ(RectOf(odd), home);
  // Restored as a user might do it; the next pass minimises it again, because states are not
  // remembered as done.
  desk.ShowWindow(min, ShowCommand::Restore);
  engine.RunAutoPlace();
  EXPECT_TRUE(desk.IsIconic(min));
}

TEST_F(AutoPlaceEngineTest, TitlesMatchExactlyWithCaseOrByAWildcardAtOneEnd) {
  Handle lower = AddWindow("untitled - notepad", "X", home);
  Handle exact = AddWindow("Untitled - Notepad", "X", home);
  Handle pad = AddWindow("Scratchpad", "X", home);
  Handle inner = AddWindow("Scr*pad", "X", home);
  // The three rules set different fields, Left, Top and Width, because their matches overlap: all
  // four titles end in "pad". A check on one field therefore speaks for one rule only.
  AddRule("Untitled - Notepad", {{"Left", "1"}});
  AddRule("*pad", {{"Top", "2"}});
  AddRule("Scr*pad", {{"Width", "33"}});
  Pass();
  EXPECT_EQ(RectOf(lower).left, 100);
  EXPECT_EQ(RectOf(exact).left, 1);
  EXPECT_EQ(RectOf(pad).top, 2);
  EXPECT_EQ(RectOf(inner).Width(), 33);  // an inner star matches only the exact title
  EXPECT_EQ(RectOf(pad).Width(), 300);
}

TEST_F(AutoPlaceEngineTest, ClassRuleLeavesAWindowWhoseTitleIsARule) {
  Handle build = AddWindow("build", "XTerm", home);
  Handle logs = AddWindow("logs", "XTerm", home);
  Handle other = AddWindow("top", "Konsole", home);
  // Class set to 1 makes the rule's name match the window class and not the title. The window
  // "logs" has that class as well, but its title has a rule of its own.
  AddRule("XTerm", {{"Class", "1"}, {"Left", "0"}});
  AddRule("logs", {{"Left", "500"}});
  Pass();
  EXPECT_EQ(RectOf(build).left, 0);
  EXPECT_EQ(RectOf(logs).left, 500);
  EXPECT_EQ(RectOf(other).left, 100);
}

TEST_F(AutoPlaceEngineTest, InvisibleWindowsAreNotMoved) {
  Handle w = AddWindow("Ghost", "X", home, /*mapped=*/false);
  AddRule("Ghost", {{"Left", "0"}});
  Pass();
  EXPECT_EQ(Calls("MoveWindow", w), 0);
}

TEST_F(AutoPlaceEngineTest, HiddenRuleHidesOnlyWhileAutoHideIsOn) {
  Handle w = AddWindow("Mixer", "X", home);
  // Despite its name, Visible set to 1 marks a rule that hides its window.
  AddRule("Mixer", {{"Visible", "1"}, {"Left", "7"}});
  Pass();  // AutoHide missing: the rule is a move rule
  EXPECT_TRUE(desk.IsVisible(w));
  EXPECT_EQ(RectOf(w).left, 7);
  EXPECT_EQ(core.lstHidden.Count(), 0);

  settings.Write(Setting::AutoHide, "on");
  engine.RunAutoPlace();
  EXPECT_FALSE(desk.IsVisible(w));
  // ASSERT and not EXPECT, because the next line reads the first item.
  ASSERT_EQ(core.lstHidden.Count(), 1);
  EXPECT_EQ(core.lstHidden.Item(0).data, w);
  EXPECT_TRUE(ui.autoHideMenu);
  engine.RunAutoPlace();  // already hidden: passed over
  EXPECT_EQ(core.lstHidden.Count(), 1);
}

TEST_F(AutoPlaceEngineTest, HidingRecordsTheRuleNameForTitlesAndTheTitleForClasses) {
  settings.Write(Setting::AutoHide, "ON");
  Handle pad = AddWindow("Scratchpad", "Mousepad", home);
  Handle term = AddWindow("shell", "XTerm", home);
  AddRule("*pad", {{"Visible", "1"}});
  AddRule("XTerm", {{"Visible", "1"}, {"Class", "1"}});
  Pass();
  ASSERT_EQ(core.lstHidden.Count(), 2);
  std::vector<std::pair<std::string, Handle>> hidden;
  // Gathered into pairs so that text and handle are compared together, whatever order the windows
  // were hidden in.
  for (const auto& item : core.lstHidden.Items()) hidden.emplace_back(item.text, item.data);
  // The title rule leaves its own name, "*pad", in the list and not "Scratchpad"; the class rule
  // leaves the window's title, "shell".
  EXPECT_THAT(hidden, ::testing::UnorderedElementsAre(std::pair<std::string, Handle>{"*pad", pad},
                                                      std::pair<std::string, Handle>{"shell", term}));
}

TEST_F(AutoPlaceEngineTest, CloseRuleClosesHiddenWindowsWhateverAutoHideSays) {
  settings.Write(Setting::AutoHide, "ON");
  // The refusing window sits between the two others, so that one pass meets both (see
  // the walk's test below).
  Handle shown = AddWindow("Tip of the Day", "X", home);
  Handle stubborn = AddWindow("Nag", "Nagger", home);
  Handle hidden = AddWindow("Tip of the Day", "X", home, /*mapped=*/false);
  desk.SetAcceptClose(stubborn, false);
  // The newest window comes first. Closing the one at position 0 moves the stubborn one to 0 and
  // the shown one to 1, which is where the walk goes on, so one pass closes both.
  ASSERT_EQ(desk.TopLevelWindows(), (std::vector<Handle>{hidden, stubborn, shown}));
  // Closing goes before hiding: AutoHide is on and Visible is 1, yet nothing ends up in the hidden
  // list.
  AddRule("Tip of the Day", {{"State", "3"}, {"Visible", "1"}});
  AddRule("Nagger", {{"State", "3"}, {"Class", "1"}});
  Pass();
  EXPECT_FALSE(desk.IsWindow(shown));
  EXPECT_FALSE(desk.IsWindow(hidden));
  EXPECT_EQ(core.lstHidden.Count(), 0);
  EXPECT_EQ(desk.CloseRequests(stubborn), 1);
  engine.RunAutoPlace();  // asked again on every pass
  EXPECT_EQ(desk.CloseRequests(stubborn), 2);
  // A closed window must also leave the list the engine walks, not only the desktop.
  for (const auto& item : core.lstAll.Items()) EXPECT_NE(item.text, "Tip of the Day");
}

TEST_F(AutoPlaceEngineTest, ARuleGoesOnByPositionThroughTheRebuiltList) {
  // Closing the first window moves the second into its position, so the rule passes it
  // over; the next pass meets it.
  Handle second = AddWindow("Popup", "X", home);
  Handle first = AddWindow("Popup", "X", home);
  // The test depends on this order. Once position 0 is closed, the second window drops to 0 while
  // the walk goes on at 1 and finds nothing.
  ASSERT_EQ(desk.TopLevelWindows().front(), first);
  AddRule("Popup", {{"State", "3"}});
  Pass();
  EXPECT_FALSE(desk.IsWindow(first));
  EXPECT_TRUE(desk.IsWindow(second));
  engine.RunAutoPlace();
  EXPECT_FALSE(desk.IsWindow(second));
}

TEST_F(AutoPlaceEngineTest, TopsOncePerHandleForTheWholeRun) {
  settings.Write(Setting::AutoTop, "ON");
  Handle w = AddWindow("Monitor", "X", home);
  Handle max = AddWindow("Big", "X", home);
  Handle byClass = AddWindow("any", "Tool", home);
  AddRule("Monitor", {{"Topped", "1"}});
  AddRule("Big", {{"Topped", "1"}, {"State", "2"}});
  AddRule("Tool", {{"Topped", "1"}, {"Class", "1"}});
  Pass();
  EXPECT_EQ(Calls("SetWindowPos", w), 1);
  // Topping comes on top of the state: this window is topped once and maximised as well.
  EXPECT_EQ(Calls("SetWindowPos", max), 1);
  EXPECT_TRUE(desk.IsZoomed(max));
  EXPECT_EQ(Calls("SetWindowPos", byClass), 0);  // class rules never top
  // One activation for each of the two windows topped by title; the class rule adds none.
  EXPECT_EQ(ui.activations, 2);
  ASSERT_EQ(engine.AutoToppedCount(), 2);
  EXPECT_EQ(engine.AutoTopped()[0].name, "Monitor");
  EXPECT_EQ(engine.AutoTopped()[0].handle, w);
  EXPECT_TRUE(engine.IsAutoTopped(w));

  // The handle stays on record after topping, so neither another pass nor switching AutoTop off
  // and on tops the window again.
  engine.RunAutoPlace();
  settings.Write(Setting::AutoTop, "OFF");
  engine.RunAutoPlace();
  settings.Write(Setting::AutoTop, "ON");
  engine.RunAutoPlace();
  EXPECT_EQ(Calls("SetWindowPos", w), 1);
  EXPECT_EQ(engine.AutoToppedCount(), 2);
}

TEST_F(AutoPlaceEngineTest, NoToppingWhileAutoTopIsOff) {
  Handle w = AddWindow("Monitor", "X", home);
  AddRule("Monitor", {{"Topped", "1"}});
  Pass();
  EXPECT_EQ(Calls("SetWindowPos", w), 0);
  EXPECT_FALSE(engine.IsAutoTopped(w));
}

TEST_F(AutoPlaceEngineTest, AFailingWindowIsPassedOverWithTheRuleLoggedOnce) {
  Handle bad1 = AddWindow("Broken", "X", home);
  Handle bad2 = AddWindow("Broken", "X", home);
  Handle good = AddWindow("Fine", "X", home);
  // The bad Left spoils the whole move, so the valid Top is not applied either.
  AddRule("Broken", {{"Left", "ten"}, {"Top", "0"}});
  AddRule("Fine", {{"Left", "3"}});
  Pass();
  EXPECT_EQ(RectOf(good).left, 3);
  EXPECT_EQ(Calls("MoveWindow", bad1) + Calls("MoveWindow", bad2), 0);
  std::string text = Log();
  EXPECT_EQ(text.rfind("MoveTitle Error: Broken ", 0), 0u) << text;
  // Two windows fail under the same rule, but the pass writes a single line for it.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(AutoPlaceEngineTest, TheWindowsAfterAFailingOneStillGetTheRule) {
  Handle third = AddWindow("Flaky", "X", home);
  Handle second = AddWindow("Flaky", "X", home);
  Handle first = AddWindow("Flaky", "X", home);
  AddRule("Flaky", {{"Left", "ten"}});
  Relist();
  // The hooks rewrite the rule while the pass looks at a window, so each window meets its own
  // value: "ten" for the first, 7 for the second. The third has no hook and finds the 7 still
  // there, which shows that the fields are read again for each window.
  desk.OnQuery(first, [&] { rules.WriteField("Flaky", "Left", "ten"); });
  desk.OnQuery(second, [&] { rules.WriteField("Flaky", "Left", "7"); });
  // Run directly, because Pass would refresh the list first, and that could set off the hooks.
  engine.RunAutoPlace();
  EXPECT_EQ(Calls("MoveWindow", first), 0);
  EXPECT_EQ(RectOf(second).left, 7);
  EXPECT_EQ(RectOf(third).left, 7);
  std::string text = Log();
  EXPECT_EQ(text.rfind("MoveTitle Error: Flaky ", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// The timer runs the rules every few seconds: a rule that fails on each pass writes one line a
// minute, not one per pass (a bad rule once filled megabytes an hour).
TEST_F(AutoPlaceEngineTest, ARuleFailingOnEveryPassIsLoggedOnceAMinute) {
  AddWindow("Broken", "X", home);
  AddRule("Broken", {{"Left", "abc"}});
  auto now = std::chrono::steady_clock::now();
  SetLogClockForTesting([&] { return now; });
  // Makes 75 passes, at 0 to 148 seconds. Pass refreshes the list only in the first of them.
  for (int second = 0; second < 150; second += 2, now += std::chrono::seconds(2)) Pass();
  // The clock holds a reference to a local variable, so it is reset before the test ends.
  SetLogClockForTesting(nullptr);
  const std::string text = Log();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;  // at 0, 60 and 120 s
}

TEST_F(AutoPlaceEngineTest, AfterToppingLaterFailuresOfTheCallArePassedOver) {
  settings.Write(Setting::AutoTop, "ON");
  Handle third = AddWindow("Pinned", "X", home);
  Handle second = AddWindow("Pinned", "X", home);
  Handle first = AddWindow("Pinned", "X", home);
  AddRule("Pinned", {{"Topped", "1"}});
  Relist();
  // The rule turns bad while the walk reaches the second window and good again at the third.
  desk.OnQuery(second, [&] { rules.WriteField("Pinned", "Left", "x"); });
  desk.OnQuery(third, [&] { rules.WriteField("Pinned", "Left", ""); });
  engine.RunAutoPlace();
  EXPECT_EQ(Calls("SetWindowPos", first), 1);
  EXPECT_EQ(Calls("SetWindowPos", second), 0);
  EXPECT_EQ(Calls("SetWindowPos", third), 1);
  EXPECT_EQ(Log(), "");
}

TEST_F(AutoPlaceEngineTest, ATickDuringAPassDoesNotStartAnotherPass) {
  Handle w = AddWindow("Nag", "X", home);
  // A window that refuses to close stays on the desktop, so a second pass would ask it again and
  // show up in the count of requests.
  desk.SetAcceptClose(w, false);
  AddRule("Nag", {{"State", "3"}});
  tasks.RefreshTaskList();
  int nested = 0;
  // Runs inside the pass whenever it yields, so the call below enters RunAutoPlace while the outer
  // call is still at work, and it must return without doing anything.
  loop.onYield = [&] {
    if (engine.PassRunning()) ++nested;
    engine.RunAutoPlace();  // the AutoPlace timer falls due while the pass yields
  };
  engine.RunAutoPlace();
  // Cleared because the callback refers to the local counter.
  loop.onYield = nullptr;
  // Proves that the pass did yield while marked as running; without that, the single close request
  // would say nothing about nesting.
  EXPECT_GT(nested, 0);
  EXPECT_EQ(desk.CloseRequests(w), 1);
  // The mark must be taken back at the end, or later passes would be turned away too.
  EXPECT_FALSE(engine.PassRunning());
}

}  // namespace
}  // namespace tess::test
