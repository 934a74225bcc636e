/*
 * Checks how the task list turns the windows of a fake desktop into the rows of lvMain, the
 * handles in lstAll and the status line. A typical test opens windows, fills the lists with
 * LoadTaskList, changes the desktop, then calls UpdateListAll and compares rows, observer events
 * or the desktop's counters, where a snapshot means a full walk and a query a read of chosen
 * windows. ListMode decides which windows become rows; in "Hidden" mode they come from lstHidden
 * through SyncHiddenList. The last tests act from loop.onYield, so that calls nest inside a
 * running walk, and check that the lists agree once it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "inventory/InventoryFixture.h"

namespace tess::test {
namespace {

// Joins gtest's fixture to the inventory one, so that each test starts with its own empty desktop,
// Core and lists, and can use absolute counter values where it makes no earlier calls.
class TaskListTest : public ::testing::Test, public InventoryFixture {
 protected:
  // Opens windows so that the z-order walk (topmost first) meets them in the given order.
  std::vector<Handle> OpenInOrder(const std::vector<std::string>& titles) {
    std::vector<Handle> handles(titles.size());
    // A new window goes on top, so the last title is opened first and titles[0] ends up topmost.
    // Handles are stored by title index, so h[i] belongs to titles[i]. The test-then-decrement
    // form stops at 0 without wrapping the unsigned index, also for an empty list.
    for (std::size_t i = titles.size(); i-- > 0;) handles[i] = Open(titles[i]);
    return handles;
  }
};

// Thirty windows have a title: 12 shown, 16 withdrawn and 2 of the program's own. The mode's own
// count is the number of rows and the other is the rest of the total, so the own windows, which
// get no row, land on the other side: 30 - 12 = 18 hidden in "Visible" mode, 30 - 16 = 14 visible
// in "Invisible" mode.
TEST_F(TaskListTest, CountsLineInEveryMode) {
  for (int i = 0; i < 12; ++i) Open("Shown " + std::to_string(i));
  for (int i = 0; i < 16; ++i) Open("Withdrawn " + std::to_string(i), "", false);
  OpenOwn("Tessellon95");
  OpenOwn("Own hidden helper", false);
  Open("");  // untitled: counted nowhere

  tasks.LoadTaskList();
  EXPECT_EQ(core.lvMain.Count(), 12);
  EXPECT_EQ(ui.status, "Visible windows (12), hidden windows (18), total windows (30).");

  core.ListMode = "Invisible";
  tasks.LoadTaskList();
  EXPECT_EQ(core.lvMain.Count(), 16);
  EXPECT_EQ(ui.status, "Visible windows (14), hidden windows (16), total windows (30).");

  core.ListMode = "Hidden";
  core.lvMain.Clear();
  // The handles are taken from lstAll because a sync drops entries whose window is not there. The
  // texts are only labels and need not match the titles of those windows.
  core.lstHidden.AddItem("Withdrawn 3", core.lstAll.Item(3).data);
  core.lstHidden.AddItem("Withdrawn 7", core.lstAll.Item(7).data);
  tasks.SyncHiddenList();
  tasks.UpdateStatusCounts();
  EXPECT_EQ(ui.status, "Number of windows Automatically hidden (2).");
}

TEST_F(TaskListTest, RefreshTaskListClearsTheSelectionAndRestoresTheTimer) {
  Open("Editor");
  core.SelectedHandle = 1234;
  ui.selectionMenus = ui.selectionButtons = true;
  // Run with the timer on and then off, to show that the refresh puts back the state it found and
  // does not simply switch the timer on.
  for (bool timerOn : {true, false}) {
    autoUpdate.enabled = timerOn;
    // Both flags start at the opposite of what is expected, so the checks also fail if the load
    // never yields and the callback never runs.
    bool timerDuringLoad = true;
    bool busyDuringLoad = false;
    loop.onYield = [&] {
      timerDuringLoad = autoUpdate.enabled;
      busyDuringLoad = ui.busy;
    };
    tasks.RefreshTaskList();
    EXPECT_FALSE(timerDuringLoad);
    EXPECT_TRUE(busyDuringLoad);
    EXPECT_EQ(autoUpdate.enabled, timerOn);
    EXPECT_FALSE(ui.busy);
  }
  EXPECT_EQ(core.SelectedHandle, 0u);
  EXPECT_FALSE(ui.selectionMenus);
  EXPECT_FALSE(ui.selectionButtons);
  // Fatal, because the next check indexes size() - 2, which would wrap for a shorter history. The
  // last entry is the line of counts, and the one before it is the waiting message.
  ASSERT_GE(ui.statusHistory.size(), 2u);
  EXPECT_EQ(ui.statusHistory[ui.statusHistory.size() - 2], "Refreshing window list... please wait.");
  EXPECT_EQ(ui.status, "Visible windows (1), hidden windows (0), total windows (1).");
}

TEST_F(TaskListTest, LoadFillsTheColumnsAndHidesTheViewMeanwhile) {
  std::string editor = Program("editor");
  Handle h = Open("Notes - Editor", editor, true, "Editor");
  RecordingObserver seen;
  core.lvMain.SetObserver(&seen);
  bool hiddenDuringLoad = false;
  loop.onYield = [&] { hiddenDuringLoad = !core.lvMain.Visible(); };

  tasks.LoadTaskList();
  // The observer is a local and the list outlives it, so it is detached before the test ends.
  core.lvMain.SetObserver(nullptr);

  ASSERT_EQ(core.lvMain.Count(), 1);
  const ListViewItem& item = core.lvMain.Item(0);
  EXPECT_EQ(item.text, "Notes - Editor");
  EXPECT_EQ(item.handle, std::to_string(h));
  EXPECT_EQ(item.className, "Editor");
  EXPECT_EQ(item.path, editor);
  EXPECT_EQ(item.icon, 1);
  EXPECT_TRUE(hiddenDuringLoad);
  EXPECT_TRUE(core.lvMain.Visible());
  // The order matters: the old rows go, the view is hidden while rows are inserted, and it is
  // shown once at the end.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"reset", "hide", "insert 0", "show"}));
  // One snapshot has to supply all the columns; a query here would mean that the load asked again
  // for single windows.
  EXPECT_EQ(desktop.Counters().snapshots, 1);
  EXPECT_EQ(desktop.Counters().queries + desktop.Counters().singleQueries, 0);
}

// The "Desktop" column: counted from 1, "All" for a sticky window; a window moved to
// another desktop stays listed as visible and its line follows on the next refresh.
TEST_F(TaskListTest, TheDesktopColumnFollowsEachWindowsDesktop) {
  // The desktop's numbers start at 0 and the column's at 1: h[0] stays on 0 and shows "1", h[1] on
  // 1 shows "2", and later 3 shows "4". Being sticky overrides the number.
  auto h = OpenInOrder({"Here", "There", "Everywhere"});
  desktop.UserSetDesktop(h[1], 1);
  desktop.UserSetStates(h[2], kStateSticky, true);
  tasks.LoadTaskList();
  ASSERT_EQ(core.lvMain.Count(), 3);
  std::vector<std::string> desktops;
  for (const auto& item : core.lvMain.Items()) desktops.push_back(item.desktop);
  EXPECT_EQ(desktops, (std::vector<std::string>{"1", "2", "All"}));

  desktop.UserSetDesktop(h[0], 3);
  tasks.UpdateListAll();
  EXPECT_EQ(core.lvMain.Item(0).desktop, "4");
  EXPECT_EQ(core.lvMain.Count(), 3) << "on another desktop, not hidden";

  const Handle arrived = Open("Arrived");
  desktop.UserSetDesktop(arrived, 2);
  // TakeWindows alone must add the line, with the column already right: desktop 2 gives "3" in the
  // fourth row.
  tasks.TakeWindows({arrived});  // its line before any refresh
  ASSERT_EQ(core.lvMain.Count(), 4);
  EXPECT_EQ(core.lvMain.Item(3).desktop, "3");
}

TEST_F(TaskListTest, TitleChangeIsPickedUpInPlace) {
  auto h = OpenInOrder({"One", "Two", "Three"});
  tasks.LoadTaskList();
  RecordingObserver seen;
  core.lvMain.SetObserver(&seen);

  desktop.ClientSetTitle(h[1], "Two, renamed");
  tasks.UpdateListAll();
  core.lvMain.SetObserver(nullptr);

  EXPECT_EQ(Titles(), (std::vector<std::string>{"One", "Two, renamed", "Three"}));
  // A single change event for row 1 shows that the row was edited where it stands; removing and
  // inserting it would lose its place and give other events.
  EXPECT_EQ(seen.events, std::vector<std::string>{"change 1"});
  EXPECT_EQ(core.lstAll.Item(1).text, "Two, renamed");
}

TEST_F(TaskListTest, NothingChangedMeansNoChangeToTheView) {
  auto h = OpenInOrder({"One", "Two", "Three"});
  tasks.LoadTaskList();
  RecordingObserver seen;
  core.lvMain.SetObserver(&seen);
  // A copy of the counters, so that the load's own snapshot is left out of the differences below.
  const FakeCounters before = desktop.Counters();
  desktop.UserMaximise(h[1], true);  // walked again, but nothing the list shows
  tasks.UpdateListAll();
  core.lvMain.SetObserver(nullptr);
  EXPECT_TRUE(seen.events.empty());
  // One batch for the whole refresh, nothing asked window by window.
  EXPECT_EQ(desktop.Counters().snapshots - before.snapshots, 1);
  EXPECT_EQ(desktop.Counters().queries - before.queries, 0);
  EXPECT_EQ(desktop.Counters().singleQueries, 0);
}

// A refresh walks only when the desktop, the mode or the list moved since the last one.
TEST_F(TaskListTest, ARefreshWalksOnlyAfterAChange) {
  auto h = OpenInOrder({"One", "Two"});
  tasks.LoadTaskList();
  // Runs a step and exactly one refresh, and returns how many snapshots the two took. Each call
  // starts from the state the previous one left, so the order of the checks below is part of the
  // test.
  auto walksOf = [&](const std::function<void()>& step) {
    const int before = desktop.Counters().snapshots;
    step();
    tasks.UpdateListAll();
    return desktop.Counters().snapshots - before;
  };
  EXPECT_EQ(walksOf([] {}), 1) << "the first refresh after a load";
  // Cleared so that the next check proves that a refresh without a walk still writes the status
  // line.
  ui.status.clear();
  EXPECT_EQ(walksOf([] {}), 0);
  EXPECT_EQ(ui.status, "Visible windows (2), hidden windows (0), total windows (2).");
  const int queries = desktop.Counters().queries;
  EXPECT_EQ(walksOf([&] { desktop.ClientSetTitle(h[0], "One, renamed"); }), 0)
      << "only the retitled window is read again";
  EXPECT_EQ(desktop.Counters().queries - queries, 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"One, renamed", "Two"}));
  // The desktop did not change here, only the list. The walk it causes must put "Two" back.
  EXPECT_EQ(walksOf([&] { core.lvMain.Remove(1); }), 1) << "a line gone from the list";
  EXPECT_EQ(Titles(), (std::vector<std::string>{"One, renamed", "Two"}));
  EXPECT_EQ(walksOf([&] { core.ListMode = "Invisible"; }), 1);
  EXPECT_EQ(walksOf([&] { core.ListMode = "Visible"; }), 1);
  EXPECT_EQ(walksOf([&] { desktop.ShowWindow(h[1], ShowCommand::Hide); }), 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"One, renamed"}));
  EXPECT_EQ(walksOf([] {}), 0);
}

// A refresh after some windows changed reads only them, and leaves lvMain, lstAll and the
// counts as a refresh that walks everything would have left them.
// The refresh after a change reads only the fields that changed of the windows that changed
// (a new window: what its line needs), and leaves the lists as a walk would.
TEST_F(TaskListTest, ARefreshOfTheChangedWindowsLeavesWhatAWalkWould) {
  // Each step runs twice from the same starting windows: once with the refresh free to read only
  // what changed, and once with a walk forced. Rows, lstAll and status line must come out equal,
  // which makes the full walk the reference for the shorter path.
  struct Step {
    const char* what;
    std::string mode;
    // Gets the starting handles: 0 to 3 are "One" to "Four", 4 is the withdrawn "Five", 5 is the
    // own window and 6 the untitled one. Windows a step opens are numbered from 7.
    std::function<void(const std::vector<Handle>&)> change;
    int walks;         // of the refresh after the change
    std::string read;  // without a walk: the fields read of each window, by its place in h
  };
  std::vector<Handle> fresh;  // the windows a step opens
  // Returns the handle by value, since auto drops the reference that emplace_back gives; a later
  // growth of the vector cannot invalidate it.
  auto open = [&](const std::string& title, bool mapped = true) { return fresh.emplace_back(Open(title, "", mapped)); };
  auto openTopmost = [&](const std::string& title) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.topmost = true;
    return fresh.emplace_back(desktop.AddWindow(spec));
  };
  // The expected reads follow from what a row needs. A retitled window costs its title (T). One
  // that leaves the list costs only its visibility (V), while one that enters it also needs class
  // and path (CVA), but no title if that did not change. A new untitled window gets no row, so TV
  // is enough, as it is for one whose row TakeWindows already made. The last three steps cannot be
  // settled from the changed windows alone and expect a walk.
  const std::vector<Step> steps = {
      {"retitled", "Visible", [&](auto& h) { desktop.ClientSetTitle(h[1], "Two, renamed"); }, 0, "1:T"},
      {"two retitled, one maximised", "Visible",
       [&](auto& h) {
         desktop.ClientSetTitle(h[2], "Three, renamed");
         desktop.ClientSetTitle(h[0], "One, renamed");
         desktop.UserMaximise(h[1], true);
       },
       0, "0:T 1:V 2:T"},
      {"withdrawn by its client", "Visible", [&](auto& h) { desktop.ClientWithdraw(h[1]); }, 0, "1:V"},
      {"moved to another desktop", "Visible", [&](auto& h) { desktop.UserSetDesktop(h[1], 2); }, 0, "1:V"},
      {"two withdrawn, listed in z-order", "Invisible",
       [&](auto& h) {
         desktop.ClientWithdraw(h[3]);
         desktop.ClientWithdraw(h[0]);
       },
       0, "0:CVA 3:CVA"},
      {"hidden one retitled", "Invisible", [&](auto& h) { desktop.ClientSetTitle(h[4], "Five, renamed"); }, 0, "4:T"},
      {"retitled in Hidden mode", "Hidden", [&](auto& h) { desktop.ClientSetTitle(h[4], "Five, renamed"); }, 0, "4:T"},
      {"own window retitled", "Visible", [&](auto& h) { desktop.ClientSetTitle(h[5], "Own, renamed"); }, 0, "5:T"},
      {"opened", "Visible", [&](auto&) { open("Eight"); }, 0, "7:TCVA"},
      {"opened withdrawn", "Invisible", [&](auto&) { open("Eight", false); }, 0, "7:TCVA"},
      {"opened and retitled", "Visible", [&](auto&) { desktop.ClientSetTitle(open("Eight"), "Eight, renamed"); }, 0,
       "7:TCVA"},
      {"opened and taken at once", "Visible", [&](auto&) { tasks.TakeWindows({open("Eight")}); }, 0, "7:TV"},
      {"three opened below a topmost one", "Visible",
       [&](auto&) {
         // These take places 7, 8, 9 and 10 in the order opened, so the untitled window is 9 and
         // "Nine" is 10. Windows opened after the topmost one go below it, which the order of the
         // lists must reflect.
         openTopmost("On top");
         open("Eight");
         open("");
         open("Nine");
       },
       0, "10:TCVA 7:TCVA 8:TCVA 9:TV"},
      {"opened below an untitled topmost one", "Visible",
       [&](auto&) {
         openTopmost("");
         open("Eight");
       },
       0, "7:TV 8:TCVA"},
      {"title taken away", "Visible", [&](auto& h) { desktop.ClientSetTitle(h[1], ""); }, 1, ""},
      {"untitled one titled", "Visible", [&](auto& h) { desktop.ClientSetTitle(h[6], "Seven"); }, 1, ""},
      {"shown again (restacked)", "Invisible", [&](auto& h) { desktop.ShowWindow(h[4], ShowCommand::Show); }, 1, ""},
  };
  // The lists after the step, handles written as their place in h and then in fresh.
  auto run = [&](const Step& step, bool walk, int* walks, std::string* read) {
    // All runs share one desktop and one Core, so the windows and lists of the previous run are
    // removed first.
    for (Handle h : desktop.TopLevelWindows()) desktop.Destroy(h);
    core.lvMain.Clear();
    core.lstHidden.Clear();
    auto h = OpenInOrder({"One", "Two", "Three", "Four"});
    h.push_back(Open("Five", "", false));
    h.push_back(OpenOwn("Own"));
    h.push_back(Open(""));
    core.ListMode = step.mode;
    if (step.mode == "Hidden") core.lstHidden.AddItem("Five", h[4]);
    tasks.LoadTaskList();
    // The first refresh after a load walks in any case. Doing it here leaves the refresh measured
    // below to depend on the step alone.
    tasks.UpdateListAll();
    fresh.clear();
    step.change(h);
    if (walk) {
      core.lvMain.Add({});  // the list was touched: the refresh walks
      core.lvMain.Remove(core.lvMain.Count() - 1);
    }
    const int before = desktop.Counters().snapshots;
    // Cleared after the step, so that reads made by the step itself, such as those of TakeWindows,
    // do not count as the refresh's.
    desktop.ClearFieldsRead();
    tasks.UpdateListAll();
    *walks = desktop.Counters().snapshots - before;
    // Windows are opened anew in each run, so places stand in for handles when two runs are
    // compared. A handle not in h is looked up in fresh and counted on from h.size(): the first
    // window opened by a step is 7.
    auto place = [&](Handle x) {
      auto at = std::find(h.begin(), h.end(), x);
      if (at == h.end()) return std::to_string(h.size() + (std::find(fresh.begin(), fresh.end(), x) - fresh.begin()));
      return std::to_string(at - h.begin());
    };
    *read = "";
    // The keys are text, so they sort as text: "10" comes before "7", and the expected strings are
    // written in that order.
    std::map<std::string, unsigned> byPlace;
    for (const auto& [x, fields] : desktop.Counters().fieldsRead) byPlace[place(x)] = fields;
    for (const auto& [where, fields] : byPlace) {
      *read += (read->empty() ? "" : " ") + where + ":";
      // The letters come out in this fixed order, whatever order the fields were read in: title,
      // class and visibility give "TCV".
      for (auto [bit, letter] : {std::pair{kTitle, 'T'}, {kClass, 'C'}, {kVisible, 'V'}, {kRect, 'R'}, {kPid, 'P'}, {kPath, 'A'}})
        if (fields & bit) *read += letter;
    }
    std::vector<std::string> lists;
    for (const auto& row : core.lvMain.Items())
      lists.push_back("row " + row.text + "|" + place(ParseHandle(row.handle)) + "|" + row.className + "|" + row.desktop);
    for (const auto& item : core.lstAll.Items()) lists.push_back("all " + item.text + "|" + place(item.data));
    lists.push_back(ui.status);
    return lists;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    int walks = 0, walked = 0;
    std::string read, readByWalk;
    const auto changed = run(step, false, &walks, &read);
    EXPECT_EQ(walks, step.walks);
    // The fields are compared only where no walk is expected; steps that walk leave the read
    // string empty in the table.
    if (step.walks == 0) {
      EXPECT_EQ(read, step.read);
    }
    // The second run rebuilds the desktop and lists, so the first result has to be kept in a
    // variable before it.
    EXPECT_EQ(changed, run(step, true, &walked, &readByWalk));
    EXPECT_EQ(walked, 1);
  }
}

TEST_F(TaskListTest, HiddenWindowLeavesTheVisibleListAndRaisesTheHiddenCount) {
  auto h = OpenInOrder({"One", "Two", "Three"});
  tasks.LoadTaskList();
  EXPECT_EQ(ui.status, "Visible windows (3), hidden windows (0), total windows (3).");

  // The window keeps its place in lstAll and in the total: 3 and 0 become 2 and 1, with 3 in all.
  desktop.ShowWindow(h[0], ShowCommand::Hide);
  tasks.UpdateListAll();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Two", "Three"}));
  EXPECT_EQ(ui.status, "Visible windows (2), hidden windows (1), total windows (3).");

  // In "Invisible" mode it is the other way round: it arrives, and leaves when shown again.
  core.ListMode = "Invisible";
  tasks.LoadTaskList();
  EXPECT_EQ(Titles(), std::vector<std::string>{"One"});
  desktop.ShowWindow(h[0], ShowCommand::Show);
  tasks.UpdateListAll();
  EXPECT_TRUE(Titles().empty());
}

// Adding at the end leaves the existing rows at their positions, where following the z-order would
// move them all down by one.
TEST_F(TaskListTest, NewWindowIsAddedAtTheEnd) {
  OpenInOrder({"One", "Two"});
  tasks.LoadTaskList();
  Open("Newcomer");  // on top of the z-order, yet it goes to the end of the list
  tasks.UpdateListAll();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"One", "Two", "Newcomer"}));
  EXPECT_EQ(ui.status, "Visible windows (3), hidden windows (0), total windows (3).");
}

TEST_F(TaskListTest, StaleItemsAreRemovedLastFirst) {
  struct Case {
    std::string mode;
    bool mapped;
    void (*makeStale)(FakeDesktop&, Handle);
  };
  // Both ways for a row to go stale are tried in each listing mode: the window is destroyed, or
  // its visibility turns into the one the mode does not list. The lambdas capture nothing, so they
  // convert to the plain function pointer.
  const Case cases[] = {
      {"Visible", true, [](FakeDesktop& d, Handle h) { d.Destroy(h); }},
      {"Visible", true, [](FakeDesktop& d, Handle h) { d.ShowWindow(h, ShowCommand::Hide); }},
      {"Invisible", false, [](FakeDesktop& d, Handle h) { d.Destroy(h); }},
      {"Invisible", false, [](FakeDesktop& d, Handle h) { d.ShowWindow(h, ShowCommand::Show); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A fixture of its own for each case, so that no window, row or mode carries over from the one
    // before.
    InventoryFixture f;
    f.core.ListMode = c.mode;
    std::vector<Handle> h(6);
    for (int i = 6; i-- > 0;) h[i] = f.Open("Window " + std::to_string(i + 1), "", c.mapped);
    f.tasks.LoadTaskList();
    ASSERT_EQ(f.core.lvMain.Count(), 6);

    RecordingObserver seen;
    f.core.lvMain.SetObserver(&seen);
    c.makeStale(f.desktop, h[1]);  // position 2
    c.makeStale(f.desktop, h[4]);  // position 5
    f.tasks.UpdateListAll();
    f.core.lvMain.SetObserver(nullptr);

    // Removing from the end keeps the remaining positions valid. With row 1 removed first, "Window
    // 5" would have moved from 4 to 3 and "remove 4" would hit "Window 6".
    EXPECT_EQ(seen.events, (std::vector<std::string>{"remove 4", "remove 1"}));
    EXPECT_EQ(f.Titles(),
              (std::vector<std::string>{"Window 1", "Window 3", "Window 4", "Window 6"}));
  }
}

TEST_F(TaskListTest, HiddenModeReloadKeepsTheListViewAndRebuildsTheAllBox) {
  auto h = OpenInOrder({"Shown", "Hidden by rule"});
  desktop.ShowWindow(h[1], ShowCommand::Hide);
  tasks.LoadTaskList();
  core.lstHidden.AddItem("Hidden*", h[1]);
  core.ListMode = "Hidden";
  core.lvMain.Clear();
  tasks.SyncHiddenList();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Hidden*"});
  const auto before = core.lvMain.Items();

  Handle late = Open("Arrived later");
  // In "Hidden" mode a load must leave the rows alone, since they stand for lstHidden, yet still
  // take the late window into lstAll.
  tasks.LoadTaskList();

  ASSERT_EQ(core.lvMain.Count(), 1);
  EXPECT_EQ(core.lvMain.Item(0).text, before[0].text);
  EXPECT_EQ(core.lvMain.Item(0).handle, before[0].handle);
  auto all = AllHandles();
  // Compared as sets, because only membership matters here and not the order of the walk.
  EXPECT_EQ(std::set<Handle>(all.begin(), all.end()), (std::set<Handle>{late, h[0], h[1]}));
  EXPECT_EQ(ui.status, "Number of windows Automatically hidden (1).");
}

TEST_F(TaskListTest, SyncHiddenListDropsGoneWindowsAndAddsMissingOnes) {
  auto h = OpenInOrder({"A", "B", "C"});
  for (Handle x : h) desktop.ShowWindow(x, ShowCommand::Hide);
  tasks.LoadTaskList();
  core.lstHidden.AddItem("Rule A", h[0]);
  core.lstHidden.AddItem("Rule B", h[1]);
  core.lstHidden.AddItem("Rule C", h[2]);
  // A handle that no window has; the sync must drop the entry from lstHidden and make no row for
  // it. The other three rows show the entry's text, not the window's title.
  core.lstHidden.AddItem("Long gone", 0x7777);  // never in lstAll
  core.ListMode = "Hidden";
  core.lvMain.Clear();

  tasks.SyncHiddenList();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Rule A", "Rule B", "Rule C"}));
  EXPECT_EQ(core.lstHidden.Count(), 3);

  // A hidden window that closes: the refresh drops it from both lists.
  desktop.Destroy(h[1]);
  tasks.UpdateListAll();
  EXPECT_EQ(core.lstHidden.Count(), 2);
  EXPECT_FALSE(InItemData(std::to_string(h[1]), core.lstHidden));
  EXPECT_EQ(core.lvMain.Count(), 2);
  EXPECT_FALSE(InListView(std::to_string(h[1]), core.lvMain, 1));
  EXPECT_EQ(ui.status, "Number of windows Automatically hidden (2).");
}

TEST_F(TaskListTest, OwnWindowsAreNeverListedButCountAsWindows) {
  Open("Terminal");
  OpenOwn("Tessellon95");
  core.ListMode = "Visible";
  tasks.LoadTaskList();
  EXPECT_EQ(Titles(), std::vector<std::string>{"Terminal"});
  // Own windows are left out of the rows but not of lstAll. That is why the status line has one
  // visible window and counts the own one, though shown, as the remaining hidden one.
  EXPECT_EQ(core.lstAll.Count(), 2);
  tasks.UpdateListAll();
  EXPECT_EQ(Titles(), std::vector<std::string>{"Terminal"});
  EXPECT_EQ(ui.status, "Visible windows (1), hidden windows (1), total windows (2).");

  // The list's own comparison is exact: another letter case is another program.
  std::string upper = core.ownExecutable;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  // Calls the adding step directly, without a refresh, so that the path comparison alone decides
  // whether a row appears.
  tasks.AddTaskItem("Same name, other case", Open("Other", upper), "X");
  EXPECT_EQ(core.lvMain.Count(), 2);
}

TEST_F(TaskListTest, AutoFitRunsForEveryVisibleTitledWindowWhenOn) {
  auto h = OpenInOrder({"One", "Two"});
  Open("Withdrawn", "", false);
  std::vector<Handle> fitted;
  core.fitWindow = [&](Handle x, const std::string&) { fitted.push_back(x); };

  tasks.UpdateListAll();
  EXPECT_TRUE(fitted.empty());

  settings.Write(Setting::AutoFit, "on");
  tasks.UpdateListAll();
  tasks.UpdateListAll();
  // Two refreshes fit both windows twice, topmost first, although nothing changed in between:
  // fitting does not depend on a walk being due. The withdrawn window is left out.
  EXPECT_EQ(fitted, (std::vector<Handle>{h[0], h[1], h[0], h[1]}));
}

TEST_F(TaskListTest, FailedLoadIsLoggedAndShowsTheViewAgain) {
  Open("One");
  // Makes the snapshot throw. The load has to catch it, log it and show the view again, or the
  // list would stay hidden. The switch stays on for the refresh further down.
  desktop.failSnapshot = true;
  tasks.LoadTaskList();
  EXPECT_TRUE(core.lvMain.Visible());
  EXPECT_NE(Log().find("LoadTaskList Error: "), std::string::npos);

  // The refresh fails silently.
  std::string logBefore = Log();
  tasks.UpdateListAll();
  EXPECT_EQ(Log(), logBefore);
}

// ---- Re-entry while a walk yields ----------------------------------------------------------

class ReentryTest : public TaskListTest {
 protected:
  // Every window of another program that the mode lists, exactly once, and lstAll complete.
  void ExpectConsistent() {
    // Multisets keep duplicates, so a window listed twice during nested calls fails the
    // comparison.
    std::multiset<std::string> listed;
    for (const auto& item : core.lvMain.Items()) listed.insert(item.handle);
    std::multiset<std::string> expected;
    std::set<Handle> titled;
    // The expected state is taken from the desktop itself and not from the lists. The status check
    // below puts the row count on the visible side, so call this only in "Visible" mode and once
    // the desktop's changes have been taken in.
    for (const auto& w : desktop.Snapshot(kAllFields)) {
      if (w.title.empty()) continue;
      titled.insert(w.handle);
      if (w.visible == (core.ListMode == "Visible") && w.path != core.ownExecutable)
        expected.insert(std::to_string(w.handle));
    }
    EXPECT_EQ(listed, expected);
    auto all = AllHandles();
    EXPECT_EQ(std::set<Handle>(all.begin(), all.end()), titled);
    // The set comparison above hides repeated handles; the equal sizes rule them out.
    EXPECT_EQ(all.size(), titled.size());
    EXPECT_EQ(ui.status, "Visible windows (" + std::to_string(core.lvMain.Count()) +
                             "), hidden windows (" +
                             std::to_string(static_cast<int>(titled.size()) - core.lvMain.Count()) +
                             "), total windows (" + std::to_string(titled.size()) + ").");
  }
};

TEST_F(ReentryTest, TimerTickAndRefreshInTheMiddleOfARefresh) {
  auto h = OpenInOrder({"A", "B", "C", "D", "E", "F"});
  tasks.LoadTaskList();
  Handle added = 0;
  int yields = 0;
  loop.onYield = [&] {
    // Acts on the third yield only, when the walk is already under way. If it were never reached,
    // added would stay 0 and the check for the new window would fail.
    if (++yields != 3) return;
    // While the refresh yields: a window opens and one closes, the timer ticks, the user
    // presses Refresh, and AutoPlace hides a window.
    added = Open("G");
    desktop.Destroy(h[4]);
    tasks.UpdateListAll();
    tasks.RefreshTaskList();
    desktop.ShowWindow(h[0], ShowCommand::Hide);
    tasks.UpdateListAll();
    // The nested calls must return with the outer walk still marked as running; ending it early
    // would let a later call start a second one.
    EXPECT_TRUE(tasks.Filling());
  };
  tasks.UpdateListAll();
  loop.onYield = nullptr;

  // No further refresh is made before these checks, so the outer call itself must have taken in
  // the new, the closed and the hidden window by the time it returns.
  EXPECT_FALSE(tasks.Filling());
  EXPECT_TRUE(InListView(std::to_string(added), core.lvMain, 1));
  EXPECT_FALSE(InListView(std::to_string(h[4]), core.lvMain, 1));
  EXPECT_FALSE(InListView(std::to_string(h[0]), core.lvMain, 1));
  ExpectConsistent();
}

TEST_F(ReentryTest, WindowClosedByAnotherProgramDuringAWalkGoesByTheNextTick) {
  auto h = OpenInOrder({"A", "B", "C"});
  tasks.LoadTaskList();
  int yields = 0;
  loop.onYield = [&] {
    if (++yields == 1) desktop.Destroy(h[2]);
  };
  tasks.UpdateListAll();
  loop.onYield = nullptr;
  // The walk may already have met "C" when it closes, so the test expects nothing of the lists
  // until this second refresh.
  tasks.UpdateListAll();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B"}));
  ExpectConsistent();
}

TEST_F(ReentryTest, RefreshInTheMiddleOfALoadAndTicksInEveryYield) {
  OpenInOrder({"A", "B", "C", "D"});
  int depth = 0;
  int maxDepth = 0;
  int yields = 0;
  loop.onYield = [&] {
    // Counts how deeply the callback is nested. A nested call that walked would yield and enter it
    // again, making the depth 2.
    maxDepth = std::max(maxDepth, ++depth);
    tasks.UpdateListAll();  // a tick in every yield
    // Only once, on the second yield; opening a window and asking for a load in each yield could
    // keep the work from ending.
    if (++yields == 2) {
      Open("E");
      tasks.LoadTaskList();
    }
    --depth;
  };
  tasks.RefreshTaskList();
  loop.onYield = nullptr;
  EXPECT_EQ(maxDepth, 1);  // a nested call never starts a walk of its own
  ExpectConsistent();
}

TEST_F(ReentryTest, HiddenWindowsSurviveASyncDuringAYield) {
  auto h = OpenInOrder({"A", "B", "C"});
  desktop.ShowWindow(h[2], ShowCommand::Hide);
  tasks.LoadTaskList();
  core.lstHidden.AddItem("Rule C", h[2]);
  int yields = 0;
  loop.onYield = [&] {
    // The View menu switches to "Hidden" while a refresh is half-way through lstAll.
    if (++yields != 1) return;
    core.ListMode = "Hidden";
    core.lvMain.Clear();
    // The sync drops entries whose window is not in lstAll, so if the refresh left that list
    // incomplete at this moment, "Rule C" would be lost although its window still exists.
    tasks.SyncHiddenList();
  };
  tasks.UpdateListAll();
  loop.onYield = nullptr;
  EXPECT_EQ(core.lstHidden.Count(), 1);
  // Fatal, since Item(0) is read next. The one row must still be that of "C": the outer refresh,
  // begun in "Visible" mode, may not add its own rows after the switch.
  ASSERT_EQ(core.lvMain.Count(), 1);
  EXPECT_EQ(core.lvMain.Item(0).handle, std::to_string(h[2]));
  EXPECT_EQ(core.lstAll.Count(), 3);
}

}  // namespace
}  // namespace tess::test
