// The program on headless sway: the main window, its core and the AutoPlace engine as the
// program builds them over the sway backend, on real foot, Qt 6, GTK 4 and XWayland xterm
// windows; and the real executable, whose own window sway places for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/QtPorts.h"
#include "automation/AutoPlaceRules.h"
#include "automation/Automation.h"
#include "mainwindow/Form1.h"
#include "support/CoreServices.h"
#include "support/TestSupport.h"
#include "support/XClients.h"
#include "winsys/sway/SwayWindowSystem.h"

namespace tess::test {
namespace {

// The answer decides twice: which Qt platform WaylandApp picks, and whether SetUp skips the test.
bool SwayRuns() { return std::getenv("SWAYSOCK") && std::getenv("WAYLAND_DISPLAY"); }

// Built on the first call and never deleted, so all tests share one application. argc and argv are
// static because QApplication keeps referring to them as long as it lives.
QApplication& WaylandApp() {
  static int argc = 1;
  static char name[] = "test_app_sway";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Has to be set before the constructor reads it. Without sway the fixture is still constructed
    // before SetUp can skip, so the offscreen platform lets that succeed with no compositor.
    qputenv("QT_QPA_PLATFORM", SwayRuns() ? "wayland" : "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Follows symbolic links, since the listed path is compared with the executable file itself. A
// missing file throws, which fails the test.
std::string RealPath(const std::string& p) { return std::filesystem::canonical(p).string(); }

class SwayProgramTest : public ::testing::Test, protected CoreServices {
 protected:
  void SetUp() override {
    if (!SwayRuns()) GTEST_SKIP() << "needs sway: run under scripts/test-wayland-desktop";
    sway_ = sway::SwayWindowSystem::Connect();
    ASSERT_TRUE(sway_);
    // From here each object is built over the ones before it: the icon cache on the backend, Core
    // on the fixture's members, the task list on both, the engine on core and list. The form is
    // attached once they all exist.
    icons_ = std::make_unique<IconCache>(*sway_, log);
    core_ = std::make_unique<Core>(Core{*sway_, settings, profile, log, qtLoop, form, timerAutoUpdate,
                                        timerAutoPlace, clipboard, "/nonexistent/self", ListView{},
                                        ListBox{false}, ListBox{true}, "Visible", 0, nullptr});
    tasks_ = std::make_unique<TaskList>(*core_, *icons_);
    const Rect screen = sway_->ScreenRect();
    automation_ = std::make_unique<Automation>(*core_, *tasks_, ScreenSize{screen.Width(), screen.Height()});
    form.Attach(*core_, *tasks_, *icons_);
    form.AttachAutomation(*automation_);
    form.FormLoad();
    // The result is dropped on purpose: arrivals gathered during set-up are taken out before a
    // test opens its own windows.
    sway_->TakeWindowArrivals();
  }
  void TearDown() override {
    // The form is declared before core_, tasks_ and automation_ and so outlives them; it must let
    // go of them here. This also runs after a skip, when nothing was attached.
    form.Detach();
    clients_.clear();
  }
  // As the program's event watch does: the backend's events, then the engine.
  void Pump() {
    QApplication::processEvents();
    sway_->ProcessEvents();
    automation_->OnDesktopEvents();
  }
  // Pumps before every look at the condition, because the backend's events and the engine only
  // advance when this thread drives them. Gives up after ten seconds.
  bool Eventually(const std::function<bool()>& pred) {
    return WaitUntil([&] {
      Pump();
      return pred();
    }, std::chrono::seconds(10));
  }
  // Finds the window by its exact title, so a test needs a title no other window has; with
  // duplicates the last one listed wins. On a timeout it records a failure but returns 0, and the
  // calling test goes on.
  Handle Start(const std::vector<std::string>& argv, const std::string& title) {
    clients_.push_back(std::make_unique<XClient>(argv));
    Handle found = 0;
    Eventually([&] {
      for (const auto& w : sway_->Windows())
        if (w.title == title) found = w.id;
      return found != 0;
    });
    EXPECT_NE(found, 0u) << title << " never appeared";
    return found;
  }
  Handle StartFoot(const std::string& title) { return Start({"foot", "--title", title}, title); }
  // Refreshes the list first, so the row is only good until the next refresh. Rows hold the handle
  // as decimal text; -1 means not listed.
  int RowOf(Handle h) {
    tasks_->RefreshTaskList();
    for (int row = 0; row < core_->lvMain.Count(); ++row)
      if (core_->lvMain.Item(row).handle == std::to_string(h)) return row;
    return -1;
  }
  void Select(Handle h) {
    const int row = RowOf(h);
    // A failed ASSERT leaves only this helper: the test that called it continues without a
    // selection.
    ASSERT_GE(row, 0) << "window " << h << " is not listed";
    form.lvMain_ItemClick(row);
  }

  // Declared first so that the application exists before the form and timers are constructed, and
  // is used until after they are gone.
  QApplication& app = WaylandApp();
  QtEventLoop qtLoop;
  Form1 form;
  QtTimer timerAutoUpdate;
  QtTimer timerAutoPlace;
  std::unique_ptr<sway::SwayWindowSystem> sway_;
  std::unique_ptr<IconCache> icons_;
  std::unique_ptr<Core> core_;
  std::unique_ptr<TaskList> tasks_;
  std::unique_ptr<Automation> automation_;
  std::vector<std::unique_ptr<XClient>> clients_;
};

TEST_F(SwayProgramTest, ListsWaylandAndXWaylandWindowsWithTheirClassesAndPaths) {
  struct Program {
    std::vector<std::string> argv;
    std::string title, className, path;
  };
  // env replaces itself with python3, which runs the GTK script, so the process behind that window
  // is the interpreter and its resolved path is the one expected.
  const std::string python = RealPath("/usr/bin/python3");
  const Program programs[] = {
      {{"foot", "--title", "Listed foot"}, "Listed foot", "foot", RealPath("/usr/bin/foot")},
      {{TESS_WAYLAND_CLIENT, "Listed Qt", "tess.qt.client"}, "Listed Qt", "tess.qt.client",
       RealPath(TESS_WAYLAND_CLIENT)},
      {{"env", "GSK_RENDERER=cairo", "python3", TESS_GTK_CLIENT, "Listed GTK"}, "Listed GTK", "",
       python},
      {{"xterm", "-title", "Listed xterm"}, "Listed xterm", "XTerm", RealPath("/usr/bin/xterm")},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.title);
    const Handle h = Start(p.argv, p.title);
    const int row = RowOf(h);
    ASSERT_GE(row, 0);
    const ListViewItem& item = core_->lvMain.Item(row);
    EXPECT_EQ(item.text, p.title);
    // The empty class name of the GTK entry means no particular value is asked for; the check
    // below still demands that there is one.
    if (!p.className.empty()) {
      EXPECT_EQ(item.className, p.className);
    }
    EXPECT_FALSE(item.className.empty());
    EXPECT_EQ(item.path, p.path);
  }
}

TEST_F(SwayProgramTest, AnAutoPlaceRulePutsFootAtItsRectangleWhenItOpens) {
  const std::string title = "Placed foot";
  const Rect want = Rect::FromSize(150, 120, 500, 320);
  // The whole rule and the AutoPlace switch are stored before foot starts, as the rule acts on a
  // window that opens. Nothing here calls the engine directly: the pumping inside StartFoot and
  // Eventually runs it. Width and height are stored as sizes, so 500 and 320, not the right and
  // bottom edges.
  automation_->rules.AddAutoPlaceEntry(title);
  automation_->rules.WriteField(title, rulekey::kState, std::to_string(kStateNormal));
  automation_->rules.WriteField(title, rulekey::kLeft, std::to_string(want.left));
  automation_->rules.WriteField(title, rulekey::kTop, std::to_string(want.top));
  automation_->rules.WriteField(title, rulekey::kWidth, std::to_string(want.Width()));
  automation_->rules.WriteField(title, rulekey::kHeight, std::to_string(want.Height()));
  settings.Write(Setting::AutoPlace, "ON");
  const Handle h = StartFoot(title);
  EXPECT_TRUE(Eventually([&] { return sway_->WindowRect(h) == want; }))
      << sway_->WindowRect(h).left << "," << sway_->WindowRect(h).top;
}

TEST_F(SwayProgramTest, HideAndItsUndoBringFootBackWhereItWas) {
  const Handle h = StartFoot("Hidden foot");
  sway_->MoveWindow(h, 200, 180, 480, 300);
  const Rect was = Rect::FromSize(200, 180, 480, 300);
  // Waits for the move to take effect, because the rectangle the window has when hidden is the one
  // the undo must bring back.
  ASSERT_TRUE(Eventually([&] { return sway_->WindowRect(h) == was; }));
  Select(h);
  form.menus().mnuWindowActions[5]->trigger();  // Hide
  EXPECT_TRUE(Eventually([&] { return !sway_->IsVisible(h); }));
  form.menus().mnuEditUndo->trigger();  // Undo
  EXPECT_TRUE(Eventually([&] { return sway_->IsVisible(h) && sway_->WindowRect(h) == was; }))
      << sway_->WindowRect(h).left << "," << sway_->WindowRect(h).top << " "
      << sway_->WindowRect(h).Width() << "x" << sway_->WindowRect(h).Height();
}

// Through the program's own Hide All and its undo: a window on workspace 2 goes back there at
// its rectangle, a full-screen one comes back full screen, and the workspace shown stays.
TEST_F(SwayProgramTest, HideAllAndItsUndoKeepEachWindowsWorkspaceAndFullScreen) {
  const Handle away = StartFoot("Foot on workspace 2");
  const Handle full = StartFoot("Full-screen foot");
  const Rect was = Rect::FromSize(220, 160, 500, 320);
  sway_->MoveWindow(away, was.left, was.top, was.Width(), was.Height());
  // The move must have landed before the window leaves for workspace 2, or the later comparison
  // with this rectangle would mean nothing.
  ASSERT_TRUE(Eventually([&] { return sway_->WindowRect(away) == was; }));
  // A handle is sway's container id, so it can go straight into the con_id criterion.
  ASSERT_TRUE(sway_->Command("[con_id=" + std::to_string(away) + "] move container to workspace number 2"));
  ASSERT_TRUE(sway_->Command("[con_id=" + std::to_string(full) + "] fullscreen enable"));
  auto facts = [&](Handle h) { return sway_->QueryOne(h, kVisible | kRect); };
  // Desktops count from 0: workspace number 2 is desktop 1, and the workspace shown, number 1, is
  // desktop 0.
  ASSERT_TRUE(Eventually([&] { return facts(away).desktop == 1 && (facts(full).states & kStateFullscreen); }));
  QAction* hideAll = form.menus().mnuToolsHideAll;
  hideAll->trigger();
  ASSERT_TRUE(Eventually([&] { return !facts(away).visible && !facts(full).visible; }));
  EXPECT_EQ(sway_->CurrentDesktop(), 0u);
  hideAll->trigger();  // its caption now undoes it
  EXPECT_TRUE(Eventually([&] {
    // Each window is asked once per round, so all its conditions are judged on the same answer.
    // The first window must count as visible on desktop 1 although desktop 0 is shown: visible
    // here means not hidden, not on screen.
    const WindowFacts a = facts(away), f = facts(full);
    return a.visible && a.desktop == 1 && a.rect == was && f.visible && f.desktop == 0 &&
           (f.states & kStateFullscreen);
  })) << "desktop " << facts(away).desktop << " at " << facts(away).rect.left << "," << facts(away).rect.top
      << "; full screen " << (facts(full).states & kStateFullscreen);
  EXPECT_EQ(sway_->CurrentDesktop(), 0u);
}

TEST_F(SwayProgramTest, WhatSwayCannotDoIsDisabledWithItsReason) {
  const Handle h = StartFoot("Selected foot");
  // With a window selected, a disabled action cannot be put down to an empty selection.
  Select(h);
  MainMenus& m = form.menus();
  EXPECT_FALSE(m.mnuWindowActions[8]->isEnabled());
  EXPECT_EQ(m.mnuWindowActions[8]->toolTip().toStdString(), "sway has no minimised state");
  EXPECT_FALSE(m.mnuWindowActions[0]->isEnabled());
  EXPECT_FALSE(m.mnuToolsMinimiseAll->isEnabled()) << "Minimise All";
  EXPECT_FALSE(form.SideBar->IsEnabled("Close")) << "point-and-act needs the pointer";
  for (QAction* misc : {m.mnuToolsStart, m.mnuToolsScreensaver, m.mnuToolsHideTaskbar, m.mnuToolsHideDesktop}) {
    EXPECT_FALSE(misc->isEnabled()) << misc->text().toStdString();
    EXPECT_FALSE(misc->toolTip().isEmpty());
  }
  // The counter-check: these stay enabled for the same selection, so the actions above are
  // disabled one by one and not as a whole.
  EXPECT_TRUE(m.mnuWindowActions[5]->isEnabled()) << "Hide";
  EXPECT_TRUE(m.mnuWindowActions[11]->isEnabled()) << "Close";
  EXPECT_TRUE(form.Toolbar1->IsEnabled("Centre"));
}

// The real program, with the fixture's settings files: its main window as sway shows it once
// placed (floating), or empty.
std::optional<sway::TreeWindow> RunProgram(sway::SwayWindowSystem& sway, const TempDir& files,
                                           const std::function<bool(const std::function<bool()>&)>& eventually,
                                           const std::function<bool(const sway::TreeWindow&)>& done) {
  // A new home for every run, so that successive runs share nothing but the settings in `files`.
  TempDir home;
  std::filesystem::create_directories(home.File("run"));
  std::filesystem::permissions(home.File("run"), std::filesystem::perms::owner_all);
  // The child gets another XDG_RUNTIME_DIR, and a bare display name is looked up in that folder.
  // An absolute path such as /run/user/1000/wayland-1 still reaches this sway.
  const std::string wayland =
      std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + std::getenv("WAYLAND_DISPLAY");
  const std::string out = home.File("program.out");
  const pid_t pid = fork();
  if (pid == 0) {
    (void)!freopen(out.c_str(), "w", stdout);
    dup2(fileno(stdout), STDERR_FILENO);
    setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.File("run").c_str(), 1);
    setenv("TESSELLON_WINDIR", files.Path().c_str(), 1);
    setenv("TESSELLON_PROGRAMDIR", home.Path().c_str(), 1);
    setenv("TESSELLON_SYSTEM_REG", files.File("system.reg").c_str(), 1);
    setenv("HOME", home.Path().c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // WaylandApp set this variable in the test process and the child inherits it; without it the
    // program chooses its platform itself.
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("TESSELLON_BACKEND");
    execl(TESS_PROGRAM, TESS_PROGRAM, static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves out the exit handlers and buffers copied from
    // the test process.
    _exit(127);
  }
  std::optional<sway::TreeWindow> main;
  std::string seen;
  eventually([&] {
    for (auto& w : sway.Windows()) {
      if (w.pid != pid || w.title != "Tessellon95") continue;
      // Noted for every sighting, accepted or not, so that a timeout can report where the window
      // last stood.
      seen = std::to_string(w.outer.left) + "," + std::to_string(w.outer.top) + " " +
             std::to_string(w.outer.Width()) + "x" + std::to_string(w.outer.Height()) +
             (w.floating ? " floating" : " tiled");
      if (w.floating && done(w)) main = w;
    }
    return main.has_value();
  });
  // SIGKILL leaves the program no chance to write settings on its way out, so the next run reads
  // just what the test stored. waitpid then reaps it.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(main) << "last seen at " << seen << "\n" << ReadFile(out);
  return main;
}

// A Wayland client cannot place itself: sway places the main window for it, at the design
// size centred on first start, and where the settings say after that.
TEST_F(SwayProgramTest, TheProgramsOwnWindowIsPlacedThroughTheCompositor) {
  StartFoot("Beside the program");  // the layout would give the window half the screen
  const Rect screen = sway_->Monitors().front().rect;
  auto eventually = [this](const std::function<bool()>& pred) { return Eventually(pred); };
  const auto centred = [&](const sway::TreeWindow& w) {
    // Left plus right is twice the centre, which avoids halving. On a screen from 0 to 1280, a
    // window from 400 to 882 gives 1282 - 1280 = 2, one pixel off; the limit of 4 allows two.
    const int dx = (w.outer.left + w.outer.right) - (screen.left + screen.right);
    const int dy = (w.outer.top + w.outer.bottom) - (screen.top + screen.bottom);
    return std::abs(dx) <= 4 && std::abs(dy) <= 4;
  };
  const auto first = RunProgram(*sway_, dir, eventually, centred);
  ASSERT_TRUE(first);
  EXPECT_LT(first->outer.Width(), screen.Width() / 2) << "the design size, not a tile";

  for (auto [setting, value] : {std::pair{Setting::RememberPosition, "YES"}, {Setting::RememberSize, "YES"}})
    settings.Write(setting, value);
  const Rect stored = Rect::FromSize(100, 80, 640, 420);
  // Stored at 15 units to the pixel: 100, 80, 640 and 420 become 1500, 1200, 9600 and 6300.
  settings.Write(Setting::XPos, stored.left * 15.0);
  settings.Write(Setting::YPos, stored.top * 15.0);
  settings.Write(Setting::Width, stored.Width() * 15.0);
  settings.Write(Setting::Height, stored.Height() * 15.0);
  const auto again = RunProgram(*sway_, dir, eventually,
                                [&](const sway::TreeWindow& w) { return w.outer == stored; });
  ASSERT_TRUE(again);

  // Started shrunken: the shrink box in the bottom right corner, frameless (at sway's
  // minimum floating size when that is larger than the box).
  settings.Write(Setting::StartPosition, "Shrunken");
  settings.Write(Setting::Shrink, 1.0);
  // The position and size stored above still apply, so touching both screen edges and being under
  // 100 wide tells the box from the 640 wide main window.
  const auto box = RunProgram(*sway_, dir, eventually, [&](const sway::TreeWindow& w) {
    return w.outer.right == screen.right && w.outer.bottom == screen.bottom && w.outer.Width() < 100;
  });
  ASSERT_TRUE(box);
  EXPECT_EQ(box->outer.Width(), 75) << "sway's default minimum floating width";
}

}  // namespace
}  // namespace tess::test
