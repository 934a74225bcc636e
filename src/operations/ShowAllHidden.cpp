/*
 * Merges the windows on the Hide All, AutoHide and Hide lists into one list, shows them, empties
 * those lists and keeps what was shown in shown_ as the undo record. Undo takes that record, hides
 * the windows that are still visible and returns each to the list its tag names. Both check the
 * window system's current facts before acting on a handle, and both log a std::exception rather
 * than pass it on, so steps done before a failure stay done.
 */
#include "operations/ShowAllHidden.h"

#include <exception>
#include <set>
#include <utility>

#include "inventory/Translate.h"

namespace tess {

// Each window once, from the list that knows most about it: Hide All kept its placement.
std::vector<ShowAllHidden::Shown> ShowAllHidden::Candidates() {
  std::vector<Shown> out;
  // The first list to insert a handle claims it: a window on both the Hide All and AutoHide lists
  // is tagged HideAll, so Undo later puts it back on Hide All alone.
  std::set<Handle> seen;
  for (const PlacementSet::Saved& s : all_.Set(AllCommand::HideAll).Items())
    if (seen.insert(s.handle).second) out.push_back({HiddenBy::HideAll, s.handle, "", s.placement});
  for (const ListBoxItem& item : core_.lstHidden.Items())
    if (seen.insert(item.data).second) out.push_back({HiddenBy::AutoHide, item.data, item.text, {}});
  for (Handle h : commands_.HiddenByCommand())
    if (seen.insert(h).second) out.push_back({HiddenBy::Hide, h, "", {}});
  // Only those still there and still hidden (ids are reused, windows shown by others).
  std::vector<Handle> handles;
  for (const Shown& s : out) handles.push_back(s.handle);
  const std::vector<WindowFacts> facts = core_.ws.Query(handles, kVisible);
  std::vector<Shown> hidden;
  // facts[i] is read as the answer for out[i]; the double bound keeps a reply shorter than the
  // request from being read past its end.
  for (std::size_t i = 0; i < out.size() && i < facts.size(); ++i)
    if (facts[i].exists && !facts[i].visible) hidden.push_back(std::move(out[i]));
  return hidden;
}

void ShowAllHidden::SetHideAllCaptions() {
  all_.CaptionToolsItemFromCount(AllCommand::HideAll);
  menus_.SetTrayCaption(AllCommand::HideAll, all_.ToolsCaptionFromCount(AllCommand::HideAll));
}

void ShowAllHidden::Run() {
  try {
    std::vector<Shown> windows = Candidates();
    if (windows.empty()) {
      core_.ui.SetStatusText(Translated("tess::ShowAllHidden", "No window hidden by Tessellon95 is left to show."));
      return;
    }
    std::vector<std::pair<Handle, Placement>> placements;
    for (const Shown& w : windows)
      if (w.by == HiddenBy::HideAll) placements.emplace_back(w.handle, w.placement);
      else core_.ws.ShowWindow(w.handle, ShowCommand::Show);
    core_.ws.SetPlacements(placements);
    // Shown, they leave the lists that would offer them back.
    all_.Set(AllCommand::HideAll).Clear();
    core_.lstHidden.Clear();
    for (const Shown& w : windows) commands_.ForgetHidden(w.handle);
    // Set only after the lists are emptied; from here CanUndo is true and the next Click undoes.
    shown_ = std::move(windows);
    core_.ui.EnableAutoHideMenu(false);
    SetHideAllCaptions();
    taskList_.RefreshTaskList();
  } catch (const std::exception& e) {
    core_.log.LogError("ShowAllHidden Error: ", Failure::From(e));
  }
}

void ShowAllHidden::Undo() {
  try {
    // Emptying shown_ first makes the undo single use, even when a later call throws.
    const std::vector<Shown> windows = std::exchange(shown_, {});
    std::vector<Handle> handles;
    for (const Shown& w : windows) handles.push_back(w.handle);
    const std::vector<WindowFacts> facts = core_.ws.Query(handles, kVisible);
    for (std::size_t i = 0; i < windows.size() && i < facts.size(); ++i) {
      const Shown& w = windows[i];
      // A window closed or hidden by other means since Run is skipped and goes back on no list.
      if (!facts[i].exists || !facts[i].visible) continue;
      core_.ws.ShowWindow(w.handle, ShowCommand::Hide);
      if (w.by == HiddenBy::HideAll) all_.Set(AllCommand::HideAll).Add(w.handle, w.placement);
      if (w.by == HiddenBy::AutoHide) core_.lstHidden.AddItem(w.itemText, w.handle);
      if (w.by == HiddenBy::Hide) commands_.RememberHidden(w.handle);
    }
    core_.ui.EnableAutoHideMenu(core_.lstHidden.Count() > 0);
    SetHideAllCaptions();
    taskList_.RefreshTaskList();
  } catch (const std::exception& e) {
    core_.log.LogError("ShowAllHidden Error: ", Failure::From(e));
  }
}

}  // namespace tess
