// The shrink box and its window list: the corners, the presses and keys on the box, and the
// picked window coming up whatever the main list has selected.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QScreen>

#include "UiFixture.h"
#include "mainwindow/ShrinkBox.h"

namespace tess::test {
namespace {

// Checks the placement arithmetic with plain sizes first, then the box itself over a loaded form.
// Shrinking hides the form and shows the box, a key or a left press reverses that, and a right
// press opens the window list. WithList registers its callback before that press, and the callback
// then works on the list while it is open. The corner comes from the Shrink setting, so a test
// that depends on it writes the setting before shrinking.
TEST(ShrinkPlaces, EachCornerAndTheListOpeningTowardsTheMiddle) {
  const QSize screen(1280, 1024), box(20, 20), list(259, 142);
  struct Case {
    int corner;
    QPoint box;
    QPoint list;
  };
  // For corner 3 the box sits at x 1280 - 20 = 1260 with its centre at (1270, 10). The list's
  // right edge meets that centre, so its left is 1270 - 259 = 1011. For corner 0 the centre is at
  // y 1014, and the list's top is 1014 - 142 = 872.
  const Case cases[] = {
      {0, {0, 1004}, {10, 1014 - 142}},
      {1, {1260, 1004}, {1270 - 259, 1014 - 142}},
      {2, {0, 0}, {10, 10}},
      {3, {1260, 0}, {1270 - 259, 10}},  // below and to the left of the box's centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    auto at = ShrinkBoxPlace(c.corner, screen, box);
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, c.box);
    EXPECT_EQ(ShrinkListPlace(c.corner, QRect(*at, box), list, {7, 7}), c.list);
  }
  EXPECT_FALSE(ShrinkBoxPlace(4, screen, box));
  EXPECT_FALSE(ShrinkBoxPlace(-1, screen, box));
  // For an unknown corner, y comes from the last argument, which has no effect on corners 0 to 3.
  // The x of 10 is neither the box's centre at 310 nor the 7 passed in.
  EXPECT_EQ(ShrinkListPlace(9, QRect(300, 400, 20, 20), list, {7, 55}), QPoint(10, 55));
}

class ShrinkBoxTest : public ::testing::Test, public UiFixture {
 protected:
  ShrinkBoxTest() { Load(true); }
  // Presses the right button on the box and runs `pick` once the list waits.
  void WithList(std::function<void(ShrinkList&)> pick) {
    // The callback is stored in the list and remains there after WithList returns, so pick is
    // captured by value.
    box.List().SetOnShown([this, pick] {
      pick(box.List());
      // A pick that leaves the list open would otherwise leave it waiting, so it is dismissed
      // here.
      if (box.List().isVisible()) box.List().reject();
    });
    QTest::mouseClick(&box, Qt::RightButton);
  }
  // As a member, the box is built before the constructor's body runs Load, so it is attached to a
  // form that is not yet loaded.
  ShrinkBox box{form};
};

TEST_F(ShrinkBoxTest, F8ShrinksTheWindowIntoATopmostBorderlessBoxInTheStoredCorner) {
  settings.Write(Setting::Shrink, 3.0);
  form.menus().mnuViewShrink->trigger();
  EXPECT_FALSE(form.isVisible());
  ASSERT_TRUE(box.isVisible());
  EXPECT_EQ(box.size(), QSize(20, 20));
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_EQ(box.pos(), QPoint(screen.width() - 20, 0));
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form.menus().mnuViewShrink->shortcut(), QKeySequence(Qt::Key_F8));
}

// The window comes back topmost or not by the stored setting, whatever it was before.
TEST_F(ShrinkBoxTest, AKeyOrALeftPressGivesTheMainWindowBackWithTheStoredTopmost) {
  // Ways 0 and 1 store NO, 2 and 3 store YES; even ways use a key and odd ones the left button,
  // which covers all four combinations.
  for (int way = 0; way < 4; ++way) {
    const bool onTop = way >= 2;
    settings.Write(Setting::AlwaysOnTop, std::string(onTop ? "YES" : "NO"));
    // Set to the opposite of the stored value, so the final check passes only if coming back
    // applies the setting.
    form.SetTopmost(!onTop);
    box.Shrink();
    ASSERT_FALSE(form.isVisible());
    if (way % 2 == 0)
      QTest::keyClick(&box, Qt::Key_A);
    else
      QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible()) << way;
    EXPECT_TRUE(form.isVisible()) << way;
    EXPECT_EQ(form.Topmost(), onTop) << way;
  }
}

TEST_F(ShrinkBoxTest, TheListShowsTheMainListSortedAndAPickBringsUpThatVeryWindow) {
  Handle zulu = Open("zulu"), alpha = Open("Alpha"), mike = Open("mike");
  // Minimised, so the pick has to restore the window as well as raise it.
  desktop.ShowWindow(mike, ShowCommand::ShowMinimized);
  // These windows were opened after Load, so the task list must be read again before they can be
  // listed.
  tasks.RefreshTaskList();
  form.lvMain_ItemClick(RowOf("zulu"));  // another window selected in the main list
  ASSERT_EQ(core.SelectedHandle, zulu);
  settings.Write(Setting::Shrink, 3.0);
  box.Shrink();
  std::vector<std::string> shown;
  WithList([&](ShrinkList& list) {
    for (int i = 0; i < list.List1->count(); ++i)
      shown.push_back(list.List1->item(i)->text().toStdString());
    EXPECT_EQ(list.pos(), QPoint(box.x() + 10 - list.width(), 10));
    auto found = list.List1->findItems("mike", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QRect r = list.List1->visualItemRect(found[0]);
    QTest::mouseClick(list.List1->viewport(), Qt::LeftButton, {}, r.center());
  });
  const auto pos = std::find(shown.begin(), shown.end(), "Alpha");
  ASSERT_NE(pos, shown.end());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  }));
  EXPECT_FALSE(box.List().isVisible());
  EXPECT_TRUE(box.isVisible()) << "the box stays";
  EXPECT_TRUE(desktop.IsVisible(mike) && !desktop.IsIconic(mike));
  // The front entry is the topmost window, which shows that mike was raised although zulu is the
  // one selected in the main list.
  EXPECT_EQ(desktop.TopLevelWindows().front(), mike);
  (void)alpha;
}

TEST_F(ShrinkBoxTest, EscapeOrF10ClosesTheListWithoutShowingAnything) {
  Open("Alpha");
  tasks.RefreshTaskList();
  box.Shrink();
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F10}) {
    desktop.ClearCalls();
    // Shows that the callback really ran; otherwise the checks inside it would be skipped without
    // a failure.
    bool wasShown = false;
    WithList([&](ShrinkList& list) {
      wasShown = list.isVisible();
      QTest::keyClick(list.List1, key);
      EXPECT_FALSE(list.isVisible());
    });
    EXPECT_TRUE(wasShown);
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_TRUE(box.isVisible());
  }
}

}  // namespace
}  // namespace tess::test
