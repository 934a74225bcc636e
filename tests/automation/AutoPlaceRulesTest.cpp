/*
 * Drives an AutoPlaceRules object through adds, deletes, renames and lookups, then checks what
 * reached storage. The count is a setting kept in user.reg, the rule names sit in numbered slots
 * of the INI section "AutoPlace", and a rule's fields sit in a section under its own name, so one
 * change can touch both files. Deletes and renames act on the row selected in lstAutoPlace, which
 * is why the tests call Select first. LoadAutoPlaceLists plays the part of a restart after writes
 * were made to fail.
 */
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "AutomationFixture.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

// The helpers read the files and settings themselves, so a list box that is out of step with
// storage shows up as a failure.
class AutoPlaceRulesTest : public AutomationTest {
 protected:
  // ReadEntry gives just this, a name and nothing else, for a rule without a section; comparing
  // with it proves that the section is gone.
  static AutoPlaceEntry Defaults(const std::string& name) {
    AutoPlaceEntry e;
    e.name = name;
    return e;
  }
  std::string Slot(int k) { return profile.PeekINIString("AutoPlace", PositionKey(k), "<none>", profile.INIFile()); }
  int Count() { return settings.Number(Setting::TotalToAutoPlace); }
  std::vector<std::string> Names(const ListBox& box) {
    std::vector<std::string> out;
    for (const auto& item : box.Items()) out.push_back(item.text);
    return out;
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void AddFour() {
    for (auto name : {"One", "Two", "Three", "Four"}) ASSERT_TRUE(rules.AddAutoPlaceEntry(name));
  }
  // Looks at the first character of each line, so a header smuggled in through a line break inside
  // a name would be counted too.
  int SectionLines() {
    std::istringstream in(Ini());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty() && line.front() == '[';
    return n;
  }
};

TEST_F(AutoPlaceRulesTest, AddingToEmptyStorageWritesCountOneAndKeyWindowOne) {
  EXPECT_TRUE(IsEmpty(settings.Raw(Setting::TotalToAutoPlace)));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Calculator"));
  EXPECT_EQ(Count(), 1);
  EXPECT_NE(Ini().find("Window 1=Calculator"), std::string::npos) << Ini();
  EXPECT_EQ(Names(rules.lstAutoPlace()), std::vector<std::string>{"Calculator"});
  // The new rule becomes the selected row.
  EXPECT_EQ(rules.lstAutoPlace().Selected(), 0);
  // The rule's own section is not written until a field is set.
  EXPECT_EQ(Ini().find("[Calculator]"), std::string::npos);
}

TEST_F(AutoPlaceRulesTest, EmptyOrExistingNamesAreNotAdded) {
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Clock"));
  // The INI file's sections ignore case: "clock" would share the section of "Clock".
  for (auto name : {"Clock", "  Clock  ", "", "   ", "clock", "CLOCK"}) EXPECT_FALSE(rules.AddAutoPlaceEntry(name));
  // A refused add must leave both halves alone: the count stays 1 and slot 2 is never written.
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Slot(2), "<none>");
  EXPECT_EQ(Names(rules.lstAutoPlaceSorted()), std::vector<std::string>{"Clock"});
}

TEST_F(AutoPlaceRulesTest, ListsAreFilledFromStorageOnFirstUse) {
  // Storage is filled behind the object's back, which works because nothing has asked for a list
  // yet. The count covers slots 1 to 3, slot 2 stays empty, and slot 4 lies past the count.
  settings.Write(Setting::TotalToAutoPlace, 3.0);
  profile.WriteINIString("AutoPlace", "Window 1", "b", profile.INIFile());
  profile.WriteINIString("AutoPlace", "Window 3", "a", profile.INIFile());
  profile.WriteINIString("AutoPlace", "Window 4", "stray", profile.INIFile());
  // A slot the count names but that holds nothing is never shown.
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Names(rules.lstAutoPlaceSorted()), (std::vector<std::string>{"a", "b"}));
  // Row 1 is "a", which sits in slot 3 because the empty slot 2 has no row. The delete has to find
  // the slot from the row and cannot just add one.
  rules.lstAutoPlace().Select(1);
  rules.DeleteAutoPlaceEntry();
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"b"}));
}

// The count (user.reg) and the names (the INI file) are two files: a kill after any write of
// an add or a delete leaves the rules as they were or as they were meant to be, never a count
// naming an empty slot or a deleted rule back. Each kill point is one replacement let through
// and every later one failed, as if the process had ended there.
TEST_F(AutoPlaceRulesTest, AKillAfterAnyWriteOfAnAddOrDeleteLeavesAConsistentList) {
  using Names_ = std::vector<std::string>;
  AddFour();
  // Both files are saved so that every kill point starts from the same four rules.
  const std::string reg = ReadFile(dir.File("user.reg")), ini = ReadFile(profile.INIFile());
  // The last column is the list once the change has gone through. A delete fills the gap with the
  // last rule: without "Two", "Four" takes slot 2 and the order is One, Four, Three.
  struct Case { const char* what; std::function<void()> change; Names_ after; } cases[] = {
      {"add", [&] { rules.AddAutoPlaceEntry("Five"); }, {"One", "Two", "Three", "Four", "Five"}},
      {"delete", [&] { rules.lstAutoPlace().Select(1); rules.DeleteAutoPlaceEntry(); }, {"One", "Four", "Three"}},
      {"delete the last", [&] { rules.lstAutoPlace().Select(3); rules.DeleteAutoPlaceEntry(); }, {"One", "Two", "Three"}},
      {"delete the first", [&] { rules.lstAutoPlace().Select(0); rules.DeleteAutoPlaceEntry(); }, {"Four", "Two", "Three"}},
  };
  const Names_ before = {"One", "Two", "Three", "Four"};
  int inconsistent = 0, points = 0;
  for (const auto& c : cases) {
    // No upper bound is needed: the loop ends at the first round in which no replacement was
    // failed. A change of two replacements is run with 0, 1 and 2 let through, and the third round
    // breaks because 2 <= 2.
    for (int letThrough = 0;; ++letThrough) {
      WriteFile(dir.File("user.reg"), reg);
      WriteFile(profile.INIFile(), ini);
      // The files were just put back underneath the object, so its lists must be read again before
      // a change selects a row.
      rules.LoadAutoPlaceLists();
      int replacements = 0;
      // Returning true fails the step. The counter moves only on Create, and since all later
      // replacements fail as well, an attempt to undo cannot repair the files either.
      SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > letThrough; });
      c.change();
      // The hook holds a reference to this round's counter, so it must be gone before the round
      // ends.
      SetWriteFaultForTesting(nullptr);
      rules.LoadAutoPlaceLists();  // what the next start reads
      const Names_ now = Names(rules.lstAutoPlace());
      // Checked apart from the names because the list leaves empty slots out and would look right
      // with one in it.
      bool emptySlot = false;
      for (int k = 1; k <= Count(); ++k) emptySlot = emptySlot || Slot(k) == "<none>";
      ++points;
      if ((now != before && now != c.after) || emptySlot) {
        ++inconsistent;
        ADD_FAILURE() << c.what << ", killed after " << letThrough << " writes: " << ::testing::PrintToString(now);
      }
      if (replacements <= letThrough) break;  // the change finished before this kill point
    }
  }
  EXPECT_EQ(inconsistent, 0) << "of " << points << " kill points";
}

// A delete killed after its first write leaves the moved rule in two slots. The changes made
// after that never bring the deleted rule back.
TEST_F(AutoPlaceRulesTest, ChangesAfterAKilledDeleteNeverBringTheDeletedRuleBack) {
  AddFour();
  int replacements = 0;
  // One replacement passes and the rest fail, which stops the delete of "One" after its first
  // write.
  SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > 1; });
  rules.lstAutoPlace().Select(0);
  rules.DeleteAutoPlaceEntry();
  SetWriteFaultForTesting(nullptr);
  rules.LoadAutoPlaceLists();  // the next start
  // An ASSERT, since the steps below count on row 0 being "Four".
  ASSERT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"Four", "Two", "Three"}));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Five"));
  rules.lstAutoPlace().Select(0);
  rules.DeleteAutoPlaceEntry();
  rules.LoadAutoPlaceLists();
  // "Five" was the last rule, so it fills slot 1 when "Four" goes. "One" must not show up again
  // from a slot left over by the killed delete.
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"Five", "Two", "Three"}));
}

// A refused write (a read-only file) is undone, the page hears of it and shows nothing new.
TEST_F(AutoPlaceRulesTest, AChangeEitherFileRefusesIsUndoneAndTheUserTold) {
  struct Page : AutoPlacePageView {
    int told = 0;
    void ChangeNotSaved() override { ++told; }
  } page;
  rules.SetPage(&page);
  AddFour();
  // One file holds the count and the other the names, so each half of a change gets its turn at
  // being refused.
  for (const std::string& file : {dir.File("user.reg"), profile.INIFile()}) {
    SCOPED_TRACE(file);
    page.told = 0;
    const std::string reg = ReadFile(dir.File("user.reg")), ini = ReadFile(profile.INIFile());
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(rules.AddAutoPlaceEntry("Five"));
    rules.lstAutoPlace().Select(1);
    rules.DeleteAutoPlaceEntry();
    ::chmod(file.c_str(), 0644);
    // One message for the add and one for the delete.
    EXPECT_EQ(page.told, 2);
    // Comparing whole files also catches a write that went into the writable file and was not
    // taken back.
    EXPECT_EQ(ReadFile(dir.File("user.reg")), reg);
    EXPECT_EQ(ReadFile(profile.INIFile()), ini);
    EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
  }
  // The rules object outlives this local page, so the pointer is taken back first.
  rules.SetPage(nullptr);
}

TEST_F(AutoPlaceRulesTest, DeletingMovesTheLastRuleIntoTheGap) {
  AddFour();
  // "Two" gets a field so that there is a section to remove. "Four" gets one to show that fields
  // belong to the name and stay put when the slot changes.
  rules.WriteField("Two", "State", "1");
  rules.WriteField("Four", "Left", "5");
  rules.lstAutoPlace().Select(1);
  rules.DeleteAutoPlaceEntry();
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Slot(2), "Four");
  EXPECT_EQ(Slot(4), "<none>");
  EXPECT_EQ(rules.ReadEntry("Two"), Defaults("Two"));  // section gone
  EXPECT_EQ(rules.ReadEntry("Four").left, "5");
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"One", "Four", "Three"}));
}

TEST_F(AutoPlaceRulesTest, DeletingTheLastOrOnlyRule) {
  AddFour();
  // The last row leaves no gap to fill; slot 4 is simply cleared.
  rules.lstAutoPlace().Select(3);
  rules.DeleteAutoPlaceEntry();
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Slot(3), "Three");
  EXPECT_EQ(Slot(4), "<none>");

  // Row 0 goes each time and the last rule takes its place: One, Two, Three becomes Three, Two,
  // then Two, then nothing.
  for (int i = 0; i < 3; ++i) {
    rules.lstAutoPlace().Select(0);
    rules.DeleteAutoPlaceEntry();
  }
  EXPECT_EQ(Count(), 0);
  std::vector<std::pair<std::string, std::string>> keys;
  // GetINISection takes no section name, so the section has to be selected beforehand.
  profile.SelectINISection("AutoPlace", profile.INIFile());
  EXPECT_EQ(profile.GetINISection(keys), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(rules.lstAutoPlace().Count(), 0);

  rules.DeleteAutoPlaceEntry();  // nothing selected: nothing happens
  EXPECT_EQ(Count(), 0);
}

TEST_F(AutoPlaceRulesTest, RenamingCarriesEveryFieldAndDropsTheOldSection) {
  AddFour();
  // The four strings differ from one another, so two swapped in the copy would be noticed.
  AutoPlaceEntry e{"Two", 1, 2, 1, 1, "1", "2", "3", "4", 20};
  rules.WriteEntry(e);
  rules.lstAutoPlace().Select(1);
  ASSERT_TRUE(rules.RenameAutoPlaceEntry("Deux"));
  e.name = "Deux";
  EXPECT_EQ(rules.ReadEntry("Deux"), e);
  EXPECT_EQ(rules.ReadEntry("Two"), Defaults("Two"));
  EXPECT_EQ(Ini().find("[Two]"), std::string::npos);
  EXPECT_EQ(Slot(2), "Deux");
  EXPECT_EQ(Count(), 4);
  // A rename keeps the slot, and the row stays selected.
  EXPECT_EQ(rules.lstAutoPlace().Selected(), 1);
}

TEST_F(AutoPlaceRulesTest, RenamingOnlyTheCaseKeepsEveryField) {
  AddFour();
  AutoPlaceEntry e{"Two", 1, 2, 1, 1, "1", "2", "3", "4", 20};
  rules.WriteEntry(e);
  rules.lstAutoPlace().Select(1);
  // Both spellings mean the same INI section. Copying the fields and then dropping the old section
  // would wipe what had just been written.
  ASSERT_TRUE(rules.RenameAutoPlaceEntry("TWO"));
  e.name = "TWO";
  EXPECT_EQ(rules.ReadEntry("TWO"), e);
  EXPECT_EQ(Slot(2), "TWO");
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"One", "TWO", "Three", "Four"}));
}

// A window may be titled like a section the lists live in; its rule must not take them along.
TEST_F(AutoPlaceRulesTest, ARuleNamedLikeAListSectionLeavesTheListsWhole) {
  profile.WriteINIString("Hide All", "Hide 0", "Calculator;0", profile.INIFile());
  // "autoplace" shares the section of the slots, as case is ignored, and "Hide All" shares the one
  // written above.
  for (auto name : {"One", "autoplace", "Hide All", "Two"}) ASSERT_TRUE(rules.AddAutoPlaceEntry(name));
  rules.WriteField("autoplace", "Left", "5");
  rules.WriteField("Hide All", "State", "1");

  // Dropping the whole section here would lose every slot, so only the rule's own fields may go.
  // "Two", the last rule, moves into slot 2.
  rules.lstAutoPlace().Select(1);
  rules.DeleteAutoPlaceEntry();
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"One", "Two", "Hide All"}));
  EXPECT_EQ(profile.PeekINIString("AutoPlace", "Left", "<none>", profile.INIFile()), "<none>");

  // The rename carries State over to "Calculator" but leaves "Hide 0" behind, because that key
  // belongs to the list and not to the rule.
  rules.lstAutoPlace().Select(2);
  ASSERT_TRUE(rules.RenameAutoPlaceEntry("Calculator"));
  EXPECT_EQ(rules.ReadEntry("Calculator").state, 1);
  EXPECT_EQ(profile.PeekINIString("Calculator", "Hide 0", "<none>", profile.INIFile()), "<none>");
  EXPECT_EQ(profile.PeekINIString("Hide All", "Hide 0", "", profile.INIFile()), "Calculator;0");
  EXPECT_EQ(profile.PeekINIString("Hide All", "State", "<none>", profile.INIFile()), "<none>");
  EXPECT_EQ(Names(rules.lstAutoPlace()), (std::vector<std::string>{"One", "Two", "Calculator"}));
  EXPECT_EQ(Count(), 3);
}

TEST_F(AutoPlaceRulesTest, RenamesThatChangeNothingOrWouldMergeAreRefused) {
  AddFour();
  rules.WriteField("Two", "State", "1");
  rules.WriteField("Three", "State", "2");
  // Compared as a whole afterwards, so a refused rename may not change a single byte.
  const std::string before = Ini();
  rules.lstAutoPlace().Select(1);
  EXPECT_FALSE(rules.RenameAutoPlaceEntry("Two"));
  EXPECT_FALSE(rules.RenameAutoPlaceEntry(""));
  // Another rule's name would make two positions share one section.
  EXPECT_FALSE(rules.RenameAutoPlaceEntry(" Three "));
  EXPECT_FALSE(rules.RenameAutoPlaceEntry("three"));
  EXPECT_EQ(Ini(), before);
  // With no row selected even a free name is refused.
  rules.lstAutoPlace().Select(-1);
  EXPECT_FALSE(rules.RenameAutoPlaceEntry("Five"));
}

TEST_F(AutoPlaceRulesTest, MissingKeysReadAsDefaultsAndAnyNonZeroKindIsAClass) {
  rules.WriteField("Bare", "Left", "");
  AutoPlaceEntry bare = rules.ReadEntry("Bare");
  EXPECT_FALSE(bare.IsClassRule());
  EXPECT_EQ(bare.state, kStateNormal);
  EXPECT_FALSE(bare.IsHidden());
  EXPECT_FALSE(bare.IsTopped());
  EXPECT_TRUE(bare.left.empty() && bare.top.empty() && bare.width.empty() && bare.height.empty());
  rules.WriteField("Odd", "Class", "2");
  EXPECT_TRUE(rules.ReadEntry("Odd").IsClassRule());
}

TEST_F(AutoPlaceRulesTest, IsAutoPlacedByExactTitleOrClassNotByWildcard) {
  Handle w = AddWindow("Scratchpad", "Mousepad", Rect::FromSize(0, 0, 100, 100));
  EXPECT_FALSE(rules.IsAutoPlaced("Scratchpad", w));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("*pad"));
  EXPECT_FALSE(rules.IsAutoPlaced("Scratchpad", w));
  // This equals the window's class, not its title, and it counts although the rule has no Class
  // field.
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Mousepad"));
  EXPECT_TRUE(rules.IsAutoPlaced("Scratchpad", w));
  ASSERT_TRUE(rules.AddAutoPlaceEntry("Notes"));
  EXPECT_TRUE(rules.IsAutoPlaced("Notes", AddWindow("Notes", "Other", Rect::FromSize(0, 0, 9, 9))));
  // Case matters in this lookup, unlike in the check for existing names when a rule is added.
  EXPECT_FALSE(rules.IsAutoPlaced("notes", AddWindow("notes", "Other", Rect::FromSize(0, 0, 9, 9))));
}

TEST_F(AutoPlaceRulesTest, ANameWithALineBreakAndBracketRoundTripsWithoutAddingSections) {
  // Written as it stands, this would end the header early and start a section "Injected" with
  // State 3.
  const std::string evil = "Evil]\r\n[Injected]\nState=3";
  ASSERT_TRUE(rules.AddAutoPlaceEntry(evil));
  rules.WriteField(evil, "State", "1");
  rules.WriteField(evil, "Left", "40");
  EXPECT_EQ(SectionLines(), 2) << Ini();  // "AutoPlace" and the rule's own

  // A second reader on the same file shows that the name survives on disk and not just in the
  // first object.
  ProfileFile reopened(store, profile.INIFile());
  EXPECT_EQ(reopened.GetINIString("AutoPlace", "Window 1", "", reopened.INIFile()), evil);
  EXPECT_EQ(reopened.GetINIInt(evil, "State", 0, reopened.INIFile()), 1);
  EXPECT_EQ(reopened.GetINIInt("Injected", "State", 0, reopened.INIFile()), 0);
  AutoPlaceRules again(core);
  EXPECT_EQ(Names(again.lstAutoPlace()), std::vector<std::string>{evil});
  EXPECT_EQ(again.ReadEntry(evil).left, "40");

  again.lstAutoPlace().Select(0);
  // One section replaces another, so the number of headers stays at two.
  ASSERT_TRUE(again.RenameAutoPlaceEntry("Tame"));
  EXPECT_EQ(again.ReadEntry("Tame").left, "40");
  EXPECT_EQ(SectionLines(), 2) << Ini();
}

}  // namespace
}  // namespace tess::test
