// The window list on a real desktop: xterm, xlogo, xclock and tess-test-client under a real
// window manager on Xvfb. Run by scripts/test-desktop; skipped without a display. What the
// list shows is checked against xdotool and xprop; each change on the desktop is awaited
// first, then exactly one refresh must pick it up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "ListChecks.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/X11Driver.h"

namespace tess::test {
namespace {

// Checks the task list against real X clients, with a separate look at the desktop as the
// reference. A test starts clients under unique titles, loads the list with RefreshTaskList,
// changes something on the desktop, waits until the backend reports the change, and only then
// calls UpdateListAll once, so that a failure lies with the refresh and not with timing. Windows
// from OpenTestWindow share the one client_, while the xterm, xlogo and xclock starters come from
// the base fixture. Lines are found again by handle or title, and counts are read back from the
// status text.
class X11WindowListTest : public X11CoreTest {
 protected:
  std::string OwnExecutable() override {
    return std::filesystem::read_symlink("/proc/self/exe").string();
  }

  // A window of tess-test-client, once the window manager manages it.
  Handle OpenTestWindow(const std::string& title) {
    // Created at the first call and reused afterwards, so all test windows of one test belong to
    // one client.
    if (!client_) client_ = std::make_unique<TestClient>();
    TestWindowSpec spec;
    spec.title = title;
    // The left edge moves 40 pixels per step of opened_: 200 at 0, 280 at 2.
    spec.rect = Rect::FromSize(200 + 40 * opened_, 150, 240, 120);
    Handle h = client_->Open(spec);
    // A zero handle ends the condition before WmState is asked. The failure is only recorded, and
    // h is returned either way.
    EXPECT_TRUE(h && Eventually([&] { return WmState(h) == "Normal"; })) << title;
    return h;
  }
  Counts Shown() const { return ParseCounts(ui.status); }
  // Waits until the backend itself reports pred of h, so that one refresh must see it.
  void AwaitBackend(Handle h, unsigned fields, const std::function<bool(const WindowFacts&)>& pred) {
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Eventually([&] { return pred(ws_->QueryOne(h, fields)); })) << "window " << h;
  }

  std::unique_ptr<TestClient> client_;
};

TEST_F(X11WindowListTest, LoadListsEachClientWithTitleHandleClassPathAndTheCounts) {
  struct Expected {
    std::string title, className, path;
    Handle handle = 0;
  };
  std::vector<Expected> clients = {
      {UniqueTitle("Terminal"), "XTerm", "/usr/bin/xterm"},
      {UniqueTitle("Logo"), "XLogo", "/usr/bin/xlogo"},
      {UniqueTitle("Clock"), "XClock", "/usr/bin/xclock"},
      {UniqueTitle("Test client"), "TessTest", TestClient::ProgramPath()},
  };
  // The indices follow the order of the table above; each handle stays 0 until its client is
  // started here.
  clients[0].handle = StartXterm(clients[0].title);
  clients[1].handle = StartXlogo(clients[1].title);
  clients[2].handle = StartXclock(clients[2].title);
  clients[3].handle = OpenTestWindow(clients[3].title);

  tasks_->RefreshTaskList();

  for (const Expected& c : clients) {
    SCOPED_TRACE(c.title);
    auto line = LineOf(*core_, c.title);
    ASSERT_TRUE(line);
    const ListViewItem& item = core_->lvMain.Item(*line);
    // The one-element vector checks two things: a single window carries the title, and it is the
    // one the starter returned.
    EXPECT_EQ(std::vector<Handle>{c.handle}, WindowsNamed(c.title)) << "the client window, not a frame";
    EXPECT_EQ(item.handle, std::to_string(c.handle));
    EXPECT_EQ(item.className, c.className);
    EXPECT_EQ(item.className, WmClass(c.handle));
    EXPECT_EQ(item.path, c.path);
    EXPECT_GT(item.icon, 0);
  }
  const int listed = core_->lvMain.Count();
  const int total = core_->lstAll.Count();
  // The hidden count is what lstAll holds beyond the shown lines: 4 listed of 10 gives 4, 6, 10.
  EXPECT_EQ(ui.status, CountsLine({listed, total - listed, total}));
  std::set<std::string> handles;
  for (const auto& item : core_->lvMain.Items()) handles.insert(item.handle);
  EXPECT_EQ(static_cast<int>(handles.size()), listed) << "each window listed once";
}

TEST_F(X11WindowListTest, TitleChangeIsTakenInPlaceByTheNextRefresh) {
  StartXlogo(UniqueTitle("Logo"));
  const std::string before = UniqueTitle("Before");
  const std::string after = UniqueTitle("After");
  Handle h = OpenTestWindow(before);
  tasks_->RefreshTaskList();
  auto line = LineOf(*core_, h);
  ASSERT_TRUE(line);
  const int count = core_->lvMain.Count();
  RecordingObserver seen;
  // Attached after the load, so only events of the one refresh are recorded.
  core_->lvMain.SetObserver(&seen);

  client_->Command("title " + std::to_string(h) + " " + after);
  AwaitBackend(h, kTitle, [&](const WindowFacts& f) { return f.title == after; });
  tasks_->UpdateListAll();
  // Detached before the checks because seen is a local that the list must not keep pointing to. A
  // timeout in AwaitBackend still reaches this line.
  core_->lvMain.SetObserver(nullptr);

  EXPECT_EQ(LineOf(*core_, h), line) << "same line";
  EXPECT_EQ(core_->lvMain.Item(*line).text, after);
  EXPECT_EQ(core_->lvMain.Count(), count) << "not added again";
  // One change event and nothing else: no removal with a new insertion, and no other line touched.
  EXPECT_EQ(seen.events, std::vector<std::string>{"change " + std::to_string(*line)});
  EXPECT_EQ(NetWmName(h), after);
}

TEST_F(X11WindowListTest, WindowWithdrawnByAnotherProgramLeavesTheVisibleListAndCountsAsHidden) {
  const std::string goneTitle = UniqueTitle("Withdrawn");
  Handle gone = StartXlogo(goneTitle);
  Handle kept = StartXterm(UniqueTitle("Terminal"));
  tasks_->RefreshTaskList();
  ASSERT_TRUE(LineOf(*core_, gone) && LineOf(*core_, kept));
  const Counts before = Shown();
  ASSERT_GT(before.visible, 0);

  Output("xdotool windowunmap " + std::to_string(gone));
  ASSERT_TRUE(Eventually([&] { return IsWithdrawn(gone); })) << "the manager withdrew it";
  // Asking for exists as well tells a withdrawn window from a destroyed one.
  AwaitBackend(gone, kVisible, [](const WindowFacts& f) { return f.exists && !f.visible; });
  tasks_->UpdateListAll();

  EXPECT_FALSE(LineOf(*core_, gone));
  EXPECT_TRUE(LineOf(*core_, kept));
  // The window moves from one count to the other and the total stands: 5, 3, 8 becomes 4, 4, 8.
  EXPECT_EQ(Shown(), (Counts{before.visible - 1, before.hidden + 1, before.total}));

  core_->ListMode = "Invisible";
  tasks_->RefreshTaskList();
  auto line = LineOf(*core_, gone);
  ASSERT_TRUE(line) << "the Invisible list has it";
  EXPECT_EQ(core_->lvMain.Item(*line).text, goneTitle);
  EXPECT_EQ(core_->lvMain.Item(*line).path, "/usr/bin/xlogo");
  EXPECT_FALSE(LineOf(*core_, kept));
}

TEST_F(X11WindowListTest, ClosedWindowLeavesAtTheNextRefresh) {
  Handle kept = StartXlogo(UniqueTitle("Logo"));
  Handle closed = StartXclock(UniqueTitle("Clock"));
  Handle destroyed = OpenTestWindow(UniqueTitle("Destroyed"));
  tasks_->RefreshTaskList();
  const Counts before = Shown();
  ASSERT_TRUE(LineOf(*core_, closed) && LineOf(*core_, destroyed));

  // The last entry is xclock only because it was started after xlogo; the test window is held by
  // client_ instead. Another starting order would end the wrong program.
  clients_.back().reset();  // xclock ends
  client_->Command("destroy " + std::to_string(destroyed));
  for (Handle h : {closed, destroyed})
    AwaitBackend(h, kTitle, [](const WindowFacts& f) { return !f.exists; });
  tasks_->UpdateListAll();

  EXPECT_FALSE(LineOf(*core_, closed));
  EXPECT_FALSE(LineOf(*core_, destroyed));
  EXPECT_TRUE(LineOf(*core_, kept));
  // Both windows are gone altogether, so the total falls too: 6, 3, 9 becomes 4, 3, 7.
  EXPECT_EQ(Shown(), (Counts{before.visible - 2, before.hidden, before.total - 2}));
}

TEST_F(X11WindowListTest, WindowsOfOneProgramShareOneIcon) {
  Handle logo1 = StartXlogo(UniqueTitle("Logo"));
  Handle logo2 = StartXlogo(UniqueTitle("Logo"), "150x150+700+200");
  Handle term = StartXterm(UniqueTitle("Terminal"));
  Handle test1 = OpenTestWindow(UniqueTitle("Test client"));
  Handle test2 = OpenTestWindow(UniqueTitle("Test client"));
  tasks_->RefreshTaskList();
  // A window that is not listed gives -1. Two missing windows would compare equal, so the checks
  // for more than 0 come before the comparisons.
  auto icon = [&](Handle h) {
    auto line = LineOf(*core_, h);
    return line ? core_->lvMain.Item(*line).icon : -1;
  };

  EXPECT_GT(icon(logo1), 0);
  EXPECT_EQ(icon(logo1), icon(logo2)) << "two xlogo processes";
  EXPECT_GT(icon(test1), 0);
  EXPECT_EQ(icon(test1), icon(test2)) << "two windows of one client";
  EXPECT_NE(icon(logo1), icon(test1));
  EXPECT_NE(icon(logo1), icon(term));
  const auto& small = icons_->Small();
  ASSERT_EQ(small.size(), icons_->Large().size());
  // Icon numbers start at 1 and the collection at 0, so icon 3 is entry 2.
  EXPECT_EQ(small.at(icon(logo1) - 1).key, "/usr/bin/xlogo");
  std::set<std::string> keys;
  for (const auto& e : small) EXPECT_TRUE(keys.insert(e.key).second) << "twice: " << e.key;

  // Copied as a number because small refers to the live collection and would grow along with it.
  const std::size_t entries = small.size();
  Handle logo3 = StartXlogo(UniqueTitle("Logo"), "120x120+50+600");
  tasks_->UpdateListAll();
  EXPECT_EQ(icon(logo3), icon(logo1));
  EXPECT_EQ(icons_->Small().size(), entries) << "no new picture for a known program";
}

}  // namespace
}  // namespace tess::test
