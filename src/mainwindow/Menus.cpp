/*
 * Builds the menu bar's menus and the list's popup menu, and gives the items their pictures. Each
 * Build function creates one top menu and stores its actions in MainMenus, through whose fields
 * other code, such as Form1's help routing, connects and enables them. BuildMenus therefore has to
 * run before SetMenuBitmaps and before anything is connected. Captions are marked for translation
 * where they are written and looked up once, when the item is created.
 */
#include "mainwindow/Menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <utility>

#include "operations/ShowAllHidden.h"
#include "widgets/Pictures.h"

namespace tess {
namespace {


// Captions are looked up in the user's language; one without a translation stays as it is.
QString Shown(const char* caption) { return QCoreApplication::translate("tess::Menus", caption); }

// The menu owns the action. The object name need not be unique, and several items below share one,
// so the pointer returned is the sure way to reach an item. Empty keys leave it without a
// shortcut.
QAction* Item(QMenu* menu, const char* name, const char* caption, const QString& keys = {}) {
  QAction* a = menu->addAction(Shown(caption));
  a->setObjectName(QString::fromLatin1(name));
  if (!keys.isEmpty()) a->setShortcut(QKeySequence(keys));
  return a;
}

QAction* Separator(QMenu* menu, const char* name = "separator") {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// The item starts checked. Nothing can be connected to the new action yet, so no handler hears of
// this first change.
QAction* Switch(QMenu* menu, const char* name, const char* caption) {
  QAction* a = Item(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(true);
  return a;
}

QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent->addMenu(Shown(caption));
  m->setObjectName(QString::fromLatin1(name));
  // A submenu and the action that opens it are two objects; both carry the name, so a search by
  // name finds it as a QMenu or as a QAction.
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

QMenu* TopMenu(QMenuBar& bar, const char* name, const char* caption) {
  QMenu* m = bar.addMenu(Shown(caption));
  m->setObjectName(QString::fromLatin1(name));
  // Named twice for the same reason as in SubMenu.
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

void BuildFile(QMenuBar& bar, MainMenus& m) {
  m.mnuFile = TopMenu(bar, "mnuFile", QT_TRANSLATE_NOOP("tess::Menus", "&File"));
  m.mnuFileNew = Item(m.mnuFile, "mnuFileNew", QT_TRANSLATE_NOOP("tess::Menus", "&New..."), "Ctrl+N");
  m.mnuFileSaveIcon = Item(m.mnuFile, "mnuFileSaveIcon", QT_TRANSLATE_NOOP("tess::Menus", "&Save Icon..."), "Ctrl+S");
  Separator(m.mnuFile);
  m.mnuFileRun = Item(m.mnuFile, "mnuFileRun", QT_TRANSLATE_NOOP("tess::Menus", "&Run..."));
  m.mnuFileProperties = Item(m.mnuFile, "mnuFileProperties", QT_TRANSLATE_NOOP("tess::Menus", "&Properties..."));
  Separator(m.mnuFile);
  m.mnuFileRefresh = Item(m.mnuFile, "mnuFileRefresh", QT_TRANSLATE_NOOP("tess::Menus", "Re&fresh"), "F5");
  Separator(m.mnuFile);
  m.mnuFileExit = Item(m.mnuFile, "mnuFileExit", QT_TRANSLATE_NOOP("tess::Menus", "E&xit"));
}

void BuildEdit(QMenuBar& bar, MainMenus& m) {
  m.mnuEdit = TopMenu(bar, "mnuEdit", QT_TRANSLATE_NOOP("tess::Menus", "&Edit"));
  // Every entry of this menu, the separator included, has the same object name, so a search by
  // name cannot tell them apart; use the fields of MainMenus.
  m.mnuEditUndo = Item(m.mnuEdit, "mnuEdit1", QT_TRANSLATE_NOOP("tess::Menus", "&Undo"), "Ctrl+Z");
  // There is nothing to undo at the start, so whoever makes an undo possible has to enable this
  // item.
  m.mnuEditUndo->setEnabled(false);
  Separator(m.mnuEdit, "mnuEdit1");
  m.mnuEditCopyTitle = Item(m.mnuEdit, "mnuEdit1", QT_TRANSLATE_NOOP("tess::Menus", "Copy &Title"), "Ctrl+T");
  m.mnuEditCopyClass = Item(m.mnuEdit, "mnuEdit1", QT_TRANSLATE_NOOP("tess::Menus", "Copy &Class"), "Ctrl+C");
  m.mnuEditCopyPath = Item(m.mnuEdit, "mnuEdit1", QT_TRANSLATE_NOOP("tess::Menus", "Copy &Path"), "Ctrl+P");
  m.mnuEditCopyHandle = Item(m.mnuEdit, "mnuEdit1", QT_TRANSLATE_NOOP("tess::Menus", "Copy &Handle"), "Ctrl+H");
}

void BuildView(QMenuBar& bar, MainMenus& m) {
  m.mnuView = TopMenu(bar, "mnuView", QT_TRANSLATE_NOOP("tess::Menus", "&View"));
  m.mnuViewToolbar = Switch(m.mnuView, "mnuViewToolbar", QT_TRANSLATE_NOOP("tess::Menus", "Toolbar"));
  m.mnuViewStatusbar = Switch(m.mnuView, "mnuViewStatusbar", QT_TRANSLATE_NOOP("tess::Menus", "Statusbar"));
  m.mnuViewSidebar = Switch(m.mnuView, "mnuViewSidebar", QT_TRANSLATE_NOOP("tess::Menus", "Sidebar"));
  Separator(m.mnuView);
  const char* modes[] = {QT_TRANSLATE_NOOP("tess::Menus", "Lar&ge Icons"), QT_TRANSLATE_NOOP("tess::Menus", "S&mall Icons"),
                         QT_TRANSLATE_NOOP("tess::Menus", "&List"), QT_TRANSLATE_NOOP("tess::Menus", "&Details")};
  // The index follows MainListView::View: 0 large icons, 1 small icons, 2 list, 3 details. The
  // captions must stay in that order. None is checked here, and the four are not put in an action
  // group, so this code does not make them exclusive.
  for (int i = 0; i < 4; ++i) {
    m.mnuListViewMode[i] = Item(m.mnuView, "mnuListViewMode", modes[i]);
    m.mnuListViewMode[i]->setCheckable(true);
  }
  Separator(m.mnuView);
  m.mnuViewArrangeIcons = SubMenu(m.mnuView, "mnuViewArrangeIcons", QT_TRANSLATE_NOOP("tess::Menus", "Arrange &Icons"));
  const char* keys[] = {QT_TRANSLATE_NOOP("tess::Menus", "by &Title"), QT_TRANSLATE_NOOP("tess::Menus", "by &Handle"),
                        QT_TRANSLATE_NOOP("tess::Menus", "by &Class"), QT_TRANSLATE_NOOP("tess::Menus", "by &Path")};
  // Counted from 1, as ColumnClick counts columns: 1 is Title and 4 is Path, with captions taken
  // from keys[0] to keys[3]. Slot 0 is not filled here, so a loop over the array must begin at 1.
  for (int i = 1; i <= 4; ++i) m.mnuVAI[i] = Item(m.mnuViewArrangeIcons, "mnuVAI", keys[i - 1]);
  m.mnuViewLineUpIcons = Item(m.mnuView, "mnuViewLineUpIcons", QT_TRANSLATE_NOOP("tess::Menus", "Li&ne Up Icons"));
  Separator(m.mnuView);
  m.mnuViewShrink = Item(m.mnuView, "mnuView1", QT_TRANSLATE_NOOP("tess::Menus", "&Shrink"), "F8");
  m.mnuViewAlwaysOnTop = Item(m.mnuView, "mnuViewAlwaysOnTop", QT_TRANSLATE_NOOP("tess::Menus", "Always On Top"));
  Separator(m.mnuView, "mnuView1");
  m.mnuViewVisible = Item(m.mnuView, "mnuView1", QT_TRANSLATE_NOOP("tess::Menus", "&Visible"), "F6");
  // Of the pair Visible and InVisible only the second is shown at first; the two are separate
  // actions, so showing one does not hide the other.
  m.mnuViewVisible->setVisible(false);
  m.mnuViewInvisible = Item(m.mnuView, "mnuView1", QT_TRANSLATE_NOOP("tess::Menus", "&InVisible"), "F7");
  m.mnuViewAutoHide = Item(m.mnuView, "mnuView1", QT_TRANSLATE_NOOP("tess::Menus", "Auto&Hide List"), "F9");
  Separator(m.mnuView, "mnuView1");
  m.mnuViewOptions = SubMenu(m.mnuView, "mnuView1", QT_TRANSLATE_NOOP("tess::Menus", "&Options"));
  const std::pair<const char*, const char*> pages[] = {
      {QT_TRANSLATE_NOOP("tess::Menus", "&General..."), "Ctrl+F1"}, {QT_TRANSLATE_NOOP("tess::Menus", "&Position..."), "Ctrl+F2"},
      {QT_TRANSLATE_NOOP("tess::Menus", "&Windows to disable..."), "Ctrl+F3"}, {QT_TRANSLATE_NOOP("tess::Menus", "&AutoPlace..."), "F4"}, {QT_TRANSLATE_NOOP("tess::Menus", "&AutoFit..."), "Ctrl+F5"}};
  // The place in the table is the index in mnuViewPref. A page inserted in the middle shifts the
  // ones after it, for every user of that array.
  for (int i = 0; i < 5; ++i)
    m.mnuViewPref[i] = Item(m.mnuViewOptions, "mnuViewPref", pages[i].first, pages[i].second);
}

void BuildTools(QMenuBar& bar, MainMenus& m) {
  m.mnuWindows = TopMenu(bar, "mnuWindows", QT_TRANSLATE_NOOP("tess::Menus", "&Tools"));
  // This shortcut is the reason the list views do not start an edit by key.
  m.mnuToolsMinimiseAll = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "&Minimise All"), "F2");
  m.mnuToolsHideAll = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "&Hide All"), "F3");
  Separator(m.mnuWindows, "mnuWindows1");
  m.mnuToolsShutDown = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "Shut &down"));
  m.mnuToolsRestart = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "Restart &Computer"));
  m.mnuToolsExitToDos = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "Exit to &DOS"));
  m.mnuToolsLogOff = Item(m.mnuWindows, "mnuWindows1", QT_TRANSLATE_NOOP("tess::Menus", "&Log on as new user"));
  m.mnuToolsMisc = SubMenu(m.mnuWindows, "mnuToolsMisc", QT_TRANSLATE_NOOP("tess::Menus", "Misc"));
  m.mnuToolsStart = Item(m.mnuToolsMisc, "mnuToolsStart", QT_TRANSLATE_NOOP("tess::Menus", "Start..."));
  m.mnuToolsScreensaver = Item(m.mnuToolsMisc, "mnuToolsScreensaver", QT_TRANSLATE_NOOP("tess::Menus", "Screensaver"));
  m.mnuToolsHideTaskbar = Item(m.mnuToolsMisc, "mnuToolsHideTaskbar", QT_TRANSLATE_NOOP("tess::Menus", "Hide Taskbar"));
  m.mnuToolsHideDesktop = Item(m.mnuToolsMisc, "mnuToolsHideDesktop", QT_TRANSLATE_NOOP("tess::Menus", "Hide Desktop"));
}

void BuildProgram(QMenuBar& bar, MainMenus& m) {
  m.mnuWindowAction = TopMenu(bar, "mnuWindowAction", QT_TRANSLATE_NOOP("tess::Menus", "&Program"));
  const char* captions[] = {QT_TRANSLATE_NOOP("tess::Menus", "On Top"),    QT_TRANSLATE_NOOP("tess::Menus", "At Bottom"),
                            "",                                          QT_TRANSLATE_NOOP("tess::Menus", "Set &Focus"),
                            QT_TRANSLATE_NOOP("tess::Menus", "&Restore"),  QT_TRANSLATE_NOOP("tess::Menus", "&Hide"),
                            "",                                          QT_TRANSLATE_NOOP("tess::Menus", "&Centre"),
                            QT_TRANSLATE_NOOP("tess::Menus", "Mi&nimise"), QT_TRANSLATE_NOOP("tess::Menus", "Ma&ximise"),
                            "",                                          QT_TRANSLATE_NOOP("tess::Menus", "&Close")};
  // An empty caption stands for a separator, which still takes its slot: 2, 6 and 10 are
  // separators, and Close stays at 11. SetMenuBitmaps relies on these positions, so inserting an
  // entry means renumbering there.
  for (int i = 0; i < 12; ++i)
    m.mnuWindowActions[i] = *captions[i] ? Item(m.mnuWindowAction, "mnuWindowActions", captions[i])
                                         : Separator(m.mnuWindowAction, "mnuWindowActions");
  Separator(m.mnuWindowAction, "mnuShowAllHiddenSep");
  // Added after the twelve numbered entries and kept in its own field, so their indexes stay as
  // they are. The tray's item uses the same caption constant.
  m.mnuShowAllHidden = Item(m.mnuWindowAction, "mnuShowAllHidden", kShowAllHiddenCaption);
}

void BuildHelp(QMenuBar& bar, MainMenus& m) {
  m.mnuHelp = TopMenu(bar, "mnuHelp", QT_TRANSLATE_NOOP("tess::Menus", "&Help"));
  m.mnuHelpShow = Item(m.mnuHelp, "mnuHelpShow", QT_TRANSLATE_NOOP("tess::Menus", "Contents"), "F1");
  m.mnuHelpSearch = Item(m.mnuHelp, "mnuHelpSearch", QT_TRANSLATE_NOOP("tess::Menus", "Search"));
  Separator(m.mnuHelp);
  m.mnuHelpAbout = Item(m.mnuHelp, "mnuHelpAbout", QT_TRANSLATE_NOOP("tess::Menus", "About"));
}

// These are separate actions from those of the menu bar, even where the caption is the same. A
// change of state has to be made to both, as SetHelpFile does for mnuHelpShow and mnuTrayHelp.
// None has a shortcut, since a key given to two actions would be ambiguous.
void BuildTray(QMenuBar& bar, MainMenus& m) {
  m.mnuTray = TopMenu(bar, "mnuTray", QT_TRANSLATE_NOOP("tess::Menus", "Tray"));
  m.mnuTrayShow = Item(m.mnuTray, "mnuTrayShow", QT_TRANSLATE_NOOP("tess::Menus", "&Show Main Window"));
  Separator(m.mnuTray, "mnuToolsSep");
  m.mnuTrayMA = Item(m.mnuTray, "mnuTrayMA", QT_TRANSLATE_NOOP("tess::Menus", "&Minimise All"));
  m.mnuTrayHA = Item(m.mnuTray, "mnuTrayHA", QT_TRANSLATE_NOOP("tess::Menus", "&Hide All"));
  m.mnuTrayShowAllHidden = Item(m.mnuTray, "mnuTrayShowAllHidden", kShowAllHiddenCaption);
  Separator(m.mnuTray, "mnuTraySep3");
  // The object names of the next four do not follow their fields: "mnuTrayShutdown" belongs to the
  // log-on item, while the Shutdown item is "mnuTrayRestartWindows". Go by the field.
  m.mnuTrayShutDown = Item(m.mnuTray, "mnuTrayRestartWindows", QT_TRANSLATE_NOOP("tess::Menus", "Shutdown"));
  m.mnuTrayRestart = Item(m.mnuTray, "mnuTRayRestartPC", QT_TRANSLATE_NOOP("tess::Menus", "Restart Computer"));
  m.mnuTrayExitToDos = Item(m.mnuTray, "mnuTrayExittoDOS", QT_TRANSLATE_NOOP("tess::Menus", "Exit to DOS"));
  m.mnuTrayLogOff = Item(m.mnuTray, "mnuTrayShutdown", QT_TRANSLATE_NOOP("tess::Menus", "Log on as new user"));
  Separator(m.mnuTray, "mnuTraySep1");
  m.mnuTrayOptions = Item(m.mnuTray, "mnuTrayOptions", QT_TRANSLATE_NOOP("tess::Menus", "&Options..."));
  m.mnuTrayHelp = Item(m.mnuTray, "mnuTrayHelp", QT_TRANSLATE_NOOP("tess::Menus", "&Help"));
  m.mnuTrayAbout = Item(m.mnuTray, "mnuTrayAbout", QT_TRANSLATE_NOOP("tess::Menus", "&About"));
  Separator(m.mnuTray, "mnuTraySep2");
  m.mnuTrayExit = Item(m.mnuTray, "mnuTrayExit", QT_TRANSLATE_NOOP("tess::Menus", "E&xit"));
}

// Off is the picture of the unchecked item and On that of the checked one. A picture that cannot
// be loaded is left out; if both are missing, the item gets an empty icon.
void GivePicture(QAction* item, int unchecked, int checked) {
  QIcon icon;
  if (!MenuPicture(unchecked).isNull()) icon.addFile(MenuPicturePath(unchecked), {}, QIcon::Normal, QIcon::Off);
  if (!MenuPicture(checked).isNull()) icon.addFile(MenuPicturePath(checked), {}, QIcon::Normal, QIcon::On);
  item->setIcon(icon);
  // Set on the item itself, so it wins over an application or platform setting that hides icons in
  // menus.
  item->setIconVisibleInMenu(true);
}

}  // namespace

// The order of the calls is the order of the menus in the bar. The popup at the end borrows
// actions from the File and Program menus, so those must exist by then. Call it once for a bar: a
// second call would add all menus again and redirect the fields to the new ones.
void BuildMenus(QMenuBar& bar, MainMenus& m) {
  BuildFile(bar, m);
  BuildEdit(bar, m);
  BuildView(bar, m);
  BuildTools(bar, m);
  BuildProgram(bar, m);
  BuildHelp(bar, m);
  BuildTray(bar, m);
  // The bar owns the popup but does not show it as one of its menus.
  m.mnuListPopup = new QMenu(&bar);
  m.mnuListPopup->setObjectName("mnuListPopup");
  // The popup holds the same action objects, not copies, so a state, picture or handler set on one
  // shows in both places. The list is taken once: an entry added to the Program menu later does
  // not appear in the popup.
  m.mnuListPopup->addActions(m.mnuWindowAction->actions());
  m.mnuListPopup->addSeparator();
  m.mnuListPopup->addAction(m.mnuFileProperties);
}

// Every field named here must already point to an action, so this follows BuildMenus. Items not
// listed keep no picture.
void SetMenuBitmaps(MainMenus& m) {
  // The window actions skip 2, 6 and 10, which are separators. Numbers 8 to 15 are left out
  // because the loop below uses them.
  const std::pair<QAction*, int> single[] = {
      {m.mnuFileNew, 1},         {m.mnuFileSaveIcon, 2},     {m.mnuFileRun, 3},
      {m.mnuFileProperties, 4},  {m.mnuFileRefresh, 5},      {m.mnuFileExit, 6},
      {m.mnuEditUndo, 7},        {m.mnuViewOptions->menuAction(), 16}, {m.mnuToolsExitToDos, 17},
      {m.mnuToolsStart, 18},     {m.mnuWindowActions[0], 19}, {m.mnuWindowActions[1], 20},
      {m.mnuWindowActions[3], 21}, {m.mnuWindowActions[4], 22}, {m.mnuWindowActions[5], 23},
      {m.mnuWindowActions[7], 24}, {m.mnuWindowActions[8], 25}, {m.mnuWindowActions[9], 26},
      {m.mnuWindowActions[11], 27}, {m.mnuHelpShow, 28},     {m.mnuHelpSearch, 29}};
  // These items look the same checked or not, so one number serves for both states.
  for (auto [item, picture] : single) GivePicture(item, picture, picture);
  // Each view mode takes a pair, unchecked then checked: mode 0 uses 8 and 9, mode 3 uses 14 and
  // 15.
  for (int i = 0; i < 4; ++i) GivePicture(m.mnuListViewMode[i], 8 + 2 * i, 9 + 2 * i);
}

}  // namespace tess
