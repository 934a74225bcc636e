// Point-and-act through the main window's sidebar on the fake desktop: the grab and its
// cursor, the pick of the window under the press, the undo it records, and every way out.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>

#include "RecordingPrompts.h"
#include "UiFixture.h"
#include "app/WindowSystemEvents.h"
#include "support/LoopUntil.h"

namespace tess::test {
namespace {

// Arms the point-and-act mode with a click on a sidebar button, feeds the fake desktop a screen
// press, and checks what reached the window under it. A test calls Load first, then PressSideBar,
// which should leave both form.PointMode() and desktop.Grabbed() true, then PressAt, which returns
// true once the mode is off. Results are read from the desktop's call log, narrowed to one window
// by CallsOn, and from the undo record held by the form's commands. The log accumulates, so a test
// clears it just before the step it measures.
class PointAndActTest : public ::testing::Test, public UiFixture {
 public:
  PointAndActTest() { form.SetPrompts(&prompts); }

  // Presses the sidebar button as the user does (mouse down and up on it).
  void PressSideBar(const char* key) {
    QTest::mouseClick(form.SideBar->Button(key), Qt::LeftButton);
  }
  // A press anywhere on the screen while the grab holds; waits until the mode has ended.
  bool PressAt(Point p) {
    // A press the desktop does not take fails here at once, without the wait for the mode to end.
    if (!desktop.PressWhileGrabbed(p)) return false;
    return Disarmed();
  }
  // The program's event handling takes the press (the fake has no descriptor: before the
  // event loop sleeps).
  bool Disarmed() {
    return LoopUntil([&] { return !form.PointMode(); }, std::chrono::seconds(2));
  }
  // Only the first argument is kept, so a MoveWindow to x 360 reads "MoveWindow 360" whatever its
  // other arguments were.
  std::vector<std::string> CallsOn(Handle h) const {
    std::vector<std::string> out;
    for (const FakeCall& c : desktop.Calls())
      if (c.handle == h) out.push_back(c.args.empty() ? c.op : c.op + " " + std::to_string(c.args[0]));
    return out;
  }

  RecordingPrompts prompts;
  // No test names this member; it ties the desktop to the form, so the grabbed press reaches the
  // form while LoopUntil waits.
  WindowSystemEvents events{desktop, form, nullptr, {}};
};

TEST_F(PointAndActTest, EachSideBarButtonGrabsWithItsPictureAndActsOnTheWindowPressed) {
  struct Case {
    const char* key;
    const char* call;
    // kUndoNothing means the record from before the press must survive unchanged, not that a
    // record with this code is written.
    int undoCode;
    bool refreshes;
  };
  const Case cases[] = {
      {"Top", "SetWindowPos -1", kUndoOnTop, false},
      {"Bottom", "SetWindowPos 1", kUndoAtBottom, false},
      {"Hide", "ShowWindow 0", kUndoHide, true},
      {"Centre", "MoveWindow 360", kUndoNothing, false},
      {"Minimise", "ShowWindow 2", kUndoMinimise, false},
      {"Maximise", "ShowWindow 3", kUndoMaximise, false},
      {"Close", "RequestClose", kUndoNothing, false},
  };
  // The width decides the Centre case: a window 304 wide lands at (1024 - 304) / 2 = 360.
  desktop.SetScreen(1024, 768);
  Load(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case gets its own window, so a target hidden or closed by one button cannot affect the
    // next.
    const Handle target = Open(std::string("Target ") + c.key);
    const UndoRecord before = form.commands().Undo();
    const int walks = desktop.Counters().snapshots;
    desktop.ClearCalls();

    PressSideBar(c.key);
    ASSERT_TRUE(form.PointMode());
    ASSERT_TRUE(desktop.Grabbed());
    EXPECT_EQ(desktop.GrabCursor().width, 16);
    // The hotspot is half the picture's 16 pixels, so the middle of the cursor marks the pressed
    // point.
    EXPECT_EQ(desktop.GrabHotspot(), (Point{8, 8}));
    ASSERT_TRUE(PressAt({150, 200}));

    const std::vector<std::string> calls = CallsOn(target);
    ASSERT_FALSE(calls.empty());
    // Only the first call is compared, since a command may make further calls on the same window.
    EXPECT_EQ(calls.front(), c.call);
    EXPECT_FALSE(desktop.Grabbed()) << "the cursor is everyone's own again";
    EXPECT_EQ(form.PointCommand(), -1);
    if (c.undoCode == kUndoNothing) {
      EXPECT_EQ(form.commands().Undo(), before) << "nothing recorded";
    } else {
      EXPECT_EQ(form.commands().Undo(), (UndoRecord{static_cast<std::int16_t>(c.undoCode), "", "", target}));
    }
    EXPECT_EQ(desktop.Counters().snapshots > walks, c.refreshes);
    // Close may already have removed the target. After the other buttons it must go, because the
    // next case presses the same point.
    if (desktop.IsWindow(target)) desktop.Destroy(target);
  }
}

TEST_F(PointAndActTest, APressOnAChildControlOrOnTheFrameActsOnItsTopLevelWindow) {
  FakeWindowSpec spec;
  spec.title = "Dialog";
  spec.className = "TessTest";
  spec.rect = Rect::FromSize(100, 100, 300, 200);
  spec.children = 2;
  const Handle dialog = desktop.AddWindow(spec);
  Load(true);
  const Rect client = desktop.ClientRect(dialog);
  // The first point lies 15 pixels inside the client area; the second has x 100, the left edge of
  // the window's rectangle, and so hits the frame.
  for (Point p : {Point{client.left + 15, client.top + 15}, Point{100, 150}}) {
    desktop.ClearCalls();
    PressSideBar("Minimise");
    ASSERT_TRUE(PressAt(p));
    EXPECT_EQ(CallsOn(dialog), std::vector<std::string>{"ShowWindow 2"}) << p.x << "," << p.y;
    // Back to normal, so that the second pass minimises a window that is not already minimised.
    desktop.ShowWindow(dialog, ShowCommand::ShowNormal);
  }
}

TEST_F(PointAndActTest, APressOnTheMainWindowOrASecondSideBarPressEndsTheModeWithoutActing) {
  const Handle other = Open("Other");
  Load(true);
  struct Way {
    const char* name;
    std::function<void()> press;
  };
  const Way ways[] = {
      {"sidebar again", [&] { PressSideBar("Close"); }},
      {"another sidebar button", [&] { PressSideBar("Hide"); }},
      {"right press on the list",
       [&] {
         QTest::mousePress(form.lvMain->CurrentItemView()->viewport(), Qt::RightButton);
         QTest::mouseRelease(form.lvMain->CurrentItemView()->viewport(), Qt::RightButton);
       }},
      {"a grabbed press over the main window", [&] { desktop.PressWhileGrabbed({1, 1}); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    PressSideBar("Close");
    ASSERT_TRUE(form.PointMode());
    desktop.ClearCalls();
    // The grabbed press is handled in the event loop and needs the wait in Disarmed; the other
    // ways must have ended the mode by the time the click returns.
    if (std::string(w.name) == "a grabbed press over the main window") {
      // Over the bare root or this window nothing is acted on either.
      w.press();
      ASSERT_TRUE(Disarmed());
    } else {
      w.press();
    }
    EXPECT_FALSE(form.PointMode());
    EXPECT_FALSE(desktop.Grabbed());
    EXPECT_TRUE(CallsOn(other).empty());
    EXPECT_TRUE(desktop.IsWindow(other));
  }
}

TEST_F(PointAndActTest, AGrabThatFailsLeavesTheModeOffAndSaysWhy) {
  Open("Other");
  Load(true);
  desktop.SetGrabFails(true);
  PressSideBar("Hide");
  EXPECT_FALSE(form.PointMode());
  EXPECT_FALSE(desktop.Grabbed());
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages.front().contains("holding the mouse"));
}

TEST_F(PointAndActTest, TheGrabIsReleasedWhenTheWindowLetsGoAtUnload) {
  Load(true);
  PressSideBar("Top");
  ASSERT_TRUE(desktop.Grabbed());
  // Clearing after the first grab lets the empty log below prove that the refused SetCursor made
  // no desktop call.
  desktop.ClearCalls();
  EXPECT_FALSE(form.SetCursor(8, kCmdClose)) << "a second grab while armed is refused";
  EXPECT_TRUE(desktop.Calls().empty());
  EXPECT_EQ(form.PointCommand(), kCmdOnTop);
  form.Detach();
  EXPECT_FALSE(desktop.Grabbed());
  EXPECT_FALSE(form.PointMode());
}

}  // namespace
}  // namespace tess::test
