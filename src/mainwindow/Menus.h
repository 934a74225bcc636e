// The main window's menu tree (TSMENU): every menu of the menu bar and the hidden Tray menu,
// each action created once and named as the program's code knows it. Items of one control
// array share a name and the index is the item's number; a gap in the numbering is nullptr.
#pragma once

#include <QString>
#include <array>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace tess {

struct MainMenus {
  QMenu* mnuFile = nullptr;
  QAction* mnuFileNew = nullptr;
  QAction* mnuFileSaveIcon = nullptr;
  QAction* mnuFileRun = nullptr;
  QAction* mnuFileProperties = nullptr;
  QAction* mnuFileRefresh = nullptr;
  QAction* mnuFileExit = nullptr;

  QMenu* mnuEdit = nullptr;
  std::array<QAction*, 6> mnuEdit1{};  // 0 Undo, 1 separator, 2..5 Copy Title/Class/Path/Handle

  QMenu* mnuView = nullptr;
  QAction* mnuViewToolbar = nullptr;
  QAction* mnuViewStatusbar = nullptr;
  QAction* mnuViewSidebar = nullptr;
  std::array<QAction*, 4> mnuListViewMode{};
  QMenu* mnuViewArrangeIcons = nullptr;
  std::array<QAction*, 5> mnuVAI{};    // 1..4
  QAction* mnuViewLineUpIcons = nullptr;
  std::array<QAction*, 8> mnuView1{};  // 0 Shrink, 2 Visible, 3 InVisible, 5 AutoHide, 7 Options
  // The window manager owns the title bar's menu, so "Always On Top" lives here.
  QAction* mnuViewAlwaysOnTop = nullptr;
  QMenu* mnuViewOptions = nullptr;     // the sub-menu behind mnuView1[7]
  std::array<QAction*, 5> mnuViewPref{};

  QMenu* mnuWindows = nullptr;         // "&Tools"
  std::array<QAction*, 8> mnuWindows1{};  // 0 Minimise All, 2 Hide All, 3 separator, 4..7
  QMenu* mnuToolsMisc = nullptr;
  QAction* mnuToolsStart = nullptr;
  QAction* mnuToolsScreensaver = nullptr;
  QAction* mnuToolsHideTaskbar = nullptr;
  QAction* mnuToolsHideDesktop = nullptr;

  QMenu* mnuWindowAction = nullptr;    // "&Program"
  std::array<QAction*, 12> mnuWindowActions{};  // the index is the command number
  // The list's right-click menu: the Program menu's items, then File "&Properties...".
  QMenu* mnuListPopup = nullptr;

  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpShow = nullptr;
  QAction* mnuHelpSearch = nullptr;
  QAction* mnuHelpAbout = nullptr;

  QMenu* mnuTray = nullptr;
  QAction* mnuTrayShow = nullptr;
  QAction* mnuTrayMA = nullptr;
  QAction* mnuTrayHA = nullptr;
  // "Show All Hidden &Windows" of the Program menu and of the tray.
  QAction* mnuShowAllHidden = nullptr;
  QAction* mnuTrayShowAllHidden = nullptr;
  QAction* mnuTrayRestartWindows = nullptr;
  QAction* mnuTRayRestartPC = nullptr;
  QAction* mnuTrayExittoDOS = nullptr;
  QAction* mnuTrayShutdown = nullptr;
  QAction* mnuTrayOptions = nullptr;
  QAction* mnuTrayHelp = nullptr;
  QAction* mnuTrayAbout = nullptr;
  QAction* mnuTrayExit = nullptr;
};

// Builds the whole tree into the menu bar; the actions are children of the menus.
void BuildMenus(QMenuBar& bar, MainMenus& m);

// Gives the menu pictures to the items that carry one; the four view-mode items get one
// picture for the unchecked and one for the checked state.
void SetMenuBitmaps(MainMenus& m);

}  // namespace tess
