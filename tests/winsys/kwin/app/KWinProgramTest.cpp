// The program end to end on a headless KWin: the real executable places a window by its rule
// as the window maps and leaves no script in KWin however it ends; Form1 with the automation,
// built as the program builds them over the KWin backend, lists the window and runs its
// commands from the menus (minimise and its undo, on top, close).
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/QtPorts.h"
#include "automation/AutoPlaceRules.h"
#include "automation/Automation.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/Form1.h"
#include "operations/WindowCommands.h"
#include "support/CoreServices.h"
#include "support/TestSupport.h"
#include "support/WaylandClients.h"
#include "widgets/TestApp.h"
#include "winsys/kwin/KWinScripts.h"
#include "winsys/kwin/KWinWindowSystem.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// Both fixtures skip unless TESS_COMPOSITOR is exactly "kwin"; getenv gives null for an unset
// variable, so that is tested before the string is built.
bool OnKWin() {
  const char* c = std::getenv("TESS_COMPOSITOR");
  return c && std::string(c) == "kwin";
}


// A rule that puts the window titled `title` at `want`, in the rules of `core`.
void PlaceRule(AutoPlaceRules& rules, const std::string& title, const Rect& want) {
  // The fields go in as decimal text under the title, with a size rather than right and bottom
  // edges: FromSize(230, 170, 410, 290) is written as "230", "170", "410" and "290".
  rules.AddAutoPlaceEntry(title);
  rules.WriteField(title, rulekey::kLeft, std::to_string(want.left));
  rules.WriteField(title, rulekey::kTop, std::to_string(want.top));
  rules.WriteField(title, rulekey::kWidth, std::to_string(want.Width()));
  rules.WriteField(title, rulekey::kHeight, std::to_string(want.Height()));
}

// The real program with private settings; `observer` is the test's own view of the desktop.
class KWinProgramRun : public ::testing::Test, protected CoreServices {
 protected:
  // A skip or a failed ASSERT leaves here with no program started; TearDown still runs, and Stop
  // does nothing while pid_ is -1.
  void SetUp() override {
    if (!OnKWin()) GTEST_SKIP() << "needs scripts/test-compositor (KWin)";
    std::string why;
    observer_ = KWinWindowSystem::Connect({}, &why);
    ASSERT_TRUE(observer_) << why;
  }
  // Ends a program left running when an ASSERT leaves the test early.
  void TearDown() override { Stop(SIGKILL); }
  void StartProgram() {
    for (const char* sub : {"program", "run"}) std::filesystem::create_directories(dir.File(sub));
    out_ = dir.File("program.out");
    // The parent returns with the child's pid; the rest runs in the child, so the redirection and
    // the environment changes never touch the test process.
    pid_ = fork();
    if (pid_ != 0) return;
    (void)!freopen(out_.c_str(), "w", stdout);
    dup2(fileno(stdout), STDERR_FILENO);
    setenv("TESSELLON_WINDIR", dir.Path().c_str(), 1);
    setenv("TESSELLON_PROGRAMDIR", dir.File("program").c_str(), 1);
    setenv("TESSELLON_SYSTEM_REG", dir.File("system.reg").c_str(), 1);
    setenv("HOME", dir.Path().c_str(), 1);
    unsetenv("TESSELLON_BACKEND");  // the session (KDE on Wayland) chooses KWin
    unsetenv("QT_QPA_PLATFORM");    // and Qt on Wayland beside it
    execl(TESS_PROGRAM, TESS_PROGRAM, static_cast<char*>(nullptr));
    // Reached when execl fails. _exit skips the exit handlers and the flush of stdio buffers that
    // fork copied from the test process, which would otherwise happen twice.
    _exit(127);
  }
  // The name depends on the running child, so it is read after StartProgram and kept by the test
  // before Stop resets pid_: pid 4321 gives "tessellon95_link_4321_1".
  std::string Plugin() const { return "tessellon95_link_" + std::to_string(pid_) + "_1"; }
  // Waits until the child is reaped, so the program has ended when this returns. The guard makes a
  // second call do nothing; it matters because kill() takes 0 and -1 for groups of processes, not
  // for one child.
  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string Output() { return ReadFile(out_); }
  std::string Listing() {
    std::string out;
    for (const auto& f : observer_->Snapshot(kTitle | kPid | kVisible))
      out += "\n  \"" + f.title + "\" pid " + std::to_string(f.pid) + (f.visible ? "" : " hidden");
    return out + "\n  program pid " + std::to_string(pid_);
  }
  // Both pid and title must match, so a window of the same title from another process does not
  // count; 0 means not there yet.
  Handle MainWindowOf(pid_t pid) {
    for (const auto& f : observer_->Snapshot(kTitle | kPid))
      if (f.pid == pid && f.title == "Tessellon95") return f.handle;
    return 0;
  }
  Handle Find(const std::string& title) {
    for (const auto& f : observer_->Snapshot(kTitle))
      if (f.title == title) return f.handle;
    return 0;
  }

  std::unique_ptr<KWinWindowSystem> observer_;
  pid_t pid_ = -1;
  std::string out_;
};

TEST_F(KWinProgramRun, ARulePlacesAWindowExactlyAsItMapsAndNoScriptOutlivesTheProgram) {
  const Rect want = Rect::FromSize(230, 170, 410, 290);
  RecordingMainWindow ui;
  Core core = CoreOn(*observer_, ui, loop, "");
  AutoPlaceRules rules{core};
  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::AutoPlaceTime, 30000.0);

  // SIGTERM can be handled by the program; SIGKILL cannot be caught, so none of its own clean-up
  // runs and the script has to go without its help.
  for (int signal : {SIGTERM, SIGKILL}) {
    const std::string title = signal == SIGTERM ? "Placed, then the program ends" : "Placed, then the program is killed";
    SCOPED_TRACE(title);
    PlaceRule(rules, title, want);
    StartProgram();
    const std::string plugin = Plugin();
    ASSERT_TRUE(observer_->WaitUntil([&] { return ScriptLoaded(plugin); }, 15s)) << Output();
    // The program takes windows opened once it runs; its main window says it does.
    ASSERT_TRUE(observer_->WaitUntil([&] { return MainWindowOf(pid_) != 0; }, 15s)) << Output() << Listing();
    // The client asks for 300x200 and the rule for 410x290, so the expected rectangle cannot come
    // from the client's own size.
    auto client = WaylandClient::Start(TESS_WAYLAND_CLIENT, title, "300x200");
    Handle h = 0;
    ASSERT_TRUE(observer_->WaitUntil([&] { return (h = Find(title)) != 0; }, 10s));
    EXPECT_TRUE(observer_->WaitUntil([&] { return observer_->WindowRect(h) == want; }, 10s))
        << "at " << observer_->WindowRect(h).left << "," << observer_->WindowRect(h).top << " "
        << observer_->WindowRect(h).Width() << "x" << observer_->WindowRect(h).Height() << "\n"
        << Output();
    Stop(signal);
    EXPECT_TRUE(observer_->WaitUntil([&] { return !ScriptLoaded(plugin); }, 8s));
    client.reset();
    EXPECT_TRUE(observer_->WaitUntil([&] { return Find(title) == 0; }, 5s));
  }
}

// Form1 and the automation over the KWin backend, as start-up builds them.
class KWinFormTest : public ::testing::Test, protected CoreServices {
 protected:
  void SetUp() override {
    if (!OnKWin()) GTEST_SKIP() << "needs scripts/test-compositor (KWin)";
    std::string why;
    ws_ = KWinWindowSystem::Connect({}, &why);
    ASSERT_TRUE(ws_) << why;
    // Built in order of need: Core takes the window system, the form and the timers, then come the
    // icon cache and the task list, then the automation over Core and the tasks. The form is
    // attached to them before FormLoad.
    core_ = std::make_unique<Core>(Core{*ws_, settings, profile, log, qtLoop, form, timerAutoUpdate,
                                        timerAutoPlace, clipboard, "/nonexistent/self", ListView{},
                                        ListBox{false}, ListBox{true}, "Visible", 0, nullptr});
    icons_ = std::make_unique<IconCache>(*ws_, log);
    tasks_ = std::make_unique<TaskList>(*core_, *icons_);
    const Rect screen = ws_->ScreenRect();
    automation_ = std::make_unique<Automation>(*core_, *tasks_, ScreenSize{screen.Width(), screen.Height()});
    form.Attach(*core_, *tasks_, *icons_);
    form.AttachAutomation(*automation_);
    form.FormLoad();
  }
  // The form is declared before the objects it is attached to, so it is destroyed after them and
  // must let go of them first. core_ is null when SetUp skipped or failed before building it.
  void TearDown() override {
    if (core_) form.Detach();
  }
  // Clients are kept in order of opening, so clients_[0] is the first window's. A window that does
  // not appear within 10 seconds is a non-fatal failure and gives 0.
  Handle Open(const std::string& title) {
    clients_.push_back(WaylandClient::Start(TESS_WAYLAND_CLIENT, title, "320x220"));
    Handle h = 0;
    ws_->WaitUntil([&] {
      for (const auto& f : ws_->Snapshot(kTitle))
        if (f.title == title) h = f.handle;
      return h != 0;
    }, 10s);
    EXPECT_NE(h, 0u) << title;
    return h;
  }
  // The window's row in the main list, clicked as the user clicks it; -1 when not listed.
  int Select(Handle h) {
    // Row numbers hold for the list as just refreshed, and rows carry the handle as decimal text,
    // hence the comparison with to_string(h).
    tasks_->RefreshTaskList();
    for (int row = 0; row < core_->lvMain.Count(); ++row)
      if (core_->lvMain.Item(row).handle == std::to_string(h)) {
        form.lvMain_ItemClick(row);
        return row;
      }
    return -1;
  }
  void Run(int command) { form.menus().mnuWindowActions[command]->trigger(); }
  void Undo() { form.menus().mnuEditUndo->trigger(); }
  // No Qt event loop runs during a test, so Qt's own events are handled here between tries; a wait
  // on ws_ alone would leave them pending.
  bool Eventually(const std::function<bool()>& pred) {
    return ws_->WaitUntil([&] {
      QApplication::processEvents();
      return pred();
    }, 10s);
  }

  // Comes first because members are initialised in order and the Qt members below need the
  // QApplication to exist.
  QApplication& app = TestApp();
  QtEventLoop qtLoop;
  Form1 form;
  QtTimer timerAutoUpdate;
  QtTimer timerAutoPlace;
  std::unique_ptr<KWinWindowSystem> ws_;
  std::unique_ptr<Core> core_;
  std::unique_ptr<IconCache> icons_;
  std::unique_ptr<TaskList> tasks_;
  std::unique_ptr<Automation> automation_;
  std::vector<std::unique_ptr<WaylandClient>> clients_;
};

TEST_F(KWinFormTest, ListsTheWindowAndRunsMinimiseAndItsUndoOnTopAndClose) {
  Handle h = Open("Driven from the menus");
  const int row = Select(h);
  ASSERT_GE(row, 0) << "not listed";
  const ListViewItem item = core_->lvMain.Item(row);
  EXPECT_EQ(item.text, "Driven from the menus");
  EXPECT_FALSE(item.className.empty());
  EXPECT_NE(item.path.find("python3"), std::string::npos) << item.path;

  Run(kCmdMinimise);
  EXPECT_TRUE(Eventually([&] { return ws_->IsIconic(h); }));
  Undo();
  EXPECT_TRUE(Eventually([&] { return !ws_->IsIconic(h) && ws_->IsVisible(h); }));

  Handle other = Open("Opened over it");
  ASSERT_GE(Select(h), 0);
  Run(kCmdOnTop);
  // Raising the other window would cover h if on top had not taken effect; an earlier place in
  // TopLevelWindows counts as higher here. A missing h gives end() and fails the comparison.
  ws_->BringWindowToTop(other);
  EXPECT_TRUE(Eventually([&] {
    auto order = ws_->TopLevelWindows();
    return std::find(order.begin(), order.end(), h) < std::find(order.begin(), order.end(), other);
  }));

  ASSERT_GE(Select(h), 0);
  Run(kCmdClose);
  EXPECT_TRUE(Eventually([&] { return !ws_->IsWindow(h); }));
  // The window going is not enough: the client process behind it, the first one opened, must end
  // too.
  EXPECT_TRUE(WaitUntil([&] { return clients_[0]->Ended(); }, 5s));
}

// Through the program's own Minimise All and Hide All and their undos: a window the user put
// on desktop 2 and maximised vertically, and a full-screen one, come back so, and the desktop
// shown stays.
TEST_F(KWinFormTest, MinimiseAllHideAllAndTheirUndosKeepEachWindowsDesktopAndStates) {
  std::string why;
  auto user = KWinWindowSystem::Connect({}, &why);
  ASSERT_TRUE(user) << why;
  ASSERT_GE(ws_->DesktopCount(), 2u);
  const Handle away = Open("On desktop 2, tall"), full = Open("Full screen");
  // Handles belong to a connection, so h is turned into the window's id and then into the user's
  // handle; the wait covers a window that this second connection has not heard of yet.
  auto usersFacts = [&](Handle h) {
    Handle u = 0;
    user->WaitUntil([&] { return (u = user->HandleOf(ws_->IdOf(h))) != 0; }, 5s);
    return user->QueryOne(u, kVisible);
  };
  WindowFacts tall = usersFacts(away), covering = usersFacts(full);
  // Desktops count from 0, so 1 is desktop 2; the full-screen window is expected to stay on
  // desktop 0.
  tall.desktop = 1;
  tall.states = kStateMaxVert;
  covering.states = kStateFullscreen;
  user->SetStates({tall, covering});
  // Only the three masked states are compared, and by equality: a window that came back maximised
  // both ways fails where kStateMaxVert alone is wanted.
  auto held = [&](Handle h, std::uint32_t desktop, unsigned states) {
    const WindowFacts f = ws_->QueryOne(h, kVisible);
    return f.visible && !f.minimised && f.desktop == desktop &&
           (f.states & (kStateMaxVert | kStateMaxHorz | kStateFullscreen)) == states;
  };
  auto both = [&] { return held(away, 1, kStateMaxVert) && held(full, 0, kStateFullscreen); };
  ASSERT_TRUE(Eventually(both));
  for (QAction* command : {form.menus().mnuToolsMinimiseAll, form.menus().mnuToolsHideAll}) {
    SCOPED_TRACE(command->text().toStdString());
    command->trigger();
    ASSERT_TRUE(Eventually([&] {
      // One check serves both commands: a window counts as away when minimised or when not
      // visible.
      const WindowFacts a = ws_->QueryOne(away, kVisible), f = ws_->QueryOne(full, kVisible);
      return (a.minimised || !a.visible) && (f.minimised || !f.visible);
    }));
    command->trigger();  // its caption now undoes it
    EXPECT_TRUE(Eventually(both)) << "desktop " << ws_->QueryOne(away, kVisible).desktop << ", states "
                                  << ws_->QueryOne(away, kVisible).states << " and "
                                  << ws_->QueryOne(full, kVisible).states;
    // Bringing back the window on desktop 2 must not switch the user to it.
    EXPECT_EQ(ws_->CurrentDesktop(), 0u);
  }
}

}  // namespace
}  // namespace tess::test
