// Point-and-act on a real desktop: Form1 on Qt's xcb platform over the X11 backend, real
// clients, and presses made by xdotool, so the grab, the cursor and the pick are the server's.
#include <gtest/gtest.h>

#include <QToolButton>

#include "X11FormFixture.h"

namespace tess::test {
namespace {

TEST_F(X11FormTest, CloseOnAChildControlClosesTheProgramsTopLevelWindow) {
  const Handle term = StartXterm(UniqueTitle("Terminal"));
  ShowForm();
  // The press has to land on a child window for this test to show anything. With no child under
  // the pointer, the pick would already be the top-level window.
  ASSERT_FALSE(ws_->Children(term).empty()) << "xterm draws into a child window";
  Arm("Close");
  EXPECT_FALSE(PointerFree()) << "the grab holds the pointer";
  ClickAt(Centre(term), 1);
  ASSERT_TRUE(Disarmed());
  EXPECT_TRUE(Eventually([&] { return !ws_->IsWindow(term); })) << "xterm closed";
  EXPECT_TRUE(PointerFree()) << "the cursor is everyone's own again";
}

TEST_F(X11FormTest, ARightPressPicksAndMinimisesWithItsUndoCode) {
  const Handle logo = StartXlogo(UniqueTitle("Logo"));
  ShowForm();
  Arm("Minimise");
  ClickAt(Centre(logo), 3);
  ASSERT_TRUE(Disarmed());
  EXPECT_TRUE(Eventually([&] { return WmState(logo) == "Iconic"; }));
  // The record is compared whole: the undo code, two empty strings and the handle of the window
  // under the press.
  EXPECT_EQ(form.commands().Undo(), (UndoRecord{kUndoMinimise, "", "", logo}));
  EXPECT_TRUE(PointerFree());
}

TEST_F(X11FormTest, APressOnTheSideBarEndsTheModeWithoutActingOrArmingAgain) {
  const Handle logo = StartXlogo(UniqueTitle("Logo"));
  ShowForm();
  Arm("Hide");
  QToolButton* button = form.SideBar->Button("Hide");
  const QPoint at = button->mapToGlobal(button->rect().center());
  ClickAt({at.x(), at.y()}, 1);
  ASSERT_TRUE(Disarmed());
  // The mode has already ended here. These ten extra rounds of events give a late click on the
  // button time to arrive, and if it armed the mode again, PointMode() would show it.
  for (int i = 0; i < 10; ++i) ProcessEvents();
  EXPECT_FALSE(form.PointMode());
  EXPECT_TRUE(PointerFree());
  EXPECT_EQ(WmState(logo), "Normal");
}

TEST_F(X11FormTest, EscapeEndsAnArmedPickWithoutActing) {
  const Handle logo = StartXlogo(UniqueTitle("Logo"));
  ShowForm();
  Arm("Hide");
  Xdotool("key --window " + std::to_string(form.winId()) + " Escape");
  ASSERT_TRUE(Disarmed());
  EXPECT_TRUE(PointerFree()) << "the grab released";
  // With the pick ended, this is an ordinary click on xlogo. Were Hide still armed, the press
  // would hide the window and its state would no longer read Normal.
  ClickAt(Centre(logo), 1);
  for (int i = 0; i < 10; ++i) ProcessEvents();
  EXPECT_EQ(WmState(logo), "Normal");
}

}  // namespace
}  // namespace tess::test
