// Form1's routing: every menu item, toolbar button and key whose command exists goes to the
// command by its number; and the status bar's panels, the switches among them.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "mainwindow/Form1.h"
#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

constexpr int kPanelPictureTwips = 240;  // picDot, 16 pixels

// An unexpected value ends at the common return like Dot, so a panel always gets a picture name.
// SetPanel uses the name both to fetch the picture and as the panel's "tessPicture" property.
QString PanelPictureName(PanelPicture p) {
  switch (p) {
    case PanelPicture::Blue: return "blue";
    case PanelPicture::Red: return "red";
    case PanelPicture::Green: return "green";
    case PanelPicture::Dot: break;
  }
  return "dot";
}

struct ButtonCommand {
  const char* key;
  int command;
};

// The toolbar's window buttons and the Program menu command each runs; "Show" is "&Restore".
constexpr ButtonCommand kButtonCommands[] = {
    {"Top", kCmdOnTop},       {"Bottom", kCmdAtBottom},  {"Show", kCmdRestore},
    {"Hide", kCmdHide},       {"Centre", kCmdCentre},    {"Minimise", kCmdMinimise},
    {"Maximise", kCmdMaximise}, {"Close", kCmdClose}};

}  // namespace

void Form1::ConnectCommands() {
  MainMenus& m = menus_;
  for (int command : {kCmdOnTop, kCmdAtBottom, kCmdSetFocus, kCmdRestore, kCmdHide, kCmdCentre,
                      kCmdMinimise, kCmdMaximise, kCmdClose})
    connect(m.mnuWindowActions[command], &QAction::triggered, this,
            [this, command] { mnuWindowActions_Click(command); });
  const std::pair<QAction*, EditCommand> edits[] = {
      {m.mnuEditUndo, kEditUndo},         {m.mnuEditCopyTitle, kEditCopyTitle},
      {m.mnuEditCopyClass, kEditCopyClass}, {m.mnuEditCopyPath, kEditCopyPath},
      {m.mnuEditCopyHandle, kEditCopyHandle}};
  for (auto [item, command] : edits)
    connect(item, &QAction::triggered, this, [this, command = command] { mnuEdit_Click(command); });
  for (AllCommand which : {AllCommand::MinimiseAll, AllCommand::HideAll})
    connect(ToolsAllItem(which), &QAction::triggered, this, [this, which] { mnuToolsAll_Click(which); });
  connect(m.mnuTrayMA, &QAction::triggered, this, [this] {
    if (allWindows_) allWindows_->TrayItemClick(AllCommand::MinimiseAll);
  });
  connect(m.mnuTrayHA, &QAction::triggered, this, [this] {
    if (allWindows_) allWindows_->TrayItemClick(AllCommand::HideAll);
  });
  for (QAction* item : {m.mnuShowAllHidden, m.mnuTrayShowAllHidden})
    connect(item, &QAction::triggered, this, &Form1::ShowAllHiddenClick);
}

void Form1::ShowAllHiddenClick() {
  if (!showAllHidden_) return;
  showAllHidden_->Click();
  const QString caption = QCoreApplication::translate(
      "tess::Menus", showAllHidden_->CanUndo() ? kUndoShowAllHiddenCaption : kShowAllHiddenCaption);
  for (QAction* item : {menus_.mnuShowAllHidden, menus_.mnuTrayShowAllHidden}) item->setText(caption);
}

void Form1::mnuWindowActions_Click(int command) {
  if (commands_) commands_->Run(command);
}

void Form1::mnuEdit_Click(EditCommand command) {
  if (commands_) commands_->EditMenu(command);
}

void Form1::mnuToolsAll_Click(AllCommand which) {
  if (allWindows_) allWindows_->ToolsItemClick(which);
}

QAction* Form1::ToolsAllItem(AllCommand which) const {
  return which == AllCommand::MinimiseAll ? menus_.mnuToolsMinimiseAll : menus_.mnuToolsHideAll;
}

void Form1::Toolbar1_ButtonClick(const QString& key) {
  static const QString views[] = {"iconLarge", "iconSmall", "iconList", "iconDetails"};
  for (int i = 0; i < 4; ++i)
    if (key == views[i]) return mnuListViewMode_Click(i);
  for (const ButtonCommand& b : kButtonCommands)
    if (key == b.key) return mnuWindowActions_Click(b.command);
  if (key == "New") return menus_.mnuFileNew->trigger();
  if (key == "Refresh") return menus_.mnuFileRefresh->trigger();
  if (key == "Exit") return menus_.mnuFileExit->trigger();
  if (key == "Options") return ShowPreferences(0);
  if (key == "Help") return ShowHelpContents();
  if (key == "Properties") {
    if (HasTitledSelection()) OpenProperties();
    return;
  }
  // The second press of the pair undoes the undo, hence the names.
  if (key == "Undo" || key == "Redo") {
    mnuEdit_Click(kEditUndo);
    Toolbar1->SetEnabled("Undo", key == "Redo");
    Toolbar1->SetEnabled("Redo", key == "Undo");
  }
}

// A line edited in place is the selected line, whatever the focus frame was on.
bool Form1::RenameLine(int row, const std::string& text) {
  if (!core_ || !commands_ || row < 0 || row >= core_->lvMain.Count()) return false;
  // AfterLabelEdit receives only the text, not the row, so the edited line must be the selected
  // one before it runs.
  if (row != core_->lvMain.Selected()) lvMain_ItemClick(row);
  return commands_->AfterLabelEdit(text);
}

void Form1::ActivateMainWindow() {
  // A hidden window is left hidden; only a visible one is brought forward.
  if (isVisible()) activateWindow();
}

// ---- AllCommandMenus ----------------------------------------------------------------------

std::string Form1::ToolsCaption(AllCommand which) const {
  return ToolsAllItem(which)->text().toStdString();
}

void Form1::SetToolsCaption(AllCommand which, const std::string& caption) {
  ToolsAllItem(which)->setText(QString::fromStdString(caption));
}

void Form1::SetTrayCaption(AllCommand which, const std::string& caption) {
  QAction* item = which == AllCommand::MinimiseAll ? menus_.mnuTrayMA : menus_.mnuTrayHA;
  item->setText(QString::fromStdString(caption));
}

// ---- Status bar panels ----------------------------------------------------------------------

// Panels 2 and 3 keep their numbers free for later use; the switch panels follow as 4 to 6.
void Form1::AddStatusPanels() {
  // This must run before the first AddPanel: with three entries in place, the next panel becomes
  // number 4. The placeholders belong to StatusBar1 as children but are not added to its layout.
  panels_ = {statusPanel1};
  for (int index : {2, 3}) {
    auto* placeholder = new QLabel(StatusBar1);
    placeholder->setObjectName(QStringLiteral("statusPanel%1").arg(index));
    placeholder->hide();
    panels_.push_back(placeholder);
  }
}

void Form1::AddPanel(const std::string& key, PanelPicture picture, const std::string& tooltip) {
  auto* panel = new QLabel(StatusBar1);
  panel->setObjectName(QString::fromStdString(key));
  panel->setFrameShape(QFrame::NoFrame);
  panel->setAlignment(Qt::AlignCenter);
  panel->setFixedWidth(TwipsToPixels(kPanelPictureTwips + 2));
  // A QLabel has no double-click signal, so the window watches its events and eventFilter works
  // out the panel's number.
  panel->installEventFilter(this);
  StatusBar1->addWidget(panel);
  panels_.push_back(panel);
  // The panel must already be in the vector, because SetPanel looks it up by number, and that
  // number is the new count.
  SetPanel(PanelCount(), picture, tooltip);
}

void Form1::SetPanel(int index, PanelPicture picture, const std::string& tooltip) {
  QLabel* panel = Panel(index);
  if (!panel) return;
  panel->setPixmap(PanelImage(PanelPictureName(picture), panel->devicePixelRatioF()));
  panel->setToolTip(QString::fromStdString(tooltip));
  panel->setProperty("tessPicture", PanelPictureName(picture));
  panel->setProperty("tessPictureKind", static_cast<int>(picture));
}

PanelPicture Form1::Picture(int index) const {
  QLabel* panel = Panel(index);
  return panel ? static_cast<PanelPicture>(panel->property("tessPictureKind").toInt()) : PanelPicture::Dot;
}

std::string Form1::Tooltip(int index) const {
  QLabel* panel = Panel(index);
  return panel ? panel->toolTip().toStdString() : std::string();
}

// Panel numbers start at 1 and the vector at 0, so panel 4 is panels_[3]. A number out of range
// gives nullptr, which SetPanel and Tooltip both accept.
QLabel* Form1::Panel(int index) const {
  if (index < 1 || index > PanelCount()) return nullptr;
  return panels_[index - 1];
}

void Form1::StatusBar1_PanelDblClick(int index) {
  if (core_) PanelDblClick(*core_, *this, index);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Pointing comes before the panels' double-clicks. eatRelease_ keeps this path open after
  // pointMode_ has ended.
  if ((pointMode_ || eatRelease_) && eventFilterWhilePointing(watched, event)) return true;
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int index = 1; index <= PanelCount(); ++index)
      if (watched == panels_[index - 1]) {
        StatusBar1_PanelDblClick(index);
        return true;
      }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tess
