/*
 * Checks the wizard's page moves, picture arithmetic and summary text with plain values, then lets
 * FinishWizard store rules through the fixture's private files. WizardNext and WizardBack take the
 * current page with its button flags and return the next state, holding none themselves.
 * WizardChoices carries what was picked to WizardSummary and FinishWizard. FinishWizard uses the
 * same slots and sections as AutoPlaceRules, and asks through a QuestionPort before it overwrites
 * a stored name.
 */
#include "automation/AutoPlaceWizard.h"

#include "automation/AutomationFixture.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

// Gives the same reply to every question and keeps the texts, so a test can also prove that
// nothing was asked.
struct Answer : QuestionPort {
  explicit Answer(bool yes) : yes(yes) {}
  bool AskYesNo(const std::string& text) override {
    asked.push_back(text);
    return yes;
  }
  bool yes;
  std::vector<std::string> asked;
};

class AutoPlaceWizardTest : public AutomationTest {
 protected:
  // Reads the stored names in slot order, from slot 1, so a rule that changed its place would
  // show.
  std::vector<std::string> Slots() {
    std::vector<std::string> out;
    for (int k = 1; k <= rules.StoredCount(); ++k) out.push_back(rules.StoredName(k));
    return out;
  }
};

TEST_F(AutoPlaceWizardTest, ThePageMovesAndTheirButtons) {
  struct Case {
    int from;
    const char* combo;
    WizardButtons expected;
    WizardFocus focus;
    bool asks, summary;
  };
  // The first number in the braces is the page. Page 2 is left only with a name in the combo: when
  // blank it stays on 2 and asks for a window, with "xlogo" it goes to 3. The move from 4 to 5
  // builds the summary.
  const Case cases[] = {
      {1, "", {2, false, true, false}, WizardFocus::Combo1, false, false},
      {2, "", {2, false, true, false}, WizardFocus::Combo1, true, false},
      {2, "xlogo", {3, true, true, true}, WizardFocus::Next, false, false},
      {3, "xlogo", {4, true, true, true}, WizardFocus::Unchanged, false, false},
      {4, "xlogo", {5, true, false, true}, WizardFocus::Unchanged, false, true},
  };
  for (const Case& c : cases) {
    // The flags going in are the same for every case, so the ones coming out must follow from the
    // page and the combo.
    const WizardMove m = WizardNext({c.from, true, true, false}, c.combo);
    EXPECT_EQ(m.buttons, c.expected) << "from " << c.from << " with '" << c.combo << "'";
    EXPECT_EQ(m.focus, c.focus) << c.from;
    EXPECT_EQ(m.askForAWindow, c.asks) << c.from;
    EXPECT_EQ(m.buildSummary, c.summary) << c.from;
  }
  const WizardButtons last{5, true, false, true};
  EXPECT_EQ(WizardNext(last, "x").buttons, last) << "the last page stays";

  // Going back from 3 to 2 keeps the last flag true, whereas arriving on 2 from the welcome page
  // leaves it false.
  EXPECT_EQ(WizardBack(last), (WizardButtons{4, true, true, true}));
  EXPECT_EQ(WizardBack({3, true, true, true}), (WizardButtons{2, false, true, true}));
  EXPECT_EQ(WizardBack({2, false, true, true}), (WizardButtons{2, false, true, true}))
      << "never back to the welcome page";
}

TEST_F(AutoPlaceWizardTest, TheWelcomePageIsLeftOutOnlyWhenTheSettingSaysNo) {
  // Nothing has been written yet, so a missing setting counts as yes.
  EXPECT_EQ(WizardFirstPage(settings), 1);
  settings.Write(Setting::ShowWizardWelcome, "no");
  EXPECT_EQ(WizardFirstPage(settings), 2);
  EXPECT_EQ(WizardStart(settings), (WizardButtons{2, false, true, false}));
  settings.Write(Setting::ShowWizardWelcome, "YES");
  EXPECT_EQ(WizardFirstPage(settings), 1);
}

TEST_F(AutoPlaceWizardTest, ScaleAndWhatTheBoxesDoToThePicture) {
  // The scale is the picture's width over the screen's: 160 / 800 = 0.2. A missing or zero width
  // gives 0 instead of a division by zero.
  const double scale = ComputeWizardScale(160, "800*600");
  EXPECT_DOUBLE_EQ(scale, 0.2);
  EXPECT_EQ(ComputeWizardScale(160, "*600"), 0);
  EXPECT_EQ(ComputeWizardScale(160, "0*600"), 0);
  EXPECT_EQ(ComputeWizardScale(160, ""), 0);

  // 400 * 0.2 = 80, half of 160.
  EXPECT_DOUBLE_EQ(PicturePosition("400", scale).value(), 80) << "the middle of the picture";
  EXPECT_DOUBLE_EQ(PicturePosition("-499", scale).value(), -99.8);
  // Both limits are themselves out: -499 passes and -500 does not. Text that is no whole number
  // gives no value either.
  for (const char* out : {"-500", "2000", "-", "", "12a"}) EXPECT_FALSE(PicturePosition(out, scale)) << out;
  // Sizes share the upper limit, 1999 * 0.2 = 399.8, but 0 is refused here while negative
  // positions are allowed.
  EXPECT_DOUBLE_EQ(PictureSize("1999", scale).value(), 399.8);
  for (const char* out : {"0", "2000", "2500", ""}) EXPECT_FALSE(PictureSize(out, scale)) << out;
}

TEST_F(AutoPlaceWizardTest, TheMinusKeyTogglesTheSign) {
  EXPECT_EQ(ToggledSign("120"), "-120");
  EXPECT_EQ(ToggledSign("-120"), "120");
  // Blanks around the number are dropped before the sign is turned.
  EXPECT_EQ(ToggledSign(" 7 "), "-7");
  EXPECT_EQ(ToggledSign("-"), "0") << "a lone minus is no number";
  EXPECT_FALSE(ToggledSign("")) << "typed as the first character";
}

TEST_F(AutoPlaceWizardTest, ADroppedCornerInScreenPixels) {
  EXPECT_EQ(DroppedPosition(0, 0.2), "0");
  // Rounds to zero and must not come out as "-0".
  EXPECT_EQ(DroppedPosition(-0.0001, 0.2), "0");
  EXPECT_EQ(DroppedPosition(80, 0.2), "400");
  // Dividing by the scale undoes it: 33 / 0.15 = 220. The scale has no exact binary form, so the
  // result is rounded, to two decimals as 10 / 0.3 = 33.33 shows.
  EXPECT_EQ(DroppedPosition(33, 0.15), "220");
  EXPECT_EQ(DroppedPosition(10, 0.3), "33.33");
  EXPECT_EQ(DroppedPosition(-5, 0.2), "-25");
}

TEST_F(AutoPlaceWizardTest, TheSummaryLines) {
  // State, topped and visible keep their initial values, which read Normal, UnTopped and Visible;
  // an empty width or height still gets its line.
  WizardChoices c;
  c.name = "Editor - *";
  c.left = "10";
  c.top = "20";
  const std::string I(34, ' ');
  EXPECT_EQ(WizardSummary(c),
            "Window name:-         Editor - *\r\n\r\n"
            "Window Attributes:-   Normal\r\n" + I + "UnTopped\r\n" + I + "Visible\r\n\r\n"
            "Window Positions:-   Left: 10\r\n" + I + "Top: 20\r\n" + I + "Width: \r\n" + I + "Height: ");
  c.classRule = true;
  c.state = 3;
  c.topped = 1;
  // The value runs against the name: 1 means hidden, and the initial value printed "Visible"
  // above.
  c.visible = 1;
  const std::string s = WizardSummary(c);
  EXPECT_EQ(s.substr(0, s.find('\r')), "Class name:-          Editor - *");
  EXPECT_NE(s.find("Close\r\n" + I + "Topped\r\n" + I + "Hidden\r\n"), std::string::npos);
}

TEST_F(AutoPlaceWizardTest, FinishAddsANewRuleAtTheNextSlotWithItsEightKeys) {
  AddRule("First", {});
  WizardChoices c;
  c.name = "Editor";
  c.classRule = true;
  c.topped = 1;
  // Larger than PictureSize would draw, yet stored as typed.
  c.width = "2500";
  // It would say yes, so an unwanted question would not stop the finish; the empty list of
  // questions is what proves there was none.
  Answer never(true);
  ASSERT_TRUE(FinishWizard(rules, c, never));
  EXPECT_TRUE(never.asked.empty());
  EXPECT_THAT(Slots(), ElementsAre("First", "Editor"));
  EXPECT_EQ(settings.Number(Setting::TotalToAutoPlace), 2);
  const std::string file = Ini();
  // Runs from the header to the end of the file. "First" was given no keys, so it has no section
  // that could supply a line by mistake.
  const std::string section = file.substr(file.find("[Editor]"));
  for (const char* line : {"Left=", "Top=", "Width=2500", "Height=", "State=0", "Visible=0",
                           "Topped=1", "Class=1"})
    EXPECT_NE(section.find(std::string(line) + "\r\n"), std::string::npos) << line << " in " << section;
  EXPECT_EQ(section.find("Change"), std::string::npos);
  EXPECT_EQ(rules.lstAutoPlace().Count(), 2) << "the rule names follow";
}

TEST_F(AutoPlaceWizardTest, FinishOnAStoredNameAsksAndKeepsTheSlot) {
  // "Change" is not among the keys the wizard writes, so it shows whether an overwrite keeps the
  // rest of the section.
  AddRule("Editor", {{"Left", "5"}, {"Change", "20"}});
  AddRule("Other", {});
  WizardChoices c;
  c.name = "Editor";
  c.left = "40";
  Answer no(false);
  // A no leaves the stored rule as it was.
  EXPECT_FALSE(FinishWizard(rules, c, no));
  EXPECT_THAT(no.asked, ElementsAre(kOverwriteRule));
  EXPECT_EQ(Ini("Editor", "Left"), "5");

  Answer yes(true);
  EXPECT_TRUE(FinishWizard(rules, c, yes));
  EXPECT_THAT(Slots(), ElementsAre("Editor", "Other"));
  EXPECT_EQ(Ini("Editor", "Left"), "40");
  EXPECT_EQ(Ini("Editor", "Change"), "20") << "the page's step is not the wizard's";

  // The INI file's sections ignore case: "editor" is the same rule, asked about and renamed.
  c.name = "editor";
  c.left = "60";
  EXPECT_FALSE(FinishWizard(rules, c, no));
  EXPECT_EQ(Ini("Editor", "Left"), "40");
  EXPECT_TRUE(FinishWizard(rules, c, yes));
  // The new spelling replaces the old one in slot 1 and no second rule is added.
  EXPECT_THAT(Slots(), ElementsAre("editor", "Other"));
  EXPECT_EQ(Ini("editor", "Left"), "60");
  EXPECT_EQ(Ini("editor", "Change"), "20");
}

TEST_F(AutoPlaceWizardTest, ANameTheIniCannotHoldAsWrittenRoundTripsAndTheEngineAppliesIt) {
  // Brackets, "=" and ";" have a meaning in an INI file, and the name is used both as a slot's
  // value and as a section header.
  const std::string name = "[a]=b; %~c\tx";
  const Handle h = AddWindow(name, "Odd", Rect::FromSize(0, 0, 100, 100));
  tasks.RefreshTaskList();
  WizardChoices c;
  c.name = name;
  c.left = "30";
  c.top = "40";
  c.width = "200";
  c.height = "150";
  Answer yes(true);
  ASSERT_TRUE(FinishWizard(rules, c, yes));
  EXPECT_THAT(Slots(), ElementsAre(name));
  EXPECT_EQ(Ini(name, "Width"), "200");
  // The window moves only if the name read back still matches its title.
  engine.RunAutoPlace();
  EXPECT_EQ(desk.WindowRect(h), Rect::FromSize(30, 40, 200, 150));
  EXPECT_TRUE(FinishWizard(rules, c, yes));
  EXPECT_THAT(yes.asked, ElementsAre(kOverwriteRule)) << "found again by its stored name";
}

// What the INI file would read back cut would never match: refused, nothing written.
TEST_F(AutoPlaceWizardTest, ANameLongerThanTheIniReadsBackIsRefused) {
  WizardChoices c;
  Answer yes(true);
  // 255 is the first length refused; 254 below is the longest that passes.
  for (std::size_t length : {255u, 300u, 100000u}) {
    c.name = std::string(length, 'n');
    EXPECT_FALSE(FinishWizard(rules, c, yes)) << length;
  }
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(Ini().find("nnnn"), std::string::npos);
  // 258 characters as typed, but the length is judged after the blanks are cut off.
  c.name = "  " + std::string(254, 'n') + "  ";
  ASSERT_TRUE(FinishWizard(rules, c, yes)) << "254 bytes fit, the blanks around are not the name's";
  EXPECT_EQ(Slots(), std::vector<std::string>{std::string(254, 'n')});
  EXPECT_EQ(Ini(Slots()[0], "State"), "0") << "slot and section agree";
}

TEST_F(AutoPlaceWizardTest, TheClassOfAListedTitle) {
  AddWindow("Editor - notes", "Edit", Rect::FromSize(0, 0, 10, 10));
  // Added second on purpose: in the other order "Editor - notes" would be topmost and get no
  // answer.
  AddWindow("Above", "Top", Rect::FromSize(0, 0, 10, 10));  // the newest is on top
  tasks.RefreshTaskList();
  EXPECT_EQ(ClassOfListedTitle(core, "Editor - notes"), "Edit");
  EXPECT_EQ(ClassOfListedTitle(core, "Above"), std::nullopt) << "the topmost window is never looked at";
  // The whole title has to match; its beginning is not enough.
  EXPECT_FALSE(ClassOfListedTitle(core, "Editor")) << "typed text that is no listed title";
}

}  // namespace
}  // namespace tess::test
