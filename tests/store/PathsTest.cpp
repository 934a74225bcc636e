#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/Paths.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

// Sets or clears environment variables for one test and puts them back after it.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Paths, TheWindowsDirectoryComesFromTheEnvironmentAndIsCreated) {
  TempDir dir;
  ScopedEnv env;
  const std::string windir = dir.File("win/dir");
  env.Set("TESSELLON_WINDIR", windir.c_str());
  EXPECT_EQ(WindowsDir(), windir);
  EXPECT_TRUE(std::filesystem::is_directory(windir));
  EXPECT_EQ(UserRegPath(), windir + "/user.reg");
  EXPECT_EQ(INIFilePath(), windir + "/TESSELON.INI");

  env.Set("TESSELLON_WINDIR", nullptr);
  env.Set("XDG_CONFIG_HOME", dir.File("config").c_str());
  EXPECT_EQ(WindowsDir(), dir.File("config") + "/tessellon95");
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("HOME", dir.File("home").c_str());
  EXPECT_EQ(WindowsDir(), dir.File("home") + "/.config/tessellon95");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home") + "/.config/tessellon95"));
}

TEST(Paths, SystemRegistryAndProgramDirectory) {
  ScopedEnv env;
  env.Set("TESSELLON_SYSTEM_REG", nullptr);
  EXPECT_EQ(SystemRegPath(), "/etc/tessellon95/system.reg");
  env.Set("TESSELLON_SYSTEM_REG", "/elsewhere/system.reg");
  EXPECT_EQ(SystemRegPath(), "/elsewhere/system.reg");

  env.Set("TESSELLON_PROGRAMDIR", nullptr);
  EXPECT_EQ(ProgramDir(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  env.Set("TESSELLON_PROGRAMDIR", "/opt/tess");
  EXPECT_EQ(ProgramDir(), "/opt/tess");
}

}  // namespace
}  // namespace tess::test
