// The menu tree, the two button bars and the menu pictures as the user sees them.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <set>

#include "UiFixture.h"
#include "widgets/Pictures.h"

namespace tess::test {
namespace {

// Writes one row per item and goes into a submenu directly after its own row, with the caption
// added to the path. "by &Title" thus becomes "&View/Arrange &Icons | by &Title". Hidden items are
// listed with a mark and not left out.
void AppendRows(const QMenu* menu, const std::string& path, std::vector<std::string>& rows) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      rows.push_back(path + " | -");
      continue;
    }
    std::string row = path + " | " + a->text().toStdString();
    // The portable form keeps the key names in English, so the rows do not change with the
    // language or the platform.
    if (!a->shortcut().isEmpty())
      row += " | " + a->shortcut().toString(QKeySequence::PortableText).toStdString();
    if (!a->isVisible()) row += " (hidden)";
    rows.push_back(row);
    if (a->menu()) AppendRows(a->menu(), path + "/" + a->text().toStdString(), rows);
  }
}

std::vector<std::string> MenuRows(Form1& form) {
  std::vector<std::string> rows;
  for (QAction* top : form.menuBar()->actions()) {
    std::string name = top->text().toStdString();
    // The mark goes on the heading's own row and not into the path, so items under the hidden Tray
    // menu read "Tray | ..." without it.
    rows.push_back(name + (top->isVisible() ? "" : " (hidden)"));
    AppendRows(top->menu(), name, rows);
  }
  return rows;
}

TEST(Menus, EveryCaptionMnemonicAndShortcutOfTheTree) {
  UiFixture f;
  // The rows are compared in order, so moving an item fails the test just as renaming one does.
  // The form has not been loaded, so these are the states it is built with: Visible is hidden
  // because that list is the one shown first.
  const std::vector<std::string> expected = {
      "&File",
      "&File | &New... | Ctrl+N",
      "&File | &Save Icon... | Ctrl+S",
      "&File | -",
      "&File | &Run...",
      "&File | &Properties...",
      "&File | -",
      "&File | Re&fresh | F5",
      "&File | -",
      "&File | E&xit",
      "&Edit",
      "&Edit | &Undo | Ctrl+Z",
      "&Edit | -",
      "&Edit | Copy &Title | Ctrl+T",
      "&Edit | Copy &Class | Ctrl+C",
      "&Edit | Copy &Path | Ctrl+P",
      "&Edit | Copy &Handle | Ctrl+H",
      "&View",
      "&View | Toolbar",
      "&View | Statusbar",
      "&View | Sidebar",
      "&View | -",
      "&View | Lar&ge Icons",
      "&View | S&mall Icons",
      "&View | &List",
      "&View | &Details",
      "&View | -",
      "&View | Arrange &Icons",
      "&View/Arrange &Icons | by &Title",
      "&View/Arrange &Icons | by &Handle",
      "&View/Arrange &Icons | by &Class",
      "&View/Arrange &Icons | by &Path",
      "&View | Li&ne Up Icons",
      "&View | -",
      "&View | &Shrink | F8",
      "&View | Always On Top",
      "&View | -",
      "&View | &Visible | F6 (hidden)",
      "&View | &InVisible | F7",
      "&View | Auto&Hide List | F9",
      "&View | -",
      "&View | &Options",
      "&View/&Options | &General... | Ctrl+F1",
      "&View/&Options | &Position... | Ctrl+F2",
      "&View/&Options | &Windows to disable... | Ctrl+F3",
      "&View/&Options | &AutoPlace... | F4",
      "&View/&Options | &AutoFit... | Ctrl+F5",
      "&Tools",
      "&Tools | &Minimise All | F2",
      "&Tools | &Hide All | F3",
      "&Tools | -",
      "&Tools | Shut &down",
      "&Tools | Restart &Computer",
      "&Tools | Exit to &DOS",
      "&Tools | &Log on as new user",
      "&Tools | Misc",
      "&Tools/Misc | Start...",
      "&Tools/Misc | Screensaver",
      "&Tools/Misc | Hide Taskbar",
      "&Tools/Misc | Hide Desktop",
      "&Program",
      "&Program | On Top",
      "&Program | At Bottom",
      "&Program | -",
      "&Program | Set &Focus",
      "&Program | &Restore",
      "&Program | &Hide",
      "&Program | -",
      "&Program | &Centre",
      "&Program | Mi&nimise",
      "&Program | Ma&ximise",
      "&Program | -",
      "&Program | &Close",
      "&Program | -",
      "&Program | Show All Hidden &Windows",
      "&Help",
      "&Help | Contents | F1",
      "&Help | Search",
      "&Help | -",
      "&Help | About",
      "Tray (hidden)",
      "Tray | &Show Main Window",
      "Tray | -",
      "Tray | &Minimise All",
      "Tray | &Hide All",
      "Tray | Show All Hidden &Windows",
      "Tray | -",
      "Tray | Shutdown",
      "Tray | Restart Computer",
      "Tray | Exit to DOS",
      "Tray | Log on as new user",
      "Tray | -",
      "Tray | &Options...",
      "Tray | &Help",
      "Tray | &About",
      "Tray | -",
      "Tray | E&xit",
  };
  EXPECT_EQ(MenuRows(f.form), expected);
}

TEST(Menus, DesignStatesOfTheSwitchesAndUndo) {
  UiFixture f;
  MainMenus& m = f.form.menus();
  EXPECT_FALSE(m.mnuEditUndo->isEnabled());
  for (QAction* a : {m.mnuViewToolbar, m.mnuViewStatusbar, m.mnuViewSidebar})
    EXPECT_TRUE(a->isCheckable() && a->isChecked()) << a->text().toStdString();
  EXPECT_TRUE(m.mnuListViewMode[3]->isChecked());
}

// The position is given by the row's place in the list. For a separator the tooltip and the
// enabled state are not looked at.
struct ButtonRowExpect {
  const char* key;  // "" for a separator
  const char* tooltip;
  bool enabled;
};

void ExpectBar(const ButtonBar& bar, const std::vector<ButtonRowExpect>& rows) {
  // Stops here if the counts differ, since the loop below would otherwise read past the end of the
  // expected rows.
  ASSERT_EQ(bar.Count(), static_cast<int>(rows.size()));
  for (int p = 1; p <= bar.Count(); ++p) {
    // Bar positions count from 1 and the vector from 0.
    const ButtonRowExpect& r = rows[p - 1];
    SCOPED_TRACE("position " + std::to_string(p));
    EXPECT_EQ(bar.KeyAt(p).toStdString(), r.key);
    QToolButton* b = bar.ButtonAt(p);
    // A separator has an empty key and a null button, so the row is finished before the button is
    // used.
    if (!*r.key) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip().toStdString(), r.tooltip);
    EXPECT_EQ(b->isEnabled(), r.enabled);
    // The buttons show a picture alone; their name is given by the tooltip.
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_TRUE(b->autoRaise()) << "made flat once at load";
    // The pictures are optional in a build, so icons are checked only if the toolbar resources are
    // there.
    if (QFile::exists(":/toolbar/New.svg")) {
      EXPECT_FALSE(b->icon().isNull());
    }
  }
}

// The order matters beyond looks: the view buttons are reached by position, with iconLarge at 20,
// so a button or separator added ahead of them shifts those numbers. The disabled ones act on a
// selected window or on an undo record, and there is neither yet.
TEST(Bars, ToolbarPositionsKeysTooltipsAndStatesAtLoad) {
  UiFixture f;
  ExpectBar(*f.form.Toolbar1,
            {{"New", "Make a new AutoPlace entry with the Window Wizard", true},
             {"", "", true},
             {"Refresh", "Refresh", true},
             {"Properties", "Properties", false},
             {"", "", true},
             {"Undo", "Undo", false},
             {"Redo", "Redo", false},
             {"", "", true},
             {"Minimise", "Minimise", false},
             {"Maximise", "Maximise", false},
             {"Close", "Close", false},
             {"Centre", "Centre", false},
             {"", "", true},
             {"Top", "On Top", false},
             {"Bottom", "At Bottom", false},
             {"", "", true},
             {"Hide", "Hide", false},
             {"Show", "Show", false},
             {"", "", true},
             {"iconLarge", "Large Icon View", true},
             {"iconSmall", "Small Icon View", true},
             {"iconList", "List View", true},
             {"iconDetails", "Details View", true},
             {"", "", true},
             {"Help", "Help", true},
             {"Options", "Options", true},
             {"", "", true},
             {"Exit", "Exit", true}});
}

// Unlike the toolbar's, these buttons are enabled even with nothing selected.
TEST(Bars, SidebarPositionsAllEnabled) {
  UiFixture f;
  ExpectBar(*f.form.SideBar, {{"Minimise", "Minimise", true},
                              {"Maximise", "Maximise", true},
                              {"Close", "Close", true},
                              {"Centre", "Centre", true},
                              {"", "", true},
                              {"Top", "On Top", true},
                              {"Bottom", "At Bottom", true},
                              {"", "", true},
                              {"Hide", "Hide", true}});
}

TEST(Bars, AddToolButtonInsertsAtThePositionAndAdvancesIt) {
  TestApp();
  ButtonBar bar("bar", Qt::Horizontal);
  // The position is passed by reference and moves on by one with each button, so a row of calls
  // fills the bar from left to right: 1 becomes 3 after two buttons.
  int position = 1;
  bar.AddToolButton(position, "A", ButtonStyle::Button, "New", "a", true);
  bar.AddToolButton(position, "C", ButtonStyle::Button, "New", "c", false);
  EXPECT_EQ(position, 3);
  int middle = 2;
  // Inserting at 2 pushes "C" from 2 to 3 and does not replace it.
  bar.AddToolButton(middle, "B", ButtonStyle::Button, "New", "", false);
  EXPECT_EQ(middle, 3);
  EXPECT_EQ(bar.KeyAt(1), "A");
  EXPECT_EQ(bar.KeyAt(2), "B");
  EXPECT_EQ(bar.KeyAt(3), "C");
  // Without a tooltip the enabled argument is not applied.
  EXPECT_TRUE(bar.ButtonAt(2)->isEnabled());
  // This button did have a tooltip, so its false was applied.
  EXPECT_FALSE(bar.ButtonAt(3)->isEnabled());
  // Each call flips the style. It has to run an odd number of times on a bar for the buttons to
  // end up flat.
  bar.MakeToolbarFlat();
  EXPECT_TRUE(bar.ButtonAt(1)->autoRaise());
  bar.MakeToolbarFlat();
  EXPECT_FALSE(bar.ButtonAt(1)->autoRaise()) << "the flat style is flipped, not set";
}

// ---- Menu pictures ----------------------------------------------------------------------

bool SamePicture(const QAction* item, QIcon::State state, int number) {
  // Draws both pictures at the same size and compares them in one pixel format, so a difference in
  // storage alone does not count. An expected picture that is missing makes the result false, or
  // two empty images would pass as equal.
  const QImage expected = MenuPicture(number).pixmap(QSize(16, 13)).toImage();
  const QImage shown = item->icon().pixmap(QSize(16, 13), QIcon::Normal, state).toImage();
  return !expected.isNull() &&
         shown.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32);
}

TEST(MenuPictures, EachNamedItemCarriesItsPictureAndNoOtherItemHasOne) {
  UiFixture f;
  // Without the compiled-in pictures there is nothing to compare, so the test is skipped and not
  // failed.
  if (!QFile::exists(MenuPicturePath(1))) GTEST_SKIP() << "menu pictures not compiled in";
  MainMenus& m = f.form.menus();
  // The picture numbers expected for an item in its unchecked and checked state. They differ just
  // for the four view modes: Large Icons has 8 when unchecked and 9 when checked.
  struct Row {
    QAction* item;
    int unchecked;
    int checked;
  };
  const std::vector<Row> rows = {
      {m.mnuFileNew, 1, 1},        {m.mnuFileSaveIcon, 2, 2},      {m.mnuFileRun, 3, 3},
      {m.mnuFileProperties, 4, 4}, {m.mnuFileRefresh, 5, 5},       {m.mnuFileExit, 6, 6},
      {m.mnuEditUndo, 7, 7},       {m.mnuListViewMode[0], 8, 9},   {m.mnuListViewMode[1], 10, 11},
      {m.mnuListViewMode[2], 12, 13}, {m.mnuListViewMode[3], 14, 15}, {m.mnuViewOptions->menuAction(), 16, 16},
      {m.mnuToolsExitToDos, 17, 17},  {m.mnuToolsStart, 18, 18},
      {m.mnuWindowActions[0], 19, 19}, {m.mnuWindowActions[1], 20, 20},
      {m.mnuWindowActions[3], 21, 21}, {m.mnuWindowActions[4], 22, 22},
      {m.mnuWindowActions[5], 23, 23}, {m.mnuWindowActions[7], 24, 24},
      {m.mnuWindowActions[8], 25, 25}, {m.mnuWindowActions[9], 26, 26},
      {m.mnuWindowActions[11], 27, 27}, {m.mnuHelpShow, 28, 28}, {m.mnuHelpSearch, 29, 29}};
  // Remembers the items checked here, so that the second half can insist that the remaining ones
  // have no picture.
  std::set<const QAction*> pictured;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item->text().toStdString());
    EXPECT_TRUE(SamePicture(r.item, QIcon::Off, r.unchecked));
    EXPECT_TRUE(SamePicture(r.item, QIcon::On, r.checked));
    pictured.insert(r.item);
  }
  // The submenus are listed by hand because the loop below does not descend into them. A new
  // submenu has to be added here to be covered.
  std::vector<QMenu*> menus = {m.mnuFile, m.mnuEdit, m.mnuView, m.mnuViewArrangeIcons,
                               m.mnuViewOptions, m.mnuWindows, m.mnuToolsMisc,
                               m.mnuWindowAction, m.mnuHelp, m.mnuTray};
  for (QMenu* menu : menus)
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && !pictured.count(a)) {
        // The entry that opens a submenu is an item of its parent menu, so it is checked here as
        // well unless it has a row above.
        EXPECT_TRUE(a->icon().isNull()) << a->text().toStdString() << " has a picture";
      }
}

TEST(MenuPictures, TheCurrentViewShowsItsCheckedPicture) {
  UiFixture f;
  if (!QFile::exists(MenuPicturePath(1))) GTEST_SKIP() << "menu pictures not compiled in";
  f.Load();
  MainMenus& m = f.form.menus();
  // Draws the item's icon in the state the item is in now, the way an open menu would pick it.
  auto shown = [&](int view) {
    QAction* a = m.mnuListViewMode[view];
    return a->icon().pixmap(QSize(16, 13), QIcon::Normal, a->isChecked() ? QIcon::On : QIcon::Off)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
  };
  auto picture = [](int n) { return MenuPicture(n).pixmap(QSize(16, 13)).toImage().convertToFormat(QImage::Format_ARGB32); };
  // Details is current after loading, so it shows its checked picture, 15, and List its unchecked
  // one, 12.
  EXPECT_EQ(shown(3), picture(15));
  EXPECT_EQ(shown(2), picture(12));
  m.mnuListViewMode[2]->trigger();
  // Choosing List must change both items: Details drops back to 14 while List goes up to 13.
  EXPECT_EQ(shown(3), picture(14));
  EXPECT_EQ(shown(2), picture(13));
  // "&Undo" keeps its picture while disabled; the style greys it.
  EXPECT_FALSE(m.mnuEditUndo->isEnabled());
  EXPECT_FALSE(m.mnuEditUndo->icon().isNull());
}

// At 2x every picture is drawn from its SVG at 32 x 32 device pixels, not a 16 x 16 one scaled up.
TEST(MenuPictures, PicturesAreDrawnAtTheDevicePixelRatio) {
  UiFixture f;
  if (!QFile::exists(MenuPicturePath(1))) GTEST_SKIP() << "menu pictures not compiled in";
  // One icon from each of three sources: the toolbar, the menus and the program itself.
  const QIcon pictures[] = {ToolbarImage("Properties"), MenuPicture(4), ProgramPicture()};
  for (const QIcon& icon : pictures) {
    const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
    // The longer side is measured, since a picture need not be square: 16 * 2 = 32.
    EXPECT_EQ(std::max(sharp.width(), sharp.height()), 32);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    // Makes the picture that plain enlarging would give, at the same pixel size. If the sharp one
    // were only scaled up, the two could come out equal.
    const QImage blown = icon.pixmap(QSize(16, 16), 1.0).toImage().scaled(sharp.size());
    EXPECT_NE(sharp.toImage().convertToFormat(QImage::Format_ARGB32),
              blown.convertToFormat(QImage::Format_ARGB32));
  }
  // A ratio that is not whole must work too: 16 * 1.5 = 24 device pixels.
  const QPixmap panel = PanelImage("red", 1.5);
  EXPECT_EQ(panel.size(), QSize(24, 24));
}

}  // namespace
}  // namespace tess::test
