/*
 * Checks where the program looks for its settings folder, registry files, help and error log. Each
 * test sets the environment variables that steer the choice, then compares the returned paths with
 * ones built from a temporary folder or from fixed text. Later assertions in a test rest on the
 * variables set before them, so their order matters. The last test forks, because it needs a
 * process that has given up root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "store/Paths.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

TEST(Paths, TheWindowsDirectoryComesFromTheEnvironmentAndIsCreated) {
  TempDir dir;
  EnvChanges env;
  const std::string windir = dir.File("win/dir");
  env.Set("TESSELLON_WINDIR", windir.c_str());
  EXPECT_EQ(WindowsDir(), windir);
  EXPECT_TRUE(std::filesystem::is_directory(windir));
  EXPECT_EQ(UserRegPath(), windir + "/user.reg");
  EXPECT_EQ(INIFilePath(), windir + "/TESSELON.INI");

  // The sources are peeled off in order of rank: XDG_CONFIG_HOME counts once the program's own
  // variable is gone, and HOME, with .config added, once both are.
  env.Set("TESSELLON_WINDIR", nullptr);
  env.Set("XDG_CONFIG_HOME", dir.File("config").c_str());
  EXPECT_EQ(WindowsDir(), dir.File("config") + "/tessellon95");
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("HOME", dir.File("home").c_str());
  EXPECT_EQ(WindowsDir(), dir.File("home") + "/.config/tessellon95");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home") + "/.config/tessellon95"));
}

TEST(Paths, SystemRegistryAndProgramDirectory) {
  EnvChanges env;
  env.Set("TESSELLON_SYSTEM_REG", nullptr);
  EXPECT_EQ(SystemRegPath(), "/etc/tessellon95/system.reg");
  env.Set("TESSELLON_SYSTEM_REG", "/elsewhere/system.reg");
  EXPECT_EQ(SystemRegPath(), "/elsewhere/system.reg");

  env.Set("TESSELLON_PROGRAMDIR", nullptr);
  // Without the variable the answer is the folder of the running executable, here the test binary
  // itself.
  EXPECT_EQ(ProgramDir(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  env.Set("TESSELLON_PROGRAMDIR", "/opt/tess");
  EXPECT_EQ(ProgramDir(), "/opt/tess");
}

TEST(Paths, HelpAndLogBesideAPortableProgramElseInTheInstalledPlaces) {
  TempDir dir;
  EnvChanges env;
  env.Set("TESSELLON_PROGRAMDIR", nullptr);
  env.Set("HOME", dir.File("home").c_str());
  const std::string portable = dir.File("portable"), installed = dir.File("usr/bin");
  std::filesystem::create_directories(portable);
  std::filesystem::create_directories(installed);
  // The help file marks this folder as a portable copy; usr/bin gets none, so its help is expected
  // in the sibling usr/share.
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
  // A relative path would resolve against the working directory, so that is where a stray folder
  // would show.
  EXPECT_FALSE(std::filesystem::exists("rel")) << "a relative state home is never created";

  // The override beats the folder passed in, and the folder it names need not exist.
  env.Set("TESSELLON_PROGRAMDIR", dir.File("moved").c_str());
  EXPECT_EQ(ProgramFilesFor(installed).helpDir, dir.File("moved"));
  EXPECT_EQ(ProgramFilesFor(installed).errorLog, dir.File("moved") + "/ERROR.DAT");
}

// HOME unset and no passwd entry: no folder of the user's own is known, and a shared one
// (/tmp) is never taken in its place. Needs an uid without an entry, so root.
TEST(Paths, WithoutAHomeTheSettingsHaveNoPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a user without a passwd entry";
  TempDir dir;
  // The identity change cannot be undone and the variables are removed for good, so both happen in
  // a child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TESSELLON_WINDIR", "XDG_STATE_HOME", "TESSELLON_PROGRAMDIR"})
      ::unsetenv(name);
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    // The group goes first, since without root the process could no longer change it. Leaving
    // through _exit skips destructors, so the child does not delete the parent's temporary folder.
    if (::setgid(54321) != 0 || ::setuid(54321) != 0) ::_exit(2);
    const bool refused = !SettingsFolderProblem().empty() && WindowsDir().empty() && UserRegPath().empty() &&
                         ProgramFilesFor(dir.File("usr/bin")).errorLog.empty();
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A failure prints the raw wait status: 256 means exit 1, a path was still offered; 512 means
  // exit 2, the identity change failed.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EnvChanges env;
  env.Set("TESSELLON_WINDIR", nullptr);
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("HOME", "/root");
  EXPECT_EQ(SettingsFolderProblem(), "");
}

}  // namespace
}  // namespace tess::test
