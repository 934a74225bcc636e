// The heads of a desktop with two monitors: a nested server with two screens joined by
// Xinerama, shown inside the test desktop (its RandR sees one monitor, as on such servers).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "winsys/x11/ChildProcess.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

TEST(X11Monitors, TwoNestedScreensJoinedByXineramaAreTwoHeadsSideBySide) {
  if (!OnPath("Xephyr")) GTEST_SKIP() << "Xephyr is not installed";
  ChildProcess server({"Xephyr", "-displayfd", "1", "+xinerama", "-screen", "800x600", "-screen", "640x480",
                       "-nolisten", "tcp"});
  const std::string number = server.WaitLine([](const std::string& l) { return !l.empty(); });
  ASSERT_FALSE(number.empty()) << "Xephyr did not start";
  auto ws = XcbWindowSystem::Connect(":" + number);
  ASSERT_TRUE(ws);

  EXPECT_EQ(ws->ScreenRect(), Rect::FromSize(0, 0, 1440, 600));
  const std::vector<Monitor> heads = ws->Monitors();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads[0].rect, Rect::FromSize(0, 0, 800, 600));
  EXPECT_EQ(heads[1].rect, Rect::FromSize(800, 0, 640, 480));
}

// Asking again soon costs nothing: the heads are read again only when the server announces
// a change, or once a second for the changes it does not announce.
TEST(X11Monitors, AskingAgainSoonSendsNothing) {
  auto ws = XcbWindowSystem::Connect();
  ASSERT_TRUE(ws);
  const std::vector<Monitor> heads = ws->Monitors();
  ASSERT_EQ(heads.size(), 1u);
  const long before = ws->RoundTrips();
  EXPECT_EQ(ws->Monitors(), heads);
  EXPECT_EQ(ws->RoundTrips(), before);
}

}  // namespace
}  // namespace tess::test
