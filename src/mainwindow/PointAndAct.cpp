// Point-and-act: a sidebar button arms one pointer grab whose cursor is the button's picture;
// the next press anywhere on the screen applies the button's command to the top-level window
// under the pointer. The grab belongs to the window system's connection, so on a real
// desktop every press, on this window too, arrives as a grabbed press; a press that reaches
// this window's own widgets (no grab on that path) ends the mode in the same way.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>

#include "mainwindow/Form1.h"
#include "widgets/Pictures.h"

namespace tess {
namespace {

constexpr int kCursorSide = 16;

// The toolbar images by position, as the cursors address them.
constexpr const char* kImageKeys[] = {
    "",        "New",  "Refresh", "Properties", "Undo",   "Redo",        "Min",
    "Max",     "Close", "Top",    "Centre",     "Bottom", "Exit",        "Hide",
    "Show",    "Help", "APAdd",   "iconDetails", "iconLarge", "iconList", "iconSmall",
    "Options"};
constexpr int kImageCount = 21;

struct SideBarCommand {
  const char* key;
  int command;
  int picture;
};

constexpr SideBarCommand kSideBarCommands[] = {
    {"Top", kCmdOnTop, 9},         {"Bottom", kCmdAtBottom, 11}, {"Hide", kCmdHide, 13},
    {"Centre", kCmdCentre, 10},    {"Minimise", kCmdMinimise, 6}, {"Maximise", kCmdMaximise, 7},
    {"Close", kCmdClose, 8}};

bool IsPress(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
}

}  // namespace

void Form1::GetCursors() {
  sideBarCursors_.assign(kImageCount + 1, ArgbImage{});
  for (const SideBarCommand& c : kSideBarCommands)
    sideBarCursors_[c.picture] =
        FromQImage(ToolbarImage(kImageKeys[c.picture]).pixmap(kCursorSide, kCursorSide).toImage());
}

void Form1::SideBar_ButtonClick(const QString& key) {
  if (!core_) return;
  // A second press while armed only ends the mode.
  if (pointMode_) return Form_MouseDown(MainWindowHandle());
  for (const SideBarCommand& c : kSideBarCommands)
    if (key == c.key) {
      pointMode_ = SetCursor(c.picture, c.command);
      return;
    }
}

bool Form1::SetCursor(int imgListPos, int curCommand) {
  // One grab at a time: a second attempt while armed changes nothing.
  if (!core_ || pointMode_ || imgListPos < 1 || imgListPos > kImageCount) return false;
  if (sideBarCursors_.empty()) GetCursors();
  const ArgbImage& cursor = sideBarCursors_[imgListPos];
  if (!core_->ws.GrabPointer(cursor, {cursor.width / 2, cursor.height / 2})) {
    prompts().Message("Another program is holding the mouse, so Tessellon95 cannot point at a "
                      "window now. Please try again in a moment.",
                      UserPrompts::Icon::Information);
    return false;
  }
  pointCommand_ = curCommand;
  qApp->installEventFilter(this);
  return true;
}

void Form1::ResetCursors() {
  if (!eatRelease_) qApp->removeEventFilter(this);
  if (pointMode_ && core_) core_->ws.ReleasePointer();
  pointMode_ = false;
  pointCommand_ = -1;
}

void Form1::CheckGrabbedPress() {
  if (!pointMode_ || !core_) return;
  const std::optional<Point> press = core_->ws.TakeGrabbedPress();
  if (!press) return;
  Handle under = 0;
  try {
    under = core_->ws.WindowFromPoint(*press);
  } catch (...) {
  }
  Form_MouseDown(under);
}

void Form1::Form_MouseDown(Handle under) {
  if (!pointMode_) return;
  const int command = pointCommand_;
  ResetCursors();
  if (under == 0 || under == MainWindowHandle() || !commands_) return;
  try {
    commands_->RecordUndo(UndoCodeOf(command), "", "", under);
    // A close asked this way leaves the list to the next refresh.
    if (command == kCmdClose) return core_->ws.RequestClose(under);
    commands_->Perform(command, under);
  } catch (...) {
  }
}

// Presses on this window's own widgets while armed: the mode ends there, and the widget
// never sees the press (nor its release), so a sidebar button does not arm again.
bool Form1::eventFilterWhilePointing(QObject* watched, QEvent* event) {
  // Escape, wherever the focus is, ends an armed pick without acting.
  if (pointMode_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ResetCursors();
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (IsPress(event->type()) && pointMode_) {
    eatRelease_ = true;
    Form_MouseDown(MainWindowHandle());
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && eatRelease_) {
    eatRelease_ = false;
    if (!pointMode_) qApp->removeEventFilter(this);
    return true;
  }
  return false;
}

}  // namespace tess
