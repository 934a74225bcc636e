/*
 * Drives the page that edits the Minimise All and Hide All exception lists and checks what reaches
 * storage after each action. A test puts text and kind into the page's state, calls an add, edit
 * or delete, then compares the INI entries, the stored count and the shown list. The entries and
 * their count live in separate files, so several tests make writes fail part way, or make a file
 * read-only, and check that the list stays consistent. ShowDisableList has to run before entries
 * can be clicked, and it also stands in for a restart because it reads storage again.
 */
#include <sys/stat.h>

#include <functional>

#include "OperationsFixture.h"
#include "operations/ToolsPage.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

class ToolsPageTest : public ::testing::Test {
 protected:
  StoreFiles files;
  RecordingMessages messages;
  // Built from files and messages, and state refers into it, so these members must keep this order
  // of declaration.
  ToolsPage page{files.settings, files.profile, files.log, messages};
  ToolsPageState& state = page.State();

  int Count(AllCommand which) {
    return files.settings.Number(which == AllCommand::MinimiseAll ? Setting::MinimiseAllDisableTotal
                                                                  : Setting::HideAllDisableTotal);
  }
  // Writes storage directly, past the page, which notices nothing until ShowDisableList runs.
  // Slots beyond the given values are not cleared: storing one value over two leaves "Minimise 1"
  // in the file, merely outside the count.
  void Store(const std::vector<std::string>& values, int count) {
    for (std::size_t i = 0; i < values.size(); ++i)
      files.profile.WriteINIString("Minimise All", "Minimise " + std::to_string(i), values[i],
                                   files.profile.INIFile());
    files.settings.Write(Setting::MinimiseAllDisableTotal, count);
  }
  // Joins text and kind, so "XTerm/1" is an entry matched by class and "Calculator/0" one matched
  // by title.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& item : state.lstTools.Items())
      out.push_back(item.text + "/" + std::to_string(item.data));
    return out;
  }
  // Looks the row up by text because the list is sorted and row numbers differ from slot numbers.
  // FAIL returns from this helper only, so the calling test goes on after it.
  void Click(const std::string& text) {
    for (int i = 0; i < state.lstTools.Count(); ++i)
      if (state.lstTools.Item(i).text == text) return page.ItemClicked(i);
    FAIL() << text << " is not shown";
  }
};

TEST_F(ToolsPageTest, EntriesAreStoredFromZeroAsTextAndKindWithTheCountInTheRegistry) {
  page.ShowDisableList();
  state.entryText = "Calculator";
  page.AddToolsEntry();
  state.entryText = "XTerm";
  state.kindChoice = 1;
  page.AddToolsEntry();

  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Calculator;0");
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "XTerm;1");
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 2);
  EXPECT_EQ(Count(AllCommand::HideAll), 0);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Calculator/0", "XTerm/1"));

  // The other command has its own section, key prefix and count, so its first entry goes to slot 0
  // although two entries exist for Minimise All.
  state.chosen = AllCommand::HideAll;
  page.ShowDisableList();
  EXPECT_TRUE(Shown().empty());
  state.entryText = "Clock";
  page.AddToolsEntry();
  EXPECT_EQ(files.Ini("Hide All", "Hide 0"), "Clock;0");
  EXPECT_EQ(Count(AllCommand::HideAll), 1);
}

TEST_F(ToolsPageTest, AddingStoresNothingForAnEmptyOrAlreadyShownText) {
  Store({"Calculator;0"}, 1);
  page.ShowDisableList();
  // The padded text counts as a duplicate because blanks around it are dropped before the
  // comparison.
  for (std::string text : {"", "Calculator", "  Calculator  "}) {
    state.entryText = text;
    page.AddToolsEntry();
  }
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "<none>");
  EXPECT_EQ(state.lstTools.Count(), 1);

  // Without a kind the add stops with a message, and the count stays at 1.
  state.kindChoice = -1;
  state.entryText = "Editor";
  page.AddToolsEntry();
  EXPECT_THAT(messages.shown, ::testing::ElementsAre("Choose either Title or Class"));
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
}

TEST_F(ToolsPageTest, AStoredCountOfMinusOneAddsAtZero) {
  // Taken as it stands, -1 would put the new entry in a slot below zero; it has to count as an
  // empty list.
  files.settings.Write(Setting::MinimiseAllDisableTotal, -1);
  page.ShowDisableList();
  EXPECT_TRUE(Shown().empty());
  state.entryText = "Editor";
  page.AddToolsEntry();
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Editor;0");
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
}

TEST_F(ToolsPageTest, LoadingShowsTheListSortedWithKindsAndResetsTheKindChoice) {
  // "NoKind" has no semicolon and loads as kind 0. The order ignores case: comparing bytes would
  // put "alpha" after "Mid" and "Zed".
  Store({"Zed;0", "alpha;1", "NoKind", "Mid;0"}, 4);
  // Emptied, and the choice set to 1, so that the expectations below can hold only if loading
  // fills the choices and resets the selection.
  state.kindItems.clear();
  state.kindChoice = 1;
  page.ShowDisableList();
  EXPECT_THAT(Shown(), ::testing::ElementsAre("alpha/1", "Mid/0", "NoKind/0", "Zed/0"));
  EXPECT_THAT(state.kindItems, ::testing::ElementsAre("Title", "Class"));
  EXPECT_EQ(state.kindChoice, 0);

  Click("alpha");
  EXPECT_EQ(state.entryText, "alpha");
  EXPECT_EQ(state.kindChoice, 1);
}

// Slots must stay without gaps from 0 to count - 1. Moving the last entry into the hole keeps that
// with one move, at the price of the stored order; the shown list is sorted and hides the change.
TEST_F(ToolsPageTest, DeletingEntryZeroOfThreeMovesTheLastIntoItsSlot) {
  Store({"First;0", "Second;1", "Third;0"}, 3);
  page.ShowDisableList();
  Click("First");
  page.ToolsDelete();

  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Third;0");
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "Second;1");
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 2"), "<none>");
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 2);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Second/1", "Third/0"));
  EXPECT_EQ(state.entryText, "");
  EXPECT_EQ(state.lstTools.Selected(), -1);

  Click("Third");  // now the last entry itself
  page.ToolsDelete();
  // Third sat in slot 0 after the first delete, so Second moves down from slot 1 and slot 1 is
  // removed.
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Second;1");
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "<none>");
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
}

TEST_F(ToolsPageTest, DeleteAndEditWithoutAStoredMatchChangeNoOtherEntry) {
  Store({"First;0", "Second;1"}, 2);
  page.ShowDisableList();
  Click("First");
  Store({"Renamed elsewhere;0", "Second;1"}, 2);  // storage changed behind the page's back
  // The page still has First selected, but no stored slot holds it, so a delete going by slot
  // number would remove the wrong entry.
  page.ToolsDelete();
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 2);
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Renamed elsewhere;0");
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "Second;1");

  page.ShowDisableList();
  Click("Second");
  // Slot 1 still holds "Second;1" on disk, but the count of 1 puts it out of reach, so the edit
  // finds no match and the page reloads what is stored.
  Store({"Renamed elsewhere;0"}, 1);
  state.entryText = "Edited";
  page.ToolsEdit();
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "Renamed elsewhere;0");
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Renamed elsewhere/0"));

  // Nothing selected: nothing happens.
  state.lstTools.Select(-1);
  page.ToolsDelete();
  page.ToolsEdit();
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 1);
}

TEST_F(ToolsPageTest, EditingKeepsTheSlotStoresABareDigitAndSelectsTheNewText) {
  Store({"First;0", "Second;0", "Third;0"}, 3);
  page.ShowDisableList();
  Click("Second");
  state.entryText = "AClass";
  state.kindChoice = 1;
  page.ToolsEdit();

  // Edited in place: slot 1 stays slot 1 and the count is untouched, although the new text sorts
  // to the front of the shown list.
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "AClass;1");
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 3);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("AClass/1", "First/0", "Third/0"));
  // Item must not be asked for row -1, so the test ends here if nothing is selected.
  ASSERT_GE(state.lstTools.Selected(), 0);
  EXPECT_EQ(state.lstTools.Item(state.lstTools.Selected()).text, "AClass");
  EXPECT_EQ(state.kindChoice, 1) << "the kind shown is the edited entry's";

  state.entryText = "";
  page.ToolsEdit();
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 1"), "AClass;1");
}

// The kind is what follows the last semicolon; splitting at the first would give the text "notes"
// and lose the rest.
TEST_F(ToolsPageTest, ATitleHoldingASemicolonSurvivesTheRoundTrip) {
  page.ShowDisableList();
  state.entryText = "notes; draft - Editor";
  page.AddToolsEntry();
  EXPECT_EQ(files.Ini("Minimise All", "Minimise 0"), "notes; draft - Editor;0");
  page.ShowDisableList();
  EXPECT_THAT(Shown(), ::testing::ElementsAre("notes; draft - Editor/0"));
  DisableList list(files.settings, files.profile, AllCommand::MinimiseAll);
  EXPECT_TRUE(list.Matches("notes; draft - Editor", "Editor"));
  Click("notes; draft - Editor");
  page.ToolsDelete();
  EXPECT_EQ(Count(AllCommand::MinimiseAll), 0);
}

// The count (user.reg) and the entries (the INI file) are two files: a kill after any write
// of an add or a delete through the page leaves the list as it was or as it was meant to be.
// Each kill point lets that many replacements through and fails every later one.
TEST_F(ToolsPageTest, AKillAfterAnyWriteOfAnAddOrDeleteLeavesAConsistentList) {
  Store({"One;0", "Two;1", "Three;0", "Four;0"}, 4);
  const std::string reg = ReadFile(files.dir.File("user.reg")), ini = ReadFile(files.profile.INIFile());
  using Texts = std::vector<std::string>;
  // Deleting "Two" moves "Four" from slot 3 into slot 1, hence One, Four, Three. Deleting "Four"
  // needs no move.
  struct Case { const char* what; std::function<void()> change; Texts after; } cases[] = {
      {"add", [&] { state.entryText = "Five"; state.kindChoice = 0; page.AddToolsEntry(); },
       {"One", "Two", "Three", "Four", "Five"}},
      {"delete", [&] { Click("Two"); page.ToolsDelete(); }, {"One", "Four", "Three"}},
      {"delete the last", [&] { Click("Four"); page.ToolsDelete(); }, {"One", "Two", "Three"}},
  };
  const Texts before = {"One", "Two", "Three", "Four"};
  DisableList list(files.settings, files.profile, AllCommand::MinimiseAll);
  auto stored = [&] {
    Texts out;
    for (const DisableEntry& e : list.Entries()) out.push_back(e.text);
    return out;
  };
  int inconsistent = 0;
  for (const auto& c : cases) {
    // Tries every kill point in turn. A change needing two replacements runs with 0, 1 and 2 let
    // through; in the last round nothing was refused, so the loop ends.
    for (int letThrough = 0;; ++letThrough) {
      // Each round starts from the same bytes on disk, and the page is reloaded so that its list
      // agrees with them.
      WriteFile(files.dir.File("user.reg"), reg);
      WriteFile(files.profile.INIFile(), ini);
      page.ShowDisableList();
      int replacements = 0;
      // The counter moves only on the Create step, since && stops before it for other steps; it
      // therefore counts files replaced, not steps taken.
      SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > letThrough; });
      c.change();
      SetWriteFaultForTesting(nullptr);
      const Texts now = stored();  // what the next start reads
      bool emptySlot = false;
      // Checks each slot below the count directly, because a blank slot could be missing from the
      // list of entries without being noticed.
      for (int i = 0; i < list.Count(); ++i) emptySlot = emptySlot || list.Value(i).empty();
      if ((now != before && now != c.after) || emptySlot) {
        ++inconsistent;
        ADD_FAILURE() << c.what << ", killed after " << letThrough << " writes: " << ::testing::PrintToString(now);
      }
      if (replacements <= letThrough) break;
    }
  }
  EXPECT_EQ(inconsistent, 0);
}

// A delete killed after its first write leaves the moved entry in two slots; an add and a
// delete after that never bring the deleted entry back.
TEST_F(ToolsPageTest, ChangesAfterAKilledDeleteNeverBringTheDeletedEntryBack) {
  Store({"One;0", "Two;1", "Three;0", "Four;0"}, 4);
  page.ShowDisableList();
  int replacements = 0;
  // Lets one replacement through: Four is copied into slot 0 over One, while the count stays 4 and
  // slot 3 still holds Four.
  SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > 1; });
  Click("One");
  page.ToolsDelete();
  SetWriteFaultForTesting(nullptr);
  page.ShowDisableList();  // the next start
  state.entryText = "Five";
  state.kindChoice = 0;
  page.AddToolsEntry();
  // Both copies of Four have to go; a copy left within the count would show up in the result, and
  // so would One if its slot came back.
  Click("Four");
  page.ToolsDelete();
  std::vector<std::string> now;
  for (const DisableEntry& e : DisableList(files.settings, files.profile, AllCommand::MinimiseAll).Entries())
    now.push_back(e.text);
  EXPECT_EQ(now, (std::vector<std::string>{"Five", "Two", "Three"}));
}

// Either file refusing (read-only): nothing changes on disk or on the page, and the user hears.
TEST_F(ToolsPageTest, AChangeEitherFileRefusesIsUndoneAndTheUserTold) {
  Store({"One;0", "Two;1"}, 2);
  // Each file is refused in turn, because a change that got into one of them must be taken back
  // when the other fails.
  for (const std::string& file : {files.dir.File("user.reg"), files.profile.INIFile()}) {
    SCOPED_TRACE(file);
    messages.shown.clear();
    page.ShowDisableList();
    const std::string reg = ReadFile(files.dir.File("user.reg")), ini = ReadFile(files.profile.INIFile());
    ::chmod(file.c_str(), 0444);
    state.entryText = "Three";
    state.kindChoice = 0;
    page.AddToolsEntry();
    Click("One");
    page.ToolsDelete();
    ::chmod(file.c_str(), 0644);
    // One message for the add and one for the delete.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{kListNotSaved, kListNotSaved}));
    EXPECT_THAT(Shown(), ::testing::ElementsAre("One/0", "Two/1"));
    EXPECT_EQ(ReadFile(files.dir.File("user.reg")), reg);
    EXPECT_EQ(ReadFile(files.profile.INIFile()), ini);
  }
}

// Slots the count names that hold nothing, or an entry in two slots (what a kill in the middle
// of a delete leaves), are shown once; deleting it then removes it for good.
TEST_F(ToolsPageTest, EmptyOrRepeatedSlotsAreShownOnceAndDeletedForGood) {
  // Four slots but two entries to show: slot 1 is blank and slot 3 repeats slot 0.
  Store({"One;0", "", "Two;1", "One;0"}, 4);
  page.ShowDisableList();
  EXPECT_THAT(Shown(), ::testing::ElementsAre("One/0", "Two/1"));
  Click("One");
  page.ToolsDelete();
  // Reads storage again; if the delete had removed only one copy of One, the other would reappear
  // here.
  page.ShowDisableList();
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Two/1"));
}

}  // namespace
}  // namespace tess::test
