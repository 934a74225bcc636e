// The window list through a long run of changes on a real desktop: titles changing fast,
// windows withdrawn, shown, moved, closed and opened, a burst opened at once, the list
// refreshed as AutoUpdate does meanwhile. Afterwards what the backend keeps from events
// agrees with the server, and the list with a walk on a connection of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>

#include "support/X11CoreFixture.h"
#include "winsys/x11/X11Driver.h"

namespace tess::test {
namespace {

using Clock = std::chrono::steady_clock;

class X11ChurnTest : public X11CoreTest {
 protected:
  static std::chrono::seconds ChurnTime() {
    const char* s = std::getenv("TESS_CHURN_SECONDS");
    return std::chrono::seconds(s ? std::atoi(s) : 12);
  }
  // The desktop settled: for half a second no window changed (the manager may take a while
  // over a burst of windows; what it says of the focus meanwhile does not count).
  bool Quiet() {
    ws_->Snapshot(kTitle | kVisible);
    uint64_t last = ws_->DesktopRevision();
    auto since = Clock::now();
    return Eventually([&] {
      const DesktopChanges c = ws_->ChangesSince(last);
      if (c.everything) ws_->Snapshot(kTitle | kVisible);
      last = ws_->DesktopRevision();
      if (c.everything || !c.windows.empty() || !c.appeared.empty()) since = Clock::now();
      return Clock::now() - since > std::chrono::milliseconds(500);
    }, std::chrono::seconds(30));
  }
};

TEST_F(X11ChurnTest, AfterChurnTheMirrorAndTheListAgreeWithAFreshWalk) {
  X11Driver driver;
  std::mt19937 random(1234);
  auto pick = [&](std::vector<Handle>& v) -> Handle& { return v[random() % v.size()]; };
  std::vector<Handle> shown, withdrawn;
  int made = 0, bursts = 0;
  auto open = [&](bool wait) {
    TestWindowSpec spec;
    spec.title = "Churn " + std::to_string(++made);
    spec.rect = Rect::FromSize(40 + made % 20 * 30, 40 + made % 15 * 30, 200, 120);
    Handle h = wait ? driver.OpenWindow(spec) : driver.Client().Open(spec);
    if (h) shown.push_back(h);
  };
  for (int i = 0; i < 12; ++i) open(true);
  tasks_->LoadTaskList();
  tasks_->UpdateListAll();

  int ticks = 0, ticksOfSomeWindows = 0;
  uint64_t seen = ws_->DesktopRevision();
  auto tick = [&] {
    ProcessEvents();
    const DesktopChanges c = ws_->ChangesSince(seen);
    if (!c.everything && !c.windows.empty()) ++ticksOfSomeWindows;
    seen = ws_->DesktopRevision();
    tasks_->UpdateListAll();
    ++ticks;
  };
  const auto end = Clock::now() + ChurnTime();
  auto nextTick = Clock::now();
  // Half a second of titles and moves only, then half a second of windows coming and going.
  while (Clock::now() < end) {
    const bool topology = (Clock::now() - end) / std::chrono::milliseconds(500) % 2 != 0;
    const int roll = static_cast<int>(random() % 100);
    if (!topology && roll < 85) {
      // Titles changing fast: several at once, one of them over and over.
      for (int k = 0; k < 5; ++k) driver.ClientSetsTitle(pick(shown), "Churn retitled " + std::to_string(random() % 1000));
      for (int k = 0; k < 20; ++k) driver.ClientSetsTitle(shown.front(), "Churn fast " + std::to_string(k));
    } else if (!topology) {
      driver.UserMoves(pick(shown), Rect::FromSize(random() % 600, random() % 400, 180 + random() % 100, 100 + random() % 80));
    } else if (roll < 30 && shown.size() > 4) {
      Handle& h = pick(shown);
      driver.ClientWithdraws(h);
      withdrawn.push_back(h);
      shown.erase(std::find(shown.begin(), shown.end(), h));
    } else if (roll < 55 && !withdrawn.empty()) {
      Handle h = withdrawn.back();
      withdrawn.pop_back();
      driver.Client().Command("map " + std::to_string(h));
      shown.push_back(h);
    } else if (roll < 75 && shown.size() > 4) {
      Handle h = pick(shown);
      driver.ClientDestroys(h);
      shown.erase(std::find(shown.begin(), shown.end(), h));
    } else if (bursts < 4) {
      ++bursts;
      for (int k = 0; k < 25; ++k) open(false);  // a burst mapped at once
    }
    if (Clock::now() >= nextTick) {
      tick();
      nextTick = Clock::now() + std::chrono::milliseconds(100);
    }
  }
  ASSERT_TRUE(Quiet());
  tasks_->UpdateListAll();
  // Maps restack, and a restack needs a walk: some ticks must still have read only the
  // changed windows.
  EXPECT_GT(ticksOfSomeWindows, 0) << "of " << ticks << " ticks";

  const auto drift = ws_->MirrorDrift();
  EXPECT_TRUE(drift.empty()) << ::testing::PrintToString(drift);

  // What a program that just started would list, walked on its own connection.
  auto fresh = XcbWindowSystem::Connect();
  ASSERT_TRUE(fresh);
  std::vector<std::string> all, expectAll;
  std::set<std::string> rows, expectRows;
  int visible = 0;
  for (const auto& w : fresh->Snapshot(kTitle | kVisible)) {
    if (w.title.empty()) continue;
    expectAll.push_back(std::to_string(w.handle) + " " + w.title);
    if (w.visible) {
      ++visible;
      expectRows.insert(std::to_string(w.handle) + " " + w.title);
    }
  }
  for (const auto& item : core_->lstAll.Items()) all.push_back(std::to_string(item.data) + " " + item.text);
  for (const auto& row : core_->lvMain.Items()) rows.insert(row.handle + " " + row.text);
  EXPECT_EQ(all, expectAll);
  EXPECT_EQ(rows, expectRows);
  EXPECT_EQ(core_->lvMain.Count(), visible) << "no line twice";
  EXPECT_EQ(ui.status, "Visible windows (" + std::to_string(visible) + "), hidden windows (" +
                           std::to_string(expectAll.size() - visible) + "), total windows (" +
                           std::to_string(expectAll.size()) + ").");
}

}  // namespace
}  // namespace tess::test
