// A settings store and INI file inside a private temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "errorlog/ErrorLog.h"
#include "store/ProfileFile.h"
#include "store/SettingsStore.h"
#include "support/TestSupport.h"

namespace tess::test {

inline constexpr RegRoot kUser = RegRoot::CurrentUser;
inline const std::string kKeyLine = "[HKEY_CURRENT_USER\\Software\\Quorvane\\Tessellon]";

class StoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string userReg = dir.File("user.reg");
  std::string systemReg = dir.File("system.reg");
  std::string ini = dir.File("TESSELON.INI");
  TempDir logDir;  // apart, so that the settings folder holds only the settings files
  ErrorLog log{logDir.File("ERROR.DAT")};
  SettingsStore store{userReg, systemReg, &log};
  ProfileFile profile{store, ini};

  RegValue Read(std::string_view name) { return store.ReadSetting(kUser, kRootKey, name); }
  void Write(std::string_view name, const RegValue& v) { store.WriteSetting(kUser, kRootKey, name, v); }
  void CreateKey() { store.CreateSettingsKey(kUser, kRootKey); }
  std::string Logged() const {
    return std::filesystem::exists(log.Path()) ? ReadFile(log.Path()) : std::string();
  }

  // Files under the folder, to see that no temporary file was left behind.
  size_t FileCount() const {
    return size_t(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()));
  }
};

// Sets a file's modification time `seconds` into the past, as an old file has.
inline void Age(const std::string& path, int seconds) {
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  times[0].tv_sec -= seconds;
  times[1].tv_sec -= seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Overwrites the file in place (same inode), as an editor saving without a rename does.
inline void Overwrite(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace tess::test
