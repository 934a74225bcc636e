// What the main window shows of itself: the bars' tips and menus, and how the list draws its
// texts.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include "mainwindow/Menus.h"
#include "mainwindow/UiFixture.h"

namespace tess::test {
namespace {

// Drives a loaded main window with mouse events and new list lines, then reads back what its
// widgets show. Lines are added to core.lvMain and read through form.lvMain, where Model() keeps
// the order of adding and Sorted() gives the order on screen. An index from Model() therefore has
// to go through mapFromSource before a view can use it.
ListViewItem Line(std::string title, std::string cls = "C") {
  return {std::move(title), "1", std::move(cls), "/p", 0};
}

// Positions count from 1, and those without a button, such as separators, are left out, so an
// index in the result is not a bar position.
std::vector<QToolButton*> Buttons(ButtonBar& bar) {
  std::vector<QToolButton*> out;
  for (int i = 1; i <= bar.Count(); ++i)
    if (QToolButton* b = bar.ButtonAt(i)) out.push_back(b);
  return out;
}

// A right-click as the platform delivers it: to the widget, then to its parents until taken.
void RightClick(QWidget* w, QPoint at) {
  QContextMenuEvent ev(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  // sendEvent returns after the event is handled, so the caller can check the menu at once.
  QApplication::sendEvent(w, &ev);
}

TEST(BarTips, HoveringAButtonShowsItsTooltipAndLeavesTheStatusPanelsAlone) {
  UiFixture f;
  f.Load(true);
  const QString panel1 = f.form.statusPanel1->text();
  std::vector<bool> shown;
  // Taken before the hover, because Qt's status bar hides its ordinary widgets while it shows a
  // temporary message. Panel i is kept at shown[i - 1].
  for (int i = 1; i <= f.form.PanelCount(); ++i) shown.push_back(f.form.Panel(i)->isVisible());
  for (ButtonBar* bar : {f.form.Toolbar1, f.form.SideBar}) {
    for (QToolButton* b : Buttons(*bar)) {
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_FALSE(b->toolTip().isEmpty());
      EXPECT_TRUE(b->statusTip().isEmpty()) << "a status tip replaces the panels while hovered";
    }
  }
  QToolButton* refresh = f.form.Toolbar1->Button("Refresh");
  QTest::mouseMove(refresh, refresh->rect().center());
  // Lets pending hover events arrive before the panels are compared.
  QApplication::processEvents();
  EXPECT_EQ(f.form.statusPanel1->text(), panel1);
  for (int i = 1; i <= f.form.PanelCount(); ++i) EXPECT_EQ(f.form.Panel(i)->isVisible(), shown[i - 1]) << "panel " << i;
}

TEST(BarMenu, TheViewMenuComesUpOnTheBarsEmptyPartOnly) {
  UiFixture f;
  f.Load(true);
  QMenu* view = f.form.menus().mnuView;
  QToolButton* refresh = f.form.Toolbar1->Button("Refresh");
  RightClick(refresh, refresh->rect().center());
  EXPECT_FALSE(view->isVisible()) << "a right-click on a button";

  ButtonBar* bar = f.form.Toolbar1;
  // Three pixels in from the right end; the assertion below confirms that no button lies there.
  const QPoint empty(bar->width() - 3, bar->height() / 2);
  ASSERT_EQ(bar->childAt(empty), nullptr) << "the bar has no empty part at its right end";
  RightClick(bar, empty);
  EXPECT_TRUE(view->isVisible());
  view->close();
}

// The List and Small Icons views line items up with the widths of their own texts: a short
// first title must not cut the longer ones.
TEST(ListTexts, ListAndSmallIconItemsAreAsWideAsTheirTitles) {
  UiFixture f;
  f.Load(true);
  const std::string longTitle = "A title long enough to be cut if every item took the first one's width";
  // The short title goes in first on purpose: a view that took one width for all items from the
  // first would cut the second.
  f.core.lvMain.Add(Line("ab"));
  f.core.lvMain.Add(Line(longTitle));
  for (int view : {MainListView::List, MainListView::SmallIcons}) {
    SCOPED_TRACE(view);
    f.form.menus().mnuListViewMode[view]->trigger();
    QListView* icons = f.form.lvMain->IconView();
    // Source row 1 is the long title, wherever sorting has put it.
    const QModelIndex shown = f.form.lvMain->Sorted()->mapFromSource(f.form.lvMain->Model()->index(1, 0));
    const int textWidth = icons->fontMetrics().horizontalAdvance(QString::fromStdString(longTitle));
    EXPECT_GE(icons->visualRect(shown).width(), textWidth);
  }
}

TEST(ListTexts, ALineBreakInATitleOrClassIsShownAsABlankOnOneLine) {
  UiFixture f;
  f.Load(true);
  f.core.lvMain.Add(Line("Plain", "Plain"));
  f.core.lvMain.Add(Line("First line\nsecond\r\nthird\rfourth", "Class\nName"));
  const QAbstractItemModel* model = f.form.lvMain->Model();
  // The title holds all three kinds of break, and "\r\n" must give one blank, not two. Column 0 is
  // the title and column 2 the class.
  EXPECT_EQ(model->data(model->index(1, 0)).toString(), "First line second third fourth");
  EXPECT_EQ(model->data(model->index(1, 2)).toString(), "Class Name");
  EXPECT_EQ(f.core.lvMain.Item(1).text, "First line\nsecond\r\nthird\rfourth") << "the text itself is kept";
  QTreeView* details = f.form.lvMain->DetailsView();
  auto rowHeight = [&](int row) {
    return details->visualRect(f.form.lvMain->Sorted()->mapFromSource(model->index(row, 0))).height();
  };
  // Row 0 has no break and serves as the measure; a break that reached the view would make row 1
  // taller.
  EXPECT_EQ(rowHeight(1), rowHeight(0));
}

}  // namespace
}  // namespace tess::test
