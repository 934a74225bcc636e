// The main window, its core and the AutoPlace engine as the program builds them over the
// wlroots backend, on a headless wlroots compositor: the list, Close from the menu, and the
// commands the protocol cannot carry disabled with their reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/QtPorts.h"
#include "automation/Automation.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/Form1.h"
#include "operations/WindowCommands.h"
#include "support/CoreServices.h"
#include "support/TestSupport.h"
#include "support/WaylandClients.h"
#include "widgets/TestApp.h"
#include "winsys/wlr/WlrWindowSystem.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// A Wayland display alone is not enough, as it could belong to another kind of compositor; one of
// the two known ones must be named as well.
bool WlrootsRuns() {
  const char* c = std::getenv("TESS_COMPOSITOR");
  return std::getenv("WAYLAND_DISPLAY") &&
         (std::getenv("SWAYSOCK") || (c && std::string(c) == "wayfire"));
}

// Members are destroyed in reverse order: the automation, task list, icons and core go before the
// window system they were built on, and the form and timers outlive them.
class WlrProgramTest : public ::testing::Test, protected CoreServices {
 protected:
  // Each object is built from the ones before it, so the order is fixed: window system, core,
  // icons, task list, automation. The form is attached to them before FormLoad runs.
  void SetUp() override {
    if (!WlrootsRuns()) GTEST_SKIP() << "needs a wlroots compositor (scripts/test-wayland-desktop)";
    std::string why;
    ws_ = WlrWindowSystem::Connect("", &why);
    ASSERT_TRUE(ws_) << why;
    core_ = std::make_unique<Core>(Core{*ws_, settings, profile, log, qtLoop, form, timerAutoUpdate,
                                        timerAutoPlace, clipboard, "/nonexistent/self", ListView{},
                                        ListBox{false}, ListBox{true}, "Visible", 0, nullptr});
    icons_ = std::make_unique<IconCache>(*ws_, log);
    tasks_ = std::make_unique<TaskList>(*core_, *icons_);
    automation_ = std::make_unique<Automation>(*core_, *tasks_, ScreenSize{1280, 1024});
    form.Attach(*core_, *tasks_, *icons_);
    form.AttachAutomation(*automation_);
    form.FormLoad();
  }
  // The form outlives core_, so it has to let go of it here, before the members are destroyed.
  // core_ is null when the setup was skipped or could not connect.
  void TearDown() override {
    if (core_) form.Detach();
  }
  // Two queues have to move before the predicate can change: the compositor's news through the
  // roundtrip, and the program's own signals and timers through Qt's event loop.
  bool Eventually(const std::function<bool()>& pred) {
    return WaitUntil([&] {
      ws_->Roundtrip();
      QApplication::processEvents();
      return pred();
    }, 10s);
  }
  // Refreshes the list first, so the row fits the list as it is now and may be out of date after
  // the next refresh. The list holds handles as decimal text, hence the comparison with to_string.
  // Returns -1 when the window is not listed.
  int Row(Handle h) {
    tasks_->RefreshTaskList();
    for (int row = 0; row < core_->lvMain.Count(); ++row)
      if (core_->lvMain.Item(row).handle == std::to_string(h)) return row;
    return -1;
  }

  // Declared first so that the QApplication exists before the form and the timers are constructed.
  QApplication& app = TestApp();
  QtEventLoop qtLoop;
  Form1 form;
  QtTimer timerAutoUpdate;
  QtTimer timerAutoPlace;
  std::unique_ptr<WlrWindowSystem> ws_;
  std::unique_ptr<Core> core_;
  std::unique_ptr<IconCache> icons_;
  std::unique_ptr<TaskList> tasks_;
  std::unique_ptr<Automation> automation_;
};

TEST_F(WlrProgramTest, ListsTheWindowAndClosesItFromTheMenu) {
  const std::string title = "Listed by the wlroots backend";
  auto client = WaylandClient::Start(TESS_WAYLAND_CLIENT, title);
  Handle h = 0;
  // Waits on the backend itself before the program's list is looked at, so a failure tells whether
  // the window never arrived or was not listed.
  ASSERT_TRUE(Eventually([&] {
    for (const auto& f : ws_->Snapshot(kTitle))
      if (f.title == title) h = f.handle;
    return h != 0;
  }));
  const int row = Row(h);
  ASSERT_GE(row, 0) << "not listed";
  EXPECT_EQ(core_->lvMain.Item(row).text, title);
  EXPECT_FALSE(core_->lvMain.Item(row).className.empty());
  // Goes the user's way: the row is clicked to choose the window, then the menu's own action is
  // triggered, so the path from menu to backend is tested and not just RequestClose.
  form.lvMain_ItemClick(row);
  form.menus().mnuWindowActions[kCmdClose]->trigger();
  // The handle going away shows the request reached the compositor; the client ending shows it
  // reached the program.
  EXPECT_TRUE(Eventually([&] { return !ws_->IsWindow(h); }));
  EXPECT_TRUE(WaitUntil([&] { return client->Ended(); }, 5s));
}

// No window is opened here: the commands have to be disabled for what the protocol lacks, whatever
// is selected.
TEST_F(WlrProgramTest, WhatTheProtocolCannotDoIsDisabledWithItsReason) {
  auto& a = form.menus().mnuWindowActions;
  for (int cmd : {kCmdCentre, kCmdHide, kCmdOnTop, kCmdAtBottom}) {
    EXPECT_FALSE(a[cmd]->isEnabled()) << cmd;
    EXPECT_FALSE(a[cmd]->toolTip().isEmpty()) << cmd;
  }
  EXPECT_EQ(a[kCmdCentre]->toolTip().toStdString(),
            "this desktop lets no program move or size a window");
  // Asks for the reason and not isEnabled(), because with no window chosen the command may be
  // disabled on other grounds. An empty reason means the desktop can do it.
  EXPECT_TRUE(form.Gate().ReasonFor(a[kCmdClose]).isEmpty());
  // SetUp let through sway or Wayfire, so the other branch is Wayfire, which has both states.
  if (std::getenv("SWAYSOCK")) {
    EXPECT_FALSE(a[kCmdMinimise]->isEnabled());
    EXPECT_EQ(a[kCmdMinimise]->toolTip().toStdString(), "sway has no minimised state");
  } else {
    EXPECT_TRUE(form.Gate().ReasonFor(a[kCmdMinimise]).isEmpty());
    EXPECT_TRUE(form.Gate().ReasonFor(a[kCmdMaximise]).isEmpty());
  }
}

}  // namespace
}  // namespace tess::test
