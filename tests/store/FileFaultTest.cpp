// Settings files that cannot be read, or that are not files at all: never replaced, so that
// nothing the user made is lost; and new files made as the user's umask says.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <system_error>

#include "StoreFixture.h"
#include "store/AtomicFile.h"
#include "store/WatchedFile.h"

namespace tess::test {
namespace {

const std::string kRegText = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n\"XPos\"=dword:00000001\r\n\"AutoHide\"=\"ON\"\r\n";
const std::string kIniText = "[AutoPlace]\r\nWindow 1=Notepad\r\n";

class FileFault : public StoreTest {
 protected:
  void TearDown() override { SetReadFaultForTesting(nullptr); }
  // What a double-click on a status-bar switch and an added rule write.
  static void SaveBoth(SettingsStore& to, ProfileFile& iniOf, const std::string& iniPath) {
    to.CreateSettingsKey(kUser, kRootKey);
    to.WriteSetting(kUser, kRootKey, "AutoFit", RegValue(std::string("ON")));
    iniOf.WriteINIString("AutoPlace", "Window 2", "Calculator", iniPath);
  }
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = Logged().find(text); at != std::string::npos; at = Logged().find(text, at + 1)) ++n;
    return n;
  }
};

// Any failure to open or read a file that is there: the store serves the defaults, every save
// is refused with one line saying why, and the file keeps every byte.
TEST_F(FileFault, AFileThatCannotBeReadIsNeverReplaced) {
  for (int error : {EACCES, EIO, EMFILE, ENFILE}) {
    for (const std::string& path : {userReg, ini}) {
      SCOPED_TRACE(path + " " + std::generic_category().message(error));
      WriteFile(userReg, kRegText);
      WriteFile(ini, kIniText);
      std::filesystem::remove(log.Path());
      SetReadFaultForTesting([&](const std::string& p) { return p == path ? error : 0; });
      SettingsStore fresh(userReg, systemReg, &log);
      ProfileFile freshIni(fresh, ini);
      EXPECT_EQ(AsNumber(fresh.ReadSetting(kUser, kRootKey, "XPos")), path == userReg ? 0 : 1);
      EXPECT_EQ(freshIni.PeekINIString("AutoPlace", "Window 1", "", ini), path == ini ? "" : "Notepad");
      SaveBoth(fresh, freshIni, ini);
      SaveBoth(fresh, freshIni, ini);
      EXPECT_EQ(ReadFile(path), path == userReg ? kRegText : kIniText);
      const std::string line = "ReplaceFile Error: " + path + "  " + std::to_string(error) + ":  " +
                               std::generic_category().message(error) + ": the file cannot be read, not saved at ";
      EXPECT_EQ(Count(line), 1u) << Logged();
      EXPECT_EQ(FileCount(), 2u) << "no temporary file left";

      SetReadFaultForTesting(nullptr);  // readable again: read and saved as ever
      SaveBoth(fresh, freshIni, ini);
      EXPECT_EQ(AsNumber(fresh.ReadSetting(kUser, kRootKey, "XPos")), 1);
      EXPECT_EQ(freshIni.PeekINIString("AutoPlace", "Window 1", "", ini), "Notepad");
      EXPECT_EQ(freshIni.PeekINIString("AutoPlace", "Window 2", "", ini), "Calculator");
    }
  }
}

// The same for real: a file of the user's with mode 0200. Root reads any file, so the store
// runs in a child as another user.
TEST_F(FileFault, AWriteOnlyFileIsNeverReplaced) {
  const uid_t user = ::geteuid() == 0 ? 12345 : ::geteuid();
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.Path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(logDir.Path().c_str(), user, user), 0);
  }
  for (const std::string& path : {userReg, ini}) {
    WriteFile(path, path == userReg ? kRegText : kIniText);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), user, user), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(2);
    SettingsStore asUser(userReg, systemReg, &log);
    ProfileFile iniAsUser(asUser, ini);
    const bool defaults = IsEmpty(asUser.ReadSetting(kUser, kRootKey, "XPos")) &&
                          iniAsUser.PeekINIString("AutoPlace", "Window 1", "", ini).empty();
    SaveBoth(asUser, iniAsUser, ini);
    ::_exit(defaults ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(userReg), kRegText);
  EXPECT_EQ(ReadFile(ini), kIniText);
  for (const std::string& path : {userReg, ini})
    EXPECT_EQ(Count("ReplaceFile Error: " + path + "  13:  "), 1u) << Logged();
}

// A FIFO, a folder or a device in a settings file's place: never opened (a FIFO would block,
// a device could act), never replaced by a regular file, and said so once.
TEST_F(FileFault, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
  struct Case { const char* what; std::function<bool(const std::string&)> make; } cases[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
      {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; }},
  };
  for (const auto& c : cases) {
    for (const std::string& path : {userReg, ini}) {
      SCOPED_TRACE(std::string(c.what) + " " + path);
      std::filesystem::remove_all(userReg);
      std::filesystem::remove_all(ini);
      std::filesystem::remove(log.Path());
      if (!c.make(path)) {
        std::printf("skipped the %s case: cannot make one here (%s)\n", c.what, strerror(errno));
        continue;
      }
      const auto type = std::filesystem::symlink_status(path).type();
      SettingsStore fresh(userReg, systemReg, &log);
      ProfileFile freshIni(fresh, ini);
      SaveBoth(fresh, freshIni, ini);
      SaveBoth(fresh, freshIni, ini);
      EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
      EXPECT_EQ(Count("ReplaceFile Error: " + path + "  22:  not a regular file, not saved at "), 1u) << Logged();
    }
  }
}

// A settings file saved as UTF-16 (as another editor may): a save in UTF-8 would make a file
// neither encoding reads, so it is refused, said once, and the file keeps every byte.
TEST_F(FileFault, AFileInUtf16IsNeverReplaced) {
  for (const std::string bom : {"\xFF\xFE", "\xFE\xFF"}) {
    for (const std::string& path : {userReg, ini}) {
      SCOPED_TRACE(path);
      std::string wide = bom;
      for (char c : path == userReg ? kRegText : kIniText) wide += bom[0] == '\xFF' ? std::string{c, '\0'} : std::string{'\0', c};
      WriteFile(userReg, path == userReg ? wide : kRegText);
      WriteFile(ini, path == ini ? wide : kIniText);
      std::filesystem::remove(log.Path());
      SettingsStore fresh(userReg, systemReg, &log);
      ProfileFile freshIni(fresh, ini);
      SaveBoth(fresh, freshIni, ini);
      SaveBoth(fresh, freshIni, ini);
      EXPECT_EQ(ReadFile(path), wide);
      EXPECT_EQ(Count("ReplaceFile Error: " + path + "  84:  text in UTF-16, not UTF-8 or ANSI: not saved at "), 1u)
          << Logged();
      EXPECT_EQ(freshIni.PeekINIString("AutoPlace", "Window 2", "", ini), path == ini ? "" : "Calculator");
    }
  }
}

TEST_F(FileFault, NewFilesFollowTheUmaskAndAnOldFileKeepsItsMode) {
  struct Case { mode_t umask, expected; } cases[] = {{077, 0600}, {022, 0644}, {027, 0640}, {0, 0666}};
  const mode_t saved = ::umask(022);
  for (const auto& c : cases) {
    std::filesystem::remove(userReg);
    std::filesystem::remove(ini);
    ::umask(c.umask);
    EXPECT_EQ(CurrentUmask(), c.umask);
    SaveBoth(store, profile, ini);
    for (const std::string& path : {userReg, ini}) {
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.expected) << path << " under umask " << std::oct << c.umask;
    }
  }
  ::umask(077);
  ASSERT_EQ(::chmod(userReg.c_str(), 0664), 0);
  Write("XPos", std::int32_t{9});
  struct stat st {};
  ASSERT_EQ(::stat(userReg.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  ::umask(saved);
}

}  // namespace
}  // namespace tess::test
