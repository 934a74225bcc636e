// What the contract cannot see: the fake's scripting, its hooks, handle reuse, the work
// area, the pointer grab and the records tests rely on.
#include <gtest/gtest.h>

#include "winsys/contract/ContractSuite.h"  // printers
#include "winsys/fake/FakeDesktop.h"
#include "winsys/fake/FakeSessionControl.h"

namespace tess {
namespace {

// Derives class and path from the title, so one word is enough to tell a test's windows apart. The
// frame keeps the default of FakeWindowSpec, and the default rectangle is 300 by 200 at 100, 100.
FakeWindowSpec Spec(const std::string& title, Rect rect = Rect::FromSize(100, 100, 300, 200)) {
  FakeWindowSpec s;
  s.title = title;
  s.className = title + "Class";
  s.rect = rect;
  s.pid = 500;
  s.path = "/usr/bin/" + title;
  return s;
}

// gtest builds a new fixture object for each test, so handles, counters and recorded calls start
// afresh every time.
class FakeDesktopTest : public ::testing::Test {
 protected:
  FakeDesktop d;
};

TEST_F(FakeDesktopTest, AWindowVanishingInTheMiddleOfASnapshotGivesAnEmptyEntry) {
  Handle a = d.AddWindow(Spec("a"));
  Handle b = d.AddWindow(Spec("b"));
  Handle c = d.AddWindow(Spec("c"));
  // The hook runs when b is queried, after the walk has already listed it. The list therefore
  // keeps three entries, front window first, and b's entry has its handle but no facts.
  d.OnQuery(b, [&] { d.Destroy(b); });

  const auto facts = d.Snapshot(kAllFields);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0].handle, c);
  EXPECT_EQ(facts[0].title, "c");
  EXPECT_EQ(facts[1].handle, b);
  EXPECT_FALSE(facts[1].exists);
  EXPECT_EQ(facts[1].title, "");
  EXPECT_EQ(facts[2].handle, a);
  EXPECT_TRUE(facts[2].exists);
  EXPECT_EQ(d.Snapshot(kTitle).size(), 2u) << "destroying b removes its hook with it";
}

TEST_F(FakeDesktopTest, AWindowVanishingBetweenTheWalkAndItsQueriesGivesEmptyAnswers) {
  Handle a = d.AddWindow(Spec("a"));
  int asked = 0;
  // The hook counts the queries of a. The title is the first and is still answered; the class is
  // the second and finds the window destroyed. The hook goes with the window, so IsVisible leaves
  // the count at 2.
  d.OnQuery(a, [&] {
    if (++asked == 2) d.Destroy(a);
  });
  const auto walk = d.TopLevelWindows();
  ASSERT_EQ(walk, std::vector<Handle>{a});
  EXPECT_EQ(d.Title(a), "a");
  EXPECT_EQ(d.ClassName(a), "");
  EXPECT_FALSE(d.IsVisible(a));
  EXPECT_EQ(asked, 2);
}

TEST_F(FakeDesktopTest, HandlesAreReusedLastFreedFirst) {
  Handle a = d.AddWindow(Spec("a"));
  Handle b = d.AddWindow(Spec("b"));
  EXPECT_NE(a, b);
  // A window that refuses to close outlives RequestClose, so it can collect a close request and
  // the minimised state before it is destroyed. The next window to get its handle must inherit
  // neither.
  FakeWindowSpec refusing = Spec("old");
  refusing.acceptClose = false;
  Handle old = d.AddWindow(refusing);
  d.ShowWindow(old, ShowCommand::ShowMinimized);
  d.RequestClose(old);
  ASSERT_EQ(d.CloseRequests(old), 1);
  d.Destroy(old);

  Handle reused = d.AddWindow(Spec("new"));
  EXPECT_EQ(reused, old);
  EXPECT_EQ(d.Title(reused), "new");
  EXPECT_FALSE(d.IsIconic(reused));
  EXPECT_EQ(d.CloseRequests(reused), 0);
  EXPECT_EQ(d.TopLevelWindows().front(), reused);

  d.Destroy(a);
  d.Destroy(b);
  // Freed handles come back like a stack: a was freed before b, so b is handed out first and then
  // a. The third window finds none left and gets a new handle.
  EXPECT_EQ(d.AddWindow(Spec("x")), b);
  EXPECT_EQ(d.AddWindow(Spec("y")), a);
  EXPECT_LT(d.AddWindow(Spec("z")), 1u << 29);
}

TEST_F(FakeDesktopTest, MaximisedWindowsFillTheWorkAreaAndFollowItsChanges) {
  d.SetScreen(1280, 1024);
  Handle dock = d.AddDock(Rect::FromSize(0, 994, 1280, 30), {.bottom = 30});
  d.AddDock(Rect::FromSize(0, 0, 40, 994), {.left = 40});
  const Rect normal = Rect::FromSize(200, 150, 400, 300);
  Handle h = d.AddWindow(Spec("w", normal));

  d.ShowWindow(h, ShowCommand::ShowMaximized);
  // The bottom dock takes 30 of the 1024 rows and the left dock 40 columns, which leaves 40, 0 to
  // 1280, 994.
  EXPECT_EQ(d.WindowRect(h), (Rect{40, 0, 1280, 994}));
  EXPECT_EQ(d.GetPlacement(h), (Placement{ShowState::Maximised, normal}));

  // Hidden docks reserve nothing. A window that is already maximised must follow each change of
  // the work area without being maximised again.
  d.ShowDocks(false);
  EXPECT_EQ(d.WindowRect(h), d.ScreenRect());
  d.ShowDocks(true);
  EXPECT_EQ(d.WindowRect(h), (Rect{40, 0, 1280, 994}));
  d.Destroy(dock);
  // Only the bottom strut went with its dock; the left one still holds its 40 pixels.
  EXPECT_EQ(d.WindowRect(h), (Rect{40, 0, 1280, 1024}));
  d.SetScreen(1600, 1200);
  EXPECT_EQ(d.WindowRect(h), (Rect{40, 0, 1600, 1200}));

  // The normal rectangle was saved on maximising, and none of the resizes in between may overwrite
  // it.
  d.ShowWindow(h, ShowCommand::Restore);
  EXPECT_EQ(d.WindowRect(h), normal);
}

TEST_F(FakeDesktopTest, WithdrawingForgetsTopmostAndAMaximisedWindowComesBackMaximised) {
  d.SetScreen(1024, 768);
  Handle h = d.AddWindow(Spec("w"));
  const Rect normal = d.WindowRect(h);
  d.SetWindowPos(h, ZOrder::TopMost);
  d.ShowWindow(h, ShowCommand::ShowMaximized);
  d.ShowWindow(h, ShowCommand::Hide);
  EXPECT_FALSE(d.IsZoomed(h));
  EXPECT_EQ(d.WindowRect(h), normal) << "a hidden window has its normal rectangle";
  d.ShowWindow(h, ShowCommand::Show);
  EXPECT_TRUE(d.IsZoomed(h));
  EXPECT_EQ(d.WindowRect(h), d.ScreenRect());
  // A new window goes above ordinary windows but below topmost ones, so finding this one in front
  // proves that hiding h took it out of the topmost layer.
  Handle other = d.AddWindow(Spec("other"));
  EXPECT_EQ(d.TopLevelWindows().front(), other) << "no longer above the others";
  // ShowNormal ends the maximised state, where the Show above brought it back.
  d.ShowWindow(h, ShowCommand::ShowNormal);
  EXPECT_EQ(d.WindowRect(h), normal);

  d.ShowWindow(h, ShowCommand::Hide);
  // A move while hidden has to change the rectangle that the next ShowNormal uses.
  d.MoveWindow(h, 10, 20, 300, 200);
  d.ShowWindow(h, ShowCommand::ShowNormal);
  EXPECT_EQ(d.WindowRect(h), Rect::FromSize(10, 20, 300, 200)) << "moved while withdrawn";
}

TEST_F(FakeDesktopTest, StackingKeepsLayersAndActivationRaisesWithinOne) {
  FakeWindowSpec deskSpec = Spec("desk", Rect::FromSize(0, 0, 1024, 768));
  deskSpec.type = FakeWindowType::Desktop;
  Handle desk = d.AddWindow(deskSpec);
  Handle dock = d.AddDock(Rect::FromSize(0, 740, 1024, 28), {.bottom = 28});
  Handle a = d.AddWindow(Spec("a"));
  FakeWindowSpec topSpec = Spec("top");
  topSpec.topmost = true;
  Handle top = d.AddWindow(topSpec);
  Handle b = d.AddWindow(Spec("b"));
  // The list runs from front to back: the topmost window, the ordinary ones with the newest first,
  // then the desktop.
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<Handle>{top, b, a, desk})) << "a dock is never listed";
  ASSERT_EQ(d.Docks().size(), 1u);
  EXPECT_EQ(d.Docks().front().handle, dock);

  // Raising works within a layer. The desktop window stays at the back, and a passes b but not
  // top.
  d.BringWindowToTop(desk);
  d.BringWindowToTop(a);
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<Handle>{top, a, b, desk}));
  EXPECT_EQ(d.ActiveWindow(), a);

  // Bottom means the bottom of the window's own layer: a goes below b but stays above desk.
  d.SetWindowPos(a, ZOrder::Bottom, true);
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<Handle>{top, b, a, desk}));
  // A window leaving the topmost layer lands at the front of the ordinary one, so the order here
  // does not change.
  d.SetWindowPos(top, ZOrder::NoTopMost);
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<Handle>{top, b, a, desk}));
}

TEST_F(FakeDesktopTest, ActivationDeiconifiesAndMinimisingDropsIt) {
  Handle h = d.AddWindow(Spec("w"));
  d.ShowWindow(h, ShowCommand::ShowMinimized);
  d.BringWindowToTop(h);
  EXPECT_FALSE(d.IsIconic(h));
  EXPECT_EQ(d.ActiveWindow(), h);
  // Minimising the active window leaves none active, which is reported as handle 0.
  d.ShowWindow(h, ShowCommand::ShowMinimized);
  EXPECT_EQ(d.ActiveWindow(), 0u);
  d.ShowWindow(h, ShowCommand::Hide);
  d.BringWindowToTop(h);
  EXPECT_FALSE(d.IsVisible(h)) << "a withdrawn window cannot be activated";
  EXPECT_EQ(d.ActiveWindow(), 0u);
}

TEST_F(FakeDesktopTest, WindowFromPointSkipsHiddenAndMinimisedWindowsAndWalksUpFromChildren) {
  FakeWindowSpec deskSpec = Spec("desk", Rect::FromSize(0, 0, 500, 500));
  deskSpec.type = FakeWindowType::Desktop;
  Handle desk = d.AddWindow(deskSpec);
  FakeWindowSpec withKids = Spec("lower", Rect::FromSize(0, 0, 200, 200));
  withKids.children = 1;
  Handle lower = d.AddWindow(withKids);
  Handle upper = d.AddWindow(Spec("upper", Rect::FromSize(50, 50, 100, 100)));
  Handle child = d.Children(lower).at(0);
  const Rect childRect = d.WindowRect(child);

  struct Case {
    const char* name;
    Point p;
    Handle expected;
  };
  // Right and bottom edges are exclusive: upper spans 50 to 150, so x = 149 is its last column and
  // 150 already belongs to lower. A point over a child answers with the top-level window, and a
  // point over no window gives 0.
  const Case cases[] = {
      {"on top", {60, 60}, upper},
      {"right edge is outside", {150, 60}, lower},
      {"over a child", {childRect.left, childRect.top}, lower},
      {"bare desktop", {400, 400}, desk},
      {"off the screen", {600, 600}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(d.WindowFromPoint(c.p), c.expected) << c.name;

  // The same point falls through to the next window down as each one above it is minimised or
  // hidden.
  d.ShowWindow(upper, ShowCommand::ShowMinimized);
  EXPECT_EQ(d.WindowFromPoint({60, 60}), lower);
  d.ShowWindow(lower, ShowCommand::Hide);
  EXPECT_EQ(d.WindowFromPoint({60, 60}), desk);
}

TEST_F(FakeDesktopTest, FrameExtentsLieBetweenOuterAndClientRectangles) {
  FakeWindowSpec s = Spec("w", Rect::FromSize(100, 100, 300, 200));
  s.frame = {3, 20, 4, 5};
  s.children = 1;
  Handle h = d.AddWindow(s);
  // The frame is given as left, top, right, bottom. The outer rectangle 100, 100, 400, 300 shrinks
  // to 100 + 3, 100 + 20, 400 - 4 and 300 - 5.
  EXPECT_EQ(d.ClientRect(h), (Rect{103, 120, 396, 295}));

  // The smallest outer size is the frame plus one client pixel: 3 + 4 + 1 = 8 wide and 20 + 5 + 1
  // = 26 high.
  d.MoveWindow(h, 0, 0, 2, 2);
  EXPECT_EQ(d.WindowRect(h), Rect::FromSize(0, 0, 8, 26)) << "the client keeps one pixel";

  // The full size is restored before the child is measured, so the next move changes only the
  // position, by 50 and 100.
  d.MoveWindow(h, 10, 10, 300, 200);
  Handle child = d.Children(h).at(0);
  const Rect before = d.WindowRect(child);
  d.MoveWindow(h, 60, 110, 300, 200);
  EXPECT_EQ(d.WindowRect(child).left, before.left + 50) << "children move with the client";
  EXPECT_EQ(d.WindowRect(child).top, before.top + 100);
}

TEST_F(FakeDesktopTest, ChildrenAreViewableOnlyInsideAShownClient) {
  FakeWindowSpec s = Spec("w");
  s.children = 2;
  Handle h = d.AddWindow(s);
  const auto kids = d.Children(h);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_TRUE(d.IsVisible(kids[0]));
  // No path was given for the children; a child answers with that of its top-level window.
  EXPECT_EQ(d.ProgramPath(kids[0]), "/usr/bin/w");
  d.ShowWindow(h, ShowCommand::ShowMinimized);
  EXPECT_FALSE(d.IsVisible(kids[0])) << "an iconified client's frame is unmapped";
  // Being iconic belongs to the top-level window alone; its children only stop being visible.
  EXPECT_FALSE(d.IsIconic(kids[0]));

  // The handles in kids were fetched beforehand, so they can still be asked about once the parent
  // has taken its children with it.
  d.Destroy(h);
  for (Handle k : kids) EXPECT_FALSE(d.IsWindow(k));
}

TEST_F(FakeDesktopTest, TextsEndAtNulAndClassesAreCutWithoutSplittingACharacter) {
  FakeWindowSpec s = Spec("w");
  // The length of 12 is passed because a string built from the literal alone would end at the NUL
  // and leave nothing to cut.
  s.title = std::string("before\0after", 12);
  s.className = std::string(98, 'c') + "é";  // 100 bytes; the cut falls inside é
  Handle h = d.AddWindow(s);
  EXPECT_EQ(d.Title(h), "before");
  EXPECT_EQ(d.ClassName(h), std::string(98, 'c'));

  FakeWindowSpec child;
  child.parent = h;
  // A child's class is cut at 255 bytes, a far higher limit than the one that cuts the top-level
  // class above.
  child.className = std::string(300, 'k');
  Handle c = d.AddWindow(child);
  EXPECT_EQ(d.ClassName(c).size(), 255u);
}

TEST_F(FakeDesktopTest, APointerGrabDeliversPressesUntilReleased) {
  // With no grab the press is not taken, but the pointer still moves there.
  EXPECT_FALSE(d.PressWhileGrabbed({1, 1}));
  EXPECT_EQ(d.PointerPosition(), (Point{1, 1}));

  ArgbImage cursor{2, 1, {0xFF000000, 0xFFFFFFFF}};
  ASSERT_TRUE(d.GrabPointer(cursor, {1, 0}));
  EXPECT_TRUE(d.Grabbed());
  EXPECT_EQ(d.GrabCursor().pixels, cursor.pixels);
  EXPECT_EQ(d.GrabHotspot(), (Point{1, 0}));
  // Taking a press does not wait: with none queued the answer is empty.
  EXPECT_FALSE(d.TakeGrabbedPress());
  EXPECT_TRUE(d.PressWhileGrabbed({10, 20}));
  EXPECT_TRUE(d.PressWhileGrabbed({30, 40}));
  // Presses queue up and the oldest is taken first, while the pointer position is that of the
  // newest. The press at 30, 40 stays queued, so the release below has something to drop.
  EXPECT_EQ(d.TakeGrabbedPress(), (Point{10, 20}));
  EXPECT_EQ(d.PointerPosition(), (Point{30, 40}));

  d.ReleasePointer();
  EXPECT_FALSE(d.Grabbed());
  EXPECT_FALSE(d.TakeGrabbedPress()) << "presses die with the grab";

  d.SetGrabFails(true);
  EXPECT_FALSE(d.GrabPointer({}, {}));
  EXPECT_FALSE(d.Grabbed());
}

TEST_F(FakeDesktopTest, DocksAndTheDesktopWindowAreFoundEvenWhileWithdrawn) {
  Handle strut = d.AddDock(Rect::FromSize(0, 740, 1024, 28), {.bottom = 28});
  // An empty strut reserves no space, so this dock is listed with hasStrut false.
  Handle autoHide = d.AddDock(Rect::FromSize(0, 0, 1024, 2), {});
  const auto docks = d.Docks();
  ASSERT_EQ(docks.size(), 2u);
  EXPECT_EQ(docks[0].handle, autoHide);
  EXPECT_FALSE(docks[0].hasStrut);
  EXPECT_EQ(docks[1].handle, strut);
  EXPECT_TRUE(docks[1].hasStrut);
  EXPECT_EQ(docks[1].rect, Rect::FromSize(0, 740, 1024, 28));

  d.ShowDocks(false);
  EXPECT_FALSE(d.IsVisible(strut));
  EXPECT_FALSE(d.DocksShown());
  // Hidden docks stay in the list, so that they can be found and shown again, though they no
  // longer reduce the work area.
  EXPECT_EQ(d.Docks().size(), 2u);
  EXPECT_EQ(d.WorkArea(), d.ScreenRect());
  d.ShowDocks(true);
  EXPECT_TRUE(d.IsVisible(strut) && d.IsVisible(autoHide));

  EXPECT_EQ(d.DesktopWindow(), 0u);
  Handle desk = d.AddWindow(Spec("desk"));
  d.SetDesktopWindow(desk);
  EXPECT_EQ(d.DesktopWindow(), desk);
  EXPECT_TRUE(d.IsDesktopWindow(desk));
  EXPECT_EQ(d.TopLevelWindows().back(), desk);
  d.ShowWindow(desk, ShowCommand::Hide);
  EXPECT_EQ(d.DesktopWindow(), desk);
  // Handle 0 clears the role; the window itself is not destroyed by this call.
  d.SetDesktopWindow(0);
  EXPECT_EQ(d.DesktopWindow(), 0u);
  EXPECT_FALSE(d.IsDesktopWindow(desk));
}

TEST_F(FakeDesktopTest, CountersAndCallsRecordWhatWasAsked) {
  Handle h = d.AddWindow(Spec("w"));
  d.Snapshot(kTitle);
  d.Snapshot(kAllFields);
  d.Query({h, h}, kRect);
  d.QueryOne(h, kTitle);
  d.Title(h);
  d.ActivateScreenSaver();
  d.TapSuperKey();
  EXPECT_EQ(d.Counters().snapshots, 2);
  // Query counts once however many handles it gets, so Query, QueryOne and Title make three.
  EXPECT_EQ(d.Counters().queries, 3);
  EXPECT_EQ(d.Counters().singleQueries, 2) << "QueryOne and Title, not the batch of two";
  EXPECT_EQ(d.Counters().screenSaver, 1);
  EXPECT_EQ(d.Counters().superKeyTaps, 1);

  d.ClearCalls();
  const Rect r = d.WindowRect(h);
  d.MoveWindow(h, r.left, r.top, r.Width(), r.Height());  // changes nothing, still asked
  d.ShowWindow(h, ShowCommand::ShowMinimized);
  d.SetWindowPos(h, ZOrder::Bottom, true);
  // The WindowRect call came after the clearing, yet only the three requests for a change are
  // recorded.
  ASSERT_EQ(d.Calls().size(), 3u);
  EXPECT_EQ(d.Calls()[0].op, "MoveWindow");
  EXPECT_EQ(d.Calls()[0].args, (std::vector<int>{r.left, r.top, r.Width(), r.Height()}));
  EXPECT_EQ(d.Calls()[1].op, "ShowWindow");
  // Enum arguments are kept as plain numbers, so renumbering ShowCommand or ZOrder would break
  // these expectations.
  EXPECT_EQ(d.Calls()[1].args, std::vector<int>{2});
  EXPECT_EQ(d.Calls()[2].op, "SetWindowPos");
  EXPECT_EQ(d.Calls()[2].handle, h);
  EXPECT_EQ(d.Calls()[2].args, (std::vector<int>{1, 1}));
}

TEST_F(FakeDesktopTest, SnapshotFetchesOnlyTheFieldsAskedFor) {
  Handle h = d.AddWindow(Spec("w"));
  // Fields that were not asked for keep their default values, so a caller that forgets a flag sees
  // them as empty.
  const WindowFacts f = d.Snapshot(kTitle).at(0);
  EXPECT_EQ(f.handle, h);
  EXPECT_EQ(f.title, "w");
  EXPECT_EQ(f.className, "");
  EXPECT_EQ(f.rect, Rect{});
  EXPECT_EQ(d.QueryOne(h, kPath).pid, 500) << "a path needs the pid";
}

TEST_F(FakeDesktopTest, ProgramIconsAreNeverEmpty) {
  ArgbImage red{1, 1, {0xFFFF0000}};
  d.SetProgramIcon("/usr/bin/red", red);
  EXPECT_EQ(d.ProgramIcon("/usr/bin/red").pixels, red.pixels);
  // An unknown path and an empty one both give a picture, so callers need no case for a missing
  // icon.
  EXPECT_FALSE(d.ProgramIcon("/nowhere").Empty());
  EXPECT_FALSE(d.ProgramIcon("").Empty());
}

TEST(FakeDesktopDemo, IsAPlausibleDesktop) {
  auto d = FakeDesktop::Demo();
  EXPECT_NE(d->DesktopWindow(), 0u);
  ASSERT_EQ(d->Docks().size(), 1u);
  EXPECT_TRUE(d->Docks()[0].hasStrut);
  int titledVisible = 0, minimised = 0, withdrawn = 0, withPath = 0;
  for (const auto& f : d->Snapshot(kAllFields)) {
    if (!f.title.empty() && f.visible) ++titledVisible;
    if (f.minimised) ++minimised;
    if (!f.visible) ++withdrawn;
    if (!f.path.empty()) {
      ++withPath;
      // A path without an icon of its own would fall back to the default picture, so this catches
      // a demo program that was given none.
      EXPECT_NE(d->ProgramIcon(f.path).pixels, FakeDesktop::DefaultProgramIcon().pixels);
    }
  }
  EXPECT_GE(titledVisible, 3);
  EXPECT_EQ(minimised, 1);
  EXPECT_EQ(withdrawn, 1);
  EXPECT_GE(withPath, 4);
}

TEST(FakeSessionControlTest, RecordsCallsInOrder) {
  FakeSessionControl s;
  // The calls go through the base interface, so the overrides are what runs; the record is read
  // from the concrete object.
  SessionControl& session = s;
  session.Reboot();
  session.LogOff();
  session.PowerOff();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"Reboot", "LogOff", "PowerOff"}));
}

}  // namespace
}  // namespace tess
