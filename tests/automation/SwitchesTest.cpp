/*
 * Checks how the stored switches, the status bar panels and the two timers stay in step. Settings
 * are written first, then the panels are built or the timers started from them, and a double click
 * on a panel flips a switch in all three places. AutoUpdate and AutoFit are coupled in both
 * directions, while AutoPlace stands alone. When the settings cannot be written, panels and timers
 * must stay as they were.
 */
#include "automation/Switches.h"

#include "AutomationFixture.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

class SwitchesTest : public AutomationTest {
 protected:
  // Panels take their state from the settings at this point, so a test that wants a switch shown
  // as on writes the setting before calling this.
  void Load() { AddSwitchPanels(core, bar); }
  // Gives the stored spelling unchanged, capitals included; a setting that was never written comes
  // out as an empty string.
  std::string Raw(Setting s) { return AsText(settings.Raw(s)); }
  FakeStatusBar bar;
};

TEST_F(SwitchesTest, NothingStoredMeansTimersOffAndDotPanels) {
  // A timer that already carries an interval must still stay off while its switch is not stored as
  // on.
  autoPlace.interval = 200;  // the design-time interval
  StartTimers(core);
  Load();
  EXPECT_FALSE(autoUpdate.enabled);
  EXPECT_FALSE(autoPlace.enabled);
  ASSERT_EQ(bar.panels.size(), 6u);
  const char* keys[] = {"AutoUpdate", "AutoPlace", "AutoFit"};
  // The vector counts from 0 but Picture, Tooltip and PanelDblClick count from 1, so panels[3]
  // here is panel 4 in the other tests.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar.panels[3 + i].key, keys[i]);
    EXPECT_EQ(bar.panels[3 + i].picture, PanelPicture::Dot);
    EXPECT_EQ(bar.panels[3 + i].tooltip, std::string(keys[i]) + " disabled");
  }
}

TEST_F(SwitchesTest, PanelsShowTheStoredStates) {
  // Three spellings of "on", since the stored value is compared without regard to case.
  settings.Write(Setting::AutoUpdate, "on");
  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::AutoFit, "On");
  Load();
  EXPECT_EQ(bar.Picture(4), PanelPicture::Blue);
  EXPECT_EQ(bar.Picture(5), PanelPicture::Red);
  EXPECT_EQ(bar.Picture(6), PanelPicture::Green);
  EXPECT_EQ(bar.Tooltip(5), "AutoPlace enabled");
}

TEST_F(SwitchesTest, TimersTakeTheirIntervalsAsSixteenBitNumbers) {
  settings.Write(Setting::AutoPlace, "ON");
  autoPlace.interval = 200;
  StartTimers(core);
  EXPECT_TRUE(autoPlace.enabled);
  EXPECT_EQ(autoPlace.interval, 1000);  // the default, not the design-time 200

  settings.Write(Setting::AutoUpdate, "On");
  struct Case { double stored; bool enabled; int interval; };
  // 32767 is the largest signed 16-bit value and is kept; 40000 does not fit, so the default of
  // 1000 is used. Zero and negative values leave the timer off even though the switch is on.
  for (auto [stored, enabled, interval] : {Case{250, true, 250}, Case{32767, true, 32767},
                                           Case{40000, true, 1000}, Case{0, false, 0},
                                           Case{-5, false, 0}}) {
    settings.Write(Setting::AutoUpdateTime, stored);
    // A new timer for each case, so an enabled state left by the previous one cannot pass for a
    // result.
    autoUpdate = FakeTimer{};
    StartTimers(core);
    EXPECT_EQ(autoUpdate.enabled, enabled) << stored;
    if (enabled) {
      EXPECT_EQ(autoUpdate.interval, interval) << stored;
    }
  }
  settings.Write(Setting::AutoPlace, "Off");
  StartTimers(core);
  EXPECT_FALSE(autoPlace.enabled);
}

// AutoFit does its work when the list is updated, so switching it on must bring AutoUpdate along,
// with its panel and its running timer.
TEST_F(SwitchesTest, SwitchingAutoFitOnAlsoSwitchesAutoUpdateOn) {
  Load();
  PanelDblClick(core, bar, 6);
  EXPECT_EQ(Raw(Setting::AutoFit), "On");
  EXPECT_EQ(Raw(Setting::AutoUpdate), "ON");
  EXPECT_EQ(bar.Picture(6), PanelPicture::Green);
  EXPECT_EQ(bar.Tooltip(6), "AutoFit enabled");
  EXPECT_EQ(bar.Picture(4), PanelPicture::Blue);
  EXPECT_EQ(bar.Tooltip(4), "AutoUpdate enabled");
  EXPECT_TRUE(autoUpdate.enabled);
  EXPECT_FALSE(autoPlace.enabled);
}

// The reverse coupling: AutoFit may not stay on once AutoUpdate goes off. The two settings are
// stored with different capitals, "Off" and "OFF", and the test holds both spellings.
TEST_F(SwitchesTest, SwitchingAutoUpdateOffAlsoSwitchesAutoFitOff) {
  settings.Write(Setting::AutoUpdate, "ON");
  settings.Write(Setting::AutoFit, "ON");
  Load();
  StartTimers(core);
  ASSERT_TRUE(autoUpdate.enabled);
  PanelDblClick(core, bar, 4);
  EXPECT_EQ(Raw(Setting::AutoUpdate), "Off");
  EXPECT_EQ(Raw(Setting::AutoFit), "OFF");
  EXPECT_EQ(bar.Picture(4), PanelPicture::Dot);
  EXPECT_EQ(bar.Tooltip(4), "AutoUpdate disabled");
  EXPECT_EQ(bar.Picture(6), PanelPicture::Dot);
  EXPECT_EQ(bar.Tooltip(6), "AutoFit disabled");
  EXPECT_FALSE(autoUpdate.enabled);
}

TEST_F(SwitchesTest, AutoPlacePanelFlipsBothWaysAndStateComesFromTheTooltip) {
  Load();
  PanelDblClick(core, bar, 5);
  EXPECT_EQ(Raw(Setting::AutoPlace), "On");
  EXPECT_TRUE(autoPlace.enabled);
  EXPECT_EQ(bar.Picture(5), PanelPicture::Red);
  PanelDblClick(core, bar, 5);
  EXPECT_EQ(Raw(Setting::AutoPlace), "Off");
  EXPECT_FALSE(autoPlace.enabled);
  EXPECT_EQ(bar.Tooltip(5), "AutoPlace disabled");

  // The Preferences pages write their own capitals; the tooltip still tells the state.
  SetPanelPicture(bar, 5, PanelPicture::Red, "AutoPlace Enabled");
  PanelDblClick(core, bar, 5);
  EXPECT_EQ(Raw(Setting::AutoPlace), "Off");
  EXPECT_EQ(bar.Picture(5), PanelPicture::Dot);
  EXPECT_FALSE(Raw(Setting::AutoUpdate).size());  // untouched
}

// A settings file that cannot be written (read-only or full folder): the panel keeps what is
// stored, the failure is logged, and the status bar says so once.
TEST_F(SwitchesTest, ASwitchThatCannotBeStoredIsNotShownSwitched) {
  // With AutoUpdate on and the other two unset, each of the three clicks below asks for a real
  // change, and none can pass by having nothing to write.
  settings.Write(Setting::AutoUpdate, "ON");
  Load();
  StartTimers(core);
  struct Case { int panel; const char* why; };
  for (auto [index, why] : {Case{5, "AutoPlace on"}, Case{6, "AutoFit on (and AutoUpdate with it)"},
                            Case{4, "AutoUpdate off (and AutoFit with it)"}}) {
    SCOPED_TRACE(why);
    const PanelPicture before[] = {bar.Picture(4), bar.Picture(5), bar.Picture(6)};
    // Cleared for each case, so the comparison below proves exactly one message per click, even
    // where two settings were to be written.
    ui.statusHistory.clear();
    // The fault covers the click alone and is lifted before the checks.
    SetWriteFaultForTesting([](WriteStep step) { return step == WriteStep::Write; });
    PanelDblClick(core, bar, index);
    SetWriteFaultForTesting(nullptr);
    // All three panels are compared, because a click on 4 or 6 could also have changed its
    // partner.
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(bar.Picture(i), before[i - 4]) << "panel " << i;
    EXPECT_EQ(ui.statusHistory, std::vector<std::string>{"The settings cannot be saved."});
  }
  EXPECT_EQ(Raw(Setting::AutoUpdate), "ON");
  EXPECT_TRUE(IsEmpty(settings.Raw(Setting::AutoPlace)));
  EXPECT_TRUE(autoUpdate.enabled);
  EXPECT_FALSE(autoPlace.enabled);
  EXPECT_NE(Log().find("PanelDblClick Error: AutoPlace"), std::string::npos) << Log();

  PanelDblClick(core, bar, 5);  // writable again
  EXPECT_EQ(bar.Picture(5), PanelPicture::Red);
  EXPECT_TRUE(autoPlace.enabled);
}

TEST_F(SwitchesTest, TheFirstThreePanelsDoNothing) {
  Load();
  // Panel 1 gets the text of a switched-off AutoPlace panel: a handler that went by the tooltip
  // without checking the index would switch AutoPlace on.
  bar.panels[0].tooltip = "AutoPlace disabled";
  for (int index : {1, 2, 3}) PanelDblClick(core, bar, index);
  EXPECT_TRUE(IsEmpty(settings.Raw(Setting::AutoPlace)));
  EXPECT_FALSE(autoPlace.enabled);
  EXPECT_EQ(bar.panels[0].tooltip, "AutoPlace disabled");
}

}  // namespace
}  // namespace tess::test
