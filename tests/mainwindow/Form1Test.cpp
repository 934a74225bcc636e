// Form1 on the offscreen platform: columns, view modes, sorting, selection, the list's mouse
// rules, list modes, bar switches and minimising.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <set>
#include <QTreeView>

#include "UiFixture.h"
#include "mainwindow/QtFormPort.h"
#include "widgets/MainWindowPlacement.h"
#include "widgets/Twips.h"

namespace tess::test {
namespace {

// Builds a list line with no window behind it. The handle is text here, which is why the sorting
// test can show that handles compare as strings.
ListViewItem Line(std::string title, std::string handle, std::string cls = "C",
                  std::string path = "/p") {
  return {std::move(title), std::move(handle), std::move(cls), std::move(path), 0};
}

// Takes a row of the unsorted model, while the view shows the sorted proxy, so the index is mapped
// before visualRect is asked. The point is in viewport coordinates and must be sent to
// Viewport(form). Work it out again after a sort, a refresh or a change of view, since the line
// may have moved.
QPoint CentreOf(Form1& form, int row) {
  MainListView* lv = form.lvMain;
  const QModelIndex source = lv->Model()->index(row, 0);
  const QModelIndex shown = lv->Sorted()->mapFromSource(source);
  return lv->CurrentItemView()->visualRect(shown).center();
}

// Mouse events of a Qt item view are handled on its viewport, so the tests aim there. The view is
// looked up at each call because a change of view mode can make another one current.
QWidget* Viewport(Form1& form) { return form.lvMain->CurrentItemView()->viewport(); }

// Counts the logged calls where both the operation and the window match; the comparison adds 1 or
// 0 to the sum.
int CountCalls(const FakeDesktop& d, const std::string& op, Handle h) {
  int n = 0;
  for (const FakeCall& c : d.Calls()) n += c.op == op && c.handle == h;
  return n;
}

// ---- Columns ----------------------------------------------------------------------------

TEST(Columns, DefaultsAreSharesOfTheDesignWidthAndAHandleWideEnoughForItsNumbers) {
  UiFixture f;
  f.Load();
  EXPECT_EQ(f.form.ColumnWidthTwips(0), 1686);
  const QFontMetrics metrics(f.form.lvMain->DetailsView()->font());
  // 4294967295 is the largest 32-bit number, ten digits wide. Its width depends on the font in
  // use, so the test sets a lower bound in place of a fixed number.
  EXPECT_GE(f.form.ColumnWidthTwips(1), PixelsToTwips(metrics.horizontalAdvance("4294967295")));
  EXPECT_EQ(f.form.ColumnWidthTwips(2), 1264);
  EXPECT_EQ(f.form.ColumnWidthTwips(3), 1264);
  QHeaderView* header = f.form.lvMain->DetailsView()->header();
  const char* captions[] = {"Title", "Handle", "Class", "Path"};
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(header->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
  // Alignment is a set of flags and may carry a vertical part too, so the right-align bit is
  // masked out and not compared for equality.
  const auto align = f.form.lvMain->Model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole);
  EXPECT_TRUE(align.toInt() & Qt::AlignRight);
}

// The Details view's fifth column tells each window's desktop, and sorts like the others.
TEST(Columns, TheDesktopColumnShowsEachWindowsDesktopAndSorts) {
  UiFixture f;
  Handle second = f.Open("On the second desktop");
  // Desktops are numbered from 0 in the fake and from 1 in the column, so desktop 1 must read "2"
  // below.
  f.desktop.UserSetDesktop(second, 1);
  Handle everywhere = f.Open("On every desktop");
  // A sticky window is on all desktops, which the column shows as "All" in place of a number.
  f.desktop.UserSetStates(everywhere, kStateSticky, true);
  f.Load();
  // This is the model the Details view shows, so its rows are in display order. The lookup below
  // therefore goes by title and not by the order of opening.
  QAbstractItemModel* model = f.form.lvMain->DetailsView()->model();
  EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "Desktop");
  auto desktopOf = [&](const std::string& title) {
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data().toString().toStdString() == title)
        return model->index(row, 4).data().toString().toStdString();
    // A title that is not found gives a text no desktop cell holds, so a missing line can't be
    // mistaken for an empty cell.
    return std::string("not listed");
  };
  EXPECT_EQ(desktopOf("On the second desktop"), "2");
  EXPECT_EQ(desktopOf("On every desktop"), "All");
  // Calling the signal stands in for a click on the header. The section number counts from 0, and
  // so does the sort key checked next.
  f.form.lvMain->DetailsView()->header()->sectionClicked(4);
  EXPECT_EQ(f.form.lvMain->SortKey(), 4);
}

// 3001 twips is no whole number of pixels: at 15 twips each it makes 200 pixels, which would read
// back as 3000. Getting 3001 again shows that the stored value is kept until the column is really
// resized.
TEST(Columns, StoredWidthsReplaceTheDefaultsAndAreWrittenBackExactly) {
  UiFixture f;
  f.settings.Write(Setting::NameWidth, 3001.0);
  // Zero is a valid stored width and must not be taken for a missing one. The class width is not
  // stored at all, so column 2 falls back to its default of 1264.
  f.settings.Write(Setting::HandleWidth, 0.0);
  f.Load();
  EXPECT_EQ(f.form.ColumnWidthTwips(0), 3001);
  EXPECT_EQ(f.form.ColumnWidthTwips(1), 0);
  EXPECT_EQ(f.form.ColumnWidthTwips(2), 1264);
  // A column the user drags is measured anew.
  f.form.lvMain->DetailsView()->setColumnWidth(3, 100);
  // Saved as the exit saves them, through the placement.
  f.settings.Write(Setting::RememberSize, std::string("YES"));
  QtFormPort port(f.form);
  MainWindowPlacement(f.settings, port, [] { return Rect{}; }).SaveMainWindowPosition();
  EXPECT_EQ(f.settings.Number(Setting::NameWidth), 3001);
  EXPECT_EQ(f.settings.Number(Setting::HandleWidth), 0);
  EXPECT_EQ(f.settings.Number(Setting::ClassWidth), 1264);
  // The dragged column was set to 100 pixels, and 100 * 15 = 1500 twips. The other three columns
  // were not touched and keep their exact values.
  EXPECT_EQ(f.settings.Number(Setting::PathWidth), 1500);
}

// ---- View modes -------------------------------------------------------------------------

void ExpectView(Form1& form, int view) {
  // Goes through all four choices, so it also proves that the other three are unchecked. Toolbar
  // positions count from 1 and include the separators, which puts the four view buttons at 20 to
  // 23.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form.menus().mnuListViewMode[i]->isChecked(), i == view) << "menu item " << i;
    EXPECT_EQ(form.Toolbar1->ButtonAt(20 + i)->isChecked(), i == view) << "button " << 20 + i;
  }
  EXPECT_EQ(form.lvMain->CurrentView(), view);
  EXPECT_EQ(form.ViewMode(), view);
}

TEST(ViewModes, MenuItemsAndToolbarButtonsAlwaysAgree) {
  UiFixture f;
  f.Load();
  // With no view stored, the form starts in view 3, Details.
  ExpectView(f.form, 3);
  // Menu item i, then the button for a different view, then the same button twice.
  const int order[] = {2, 0, 1, 3, 1};
  for (int view : order) {
    f.form.menus().mnuListViewMode[view]->trigger();
    ExpectView(f.form, view);
    // Picks the next view and wraps round, so view 3 is followed by view 0. The button click is
    // thus a real change from what the menu has just set.
    const int other = (view + 1) % 4;
    f.form.Toolbar1->ButtonAt(20 + other)->click();
    ExpectView(f.form, other);
    // A plain checkable button would pop out on a second click and leave no view checked. The
    // button of the current view has to stay down.
    f.form.Toolbar1->ButtonAt(20 + other)->click();
    ExpectView(f.form, other);
  }
  // The same rule for the menu: choosing the current view twice must not uncheck its item.
  f.form.menus().mnuListViewMode[0]->trigger();
  f.form.menus().mnuListViewMode[0]->trigger();
  ExpectView(f.form, 0);
  EXPECT_EQ(f.form.lvMain->IconView()->viewMode(), QListView::IconMode);
}

// ---- Sorting ----------------------------------------------------------------------------

TEST(Sorting, HandlesSortAsTextAndHeaderClicksFlipTheOrder) {
  UiFixture f;
  f.Load();
  // The lines go straight into the core's list, so the test controls their text and order without
  // opening windows.
  ListView& lv = f.core.lvMain;
  lv.Add(Line("delta", "999", "Beta"));
  lv.Add(Line("alpha", "1000", "Alpha"));
  lv.Add(Line("Charlie", "99", "Gamma"));
  lv.Add(Line("bravo", "100", "Delta"));
  // Titles sort without regard to case: "Charlie" stands between "bravo" and "delta", while a
  // plain byte comparison would put its capital first.
  EXPECT_EQ(f.Shown(0), (std::vector<std::string>{"alpha", "bravo", "Charlie", "delta"}));

  f.form.menus().mnuVAI[2]->trigger();  // by Handle: the order stays ascending
  // Compared character by character, "1000" comes before "99" because 1 is less than 9. A numeric
  // sort would give 99, 100, 999, 1000.
  EXPECT_EQ(f.Shown(1), (std::vector<std::string>{"100", "1000", "99", "999"}));

  // The column number passed here counts from 1, so 1 means the title. The header signal used
  // further down counts from 0. Sorting by handle would have put alpha before bravo.
  f.form.lvMain_ColumnClick(1);
  EXPECT_EQ(f.Shown(0), (std::vector<std::string>{"delta", "Charlie", "bravo", "alpha"}));
  f.form.lvMain_ColumnClick(1);
  EXPECT_EQ(f.Shown(0), (std::vector<std::string>{"alpha", "bravo", "Charlie", "delta"}));
  // The order flips whichever header is clicked.
  emit f.form.lvMain->DetailsView()->header()->sectionClicked(2);
  // Section 2 is the class column. It comes up descending although it was not clicked before,
  // since there is one order for the whole list and not one per column.
  EXPECT_EQ(f.Shown(2), (std::vector<std::string>{"Gamma", "Delta", "Beta", "Alpha"}));
  // The menu item changes the sort key and leaves the order alone, so the titles stay descending.
  // Only the header clicks in this test flip it.
  f.form.menus().mnuVAI[1]->trigger();
  EXPECT_EQ(f.Shown(0), (std::vector<std::string>{"delta", "Charlie", "bravo", "alpha"}));

  // Lines added later take their place in the current order.
  lv.Add(Line("echo", "5"));
  // The order is still descending, so "echo" goes ahead of "delta", to the top.
  EXPECT_EQ(f.Shown(0).front(), "echo");
}

// ---- Selection --------------------------------------------------------------------------

TEST(Selection, TheListHasTheFocusAndAKeyboardSelectionCountsAsAClick) {
  UiFixture f;
  const Handle a = f.Open("Alpha");
  const Handle b = f.Open("Bravo");
  f.Load(true);
  QAbstractItemView* view = f.form.lvMain->CurrentItemView();
  // Focus arrives through the event loop, so events are pumped inside the condition until the view
  // has it. The key presses below rely on this.
  ASSERT_TRUE(WaitUntil([&] {
    QCoreApplication::processEvents();
    return QApplication::focusWidget() == view;
  }));
  // Having the focus must not select a line by itself, so the window commands are still disabled.
  EXPECT_EQ(f.core.SelectedHandle, 0u);
  EXPECT_FALSE(f.form.menus().mnuWindowActions[0]->isEnabled());

  // Home goes to the first shown line. Titles are ascending at the start, so that is Alpha, and
  // Down then leads to Bravo.
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(f.core.SelectedHandle, a);
  EXPECT_TRUE(f.form.menus().mnuWindowActions[0]->isEnabled());
  EXPECT_TRUE(f.form.menus().mnuEditCopyTitle->isEnabled());
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Minimise"));
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(f.core.SelectedHandle, b);
  // The list's own selection must move together with SelectedHandle, or commands that read the one
  // would act on a different window from those that read the other.
  EXPECT_EQ(f.core.lvMain.Item(f.core.lvMain.Selected()).text, "Bravo");
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(f.core.SelectedHandle, a);

  // In an icon view too.
  f.form.mnuListViewMode_Click(0);
  // The view is fetched again, because `view` still points to the one that was current before the
  // mode changed.
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_End);
  EXPECT_EQ(f.core.SelectedHandle, b);
}

// When a selected row is removed, a Qt view may move its current item to a neighbour. If that
// counted as a click, the next command would hit Alpha or Charlie, which the user did not choose.
TEST(Selection, ALineVanishingUnderTheSelectionSelectsNoOtherWindow) {
  UiFixture f;
  f.Open("Alpha");
  const Handle b = f.Open("Bravo");
  f.Open("Charlie");
  f.Load(true);
  QAbstractItemView* view = f.form.lvMain->CurrentItemView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Bravo")));
  ASSERT_EQ(f.core.SelectedHandle, b);
  f.desktop.Destroy(b);
  // The line goes away at the refresh, after the window itself is gone.
  f.tasks.UpdateListAll();
  EXPECT_EQ(f.RowOf("Bravo"), -1);
  // SelectedHandle keeps the handle of the destroyed window, so code that uses it must allow for a
  // window that no longer exists.
  EXPECT_EQ(f.core.SelectedHandle, b) << "only the user's own input selects";
}

// The toolbar and the menus differ on purpose here: a click on empty space disables the window
// buttons, while the Program menu items stay enabled from the earlier selection.
TEST(Selection, ClickBesideTheItemsClearsTheHandleAndTheButtonsButNotTheMenus) {
  UiFixture f;
  const Handle a = f.Open("Alpha");
  f.Load(true);
  QWidget* vp = Viewport(f.form);
  QTest::mouseClick(vp, Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Alpha")));
  ASSERT_EQ(f.core.SelectedHandle, a);
  // Three pixels inside the bottom right corner. With a single line in the list this spot is
  // empty.
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(vp->width() - 3, vp->height() - 3));
  EXPECT_EQ(f.core.SelectedHandle, 0u);
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Minimise"));
  EXPECT_TRUE(f.form.menus().mnuWindowActions[0]->isEnabled());
  EXPECT_EQ(f.core.lvMain.Selected(), -1);
}

TEST(Selection, AnUntitledLineSelectsNothing) {
  UiFixture f;
  f.Load();
  f.core.lvMain.Add(Line("", "77"));
  // A value other than zero is put in first, so the zero below shows that the click cleared it and
  // not that nothing happened.
  f.core.SelectedHandle = 5;
  // The line has a proper handle, 77. The empty title alone makes the click count as selecting
  // nothing.
  f.form.lvMain_ItemClick(0);
  EXPECT_EQ(f.core.SelectedHandle, 0u);
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Close"));
}

// ---- Buttons and menus by selection and list mode ------------------------------------------

TEST(SelectionButtons, FollowTheListMode) {
  UiFixture f;
  f.Load();
  // One row gives the list mode, the flag passed in, and the state expected of each group of
  // buttons afterwards.
  struct Case {
    const char* mode;
    bool flag;
    bool properties, windowButtons, close, show;
  };
  // With the flag on, Close and Properties work in both modes. Show belongs to the Invisible list,
  // and the six window buttons to the Visible one. With the flag off, all of them are disabled.
  const Case cases[] = {
      {"Visible", true, true, true, true, false},
      {"Visible", false, false, false, false, false},
      {"Invisible", true, true, false, true, true},
      {"Invisible", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.flag ? " on" : " off"));
    // The mode is set directly, without going through the menu, so that the result depends on
    // SetSelectionButtons alone.
    f.core.ListMode = c.mode;
    f.form.SetSelectionButtons(c.flag);
    ButtonBar& bar = *f.form.Toolbar1;
    EXPECT_EQ(bar.IsEnabled("Properties"), c.properties);
    for (const char* key : {"Minimise", "Maximise", "Centre", "Top", "Bottom", "Hide"})
      EXPECT_EQ(bar.IsEnabled(key), c.windowButtons) << key;
    EXPECT_EQ(bar.IsEnabled("Close"), c.close);
    EXPECT_EQ(bar.IsEnabled("Show"), c.show);
  }
  // The AutoHide list leaves the buttons as they are.
  f.core.ListMode = "Invisible";
  f.form.SetSelectionButtons(true);
  // Show was enabled by the call before. In either of the other two modes the next call would
  // disable it, so finding it still enabled proves that the call changed nothing.
  f.core.ListMode = "Hidden";
  f.form.SetSelectionButtons(false);
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Show"));
}

TEST(SelectionButtons, AfterARefreshOnlyTheCommandsThatNeedNoWindowAreEnabled) {
  UiFixture f;
  f.Open("Alpha");
  f.Load();
  f.form.SetUndoState(true);
  f.form.lvMain_ItemClick(0);
  f.form.menus().mnuFileRefresh->trigger();
  const std::set<std::string> enabled = {"New", "Refresh", "iconLarge", "iconSmall", "iconList",
                                         "iconDetails", "Help", "Options", "Exit"};
  ButtonBar& bar = *f.form.Toolbar1;
  for (int p = 1; p <= bar.Count(); ++p) {
    // Separators take up a position but have no button.
    if (!bar.ButtonAt(p)) continue;
    const std::string key = bar.KeyAt(p).toStdString();
    if (key == "Undo") continue;  // an undo record outlives a refresh
    // Checks both directions: a key in the set must be enabled and any other key disabled. A
    // button added to the bar later must be put in the set if it needs no selection.
    EXPECT_EQ(bar.ButtonAt(p)->isEnabled(), enabled.count(key) == 1) << key;
  }
  EXPECT_FALSE(bar.IsEnabled("Redo"));
  EXPECT_FALSE(f.form.menus().mnuEditCopyClass->isEnabled());
  EXPECT_FALSE(f.form.menus().mnuFileSaveIcon->isEnabled());
}

TEST(SelectionButtons, UndoStateEnablesUndoAndAlwaysDisablesRedo) {
  UiFixture f;
  f.Load();
  // Redo is enabled by hand first, so that finding it disabled is the work of SetUndoState(true).
  f.form.Toolbar1->SetEnabled("Redo", true);
  f.form.SetUndoState(true);
  EXPECT_TRUE(f.form.menus().mnuEditUndo->isEnabled());
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Undo"));
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Redo"));
  f.form.SetUndoState(false);
  EXPECT_FALSE(f.form.menus().mnuEditUndo->isEnabled());
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Undo"));
}

// ---- List modes -------------------------------------------------------------------------

std::vector<bool> ProgramItemsShown(Form1& form) {
  // Reads the action's own visible switch, so the menu need not be open. The result has one entry
  // per item in index order, separators included.
  std::vector<bool> out;
  for (QAction* a : form.menus().mnuWindowActions) out.push_back(a->isVisible());
  return out;
}

TEST(ListModes, MenusFollowTheModeAndTheTimerComesBack) {
  UiFixture f;
  f.Open("Shown");
  // The last argument opens the window hidden, so it belongs in the Invisible list and "Shown"
  // does not.
  f.Open("Withdrawn", "TessTest", false);
  f.Load();
  MainMenus& m = f.form.menus();
  // The timer is running before the first switch and must be running after it. Later it is stopped
  // first and must stay stopped, so a switch restores the earlier state and does not simply start
  // the timer.
  f.autoUpdate.enabled = true;

  m.mnuViewInvisible->trigger();  // F7
  EXPECT_EQ(f.core.ListMode, "Invisible");
  EXPECT_NE(f.RowOf("Withdrawn"), -1);
  EXPECT_EQ(f.RowOf("Shown"), -1);
  // The View menu offers the modes the list is not in: the item of the current mode is hidden and
  // the other one shown.
  EXPECT_TRUE(m.mnuViewVisible->isVisible());
  EXPECT_FALSE(m.mnuViewInvisible->isVisible());
  EXPECT_TRUE(m.mnuWindowAction->menuAction()->isVisible());
  std::vector<bool> onlyRestoreAndClose(12, false);
  // Index 4 is Restore and 11 is Close. The separators at 2, 6 and 10 count as items too and have
  // to be hidden along with the commands around them.
  onlyRestoreAndClose[4] = onlyRestoreAndClose[11] = true;
  EXPECT_EQ(ProgramItemsShown(f.form), onlyRestoreAndClose);
  EXPECT_TRUE(f.autoUpdate.enabled);
  EXPECT_TRUE(f.form.isEnabled());

  m.mnuViewAutoHide->trigger();  // F9
  EXPECT_EQ(f.core.ListMode, "Hidden");
  // The whole Program menu goes away in this mode, so its items need no update and keep the state
  // the Invisible list gave them.
  EXPECT_FALSE(m.mnuWindowAction->menuAction()->isVisible());
  EXPECT_TRUE(m.mnuViewVisible->isVisible());
  EXPECT_TRUE(m.mnuViewInvisible->isVisible());
  EXPECT_EQ(ProgramItemsShown(f.form), onlyRestoreAndClose) << "unchanged in the AutoHide list";

  f.autoUpdate.enabled = false;
  m.mnuViewVisible->trigger();  // F6
  EXPECT_EQ(f.core.ListMode, "Visible");
  EXPECT_NE(f.RowOf("Shown"), -1);
  EXPECT_FALSE(m.mnuViewVisible->isVisible());
  EXPECT_TRUE(m.mnuViewInvisible->isVisible());
  EXPECT_EQ(ProgramItemsShown(f.form), std::vector<bool>(12, true));
  EXPECT_FALSE(f.autoUpdate.enabled);
}

TEST(ListModes, ShortcutsReachTheModes) {
  UiFixture f;
  f.Load(true);
  QWidget* view = f.form.lvMain->CurrentItemView();
  // The keys are sent to the list and not to the menu, because the list has the focus in normal
  // use and must let these shortcuts through.
  QTest::keyClick(view, Qt::Key_F7);
  EXPECT_EQ(f.core.ListMode, "Invisible");
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F9);
  EXPECT_EQ(f.core.ListMode, "Hidden");
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F6);
  EXPECT_EQ(f.core.ListMode, "Visible");
}

// ---- The list's mouse -------------------------------------------------------------------

TEST(ListMouse, ShiftOrCtrlClickAsksForPropertiesOtherModifiersDoNot) {
  UiFixture f;
  const Handle a = f.Open("Alpha");
  f.Load(true);
  int asked = 0;
  // The handler replaces the properties dialog with a counter.
  f.form.SetPropertiesHandler([&] { ++asked; });
  const QPoint at = CentreOf(f.form, f.RowOf("Alpha"));
  struct Case {
    Qt::KeyboardModifiers mods;
    int asks;
  };
  // Exactly one of Shift and Ctrl asks for the properties. Both together count as another
  // combination and ask for nothing.
  const Case cases[] = {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 1},
                        {Qt::ShiftModifier | Qt::ControlModifier, 0}, {Qt::AltModifier, 0},
                        {Qt::NoModifier, 0}};
  for (const Case& c : cases) {
    asked = 0;
    QTest::mouseClick(Viewport(f.form), Qt::LeftButton, c.mods, at);
    EXPECT_EQ(asked, c.asks) << c.mods.toInt();
    // Ctrl-click on a selected line deselects it in a Qt single-selection view. By the second case
    // Alpha is already selected, so this checks that the list does not behave that way.
    EXPECT_EQ(f.core.SelectedHandle, a) << "the line stays selected";
  }
}

TEST(ListMouse, RightClickPopsUpTheProgramMenuOnlyWithASelection) {
  UiFixture f;
  f.Open("Alpha");
  f.Load(true);
  QMenu* program = f.form.menus().mnuListPopup;
  // QTest's mouse click does not produce a context menu event by itself, so one is built here with
  // its local and global position. sendEvent delivers it before it returns, so the menu can be
  // checked at once.
  auto rightClick = [&](QPoint at) {
    QWidget* vp = Viewport(f.form);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &e);
  };
  const QPoint empty(Viewport(f.form)->width() - 3, Viewport(f.form)->height() - 3);
  rightClick(empty);
  EXPECT_FALSE(program->isVisible());

  // The left click selects the line first; the right click alone is not relied on to do so.
  QTest::mouseClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, 0));
  rightClick(CentreOf(f.form, 0));
  EXPECT_TRUE(program->isVisible());
  // The Program menu's items, and Window Properties after them.
  const QList<QAction*> items = program->actions();
  const QList<QAction*> programItems = f.form.menus().mnuWindowAction->actions();
  ASSERT_EQ(items.size(), programItems.size() + 2);  // a separator, then Properties
  // The lists hold pointers, so this compares the action objects themselves. Sharing them keeps
  // captions, enabled states and handlers the same in both menus.
  EXPECT_EQ(items.mid(0, programItems.size()), programItems);
  EXPECT_EQ(items.last(), f.form.menus().mnuFileProperties);
  EXPECT_EQ(items.last()->text(), "&Properties...");
  EXPECT_TRUE(items.last()->isEnabled());
  // Closed again, or the last check would see the menu left over from this right click.
  program->hide();

  f.form.mnuViewAutoHide_Click();
  // A selection is put in by hand, so that the missing menu can only be due to the list mode and
  // not to an empty selection.
  f.core.SelectedHandle = f.core.lstAll.Item(0).data;
  rightClick(empty);
  EXPECT_FALSE(program->isVisible()) << "never in the AutoHide list";
}

TEST(ListMouse, DoubleClickShowsAndRaisesTheSelectedWindow) {
  UiFixture f;
  const Handle a = f.Open("Alpha");
  f.Load(true);
  f.desktop.ShowWindow(a, ShowCommand::ShowMinimized);
  // Minimising the window has itself gone through ShowWindow, so the log is emptied before the
  // calls that matter are counted.
  f.desktop.ClearCalls();
  // A real double-click starts with a press and a release.
  QTest::mouseClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, 0));
  QTest::mouseDClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, 0));
  EXPECT_GE(CountCalls(f.desktop, "ShowWindow", a), 1);
  EXPECT_GE(CountCalls(f.desktop, "BringWindowToTop", a), 1);
  // The window was minimised above, so showing it must also restore it.
  EXPECT_FALSE(f.desktop.IsIconic(a));
}

TEST(ListMouse, DoubleClickInTheAutoHideListReleasesTheWindowFromItsRule) {
  UiFixture f;
  // Both windows start hidden, as a rule would leave them. The first is matched by its title and
  // the second by its class, since a title with a clock in it changes.
  const Handle byName = f.Open("Notes", "Editor", false);
  const Handle byClass = f.Open("Clock 12:00", "Clockish", false);
  f.Load(true);
  f.profile.WriteINIString("Notes", "Visible", "1", f.profile.INIFile());
  // This rule's section is named after the class. No section is named after the title "Clock
  // 12:00", so the release has to find the rule through the class.
  f.profile.WriteINIString("Clockish", "Visible", "1", f.profile.INIFile());
  f.core.lstHidden.AddItem("Notes", byName);
  f.core.lstHidden.AddItem("Clock 12:00", byClass);
  f.form.mnuViewAutoHide_Click();
  ASSERT_EQ(f.core.lvMain.Count(), 2);

  QTest::mouseClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Clock 12:00")));
  QTest::mouseDClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Clock 12:00")));
  // Releasing writes "0" to the section of the rule that matched. The other rule must keep its
  // "1", and its window must stay hidden.
  EXPECT_EQ(f.profile.PeekINIString("Clockish", "Visible", "", f.profile.INIFile()), "0");
  EXPECT_EQ(f.profile.PeekINIString("Notes", "Visible", "", f.profile.INIFile()), "1");
  EXPECT_EQ(f.core.lstHidden.Count(), 1);
  EXPECT_EQ(f.core.lstHidden.Item(0).data, byName);
  // One window is still hidden by a rule, so the list stays in the AutoHide mode. It leaves that
  // mode after the last release.
  EXPECT_EQ(f.core.ListMode, "Hidden");
  // Released, it is shown again (nothing else would ever offer it back), normally, where it was.
  EXPECT_TRUE(f.desktop.IsVisible(byClass));
  EXPECT_FALSE(f.desktop.IsIconic(byClass));
  // The window was opened without a position, so the default rectangle of the fake's spec is where
  // it was.
  EXPECT_EQ(f.desktop.WindowRect(byClass), FakeWindowSpec{}.rect);
  EXPECT_FALSE(f.desktop.IsVisible(byName));

  QTest::mouseClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Notes")));
  QTest::mouseDClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, f.RowOf("Notes")));
  EXPECT_EQ(f.profile.PeekINIString("Notes", "Visible", "", f.profile.INIFile()), "0");
  EXPECT_TRUE(f.desktop.IsVisible(byName));
  EXPECT_EQ(f.core.lstHidden.Count(), 0);
  // With no hidden window left the AutoHide list would be empty, so the program goes back to the
  // Visible list and disables the menu item that leads here.
  EXPECT_EQ(f.core.ListMode, "Visible");
  EXPECT_FALSE(f.form.menus().mnuViewAutoHide->isEnabled());
}

// Two windows a wildcard rule hid: after a release and a refresh the other row still names the
// rule, and releasing it writes the rule's section, never one named after its class.
TEST(ListMouse, AutoHideRowsKeepTheirRuleThroughAReleaseAndARefresh) {
  UiFixture f;
  // Both windows share a class and differ in title, and the one wildcard section below covers
  // both.
  const Handle one = f.Open("hide me 1", "XTerm", false);
  const Handle two = f.Open("hide me 2", "XTerm", false);
  f.Load(true);
  const std::string& ini = f.profile.INIFile();
  f.profile.WriteINIString("hide me*", "Visible", "1", ini);
  // The entry's text is the rule and not the window's title. It is what tells a later release
  // which section to write.
  f.core.lstHidden.AddItem("hide me*", one);
  f.core.lstHidden.AddItem("hide me*", two);
  f.form.mnuViewAutoHide_Click();
  ASSERT_EQ(f.core.lvMain.Count(), 2);
  for (Handle h : {one, two}) {
    // Both rows read "hide me*", so a search by text could not tell them apart. The row is found
    // by its handle.
    int row = -1;
    for (int i = 0; i < f.core.lvMain.Count(); ++i)
      if (ParseHandle(f.core.lvMain.Item(i).handle) == h) row = i;
    ASSERT_GE(row, 0);
    // On the second pass this comes after a release and a refresh. Had the refresh put the
    // window's title here, the rule's name would be lost.
    EXPECT_EQ(f.core.lvMain.Item(row).text, "hide me*");
    QTest::mouseClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, row));
    QTest::mouseDClick(Viewport(f.form), Qt::LeftButton, {}, CentreOf(f.form, row));
    EXPECT_TRUE(f.desktop.IsVisible(h));
    // Refreshes between the two releases, which is the step that could rebuild the remaining row
    // from the window itself.
    f.tasks.UpdateListAll();
  }
  EXPECT_EQ(f.profile.PeekINIString("hide me*", "Visible", "", ini), "0");
  // Falling back to the class, as the Clockish window does in the test above, would have left a
  // value in this section.
  EXPECT_EQ(f.profile.PeekINIString("XTerm", "Visible", "", ini), "");
  EXPECT_EQ(f.core.lstHidden.Count(), 0);
}

// ---- Bars, layout, minimising -----------------------------------------------------------

TEST(Bars, SwitchesAreStoredAsMinusOneAndZeroAndReadAtLoad) {
  UiFixture f;
  // Written before Load, which is when the switches are read. The other two bars have no stored
  // value and are shown.
  f.settings.Write(Setting::ShowSidebar, 0.0);
  f.Load(true);
  MainMenus& m = f.form.menus();
  EXPECT_TRUE(f.form.SideBar->isHidden());
  EXPECT_FALSE(m.mnuViewSidebar->isChecked());
  EXPECT_FALSE(f.form.Toolbar1->isHidden());

  m.mnuViewToolbar->trigger();
  EXPECT_TRUE(f.form.Toolbar1->isHidden());
  EXPECT_FALSE(m.mnuViewToolbar->isChecked());
  // Off is stored as 0 and on as -1, the number Visual Basic uses for True. Code that reads the
  // setting should test for non-zero and not for 1.
  EXPECT_EQ(f.settings.Number(Setting::ShowToolbar), 0);
  m.mnuViewToolbar->trigger();
  EXPECT_FALSE(f.form.Toolbar1->isHidden());
  EXPECT_TRUE(m.mnuViewToolbar->isChecked());
  EXPECT_EQ(f.settings.Number(Setting::ShowToolbar), -1);
  m.mnuViewStatusbar->trigger();
  EXPECT_TRUE(f.form.StatusBar1->isHidden());
  EXPECT_EQ(f.settings.Number(Setting::ShowStatusbar), 0);
}

TEST(Layout, StatusPanelOneTakesTheWidthLessTheSwitchPanelsShare) {
  UiFixture f;
  f.Load(true);
  f.form.resize(700, 300);
  QCoreApplication::processEvents();
  // 700 pixels are 10500 twips. Less the 2800 for the other panels that leaves 7700, or 513 whole
  // pixels.
  EXPECT_EQ(f.form.statusPanel1->width(), TwipsToPixels(PixelsToTwips(700) - 2800));
  const int before = f.form.statusPanel1->width();
  // 150 pixels are 2250 twips, less than the 2800 set aside, so the subtraction would give a
  // negative width.
  f.form.resize(150, 300);  // too narrow: the panel keeps its width
  QCoreApplication::processEvents();
  // The form may refuse to become as narrow as asked. The check applies only if the real width
  // leaves nothing for the panel, which is the case up to 186 pixels.
  if (f.form.width() * 15 <= 2800) {
    EXPECT_EQ(f.form.statusPanel1->width(), before);
  }
}

TEST(Minimise, GoesToTheTrayUnlessMinimiseToTrayIsNo) {
  struct Case {
    const char* stored;  // nullptr: no value
    bool toTray;
  };
  // Only "no", in either case, turns the tray off. A missing or an empty value counts as yes.
  const Case cases[] = {{nullptr, true}, {"YES", true}, {"no", false}, {"No", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    // A new fixture for each case, so that no setting, tray count or minimised state carries over
    // from the one before.
    UiFixture f;
    if (c.stored) f.settings.Write(Setting::MinimiseToTray, std::string(c.stored));
    int trayed = 0;
    f.form.SetTrayHandler([&] {
      ++trayed;
      return true;
    });
    f.Load(true);
    f.form.showMinimized();
    // Either result ends the wait, so a wrong one shows up in the check below and not as a
    // timeout.
    ASSERT_TRUE(WaitUntil([&] {
      QCoreApplication::processEvents();
      return trayed > 0 || f.form.isMinimized();
    }));
    // The window may report itself minimised before the tray handler has run. One more round of
    // events lets a late call be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(trayed > 0, c.toTray);
  }
}

TEST(Exit, F10AndExitCloseThroughTheUnloadHandlerWhichMayCancel) {
  UiFixture f;
  f.Load(true);
  int asked = 0;
  // Captured by reference, so the same handler can refuse the first close and permit the second.
  bool allow = false;
  f.form.SetUnloadHandler([&] {
    ++asked;
    return allow;
  });
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F10);
  // The handler is asked once per attempt to close. Its false keeps the window open, and the next
  // attempt asks again.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.form.isVisible()) << "cancelled";
  allow = true;
  f.form.menus().mnuFileExit->trigger();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(f.form.isVisible());
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

TEST(ListIcons, TheProgramsPictureFromTheIconCacheKeepsItsColours) {
  UiFixture f;
  ArgbImage picture;
  picture.width = 2;
  picture.height = 1;
  // One opaque and one half-transparent pixel, written as alpha, red, green, blue, so that a lost
  // alpha channel or swapped colours would show.
  picture.pixels = {0xFF112233u, 0x80FF0000u};  // opaque blue-grey, half-transparent red
  const std::string program = f.Program("client");
  // The picture is registered under the program's path and not under a window, so both windows
  // below can share it.
  f.desktop.SetProgramIcon(program, picture);
  f.Open("Alpha");
  f.Open("Bravo");
  f.Load();
  TaskListModel* model = f.form.lvMain->Model();
  // RowOf counts rows of the unsorted model, so the index is made on that model and not on the
  // sorted one the view shows.
  const QIcon a = qvariant_cast<QIcon>(model->data(model->index(f.RowOf("Alpha"), 0), Qt::DecorationRole));
  const QIcon b = qvariant_cast<QIcon>(model->data(model->index(f.RowOf("Bravo"), 0), Qt::DecorationRole));
  ASSERT_FALSE(a.isNull());
  // Equal cache keys mean that both lines hold the same shared icon and not two copies of one
  // picture.
  EXPECT_EQ(a.cacheKey(), b.cacheKey()) << "one picture per program";
  // Asked for at its own size, so no scaling mixes the two pixels, and converted so that they can
  // be read as plain ARGB.
  const QImage shown = a.pixmap(QSize(2, 1)).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown.pixel(0, 0), 0xFF112233u);
  // Half-transparent colours may be rounded when a pixmap stores them multiplied by alpha. A full
  // red channel survives that, so alpha and red are checked apart and not as one exact value.
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0x80);
  EXPECT_EQ(qRed(shown.pixel(1, 0)), 0xFF);
  EXPECT_TRUE(model->data(model->index(0, 1), Qt::DecorationRole).isNull()) << "only the title has one";
}

}  // namespace
}  // namespace tess::test
