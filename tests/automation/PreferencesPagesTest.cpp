/*
 * Drives the preference pages through load, edit and save, and checks which stored values, timers,
 * panels and messages result. A test loads a page state, changes its fields as a user would, saves
 * it, and reads storage back through Raw or Field. General and AutoFit saves also act on the
 * timers and the status bar, and an AutoFit save can change the General page's state as well. The
 * AutoPlace tests work on one page object over the rule list, where steps and choices go to
 * storage at once. Refusals land in stops, which accumulates, so tests that count messages per
 * case clear it first.
 */
#include "automation/PreferencesPages.h"

#include "AutomationFixture.h"

namespace tess::test {
namespace {

// Keeps messages as "title: text", so one string comparison checks both parts and an empty vector
// proves that nothing was said.
class RecordingStops : public StopMessagePort {
 public:
  void ShowStop(const std::string& text, const std::string& title) override {
    shown.push_back(title + ": " + text);
  }
  std::vector<std::string> shown;
};

// The order and count of calls matter: a recorded false means the page asked for topmost off,
// while an empty vector means it left the window alone.
class RecordingTopmost : public TopmostPort {
 public:
  bool MainWindowShown() const override { return shown; }
  void SetMainWindowTopmost(bool on) override { calls.push_back(on); }
  bool shown = true;
  std::vector<bool> calls;
};

class PreferencesPagesTest : public AutomationTest {
 protected:
  // The body runs after bar is constructed, so its panels exist before any save sets a picture or
  // tooltip.
  PreferencesPagesTest() { AddSwitchPanels(core, bar); }
  std::string Raw(Setting s) { return IsEmpty(settings.Raw(s)) ? "<none>" : AsText(settings.Raw(s)); }
  std::string Field(const std::string& rule, const std::string& key) { return Ini(rule, key); }

  FakeStatusBar bar;
  RecordingStops stops;
};

// Built in the form RecordingStops records, title first.
const std::string kTimeMessage = std::string("Error...: ") + kInvalidTime;

// ---- General page ----------------------------------------------------------------------

TEST_F(PreferencesPagesTest, OnlyWholeNumbersFrom1To32767AreTimes) {
  // The range ends at the largest signed 16-bit number. "32768" is one past it, "99999999999"
  // would overflow 32 bits and must not wrap into range, and "12a" shows that a leading number is
  // not enough.
  for (const char* bad : {"", "0", "-5", "abc", "99999999999", "32768", "40000", "1.5", "12a"}) {
    stops.shown.clear();
    EXPECT_FALSE(ValidateTime(bad, TimeCheck::Error, stops)) << bad;
    EXPECT_EQ(stops.shown, std::vector<std::string>{kTimeMessage}) << bad;
    EXPECT_FALSE(ValidateTime(bad, TimeCheck::NoError, stops));
    // stops is not cleared between the two calls, so the 1 is the message of the Error call; a
    // message from NoError would make it 2.
    EXPECT_EQ(stops.shown.size(), 1u) << "NoError stays silent";
  }
  // Blanks around the number and leading zeros are accepted, so a box needs no tidying before the
  // check.
  for (const char* good : {"1", "500", "32767", " 250 ", "007"}) EXPECT_TRUE(TimeOf(good)) << good;
}

// The slider is more lenient than the time check. Too large a number, even one no integer type
// holds, goes to the end of the slider, while empty or negative text gives no position.
TEST_F(PreferencesPagesTest, EnterMovesTheSliderWithinItsRange) {
  EXPECT_EQ(SliderPositionFor("500"), 500);
  EXPECT_EQ(SliderPositionFor("30000"), kSliderMax);
  EXPECT_EQ(SliderPositionFor("99999999999999999999999"), kSliderMax);
  EXPECT_EQ(SliderPositionFor(""), std::nullopt);
  EXPECT_EQ(SliderPositionFor("-5"), std::nullopt);
}

TEST_F(PreferencesPagesTest, GeneralPageLoadsDefaultsAndStoredSwitches) {
  GeneralPageState page = LoadGeneralPage(settings);
  EXPECT_EQ(page.txtTime, "1000");
  EXPECT_EQ(page.sldAutoUpdate, 1000);
  EXPECT_FALSE(page.autoUpdate || page.autoPlace || page.autoHide || page.autoTop);
  EXPECT_TRUE(page.icons) << "the list shows icons unless they are OFF";
  EXPECT_FALSE(page.TimeEnabled());

  // Stored words count whatever their case: "on" ticks AutoUpdate and "Off" hides the icons.
  settings.Write(Setting::AutoUpdate, "on");
  settings.Write(Setting::ShowIcons, "Off");
  EXPECT_FALSE(LoadGeneralPage(settings).icons);
  settings.Write(Setting::ShowIcons, "On");
  // 20000 is a valid time beyond the slider's end. The box keeps the true value and the slider
  // stops at kSliderMax, so the slider cannot be used to recover the time.
  settings.Write(Setting::AutoPlaceTime, 20000.0);
  page = LoadGeneralPage(settings);
  EXPECT_TRUE(page.autoUpdate && page.TimeEnabled() && page.icons);
  EXPECT_EQ(page.txtAPTime, "20000");
  EXPECT_EQ(page.sldAutoPlace, kSliderMax);
}

TEST_F(PreferencesPagesTest, SavingGeneralStoresTimesSwitchesTimersAndPanels) {
  GeneralPageState page = LoadGeneralPage(settings);
  page.autoUpdate = page.autoPlace = page.autoTop = true;
  page.txtTime = "2500";
  page.txtAPTime = "500";
  ASSERT_TRUE(SaveGeneralPage(core, bar, page, stops));
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "2500");
  EXPECT_EQ(Raw(Setting::AutoPlaceTime), "500");
  // Compares the variant's alternative, not its value. Raw turns numbers into text, so it would
  // not notice a time stored as a string instead of a 32-bit integer.
  EXPECT_EQ(settings.Raw(Setting::AutoPlaceTime).index(), RegValue(std::int32_t{0}).index());
  EXPECT_TRUE(autoUpdate.enabled && autoPlace.enabled);
  EXPECT_EQ(autoUpdate.interval, 2500);
  EXPECT_EQ(autoPlace.interval, 500);
  EXPECT_EQ(bar.Picture(kAutoUpdatePanel), PanelPicture::Blue);
  EXPECT_EQ(bar.Tooltip(kAutoPlacePanel), "AutoPlace Enabled");
  // Of these three switches the test changed autoTop alone, hence ON between two absent values.
  EXPECT_EQ(Raw(Setting::AutoHide) + Raw(Setting::AutoTop) + Raw(Setting::ShowIcons), "<none>ON<none>")
      << "only what changed is written";

  // The same state is saved again with one switch flipped; the timer and the tooltip must follow
  // at once, not at the next start.
  page.autoUpdate = false;
  ASSERT_TRUE(SaveGeneralPage(core, bar, page, stops));
  EXPECT_FALSE(autoUpdate.enabled);
  EXPECT_EQ(bar.Tooltip(kAutoUpdatePanel), "AutoUpdate Disabled");
  EXPECT_TRUE(stops.shown.empty());
}

// A save takes the update time first, then the place time, then the switches, and a refusal does
// not undo earlier steps. With an empty txtTime nothing is stored. With "700" and an empty
// txtAPTime, the 700 and the timer's interval stay, but neither ticked switch is written and the
// timer remains off.
TEST_F(PreferencesPagesTest, TheFirstInvalidTimeStopsTheSaveWhereItStands) {
  GeneralPageState page = LoadGeneralPage(settings);
  page.autoUpdate = page.autoHide = true;
  page.txtTime = "";
  EXPECT_FALSE(SaveGeneralPage(core, bar, page, stops));
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>");
  EXPECT_EQ(Raw(Setting::AutoUpdate), "<none>");

  page.txtTime = "700";
  page.txtAPTime = "";
  EXPECT_FALSE(SaveGeneralPage(core, bar, page, stops));
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "700");
  EXPECT_EQ(autoUpdate.interval, 700);
  EXPECT_EQ(Raw(Setting::AutoPlaceTime), "<none>");
  EXPECT_EQ(Raw(Setting::AutoUpdate) + Raw(Setting::AutoHide), "<none><none>");
  EXPECT_FALSE(autoUpdate.enabled);
  // One message for each refused save: the first bad time ends the save, so a second bad box would
  // not be reported along with it.
  EXPECT_EQ(stops.shown, (std::vector<std::string>{kTimeMessage, kTimeMessage}));
}

// ---- Position page ---------------------------------------------------------------------

TEST_F(PreferencesPagesTest, PositionPageReadsItsWordsWithoutRegardToCase) {
  PositionPageState page = LoadPositionPage(settings);
  EXPECT_TRUE(page.minimiseToTray) << "a missing MinimiseToTray ticks the box";
  EXPECT_EQ(page.startOption, 0) << "StartPosition defaults to NORMAL";
  EXPECT_EQ(page.shrink, 0);

  settings.Write(Setting::StartPosition, "sHrUnKeN");
  settings.Write(Setting::AlwaysOnTop, "yes");
  settings.Write(Setting::MinimiseToTray, "no");
  settings.Write(Setting::Shrink, 3.0);
  page = LoadPositionPage(settings);
  EXPECT_EQ(page.startOption, 1);
  EXPECT_TRUE(page.alwaysOnTop);
  EXPECT_FALSE(page.minimiseToTray);
  EXPECT_EQ(page.shrink, 3);

  // 9 names no corner in the list, so the page shows -1, meaning no choice.
  settings.Write(Setting::Shrink, 9.0);
  EXPECT_EQ(LoadPositionPage(settings).shrink, -1);
}

// A choice of -1 must not be written back, or opening the page and pressing Apply would destroy a
// value the page cannot show.
TEST_F(PreferencesPagesTest, SavingPositionLeavesAnUnknownStartWordAndCornerAsStored) {
  settings.Write(Setting::StartPosition, "Sideways");
  settings.Write(Setting::Shrink, 9.0);
  RecordingTopmost mainWindow;
  PositionPageState page = LoadPositionPage(settings);
  ASSERT_EQ(page.startOption, -1);
  page.rememberSize = true;
  SavePositionPage(settings, page, mainWindow);
  EXPECT_EQ(Raw(Setting::StartPosition), "Sideways");
  EXPECT_EQ(Raw(Setting::Shrink), "9");
  EXPECT_EQ(Raw(Setting::RememberSize), "YES");
  EXPECT_EQ(Raw(Setting::MinimiseToTray) + Raw(Setting::RememberPosition) + Raw(Setting::AlwaysOnTop),
            "<none><none><none>")
      << "only what changed is written";
  // The window is told its topmost state on a save even though AlwaysOnTop did not change and was
  // not written.
  EXPECT_EQ(mainWindow.calls, std::vector<bool>{false});

  // Once a real choice is made it replaces the unknown value: option 2 is stored as TRAYED, where
  // 0 is NORMAL and 1 is SHRUNKEN.
  page.startOption = 2;
  page.shrink = 1;
  SavePositionPage(settings, page, mainWindow);
  EXPECT_EQ(Raw(Setting::StartPosition), "TRAYED");
  EXPECT_EQ(Raw(Setting::Shrink), "1");
}

TEST_F(PreferencesPagesTest, AlwaysOnTopTouchesTheMainWindowOnlyWhileItShows) {
  RecordingTopmost inTray;
  // With the window not shown, the choice is still stored, but no topmost request is made.
  inTray.shown = false;
  PositionPageState page;
  page.alwaysOnTop = true;
  SavePositionPage(settings, page, inTray);
  EXPECT_EQ(Raw(Setting::AlwaysOnTop), "YES");
  EXPECT_TRUE(inTray.calls.empty());
}

// ---- AutoFit page ----------------------------------------------------------------------

TEST_F(PreferencesPagesTest, AutoFitPageSplitsTheStoredOffset) {
  // A null stored means that nothing has been written yet. That case has to come first, because
  // the settings keep what earlier rounds wrote.
  struct Case {
    const char* stored;
    int option;
    const char* box;
  };
  // The stored form is an edge word, a semicolon and the offset; options 0 to 3 are Bottom, Top,
  // Left and Right. The split is at the first semicolon, so "Left;4;5" gives option 2 and "4;5". A
  // known edge with no offset shows "0". Unlike the words of the Position page, edges are matched
  // with their case: "bottom;28" falls back to option 0 with an empty box.
  for (const Case& c : {Case{nullptr, 0, "28"}, Case{"Top;30", 1, "30"}, Case{"Bottom", 0, "0"},
                        Case{"Right;", 3, "0"}, Case{"bottom;28", 0, ""}, Case{"Left;4;5", 2, "4;5"}}) {
    if (c.stored) settings.Write(Setting::TaskbarOffset, c.stored);
    AutoFitPageState page = LoadAutoFit(settings);
    EXPECT_EQ(page.option, c.option) << (c.stored ? c.stored : "nothing");
    EXPECT_EQ(page.offsets[c.option], c.box) << (c.stored ? c.stored : "nothing");
    EXPECT_FALSE(page.autoFit || page.FrameEnabled());
  }
  // A value written under the other spelling of its name is the same value.
  store.WriteSetting(RegRoot::CurrentUser, kRootKey, "TaskBarOn", RegValue(std::string("on")));
  settings.Write(Setting::TaskbarOffset, "Top;30");
  AutoFitPageState page = LoadAutoFit(settings);
  EXPECT_TRUE(page.FrameEnabled());
  // With the frame enabled, just the chosen edge's box accepts input; Top is option 1.
  EXPECT_TRUE(page.OffsetEnabled(1));
  EXPECT_FALSE(page.OffsetEnabled(0) || page.OffsetEnabled(2) || page.OffsetEnabled(3));
}

// Ticking AutoFit turns AutoUpdate on in storage, in the timer, on the panel and in the General
// page's state. The last keeps an open General page from holding a stale switch. Unticking AutoFit
// leaves AutoUpdate running.
TEST_F(PreferencesPagesTest, SavingAutoFitSwitchesAutoUpdateOnButNeverOff) {
  GeneralPageState general = LoadGeneralPage(settings);
  AutoFitPageState page = LoadAutoFit(settings);
  page.autoFit = true;
  page.option = 2;
  // The leading blank is dropped before storing, giving "Left;40".
  page.offsets[2] = " 40";
  SaveAutoFit(core, bar, page, general, stops);
  EXPECT_EQ(Raw(Setting::AutoFit) + Raw(Setting::AutoUpdate), "ONON");
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "Left;40");
  EXPECT_EQ(Raw(Setting::TaskbarOn), "<none>") << "unchanged";
  EXPECT_TRUE(autoUpdate.enabled);
  EXPECT_TRUE(general.autoUpdate && general.TimeEnabled());
  EXPECT_EQ(bar.Picture(kAutoFitPanel), PanelPicture::Green);
  EXPECT_EQ(bar.Tooltip(kAutoUpdatePanel), "AutoUpdate Enabled");
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>") << "the interval is the General page's";

  page.autoFit = false;
  // An empty box is valid and is stored as the edge word with nothing behind the semicolon.
  page.offsets[2] = "";
  SaveAutoFit(core, bar, page, general, stops);
  EXPECT_EQ(Raw(Setting::AutoFit) + Raw(Setting::AutoUpdate), "OFFON");
  EXPECT_TRUE(autoUpdate.enabled);
  EXPECT_EQ(bar.Tooltip(kAutoFitPanel), "AutoFit Disabled");
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "Left;");
}

TEST_F(PreferencesPagesTest, AnAutoHidingTaskbarOnlyClearsTheTickBox) {
  AutoFitPageState page = LoadAutoFit(settings);
  page.taskbar = true;
  // A default TaskbarPosition means no visible taskbar was found. The chosen edge and the offsets
  // must survive it, so that ticking the box again brings them back.
  ApplyTaskbarPosition(page, TaskbarPosition{});
  EXPECT_FALSE(page.taskbar);
  EXPECT_EQ(page.option, 0);
  EXPECT_EQ(page.offsets[0], "28");

  // A found taskbar sets all three parts: the tick, edge 1 (Top) and that edge's offset.
  ApplyTaskbarPosition(page, TaskbarPosition{true, 1, "24"});
  EXPECT_TRUE(page.OffsetEnabled(1));
  EXPECT_EQ(page.offsets[1], "24");
}

// The page over the real dock: a panel with a strut along the top edge of the screen.
TEST_F(PreferencesPagesTest, GetTaskbarPositionFillsThePageFromTheDock) {
  desk.SetScreen(800, 600);
  // The dock's 24 pixels are reserved along the top, which the page must show as edge 1 with
  // offset "24".
  desk.AddDock({0, 0, 800, 24}, Strut{0, 24, 0, 0});
  AutoFit autoFit(core, rules, {800, 600});
  AutoFitPageState page = LoadAutoFit(settings);
  ApplyTaskbarPosition(page, autoFit.GetTaskbarPosition());
  EXPECT_TRUE(page.taskbar);
  EXPECT_EQ(page.option, 1);
  EXPECT_EQ(page.offsets[1], "24");
}

// Apply with nothing touched writes nothing, whatever is (or is not) stored.
TEST_F(PreferencesPagesTest, SavingAnUntouchedPageLeavesTheFilesAsTheyWere) {
  // Compares the raw text of both files, so rewriting a value in another spelling, such as "on" as
  // "ON", counts as a change.
  auto bytes = [&] { return ReadFile(dir.File("user.reg")) + "|" + Ini(); };
  // The first round has nothing stored, so defaults must not leak into the files. The second uses
  // spellings a save would not produce itself: "Right" loads with offset "0", yet must not come
  // back as "Right;0". It runs second because its values stay.
  for (bool stored : {false, true}) {
    if (stored) {
      settings.Write(Setting::ShowIcons, "on");
      settings.Write(Setting::MinimiseToTray, "no");
      settings.Write(Setting::TaskbarOffset, "Right");
      settings.Write(Setting::AutoUpdateTime, 700.0);
    }
    const std::string before = bytes();
    GeneralPageState general = LoadGeneralPage(settings);
    EXPECT_TRUE(general.icons) << "the list shows icons unless they are OFF";
    ASSERT_TRUE(SaveGeneralPage(core, bar, general, stops));
    RecordingTopmost mainWindow;
    SavePositionPage(settings, LoadPositionPage(settings), mainWindow);
    ASSERT_TRUE(SaveAutoFit(core, bar, LoadAutoFit(settings), general, stops));
    EXPECT_EQ(bytes(), before) << stored;
  }
  // The counterpart: a real change does get written, so the untouched saves above did not pass
  // merely because saving is inert.
  GeneralPageState general = LoadGeneralPage(settings);
  general.icons = false;
  SaveGeneralPage(core, bar, general, stops);
  EXPECT_EQ(Raw(Setting::ShowIcons), "OFF");
}

TEST_F(PreferencesPagesTest, AnOffsetThatIsNoNumberIsRefusedAndNothingIsStored) {
  GeneralPageState general = LoadGeneralPage(settings);
  const std::string message = std::string(kProgramTitle) + ": " + kInvalidOffset;
  struct Case {
    const char* box;
    bool valid;
  } cases[] = {{"x", false}, {"-1", false}, {"1.5", false}, {"2 8", false}, {"abc", false},
               {"", true},   {" 40 ", true}, {"999", true}};
  // The refused texts come before the accepted ones. Since autoFit is also ticked, an unchanged
  // AutoFit value shows that the offset is checked before anything is written. Blanks are trimmed
  // at the ends but not accepted inside: " 40 " passes, "2 8" does not.
  for (const Case& c : cases) {
    AutoFitPageState page = LoadAutoFit(settings);
    page.autoFit = true;
    page.offsets[0] = c.box;
    stops.shown.clear();
    const std::string before = Raw(Setting::TaskbarOffset) + Raw(Setting::AutoFit);
    EXPECT_EQ(SaveAutoFit(core, bar, page, general, stops), c.valid) << c.box;
    if (c.valid) continue;
    EXPECT_EQ(stops.shown, std::vector<std::string>{message}) << c.box;
    EXPECT_EQ(Raw(Setting::TaskbarOffset) + Raw(Setting::AutoFit), before) << c.box;
  }
  // The last accepted case wins; option 0 supplies the word Bottom.
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "Bottom;999");
}

// ---- AutoPlace page --------------------------------------------------------------------

class AutoPlacePageTest : public PreferencesPagesTest {
 protected:
  AutoPlacePageTest() { page.Load(); }
  // Clicks take an index into the sorted list, which differs from a rule's storage number, so the
  // name is looked up there. FAIL leaves this helper alone; the calling test goes on.
  void Open(const std::string& name) {
    const ListBox& sorted = rules.lstAutoPlaceSorted();
    for (int i = 0; i < sorted.Count(); ++i)
      if (sorted.Item(i).text == name) return page.SortedItemClicked(i);
    FAIL() << "no rule " << name;
  }
  // Returned by reference, so assigning to a field plays the part of typing into a box.
  AutoPlacePageState& S() { return page.State(); }

  AutoPlacePage page{core, rules, stops};
};

TEST_F(AutoPlacePageTest, StepButtonsAddTheStepToTheChosenBox) {
  AddRule("Editor", {{"Left", "100"}, {"Top", "0"}, {"Width", "300"}, {"Height", "200"}});
  Open("Editor");
  EXPECT_EQ(S().name, "Editor");
  EXPECT_EQ(S().position[0], "100");
  EXPECT_EQ(S().change, "0");
  // The boxes are numbered Left, Top, Width, Height from 0. With a change of 0 the first step
  // leaves 100 as it was; after the change is set to 20, the next step stores 100 + 20 = 120.
  S().chosenBox = 0;
  page.Step(+1);
  EXPECT_EQ(S().position[0], "100");
  S().change = "20";
  page.SaveAutoPlaceFields();
  page.Step(+1);
  EXPECT_EQ(Field("Editor", "Left") + "/" + Field("Editor", "Change"), "120/20");

  // A step starts from the text in the box, not from the stored 120: 10 - 20 = -10, and negative
  // positions are allowed.
  S().position[0] = "10";
  page.Step(-1);
  EXPECT_EQ(Field("Editor", "Left"), "-10");
  EXPECT_TRUE(stops.shown.empty());
}

// The rule has no Width, and the chosen box is Left. A bad Width still refuses the step, so a step
// needs valid numbers in boxes other than the one it changes.
TEST_F(AutoPlacePageTest, StepButtonsRefuseAnEmptyOrBadBoxWithAMessageOnlyForANamedRule) {
  AddRule("Term", {{"Left", "1"}, {"Top", "2"}, {"Height", "4"}, {"Change", "5"}});
  Open("Term");
  S().chosenBox = 0;
  const std::string message = std::string(kProgramTitle) + ": " + kInvalidPosition;
  for (const char* width : {"", "abc", "99999999999"}) {
    S().position[2] = width;
    stops.shown.clear();
    page.Step(+1);
    EXPECT_EQ(stops.shown, std::vector<std::string>{message}) << width;
  }
  EXPECT_EQ(Field("Term", "Left"), "1");
  S().position[2] = "3";
  // With Change at 5 the sum would pass the largest 32-bit integer; it is refused instead of
  // wrapping to a negative position.
  S().position[0] = "2147483647";
  stops.shown.clear();
  page.Step(+1);
  EXPECT_EQ(stops.shown.size(), 1u) << "a result past 32 bits";

  // Without a name there is no rule to change, so the same bad box is passed over in silence.
  S().name = "";
  S().position[2] = "";
  stops.shown.clear();
  page.Step(+1);
  EXPECT_TRUE(stops.shown.empty());
}

// Two rules decide what is enabled: a closing rule has no use for a position, and a class rule
// cannot be topped. Loading a rule and choosing a state apply them differently, so the order of
// the steps here matters.
TEST_F(AutoPlacePageTest, ChoicesAreStoredAndFollowTheEnablingRules) {
  AddRule("Calc", {{"Class", "1"}, {"State", "3"}});
  Open("Calc");
  EXPECT_EQ(S().state, kStateClose);
  EXPECT_FALSE(S().positionEnabled);
  EXPECT_FALSE(S().toppedEnabled) << "a class rule";
  EXPECT_EQ(Field("Calc", "Visible") + Field("Calc", "Topped"), "00") << "written back on load";

  page.ChooseState(kStateNormal);
  EXPECT_TRUE(S().positionEnabled && S().toppedEnabled) << "until the rule is loaded again";
  EXPECT_EQ(Field("Calc", "State"), "0");
  // Choosing Close disables topping even for a title rule, whereas loading a stored title rule
  // that closes leaves it enabled, as Popup shows below.
  page.ChooseKind(0);
  page.ChooseState(kStateClose);
  EXPECT_FALSE(S().positionEnabled || S().toppedEnabled);
  page.ChooseState(kStateMaximised);
  page.ChooseKind(1);
  EXPECT_FALSE(S().toppedEnabled);
  // Class 1 followed by State 2, not the number twelve.
  EXPECT_EQ(Field("Calc", "Class") + Field("Calc", "State"), "12");

  // A title rule that closes: cboTopped on, the rest off.
  AddRule("Popup", {{"State", "3"}});
  Open("Popup");
  EXPECT_FALSE(S().positionEnabled);
  EXPECT_TRUE(S().toppedEnabled);
}

// A value outside a list becomes -1 on the page, and loading must not write that back. State 7 is
// not Close, so the position stays enabled.
TEST_F(AutoPlacePageTest, StoredChoicesOutsideTheListsShowNoChoiceAndStayAsStored) {
  AddRule("Odd", {{"State", "7"}, {"Visible", "5"}, {"Class", "4"}, {"Topped", "x"}});
  Open("Odd");
  EXPECT_EQ(S().state, -1);
  EXPECT_EQ(S().visible, -1);
  EXPECT_EQ(S().kind, -1);
  EXPECT_EQ(S().topped, 0) << "a non-number reads as 0";
  EXPECT_TRUE(S().positionEnabled);
  EXPECT_FALSE(S().toppedEnabled) << "the engine takes kind 4 as a class rule";
  EXPECT_EQ(Field("Odd", "State") + Field("Odd", "Class"), "74");
}

TEST_F(AutoPlacePageTest, DroppingAWindowMakesOrUpdatesItsRule) {
  // The rectangle holds edges, while a rule holds a size: the width is 310 - 10 = 300 and the
  // height 220 - 20 = 200.
  Handle h = AddWindow("Notes", "NotesClass", {10, 20, 310, 220});
  S().change = "5";
  page.DropWindow(h, "Notes");
  EXPECT_EQ(rules.StoredCount(), 1);
  EXPECT_EQ(Field("Notes", "Left") + "," + Field("Notes", "Top") + "," + Field("Notes", "Width") +
                "," + Field("Notes", "Height"),
            "10,20,300,200");
  EXPECT_EQ(Field("Notes", "Change"), "0") << "a new rule is loaded before its fields are saved";
  EXPECT_EQ(S().name, "Notes");

  page.ChooseState(kStateMaximised);
  S().change = "5";
  page.SaveAutoPlaceFields();
  // MoveWindow takes a position and a size, so the second drop must store Left 50 and Width 100.
  // The rule already exists, so its State and Change are kept and no second rule appears.
  desk.MoveWindow(h, 50, 60, 100, 100);
  page.DropWindow(h, "Notes");
  EXPECT_EQ(rules.StoredCount(), 1);
  EXPECT_EQ(Field("Notes", "Left") + "," + Field("Notes", "Width"), "50,100");
  EXPECT_EQ(Field("Notes", "State") + "/" + Field("Notes", "Change"), "2/5");
  EXPECT_EQ(S().state, kStateMaximised);
}

TEST_F(AutoPlacePageTest, AddAndRenameFromTheEntryBox) {
  S().name = "First";
  page.AddEntry();
  // Adding a name that is already a rule must not create a duplicate.
  S().name = "First";
  page.AddEntry();
  EXPECT_EQ(rules.StoredCount(), 1);
  S().name = "Second";
  page.AddEntry();
  // List rows count from 0 and stored rules from 1, so row 0 and StoredName(1) are the same rule.
  // A rename has to reach storage, the list and the page together.
  page.SelectRule(0);
  S().name = "Renamed";
  page.RenameEntry();
  EXPECT_EQ(rules.StoredName(1), "Renamed");
  EXPECT_EQ(rules.lstAutoPlace().Item(0).text, "Renamed");
  EXPECT_EQ(S().name, "Renamed");
}

// Names a window may carry: the store keeps them whole (or, past what a value holds, cut the
// same way in the name slot and the section), and the engine applies the rule by them.
TEST_F(AutoPlacePageTest, UnusualNamesMakeRulesTheEngineApplies) {
  desk.SetScreen(800, 600);
  core.settings.Write(Setting::AutoPlace, "ON");
  // Brackets, an equals sign, a line break and a semicolon all carry meaning in an INI file, so
  // they could split or end a section name if written as they are.
  for (const std::string name : {"a [b] c", "]x[", "k=v", "two\nlines", "semi;colon"}) {
    Handle h = AddWindow(name, "C", {0, 0, 100, 100});
    page.DropWindow(h, name);
    // The drop leaves the page on the new rule, so this choice is stored under the unusual name.
    // The pass then has to find the window by that same name.
    page.ChooseState(kStateMaximised);
    tasks.LoadTaskList();
    engine.RunAutoPlace();
    EXPECT_TRUE(desk.IsZoomed(h)) << name;
    EXPECT_EQ(rules.ReadEntry(rules.StoredName(rules.StoredCount())).state, kStateMaximised) << name;
  }
  // Past what a value holds a name would be read back cut and never match: it is refused.
  const int before = rules.StoredCount();
  std::string longName(300, 'w');
  Handle h = AddWindow(longName, "C", {0, 0, 100, 100});
  page.DropWindow(h, longName);
  EXPECT_EQ(rules.StoredCount(), before);
  // stops has not been cleared in this test, so a single entry also shows that none of the unusual
  // names was refused.
  EXPECT_EQ(stops.shown, std::vector<std::string>{std::string(kProgramTitle) + ": " + kNameTooLong});
  // Searching for a shorter run of the letter would also find a name that had been cut before it
  // was stored.
  EXPECT_EQ(Ini().find(std::string(254, 'w')), std::string::npos);
}

// Rules can change under a running pass, because the engine yields to the event loop. Removing
// rule 2 of 3 moves Third into slot 2, so a pass that trusted its old count or slot numbers could
// write into a rule that is gone and bring part of Second back.
TEST_F(AutoPlacePageTest, DeletingARuleWhileTheEnginesPassYieldsLeavesStorageWhole) {
  core.settings.Write(Setting::AutoPlace, "ON");
  core.settings.Write(Setting::AutoHide, "ON");
  AddWindow("Hidden one", "C", {0, 0, 100, 100});
  AddRule("Hidden one", {{"Visible", "1"}});
  AddRule("Second", {{"State", "2"}});
  AddRule("Third", {{"State", "2"}});
  Handle third = AddWindow("Third", "C", {0, 0, 100, 100});
  tasks.LoadTaskList();
  page.Load();
  bool deleted = false;
  loop.onYield = [&] {
    // The loop may yield more than once; the flag is set before the delete so that a nested or
    // later yield does not repeat it.
    if (deleted) return;
    deleted = true;
    Open("Second");
    page.DeleteEntry();
  };
  engine.RunAutoPlace();
  // Had the pass not yielded, the checks below would prove nothing.
  ASSERT_TRUE(deleted);
  EXPECT_EQ(rules.StoredCount(), 2);
  EXPECT_EQ(rules.StoredName(1) + "|" + rules.StoredName(2), "Hidden one|Third");
  EXPECT_EQ(Field("Second", "State"), "<none>");
  engine.RunAutoPlace();
  EXPECT_TRUE(desk.IsZoomed(third)) << "the rule moved into the freed slot runs at the next pass";
}

}  // namespace
}  // namespace tess::test
