/*
 * Drives the program's start and unload without a real window, tray or timers, and checks which
 * steps run and in what order. The fixture's hooks and its RecordingForm write to one list,
 * form.calls, so window calls and hook calls can be compared as a single sequence. A test first
 * writes settings, then calls Start(), which builds a Startup from the shared state and returns
 * the mode it really started in. Unloading is tested on that same object, so Start() has to come
 * first.
 */
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "store/SettingsStore.h"
#include "support/TestSupport.h"
#include "widgets/RecordingForm.h"

namespace tess {
namespace {

using test::RecordingForm;

TEST(ProgramState, HelpFileAndResolution) {
  EXPECT_EQ(HelpFilePath("/opt/t95/bin"), "/opt/t95/bin/Tessellon95.hlp");
  EXPECT_EQ(ResolutionText(Rect::FromSize(0, 0, 1024, 768)), "1024*768");
}

// Case is ignored but the whole word must match: "tray" and " TRAYED" with its leading space both
// fall back to Normal, as does an empty setting.
TEST(StartModeOf, ComparesAfterUpperCasing) {
  EXPECT_EQ(StartModeOf("trayed"), StartMode::Trayed);
  EXPECT_EQ(StartModeOf("Shrunken"), StartMode::Shrunken);
  EXPECT_EQ(StartModeOf("NORMAL"), StartMode::Normal);
  EXPECT_EQ(StartModeOf(""), StartMode::Normal);
  EXPECT_EQ(StartModeOf("tray"), StartMode::Normal);
  EXPECT_EQ(StartModeOf(" TRAYED"), StartMode::Normal);
}

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() { store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey); }

  // Hooks that log their calls into the same list as the form's.
  StartupHooks Logging() {
    StartupHooks h;
    h.startTimers = [this] { form.calls.push_back("StartTimers"); };
    h.layoutMainWindow = [this] { form.calls.push_back("LayoutMainWindow"); };
    // The lambdas read the fixture's flags when called, so a test can change trayAvailable or
    // answerCancel after the hooks were built.
    h.addTrayIcon = [this] {
      form.calls.push_back("AddTrayIcon");
      return trayAvailable;
    };
    h.loadShrunkenBox = [this] {
      form.calls.push_back("LoadShrunkenBox");
      return true;
    };
    h.stopTimers = [this] { form.calls.push_back("StopTimers"); };
    h.removeTrayIcon = [this] { form.calls.push_back("RemoveTrayIcon"); };
    h.restoreAutoHide = [this](AppState& s) {
      form.calls.push_back("RestoreAutoHide");
      // Plays the user who answers Cancel, which reaches the unload through the shared state and
      // not through a return value.
      if (answerCancel) s.ExitCancelled = true;
    };
    h.resetCursors = [this] { form.calls.push_back("ResetCursors"); };
    return h;
  }
  // emplace replaces any earlier Startup, so one test can start several times over the same
  // settings, form and state.
  StartMode Start(StartupHooks hooks) {
    startup.emplace(state, settings, placement, std::move(hooks));
    return startup->StartInMode();
  }

  // The order of these members matters, as each is built from earlier ones: the store needs the
  // folder, the settings need the store, and the placement needs the settings, the form and the
  // hooks.
  test::TempDir dir;
  SettingsStore store{dir.File("user.reg"), dir.File("system.reg")};
  Settings settings{store};
  RecordingForm form;
  AppState state;
  bool trayAvailable = true;
  bool answerCancel = false;
  StartupHooks hooks = Logging();
  MainWindowPlacement placement{settings, form, [] { return Rect::FromSize(0, 0, 1024, 768); },
                                hooks.startTimers};
  std::optional<Startup> startup;
};

using Calls = std::vector<std::string>;

TEST_F(StartupTest, NormalModeShowsRestoresAndLaysOut) {
  EXPECT_EQ(Start(hooks), StartMode::Normal);
  EXPECT_EQ(form.calls, (Calls{"StartTimers", "Show", "SetState 0", "Move", "LayoutMainWindow"}));
}

TEST_F(StartupTest, TrayedInLowerCaseStartsInTheTrayHidden) {
  settings.Write(Setting::StartPosition, "trayed");
  EXPECT_EQ(Start(hooks), StartMode::Trayed);
  EXPECT_FALSE(form.shown);
  // Neither Show nor LayoutMainWindow appears, yet the placement is restored while the window is
  // hidden.
  EXPECT_EQ(form.calls, (Calls{"StartTimers", "SetState 0", "Move", "AddTrayIcon", "StartTimers"}));
}

TEST_F(StartupTest, TrayedWithoutATrayStaysAnOrdinaryWindow) {
  settings.Write(Setting::StartPosition, "TRAYED");
  trayAvailable = false;
  // The result is the mode reached, not the one asked for: the setting still says TRAYED.
  EXPECT_EQ(Start(hooks), StartMode::Normal);
  EXPECT_TRUE(form.shown);
}

TEST_F(StartupTest, ShrunkenLoadsTheBoxAndLeavesThePlacementAlone) {
  settings.Write(Setting::StartPosition, "Shrunken");
  settings.Write(Setting::RememberPosition, "YES");
  EXPECT_EQ(Start(hooks), StartMode::Shrunken);
  // RememberPosition is on, yet no SetState or Move is logged.
  EXPECT_EQ(form.calls, (Calls{"LoadShrunkenBox", "StartTimers"}));
}

TEST_F(StartupTest, WithoutTrayOrShrunkenBoxBuiltTheProgramStartsNormally) {
  StartupHooks bare = hooks;
  // An empty hook stands for a feature that is not there, unlike a hook that runs and returns
  // false.
  bare.addTrayIcon = nullptr;
  bare.loadShrunkenBox = nullptr;
  for (const char* mode : {"TRAYED", "SHRUNKEN"}) {
    settings.Write(Setting::StartPosition, mode);
    // Clears `shown` from the previous pass, which would otherwise satisfy the check for SHRUNKEN.
    // Assigning keeps the object's address, so the hooks and the placement go on using the same
    // form.
    form = RecordingForm{};
    EXPECT_EQ(Start(bare), StartMode::Normal) << mode;
    EXPECT_TRUE(form.shown) << mode;
  }
}

TEST_F(StartupTest, UnloadRunsItsStepsInOrder) {
  Start(hooks);
  form.calls.clear();
  EXPECT_TRUE(startup->UnloadMainWindow());
  EXPECT_EQ(form.calls, (Calls{"StopTimers", "RemoveTrayIcon", "RestoreAutoHide", "ResetCursors"}));
}

TEST_F(StartupTest, UnloadSavesThePlacementBeforeOfferingHiddenWindows) {
  settings.Write(Setting::RememberPosition, "YES");
  std::optional<std::int32_t> seenByRestore;
  StartupHooks h = hooks;
  // Reads the stored position at the moment this step runs. If the placement were saved later,
  // 4500 would not be there yet.
  h.restoreAutoHide = [&](AppState&) { seenByRestore = AsNumber(settings.Raw(Setting::XPos)); };
  Start(h);
  // Set after Start(), which may move the form itself. The value lies far outside the 1024-wide
  // screen and is expected back unchanged.
  form.rect.left = 4500;
  startup->UnloadMainWindow();
  EXPECT_EQ(seenByRestore, 4500);
}

TEST_F(StartupTest, CancelKeepsTheProgramRunningAndALaterExitStillWorks) {
  Start(hooks);
  answerCancel = true;
  EXPECT_FALSE(startup->UnloadMainWindow());
  EXPECT_TRUE(state.ExitCancelled);
  // The next exit offers nothing to cancel: it goes ahead.
  answerCancel = false;
  // ExitCancelled is still set from the first attempt and the hook no longer touches it, so an old
  // cancel must not stop this exit.
  EXPECT_TRUE(startup->UnloadMainWindow());
}

TEST_F(StartupTest, AFailingUnloadStepIsSkipped) {
  StartupHooks h = hooks;
  h.removeTrayIcon = [] { throw std::runtime_error("no tray"); };
  // A failure in the step that can cancel does not count as a cancel: the unload still returns
  // true and goes on to ResetCursors.
  h.restoreAutoHide = [](AppState&) { throw std::runtime_error("gone"); };
  Start(h);
  form.calls.clear();
  EXPECT_TRUE(startup->UnloadMainWindow());
  EXPECT_EQ(form.calls, (Calls{"StopTimers", "ResetCursors"}));
}

}  // namespace
}  // namespace tess
