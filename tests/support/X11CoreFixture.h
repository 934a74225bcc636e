// A Core on the real X desktop (Xvfb under a window manager, started by scripts/test-desktop)
// with its settings in a private folder, and real X programs to list and act on. Every case
// skips without a display. Derived fixtures may give the core another main window port or
// their own executable before SetUp runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/CoreServices.h"
#include "support/XClients.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {

class X11CoreTest : public ::testing::Test, protected CoreServices {
 protected:
  static constexpr auto kStartWait = std::chrono::seconds(10);

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X desktop: run under scripts/test-desktop";
    ws_ = XcbWindowSystem::Connect("", [errors = xErrors_](long, const std::string& d) { errors->push_back(d); });
    ASSERT_TRUE(ws_) << "cannot open the display";
    core_.reset(new Core(CoreOn(*ws_, Ui(), Loop(), OwnExecutable())));
    icons_ = std::make_unique<IconCache>(*ws_, log);
    tasks_ = std::make_unique<TaskList>(*core_, *icons_);
  }

  void TearDown() override {
    EXPECT_TRUE(xErrors_->empty()) << "unexpected X error: " << xErrors_->front();
  }

  // What the core reports to and yields to; a Qt fixture hands in its Form1 and Qt's loop.
  virtual MainWindowPort& Ui() { return ui; }
  virtual EventLoop& Loop() { return loop; }
  // Windows of this executable are the program's own and never listed.
  virtual std::string OwnExecutable() { return "/nonexistent/self"; }

  std::string UniqueTitle(const std::string& stem) {
    return stem + " " + std::to_string(getpid()) + "-" + std::to_string(++opened_);
  }

  // Starts a program and waits until the window manager manages its window titled `title`.
  Handle Start(const std::vector<std::string>& argv, const std::string& title) {
    clients_.push_back(std::make_unique<XClient>(argv));
    EXPECT_TRUE(clients_.back()->Started()) << argv[0];
    Handle found = 0;
    Eventually([&] {
      for (const WindowFacts& f : ws_->Snapshot(kTitle))
        if (f.title == title) found = f.handle;
      return found && WmState(found) == "Normal" && ListedByTheManager(found);
    }, kStartWait);
    EXPECT_NE(found, 0u) << title << " never appeared";
    return found;
  }
  // The manager writes WM_STATE and its client list one after the other: a case that acts
  // in between meets a window still being taken. True where no manager keeps a list.
  static bool ListedByTheManager(Handle h) {
    if (XProp(0, "_NET_CLIENT_LIST").find('#') == std::string::npos) return true;
    const std::vector<Handle> listed = ClientList();
    return std::find(listed.begin(), listed.end(), h) != listed.end();
  }
  Handle StartXterm(const std::string& title) {
    return Start({"xterm", "-T", title, "-geometry", "60x10+120+90", "-e", "sleep", "600"}, title);
  }
  Handle StartXlogo(const std::string& title, const std::string& geometry = "180x160+500+300") {
    return Start({"xlogo", "-title", title, "-geometry", geometry}, title);
  }
  Handle StartXclock(const std::string& title) {
    return Start({"xclock", "-title", title, "-geometry", "120x120+300+500"}, title);
  }
  XClient& ClientNo(std::size_t i) { return *clients_.at(i); }

  // Reads what the server has sent, so the backend sees the desktop as it is now.
  virtual void ProcessEvents() { ws_->ProcessEvents(); }
  // Sleeps until the backend's connection hears something; a fixture whose waits also
  // hang on Qt's own connection wakes on a short timer instead.
  virtual bool WaitsOnTheBackend() const { return true; }
  bool Eventually(const std::function<bool()>& pred,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto step = [&] {
      ProcessEvents();
      return pred();
    };
    return WaitsOnTheBackend() ? WaitOnDescriptor(ws_->EventFd(), step, timeout) : WaitUntil(step, timeout);
  }

  RecordingMainWindow ui;
  std::unique_ptr<XcbWindowSystem> ws_;
  std::unique_ptr<Core> core_;
  std::unique_ptr<IconCache> icons_;
  std::unique_ptr<TaskList> tasks_;
  std::vector<std::unique_ptr<XClient>> clients_;
  int opened_ = 0;
  std::shared_ptr<std::vector<std::string>> xErrors_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace tess::test
