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

TEST(Paths, HelpAndLogBesideAPortableProgramElseInTheInstalledPlaces) {
  TempDir dir;
  ScopedEnv env;
  env.Set("TESSELLON_PROGRAMDIR", nullptr);
  env.Set("HOME", dir.File("home").c_str());
  const std::string portable = dir.File("portable"), installed = dir.File("usr/bin");
  std::filesystem::create_directories(portable);
  std::filesystem::create_directories(installed);
  WriteFile(portable + "/Tessellon95.hlp", "<html></html>");

  struct Case {
    const char* name;
    std::string exeDir;
    std::optional<std::string> stateHome;
    std::string helpDir, errorLog;
  } cases[] = {
      {"portable copy", portable, std::nullopt, portable, portable + "/ERROR.DAT"},
      {"installed", installed, dir.File("state"), dir.File("usr/share/tessellon95"),
       dir.File("state") + "/tessellon95/ERROR.DAT"},
      {"state home unset", installed, std::nullopt, dir.File("usr/share/tessellon95"),
       dir.File("home") + "/.local/state/tessellon95/ERROR.DAT"},
      {"relative state home ignored", installed, "rel/state", dir.File("usr/share/tessellon95"),
       dir.File("home") + "/.local/state/tessellon95/ERROR.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.Set("XDG_STATE_HOME", c.stateHome ? c.stateHome->c_str() : nullptr);
    ProgramFiles files = ProgramFilesFor(c.exeDir);
    EXPECT_EQ(files.helpDir, c.helpDir);
    EXPECT_EQ(files.errorLog, c.errorLog);
    // Only the log's first line makes its folder.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(files.errorLog).parent_path()), c.exeDir == portable);
  }
  EXPECT_FALSE(std::filesystem::exists("rel")) << "a relative state home is never created";

  env.Set("TESSELLON_PROGRAMDIR", dir.File("moved").c_str());
  EXPECT_EQ(ProgramFilesFor(installed).helpDir, dir.File("moved"));
  EXPECT_EQ(ProgramFilesFor(installed).errorLog, dir.File("moved") + "/ERROR.DAT");
}

}  // namespace
}  // namespace tess::test
