/*
 * Feeds a log with window changes stamped with rising revision numbers, then asks it what happened
 * after a given revision. Since takes the revision the asker last saw and the newest one. It
 * answers with changed windows, with new windows, or with a flag that asks for a full look. The
 * cases fix the order of the answers, how fields are merged and when the flag must be set.
 */
#include "winsys/ChangeLog.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

std::vector<Handle> Handles(const DesktopChanges& c) {
  std::vector<Handle> out;
  for (const auto& w : c.windows) out.push_back(w.handle);
  return out;
}

TEST(ChangeLogTest, TellsEachWindowChangedAfterTheRevisionOnce) {
  ChangeLog log;
  log.Window(2, 10);
  log.Window(3, 11);
  log.Window(4, 10);
  log.Window(5, 12);
  // Revision 3 itself is already known to the asker, so window 11 is left out. Asked from 1,
  // window 10 changed at 2 and at 4 but is told once, in the place of its first change.
  DesktopChanges c = log.Since(3, 5);
  EXPECT_FALSE(c.everything);
  EXPECT_EQ(Handles(c), (std::vector<Handle>{10, 12}));
  EXPECT_TRUE(log.Since(5, 5).windows.empty());
  EXPECT_EQ(Handles(log.Since(1, 5)), (std::vector<Handle>{10, 11, 12}));
}

TEST(ChangeLogTest, NamesTheFieldsOfEveryChangeAfterTheRevision) {
  ChangeLog log;
  log.Window(2, 10, kRect);
  log.Window(3, 11, kTitle);
  log.Window(4, 10, kTitle);
  log.Window(5, 10, kVisible);  // merged with the entry before: a superset is still right
  log.Window(6, 12, 0);         // nothing a walk reads
  EXPECT_EQ(log.Since(1, 6).windows,
            (std::vector<ChangedWindow>{{10, kRect | kTitle | kVisible}, {11, kTitle}}));
  EXPECT_EQ(log.Since(3, 6).windows, (std::vector<ChangedWindow>{{10, kTitle | kVisible}}));
  EXPECT_FALSE(log.Since(5, 6).everything);
}

TEST(ChangeLogTest, TellsArrivalsInOrderApartFromChanges) {
  ChangeLog log;
  log.Window(2, 10, kTitle);
  log.Appeared(3, 20, 10);
  log.Window(4, 20, kTitle);  // a new window's own changes are in its arrival
  log.Appeared(5, 21, 20);
  log.Window(6, 10, kRect);
  DesktopChanges c = log.Since(2, 6);
  EXPECT_FALSE(c.everything);
  EXPECT_EQ(c.appeared, (std::vector<AppearedWindow>{{20, 10}, {21, 20}}));
  EXPECT_EQ(c.windows, (std::vector<ChangedWindow>{{10, kRect}}));
  // Window 20 arrived at 3, before the asker's revision 4, so only 21 still counts as an arrival.
  EXPECT_EQ(log.Since(4, 6).appeared, (std::vector<AppearedWindow>{{21, 20}}));
  EXPECT_EQ(Handles(log.Since(3, 6)), (std::vector<Handle>{20, 10})) << "known by then: a change";
  log.Everything(7);
  EXPECT_TRUE(log.Since(6, 7).everything);
  EXPECT_TRUE(log.Since(6, 7).appeared.empty());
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
  // Only revision 29 lies after 28, and its entry is still held, so a full log keeps answering
  // recent questions exactly.
  EXPECT_EQ(Handles(log.Since(28, 29)), std::vector<Handle>{29});
  // One window changing fast takes one entry.
  for (uint64_t r = 30; r < 1000; ++r) log.Window(r, 7);
  // The 970 changes of window 7 must not push out the entry of revision 29, or a log of four could
  // not answer from 28.
  EXPECT_EQ(Handles(log.Since(28, 999)), (std::vector<Handle>{29, 7}));
}

}  // namespace
}  // namespace tess
