// Form1, the main window: the window list lvMain between the toolbar Toolbar1 (top), the
// point-and-act bar SideBar (left) and the status bar StatusBar1 (bottom), under the menu bar.
//
// Start-up builds it in two steps, because the core takes this window as its MainWindowPort:
//   Form1 form;                         // widgets, bars and menus; no core yet
//   Core core{..., form, ...};
//   form.Attach(core, tasks, icons);    // from here on the window reads settings and lists
//   form.FormLoad();                    // columns, bars, Details view, the first refresh
//   form.show();
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Automation.h"
#include "automation/Switches.h"

#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/DialogConventions.h"
#include "mainwindow/ListViews.h"
#include "mainwindow/MainWindowFrame.h"
#include "mainwindow/CapabilityGate.h"
#include "mainwindow/Menus.h"
#include "mainwindow/ToolBars.h"
#include "mainwindow/UserPrompts.h"
#include "operations/AllWindows.h"
#include "operations/OperationPorts.h"
#include "operations/ShowAllHidden.h"
#include "operations/SystemCommands.h"
#include "operations/WindowCommands.h"

class QAction;
class QLabel;
class QStatusBar;

namespace tess {

class frmPreferences;

class Form1 : public QMainWindow,
              public MainWindowPort,
              public AllCommandMenus,
              public SwitchPanels {
  Q_OBJECT

 public:
  // Design size of the outer frame, in twips.
  static constexpr int kDesignWidth = 8430;
  static constexpr int kDesignHeight = 2940;

  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  void Attach(Core& core, TaskList& tasks, IconCache& icons);
  // The rules, engine and AutoFit the dialogs work on; Detach lets go of them too.
  void AttachAutomation(Automation& automation) { automation_ = &automation; }
  Automation* automation() { return automation_; }
  // Lets go of the core: the list views stop reading its lists and the commands are
  // dropped. Call it before the core goes when the core dies first; the destructor calls
  // it when the window goes first.
  void Detach();
  bool Attached() const { return core_ != nullptr; }
  // Form_Load's steps that need the core: columns, bar switches, Details view, the list.
  void FormLoad();

  // ---- For start-up and shut-down -----------------------------------------------------
  // The outer frame (title bar and borders included) in twips, in screen coordinates.
  QRect OuterGeometryTwips() const;
  void SetOuterGeometryTwips(const QRect& twips);
  // Column widths in twips; column 0 Title, 1 Handle, 2 Class, 3 Path.
  int ColumnWidthTwips(int column) const;
  void SetColumnWidthTwips(int column, int twips);
  // Keeps the window above every other (the "Always On Top" state).
  void SetTopmost(bool on);
  bool Topmost() const;

  // Called from closeEvent (File "E&xit", F10, the window's close button). Returning
  // false cancels the close. Without a handler the window just closes.
  void SetUnloadHandler(std::function<bool()> handler) { unloadHandler_ = std::move(handler); }
  // Called when the window has just been minimised and "MinimiseToTray" is not "NO".
  // Returns true when the tray took the window. Without a handler a minimise stays one.
  void SetTrayHandler(std::function<bool()> addTrayIcon) { trayHandler_ = std::move(addTrayIcon); }
  // File "&Properties...", the "Properties" button and Shift/Ctrl+click, instead of the
  // Window Properties dialog.
  void SetPropertiesHandler(std::function<void()> handler) { propertiesHandler_ = std::move(handler); }

  // ---- Preferences (Form1Preferences.cpp) --------------------------------------------
  // Opens the Preferences dialog afresh on page 0..4; one already open is discarded first.
  void ShowPreferences(int page);
  frmPreferences* Preferences() const;
  int PrefsPage = 0;  // the page the next dialog opens on; follows the chosen tab

  // ---- MainWindowPort -----------------------------------------------------------------
  void SetStatusText(const std::string& text) override;
  // A lasting word about the desktop (only X11 programs' windows are listed), in a panel of
  // its own at the left of the status bar; the count texts do not replace it.
  void SetDesktopNotice(const std::string& text);
  void SetBusy(bool busy) override;
  void SetSelectionMenus(bool enabled) override;
  void SetSelectionButtons(bool enabled) override;
  void SetUndoState(bool enabled) override;
  void EnableAutoHideMenu(bool enabled) override;
  Handle MainWindowHandle() const override;
  bool IsOwnWindow(Handle h) const override;
  void ActivateMainWindow() override;

  // ---- AllCommandMenus: Minimise All and Hide All, in Tools and the tray --------------------
  std::string ToolsCaption(AllCommand which) const;  // what the item reads; the core keeps its state
  void SetToolsCaption(AllCommand which, const std::string& caption) override;
  void SetTrayCaption(AllCommand which, const std::string& caption) override;

  // ---- SwitchPanels: the status bar's panels, numbered from 1 ---------------------------
  void AddPanel(const std::string& key, PanelPicture picture, const std::string& tooltip) override;
  void SetPanel(int index, PanelPicture picture, const std::string& tooltip) override;
  PanelPicture Picture(int index) const override;
  std::string Tooltip(int index) const;
  QLabel* Panel(int index) const;  // nullptr when there is no such panel
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  void StatusBar1_PanelDblClick(int index);

  // ---- The window's own routines ------------------------------------------------------
  void LayoutMainWindow();
  void SetListMode(const std::string& mode);
  void SetupListColumns();
  void HideShowToolStatus();
  void ShowProgramMenuItems();
  void FormResize();

  // Menu and list events, by the names the menus know them.
  void mnuListViewMode_Click(int index);  // 0 large icons, 1 small icons, 2 list, 3 details
  void mnuVAI_Click(int index);           // 1 title .. 4 path
  void mnuViewLineUpIcons_Click();
  void mnuViewVisible_Click();
  void mnuViewInvisible_Click();
  void mnuViewAutoHide_Click();
  void mnuViewToolbar_Click();
  void mnuViewStatusbar_Click();
  void mnuViewSidebar_Click();
  void lvMain_ItemClick(int row);         // row of core().lvMain, 0-based
  void lvMain_Click();
  void lvMain_ColumnClick(int column);    // 1-based: 1 Title .. 4 Path
  void lvMain_DblClick();
  void Toolbar1_ButtonClick(const QString& key);
  void mnuWindowActions_Click(int command);
  void mnuEdit_Click(EditCommand command);
  // Tools "&Minimise All" and "&Hide All" (each its own undo), and the system items.
  void mnuToolsAll_Click(AllCommand which);
  void mnuToolsSystem_Click(SystemItem item);

  // ---- Point-and-act (PointAndAct.cpp) -------------------------------------------------
  // A sidebar press arms the mode: one pointer grab with the button's picture as the cursor;
  // the next press anywhere acts on the top-level window under it. A press on this window
  // (a second sidebar press included) ends the mode without acting.
  void SideBar_ButtonClick(const QString& key);
  // imgListPos: the picture's position among the toolbar images; false when the grab failed.
  bool SetCursor(int imgListPos, int curCommand);
  void GetCursors();
  // Ends the grab (if any) and disarms; at unload too.
  void ResetCursors();
  // The press that ends the mode; `under` is the top-level window it landed on.
  void Form_MouseDown(Handle under);
  // Takes a press the grab received; after the backend's events, and before the event loop
  // sleeps while one waits.
  void CheckGrabbedPress();
  bool PointMode() const { return pointMode_; }
  int PointCommand() const { return pointCommand_; }

  // ---- System and shell commands (SystemRouting.cpp) --------------------------------------
  // Shut down, restart and log off go to `session` (null: those items are disabled).
  void SetSessionControl(SessionControl* session);
  SystemCommands& systemCommands();
  void mnuToolsStart_Click();
  void mnuToolsScreensaver_Click();
  void mnuToolsHideTaskbar_Click();
  void mnuToolsHideDesktop_Click();
  void mnuFileRun_Click();
  void mnuFileSaveIcon_Click();

  // ---- Help and About (HelpRouting.cpp) ----------------------------------------------------
  // The help file beside the program; empty: the help items are disabled.
  void SetHelpFile(const std::string& path);
  const std::string& HelpFile() const { return helpFile_; }
  void ShowHelpContents();
  void ShowHelpSearch();
  void ShowAbout(bool modal);

  // The dialogs and message boxes (Qt's own until a test gives others); not owned.
  void SetPrompts(UserPrompts* prompts);
  UserPrompts& prompts() { return *prompts_; }

  // The commands on the selected window and on all windows (made by Attach).
  WindowCommands& commands() { return *commands_; }
  const CapabilityGate& Gate() const { return gate_; }
  AllWindows& allWindows() { return *allWindows_; }
  // "Show All Hidden Windows" from the Program menu or the tray, and its undo.
  void ShowAllHiddenClick();

  // ---- Parts, for the routing and for tests --------------------------------------------
  Core& core() { return *core_; }
  TaskList& tasks() { return *tasks_; }
  MainMenus& menus() { return menus_; }
  ButtonBar* Toolbar1 = nullptr;
  ButtonBar* SideBar = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* statusPanel1 = nullptr;  // panel 1: progress and count texts
  QLabel* desktopNotice = nullptr;  // only when the desktop needs a word
  MainListView* lvMain = nullptr;
  int ViewMode() const { return viewMode_; }

 signals:
  // A list double-click in the AutoHide list released this window from its rule.
  void AutoHideReleased(quint32 handle);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectMenus();
  void ConnectList();
  void ConnectCommands();
  void ConnectSystemCommands();
  void ConnectPreferences();
  void ClosePreferences();
  // Stores the window's place now, as at exit (the Position page's button).
  void SaveWindowPosition();
  QAction* ToolsAllItem(AllCommand which) const;
  void StartWindowDrag();
  void ConnectHelp();
  void AddStatusPanels();
  bool RenameLine(int row, const std::string& text);
  void ToggleBar(QWidget* bar, QAction* item, Setting setting);
  void SwitchListMode(bool visible);
  void ShowAutoHideList();
  void ReleaseFromAutoHide();
  void OpenProperties();
  void OpenWizard();  // File "&New..." and the "New" button
  void PopUpProgramMenu(const QPoint& globalPos);
  bool HasTitledSelection() const;
  bool eventFilterWhilePointing(QObject* watched, QEvent* event);

  MainWindowFrame* frame_ = nullptr;  // the outer size: design size, minimum, frame extents
  Core* core_ = nullptr;
  TaskList* tasks_ = nullptr;
  IconCache* icons_ = nullptr;
  Automation* automation_ = nullptr;
  MainMenus menus_;
  CapabilityGate gate_;  // what the desktop cannot do stays disabled
  int viewMode_ = 3;
  int busyDepth_ = 0;
  QPointer<QWidget> focusBeforeBusy_;
  std::unique_ptr<WindowCommands> commands_;
  std::unique_ptr<AllWindows> allWindows_;
  std::unique_ptr<ShowAllHidden> showAllHidden_;
  std::vector<QLabel*> panels_;  // [0] is panel 1
  std::function<bool()> unloadHandler_;
  std::function<bool()> trayHandler_;
  std::function<void()> propertiesHandler_;
  DialogConventions dialogConventions_;  // for every dialog while the main window lives
  std::unique_ptr<UserPrompts> ownPrompts_;
  UserPrompts* prompts_ = nullptr;
  std::string helpFile_;
  SessionControl* session_ = nullptr;
  std::unique_ptr<ShellPort> shell_;
  std::unique_ptr<SystemCommands> system_;
  bool pointMode_ = false;
  int pointCommand_ = -1;
  bool eatRelease_ = false;
  std::vector<ArgbImage> sideBarCursors_;  // by picture position, 1-based (0 unused)
  QPointer<frmPreferences> preferences_;
};

}  // namespace tess
