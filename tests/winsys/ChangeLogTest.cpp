#include "winsys/ChangeLog.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

TEST(ChangeLogTest, TellsEachWindowChangedAfterTheRevisionOnce) {
  ChangeLog log;
  log.Window(2, 10);
  log.Window(3, 11);
  log.Window(4, 10);
  log.Window(5, 12);
  DesktopChanges c = log.Since(3, 5);
  EXPECT_FALSE(c.everything);
  EXPECT_EQ(c.windows, (std::vector<Handle>{10, 12}));
  EXPECT_TRUE(log.Since(5, 5).windows.empty());
  EXPECT_EQ(log.Since(1, 5).windows, (std::vector<Handle>{10, 11, 12}));
}

TEST(ChangeLogTest, AnswersEverythingWhenItCannotTell) {
  ChangeLog log(4);
  log.Window(2, 10);
  log.Everything(3);
  log.Window(4, 11);
  EXPECT_TRUE(log.Since(2, 4).everything) << "restacked after it";
  EXPECT_FALSE(log.Since(3, 4).everything);
  EXPECT_TRUE(log.Since(0, 4).everything) << "never looked";
  EXPECT_TRUE(log.Since(9, 4).everything) << "not a revision given out";
  // Past its size the oldest entries go: a question from before them cannot be answered.
  for (Handle h = 20; h < 30; ++h) log.Window(h, h);
  EXPECT_LE(log.Size(), 4u);
  EXPECT_TRUE(log.Since(4, 29).everything);
  EXPECT_EQ(log.Since(28, 29).windows, std::vector<Handle>{29});
  // One window changing fast takes one entry.
  for (uint64_t r = 30; r < 1000; ++r) log.Window(r, 7);
  EXPECT_EQ(log.Since(28, 999).windows, (std::vector<Handle>{29, 7}));
}

}  // namespace
}  // namespace tess
