/*
 * Checks the searches over ListBox and ListView, and the rules the two lists keep for order,
 * selection and change events. Rows are added by hand, with no windows behind them. InList,
 * InItemData and InListView answer whether a text is present, while SelectInList moves the box's
 * selection.
 */
#include <gtest/gtest.h>

#include "inventory/InventoryFixture.h"
#include "inventory/Lists.h"

namespace tess::test {
namespace {

TEST(ListSearches, TrimBlanksButKeepLetterCase) {
  ListBox box;
  box.AddItem("  Untitled - Notepad ", 42);
  box.AddItem("xterm", 7);
  struct Case {
    const char* text;
    bool found;
  } cases[] = {
      {"Untitled - Notepad", true}, {"   Untitled - Notepad", true}, {"untitled - notepad", false},
      {"Untitled", false},          {"xterm  ", true},                 {"XTerm", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(InList(c.text, box), c.found) << '"' << c.text << '"';

  EXPECT_TRUE(InItemData(" 42 ", box));
  // The number is compared as a whole decimal text, so 42 is matched neither by its first digit
  // nor with leading zeros.
  EXPECT_FALSE(InItemData("4", box));
  EXPECT_FALSE(InItemData("0042", box));
}

TEST(ListSearches, HandleColumnParsesOnlyWholeNumbers) {
  // Text that is not wholly a decimal number gives 0: "42abc" is not cut to 42, "0x2a" is not read
  // as hexadecimal, and the run of nines, too large for 64 bits, does not wrap.
  struct Case {
    const char* text;
    Handle handle;
  } cases[] = {
      {"12582913", 12582913}, {" 42 ", 42}, {"", 0},     {"   ", 0},
      {"42abc", 0},           {"-5", 0},    {"0x2a", 0}, {"99999999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHandle(c.text), c.handle) << '"' << c.text << '"';
}

TEST(ListSearches, ListViewColumns) {
  ListView view;
  // The four texts are columns 0 to 3.
  view.Add({"Notes", "12582913", "Editor", "/usr/bin/editor", 0});
  EXPECT_TRUE(InListView("Notes ", view, 0));
  EXPECT_TRUE(InListView("12582913", view, 1));
  EXPECT_FALSE(InListView("Notes", view, 1));
  EXPECT_TRUE(InListView("Editor", view, 2));
  EXPECT_FALSE(InListView("editor", view, 2));
  EXPECT_TRUE(InListView("/usr/bin/editor", view, 3));
}

TEST(ListSearches, BadColumnIsLoggedAsInListError) {
  TempDir dir;
  ErrorLog log(dir.File("ERROR.DAT"));
  ListView view;
  view.Add({"Notes", "1", "", "", 0});
  EXPECT_FALSE(InListView("Notes", view, 7, &log));
  EXPECT_NE(ReadFile(log.Path()).find("InList Error: "), std::string::npos);
}

TEST(ListSearches, SelectInListComparesExactly) {
  ListBox box;
  box.AddItem("Alpha", 1);
  box.AddItem("Beta", 2);
  box.AddItem("Beta", 3);
  // Unlike InList, this search does not trim, so the leading blank prevents a match.
  SelectInList(" Beta", box);
  EXPECT_EQ(box.Selected(), -1);
  SelectInList("Beta", box);
  // The first of the two equal texts is taken.
  EXPECT_EQ(box.Selected(), 1);
  SelectInList("Gamma", box);
  // A miss leaves the earlier selection alone.
  EXPECT_EQ(box.Selected(), 1);
}

TEST(ListBoxes, SortedBoxOrdersByTextIgnoringCaseAndKeepsTheSelection) {
  ListBox box(true);
  box.AddItem("delta", 4);
  box.AddItem("Bravo", 2);
  box.Select(1);  // delta
  EXPECT_EQ(box.AddItem("alpha", 1), 0);
  // AddItem returns the place taken: Charlie goes in at 2, after Bravo, and moves the selected
  // delta from 2 to 3.
  EXPECT_EQ(box.AddItem("Charlie", 3), 2);
  std::vector<std::string> texts;
  for (const auto& item : box.Items()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "Bravo", "Charlie", "delta"}));
  EXPECT_EQ(box.Item(box.Selected()).text, "delta");
  // Removing a row above the selection moves it from 3 to 2, still on delta.
  box.RemoveItem(0);
  EXPECT_EQ(box.Item(box.Selected()).text, "delta");
  box.RemoveItem(box.Selected());
  EXPECT_EQ(box.Selected(), -1);
  EXPECT_THROW(box.RemoveItem(5), std::out_of_range);

  ListBox unsorted;
  unsorted.AddItem("b", 1);
  unsorted.AddItem("a", 2);
  EXPECT_EQ(unsorted.Item(1).text, "a");
}

TEST(ListViews, ObserverFollowsEveryChange) {
  ListView view;
  RecordingObserver seen;
  view.SetObserver(&seen);
  view.Add({"a", "1", "", "", 0});
  view.Add({"b", "2", "", "", 0});
  // Selecting sends no event, so none is expected below.
  view.Select(1);
  view.SetText(0, "A");
  view.Remove(0);
  EXPECT_EQ(view.Selected(), 0);
  view.SetVisible(false);
  // Hiding a hidden list changes nothing and is not reported again.
  view.SetVisible(false);
  // Clearing sends one "reset" instead of a "remove" for the row left, and drops the selection.
  view.Clear();
  EXPECT_EQ(seen.events, (std::vector<std::string>{"insert 0", "insert 1", "change 0", "remove 0",
                                                   "hide", "reset"}));
  EXPECT_EQ(view.Selected(), -1);
}

}  // namespace
}  // namespace tess::test
