// The program's tray icon on a real desktop: a trayed start, the presses on the icon, the
// minimise, and no way to lose the window when there is no tray or the tray dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <cstdlib>

#include "ProgramRun.h"
#include "TrayDesktop.h"
#include "support/ProgramProcess.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

class X11TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    if (TrayOwned()) GTEST_SKIP() << "the desktop has a tray of its own";
  }

  // The small window of the program that the tray has mapped; 0 when none.
  Handle IconOf(pid_t pid) {
    for (Handle h : WindowsOf(pid)) {
      const Geometry g = WindowGeometry(h);
      if (g.viewable && g.width > 0 && g.width <= 64 && g.height <= 64) return h;
    }
    return 0;
  }
  // A viewable window of the program other than these (the popped-up menu).
  Handle OtherViewable(pid_t pid, Handle a, Handle b) {
    for (Handle h : WindowsOf(pid))
      if (h != a && h != b && WindowGeometry(h).viewable) return h;
    return 0;
  }
  void Press(Handle icon, int button) {
    const Geometry g = WindowGeometry(icon);
    ClickAt(g.x + g.width / 2, g.y + g.height / 2, button);
  }
  // The tray may still be laying the new icon out: press again while nothing answered.
  bool PressUntil(Handle icon, int button, const std::function<bool()>& answered) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Press(icon, button);
      if (WaitUntil(answered, std::chrono::milliseconds(1500))) return true;
    }
    return false;
  }
  bool Shown(Handle h) { return WmState(h) == "Normal" && WindowGeometry(h).viewable; }
  static Handle ActiveWindow() { return std::strtoul(Shell("xdotool getactivewindow").c_str(), nullptr, 10); }
  // The program started again without a command, on the bus of the running copy.
  Finished SecondStart() {
    const TempDir& dir = home.Dir();
    return RunToEnd({TESS_PROGRAM},
                    {"QT_QPA_PLATFORM=xcb", "TESSELLON_BACKEND", "XDG_RUNTIME_DIR=" + dir.File("run"),
                     "TESSELLON_WINDIR=" + dir.Path().string(), "TESSELLON_PROGRAMDIR=" + dir.File("program"),
                     "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"), "HOME=" + dir.Path().string(),
                     "DBUS_SESSION_BUS_ADDRESS=" + home.bus},
                    dir);
  }

  ProgramHome home;
};

TEST_F(X11TrayTest, TrayedStartPressesMinimiseAndATrayThatDiesGivesTheWindowBack) {
  Tray tray;
  ASSERT_TRUE(tray.Up());
  home.Values().Write(Setting::StartPosition, std::string("trayed"));
  ProgramRun run(home);
  Handle icon = 0;
  ASSERT_TRUE(WaitUntil([&] { return (icon = IconOf(run.Pid())) != 0; }, 15s)) << run.Output();
  Handle main = MainWindowOf(run.Pid());
  EXPECT_TRUE(main == 0 || !WindowGeometry(main).viewable);

  // Left press: the window comes back and the icon goes.
  ASSERT_TRUE(PressUntil(icon, 1, [&] { return (main = MainWindowOf(run.Pid())) && Shown(main); }));
  EXPECT_TRUE(WaitUntil([&] { return IconOf(run.Pid()) == 0; }, 5s));

  // A minimise goes to the tray.
  Shell("xdotool windowminimize " + std::to_string(main));
  ASSERT_TRUE(WaitUntil([&] { return (icon = IconOf(run.Pid())) != 0; }, 5s));
  EXPECT_TRUE(WaitUntil([&] { return !WindowGeometry(main).viewable; }, 5s));

  // Right press: the Tray menu at the pointer; Escape closes it and the window stays away.
  Handle menu = 0;
  ASSERT_TRUE(PressUntil(icon, 3, [&] { return (menu = OtherViewable(run.Pid(), main, icon)) != 0; }));
  const Geometry m = WindowGeometry(menu);
  const Geometry at = WindowGeometry(icon);
  EXPECT_LT(std::abs(m.x - at.x) + std::abs((m.y + m.height) - at.y), 400) << "near the icon";
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([&] { return !WindowGeometry(menu).viewable; }, 5s));
  EXPECT_FALSE(WindowGeometry(main).viewable);

  // The tray's process dies: the window must not stay out of reach.
  tray.KillNow();
  EXPECT_TRUE(WaitUntil([&] { return Shown(main); }, 5s));
  EXPECT_TRUE(run.Running());
}

TEST_F(X11TrayTest, WithoutATrayTheWindowStaysAndATrayStartedLaterIsUsed) {
  home.Values().Write(Setting::StartPosition, std::string("TRAYED"));
  ProgramRun run(home);
  Handle main = 0;
  ASSERT_TRUE(WaitUntil([&] { return (main = MainWindowOf(run.Pid())) && Shown(main); }, 15s))
      << run.Output();

  Shell("xdotool windowminimize " + std::to_string(main));
  ASSERT_TRUE(WaitUntil([&] { return WmState(main) == "Iconic"; }, 5s));
  EXPECT_FALSE(WaitUntil([&] { return WmState(main) != "Iconic"; }, 1500ms))
      << "a minimise stays a minimise";

  Shell("xdotool windowactivate " + std::to_string(main));
  ASSERT_TRUE(WaitUntil([&] { return Shown(main); }, 5s));
  Tray tray;
  ASSERT_TRUE(tray.Up());
  Shell("xdotool windowminimize " + std::to_string(main));
  Handle icon = 0;
  ASSERT_TRUE(WaitUntil([&] { return (icon = IconOf(run.Pid())) != 0; }, 5s));
  EXPECT_TRUE(WaitUntil([&] { return !WindowGeometry(main).viewable; }, 5s));

  // The Tray menu's "E&xit" ends the program through the unload, from the tray.
  Handle menu = 0;
  ASSERT_TRUE(PressUntil(icon, 3, [&] { return (menu = OtherViewable(run.Pid(), main, icon)) != 0; }));
  Shell("xdotool key x");
  EXPECT_TRUE(WaitUntil([&] { return !run.Running(); }, 10s));
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << run.Output();
}

// Exit from the tray with a hidden window offered back and Cancel answered: the icon is gone
// already, so the main window must come back rather than the program run on out of reach.
// A second start while the question is up brings the question forward, the one window the
// user can answer, and leaves the main window away.
TEST_F(X11TrayTest, ExitFromTheTrayCancelledBringsTheWindowBack) {
  PrivateBus bus(home.Dir());
  ASSERT_TRUE(bus.Up());
  home.bus = bus.Address();
  Tray tray;
  ASSERT_TRUE(tray.Up());
  const std::string title = "tess-tray-hidden-" + std::to_string(getpid());
  XClient logo({"xlogo", "-title", title});
  home.Values().Write(Setting::AutoPlace, std::string("ON"));
  home.Values().Write(Setting::AutoHide, std::string("ON"));
  home.Values().Write(Setting::StartPosition, std::string("TRAYED"));
  home.AddHideRule(title);
  ProgramRun run(home);
  Handle icon = 0;
  ASSERT_TRUE(WaitUntil([&] { return (icon = IconOf(run.Pid())) != 0; }, 15s)) << run.Output();
  Handle hidden = 0;
  ASSERT_TRUE(WaitUntil([&] {
    for (const WindowFacts& f : Desktop().Snapshot(kTitle)) if (f.title == title) hidden = f.handle;
    return hidden && IsWithdrawn(hidden);
  }, 15s));

  ASSERT_TRUE(PressUntil(icon, 3, [&] { return OtherViewable(run.Pid(), icon, 0) != 0; }));
  Shell("xdotool key x");
  Handle question = 0;
  ASSERT_TRUE(WaitUntil([&] {
    for (Handle h : WindowsOf(run.Pid()))
      if (WindowGeometry(h).viewable && Desktop().Title(h) == "Restore Windows on Exit") question = h;
    return question != 0;
  }, 10s));
  XClient other({"xlogo", "-title", title + "-other"});
  ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() != question; }, 10s));
  ASSERT_TRUE(bus.HasOwner("org.tessellon95.Tessellon95"));
  const Finished second = SecondStart();
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == question; }, 10s));
  const Handle away = MainWindowOf(run.Pid());
  EXPECT_FALSE(away && Shown(away)) << "only the question is brought forward";

  Shell("xdotool windowactivate --sync " + std::to_string(question) + " key alt+c");
  Handle main = 0;
  EXPECT_TRUE(WaitUntil([&] { return (main = MainWindowOf(run.Pid())) && Shown(main); }, 10s));
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(IsWithdrawn(hidden));
}

}  // namespace
}  // namespace tess::test
