// The operations behind the Preferences dialog's Tools page, which edits the exclusion list
// chosen by its two options. The page keeps its controls' state in ToolsPageState and mirrors
// its widgets from it after each call; the operations never touch a widget.
#pragma once

#include <string>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "inventory/Lists.h"
#include "inventory/Translate.h"
#include "operations/DisableList.h"
#include "operations/OperationPorts.h"

namespace tess {

inline constexpr char kListNotSaved[] =
    TESS_TRANSLATE_NOOP("tess::ToolsPage", "The change could not be saved: the settings files cannot be written. The list is as it was.");

struct ToolsPageState {
  AllCommand chosen = AllCommand::MinimiseAll;  // optMinHide: 0 "&Minimise All", 1 "&Hide All"
  ListBox lstTools{true};                       // sorted; item data is the kind, 0 or 1
  std::string entryText;                        // txtToolbar(0)
  std::vector<std::string> kindItems;           // cboTC: "Title", "Class"
  int kindChoice = -1;                          // cboTC's chosen position, -1 none
};

class ToolsPage {
 public:
  ToolsPage(Settings& settings, ProfileFile& profile, const ErrorLog& log,
            MessageBoxPort& messages)
      : settings_(settings), profile_(profile), log_(log), messages_(messages) {}

  ToolsPageState& State() { return state_; }

  void ShowDisableList();
  void LoadDisableList(AllCommand list, ListBox& box);
  void AddToolsEntry();
  void AddDisableEntry(AllCommand list, const std::string& text, const std::string& kind,
                       ListBox& box);
  void ToolsDelete();
  void ToolsEdit();
  // A click on an item of lstTools: its text into the entry box, its kind into cboTC.
  void ItemClicked(int index);

 private:
  DisableList List(AllCommand which) { return DisableList(settings_, profile_, which); }
  bool HasKindChoice() const { return state_.kindChoice == 0 || state_.kindChoice == 1; }
  std::string ChosenKind() const { return state_.kindChoice == 1 ? kKindClass : kKindTitle; }
  void DeleteSelected();
  void EditSelected();

  Settings& settings_;
  ProfileFile& profile_;
  const ErrorLog& log_;
  MessageBoxPort& messages_;
  ToolsPageState state_;
};

inline constexpr char kChooseTitleOrClass[] =
    TESS_TRANSLATE_NOOP("tess::ToolsPage", "Choose either Title or Class");
inline constexpr char kEntryTooLong[] =
    TESS_TRANSLATE_NOOP("tess::ToolsPage", "Title or class too long, please enter a shorter one (at most 252 bytes)");

// What an entry box's text stores as: without the blanks before it (a stored value loses
// them); empty for a text of blanks only, which is no entry.
std::string DisableEntryText(const std::string& typed);
// Whether the text is read back whole from the INI file with its ";kind".
bool DisableEntryFits(const std::string& text);

}  // namespace tess
