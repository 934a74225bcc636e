// The program's own windows at 1x, 1.5x and 2x (QT_SCALE_FACTOR, and Xft.dpi: 192): the first start's main
// window centred on the screen and wholly on it, the shrink box in its corner, both at the
// scaled design size. The desktop counts device pixels, the program's widgets logical ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "ProgramRun.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

bool Near(int a, double b, int slack) { return std::abs(a - b) <= slack; }

struct Scale {
  const char* factor;  // QT_SCALE_FACTOR, or nullptr: the screen's Xft.dpi says it
  double ratio;
  int xftDpi = 0;
};
const Scale kScales[] = {{"1", 1.0}, {"1.5", 1.5}, {"2", 2.0}, {nullptr, 2.0, 192}};

std::vector<std::string> ScaleEnvironment(const Scale& s) {
  if (s.factor) return {std::string("QT_SCALE_FACTOR=") + s.factor};
  return {"QT_SCALE_FACTOR=1"};
}

// Xft.dpi in the screen's resources for as long as it lives, the resources before put back.
class XftDpi {
 public:
  explicit XftDpi(int dpi) : saved_(dpi ? Shell("xrdb -query") : std::string()), set_(dpi != 0) {
    if (set_) Shell("echo 'Xft.dpi: " + std::to_string(dpi) + "' | xrdb -merge");
  }
  ~XftDpi() {
    if (!set_) return;
    Shell("xrdb -remove");
    if (!saved_.empty()) Shell("printf '%s' '" + saved_ + "' | xrdb -merge");
  }

 private:
  std::string saved_;
  bool set_;
};

class X11HighDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  }
};

TEST_F(X11HighDpiTest, TheFirstStartIsCentredAndWhollyOnTheScreenAtEveryScale) {
  const Rect screen = Desktop().ScreenRect();
  for (const Scale& s : kScales) {
    SCOPED_TRACE(s.factor ? s.factor : "Xft.dpi");
    XftDpi dpi(s.xftDpi);
    ProgramHome home;
    ProgramRun run(home, ScaleEnvironment(s));
    Handle main = 0;
    ASSERT_TRUE(WaitUntil([&] {
      return (main = MainWindowOf(run.Pid())) && WmState(main) == "Normal" &&
             WindowGeometry(main).viewable;
    }, 15s)) << run.Output();
    // The frame is the manager's, in device pixels: only the client part scales.
    const int slack = static_cast<int>(std::ceil(2 * s.ratio)) + 2;
    Outer o;
    const bool placed = WaitUntil([&] {
      o = OuterOf(main);
      const double left = (screen.Width() - o.width) / 2.0, top = (screen.Height() - o.height) / 2.0;
      return o.width >= 570 * s.ratio - slack && o.height >= 270 * s.ratio - slack &&
             Near(o.x, left, slack) && Near(o.y, top, slack);
    }, 5s);
    EXPECT_TRUE(placed) << o.width << " x " << o.height << " at " << o.x << "," << o.y;
    EXPECT_GE(o.x, 0);
    EXPECT_GE(o.y, 0);
    EXPECT_LE(o.x + o.width, screen.Width());
    EXPECT_LE(o.y + o.height, screen.Height());

    // A dialog shown beside the main window (Preferences, from the View menu's Options: Ctrl+F1
    // is Xfwm4's own) lies wholly on the screen.
    Handle dialog = 0;
    const bool opened = WaitUntil([&] {
      Shell("xdotool windowactivate --sync " + std::to_string(main) + " key alt+v o g");
      return WaitUntil([&] {
        dialog = std::strtoul(Shell("xdotool search --all --pid " + std::to_string(run.Pid()) +
                                    " --name '^Preferences$' 2>/dev/null | head -1").c_str(), nullptr, 10);
        return dialog != 0 && WindowGeometry(dialog).viewable;
      }, 2s);
    }, 8s);
    ASSERT_TRUE(opened) << run.Output();
    Outer d;
    EXPECT_TRUE(WaitUntil([&] {
      d = OuterOf(dialog);
      return d.width > 0 && d.x >= 0 && d.y >= 0 && d.x + d.width <= screen.Width() &&
             d.y + d.height <= screen.Height();
    }, 5s)) << d.width << " x " << d.height << " at " << d.x << "," << d.y;
  }
}

Handle ViewableNear(pid_t pid, int side) {
  for (Handle win : WindowsOf(pid)) {
    const Geometry g = WindowGeometry(win);
    if (g.viewable && Near(g.width, side, 1) && Near(g.height, side, 1)) return win;
  }
  return 0;
}

TEST_F(X11HighDpiTest, TheShrinkBoxSitsInItsCornerAtEveryScale) {
  const Rect screen = Desktop().ScreenRect();
  for (const Scale& s : kScales) {
    SCOPED_TRACE(s.factor ? s.factor : "Xft.dpi");
    XftDpi dpi(s.xftDpi);
    ProgramHome home;
    home.Values().Write(Setting::StartPosition, std::string("shrunken"));
    home.Values().Write(Setting::Shrink, 1.0);  // bottom right
    ProgramRun run(home, ScaleEnvironment(s));
    const int side = static_cast<int>(std::lround(20 * s.ratio));
    Handle box = 0;
    ASSERT_TRUE(WaitUntil([&] { return (box = ViewableNear(run.Pid(), side)) != 0; }, 15s))
        << run.Output();
    Geometry g;
    EXPECT_TRUE(WaitUntil([&] {
      g = WindowGeometry(box);
      return Near(g.x + g.width, screen.Width(), 1) && Near(g.y + g.height, screen.Height(), 1);
    }, 5s)) << g.x << "," << g.y << " " << g.width << "x" << g.height;
  }
}

}  // namespace
}  // namespace tess::test
