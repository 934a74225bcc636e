// The main window's menu tree (TSMENU): every menu of the menu bar and the hidden Tray menu,
// each action created once. An action's objectName is the design's name, by which routing
// and tests find it; items of one control array share a name and their order in the menu is
// the index. Here the members are named by what they do; where an array remains, the index is
// the item's number and a gap in the numbering is nullptr.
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
  QAction* mnuEditUndo = nullptr;
  QAction* mnuEditCopyTitle = nullptr;
  QAction* mnuEditCopyClass = nullptr;
  QAction* mnuEditCopyPath = nullptr;
  QAction* mnuEditCopyHandle = nullptr;

  QMenu* mnuView = nullptr;
  QAction* mnuViewToolbar = nullptr;
  QAction* mnuViewStatusbar = nullptr;
  QAction* mnuViewSidebar = nullptr;
  std::array<QAction*, 4> mnuListViewMode{};
  QMenu* mnuViewArrangeIcons = nullptr;
  std::array<QAction*, 5> mnuVAI{};    // 1..4
  QAction* mnuViewLineUpIcons = nullptr;
  QAction* mnuViewShrink = nullptr;
  QAction* mnuViewVisible = nullptr;
  QAction* mnuViewInvisible = nullptr;
  QAction* mnuViewAutoHide = nullptr;  // "Auto&Hide List"
  // The window manager owns the title bar's menu, so "Always On Top" lives here.
  QAction* mnuViewAlwaysOnTop = nullptr;
  QMenu* mnuViewOptions = nullptr;
  std::array<QAction*, 5> mnuViewPref{};

  QMenu* mnuWindows = nullptr;         // "&Tools"
  QAction* mnuToolsMinimiseAll = nullptr;
  QAction* mnuToolsHideAll = nullptr;
  QAction* mnuToolsShutDown = nullptr;
  QAction* mnuToolsRestart = nullptr;
  QAction* mnuToolsExitToDos = nullptr;
  QAction* mnuToolsLogOff = nullptr;  // "&Log on as new user"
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
  QAction* mnuTrayShutDown = nullptr;
  QAction* mnuTrayRestart = nullptr;
  QAction* mnuTrayExitToDos = nullptr;
  QAction* mnuTrayLogOff = nullptr;  // "Log on as new user"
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
