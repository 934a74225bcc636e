// Rules applied the moment a window appears or is renamed, through the automation the main
// window holds, without a tick of the AutoPlace timer.
#include "AutomationFixture.h"
#include "automation/Automation.h"

namespace tess::test {
namespace {

class PlaceOnAppear : public AutomationTest {
 protected:
  PlaceOnAppear() {
    settings.Write(Setting::AutoPlace, "ON");
    automation.OnDesktopEvents();  // the desktop as it was at start
  }
  void Rule(const std::string& name, std::initializer_list<std::pair<std::string, std::string>> keys) {
    ASSERT_TRUE(automation.rules.AddAutoPlaceEntry(name));
    for (const auto& [key, value] : keys) automation.rules.WriteField(name, key, value);
  }
  int LeftOf(Handle h) { return desk.WindowRect(h).left; }

  Automation automation{core, tasks, ScreenSize{1024, 768}};
  const Rect home = Rect::FromSize(100, 100, 300, 200);
};

TEST_F(PlaceOnAppear, ANewOrRenamedWindowGetsTheFirstMatchingRuleAtOnce) {
  Rule("Ed*", {{"Left", "20"}});
  Rule("Editor", {{"Left", "10"}});
  const Handle before = AddWindow("Editor before", "Gedit", home);
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(before), 20) << "opened after the count began";

  const Handle editor = AddWindow("Editor", "Gedit", home);
  const Handle other = AddWindow("Terminal", "XTerm", home);
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(editor), 20) << "the first rule that matches, not every one";
  EXPECT_EQ(LeftOf(other), home.left);

  desk.ClientSetTitle(other, "Editing notes");
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(other), 20) << "renamed so that a rule now matches";

  // The user moves it later; a title set again under the same rule leaves it where the user
  // put it.
  for (int i = 0; i < 3; ++i) automation.OnDesktopEvents();
  desk.MoveWindow(other, 300, 300, 300, 200);
  desk.ClientSetTitle(other, "Editing more notes");
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(other), 300);

  // A placed window is placed again at the next two calls (a manager may still be taking
  // it), then left alone.
  for (int i = 0; i < 2; ++i) automation.OnDesktopEvents();
  desk.ClearCalls();
  automation.OnDesktopEvents();
  EXPECT_TRUE(desk.Calls().empty()) << "nothing new, nothing done";
}

// A window's arrival costs its own facts, its line and the rules' match: no walk, and no
// other window is asked anything, whether the rule matches by title or by class.
TEST_F(PlaceOnAppear, AnArrivalReadsNoOtherWindow) {
  Rule("Editor*", {{"Left", "20"}});
  Rule("Gedit", {{"Class", "1"}, {"Left", "30"}});
  tasks.RefreshTaskList();
  std::vector<Handle> others;
  for (int i = 0; i < 50; ++i) others.push_back(AddWindow("Other " + std::to_string(i), "XTerm", home));
  automation.OnDesktopEvents();
  for (int i = 0; i < 3; ++i) automation.OnDesktopEvents();  // their placing settled
  tasks.UpdateListAll();  // a tick of the AutoUpdate timer
  ASSERT_FALSE(automation.engine.PlacingNewWindows());
  std::vector<Handle> asked;
  for (Handle h : others) desk.OnQuery(h, [&asked, h] { asked.push_back(h); });
  const int snapshots = desk.Counters().snapshots;
  const int rows = core.lvMain.Count();

  const Handle byTitle = AddWindow("Editor one", "Other", home);
  const Handle byClass = AddWindow("Notes", "Gedit", home);
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(byTitle), 20);
  EXPECT_EQ(LeftOf(byClass), 30);
  EXPECT_EQ(core.lvMain.Count(), rows + 2) << "each gets its line";
  EXPECT_TRUE(InItemData(std::to_string(byClass), core.lstAll));
  desk.ClientSetTitle(byTitle, "Editor renamed");
  automation.OnDesktopEvents();
  for (int i = 0; i < 3; ++i) automation.OnDesktopEvents();
  EXPECT_EQ(core.lstAll.Item(core.lstAll.Count() - 2).text, "Editor renamed");
  EXPECT_EQ(desk.Counters().snapshots, snapshots) << "no walk";
  EXPECT_THAT(asked, ::testing::IsEmpty());

  // The next refresh gives them their places in the z-order, still without a walk or a
  // question to any other window.
  tasks.UpdateListAll();
  EXPECT_EQ(desk.Counters().snapshots, snapshots);
  EXPECT_THAT(asked, ::testing::IsEmpty());
  EXPECT_EQ(core.lstAll.Item(0).data, byClass);
  EXPECT_EQ(core.lstAll.Item(1).data, byTitle);
  EXPECT_EQ(core.lvMain.Count(), rows + 2);
}

// A window not listed yet (untitled for now) waits to be placed; while nothing on the desktop
// changes it answers as it did, so the calls meanwhile ask nothing.
TEST_F(PlaceOnAppear, AWaitingWindowIsReadAgainOnlyOnceTheDesktopChanges) {
  Rule("Editor", {{"Left", "20"}});
  const Handle editor = AddWindow("", "Gedit", home);
  automation.OnDesktopEvents();
  ASSERT_TRUE(automation.engine.PlacingNewWindows());
  const int queries = desk.Counters().queries;
  for (int i = 0; i < 5; ++i) automation.OnDesktopEvents();
  EXPECT_EQ(desk.Counters().queries, queries);

  desk.SetAcceptClose(AddWindow("Unrelated", "XTerm", home), true);  // any change: it is asked again
  automation.OnDesktopEvents();
  EXPECT_GT(desk.Counters().queries, queries);
  desk.ClientSetTitle(editor, "Editor");
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(editor), 20);
}

TEST_F(PlaceOnAppear, OffMeansOnlyTheTimerPlacesAndHiddenRulesHide) {
  Rule("Viewer", {{"Left", "10"}});
  Rule("Secret", {{"Visible", "1"}});
  settings.Write(Setting::AutoPlace, "OFF");
  const Handle viewer = AddWindow("Viewer", "X", home);
  automation.OnDesktopEvents();
  EXPECT_EQ(LeftOf(viewer), home.left);

  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::AutoHide, "ON");
  const Handle secret = AddWindow("Secret", "X", home);
  automation.OnDesktopEvents();
  EXPECT_FALSE(desk.IsVisible(secret));
  EXPECT_TRUE(InItemData(std::to_string(secret), core.lstHidden));
}

// The unload stops the automation: neither the map-time rules, the timer's sweep nor AutoFit
// act until StartTimers runs again, and what appeared meanwhile is not placed afterwards.
TEST_F(PlaceOnAppear, StoppedNothingActsUntilTheTimersStartAgain) {
  Rule("Secret", {{"Visible", "1"}});
  settings.Write(Setting::AutoHide, "ON");
  settings.Write(Setting::AutoFit, "ON");
  settings.Write(Setting::AutoUpdate, "ON");
  automation.Stop();
  EXPECT_FALSE(core.timerAutoPlace.Enabled());
  EXPECT_FALSE(core.timerAutoUpdate.Enabled());
  const Handle secret = AddWindow("Secret", "X", home);
  const Handle offScreen = AddWindow("Off the screen", "X", Rect::FromSize(-500, 100, 300, 200));
  desk.ClearCalls();
  automation.OnDesktopEvents();
  automation.OnAutoPlaceTick();
  automation.OnAutoUpdateTick();
  tasks.UpdateListAll();
  EXPECT_TRUE(desk.IsVisible(secret));
  EXPECT_EQ(LeftOf(offScreen), -500) << "AutoFit too";
  EXPECT_EQ(Calls("ShowWindow", secret) + Calls("MoveWindow", offScreen), 0);

  automation.StartTimers();
  automation.OnDesktopEvents();
  EXPECT_TRUE(desk.IsVisible(secret)) << "it appeared while stopped";
  automation.OnAutoPlaceTick();
  EXPECT_FALSE(desk.IsVisible(secret)) << "the sweep acts again";
  tasks.UpdateListAll();
  EXPECT_GE(LeftOf(offScreen), 0);
}

// A rule named "*" matches every title, the program's own windows' too: neither the map-time
// rules, the sweep nor AutoFit ever act on them.
TEST_F(PlaceOnAppear, NoRuleAndNoFitEverActsOnTheProgramsOwnWindows) {
  Rule("*", {{"State", "3"}});  // close
  settings.Write(Setting::AutoFit, "ON");
  settings.Write(Setting::AutoUpdate, "ON");
  const Handle main = AddWindow("Tessellon95", "Tessellon95", home);
  const Handle dialog = AddWindow("Preferences", "Tessellon95", Rect::FromSize(-400, 100, 300, 200));
  ui.mainWindow = main;
  ui.ownWindows = {dialog};
  const Handle other = AddWindow("Other", "X", home);
  automation.OnDesktopEvents();
  automation.OnAutoPlaceTick();
  tasks.UpdateListAll();
  EXPECT_EQ(Calls("RequestClose", main) + Calls("RequestClose", dialog), 0);
  EXPECT_EQ(Calls("MoveWindow", dialog), 0) << "AutoFit leaves it too";
  EXPECT_GE(Calls("RequestClose", other), 1);
}

}  // namespace
}  // namespace tess::test
