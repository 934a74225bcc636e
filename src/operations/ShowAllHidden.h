// "Show All Hidden Windows": every window this program hid (by an AutoHide rule, by Hide, by
// Hide All) shown again at its rectangle and in its state, with an undo that hides them again
// and puts each back on the list it came from.
#pragma once

#include <string>
#include <vector>

#include "inventory/Core.h"
#include "inventory/TaskList.h"
#include "inventory/Translate.h"
#include "operations/AllWindows.h"
#include "operations/WindowCommands.h"

namespace tess {

// The item's captions, shown through the menus' translations.
inline constexpr const char* kShowAllHiddenCaption = TESS_TRANSLATE_NOOP("tess::Menus", "Show All Hidden &Windows");
inline constexpr const char* kUndoShowAllHiddenCaption =
    TESS_TRANSLATE_NOOP("tess::Menus", "Undo Show All Hidden &Windows");

class ShowAllHidden {
 public:
  ShowAllHidden(Core& core, TaskList& taskList, AllWindows& allWindows, WindowCommands& commands,
                AllCommandMenus& menus)
      : core_(core), taskList_(taskList), all_(allWindows), commands_(commands), menus_(menus) {}

  // Shows them; with none, says so in the status bar. Replaces the previous undo.
  void Run();
  // Hides the windows the last Run showed that are still shown.
  void Undo();
  bool CanUndo() const { return !shown_.empty(); }
  // The item's click: runs, or undoes while there is something to undo.
  void Click() { CanUndo() ? Undo() : Run(); }

 private:
  enum class HiddenBy { AutoHide, Hide, HideAll };
  struct Shown {
    HiddenBy by;
    Handle handle = 0;
    std::string itemText;  // AutoHide: lstHidden's text
    Placement placement;   // Hide All: the placement before it
  };
  std::vector<Shown> Candidates();
  void SetHideAllCaptions();

  Core& core_;
  TaskList& taskList_;
  AllWindows& all_;
  WindowCommands& commands_;
  AllCommandMenus& menus_;
  std::vector<Shown> shown_;
};

}  // namespace tess
