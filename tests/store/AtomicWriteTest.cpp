/*
 * Checks that saving the registry file or the INI file either replaces it whole or leaves it as it
 * was. The parameterised tests make one step of a write fail through a test hook, then compare the
 * file's bytes and the stored values with those from before. The other tests leave temporary files
 * behind, by killing a writing process or by planting them, and count what remains once a store
 * opens or saves.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

class AtomicWrite : public StoreTest, public ::testing::WithParamInterface<WriteStep> {
 protected:
  // The fault is set through a free function, not held by the fixture, so without this reset it
  // could fail the writes of later tests.
  void TearDown() override { SetWriteFaultForTesting(nullptr); }
  void FailAt(WriteStep step) {
    SetWriteFaultForTesting([step](WriteStep s) { return s == step; });
  }
};

TEST_P(AtomicWrite, ARegistryWriteFailingAtAnyStepLeavesTheOldFileWhole) {
  CreateKey();
  Write("AutoHide", std::string("ON"));
  const std::string before = ReadFile(userReg);
  const size_t files = FileCount();

  FailAt(GetParam());
  Write("AutoHide", std::string("OFF"));
  // One refused write changes a value and the other adds one. Neither may show up in later reads
  // from the same store.
  Write("Other", std::int32_t{7});
  EXPECT_EQ(ReadFile(userReg), before);
  EXPECT_EQ(FileCount(), files);  // no temporary file left
  EXPECT_EQ(AsText(Read("AutoHide")), "ON");
  EXPECT_TRUE(IsEmpty(Read("Other")));

  // The same store must save again once the fault is gone.
  SetWriteFaultForTesting(nullptr);
  Write("AutoHide", std::string("OFF"));
  EXPECT_EQ(AsText(Read("AutoHide")), "OFF");
}

TEST_P(AtomicWrite, AnIniWriteFailingAtAnyStepLeavesTheOldFileWhole) {
  profile.WriteINIString("AutoPlace", "Window 1", "Untitled - Notepad", ini);
  const std::string before = ReadFile(ini);
  FailAt(GetParam());
  profile.WriteINIString("AutoPlace", "Window 1", "Changed", ini);
  profile.DeleteINIKey("AutoPlace", "Window 1");
  profile.SelectINISection("AutoPlace", ini);
  profile.DeleteINISection();
  // Count is not in the file, so the default 3 comes back.
  EXPECT_EQ(profile.GetINIInt("AutoPlace", "Count", 3, ini), 3);
  EXPECT_EQ(ReadFile(ini), before);
  // No registry key is created here, so the INI file stands alone.
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_EQ(profile.PeekINIString("AutoPlace", "Window 1", "", ini), "Untitled - Notepad");
}

TEST_P(AtomicWrite, AFailedFirstWriteCreatesNoFile) {
  FailAt(GetParam());
  CreateKey();
  profile.WriteINIString("S", "K", "V", ini);
  EXPECT_EQ(FileCount(), 0u);
}

// Three tests times six steps make 18 runs.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicWrite,
                         ::testing::Values(WriteStep::Create, WriteStep::Own, WriteStep::Write, WriteStep::Sync,
                                           WriteStep::Close, WriteStep::Rename));

// Writers killed one after the other in the middle of whatever they are doing: the file is
// whole each time, and what a kill leaves is gone by the next writer's first save, so nothing
// piles up.
TEST_F(StoreTest, WritersKilledAtAnyMomentLeaveAWholeFileAndNothingPilesUp) {
  constexpr int kKills = 20;
  CreateKey();
  Write("Big", std::string(40000, 'a'));
  size_t mostFiles = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const char first = AsText(Read("Big")).front();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore writer(userReg, systemReg);
      // The child never leaves this loop, so it cannot run on into the test code. It skips 'a',
      // the parent's letter.
      for (char c = 'b';; c = c == 'z' ? 'b' : char(c + 1))
        writer.WriteSetting(kUser, kRootKey, "Big", RegValue(std::string(40000, c)));
    }
    // A changed first letter proves that the child has completed a save. If the file already holds
    // 'b', the child's first save looks the same and its 'c' ends the wait.
    ASSERT_TRUE(WaitUntil([&] { return AsText(Read("Big")).front() != first; }));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Counted before the next store opens, because opening removes leftovers.
    mostFiles = std::max(mostFiles, FileCount());

    SettingsStore fresh(userReg, systemReg);
    std::string text = AsText(fresh.ReadSetting(kUser, kRootKey, "Big"));
    ASSERT_EQ(text.size(), 40000u);
    // A mix of two saves would hold two letters.
    EXPECT_EQ(text, std::string(40000, text.front()));
    // The last line break must end the file, so a cut-off tail fails here.
    EXPECT_EQ(ReadFile(userReg).size(), ReadFile(userReg).rfind("\r\n") + 2);
  }
  EXPECT_LE(mostFiles, 2u) << "the file and at most the last kill's temporary file";
  SettingsStore next(userReg, systemReg);  // the next start clears that one at once
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(StoreTest, OpeningTheStoreRemovesStaleTemporaryFilesOfItsOwnNaming) {
  // Removal needs a leading dot, the settings file's name and exactly six letters or digits after
  // "tmp-". A locked file stays, and an empty one goes only once it has aged.
  struct Case { std::string name; int age; bool removed; std::string text = "half a file"; } cases[] = {
      {".user.reg.tmp-Ab12Cd", 120, true},      {".TESSELON.INI.tmp-x9Y8z7", 61, true},
      {".user.reg.tmp-Fresh1", 0, true},        {".user.reg.tmp-Held12", 120, false},
      {".user.reg.tmp-Empty1", 0, false, ""},   {".user.reg.tmp-Empty2", 120, true, ""},
      {"user.reg.tmp-Ab12Cd", 120, false},      {".user.reg.tmp-Ab12Cd7", 120, false},
      {".user.reg.tmp-Ab-2Cd", 120, false},     {".system.reg.tmp-Ab12Cd", 120, false},
      {".other.ini.tmp-Ab12Cd", 120, false}};
  for (const auto& c : cases) {
    WriteFile(dir.File(c.name), c.text);
    if (c.age) Age(dir.File(c.name), c.age);
  }
  // A matching name is not enough: folders and links stay.
  std::filesystem::create_directory(dir.File(".user.reg.tmp-Fold12"));
  Age(dir.File(".user.reg.tmp-Fold12"), 120);
  std::filesystem::create_symlink(userReg, dir.File(".user.reg.tmp-Link12"));
  // A writer still at work holds its file locked, however long it takes.
  const int held = ::open(dir.File(".user.reg.tmp-Held12").c_str(), O_RDONLY | O_CLOEXEC);
  // The lock belongs to this open descriptor, so it conflicts with another open of the file even
  // within one process. It must last until both objects below are built.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  SettingsStore opened(userReg, systemReg);
  ProfileFile iniOpened(opened, ini);
  ::close(held);
  for (const auto& c : cases) EXPECT_EQ(!std::filesystem::exists(dir.File(c.name)), c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(".user.reg.tmp-Fold12")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File(".user.reg.tmp-Link12")));
}

TEST_F(StoreTest, EverySaveFirstRemovesWhatKilledSavesLeft) {
  CreateKey();
  profile.WriteINIString("S", "K", "V", ini);
  // Planted after the store is open, so only the saves below can remove them.
  WriteFile(dir.File(".user.reg.tmp-Kill01"), std::string(100000, 'x'));
  WriteFile(dir.File(".TESSELON.INI.tmp-Kill02"), "[S]\r\nK=half");
  Write("XPos", std::int32_t{1});
  profile.WriteINIString("S", "K", "W", ini);
  EXPECT_EQ(FileCount(), 2u);
}

}  // namespace
}  // namespace tess::test
