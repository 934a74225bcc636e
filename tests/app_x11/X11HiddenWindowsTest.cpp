// No hidden window is lost with the program: two real windows withdrawn by an AutoPlace
// rule, the program killed, and the next start offering both back before its window opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>

#include "ProgramRun.h"
#include "operations/HiddenWindows.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// How soon after the last answer the process must be gone; a sanitized build runs several
// times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kExitBound = 1000ms;
#else
constexpr auto kExitBound = 200ms;
#endif

// The client window of an xlogo titled `title`, once the manager has it.
Handle StartedLogo(const std::string& title) {
  // Polls until a visible window has the title and its WM_STATE is Normal, the sign that the
  // manager has taken it; 0 means no such window came.
  Handle h = 0;
  WaitUntil([&] {
    for (const WindowFacts& f : Desktop().Snapshot(kTitle | kVisible))
      if (f.title == title && f.visible) h = f.handle;
    return h != 0 && WmState(h) == "Normal";
  }, 10s);
  return h;
}

Handle ViewableTitled(pid_t pid, const std::string& title) {
  // The title alone is not enough, as a window can exist before it is mapped; 0 lets callers poll.
  for (Handle h : WindowsOf(pid))
    if (WindowGeometry(h).viewable && Desktop().Title(h) == title) return h;
  return 0;
}

// F10 closes the main window; once the restore question is up, `key` answers it.
void ExitAndAnswer(ProgramRun& run, Handle main, const std::string& key) {
  Shell("xdotool windowactivate --sync " + std::to_string(main) + " key F10");
  Handle question = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (question = ViewableTitled(run.Pid(), "Restore Windows on Exit")) != 0;
  }, 10s));
  Shell("xdotool windowactivate --sync " + std::to_string(question) + " key " + key);
  ASSERT_TRUE(WaitUntil([&] { return !WindowGeometry(question).viewable; }, 10s));
}

// An xlogo titled `prefix` and the process id, with AutoPlace and AutoHide on and a rule
// that hides it.
struct HiddenLogo {
  HiddenLogo(ProgramHome& home, const std::string& prefix) : title(prefix + std::to_string(getpid())) {
    home.Values().Write(Setting::AutoPlace, std::string("ON"));
    home.Values().Write(Setting::AutoHide, std::string("ON"));
    home.AddHideRule(title);
  }
  std::string title;
  XClient logo{{"xlogo", "-title", title}};
  Handle window = StartedLogo(title);
};

TEST(X11HiddenWindows, AKilledRunsWindowsAreOfferedBackAtTheNextStart) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  // The pid keeps windows of another test process on the same display from matching.
  const std::string titles[] = {"tess-hidden-one-" + std::to_string(getpid()),
                                "tess-hidden-two-" + std::to_string(getpid())};
  XClient one({"xlogo", "-title", titles[0]});
  XClient two({"xlogo", "-title", titles[1]});
  const Handle windows[] = {StartedLogo(titles[0]), StartedLogo(titles[1])};
  ASSERT_TRUE(windows[0] && windows[1]);
  home.Values().Write(Setting::AutoPlace, std::string("ON"));
  home.Values().Write(Setting::AutoHide, std::string("ON"));
  for (const std::string& t : titles) home.AddHideRule(t);
  const std::string file = home.Dir().File("hidden.lst");
  {
    ProgramRun run(home);
    // The kill has to wait for the list on disk as well as for both withdrawals, since SIGKILL
    // leaves the program no chance to write it afterwards.
    ASSERT_TRUE(WaitUntil([&] {
      return IsWithdrawn(windows[0]) && IsWithdrawn(windows[1]) &&
             ParseHiddenList(ReadFile(file)).size() == 2;
    }, 20s)) << run.Output();
    run.Kill(SIGKILL);
  }
  // Still withdrawn after the kill, so whatever brings them back later is the next run.
  EXPECT_TRUE(IsWithdrawn(windows[0]) && IsWithdrawn(windows[1]));

  home.Values().Write(Setting::AutoPlace, std::string("OFF"));  // would hide them again
  ProgramRun next(home);
  Handle question = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (question = ViewableTitled(next.Pid(), "Restore Windows on Exit")) != 0;
  }, 20s)) << next.Output();
  // No main window yet and one that is not mapped both count as not open.
  const Handle main = MainWindowOf(next.Pid());
  EXPECT_TRUE(main == 0 || !WindowGeometry(main).viewable) << "asked before the window opens";

  Shell("xdotool windowactivate --sync " + std::to_string(question) + " key alt+a");
  EXPECT_TRUE(WaitUntil([&] {
    return WmState(windows[0]) == "Normal" && WmState(windows[1]) == "Normal";
  }, 10s));
  Handle shown = 0;
  EXPECT_TRUE(WaitUntil([&] { return (shown = MainWindowOf(next.Pid())) && WindowGeometry(shown).viewable; }, 10s));
  // Polled, as the file may go a little after the windows are shown.
  EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(file); }, 5s))
      << "both shown, nothing left to keep";
}

TEST(X11HiddenWindows, AtExitCancelKeepsTheProgramAndYesShowsTheWindowBeforeItEnds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  HiddenLogo logo(home, "tess-exit-");
  ASSERT_NE(logo.window, 0u);
  ProgramRun run(home);
  Handle main = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (main = MainWindowOf(run.Pid())) && WindowGeometry(main).viewable && IsWithdrawn(logo.window);
  }, 20s)) << run.Output();

  // F10 closes the main window; the question comes; Cancel keeps the program running.
  ExitAndAnswer(run, main, "alt+c");
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(IsWithdrawn(logo.window));
  EXPECT_TRUE(WindowGeometry(main).viewable);

  ExitAndAnswer(run, main, "alt+y");
  EXPECT_TRUE(WaitUntil([&] { return !run.Running(); }, 10s));
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << run.Output();
  EXPECT_EQ(WmState(logo.window), "Normal");
  EXPECT_FALSE(std::filesystem::exists(home.Dir().File("hidden.lst")));
}

struct TwoHiddenLogos {
  explicit TwoHiddenLogos(ProgramHome& home) {
    home.Values().Write(Setting::AutoPlace, std::string("ON"));
    home.Values().Write(Setting::AutoHide, std::string("ON"));
    for (const std::string& t : titles) home.AddHideRule(t);
  }
  std::string titles[2] = {"tess-yes-one-" + std::to_string(getpid()),
                           "tess-yes-two-" + std::to_string(getpid())};
  XClient one{{"xlogo", "-title", titles[0]}};
  XClient two{{"xlogo", "-title", titles[1]}};
  Handle windows[2] = {StartedLogo(titles[0]), StartedLogo(titles[1])};
};

// Yes, then Yes again, each by Enter on the focused button: both windows come back and stay
// (the map-time rules stopped with the unload), and nothing is left in hidden.lst.
TEST(X11HiddenWindows, YesTwiceByEnterShowsBothWindowsForGood) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  TwoHiddenLogos logos(home);
  ASSERT_TRUE(logos.windows[0] && logos.windows[1]);
  ProgramRun run(home);
  Handle main = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (main = MainWindowOf(run.Pid())) && WindowGeometry(main).viewable &&
           IsWithdrawn(logos.windows[0]) && IsWithdrawn(logos.windows[1]);
  }, 20s)) << run.Output();
  ExitAndAnswer(run, main, "Return");
  ASSERT_TRUE(WaitUntil([&] {
    return (ViewableTitled(run.Pid(), "Restore Windows on Exit")) != 0;
  }, 10s)) << "the second question";
  Shell("xdotool windowactivate --sync " +
        std::to_string(ViewableTitled(run.Pid(), "Restore Windows on Exit")) + " key Return");
  const auto answered = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitUntil([&] { return !run.Running(); }, 10s));
  // A start right after must never meet the old copy.
  EXPECT_LT(std::chrono::steady_clock::now() - answered, kExitBound) << "the process lingered";
  for (Handle w : logos.windows) EXPECT_EQ(WmState(w), "Normal");
  EXPECT_FALSE(std::filesystem::exists(home.Dir().File("hidden.lst")));
}

// Cancel at the exit question leaves the automation stopped: a new window its rule would
// hide stays, until the timers start again.
TEST(X11HiddenWindows, AfterCancelANewWindowIsNotHidden) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  HiddenLogo logo(home, "tess-cancel-");
  ASSERT_NE(logo.window, 0u);
  ProgramRun run(home);
  Handle main = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (main = MainWindowOf(run.Pid())) && WindowGeometry(main).viewable && IsWithdrawn(logo.window);
  }, 20s)) << run.Output();

  ExitAndAnswer(run, main, "alt+c");
  ASSERT_TRUE(run.Running());
  const std::string later = logo.title + "-later";
  home.AddHideRule(later);
  XClient next({"xlogo", "-title", later});
  const Handle fresh = StartedLogo(later);
  ASSERT_NE(fresh, 0u);
  EXPECT_FALSE(WaitUntil([&] { return IsWithdrawn(fresh) || !Desktop().IsWindow(fresh); }, 3s))
      << "hidden or closed after Cancel";
}

// A rule "*" that closes matches every title, the program's own too: it closes the others
// and never the program.
TEST(X11HiddenWindows, AStarCloseRuleSparesTheProgramsOwnWindows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  const std::string title = "tess-star-" + std::to_string(getpid());
  XClient logo({"xlogo", "-title", title});
  const Handle window = StartedLogo(title);
  ASSERT_NE(window, 0u);
  home.Values().Write(Setting::AutoPlace, std::string("ON"));
  home.rules.AddAutoPlaceEntry("*");
  home.rules.WriteField("*", "State", "3");
  ProgramRun run(home);
  ASSERT_TRUE(WaitUntil([&] { return !Desktop().IsWindow(window); }, 20s)) << run.Output();
  EXPECT_FALSE(WaitUntil([&] { return !run.Running(); }, 3s)) << "closed by its own rule";
  const Handle main = MainWindowOf(run.Pid());
  EXPECT_TRUE(main && WindowGeometry(main).viewable);
}

}  // namespace
}  // namespace tess::test
