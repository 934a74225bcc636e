/*
 * Edits the window lists in memory and tells whoever listens. A change first updates the items,
 * then the selection and the revision, and only then calls the box's callback or the view's
 * observer, so a listener that reads back sees the finished state. Index checks come before any
 * edit, so a bad index throws with the list untouched. The searches at the end turn exceptions
 * into a plain "not found", with a log line when a log is given.
 */
#include "inventory/Lists.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "errorlog/ErrorLog.h"
#include "inventory/Translate.h"
#include "store/Ascii.h"

namespace tess {

namespace {

// Bytes are compared as unsigned, so those above 127 (UTF-8 letters) sort after ASCII even where
// char is signed.
bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(ascii::Lower(x)) < static_cast<unsigned char>(ascii::Lower(y));
  });
}

// The view points into the caller's buffer and holds only until that buffer is reused or goes
// away.
std::string_view HandleText(Handle h, char (&buffer)[16]) {
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, h);
  (void)ec;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

void Checked(int i, int count) {
  if (i < 0 || i >= count) throw std::out_of_range("Invalid list index");
}

// Runs a search, logging "InList Error: " and keeping the result reached when it fails.
template <typename Search>
bool TrappedSearch(const ErrorLog* log, Search search) {
  bool found = false;
  try {
    // Assigned only when the search returns, so one that throws leaves false; without a log the
    // failure passes silently.
    found = search();
  } catch (const std::exception& e) {
    if (log) log->LogError("InList Error: ", Failure::From(e));
  }
  return found;
}

}  // namespace

// ---- ListBox ------------------------------------------------------------------------------

int ListBox::AddItem(std::string text, Handle data) {
  auto at = items_.end();
  if (sorted_) {
    // A sorted box orders by text without regard to case; equal texts keep their arrival order.
    at = std::upper_bound(items_.begin(), items_.end(), text,
                          [](const std::string& t, const ListBoxItem& item) {
                            return LessIgnoringCase(t, item.text);
                          });
  }
  // Taken before the insert, which may invalidate the iterator.
  int index = static_cast<int>(at - items_.begin());
  items_.insert(at, ListBoxItem{std::move(text), data});
  // The selection follows its item: with item 2 selected, an insert at 1 makes it 3. No selection
  // (-1) is below any index and stays.
  if (selected_ >= index) ++selected_;
  Changed();
  return index;
}

int ListBox::InsertItem(int at, std::string text, Handle data) {
  if (sorted_) return AddItem(std::move(text), data);
  // One more than Count() is allowed, so that `at` equal to Count() appends.
  Checked(at, Count() + 1);
  items_.insert(items_.begin() + at, ListBoxItem{std::move(text), data});
  if (selected_ >= at) ++selected_;
  Changed();
  return at;
}

void ListBox::RemoveItem(int i) {
  Checked(i, Count());
  items_.erase(items_.begin() + i);
  if (selected_ == i) selected_ = -1;
  else if (selected_ > i) --selected_;
  Changed();
}

void ListBox::SetText(int i, std::string text) {
  Checked(i, Count());
  if (sorted_) {
    // Saved first, because RemoveItem erases the item and drops its selection. The move counts as
    // two changes: a listener also runs in between, while the item is absent.
    const Handle data = items_[i].data;
    const bool selected = selected_ == i;
    RemoveItem(i);  // it takes its place by the new text
    int at = AddItem(std::move(text), data);
    if (selected) selected_ = at;
    return;
  }
  items_[i].text = std::move(text);
  Changed();
}

void ListBox::Changed() {
  // One counter shared by the boxes, starting at 1, so 0 remains the revision of a box that was
  // never changed.
  static unsigned lastRevision = 0;
  revision_ = ++lastRevision;
  if (onChange_) onChange_();
}

void ListBox::Clear() {
  const bool had = !items_.empty();
  items_.clear();
  selected_ = -1;
  if (had) Changed();
}

// ---- ListView -----------------------------------------------------------------------------

void ListView::Add(ListViewItem item) {
  items_.push_back(std::move(item));
  ++revision_;
  if (observer_) observer_->Inserted(Count() - 1);
}

void ListView::Remove(int i) {
  Checked(i, Count());
  items_.erase(items_.begin() + i);
  if (selected_ == i) selected_ = -1;
  else if (selected_ > i) --selected_;
  ++revision_;
  // The index is the one the line had before it was erased.
  if (observer_) observer_->Removed(i);
}

void ListView::SetText(int i, std::string text) {
  Checked(i, Count());
  items_[i].text = std::move(text);
  ++revision_;
  if (observer_) observer_->Changed(i);
}

void ListView::SetDesktop(int i, std::string desktop) {
  Checked(i, Count());
  // A refresh sets this for lines that mostly stay the same; an equal text must neither raise the
  // revision nor disturb the view.
  if (items_[i].desktop == desktop) return;
  items_[i].desktop = std::move(desktop);
  ++revision_;
  if (observer_) observer_->Changed(i);
}

std::string DesktopText(const WindowFacts& f) {
  // Sticky is tested first and wins over any desktop number. Otherwise desktop 0 shows as "1".
  if (f.states & kStateSticky) return Translated("tess::Lists", "All");
  if (f.desktop == kAllDesktops) return {};
  return std::to_string(f.desktop + 1);
}

void ListView::Clear() {
  items_.clear();
  selected_ = -1;
  ++revision_;
  // Unlike a list box, an already empty view still reports the reset.
  if (observer_) observer_->Reset();
}

void ListView::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // The revision stays, since no line changed.
  if (observer_) observer_->VisibilityChanged(v);
}

Handle ParseHandle(const std::string& text) {
  auto t = ascii::TrimmedSpaces(text);
  Handle h = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), h);
  // The whole text must be digits: " 123 " gives 123, while "12x", an empty text and a number too
  // large for Handle give 0.
  return ec == std::errc() && end == t.data() + t.size() ? h : 0;
}

// ---- Searches -----------------------------------------------------------------------------

bool InList(const std::string& text, const ListBox& box, const ErrorLog* log) {
  return TrappedSearch(log, [&] {
    auto wanted = ascii::TrimmedSpaces(text);
    for (const auto& item : box.Items())
      if (ascii::TrimmedSpaces(item.text) == wanted) return true;
    return false;
  });
}

bool InItemData(const std::string& text, const ListBox& box, const ErrorLog* log) {
  return TrappedSearch(log, [&] {
    auto wanted = ascii::TrimmedSpaces(text);
    char buffer[16];
    for (const auto& item : box.Items())
      if (HandleText(item.data, buffer) == wanted) return true;
    return false;
  });
}

bool InListView(const std::string& text, const ListView& view, int column, const ErrorLog* log) {
  return TrappedSearch(log, [&] {
    // Thrown inside the trap, so a bad column is logged and answers false, even for an empty view.
    if (column < 0 || column > 3) throw std::out_of_range("Invalid list view column");
    auto wanted = ascii::TrimmedSpaces(text);
    for (const auto& item : view.Items()) {
      // The order here is what gives the column numbers their meaning.
      const std::string* fields[] = {&item.text, &item.handle, &item.className, &item.path};
      if (ascii::TrimmedSpaces(*fields[column]) == wanted) return true;
    }
    return false;
  });
}

// Compares exactly, without trimming, and takes the first match; when nothing matches, the old
// selection stays.
void SelectInList(const std::string& value, ListBox& box) {
  for (int i = 0; i < box.Count(); ++i) {
    if (box.Item(i).text == value) {
      box.Select(i);
      return;
    }
  }
}

}  // namespace tess
