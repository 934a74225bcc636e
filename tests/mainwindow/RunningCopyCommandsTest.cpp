// The command line's Minimise All and Hide All run in the running copy, over the main window's
// own records, as the copy's bus service runs them: the menus and the undo stay one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "UiFixture.h"
#include "automation/Automation.h"
#include "cli/CommandRunner.h"
#include "mainwindow/Menus.h"

namespace tess::test {
namespace {

class RunningCopyCommandsTest : public ::testing::Test, public UiFixture {
 protected:
  RunningCopyCommandsTest() {
    Load();
    runner.emplace(cli::Targets{core, tasks, form.commands(), form.allWindows(), automation});
  }
  cli::Outcome Run(cli::Action action) {
    cli::Request r;
    r.action = action;
    return runner->Run(r);
  }
  std::string Tools(AllCommand which) const { return form.ToolsCaption(which); }
  std::string Tray(AllCommand which) {
    return (which == AllCommand::MinimiseAll ? form.menus().mnuTrayMA : form.menus().mnuTrayHA)->text().toStdString();
  }

  Automation automation{core, tasks, ScreenSize{1024, 768}};
  std::optional<cli::CommandRunner> runner;  // over the loaded window, as the bus service
};

TEST_F(RunningCopyCommandsTest, HideAllAndMinimiseAllKeepTheirWindowsForTheUndo) {
  struct Case {
    AllCommand which;
    cli::Action action;
    std::function<bool(Handle)> changed;
  };
  const Case cases[] = {{AllCommand::HideAll, cli::Action::HideAll, [&](Handle h) { return !desktop.IsVisible(h); }},
                        {AllCommand::MinimiseAll, cli::Action::MinimiseAll, [&](Handle h) { return desktop.IsIconic(h); }}};
  for (const auto& [which, action, changed] : cases) {
    SCOPED_TRACE(AllCommandCaption(which));
    const Handle a = Open("first"), b = Open("second");
    ASSERT_EQ(Run(action).status, cli::kDone);
    ASSERT_TRUE(changed(a) && changed(b));
    EXPECT_EQ(Tools(which), AllCommandUndoCaption(which)) << "the menu offers the undo";
    EXPECT_EQ(Tray(which), AllCommandUndoCaption(which));

    // A second run would forget the windows the first changed: it is refused.
    const Handle c = Open("third");
    const cli::Outcome again = Run(action);
    EXPECT_EQ(again.status, cli::kRefused);
    EXPECT_FALSE(changed(c));

    ASSERT_EQ(Run(cli::Action::Undo).status, cli::kDone) << "undo puts them back";
    EXPECT_FALSE(changed(a) || changed(b));
    EXPECT_EQ(Tools(which), AllCommandCaption(which));
    EXPECT_EQ(Tray(which), AllCommandCaption(which));
    for (Handle h : {a, b, c}) desktop.Destroy(h);
  }
}

// Once the exit has begun (or was cancelled), the automation stays stopped until its timers
// start again: a pass asked for then does nothing, and says so.
TEST_F(RunningCopyCommandsTest, ARulePassWhileTheAutomationIsStoppedIsRefused) {
  settings.Write(Setting::AutoHide, std::string("ON"));
  const Handle h = Open("hide me");
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("hide me"));
  automation.rules.WriteField("hide me", "Visible", "1");
  automation.Stop();  // what the unload does first
  const cli::Outcome o = Run(cli::Action::RulesApply);
  EXPECT_EQ(o.status, cli::kRefused);
  EXPECT_NE(o.err.find("stopped"), std::string::npos) << o.err;
  EXPECT_TRUE(desktop.IsVisible(h));
  automation.StartTimers();
  EXPECT_EQ(Run(cli::Action::RulesApply).status, cli::kDone);
  EXPECT_FALSE(desktop.IsVisible(h));
}

}  // namespace
}  // namespace tess::test
