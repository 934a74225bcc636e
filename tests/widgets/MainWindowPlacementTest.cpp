/*
 * Checks how the main window's position, size and state travel between the settings store and a
 * form. Each case writes settings into a store in its own temporary folder, then restores or saves
 * through MainWindowPlacement and looks at the recording form or at the raw stored values. Form
 * rectangles are in twips, 15 to a pixel, while the screen is given in pixels. The table cases
 * cover restoring; the later ones cover saving, a full round trip and centring on a given head.
 */
#include "widgets/MainWindowPlacement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "store/SettingsStore.h"
#include "support/TestSupport.h"
#include "widgets/RecordingForm.h"

namespace tess {
namespace {

using test::RecordingForm;

const Rect kScreen = Rect::FromSize(0, 0, 1024, 768);  // 15360 x 11520 twips

class PlacementTest : public ::testing::Test {
 protected:
  // The settings key is created before any case runs, so a value that is missing later means it
  // was not written, not that its key was absent.
  PlacementTest() { store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey); }

  void Set(Setting s, const std::string& text) { settings.Write(s, text); }
  void Set(Setting s, double number) { settings.Write(s, number); }
  // Reads the raw value, so an absent setting gives nullopt instead of a default. That lets a case
  // tell "not stored" from a stored 0.
  std::optional<std::int32_t> Stored(Setting s) {
    RegValue v = settings.Raw(s);
    if (IsEmpty(v)) return std::nullopt;
    return AsNumber(v);
  }
  void Restore(bool show = true) { placement.RestoreMainWindow(show); }

  // The order of these members matters: the store takes its paths from dir, settings refers to the
  // store, and placement uses settings, form and the counter. Destruction runs in reverse, so
  // nothing outlives what it refers to.
  test::TempDir dir;
  SettingsStore store{dir.File("user.reg"), dir.File("system.reg")};
  Settings settings{store};
  RecordingForm form;
  int timerStarts = 0;
  MainWindowPlacement placement{settings, form, [] { return kScreen; },
                                [this] { ++timerStarts; }};
};

// On a 15360 by 11520 screen the 8430 by 2940 form lands at (3465, 4290), half of the space left
// over in each direction.
TEST_F(PlacementTest, NoSettingsGivesANormalCentredWindowOfDesignSize) {
  Restore();
  EXPECT_TRUE(form.shown);
  EXPECT_FALSE(form.topmost);
  EXPECT_EQ(form.state, FormState::Normal);
  EXPECT_EQ(form.rect, (FormRect{(15360 - 8430) / 2, (11520 - 2940) / 2, 8430, 2940}));
  EXPECT_EQ(timerStarts, 1);
  // Reading never writes a default back.
  EXPECT_FALSE(Stored(Setting::Width));
  EXPECT_FALSE(Stored(Setting::WindowState));
}

TEST_F(PlacementTest, TimersStartAndShowingComesFirst) {
  Restore();
  // At least two calls are required, so the check on the first one also proves that something
  // followed the showing.
  ASSERT_GE(form.calls.size(), 2u);
  EXPECT_EQ(form.calls.front(), "Show");
  EXPECT_EQ(timerStarts, 1);
}

TEST_F(PlacementTest, AlwaysOnTopInAnyCaseMakesItTopmost) {
  Set(Setting::AlwaysOnTop, "yes");
  Restore();
  EXPECT_TRUE(form.topmost);
  // SetTopmost takes the place of Show as the first call; the recording form counts it as showing
  // the window too.
  EXPECT_EQ(form.calls.front(), "SetTopmost");
}

// With show false even AlwaysOnTop must not reach the form, because SetTopmost would make the
// window visible. The timers start all the same.
TEST_F(PlacementTest, PreparedButNotShownWhenShowIsFalse) {
  Set(Setting::AlwaysOnTop, "YES");
  Restore(false);
  EXPECT_FALSE(form.shown);
  EXPECT_FALSE(form.topmost);
  EXPECT_EQ(timerStarts, 1);
}

struct RestoreCase {
  const char* name;
  std::map<Setting, std::string> texts;
  std::map<Setting, double> numbers;
  FormRect expected;
  FormState state = FormState::Normal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreTable : public PlacementTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTable, AppliesTheRememberedPlacement) {
  const RestoreCase& c = GetParam();
  // The value type picks the Set overload, so texts and numbers are stored as different kinds of
  // registry value.
  for (const auto& [s, v] : c.texts) Set(s, v);
  for (const auto& [s, v] : c.numbers) Set(s, v);
  Restore();
  EXPECT_EQ(form.rect, c.expected);
  EXPECT_EQ(form.state, c.state);
}

const std::map<Setting, double> kStored = {{Setting::XPos, 300},  {Setting::YPos, 450},
                                           {Setting::Width, 9000}, {Setting::Height, 4500}};
// The recording form's initial rectangle. A row that expects it says that restoring left position
// and size untouched.
const FormRect kStart{1500, 1500, 8430, 2940};
const FormRect kCentred{(15360 - 8430) / 2, (11520 - 2940) / 2, 8430, 2940};

// With only the size remembered, the form keeps its left and top of 1500 and is not centred;
// centring needs both switches off. Missing sizes fall back to 6000 by 3000 and missing positions
// to 0. The state 65538 would wrap to 2, Maximised, if cut to 16 bits, so expecting Normal there
// proves that the number is rejected and not truncated. GoogleTest allows no spaces or punctuation
// in the names, which become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTable,
    ::testing::Values(
        RestoreCase{"Both", {{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "yes"}},
                    kStored, {300, 450, 9000, 4500}},
        RestoreCase{"OnlySizeKeepsLeftAndTop", {{Setting::RememberSize, "YES"}}, kStored,
                    {1500, 1500, 9000, 4500}},
        RestoreCase{"OnlyPositionKeepsSize", {{Setting::RememberPosition, "Yes"}}, kStored,
                    {300, 450, 8430, 2940}},
        RestoreCase{"NeitherCentres", {{Setting::RememberPosition, "NO"}}, kStored, kCentred},
        RestoreCase{"SizeDefaultsWhenMissing", {{Setting::RememberSize, "YES"}}, {},
                    {1500, 1500, 6000, 3000}},
        RestoreCase{"PositionDefaultsWhenMissing", {{Setting::RememberPosition, "YES"}}, {},
                    {0, 0, 8430, 2940}},
        RestoreCase{"MaximisedKeepsStoredPlacementOff",
                    {{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "YES"}},
                    {{Setting::WindowState, 2}, {Setting::XPos, 300}, {Setting::Width, 9000}},
                    kStart, FormState::Maximised},
        RestoreCase{"MinimisedKeepsStoredPlacementOff",
                    {{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "YES"}},
                    {{Setting::WindowState, 1}, {Setting::XPos, 300}}, kStart,
                    FormState::Minimised},
        // A state no form has cannot be set; the placement still applies.
        RestoreCase{"UnknownStateIsSkipped", {{Setting::RememberPosition, "YES"}},
                    {{Setting::WindowState, 7}, {Setting::XPos, 300}, {Setting::YPos, 450}},
                    {300, 450, 8430, 2940}},
        // 70000 does not fit 16 bits: that read is skipped and counts as 0.
        RestoreCase{"OutOfRangeNumberCountsAsZero",
                    {{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "YES"}},
                    {{Setting::XPos, 70000}, {Setting::YPos, 450}, {Setting::Width, 9000},
                     {Setting::Height, -40000}},
                    {0, 450, 9000, 0}},
        RestoreCase{"OutOfRangeStateCountsAsNormal",
                    {{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "YES"}},
                    {{Setting::WindowState, 65538}, {Setting::XPos, 300}, {Setting::YPos, 450},
                     {Setting::Width, 9000}, {Setting::Height, 4500}},
                    {300, 450, 9000, 4500}}),
    [](const auto& info) { return std::string(info.param.name); });

// The state is stored as its number, 2 for Maximised. The four column widths come from the
// recording form's defaults and are saved along with the size.
TEST_F(PlacementTest, SaveWithBothSwitchesStoresEverything) {
  Set(Setting::RememberPosition, "YES");
  Set(Setting::RememberSize, "YES");
  form.rect = {1200, 900, 9000, 4500};
  form.state = FormState::Maximised;
  placement.SaveMainWindowPosition();
  EXPECT_EQ(Stored(Setting::XPos), 1200);
  EXPECT_EQ(Stored(Setting::YPos), 900);
  EXPECT_EQ(Stored(Setting::Width), 9000);
  EXPECT_EQ(Stored(Setting::Height), 4500);
  EXPECT_EQ(Stored(Setting::WindowState), 2);
  EXPECT_EQ(Stored(Setting::NameWidth), 3000);
  EXPECT_EQ(Stored(Setting::HandleWidth), 600);
  EXPECT_EQ(Stored(Setting::ClassWidth), 2100);
  EXPECT_EQ(Stored(Setting::PathWidth), 2400);
}

// A minimised form reports a small rectangle, here 2400 by 400, which must not replace the real
// size. The stored width of 7000 stays and the missing height stays missing, while position and
// state are still saved.
TEST_F(PlacementTest, SaveWhileMinimisedKeepsTheStoredSize) {
  Set(Setting::RememberPosition, "YES");
  Set(Setting::RememberSize, "YES");
  Set(Setting::Width, 7000);
  form.rect = {1200, 900, 2400, 400};
  form.state = FormState::Minimised;
  placement.SaveMainWindowPosition();
  EXPECT_EQ(Stored(Setting::XPos), 1200);
  EXPECT_EQ(Stored(Setting::YPos), 900);
  EXPECT_EQ(Stored(Setting::WindowState), 1);
  EXPECT_EQ(Stored(Setting::Width), 7000);
  EXPECT_FALSE(Stored(Setting::Height));
}

TEST_F(PlacementTest, SaveWithRememberSizeOffStoresOnlyThePosition) {
  Set(Setting::RememberPosition, "YES");
  placement.SaveMainWindowPosition();
  EXPECT_EQ(Stored(Setting::XPos), 1500);
  EXPECT_EQ(Stored(Setting::YPos), 1500);
  // The window state and the column widths belong to the RememberSize switch, not to the position,
  // so none of them may appear.
  for (Setting s : {Setting::Width, Setting::Height, Setting::WindowState, Setting::NameWidth,
                    Setting::HandleWidth, Setting::ClassWidth, Setting::PathWidth})
    EXPECT_FALSE(Stored(s)) << SpecOf(s).name;
}

TEST_F(PlacementTest, SaveWithOnlyRememberSizeLeavesThePositionAlone) {
  Set(Setting::RememberSize, "YES");
  placement.SaveMainWindowPosition();
  EXPECT_FALSE(Stored(Setting::XPos));
  EXPECT_FALSE(Stored(Setting::YPos));
  EXPECT_EQ(Stored(Setting::Width), 8430);
  // Normal is written as an explicit 0, which Stored tells apart from a missing value.
  EXPECT_EQ(Stored(Setting::WindowState), 0);
}

TEST_F(PlacementTest, SavedPlacementComesBackAtTheNextStart) {
  Set(Setting::RememberPosition, "YES");
  Set(Setting::RememberSize, "YES");
  form.rect = {2250, 3000, 9750, 5250};
  placement.SaveMainWindowPosition();

  // The second form starts at its own default rectangle and shares only the settings with the
  // first, so matching rectangles must have come through the store. No timer callback is passed
  // here.
  RecordingForm next;
  MainWindowPlacement again{settings, next, [] { return kScreen; }};
  again.RestoreMainWindow(true);
  EXPECT_EQ(next.rect, form.rect);
}

TEST(CentreForm, CentresOnTheHeadGivenInTwips) {
  RecordingForm form;
  form.rect = {1500, 1500, 8430, 2940};
  // The head starts at 1024 * 15 = 15360 twips and is 19200 wide, so the left edge is 15360 + 5385
  // = 20745 and the top is 6210.
  CentreForm(form, Rect::FromSize(1024, 0, 1280, 1024));  // the right of two heads
  EXPECT_EQ(form.rect, (FormRect{1024 * 15 + (19200 - 8430) / 2, (15360 - 2940) / 2, 8430, 2940}));
  // Centring again from the moved position shows that only the form's size matters, not where it
  // was.
  CentreForm(form, kScreen);
  EXPECT_EQ(form.rect, kCentred);
}

}  // namespace
}  // namespace tess
