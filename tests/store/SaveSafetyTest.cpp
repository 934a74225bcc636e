/*
 * Checks that a save to the registry file or the INI file refuses to go through a symbolic link,
 * to lose the file's owner, group and mode, or to override a read-only mode. A case first prepares
 * both files on disk, then saves to each and compares contents, attributes and log with what it
 * expects. Log entries are matched only up to "not saved at ", so the rest of the entry may vary.
 * The two ownership cases need root and skip without it.
 */
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"

namespace tess::test {
namespace {

class SaveSafety : public StoreTest {
 protected:
  // One save to each settings file.
  void SaveBoth(SettingsStore& to, ProfileFile& iniOf) {
    to.CreateSettingsKey(kUser, kRootKey);
    to.WriteSetting(kUser, kRootKey, "XPos", RegValue(std::int32_t{7}));
    iniOf.WriteINIString("AutoPlace", "Count", " 1", ini);
  }
  // The fixture's own stores serve here; the overload taking stores is for the forked child, which
  // saves through a pair of its own.
  void SaveBoth() { SaveBoth(store, profile); }
  // chmod comes last because chown may clear set-id bits. A failed ASSERT leaves only this helper,
  // and the calling test runs on.
  static void Give(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
  // lstat describes a link itself, not the file it points to. If it fails, the result stays all
  // zeros.
  static struct stat Stat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
  }
};

TEST_F(SaveSafety, ASettingsFileThatIsALinkIsNeverWrittenThrough) {
  const std::string elsewhere = dir.File("elsewhere");
  std::filesystem::create_directory(elsewhere);
  const std::string regText = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n\"XPos\"=dword:00000001\r\n";
  const std::string iniText = "[AutoPlace]\r\nCount= 0\r\n";
  // A dangling link looks like a missing file to a check that follows links, and writing through
  // it would create the target.
  struct Case { const char* what; bool targetExists; } cases[] = {{"link to a file", true}, {"dangling link", false}};
  for (const auto& c : cases) {
    for (const std::string& path : {userReg, ini}) {
      std::filesystem::remove(path);
      std::filesystem::remove(path + ".target");
      const std::string target = elsewhere + "/" + std::filesystem::path(path).filename().string();
      // The first round leaves its target behind; without this removal the second round's link
      // would not dangle.
      std::filesystem::remove(target);
      if (c.targetExists) WriteFile(target, path == userReg ? regText : iniText);
      std::filesystem::create_symlink(target, path);
    }
    SaveBoth();
    for (const std::string& path : {userReg, ini}) {
      const std::string target = elsewhere + "/" + std::filesystem::path(path).filename().string();
      EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.what << " " << path;
      if (c.targetExists) EXPECT_EQ(ReadFile(target), path == userReg ? regText : iniText) << c.what;
      else EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
      EXPECT_NE(Logged().find("ReplaceFile Error: " + path + "  40:  a symbolic link, not saved at "),
                std::string::npos) << c.what << "\n" << Logged();
    }
    if (c.targetExists) {  // reading through the link stays as it was
      EXPECT_EQ(AsNumber(Read("XPos")), 1);
      // The line holds "Count= 0", and the value comes back without its leading space.
      EXPECT_EQ(profile.PeekINIString("AutoPlace", "Count", "", ini), "0");
    }
  }
  EXPECT_EQ(FileCount(), 3u);  // the two links and the folder: no temporary file left
}

TEST_F(SaveSafety, ASaveKeepsTheFilesOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files to another user";
  Give(dir.Path().string(), 12345, 12345, 0755);
  WriteFile(userReg, "REGEDIT4\r\n");
  WriteFile(ini, "");
  // A file newly created by root would belong to root, so keeping 12345 takes a deliberate step.
  // The group differs from the owner's number so that mixing up the two would show.
  for (const std::string& path : {userReg, ini}) Give(path, 12345, 12346, 0640);
  SaveBoth();
  for (const std::string& path : {userReg, ini}) {
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_uid, 12345u) << path;
    EXPECT_EQ(st.st_gid, 12346u) << path;
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << path;
  }
  EXPECT_EQ(AsNumber(Read("XPos")), 7);
  EXPECT_EQ(Logged(), "");
}

TEST_F(SaveSafety, AFileWhoseOwnerCannotBeKeptIsLeftAsItWasAndLogged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
  Give(dir.Path().string(), 12345, 12345, 0755);
  // The child logs its refusals as user 12345, and the log file is the only way they reach this
  // process.
  Give(logDir.Path().string(), 12345, 12345, 0755);
  const std::string regText = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n";
  WriteFile(userReg, regText);
  WriteFile(ini, "[AutoPlace]\r\n");
  for (const std::string& path : {userReg, ini}) Give(path, 12346, 12346, 0666);

  // User 12345 may write both files and their folder, but may not give a file to 12346.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Groups and group id go first, since after setuid the process may no longer change them.
    // Leaving through _exit skips destructors, so the child does not delete the temporary folders
    // the parent still has to inspect.
    if (::setgroups(0, nullptr) != 0 || ::setgid(12345) != 0 || ::setuid(12345) != 0) ::_exit(2);
    SettingsStore asUser(userReg, systemReg, &log);
    ProfileFile iniAsUser(asUser, ini);
    SaveBoth(asUser, iniAsUser);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Status 2 means the switch of user failed; a child killed by a signal fails here too.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_EQ(ReadFile(userReg), regText);
  EXPECT_EQ(ReadFile(ini), "[AutoPlace]\r\n");
  for (const std::string& path : {userReg, ini}) {
    EXPECT_EQ(Stat(path).st_uid, 12346u);
    // The system's message for EPERM is looked up at run time, so its wording may differ between C
    // libraries. The mode is logged in octal without a leading zero.
    EXPECT_NE(Logged().find("ReplaceFile Error: " + path + "  1:  " + std::generic_category().message(EPERM) +
                            ": cannot keep owner 12346, group 12346 and mode 666, not saved at "),
              std::string::npos) << Logged();
  }
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(SaveSafety, AReadOnlyFileIsLeftAsItWasAndTheRefusalLogged) {
  const std::string regText = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n\"XPos\"=dword:00000001\r\n";
  WriteFile(userReg, regText);
  WriteFile(ini, "[AutoPlace]\r\nCount= 0\r\n");
  // Giving the files to the current user needs no root. When root does run this, the 0444 mode
  // alone would not stop a write, so the refusal has to come from looking at the mode.
  for (const std::string& path : {userReg, ini}) Give(path, ::geteuid(), ::getegid(), 0444);
  SaveBoth();
  EXPECT_EQ(ReadFile(userReg), regText);
  EXPECT_EQ(AsNumber(Read("XPos")), 1) << "what is read stays what the file holds";
  EXPECT_EQ(profile.PeekINIString("AutoPlace", "Count", "", ini), "0");
  for (const std::string& path : {userReg, ini})
    EXPECT_NE(Logged().find("ReplaceFile Error: " + path + "  13:  the file is read-only, not saved at "),
              std::string::npos) << Logged();

  // The same store objects are used again, so an earlier refusal must not block later saves.
  for (const std::string& path : {userReg, ini}) Give(path, ::geteuid(), ::getegid(), 0644);
  SaveBoth();
  EXPECT_EQ(AsNumber(Read("XPos")), 7) << "writable again, the next save goes through";
}

}  // namespace
}  // namespace tess::test
