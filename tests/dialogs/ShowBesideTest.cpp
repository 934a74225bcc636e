/*
 * Checks where a dialog is put next to the main window: first the bare arithmetic on rectangles,
 * then the same rule with shown widgets, where window frames and the stored always-on-top setting
 * come in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "dialogs/ShowBesideMainWindow.h"
#include "dialogs/ShowBesidePlacement.h"
#include "mainwindow/UiFixture.h"

namespace tess {
namespace {

// With the main window at 100 and 300 wide, the dialog starts at 400 and ends at 600, inside 800.
// At 400 it would end at 900, so it goes left to 400 - 200 = 200. If neither side fits it is
// centred at (800 - 200) / 2 = 300 and (600 - 150) / 2 = 225.
TEST(BesideMainWindow, RightOfTheMainWindowElseLeftElseCentred) {
  struct Case {
    const char* what;
    Rect main;
    bool mainVisible;
    Rect expected;  // of a 200 x 150 dialog on an 800 x 600 screen
  };
  const Case cases[] = {
      {"room on the right", Rect::FromSize(100, 50, 300, 200), true, Rect::FromSize(400, 50, 200, 150)},
      {"right edge exactly reached", Rect::FromSize(300, 50, 300, 200), true,
       Rect::FromSize(600, 50, 200, 150)},
      {"no room on the right", Rect::FromSize(400, 50, 300, 200), true, Rect::FromSize(200, 50, 200, 150)},
      {"pulled up to fit the height", Rect::FromSize(100, 500, 300, 100), true,
       Rect::FromSize(400, 450, 200, 150)},
      {"no room either side", Rect::FromSize(100, 50, 650, 200), true, Rect::FromSize(300, 225, 200, 150)},
      {"main window above the screen", Rect::FromSize(100, -30, 300, 200), true,
       Rect::FromSize(300, 225, 200, 150)},
      {"main window hidden", Rect::FromSize(100, 50, 300, 200), false, Rect::FromSize(300, 225, 200, 150)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BesideMainWindow(c.main, c.mainVisible, 200, 150, 800, 600), c.expected) << c.what;
}

// There is room on the right, but 700 does not fit into 600, so the dialog is centred at (600 -
// 700) / 2 = -50 and not clamped to 0.
TEST(BesideMainWindow, ADialogTallerThanTheScreenIsCentredAboveIt) {
  EXPECT_EQ(BesideMainWindow(Rect::FromSize(0, 0, 100, 100), true, 200, 700, 800, 600),
            Rect::FromSize(300, -50, 200, 700));
}

TEST(ShowBesideMainWindow, ShowsTheDialogAgainstTheShownMainWindow) {
  test::StoreFiles files;
  (void)test::TestApp();
  // Qt needs the application object before the first widget, hence TestApp above.
  QWidget main;
  main.setGeometry(40, 30, 300, 200);
  QDialog dialog;
  dialog.resize(120, 90);

  ShowBesideMainWindow(dialog, main, files.settings);  // main window not shown: centred
  const QRect screen = main.screen()->geometry();
  EXPECT_TRUE(dialog.isVisible());
  // The frame a dialog gets on its first showing is not known before it.
  EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 4);

  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  // Lower case must count as well.
  files.settings.Write(Setting::AlwaysOnTop, "yes");
  ShowBesideMainWindow(dialog, main, files.settings);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // QRect's topRight is the last column inside the frame, so one pixel more is the first column
  // beside it.
  EXPECT_EQ(dialog.frameGeometry().topLeft(), main.frameGeometry().topRight() + QPoint(1, 0));
}

}  // namespace
}  // namespace tess
