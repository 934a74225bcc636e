#include "operations/WindowCommands.h"

#include <cmath>
#include <exception>

#include "winsys/Heads.h"

namespace tess {

namespace {

bool IsRecordable(std::int16_t code) {
  switch (code) {
    case kUndoOnTop: case kUndoAtBottom: case kUndoRestore: case kUndoHide:
    case kUndoMinimise: case kUndoMaximise: case kUndoRename: case kUndoUnhide:
    case kUndoUnminimise: case kUndoUnmaximise:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int16_t UndoCodeOf(int command) {
  switch (command) {
    case kCmdOnTop: return kUndoOnTop;
    case kCmdAtBottom: return kUndoAtBottom;
    case kCmdRestore: return kUndoRestore;
    case kCmdHide: return kUndoHide;
    case kCmdMinimise: return kUndoMinimise;
    case kCmdMaximise: return kUndoMaximise;
    // Focus, centre and close end here. RecordUndo refuses this code and leaves the earlier record
    // in place, so after minimise and then centre, undo still brings the window back from
    // minimised.
    default: return kUndoNothing;
  }
}

// 1921 and 800 give 560.5 and so 560; 1923 and 800 give 561.5 and so 562. A window wider than the
// screen gets a negative offset, which centres it with both edges outside.
int CentredOffset(int screen, int width) {
  // lrint rounds in the default mode, to nearest with halves to even.
  return static_cast<int>(std::lrint((screen - width) / 2.0));
}

// The item pointer leads into the list itself, so it must not be used after a refresh. A row with
// empty text counts as no selection.
WindowCommands::Selection WindowCommands::Selected() const {
  int i = core_.lvMain.Selected();
  if (i < 0 || i >= core_.lvMain.Count()) return {};
  const ListViewItem& item = core_.lvMain.Item(i);
  if (item.text.empty()) return {};
  return {ParseHandle(item.handle), &item};
}

void WindowCommands::Run(int command) {
  Selection sel = Selected();
  if (!sel.item) return;
  std::string title = sel.item->text;  // the row may be gone after a reload
  RunOn(command, sel.handle, title);
}

void WindowCommands::RunOn(int command, Handle handle, const std::string& title) {
  RecordUndo(UndoCodeOf(command), title, "", handle);
  Perform(command, handle);
}

void WindowCommands::Perform(int command, Handle handle) {
  WindowSystem& ws = core_.ws;
  switch (command) {
    case kCmdOnTop:
      ws.SetWindowPos(handle, ZOrder::TopMost);
      break;
    case kCmdAtBottom:
      ws.SetWindowPos(handle, ZOrder::Bottom, /*noActivate=*/true);
      break;
    case kCmdSetFocus:
      ws.BringWindowToTop(handle);
      break;
    case kCmdRestore:
      ShowAndReloadIfWasHidden(handle);
      break;
    case kCmdHide:
      ws.ShowWindow(handle, ShowCommand::Hide);
      RememberHidden(handle);
      taskList_.RefreshTaskList();
      break;
    case kCmdCentre:
      CentreWindow(handle);
      break;
    case kCmdMinimise:
      ws.ShowWindow(handle, ShowCommand::ShowMinimized);
      break;
    case kCmdMaximise:
      ws.ShowWindow(handle, ShowCommand::ShowMaximized);
      break;
    case kCmdClose:
      ws.RequestClose(handle);
      core_.loop.Yield();
      taskList_.RefreshTaskList();
      break;
    default:
      break;
  }
}

void WindowCommands::ShowAndReloadIfWasHidden(Handle handle) {
  bool wasVisible = core_.ws.IsVisible(handle);
  core_.ws.ShowWindow(handle, ShowCommand::ShowNormal);
  ForgetHidden(handle);
  if (!wasVisible) taskList_.RefreshTaskList();
}

void WindowCommands::CentreWindow(Handle handle) {
  Rect r = core_.ws.WindowRect(handle);
  Rect head = HeadHolding(core_.ws, r);  // read anew each time: the heads may have changed
  // The offset is relative to the head, so its origin is added: on a head starting at 1920 and
  // 1280 wide, a window 800 wide goes to 1920 + 240 = 2160.
  int x = head.left + CentredOffset(head.Width(), r.Width());
  int y = head.top + CentredOffset(head.Height(), r.Height());
  core_.ws.MoveWindow(handle, x, y, r.Width(), r.Height());
}

bool WindowCommands::AfterLabelEdit(const std::string& newText) {
  int row = core_.lvMain.Selected();
  if (newText.empty() || row < 0 || row >= core_.lvMain.Count()) return false;
  const ListViewItem& item = core_.lvMain.Item(row);
  std::string oldTitle = item.text;
  // Nothing changed: the other program's title is not written, and the last command's undo
  // stays what it was.
  if (newText == oldTitle) return false;
  Handle handle = ParseHandle(item.handle);
  core_.ws.SetTitle(handle, newText);
  RecordUndo(kUndoRename, oldTitle, newText, handle);
  core_.lvMain.SetText(row, newText);
  return true;
}

void WindowCommands::EditMenu(int index) {
  if (index == kEditUndo) {
    UndoLastCommand();
    return;
  }
  Copy(index);
}

void WindowCommands::Copy(int index) {
  try {
    Selection sel = Selected();
    if (!sel.item) return;
    switch (index) {
      case kEditCopyTitle: core_.clipboard.SetText(sel.item->text); break;
      case kEditCopyClass: core_.clipboard.SetText(sel.item->className); break;
      case kEditCopyPath: core_.clipboard.SetText(sel.item->path); break;
      // The handle is copied in decimal with a space before it.
      case kEditCopyHandle: core_.clipboard.SetText(" " + std::to_string(sel.handle)); break;
      default: break;
    }
  } catch (const std::exception& e) {
    core_.log.LogError("mnuEdit1 Error: ", Failure::From(e));
  }
}

void WindowCommands::RecordUndo(std::int16_t code, const std::string& text1,
                                const std::string& text2, Handle handle) {
  if (!IsRecordable(code)) return;
  undo_ = {code, text1, text2, handle};
  undoStep_ = ++core_.undoableSteps;
  core_.ui.SetUndoState(true);
}

// The reverse an undo records is older than any other step: a later undo takes a Minimise
// All or Hide All still in effect before it flips this window back again.
void WindowCommands::UndoLastCommand() {
  UndoRecord record = undo_;
  try {
    Reverse(record);
    undoStep_ = 0;
  } catch (...) {
    undo_ = {};
    core_.ui.SetUndoState(false);
  }
}

void WindowCommands::Reverse(const UndoRecord& r) {
  WindowSystem& ws = core_.ws;
  switch (r.code) {
    case kUndoOnTop:
      ws.SetWindowPos(r.handle, ZOrder::Bottom, /*noActivate=*/true);
      RecordUndo(kUndoAtBottom, r.text1, r.text2, r.handle);
      break;
    case kUndoAtBottom:
      ws.SetWindowPos(r.handle, ZOrder::TopMost);
      RecordUndo(kUndoOnTop, r.text1, r.text2, r.handle);
      break;
    case kUndoHide:
    case kUndoMinimise:
    case kUndoMaximise:
      ShowAndReloadIfWasHidden(r.handle);
      RecordUndo(static_cast<std::int16_t>(r.code + 6), r.text1, r.text2, r.handle);
      break;
    case kUndoRename:
      ws.SetTitle(r.handle, r.text1);
      taskList_.RefreshTaskList();
      RecordUndo(kUndoRename, r.text2, r.text1, r.handle);
      break;
    case kUndoUnhide:
      ws.ShowWindow(r.handle, ShowCommand::Hide);
      RememberHidden(r.handle);
      taskList_.RefreshTaskList();
      RecordUndo(kUndoHide, r.text1, r.text2, r.handle);
      break;
    case kUndoUnminimise:
      ws.ShowWindow(r.handle, ShowCommand::ShowMinimized);
      RecordUndo(kUndoMinimise, r.text1, r.text2, r.handle);
      break;
    case kUndoUnmaximise:
      ws.ShowWindow(r.handle, ShowCommand::ShowMaximized);
      RecordUndo(kUndoMaximise, r.text1, r.text2, r.handle);
      break;
    default:  // kUndoRestore keeps its record; nothing else has anything to undo
      break;
  }
}

}  // namespace tess
