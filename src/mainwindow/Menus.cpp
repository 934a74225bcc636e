#include "mainwindow/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <utility>

#include "mainwindow/Pictures.h"
#include "operations/ShowAllHidden.h"

namespace tess {
namespace {


QAction* Item(QMenu* menu, const char* name, const QString& caption, const QString& keys = {}) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  if (!keys.isEmpty()) a->setShortcut(QKeySequence(keys));
  return a;
}

QAction* Separator(QMenu* menu, const char* name = "separator") {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

QAction* Switch(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = Item(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(true);
  return a;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

QMenu* TopMenu(QMenuBar& bar, const char* name, const QString& caption) {
  QMenu* m = bar.addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

void BuildFile(QMenuBar& bar, MainMenus& m) {
  m.mnuFile = TopMenu(bar, "mnuFile", "&File");
  m.mnuFileNew = Item(m.mnuFile, "mnuFileNew", "&New...", "Ctrl+N");
  m.mnuFileSaveIcon = Item(m.mnuFile, "mnuFileSaveIcon", "&Save Icon...", "Ctrl+S");
  Separator(m.mnuFile);
  m.mnuFileRun = Item(m.mnuFile, "mnuFileRun", "&Run...");
  m.mnuFileProperties = Item(m.mnuFile, "mnuFileProperties", "&Properties...");
  Separator(m.mnuFile);
  m.mnuFileRefresh = Item(m.mnuFile, "mnuFileRefresh", "Re&fresh", "F5");
  Separator(m.mnuFile);
  m.mnuFileExit = Item(m.mnuFile, "mnuFileExit", "E&xit");
}

void BuildEdit(QMenuBar& bar, MainMenus& m) {
  m.mnuEdit = TopMenu(bar, "mnuEdit", "&Edit");
  auto& e = m.mnuEdit1;
  e[0] = Item(m.mnuEdit, "mnuEdit1", "&Undo", "Ctrl+Z");
  e[0]->setEnabled(false);
  e[1] = Separator(m.mnuEdit, "mnuEdit1");
  e[2] = Item(m.mnuEdit, "mnuEdit1", "Copy &Title", "Ctrl+T");
  e[3] = Item(m.mnuEdit, "mnuEdit1", "Copy &Class", "Ctrl+C");
  e[4] = Item(m.mnuEdit, "mnuEdit1", "Copy &Path", "Ctrl+P");
  e[5] = Item(m.mnuEdit, "mnuEdit1", "Copy &Handle", "Ctrl+H");
}

void BuildView(QMenuBar& bar, MainMenus& m) {
  m.mnuView = TopMenu(bar, "mnuView", "&View");
  m.mnuViewToolbar = Switch(m.mnuView, "mnuViewToolbar", "Toolbar");
  m.mnuViewStatusbar = Switch(m.mnuView, "mnuViewStatusbar", "Statusbar");
  m.mnuViewSidebar = Switch(m.mnuView, "mnuViewSidebar", "Sidebar");
  Separator(m.mnuView);
  const char* modes[] = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};
  for (int i = 0; i < 4; ++i) {
    m.mnuListViewMode[i] = Item(m.mnuView, "mnuListViewMode", modes[i]);
    m.mnuListViewMode[i]->setCheckable(true);
  }
  Separator(m.mnuView);
  m.mnuViewArrangeIcons = SubMenu(m.mnuView, "mnuViewArrangeIcons", "Arrange &Icons");
  const char* keys[] = {"by &Title", "by &Handle", "by &Class", "by &Path"};
  for (int i = 1; i <= 4; ++i) m.mnuVAI[i] = Item(m.mnuViewArrangeIcons, "mnuVAI", keys[i - 1]);
  m.mnuViewLineUpIcons = Item(m.mnuView, "mnuViewLineUpIcons", "Li&ne Up Icons");
  Separator(m.mnuView);
  auto& v = m.mnuView1;
  v[0] = Item(m.mnuView, "mnuView1", "&Shrink", "F8");
  m.mnuViewAlwaysOnTop = Item(m.mnuView, "mnuViewAlwaysOnTop", "Always On Top");
  v[1] = Separator(m.mnuView, "mnuView1");
  v[2] = Item(m.mnuView, "mnuView1", "&Visible", "F6");
  v[2]->setVisible(false);
  v[3] = Item(m.mnuView, "mnuView1", "&InVisible", "F7");
  v[5] = Item(m.mnuView, "mnuView1", "Auto&Hide List", "F9");
  v[6] = Separator(m.mnuView, "mnuView1");
  m.mnuViewOptions = SubMenu(m.mnuView, "mnuView1", "&Options");
  v[7] = m.mnuViewOptions->menuAction();
  const std::pair<const char*, const char*> pages[] = {
      {"&General...", "Ctrl+F1"}, {"&Position...", "Ctrl+F2"},
      {"&Windows to disable...", "Ctrl+F3"}, {"&AutoPlace...", "F4"}, {"&AutoFit...", "Ctrl+F5"}};
  for (int i = 0; i < 5; ++i)
    m.mnuViewPref[i] = Item(m.mnuViewOptions, "mnuViewPref", pages[i].first, pages[i].second);
}

void BuildTools(QMenuBar& bar, MainMenus& m) {
  m.mnuWindows = TopMenu(bar, "mnuWindows", "&Tools");
  auto& t = m.mnuWindows1;
  t[0] = Item(m.mnuWindows, "mnuWindows1", "&Minimise All", "F2");
  t[2] = Item(m.mnuWindows, "mnuWindows1", "&Hide All", "F3");
  t[3] = Separator(m.mnuWindows, "mnuWindows1");
  t[4] = Item(m.mnuWindows, "mnuWindows1", "Shut &down");
  t[5] = Item(m.mnuWindows, "mnuWindows1", "Restart &Computer");
  t[6] = Item(m.mnuWindows, "mnuWindows1", "Exit to &DOS");
  t[7] = Item(m.mnuWindows, "mnuWindows1", "&Log on as new user");
  m.mnuToolsMisc = SubMenu(m.mnuWindows, "mnuToolsMisc", "Misc");
  m.mnuToolsStart = Item(m.mnuToolsMisc, "mnuToolsStart", "Start...");
  m.mnuToolsScreensaver = Item(m.mnuToolsMisc, "mnuToolsScreensaver", "Screensaver");
  m.mnuToolsHideTaskbar = Item(m.mnuToolsMisc, "mnuToolsHideTaskbar", "Hide Taskbar");
  m.mnuToolsHideDesktop = Item(m.mnuToolsMisc, "mnuToolsHideDesktop", "Hide Desktop");
}

void BuildProgram(QMenuBar& bar, MainMenus& m) {
  m.mnuWindowAction = TopMenu(bar, "mnuWindowAction", "&Program");
  const char* captions[] = {"On Top",  "At Bottom",   "",           "Set &Focus",
                            "&Restore", "&Hide",      "",           "&Centre",
                            "Mi&nimise", "Ma&ximise", "",           "&Close"};
  for (int i = 0; i < 12; ++i)
    m.mnuWindowActions[i] = *captions[i] ? Item(m.mnuWindowAction, "mnuWindowActions", captions[i])
                                         : Separator(m.mnuWindowAction, "mnuWindowActions");
  Separator(m.mnuWindowAction, "mnuShowAllHiddenSep");
  m.mnuShowAllHidden = Item(m.mnuWindowAction, "mnuShowAllHidden", kShowAllHiddenCaption);
}

void BuildHelp(QMenuBar& bar, MainMenus& m) {
  m.mnuHelp = TopMenu(bar, "mnuHelp", "&Help");
  m.mnuHelpShow = Item(m.mnuHelp, "mnuHelpShow", "Contents", "F1");
  m.mnuHelpSearch = Item(m.mnuHelp, "mnuHelpSearch", "Search");
  Separator(m.mnuHelp);
  m.mnuHelpAbout = Item(m.mnuHelp, "mnuHelpAbout", "About");
}

void BuildTray(QMenuBar& bar, MainMenus& m) {
  m.mnuTray = TopMenu(bar, "mnuTray", "Tray");
  m.mnuTrayShow = Item(m.mnuTray, "mnuTrayShow", "&Show Main Window");
  Separator(m.mnuTray, "mnuToolsSep");
  m.mnuTrayMA = Item(m.mnuTray, "mnuTrayMA", "&Minimise All");
  m.mnuTrayHA = Item(m.mnuTray, "mnuTrayHA", "&Hide All");
  m.mnuTrayShowAllHidden = Item(m.mnuTray, "mnuTrayShowAllHidden", kShowAllHiddenCaption);
  Separator(m.mnuTray, "mnuTraySep3");
  m.mnuTrayRestartWindows = Item(m.mnuTray, "mnuTrayRestartWindows", "Shutdown");
  m.mnuTRayRestartPC = Item(m.mnuTray, "mnuTRayRestartPC", "Restart Computer");
  m.mnuTrayExittoDOS = Item(m.mnuTray, "mnuTrayExittoDOS", "Exit to DOS");
  m.mnuTrayShutdown = Item(m.mnuTray, "mnuTrayShutdown", "Log on as new user");
  Separator(m.mnuTray, "mnuTraySep1");
  m.mnuTrayOptions = Item(m.mnuTray, "mnuTrayOptions", "&Options...");
  m.mnuTrayHelp = Item(m.mnuTray, "mnuTrayHelp", "&Help");
  m.mnuTrayAbout = Item(m.mnuTray, "mnuTrayAbout", "&About");
  Separator(m.mnuTray, "mnuTraySep2");
  m.mnuTrayExit = Item(m.mnuTray, "mnuTrayExit", "E&xit");
}

void GivePicture(QAction* item, int unchecked, int checked) {
  QIcon icon;
  if (!MenuPicture(unchecked).isNull()) icon.addFile(MenuPicturePath(unchecked), {}, QIcon::Normal, QIcon::Off);
  if (!MenuPicture(checked).isNull()) icon.addFile(MenuPicturePath(checked), {}, QIcon::Normal, QIcon::On);
  item->setIcon(icon);
  item->setIconVisibleInMenu(true);
}

}  // namespace

void BuildMenus(QMenuBar& bar, MainMenus& m) {
  BuildFile(bar, m);
  BuildEdit(bar, m);
  BuildView(bar, m);
  BuildTools(bar, m);
  BuildProgram(bar, m);
  BuildHelp(bar, m);
  BuildTray(bar, m);
  m.mnuListPopup = new QMenu(&bar);
  m.mnuListPopup->setObjectName("mnuListPopup");
  m.mnuListPopup->addActions(m.mnuWindowAction->actions());
  m.mnuListPopup->addSeparator();
  m.mnuListPopup->addAction(m.mnuFileProperties);
}

void SetMenuBitmaps(MainMenus& m) {
  const std::pair<QAction*, int> single[] = {
      {m.mnuFileNew, 1},         {m.mnuFileSaveIcon, 2},     {m.mnuFileRun, 3},
      {m.mnuFileProperties, 4},  {m.mnuFileRefresh, 5},      {m.mnuFileExit, 6},
      {m.mnuEdit1[0], 7},        {m.mnuView1[7], 16},        {m.mnuWindows1[6], 17},
      {m.mnuToolsStart, 18},     {m.mnuWindowActions[0], 19}, {m.mnuWindowActions[1], 20},
      {m.mnuWindowActions[3], 21}, {m.mnuWindowActions[4], 22}, {m.mnuWindowActions[5], 23},
      {m.mnuWindowActions[7], 24}, {m.mnuWindowActions[8], 25}, {m.mnuWindowActions[9], 26},
      {m.mnuWindowActions[11], 27}, {m.mnuHelpShow, 28},     {m.mnuHelpSearch, 29}};
  for (auto [item, picture] : single) GivePicture(item, picture, picture);
  for (int i = 0; i < 4; ++i) GivePicture(m.mnuListViewMode[i], 8 + 2 * i, 9 + 2 * i);
}

}  // namespace tess
