/*
 * Builds the main window, wires its menus, bars and list, and carries the user's choices to the
 * core. The constructor makes and connects the widgets with no core present; Attach then supplies
 * one and creates the command objects, FormLoad applies the stored layout and fills the list, and
 * Detach lets go of it all again. The member lvMain is the widget, while core_->lvMain holds the
 * lines it shows. The mode text in core_->ListMode decides which menu items and buttons are
 * offered for a selection.
 */
#include "mainwindow/Form1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QWindow>

#include "dialogs/frmMove.h"
#include "dialogs/frmWizard.h"
#include "mainwindow/QtPrompts.h"
#include "widgets/Topmost.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

constexpr int kListDesignWidth = 4215;  // lvMain's width before the first layout
constexpr int kStatusRightPart = 2800;  // the switch panels' share of the status bar

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), ownPrompts_(std::make_unique<QtPrompts>(*this)), prompts_(ownPrompts_.get()) {
  setObjectName("Form1");
  setWindowTitle("Tessellon95");

  BuildMenus(*menuBar(), menus_);
  SetMenuBitmaps(menus_);

  lvMain = new MainListView(this);
  setCentralWidget(lvMain);

  Toolbar1 = new ButtonBar("Toolbar1", Qt::Horizontal, this);
  addToolBar(Qt::TopToolBarArea, Toolbar1);
  SideBar = new ButtonBar("SideBar", Qt::Vertical, this);
  addToolBar(Qt::LeftToolBarArea, SideBar);
  BuildToolbar(*Toolbar1);
  BuildSidebar(*SideBar);
  MakeToolbarFlat(*Toolbar1);
  MakeToolbarFlat(*SideBar);
  SideBar->setMinimumHeight(SideBar->sizeHint().height());  // no button behind an overflow arrow

  StatusBar1 = statusBar();
  StatusBar1->setObjectName("StatusBar1");
  statusPanel1 = new QLabel(StatusBar1);
  statusPanel1->setObjectName("statusPanel1");
  statusPanel1->setTextFormat(Qt::PlainText);
  statusPanel1->setFrameShape(QFrame::StyledPanel);
  statusPanel1->setFrameShadow(QFrame::Sunken);
  StatusBar1->addWidget(statusPanel1);
  AddStatusPanels();

  // Hiding the menu's own action takes away its entry where the menu is listed, yet the menu can
  // still be popped up.
  menus_.mnuTray->menuAction()->setVisible(false);

  ConnectMenus();
  ConnectList();
  ConnectCommands();
  ConnectSystemCommands();
  ConnectPreferences();
  ConnectHelp();
  // Needs the menus, the list and Toolbar1 from above, since it checks a menu item and a toolbar
  // button to match the view.
  mnuListViewMode_Click(MainListView::Details);
  frame_ = new MainWindowFrame(*this, QSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight)));
}

Form1::~Form1() { Detach(); }

// The caller keeps ownership, so the object must live as long as it is in use here. Null goes back
// to the window's own QtPrompts.
void Form1::SetPrompts(UserPrompts* prompts) { prompts_ = prompts ? prompts : ownPrompts_.get(); }

// A second call finds core_ null and returns, so both closeEvent and the destructor may call it.
// The view gives up its source and the rename hook first; the command objects then go in the
// reverse order of Attach, because showAllHidden_ was built on allWindows_ and commands_.
void Form1::Detach() {
  if (!core_) return;
  ResetCursors();
  ClosePreferences();
  lvMain->Model()->onRename = nullptr;
  lvMain->SetSource(nullptr, nullptr);
  system_.reset();
  showAllHidden_.reset();
  allWindows_.reset();
  commands_.reset();
  core_ = nullptr;
  tasks_ = nullptr;
  icons_ = nullptr;
  automation_ = nullptr;
}

// The three objects are kept as plain pointers and not owned, so they must live until Detach has
// run.
void Form1::Attach(Core& core, TaskList& tasks, IconCache& icons) {
  core_ = &core;
  tasks_ = &tasks;
  icons_ = &icons;
  lvMain->SetSource(&core.lvMain, &icons);
  commands_ = std::make_unique<WindowCommands>(core, tasks);
  allWindows_ = std::make_unique<AllWindows>(core, tasks, *this);
  showAllHidden_ = std::make_unique<ShowAllHidden>(core, tasks, *allWindows_, *commands_, *this);
  gate_.Bind(core.ws.Capabilities(), menus_, *Toolbar1, *SideBar);
  // The rename hook is set only when the desktop can rename. This return must stay after
  // everything else Attach does, or the steps below it would be skipped on the other desktops.
  if (!core.ws.Capabilities().Has(Capability::Rename)) return;
  lvMain->Model()->onRename = [this](int row, const std::string& text) {
    return RenameLine(row, text);
  };
}

// Uses core_, allWindows_ and tasks_ without testing them, so Attach must have run before.
void Form1::FormLoad() {
  SetupListColumns();
  GetCursors();
  if (PanelCount() <= 3) AddSwitchPanels(*core_, *this);
  HideShowToolStatus();
  mnuListViewMode_Click(MainListView::Details);
  for (AllCommand which : {AllCommand::MinimiseAll, AllCommand::HideAll})
    allWindows_->CaptionToolsItemFromCount(which);
  // The mode is set before the refresh because it decides which windows the list takes.
  SetListMode("Visible");
  tasks_->RefreshTaskList();
  lvMain->CurrentItemView()->setFocus();
}

// ---- Wiring ---------------------------------------------------------------------------------

void Form1::ConnectMenus() {
  MainMenus& m = menus_;
  // The connections are made before Attach and outlast Detach, so a slot tests for its object when
  // it runs, not when it is connected.
  connect(m.mnuFileRefresh, &QAction::triggered, this, [this] {
    if (tasks_) tasks_->RefreshTaskList();
  });
  connect(m.mnuFileProperties, &QAction::triggered, this, [this] { OpenProperties(); });
  connect(m.mnuFileNew, &QAction::triggered, this, [this] { OpenWizard(); });
  // Both Exit items and F10 go through close(), so the unload handler asked in closeEvent can
  // refuse each of them.
  connect(m.mnuFileExit, &QAction::triggered, this, &QWidget::close);
  connect(m.mnuTrayExit, &QAction::triggered, this, &QWidget::close);
  for (int i = 0; i < 4; ++i)
    connect(m.mnuListViewMode[i], &QAction::triggered, this, [this, i] { mnuListViewMode_Click(i); });
  for (int i = 1; i <= 4; ++i)
    connect(m.mnuVAI[i], &QAction::triggered, this, [this, i] { mnuVAI_Click(i); });
  connect(m.mnuViewLineUpIcons, &QAction::triggered, this, [this] { mnuViewLineUpIcons_Click(); });
  connect(m.mnuViewVisible, &QAction::triggered, this, [this] { mnuViewVisible_Click(); });
  connect(m.mnuViewInvisible, &QAction::triggered, this, [this] { mnuViewInvisible_Click(); });
  connect(m.mnuViewAutoHide, &QAction::triggered, this, [this] { mnuViewAutoHide_Click(); });
  connect(m.mnuViewToolbar, &QAction::triggered, this, [this] { mnuViewToolbar_Click(); });
  connect(m.mnuViewStatusbar, &QAction::triggered, this, [this] { mnuViewStatusbar_Click(); });
  connect(m.mnuViewSidebar, &QAction::triggered, this, [this] { mnuViewSidebar_Click(); });
  // Not a switch: no check mark, nothing stored, and choosing it again changes nothing.
  connect(m.mnuViewAlwaysOnTop, &QAction::triggered, this, [this] { tess::SetTopmost(*this); });

  // Key preview: F10 closes the window wherever the focus is.
  auto* f10 = new QAction(this);
  f10->setObjectName("keyF10");
  f10->setShortcut(QKeySequence(Qt::Key_F10));
  f10->setShortcutContext(Qt::WindowShortcut);
  addAction(f10);
  connect(f10, &QAction::triggered, this, &QWidget::close);

  connect(Toolbar1, &ButtonBar::ButtonClick, this, &Form1::Toolbar1_ButtonClick);
  connect(SideBar, &ButtonBar::ButtonClick, this, &Form1::SideBar_ButtonClick);
  Toolbar1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Toolbar1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint&) { menus_.mnuView->popup(QCursor::pos()); });
  // QMainWindow's own bar menu would otherwise come up on the side bar and the status bar.
  setContextMenuPolicy(Qt::NoContextMenu);
}

void Form1::ConnectList() {
  connect(lvMain, &MainListView::ItemClick, this, &Form1::lvMain_ItemClick);
  connect(lvMain, &MainListView::Click, this, &Form1::lvMain_Click);
  connect(lvMain, &MainListView::ColumnClick, this, &Form1::lvMain_ColumnClick);
  connect(lvMain, &MainListView::DblClick, this, &Form1::lvMain_DblClick);
  connect(lvMain, &MainListView::RightClick, this, &Form1::PopUpProgramMenu);
  connect(lvMain, &MainListView::ModifierClick, this, [this] {
    if (core_ && core_->ListMode != "Hidden") OpenProperties();
  });
}

// ---- Geometry ---------------------------------------------------------------------------------

QRect Form1::OuterGeometryTwips() const { return PixelsToTwips(frame_->Outer()); }

void Form1::SetOuterGeometryTwips(const QRect& twips) { frame_->SetOuter(TwipsToPixels(twips)); }

int Form1::ColumnWidthTwips(int column) const { return lvMain->ColumnWidthTwips(column); }

void Form1::SetColumnWidthTwips(int column, int twips) { lvMain->SetColumnWidthTwips(column, twips); }

void Form1::SetTopmost(bool on) { SetStaysOnTop(*this, on); }

bool Form1::Topmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// ---- MainWindowPort -------------------------------------------------------------------------

void Form1::SetStatusText(const std::string& text) {
  statusPanel1->setText(QString::fromStdString(text));
}

// The label is made at the first call and put at index 0, ahead of panel 1; later calls only
// change its text. A text without a translation is shown as given, and the tooltip repeats it in
// full.
void Form1::SetDesktopNotice(const std::string& text) {
  if (!desktopNotice) {
    desktopNotice = new QLabel(StatusBar1);
    desktopNotice->setObjectName("desktopNotice");
    desktopNotice->setFrameShape(QFrame::StyledPanel);
    desktopNotice->setFrameShadow(QFrame::Sunken);
    StatusBar1->insertWidget(0, desktopNotice);
  }
  desktopNotice->setText(QCoreApplication::translate("tess::BackendChoice", text.c_str()));
  desktopNotice->setToolTip(desktopNotice->text());
}

void Form1::SetBusy(bool busy) {
  // Loaders may nest; the window is given back when the outermost one ends.
  if (busy) {
    if (busyDepth_++ > 0) return;
    // Taken before the window is disabled, because disabling takes the focus away from its
    // widgets.
    focusBeforeBusy_ = QApplication::focusWidget();
    setCursor(Qt::BusyCursor);
    setEnabled(false);
  } else {
    // An unmatched call at depth 0 is ignored, so the count cannot go below zero. After two calls
    // with true, the first false brings the depth from 2 to 1 and returns; the second reaches 0
    // and frees the window.
    if (busyDepth_ == 0 || --busyDepth_ > 0) return;
    // Enabling comes before setFocus, as a disabled widget does not accept the focus.
    setEnabled(true);
    unsetCursor();
    if (focusBeforeBusy_ && focusBeforeBusy_->window() == this) focusBeforeBusy_->setFocus();
    focusBeforeBusy_ = nullptr;
  }
}

// Does not ask about capabilities: an action that CapabilityGate holds is disabled again by the
// gate as soon as it is enabled here.
void Form1::SetSelectionMenus(bool enabled) {
  MainMenus& m = menus_;
  for (QAction* a : {m.mnuFileSaveIcon, m.mnuFileProperties}) a->setEnabled(enabled);
  for (QAction* a : {m.mnuEditCopyTitle, m.mnuEditCopyClass, m.mnuEditCopyPath, m.mnuEditCopyHandle})
    a->setEnabled(enabled);
  for (int command : {kCmdOnTop, kCmdAtBottom, kCmdSetFocus, kCmdRestore, kCmdHide, kCmdCentre,
                      kCmdMinimise, kCmdMaximise, kCmdClose})
    m.mnuWindowActions[command]->setEnabled(enabled);
}

void Form1::SetSelectionButtons(bool enabled) {
  const std::string mode = core_ ? core_->ListMode : "Visible";
  const bool visible = mode == "Visible";
  // In the "Hidden" mode the buttons keep the state they had. With no core the mode counts as
  // "Visible".
  if (!visible && mode != "Invisible") return;
  ButtonBar& bar = *Toolbar1;
  bar.SetEnabled("Properties", enabled);
  // These act on windows that are showing. With a selection in the "Invisible" mode they are off,
  // while Properties, Close and Show are on.
  for (const char* key : {"Minimise", "Maximise", "Centre", "Top", "Bottom", "Hide"})
    bar.SetEnabled(key, visible && enabled);
  bar.SetEnabled("Close", enabled);
  bar.SetEnabled("Show", !visible && enabled);
}

void Form1::SetUndoState(bool enabled) {
  menus_.mnuEditUndo->setEnabled(enabled);
  Toolbar1->SetEnabled("Undo", enabled);
  Toolbar1->SetEnabled("Redo", false);
}

void Form1::EnableAutoHideMenu(bool enabled) { menus_.mnuViewAutoHide->setEnabled(enabled); }

Handle Form1::MainWindowHandle() const {
  // winId() would create a native window if there were none yet; 0 tells the caller that there is
  // none.
  if (!testAttribute(Qt::WA_WState_Created)) return 0;
  return static_cast<Handle>(winId());
}

// Only windows that have a native window can be the desktop's; asking winId() of the others
// would create one.
bool Form1::IsOwnWindow(Handle h) const {
  if (h == 0) return false;
  for (const QWindow* window : QGuiApplication::allWindows())
    if (window->handle() && static_cast<Handle>(window->winId()) == h) return true;
  return false;
}

// ---- Layout -----------------------------------------------------------------------------------

void Form1::FormResize() {
  // Also called when the mode changes or a bar is toggled, which can happen before the window is
  // shown; there is nothing to lay out then.
  if (!isVisible()) return;
  if (isMinimized()) {
    // Without a core the setting cannot be read and minimising counts as going to the tray, though
    // only when a tray handler is set.
    const bool toTray = !core_ || core_->settings.IsOn(Setting::MinimiseToTray);
    if (toTray && trayHandler_) trayHandler_();
    return;
  }
  LayoutMainWindow();
}

// The bars, the status bar and the list are placed by the main window's own layout, which
// keeps the list between the bars; here the status bar's panel 1 gets its share.
void Form1::LayoutMainWindow() {
  // In twips: a window 9000 wide leaves 6200 for panel 1. At 2800 or less nothing would be left,
  // so the panel keeps its last width instead of getting a zero or negative one.
  const int panelTwips = PixelsToTwips(width()) - kStatusRightPart;
  if (panelTwips > 0) statusPanel1->setFixedWidth(TwipsToPixels(panelTwips));
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // frame_ is the last thing the constructor makes, so a resize that comes earlier must do without
  // it.
  if (frame_) frame_->EnforceMinimum();
  FormResize();
}

void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Put off until the event loop runs again, so that the tray handler does not act on the window
  // in the middle of its state change. The state is asked again then, because the window may have
  // been restored in between.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, [this] {
      if (isMinimized()) FormResize();
    });
}

void Form1::showEvent(QShowEvent* event) {
  frame_->BeforeMap();
  QMainWindow::showEvent(event);
  // The list gets the focus only when no widget of this window has it already, so showing the
  // window again does not move it.
  if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != this)
    lvMain->CurrentItemView()->setFocus();
}

// When the handler returns false the window stays open with its core still attached. With no
// handler the close is accepted at once and Detach is left to the destructor.
void Form1::closeEvent(QCloseEvent* event) {
  if (!unloadHandler_) return event->accept();
  if (!unloadHandler_()) return event->ignore();
  // The program ends with this window: the core may go before the window does.
  Detach();
  event->accept();
}

// ---- Columns, bars, modes ---------------------------------------------------------------

void Form1::SetupListColumns() {
  // The order is that of the list's columns: name 0, handle 1, class 2, path 3. Column 1 is left
  // out of the loop because its default is measured from the font below.
  const Setting columns[] = {Setting::NameWidth, Setting::HandleWidth, Setting::ClassWidth,
                             Setting::PathWidth};
  for (int c = 0; c < 4; ++c)
    if (c != 1) SetColumnWidthTwips(c, core_->settings.ColumnWidth(columns[c], kListDesignWidth));
  // Unless a width is stored, the Handle column opens wide enough for its numbers (the old
  // default of 40 twips showed 3 pixels of them).
  const QFontMetrics metrics(lvMain->CurrentItemView()->font());
  // Ten digits are what the largest 32-bit number, 4294967295, needs; two average characters are
  // added as a margin.
  const int handlePixels = metrics.horizontalAdvance(QStringLiteral("0000000000")) + 2 * metrics.averageCharWidth();
  SetColumnWidthTwips(1, core_->settings.NumberOr(Setting::HandleWidth, PixelsToTwips(handlePixels)));
  lvMain->SetView(MainListView::Details);
  lvMain->SortBy(0, Qt::AscendingOrder);
}

void Form1::HideShowToolStatus() {
  const std::tuple<QWidget*, QAction*, Setting> bars[] = {
      {Toolbar1, menus_.mnuViewToolbar, Setting::ShowToolbar},
      {StatusBar1, menus_.mnuViewStatusbar, Setting::ShowStatusbar},
      {SideBar, menus_.mnuViewSidebar, Setting::ShowSidebar}};
  for (auto [bar, item, setting] : bars) {
    const bool shown = core_->settings.IsOn(setting);
    bar->setVisible(shown);
    // setChecked does not emit triggered, so ToggleBar is not run by this and the setting is not
    // written back.
    item->setChecked(shown);
  }
}

void Form1::ToggleBar(QWidget* bar, QAction* item, Setting setting) {
  // isHidden tells whether the bar itself was hidden. isVisible would also be false while the main
  // window is not showing, and a bar that is switched on would then be taken for one that is off.
  const bool shown = bar->isHidden();
  bar->setVisible(shown);
  item->setChecked(shown);
  FormResize();
  // On is stored as -1 and off as 0.
  if (core_) core_->settings.Write(setting, shown ? -1.0 : 0.0);
}

void Form1::mnuViewToolbar_Click() { ToggleBar(Toolbar1, menus_.mnuViewToolbar, Setting::ShowToolbar); }
void Form1::mnuViewStatusbar_Click() {
  ToggleBar(StatusBar1, menus_.mnuViewStatusbar, Setting::ShowStatusbar);
}
void Form1::mnuViewSidebar_Click() { ToggleBar(SideBar, menus_.mnuViewSidebar, Setting::ShowSidebar); }

void Form1::mnuListViewMode_Click(int index) {
  if (index < 0 || index > 3) return;
  // The old mode's mark goes before viewMode_ changes. When the current mode is chosen again, the
  // same item is cleared here and checked again below, so it does not end up unchecked.
  menus_.mnuListViewMode[viewMode_]->setChecked(false);
  lvMain->SetView(index);
  viewMode_ = index;
  menus_.mnuListViewMode[index]->setChecked(true);
  // Toolbar positions 20 to 23 stand for the views 0 to 3: view 2 clears all four and checks the
  // button at 22.
  for (int position = 20; position <= 23; ++position) Toolbar1->ButtonAt(position)->setChecked(false);
  Toolbar1->ButtonAt(20 + index)->setChecked(true);
}

// Entries 1 to 4 sort by columns 0 to 3 and keep the present direction, unlike a click on a column
// header, which turns it round.
void Form1::mnuVAI_Click(int index) {
  if (index < 1 || index > 4) return;
  lvMain->SortBy(index - 1, lvMain->SortOrder());
}

void Form1::mnuViewLineUpIcons_Click() { lvMain->SetAutoArrangeLeft(true); }

// Columns are counted from 1 here and from 0 in SortBy. The direction is reversed whichever column
// was sorted before: with an ascending list, a click on column 3 sorts index 2 descending.
void Form1::lvMain_ColumnClick(int column) {
  if (column < 1 || column > static_cast<int>(MainListView::kCaptions.size())) return;
  const Qt::SortOrder order = lvMain->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder;
  lvMain->SortBy(column - 1, order);
}

// Only records the mode and renews the layout; the callers load or fill the list themselves.
void Form1::SetListMode(const std::string& mode) {
  if (core_) core_->ListMode = mode;
  FormResize();
}

void Form1::ShowProgramMenuItems() {
  if (!core_) return;
  const std::string& mode = core_->ListMode;
  if (mode != "Visible" && mode != "Invisible") return;
  // In the "Visible" mode all twelve entries show; in "Invisible" only Restore and Close are left.
  // In any other mode the function has returned above and the entries stay as they were.
  for (int i = 0; i < 12; ++i)
    menus_.mnuWindowActions[i]->setVisible(mode == "Visible" || i == kCmdRestore || i == kCmdClose);
}

void Form1::mnuViewVisible_Click() {
  if (core_) SwitchListMode(true);
}

void Form1::mnuViewInvisible_Click() {
  if (core_) SwitchListMode(false);
}

void Form1::mnuViewAutoHide_Click() {
  if (core_) ShowAutoHideList();
}

void Form1::SwitchListMode(bool visible) {
  Timer& timer = core_->timerAutoUpdate;
  // The timer is stopped so that AutoUpdate does not ask for a refresh while the list is loading.
  // Its earlier state is put back at the end, so a timer that was off is not started by a change
  // of mode.
  const bool timerWasOn = timer.Enabled();
  SetBusy(true);
  timer.SetEnabled(false);
  SetStatusText(visible ? tr("Loading visible windows... please wait").toStdString()
                        : tr("Loading hidden windows... please wait").toStdString());
  // Must come before LoadTaskList and ShowProgramMenuItems, which go by the mode set here.
  SetListMode(visible ? "Visible" : "Invisible");
  tasks_->LoadTaskList();
  menus_.mnuWindowAction->menuAction()->setVisible(true);
  // Only the other mode is offered: after a switch to "Visible" the menu shows the invisible entry
  // alone.
  menus_.mnuViewVisible->setVisible(!visible);
  menus_.mnuViewInvisible->setVisible(visible);
  ShowProgramMenuItems();
  timer.SetEnabled(timerWasOn);
  SetBusy(false);
}

void Form1::ShowAutoHideList() {
  core_->lvMain.Clear();
  tasks_->SyncHiddenList();
  // The window commands have no place in this mode, so their menu goes until SwitchListMode shows
  // it again. Both mode entries are offered, as neither is the current one.
  menus_.mnuWindowAction->menuAction()->setVisible(false);
  menus_.mnuViewVisible->setVisible(true);
  menus_.mnuViewInvisible->setVisible(true);
  SetListMode("Hidden");
}

// ---- The list's selection and mouse -------------------------------------------------------

void Form1::lvMain_ItemClick(int row) {
  if (!core_ || row < 0 || row >= core_->lvMain.Count()) return;
  core_->lvMain.Select(row);
  const ListViewItem& item = core_->lvMain.Item(row);
  // A line without a title can be selected but leaves SelectedHandle at 0, which the double click
  // and the popup menu take as no window.
  if (!item.text.empty()) {
    core_->SelectedHandle = ParseHandle(item.handle);
    SetSelectionMenus(true);
    SetSelectionButtons(true);
  } else {
    core_->SelectedHandle = 0;
    SetSelectionButtons(false);
  }
}

void Form1::lvMain_Click() {
  // A row still selected in the view means that the click was not on empty space, and the
  // selection is then left alone.
  if (!core_ || lvMain->SelectedRow() >= 0) return;
  core_->lvMain.Select(-1);
  core_->SelectedHandle = 0;
  SetSelectionButtons(false);
}

void Form1::lvMain_DblClick() {
  if (!core_) return;
  // In the "Hidden" mode a double click gives the window up from auto-hiding; in the others it
  // shows the selected window and raises it.
  if (core_->ListMode == "Hidden" && core_->lvMain.Count() > 0) return ReleaseFromAutoHide();
  const Handle h = core_->SelectedHandle;
  if (h == 0) return;
  core_->ws.ShowWindow(h, ShowCommand::ShowNormal);
  core_->ws.BringWindowToTop(h);
}

// The rule that hid the selected window stops hiding it; the window is shown again and
// leaves both lists.
void Form1::ReleaseFromAutoHide() {
  const int row = lvMain->SelectedRow();
  if (row < 0 || row >= core_->lvMain.Count()) return;
  const ListViewItem item = core_->lvMain.Item(row);
  const Handle handle = ParseHandle(item.handle);
  // lstHidden keeps what hid the window: a title rule's name, or the title for a class rule.
  std::string hiddenAs = item.text;
  for (const ListBoxItem& entry : core_->lstHidden.Items())
    if (entry.data == handle) hiddenAs = entry.text;
  const std::string& ini = core_->profile.INIFile();
  // The INI tells which kind of rule it was: if the section named by hiddenAs has a "Visible"
  // value, that section is changed, otherwise the one named by the window's class. An entry
  // "Notes" with a value there gets its own 0; without one, the class section gets it.
  const bool named = !core_->profile.PeekINIString(hiddenAs, "Visible", "", ini).empty();
  const std::string section = named ? hiddenAs : core_->ws.ClassName(handle);
  core_->profile.WriteINIString(section, "Visible", "0", ini);
  // Nothing would ever offer it back otherwise: it comes back where it was, as a normal window.
  core_->ws.ShowWindow(handle, ShowCommand::ShowNormal);
  core_->lvMain.Remove(row);
  // Found by handle rather than by position, so the sort order of the view cannot matter.
  ListBox& hidden = core_->lstHidden;
  for (int i = 0; i < hidden.Count(); ++i)
    if (hidden.Item(i).data == handle) {
      hidden.RemoveItem(i);
      // Removing an entry moves the later ones up, so the index no longer fits and the search ends
      // here.
      break;
    }
  // Sent once both lists have lost the window, so a receiver that reads them finds them up to
  // date.
  emit AutoHideReleased(handle);
  // With nothing left to release, the window goes back to the visible list, which reloads it, and
  // the auto-hide entry is turned off.
  if (hidden.Count() == 0) {
    mnuViewVisible_Click();
    EnableAutoHideMenu(false);
  }
}

void Form1::PopUpProgramMenu(const QPoint& globalPos) {
  if (!core_ || core_->ListMode == "Hidden" || core_->SelectedHandle == 0) return;
  ShowProgramMenuItems();
  menus_.mnuListPopup->popup(globalPos);
}

bool Form1::HasTitledSelection() const {
  if (!core_) return false;
  const int row = lvMain->SelectedRow();
  // The row is checked against the core's list as well as the view's selection, and an untitled
  // line counts as no selection, as it does in lvMain_ItemClick.
  return row >= 0 && row < core_->lvMain.Count() && !core_->lvMain.Item(row).text.empty();
}

void Form1::OpenWizard() {
  if (core_ && automation_) frmWizard::Open(*core_, automation_->rules, *this);
}

void Form1::OpenProperties() {
  // A handler, when set, replaces the dialog altogether and is called even when no core is
  // attached.
  if (propertiesHandler_) return propertiesHandler_();
  if (core_) frmMove::Open(*core_, *this);
}

}  // namespace tess
