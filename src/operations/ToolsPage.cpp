#include "operations/ToolsPage.h"

#include <exception>

#include "inventory/Translate.h"

namespace tess {

namespace {

// Any kind other than kKindClass, an empty one included, counts as a title.
Handle KindData(const std::string& kind) { return kind == kKindClass ? 1 : 0; }

constexpr std::size_t kLongestValue = 254;  // bytes a profile read returns

std::string Say(const char* text) { return Translated("tess::ToolsPage", text); }

}  // namespace

std::string DisableEntryText(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : typed.substr(first);
}

bool DisableEntryFits(const std::string& text) {
  return DisableEntryValue(text, kKindTitle).size() <= kLongestValue;
}

void ToolsPage::ShowDisableList() {
  LoadDisableList(state_.chosen, state_.lstTools);
  state_.kindItems = {Translated("tess::ToolsPage", "Title"), Translated("tess::ToolsPage", "Class")};
  state_.kindChoice = 0;
}

void ToolsPage::LoadDisableList(AllCommand list, ListBox& box) {
  box.Clear();
  box.Select(-1);
  // An entry stored without ';' has no kind; it shows as a title and loading goes on.
  for (const DisableEntry& e : List(list).Entries()) box.AddItem(e.text, KindData(e.kind));
}

void ToolsPage::AddToolsEntry() {
  if (!HasKindChoice()) {
    messages_.ShowMessage(Say(kChooseTitleOrClass));
    return;
  }
  AddDisableEntry(state_.chosen, state_.entryText, ChosenKind(), state_.lstTools);
}

void ToolsPage::AddDisableEntry(AllCommand list, const std::string& typed,
                                const std::string& kind, ListBox& box) {
  const std::string text = DisableEntryText(typed);
  if (text.empty() || InList(text, box)) return;
  if (!DisableEntryFits(text)) return messages_.ShowMessage(Say(kEntryTooLong));
  if (!List(list).Append(text, kind)) return messages_.ShowMessage(Say(kListNotSaved));
  box.AddItem(text, KindData(kind));
}

void ToolsPage::ToolsDelete() {
  try {
    DeleteSelected();
  } catch (const std::exception& e) {
    log_.LogError("ToolsDelete Error: ", Failure::From(e));
  }
}

void ToolsPage::DeleteSelected() {
  ListBox& box = state_.lstTools;
  int selected = box.Selected();
  if (selected < 0 || selected >= box.Count()) return;
  DisableList list = List(state_.chosen);
  // Storage may have changed behind the page's back: without a stored match nothing is
  // removed, and the page simply drops the line it showed.
  int slot = list.Find(box.Item(selected).text);
  if (slot >= 0 && !list.RemoveAt(slot)) return messages_.ShowMessage(Say(kListNotSaved));
  box.RemoveItem(selected);
  box.Select(-1);
  state_.entryText.clear();
}

void ToolsPage::ToolsEdit() {
  try {
    EditSelected();
  } catch (const std::exception& e) {
    log_.LogError("ToolsEdit Error: ", Failure::From(e));
  }
}

void ToolsPage::EditSelected() {
  ListBox& box = state_.lstTools;
  int selected = box.Selected();
  const std::string newText = DisableEntryText(state_.entryText);
  if (newText.empty() || selected < 0 || selected >= box.Count()) return;
  if (!HasKindChoice()) {
    messages_.ShowMessage(Say(kChooseTitleOrClass));
    return;
  }
  if (!DisableEntryFits(newText)) return messages_.ShowMessage(Say(kEntryTooLong));
  DisableList list = List(state_.chosen);
  int slot = list.Find(box.Item(selected).text);
  if (slot >= 0 && !list.Replace(slot, newText, ChosenKind())) return messages_.ShowMessage(Say(kListNotSaved));
  ShowDisableList();
  SelectInList(newText, state_.lstTools);
  // The entry shown is the edited one, with the kind it now has.
  ItemClicked(state_.lstTools.Selected());
}

void ToolsPage::ItemClicked(int index) {
  ListBox& box = state_.lstTools;
  if (index < 0 || index >= box.Count()) return;
  box.Select(index);
  state_.entryText = box.Item(index).text;
  state_.kindChoice = box.Item(index).data == 1 ? 1 : 0;
}

}  // namespace tess
