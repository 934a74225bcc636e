// The commands on the one window selected in the main list: the Program menu by command
// number, renaming by label edit, the Edit menu's copies, and the one-step undo they share.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "inventory/Core.h"
#include "inventory/TaskList.h"

namespace tess {

// mnuWindowActions: the item index is the command number every route uses.
enum WindowCommand : int {
  kCmdOnTop = 0,
  kCmdAtBottom = 1,
  kCmdSetFocus = 3,
  kCmdRestore = 4,
  kCmdHide = 5,
  kCmdCentre = 7,
  kCmdMinimise = 8,
  kCmdMaximise = 9,
  kCmdClose = 11,
};

// The Edit menu's items, numbered by their places in it ("mnuEdit1" 0 to 5).
enum EditCommand : int {
  kEditUndo = 0,
  kEditCopyTitle = 2,
  kEditCopyClass = 3,
  kEditCopyPath = 4,
  kEditCopyHandle = 5,
};

// Undo codes: 5, 6, 7 hidden, minimised, maximised by a command; 11, 12, 13 shown again from
// those states by an undo; 10 a rename.
enum UndoCode : std::int16_t {
  kUndoNothing = -1,
  kUndoOnTop = 0,
  kUndoAtBottom = 1,
  kUndoRestore = 4,
  kUndoHide = 5,
  kUndoMinimise = 6,
  kUndoMaximise = 7,
  kUndoRename = 10,
  kUndoUnhide = 11,
  kUndoUnminimise = 12,
  kUndoUnmaximise = 13,
};

struct UndoRecord {
  std::int16_t code = kUndoNothing;
  std::string text1;  // rename: the title to put back
  std::string text2;  // rename: the title to put back when the undo is undone
  Handle handle = 0;
  friend bool operator==(const UndoRecord&, const UndoRecord&) = default;
};

// The undo code a Program menu command records, kUndoNothing for those that record none.
std::int16_t UndoCodeOf(int command);

// x of a window `width` wide centred on a `screen` wide screen: a half goes to the even side.
int CentredOffset(int screen, int width);

class WindowCommands {
 public:
  WindowCommands(Core& core, TaskList& taskList) : core_(core), taskList_(taskList) {}

  // mnuWindowActions_Click: the command on the selected row; nothing when the row is untitled.
  void Run(int command);
  // The same command on a given window (the row's title goes into the undo record).
  void RunOn(int command, Handle handle, const std::string& title);
  // The command's effect alone, nothing recorded (point-and-act records its own way).
  void Perform(int command, Handle handle);

  void CentreWindow(Handle handle);

  // lvMain_AfterLabelEdit: false cancels the edit (the label reverts).
  bool AfterLabelEdit(const std::string& newText);

  // The Edit menu: undo, or one of the copies.
  void EditMenu(int index);
  void Copy(int index);

  void RecordUndo(std::int16_t code, const std::string& text1, const std::string& text2,
                  Handle handle);
  void UndoLastCommand();
  const UndoRecord& Undo() const { return undo_; }
  // When the command recorded was given, on the core's count of undoable steps; 0 for the
  // reverse an undo recorded.
  std::uint64_t UndoStep() const { return undoStep_; }

  // The windows Hide withdrew that nothing of this program has shown since.
  const std::set<Handle>& HiddenByCommand() const { return hiddenByCommand_; }
  void RememberHidden(Handle h) { hiddenByCommand_.insert(h); }
  void ForgetHidden(Handle h) { hiddenByCommand_.erase(h); }

 private:
  struct Selection {
    Handle handle = 0;
    const ListViewItem* item = nullptr;
  };
  Selection Selected() const;
  void ShowAndReloadIfWasHidden(Handle handle);
  void Reverse(const UndoRecord& record);

  Core& core_;
  TaskList& taskList_;
  UndoRecord undo_;
  std::uint64_t undoStep_ = 0;
  std::set<Handle> hiddenByCommand_;
};

}  // namespace tess
