// The shrunken start on a real desktop: the box in its corner, out of the taskbar and the
// pager, its list below-left of it, and the main window back from a left press.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "ProgramRun.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

Handle ViewableSized(pid_t pid, int w, int h) {
  // The box and the list are told apart by size alone, so the exact numbers matter; 0 while no
  // viewable window fits.
  for (Handle win : WindowsOf(pid)) {
    const Geometry g = WindowGeometry(win);
    if (g.viewable && g.width == w && g.height == h) return win;
  }
  return 0;
}

TEST(X11ShrinkBox, ShrunkenStartTheCornerTheListAndTheWayBack) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  home.Values().Write(Setting::StartPosition, std::string("shrunken"));
  home.Values().Write(Setting::Shrink, 3.0);
  ProgramRun run(home);
  Handle box = 0;
  ASSERT_TRUE(WaitUntil([&] { return (box = ViewableSized(run.Pid(), 20, 20)) != 0; }, 15s))
      << run.Output();
  const Rect screen = Desktop().ScreenRect();
  const Geometry g = WindowGeometry(box);
  // The top right corner: on a screen 1024 wide the box begins at 1004.
  EXPECT_EQ(g.x, screen.Width() - 20);
  EXPECT_EQ(g.y, 0);
  for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                            "_NET_WM_STATE_ABOVE"})
    EXPECT_TRUE(HasNetState(box, state)) << state << XProp(box, "_NET_WM_STATE");
  // The main window may exist already, but must not be mapped while the box stands in for it.
  const Handle main = MainWindowOf(run.Pid());
  EXPECT_TRUE(main == 0 || !WindowGeometry(main).viewable);

  // A right press at the centre of the 20x20 box opens the list.
  ClickAt(g.x + 10, g.y + 10, 3);
  Handle list = 0;
  ASSERT_TRUE(WaitUntil([&] { return (list = ViewableSized(run.Pid(), 259, 142)) != 0; }, 5s))
      << [&] {
           // Runs only when the wait fails, and lists the program's windows with place and size.
           std::string all;
           for (Handle w : WindowsOf(run.Pid())) {
             const Geometry x = WindowGeometry(w);
             all += std::to_string(w) + ": " + std::to_string(x.x) + "," + std::to_string(x.y) +
                    " " + std::to_string(x.width) + "x" + std::to_string(x.height) +
                    (x.viewable ? " viewable\n" : "\n");
           }
           return all + run.Output();
         }();
  const Geometry l = WindowGeometry(list);
  // On a screen 1024 wide the centre is at 1014, so a list 259 wide begins at 755.
  EXPECT_EQ(l.x + l.width, g.x + 10) << "its top right corner at the box's centre";
  EXPECT_EQ(l.y, 10);
  Shell("xdotool windowactivate --sync " + std::to_string(list) + " key Escape");
  // The list has to be gone before the next press, and Escape must leave the box up.
  ASSERT_TRUE(WaitUntil([&] { return !WindowGeometry(list).viewable; }, 5s));
  EXPECT_TRUE(WindowGeometry(box).viewable);

  ClickAt(g.x + 10, g.y + 10, 1);
  Handle shown = 0;
  EXPECT_TRUE(WaitUntil([&] {
    return (shown = MainWindowOf(run.Pid())) && WindowGeometry(shown).viewable;
  }, 5s));
  // Waited for separately: no order between the window's return and the box's going is checked.
  EXPECT_TRUE(WaitUntil([&] { return !WindowGeometry(box).viewable; }, 5s));
}

}  // namespace
}  // namespace tess::test
