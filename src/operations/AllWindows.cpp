#include "operations/AllWindows.h"

#include <exception>

#include "inventory/Translate.h"
#include "operations/WindowCommands.h"

namespace tess {

namespace {

constexpr char kMainWindowCaption[] = "Tessellon95";
constexpr char kDesktopCaption[] = "Program Manager";

const char* FailureMessage(AllCommand which) {
  return which == AllCommand::MinimiseAll ? "MinimiseAll Error: " : "HideAllError Error: ";
}

}  // namespace

std::string AllCommandCaption(AllCommand which) {
  return which == AllCommand::MinimiseAll ? Translated("tess::Menus", "&Minimise All")
                                          : Translated("tess::Menus", "&Hide All");
}

std::string AllCommandUndoCaption(AllCommand which) {
  return which == AllCommand::MinimiseAll ? Translated("tess::Menus", "Undo &Minimise All")
                                          : Translated("tess::Menus", "Undo &Hide All");
}

bool AllWindows::IsProtected(Handle handle, const std::string& title) const {
  if (title == kMainWindowCaption || title == kDesktopCaption) return true;
  if (core_.ui.IsOwnWindow(handle)) return true;
  return core_.ws.IsDesktopWindow(handle);
}

bool AllWindows::IsDisabled(AllCommand list, const std::string& title, Handle handle) {
  if (IsProtected(handle, title)) return true;
  return List(list).Matches(title, core_.ws.ClassName(handle));
}

void AllWindows::Run(AllCommand which) {
  try {
    // When this throws halfway, the windows already changed are still in the set and can be
    // undone.
    ActOnListedWindows(which);
  } catch (const std::exception& e) {
    core_.log.LogError(FailureMessage(which), Failure::From(e));
  }
}

void AllWindows::ActOnListedWindows(AllCommand which) {
  PlacementSet& set = Set(which);
  set.Clear();
  set.SetStep(++core_.undoableSteps);
  core_.ListMode = "Visible";
  taskList_.LoadTaskList();

  std::vector<Handle> handles;
  std::vector<std::string> titles;
  for (const ListViewItem& item : core_.lvMain.Items()) {
    handles.push_back(ParseHandle(item.handle));
    titles.push_back(item.text);
  }
  // One pipelined batch for every class name, desktop and state instead of a round trip per
  // window.
  std::vector<WindowFacts> facts = core_.ws.Query(handles, kClass | kVisible);
  std::vector<DisableEntry> entries = List(which).Entries();

  WindowSystem& ws = core_.ws;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    Handle h = handles[i];
    bool gone = i < facts.size() && !facts[i].exists;
    if (gone || IsProtected(h, titles[i])) continue;
    std::string className = i < facts.size() ? facts[i].className : ws.ClassName(h);
    if (EntriesMatch(entries, titles[i], className)) continue;

    Placement before = ws.GetPlacement(h);
    if (before.state == ShowState::Minimised) continue;
    set.Add(h, before, i < facts.size() ? facts[i] : WindowFacts{});
    // Minimising iconifies directly: on X11 a withdraw before it would make the window manager
    // forget the window (its workspace, its "above" state) and wait on the manager twice.
    ws.ShowWindow(h, which == AllCommand::MinimiseAll ? ShowCommand::ShowMinimized
                                                      : ShowCommand::Hide);
  }
}

void AllWindows::RestoreAll(PlacementSet& set) {
  try {
    std::vector<std::pair<Handle, Placement>> batch;
    for (const PlacementSet::Saved& s : set.Items()) batch.emplace_back(s.handle, s.placement);
    core_.ws.SetPlacements(batch);
    // What a placement does not hold: the desktop, sticky, shaded, fullscreen, one way
    // maximised (a window brought back from minimised may have landed on the shown desktop).
    std::vector<WindowFacts> held;
    for (const PlacementSet::Saved& s : set.Items())
      if (s.held.exists) held.push_back(s.held);
    core_.ws.SetStates(held);
    set.Clear();
  } catch (const std::exception& e) {
    core_.log.LogError("RestoreAll Error: ", Failure::From(e));
  }
}

void AllWindows::ToolsItemClick(AllCommand which) {
  const bool undo = ToolsItemUndoes(which);
  ShowToolsItem(which, !undo);
  undo ? RestoreAll(which) : Run(which);
}

void AllWindows::ShowToolsItem(AllCommand which, bool undo) {
  toolsItemUndoes_[static_cast<int>(which)] = undo;
  menus_.SetToolsCaption(which, undo ? AllCommandUndoCaption(which) : AllCommandCaption(which));
}

void AllWindows::TrayItemClick(AllCommand which) {
  // Unlike the Tools item, a run that changed nothing leaves the count at 0, so the next click
  // runs the command again.
  if (Set(which).Count() != 0) {
    menus_.SetTrayCaption(which, AllCommandCaption(which));
    RestoreAll(which);
  } else {
    menus_.SetTrayCaption(which, AllCommandUndoCaption(which));
    Run(which);
  }
}

std::string AllWindows::ToolsCaptionFromCount(AllCommand which) const {
  return Set(which).Count() > 0 ? AllCommandUndoCaption(which) : AllCommandCaption(which);
}

void AllWindows::CaptionToolsItemFromCount(AllCommand which) { ShowToolsItem(which, Set(which).Count() > 0); }

void AllWindows::CaptionItemsFromCount(AllCommand which) {
  CaptionToolsItemFromCount(which);
  menus_.SetTrayCaption(which, ToolsCaptionFromCount(which));
}

}  // namespace tess
