// The window manager going away or being replaced while the program walks the desktop.
// Runs on a private server and manager of its own, since it ends the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/TestSupport.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {

class PrivateDesktop {
 public:
  PrivateDesktop() : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}) {
    number_ = server_.WaitLine([](const std::string& l) { return !l.empty(); });
    display_ = std::make_unique<ScopedEnv>("DISPLAY", ":" + number_);
  }
  bool Started() const { return !number_.empty(); }
  // A manager with a home of its own, never the user's settings.
  std::unique_ptr<ChildProcess> StartOpenbox(bool replace) {
    std::vector<std::string> argv = {"env", "HOME=" + home_.File("home"), "XDG_CONFIG_HOME=" + home_.File("config"),
                                     "XDG_CACHE_HOME=" + home_.File("cache"), "openbox", "--sm-disable"};
    if (replace) argv.push_back("--replace");
    return std::make_unique<ChildProcess>(argv);
  }

 private:
  TempDir home_;
  ChildProcess server_;
  std::string number_;
  std::unique_ptr<ScopedEnv> display_;
};

bool AllManaged(X11Driver& driver, const std::vector<Handle>& ours) {
  auto facts = driver.System().Query(ours, kVisible | kRect);
  auto walk = driver.System().TopLevelWindows();
  return std::all_of(facts.begin(), facts.end(), [&](const WindowFacts& f) {
    return f.visible && std::count(walk.begin(), walk.end(), f.handle) == 1;
  });
}

TEST(X11Manager, WalksGoOnWhileTheManagerIsReplacedAndWhenItExits) {
  PrivateDesktop desktop;
  ASSERT_TRUE(desktop.Started()) << "Xvfb did not start";
  auto first = desktop.StartOpenbox(false);
  X11Driver driver;
  // Openbox announces itself before it manages windows, and a window mapped in that gap is
  // never managed: the desktop is ready once a probe window is.
  bool ready = false;
  for (int attempt = 0; attempt < 10 && !ready; ++attempt) {
    Handle probe = driver.Client().Open({.title = "Probe"});
    ready = driver.WaitFor([&] { return driver.System().IsVisible(probe); }, std::chrono::seconds(1));
    driver.ClientDestroys(probe);
  }
  ASSERT_TRUE(ready) << "openbox did not start";
  std::vector<Handle> ours;
  for (int i = 0; i < 8; ++i) ours.push_back(driver.OpenWindow({.title = "Survivor " + std::to_string(i)}));
  ASSERT_EQ(std::count(ours.begin(), ours.end(), 0u), 0);

  // A new manager takes over: the frames are replaced under the walks.
  auto second = desktop.StartOpenbox(true);
  int walks = 0;
  EXPECT_TRUE(driver.WaitFor([&] {
    ++walks;
    driver.System().Snapshot(kAllFields);
    return !first->Running() && AllManaged(driver, ours);
  }, std::chrono::seconds(10)));
  EXPECT_GT(walks, 0);

  // The manager dies: the clients are put back on the root and stay in the walk.
  second->Kill();
  EXPECT_TRUE(driver.WaitFor([&] {
    auto walk = driver.System().TopLevelWindows();
    return std::all_of(ours.begin(), ours.end(),
                       [&](Handle h) { return std::count(walk.begin(), walk.end(), h) == 1; });
  }, std::chrono::seconds(5)));
  for (const auto& f : driver.System().Query(ours, kAllFields)) {
    EXPECT_TRUE(f.exists);
    EXPECT_EQ(f.title.rfind("Survivor ", 0), 0u) << f.title;
  }
  EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();
}

// What the manager supports is read once and read again when the root's list changes, as it
// does when a manager takes over.
TEST(X11Manager, SupportedListIsReadOnceAndFollowed) {
  PrivateDesktop desktop;
  ASSERT_TRUE(desktop.Started()) << "Xvfb did not start";
  auto writer = x11::Connection::Open("", {});
  auto conn = x11::Connection::Open("", {});
  ASSERT_TRUE(writer && conn);
  auto announce = [&](std::vector<uint32_t> atoms) {
    xcb_change_property(writer->Raw(), XCB_PROP_MODE_REPLACE, writer->Root(), writer->A()._NET_SUPPORTED,
                        XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
    free(xcb_get_input_focus_reply(writer->Raw(), xcb_get_input_focus(writer->Raw()), nullptr));
  };
  const auto& a = conn->A();
  announce({a._NET_CLOSE_WINDOW});
  EXPECT_TRUE(conn->Supports(a._NET_CLOSE_WINDOW));
  const long trips = conn->RoundTrips();
  EXPECT_FALSE(conn->Supports(a._NET_RESTACK_WINDOW));
  EXPECT_TRUE(conn->Supports(a._NET_CLOSE_WINDOW));
  EXPECT_EQ(conn->RoundTrips(), trips) << "asked the server again";

  announce({a._NET_RESTACK_WINDOW});
  ASSERT_TRUE(WaitUntil([&] {
    conn->Drain({});
    return conn->Supports(a._NET_RESTACK_WINDOW);
  }));
  EXPECT_FALSE(conn->Supports(a._NET_CLOSE_WINDOW));
}

}  // namespace
}  // namespace tess::test
