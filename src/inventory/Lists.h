// The main window's three window lists as plain data: the list view lvMain (one line per
// listed window) and the two hidden list boxes lstAll and lstHidden. The Qt views observe
// them; the core's logic and its tests use them directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess {

struct ListBoxItem {
  std::string text;
  Handle data = 0;
};

// A list box: items with text and a handle as data; optionally kept sorted by text.
class ListBox {
 public:
  explicit ListBox(bool sorted = false) : sorted_(sorted) {}
  int Count() const { return static_cast<int>(items_.size()); }
  const ListBoxItem& Item(int i) const { return items_.at(i); }
  const std::vector<ListBoxItem>& Items() const { return items_; }
  int AddItem(std::string text, Handle data);  // index of the new item
  // At index `at` (0..Count()) of an unsorted box; a sorted one places it by its text.
  int InsertItem(int at, std::string text, Handle data);
  void RemoveItem(int i);
  void SetText(int i, std::string text);
  void Clear();
  // Changes with every change of the items; never the same for two boxes' changes, so a box
  // swapped in wholesale has another one.
  unsigned Revision() const { return revision_; }
  int Selected() const { return selected_; }   // -1 when none
  void Select(int i) { selected_ = i; }
  // Run after every change of the items (a keeper of the list on disk listens here).
  void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

 private:
  void Changed();
  std::function<void()> onChange_;
  bool sorted_;
  unsigned revision_ = 0;
  std::vector<ListBoxItem> items_;
  int selected_ = -1;
};

struct ListViewItem {
  std::string text;       // Title
  std::string handle;     // sub-item 1, decimal text
  std::string className;  // sub-item 2
  std::string path;       // sub-item 3
  int icon = 0;           // 1-based index in the image lists, 0 none
  std::string desktop = std::string();  // the "Desktop" column (DesktopText)
};

// The "Desktop" column of a window's facts (kVisible): its desktop counted from 1, "All" for
// a sticky one, empty when the desktop does not tell.
std::string DesktopText(const WindowFacts& f);

// Told of every change of a ListView, so that a view can follow it.
class ListViewObserver {
 public:
  virtual ~ListViewObserver() = default;
  virtual void Reset() = 0;                 // cleared or replaced wholesale
  virtual void Inserted(int index) = 0;     // 0-based
  virtual void Removed(int index) = 0;
  virtual void Changed(int index) = 0;
  virtual void VisibilityChanged(bool visible) = 0;
};

// lvMain's lines. Indices here are 0-based (the list view's own are 1-based).
class ListView {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const ListViewItem& Item(int i) const { return items_.at(i); }
  const std::vector<ListViewItem>& Items() const { return items_; }
  void Add(ListViewItem item);
  void Remove(int i);
  void SetText(int i, std::string text);
  void SetDesktop(int i, std::string desktop);
  void Clear();
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Selected() const { return selected_; }  // -1 when none
  void Select(int i) { selected_ = i; }
  void SetObserver(ListViewObserver* o) { observer_ = o; }
  // Goes up with every change of the lines, so a walk that yields can tell that someone
  // else changed the list in between.
  unsigned Revision() const { return revision_; }

 private:
  std::vector<ListViewItem> items_;
  unsigned revision_ = 0;
  bool visible_ = true;
  int selected_ = -1;
  ListViewObserver* observer_ = nullptr;
};

// lvMain's Handle column as a handle, spaces around it allowed; 0 when it is not a number.
Handle ParseHandle(const std::string& text);

// The searches of the lists: trimmed, case-sensitive; the first equal item ends the search.
class ErrorLog;
bool InList(const std::string& text, const ListBox& box, const ErrorLog* log = nullptr);
bool InItemData(const std::string& text, const ListBox& box, const ErrorLog* log = nullptr);
// column: 0 the title, 1 the handle, 2 the class, 3 the path.
bool InListView(const std::string& text, const ListView& view, int column,
                const ErrorLog* log = nullptr);
void SelectInList(const std::string& value, ListBox& box);

}  // namespace tess
