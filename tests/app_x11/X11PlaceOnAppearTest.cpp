// The running program places a window by its rule as soon as the window manager has taken
// it, with the AutoPlace timer far away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "ProgramRun.h"
#include "support/TestSupport.h"
#include "support/XClients.h"

namespace tess::test {
namespace {
using namespace std::chrono_literals;

Handle WindowTitled(const std::string& title) {
  // Takes the first visible match; 0 while there is none, so callers can poll.
  for (const WindowFacts& f : Desktop().Snapshot(kTitle | kVisible))
    if (f.title == title && f.visible) return f.handle;
  return 0;
}

TEST(X11PlaceOnAppear, AWindowOpenedAfterStartIsPlacedLongBeforeTheTimerTicks) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ProgramHome home;
  home.Values().Write(Setting::AutoPlace, "ON");
  // Puts the timer's sweep far enough off that it cannot be what places the window in time.
  home.Values().Write(Setting::AutoPlaceTime, 30000.0);
  const std::string title = "Tess placed at once";
  const Rect want = Rect::FromSize(210, 160, 330, 240);
  home.rules.AddAutoPlaceEntry(title);
  home.rules.WriteField(title, "Left", std::to_string(want.left));
  home.rules.WriteField(title, "Top", std::to_string(want.top));
  home.rules.WriteField(title, "Width", std::to_string(want.Width()));
  home.rules.WriteField(title, "Height", std::to_string(want.Height()));

  ProgramRun run(home);
  // The logo starts only once the main window exists, so its window is one that appears while the
  // program runs.
  ASSERT_TRUE(WaitUntil([&] { return MainWindowOf(run.Pid()) != 0; }, 15s)) << run.Output();
  const auto start = std::chrono::steady_clock::now();
  // Opens at 100x100+20+20, apart from the wanted 330x240 at 210,160 in both size and place, so
  // the comparison cannot hold before the rule is applied.
  XClient logo({"xlogo", "-title", title, "-geometry", "100x100+20+20"});
  Handle h = 0;
  ASSERT_TRUE(WaitUntil([&] { return (h = WindowTitled(title)) != 0; }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return Desktop().WindowRect(h) == want; }, 10s))
      << "at " << Desktop().WindowRect(h).left << "," << Desktop().WindowRect(h).top << "\n" << run.Output();
  // Counted from before the logo was started, so its own start-up is included.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 25s) << "the timer's sweep would have done it";
}

}  // namespace
}  // namespace tess::test
