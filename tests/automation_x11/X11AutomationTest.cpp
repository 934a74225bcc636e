// AutoPlace and AutoFit on a real desktop: xlogo under a real window manager on Xvfb.
// Run by scripts/test-desktop; skipped without a display. The timer is played by the test:
// one tick is one RunAutoPlace, and a rule must have taken effect before the next would fall due.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "automation/AutoFit.h"
#include "automation/AutoPlaceEngine.h"
#include "automation/AutoPlaceRules.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {
namespace {

constexpr auto kInterval = std::chrono::milliseconds(1000);  // AutoPlaceTime's default

// Runs the rules engine and AutoFit through the program's connection ws_, while user_ is a second
// connection that moves windows and reads back the results. The checks therefore see what another
// client sees.
class X11AutomationTest : public X11CoreTest {
 protected:
  void SetUp() override {
    X11CoreTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // tested here before core_ and tasks_ are used.
    if (IsSkipped() || HasFatalFailure()) return;
    user_ = XcbWindowSystem::Connect();  // the user, moving windows about
    ASSERT_TRUE(user_) << "cannot open the display";
    rules_ = std::make_unique<AutoPlaceRules>(*core_);
    engine_ = std::make_unique<AutoPlaceEngine>(*core_, *tasks_, *rules_);
    Rect screen = ws_->ScreenRect();
    fit_ = std::make_unique<AutoFit>(*core_, *rules_, ScreenSize{screen.Width(), screen.Height()});
    // From here on a list update also runs AutoFit; it stays idle in tests that leave its setting
    // off.
    fit_->Install();
  }

  // The list is refreshed at once so that the new window is known before the first tick. Callers
  // check for a handle of 0, which means the window did not start.
  Handle StartXlogo(const std::string& title, const std::string& geometry = "180x160+500+300") {
    Handle h = X11CoreTest::StartXlogo(title, geometry);
    tasks_->RefreshTaskList();
    return h;
  }
  void ProcessEvents() override {
    ws_->ProcessEvents();
    // The null check covers calls made before SetUp has connected the user.
    if (user_) user_->ProcessEvents();
  }
  // One tick of the AutoPlace timer; true when pred holds before the next tick falls due.
  bool Tick(const std::function<bool()>& pred) {
    // The engine runs once, then the wait lasts at most 1000 ms. An effect that would need a
    // second tick counts as a failure.
    engine_->RunAutoPlace();
    return Eventually(pred, kInterval);
  }
  void AddRule(const std::string& name,
               std::initializer_list<std::pair<std::string, std::string>> keys) {
    // A failed assertion leaves this helper but not the calling test, which goes on without the
    // rule's fields.
    ASSERT_TRUE(rules_->AddAutoPlaceEntry(name));
    for (const auto& [key, value] : keys) rules_->WriteField(name, key, value);
  }
  Rect Outer(Handle h) { return user_->WindowRect(h); }
  bool Above(Handle h) { return HasNetState(h, "_NET_WM_STATE_ABOVE"); }

  std::unique_ptr<XcbWindowSystem> user_;
  // Members are destroyed in reverse order, so the engine and AutoFit go before the rules they
  // were given.
  std::unique_ptr<AutoPlaceRules> rules_;
  std::unique_ptr<AutoPlaceEngine> engine_;
  std::unique_ptr<AutoFit> fit_;
};

TEST_F(X11AutomationTest, ARuleMovesAndSizesXlogoAndHoldsItThere) {
  const std::string title = UniqueTitle("Placed");
  Handle h = StartXlogo(title);
  ASSERT_NE(h, 0u);
  const Rect want = Rect::FromSize(40, 60, 320, 240);
  AddRule(title, {{"Left", "40"}, {"Top", "60"}, {"Width", "320"}, {"Height", "240"}});
  EXPECT_TRUE(Tick([&] { return Outer(h) == want; })) << "at " << Outer(h).left << "," << Outer(h).top;

  user_->MoveWindow(h, 400, 350, 200, 150);
  // The move must have arrived before the next tick. Otherwise the window could still be seen at
  // its old place, and the check after the tick would pass without the rule having done anything.
  ASSERT_TRUE(Eventually([&] { return Outer(h) != want; }, kInterval));
  EXPECT_TRUE(Tick([&] { return Outer(h) == want; })) << "at " << Outer(h).left << "," << Outer(h).top;
  // An empty log shows that placing the window twice raised no error.
  EXPECT_EQ(ReadFile(log.Path()), "");
}

TEST_F(X11AutomationTest, ATitleRuleTopsAndAClassRuleMinimisesTheOthers) {
  const std::string title = UniqueTitle("Pinned");
  Handle pinned = StartXlogo(title);
  ASSERT_NE(pinned, 0u);
  settings.Write(Setting::AutoTop, "ON");
  AddRule(title, {{"Topped", "1"}});
  EXPECT_TRUE(Tick([&] { return Above(pinned); }));
  EXPECT_TRUE(engine_->IsAutoTopped(pinned));

  // Every xlogo but the one whose title is a rule goes down.
  const std::string other = UniqueTitle("Plain");
  Handle plain = StartXlogo(other);
  // Both windows have this class, so the rule could take either; the pinned one is spared because
  // its own title rule applies to it.
  AddRule("XLogo", {{"Class", "1"}, {"State", "1"}});
  EXPECT_TRUE(Tick([&] { return user_->IsIconic(plain); }));
  // Checked after the other window has gone down, when the same tick has already had its chance at
  // this one.
  EXPECT_FALSE(user_->IsIconic(pinned));
}

TEST_F(X11AutomationTest, HideAndCloseRules) {
  settings.Write(Setting::AutoHide, "ON");
  const std::string hiddenTitle = UniqueTitle("Hidden");
  Handle hidden = StartXlogo(hiddenTitle);
  const std::string closedTitle = UniqueTitle("Closed");
  Handle closed = StartXlogo(closedTitle);
  ASSERT_NE(hidden, 0u);
  ASSERT_NE(closed, 0u);
  // In a rule, Visible "1" asks for the window to be hidden, and State "3" below asks for it to be
  // closed. One tick must do both.
  AddRule(hiddenTitle, {{"Visible", "1"}});
  AddRule(closedTitle, {{"State", "3"}});
  EXPECT_TRUE(Tick([&] { return !user_->IsVisible(hidden) && !user_->IsWindow(closed); }));
  // The closed window must not be listed as hidden; the entry keeps title and handle of the one
  // that still exists.
  ASSERT_EQ(core_->lstHidden.Count(), 1);
  EXPECT_EQ(core_->lstHidden.Item(0).text, hiddenTitle);
  EXPECT_EQ(core_->lstHidden.Item(0).data, hidden);
}

// A taskbar the window manager draws itself (IceWM's) is no panel; "Get Taskbar Position"
// finds it by the space it reserves. Without one (Openbox) the taskbar counts as hidden.
TEST_F(X11AutomationTest, GetTaskbarPositionSeesATaskbarTheManagerDraws) {
  const Rect screen = ws_->ScreenRect();
  const Rect area = ws_->WorkArea();
  const char* wm = std::getenv("TESS_WM");
  const std::string manager = wm ? wm : "openbox";
  const TaskbarPosition found = fit_->GetTaskbarPosition();
  if (manager == "icewm") {
    EXPECT_EQ(found, (TaskbarPosition{true, 0, std::to_string(screen.bottom - area.bottom)}));
    EXPECT_GT(screen.bottom - area.bottom, 0) << "IceWM's taskbar reserves the bottom edge";
  } else if (area == screen) {
    EXPECT_EQ(found, TaskbarPosition{});
  }
}

TEST_F(X11AutomationTest, AutoFitBringsAWindowBackOnScreen) {
  settings.Write(Setting::AutoFit, "ON");
  const std::string title = UniqueTitle("Stray");
  Handle h = StartXlogo(title);
  ASSERT_NE(h, 0u);
  const Rect screen = user_->ScreenRect();
  // 300 wide and starting 100 before the right edge, the window sticks out by 200. On a screen
  // 1024 wide it spans 924 to 1224 and must come back to 724, with top and size unchanged.
  user_->MoveWindow(h, screen.right - 100, 200, 300, 200);
  if (!Eventually([&] { return Outer(h).right > screen.right; }, kInterval))
    GTEST_SKIP() << "this window manager keeps windows on the screen itself";
  // No engine tick is involved: the list update itself triggers the fit.
  tasks_->UpdateListAll();
  EXPECT_TRUE(Eventually([&] { return Outer(h) == Rect::FromSize(screen.right - 300, 200, 300, 200); }, kInterval))
      << Outer(h).left << "," << Outer(h).top << " " << Outer(h).Width() << "x" << Outer(h).Height();
}

}  // namespace
}  // namespace tess::test
