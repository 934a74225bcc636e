// Minimise All and Hide All: every visible titled window in its normal or maximised state,
// except the main window, the desktop and the windows on the command's exclusion list, is
// minimised (or hidden); the exact placement of each changed window is kept so that the same
// menu item, now reading "Undo &Minimise All" (or "Undo &Hide All"), puts them all back.
#pragma once

#include <string>
#include <vector>

#include "inventory/Core.h"
#include "inventory/TaskList.h"
#include "operations/DisableList.h"
#include "operations/OperationPorts.h"

namespace tess {

// What one run changed, in the order it changed them, with each window's placement just
// before the change. Lives for the whole run of the program, never stored.
class PlacementSet {
 public:
  struct Saved {
    Handle handle = 0;
    Placement placement;
    WindowFacts held;  // its desktop and the states the manager holds (kVisible)
  };
  int Count() const { return static_cast<int>(saved_.size()); }
  const std::vector<Saved>& Items() const { return saved_; }
  void Add(Handle h, const Placement& p, const WindowFacts& held = {}) { saved_.push_back({h, p, held}); }
  void Clear() { saved_.clear(); }
  // When the run that filled it was given, on the core's count of undoable steps.
  std::uint64_t Step() const { return step_; }
  void SetStep(std::uint64_t step) { step_ = step; }

 private:
  std::vector<Saved> saved_;
  std::uint64_t step_ = 0;
};

// The captions of the menu items: "&Minimise All" / "Undo &Minimise All" and the Hide pair.
std::string AllCommandCaption(AllCommand which);
std::string AllCommandUndoCaption(AllCommand which);

class AllWindows {
 public:
  AllWindows(Core& core, TaskList& taskList, AllCommandMenus& menus)
      : core_(core), taskList_(taskList), menus_(menus) {}

  void MinimiseAll() { Run(AllCommand::MinimiseAll); }
  void HideAll() { Run(AllCommand::HideAll); }
  void RestoreAll(PlacementSet& set);
  void RestoreAll(AllCommand which) { RestoreAll(Set(which)); }

  bool IsDisabled(AllCommand list, const std::string& title, Handle handle);

  // Tools item 0 or 2: runs or undoes as its caption offers, whatever the tray item did.
  void ToolsItemClick(AllCommand which);
  bool ToolsItemUndoes(AllCommand which) const { return toolsItemUndoes_[static_cast<int>(which)]; }
  // Tray item mnuTrayMA or mnuTrayHA: decides by the saved count.
  void TrayItemClick(AllCommand which);
  // The Tools caption that fits the saved count; the main window sets it so at load.
  std::string ToolsCaptionFromCount(AllCommand which) const;
  void CaptionToolsItemFromCount(AllCommand which);
  // Both items (Tools and tray) captioned as the saved count has it: after a run or an undo
  // that came from neither item (the command line).
  void CaptionItemsFromCount(AllCommand which);

  PlacementSet& Set(AllCommand which) {
    return which == AllCommand::MinimiseAll ? minimised_ : hidden_;
  }
  const PlacementSet& Set(AllCommand which) const {
    return which == AllCommand::MinimiseAll ? minimised_ : hidden_;
  }
  DisableList List(AllCommand which) { return DisableList(core_.settings, core_.profile, which); }

 private:
  void Run(AllCommand which);
  void ActOnListedWindows(AllCommand which);
  bool IsProtected(Handle handle, const std::string& title) const;
  void ShowToolsItem(AllCommand which, bool undo);

  Core& core_;
  TaskList& taskList_;
  AllCommandMenus& menus_;
  PlacementSet minimised_;
  PlacementSet hidden_;
  bool toolsItemUndoes_[2] = {false, false};  // by AllCommand: the Tools item offers the undo
};

}  // namespace tess
