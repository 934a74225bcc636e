// Menu items, toolbar buttons and keys reach their commands; the status bar's switch panels.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QLabel>
#include <QToolButton>
#include <functional>
#include <optional>

#include "UiFixture.h"

namespace tess::test {
namespace {

// The first window-system call made on `h`, as "op arg0" ("op" when it has no arguments).
std::string FirstCallOn(const FakeDesktop& d, Handle h) {
  // The log is searched in call order and later calls on the window are ignored. An untouched
  // window gives "(none)", which the negative test compares against.
  for (const FakeCall& c : d.Calls())
    if (c.handle == h) return c.args.empty() ? c.op : c.op + " " + std::to_string(c.args[0]);
  return "(none)";
}

// One way to start a command, with the text FirstCallOn must then return for the selected window.
struct Route {
  const char* name;
  std::function<void(Form1&)> fire;
  const char* call;
};

// The index is captured by value because the returned function runs long after this call has
// ended.
std::function<void(Form1&)> Item(int command) {
  return [command](Form1& f) { f.menus().mnuWindowActions[command]->trigger(); };
}
// This calls the form's click handler directly, without the widget; the "pressed Minimise" route
// covers a click on the button itself. Only the pointer is captured, so the key must outlive the
// function, as a string literal does.
std::function<void(Form1&)> Button(const char* key) {
  return [key](Form1& f) { f.Toolbar1_ButtonClick(key); };
}

TEST(Routing, ProgramMenuAndToolbarButtonsRunTheirCommandsOnTheSelectedWindow) {
  const Route routes[] = {
      {"On Top", Item(0), "SetWindowPos -1"},
      {"At Bottom", Item(1), "SetWindowPos 1"},
      {"Set Focus", Item(3), "BringWindowToTop"},
      {"Restore", Item(4), "ShowWindow 1"},
      {"Hide", Item(5), "ShowWindow 0"},
      {"Centre", Item(7), "MoveWindow 360"},
      {"Minimise", Item(8), "ShowWindow 2"},
      {"Maximise", Item(9), "ShowWindow 3"},
      {"Close", Item(11), "RequestClose"},
      {"button Top", Button("Top"), "SetWindowPos -1"},
      {"button Bottom", Button("Bottom"), "SetWindowPos 1"},
      {"button Show", Button("Show"), "ShowWindow 1"},
      {"button Hide", Button("Hide"), "ShowWindow 0"},
      {"button Centre", Button("Centre"), "MoveWindow 360"},
      {"button Minimise", Button("Minimise"), "ShowWindow 2"},
      {"button Maximise", Button("Maximise"), "ShowWindow 3"},
      {"button Close", Button("Close"), "RequestClose"},
      {"pressed Minimise", [](Form1& f) { f.Toolbar1->Button("Minimise")->click(); },
       "ShowWindow 2"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    // A fresh fixture for each route keeps a window that was hidden, moved or closed from
    // influencing the next one.
    UiFixture f;
    f.desktop.SetScreen(1024, 768);
    const Handle target = f.Open("Target");  // 304 wide: centred at x 360
    f.Open("Other");
    f.Load();
    // Selecting comes before the log is cleared, so whatever is logged afterwards was caused by
    // the command alone.
    f.form.lvMain_ItemClick(f.RowOf("Target"));
    f.desktop.ClearCalls();
    r.fire(f.form);
    EXPECT_EQ(FirstCallOn(f.desktop, target), r.call);
  }
}

// No line is clicked after Load, so the menu item and the toolbar key have no window to act on; a
// key that no button has must be ignored as well.
TEST(Routing, NothingSelectedOrAnUntitledLineRunsNothing) {
  UiFixture f;
  const Handle target = f.Open("Target");
  f.Load();
  f.desktop.ClearCalls();
  f.form.menus().mnuWindowActions[8]->trigger();
  f.form.Toolbar1_ButtonClick("Hide");
  f.form.Toolbar1_ButtonClick("NoSuchKey");
  EXPECT_EQ(FirstCallOn(f.desktop, target), "(none)");
}

TEST(Routing, EditShortcutsCopyFromTheSelectedLine) {
  UiFixture f;
  const Handle target = f.Open("Target", "TargetClass");
  f.Load(true);
  QWidget* list = f.form.lvMain->CurrentItemView();
  // Home moves to the first line, and the assertion after it makes sure that this selected the
  // target before anything is copied.
  QTest::keyClick(list, Qt::Key_Home);
  ASSERT_EQ(f.core.SelectedHandle, target);
  struct Case {
    Qt::Key key;
    std::string text;
  };
  // The handle is expected with a space in front, so a handle of 42 would be copied as " 42".
  const Case cases[] = {{Qt::Key_T, "Target"},
                        {Qt::Key_C, "TargetClass"},
                        {Qt::Key_P, f.core.lvMain.Item(0).path},
                        {Qt::Key_H, " " + std::to_string(target)}};
  for (const Case& c : cases) {
    // Emptied each time, so a shortcut that does nothing cannot pass on text left by the previous
    // one.
    f.clipboard.text.clear();
    QTest::keyClick(list, c.key, Qt::ControlModifier);
    EXPECT_EQ(f.clipboard.text, c.text) << "Ctrl+" << char(c.key);
  }
}

// After each step exactly one of the two buttons is enabled: the minimise enables Undo, undoing it
// enables Redo, and redoing it enables Undo again.
TEST(Routing, UndoAndRedoButtonsRunTheSameUndoAndSwapTheirStates) {
  UiFixture f;
  const Handle target = f.Open("Target");
  f.Load();
  f.form.lvMain_ItemClick(0);
  ButtonBar& bar = *f.form.Toolbar1;
  bar.Button("Minimise")->click();
  ASSERT_TRUE(f.desktop.IsIconic(target));
  EXPECT_TRUE(bar.IsEnabled("Undo"));
  EXPECT_FALSE(bar.IsEnabled("Redo"));

  bar.Button("Undo")->click();
  EXPECT_FALSE(f.desktop.IsIconic(target));
  EXPECT_FALSE(bar.IsEnabled("Undo"));
  EXPECT_TRUE(bar.IsEnabled("Redo"));

  bar.Button("Redo")->click();
  EXPECT_TRUE(f.desktop.IsIconic(target));
  EXPECT_TRUE(bar.IsEnabled("Undo"));
  EXPECT_FALSE(bar.IsEnabled("Redo"));

  // The menu's "&Undo" is the same command.
  f.form.menus().mnuEditUndo->trigger();
  EXPECT_FALSE(f.desktop.IsIconic(target));
}

// Each caption shows what the next use will do: after the first F2 it offers the undo, and the
// second F2 restores the windows and brings the plain caption back. F3 and the menu item share one
// state in the same way for hiding.
TEST(Routing, ToolsItemsRunAndUndoMinimiseAllAndHideAllByTheirCaptions) {
  UiFixture f;
  const Handle a = f.Open("Alpha");
  const Handle b = f.Open("Bravo");
  f.Load(true);
  MainMenus& m = f.form.menus();
  QWidget* list = f.form.lvMain->CurrentItemView();

  QTest::keyClick(list, Qt::Key_F2);
  EXPECT_TRUE(f.desktop.IsIconic(a));
  EXPECT_TRUE(f.desktop.IsIconic(b));
  EXPECT_EQ(m.mnuToolsMinimiseAll->text(), "Undo &Minimise All");
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F2);
  EXPECT_FALSE(f.desktop.IsIconic(a));
  EXPECT_EQ(m.mnuToolsMinimiseAll->text(), "&Minimise All");

  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F3);
  EXPECT_FALSE(f.desktop.IsVisible(a));
  EXPECT_EQ(m.mnuToolsHideAll->text(), "Undo &Hide All");
  m.mnuToolsHideAll->trigger();
  EXPECT_TRUE(f.desktop.IsVisible(a));
  EXPECT_EQ(m.mnuToolsHideAll->text(), "&Hide All");

  // The tray's items decide by what is saved, and name themselves accordingly.
  m.mnuTrayMA->trigger();
  EXPECT_TRUE(f.desktop.IsIconic(b));
  EXPECT_EQ(m.mnuTrayMA->text(), "Undo &Minimise All");
}

TEST(Routing, RefreshByKeyAndByButtonPicksUpNewWindows) {
  UiFixture f;
  f.Load(true);
  f.Open("Late");
  // The list does not follow the desktop by itself; a window opened after Load has no row until a
  // refresh.
  EXPECT_EQ(f.RowOf("Late"), -1);
  QTest::keyClick(f.form.lvMain->CurrentItemView(), Qt::Key_F5);
  EXPECT_NE(f.RowOf("Late"), -1);
  f.Open("Later");
  f.form.Toolbar1->Button("Refresh")->click();
  EXPECT_NE(f.RowOf("Later"), -1);
}

TEST(Routing, EditingATitleInPlaceRenamesTheWindowAndAnEmptyTextCancels) {
  UiFixture f;
  const Handle target = f.Open("Old name");
  f.Open("Other");
  f.Load();
  QAbstractItemModel* model = f.form.lvMain->Sorted();
  // RowOf is used as a row of the source model, while editing goes through the sorted one. Without
  // this mapping the edit could land on a different line whenever sorting changes the order.
  const QModelIndex shown =
      f.form.lvMain->Sorted()->mapFromSource(f.form.lvMain->Model()->index(f.RowOf("Old name"), 0));
  EXPECT_TRUE(model->flags(shown) & Qt::ItemIsEditable);

  // An empty text makes setData return false and leaves the real window's title alone.
  EXPECT_FALSE(model->setData(shown, QString(), Qt::EditRole));
  EXPECT_EQ(f.desktop.Title(target), "Old name");

  EXPECT_TRUE(model->setData(shown, QString("New name"), Qt::EditRole));
  EXPECT_EQ(f.desktop.Title(target), "New name");
  EXPECT_NE(f.RowOf("New name"), -1);
  EXPECT_EQ(f.core.SelectedHandle, target) << "the edited line is the selected one";
  // The rename is recorded like any other command, so the ordinary Undo item restores the old
  // title.
  f.form.menus().mnuEditUndo->trigger();
  EXPECT_EQ(f.desktop.Title(target), "Old name");
}

// ---- Switch panels ----------------------------------------------------------------------

std::string PictureOf(Form1& form, int panel) {
  // The picture's name is read from a property on the panel, which spares the tests from comparing
  // pixels.
  return form.Panel(panel)->property("tessPicture").toString().toStdString();
}

TEST(SwitchPanels, ShowTheSwitchesAndFlipThemOnADoubleClick) {
  UiFixture f;
  // Written before Load, so that the panels' first state has to come from the stored setting.
  f.settings.Write(Setting::AutoPlace, std::string("ON"));
  f.Load(true);
  ASSERT_EQ(f.form.PanelCount(), 6);
  EXPECT_EQ(f.form.Tooltip(4), "AutoUpdate disabled");
  EXPECT_EQ(f.form.Tooltip(5), "AutoPlace enabled");
  EXPECT_EQ(f.form.Tooltip(6), "AutoFit disabled");
  // A switch that is off shows "dot", and one that is on shows its own colour: blue for panel 4,
  // red for 5 and green for 6.
  EXPECT_EQ(PictureOf(f.form, 4), "dot");
  EXPECT_EQ(PictureOf(f.form, 5), "red");
  EXPECT_FALSE(f.form.Panel(6)->pixmap().isNull());

  // Turning AutoFit on also turns AutoUpdate on, in the settings, the picture and the running
  // state.
  QTest::mouseDClick(f.form.Panel(6), Qt::LeftButton);
  EXPECT_EQ(f.settings.Text(Setting::AutoFit), "On");
  EXPECT_EQ(f.settings.Upper(Setting::AutoUpdate), "ON");
  EXPECT_EQ(PictureOf(f.form, 6), "green");
  EXPECT_EQ(PictureOf(f.form, 4), "blue");
  EXPECT_TRUE(f.autoUpdate.enabled);

  // The dependency works the other way too: switching AutoUpdate off takes AutoFit down with it.
  QTest::mouseDClick(f.form.Panel(4), Qt::LeftButton);
  EXPECT_EQ(f.form.Tooltip(4), "AutoUpdate disabled");
  EXPECT_EQ(f.form.Tooltip(6), "AutoFit disabled");
  EXPECT_FALSE(f.autoUpdate.enabled);

  // Panel 1 carries no switch, so a double click there must leave the setting as it was.
  const std::string before = f.settings.Text(Setting::AutoPlace);
  QTest::mouseDClick(f.form.Panel(1), Qt::LeftButton);
  EXPECT_EQ(f.settings.Text(Setting::AutoPlace), before);
  EXPECT_EQ(f.form.PanelCount(), 6);
}

}  // namespace
}  // namespace tess::test
