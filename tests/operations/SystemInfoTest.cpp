// The About box's uptime text and the system-information tool's look-ups.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "operations/SystemInfo.h"
#include "support/CoreServices.h"

namespace tess::test {
namespace {

// Milliseconds are cut to whole seconds, never rounded up: d - 1 is 86399999 ms and still reads
// 23:59:59. The word "hours" follows the time under a day and with exactly "1 day", but is left
// out from several days on.
TEST(LoadedTime, HoursOneDayAndMoreDays) {
  const long long s = 1000, h = 3600 * s, d = 24 * h;
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00:00 hours"},
      {1 * h + 2 * 60 * s + 3 * s, "01:02:03 hours"},
      {1 * d + 5 * s, "1 day, 00:00:05 hours"},
      {3 * d + 4 * h, "3 days, 04:00:00"},
      {d - 1, "23:59:59 hours"},
  };
  for (auto [ms, text] : cases) EXPECT_EQ(LoadedTimeText(ms), text) << ms;
  EXPECT_GT(MillisecondsSinceBoot(), 0);
}

class SysInfoTest : public ::testing::Test, protected CoreServices {
 protected:
  // Each call writes system.reg from its header on, so a test sees just the keys of its latest
  // call.
  void SystemReg(const std::string& body) {
    WriteFile(dir.File("system.reg"), "REGEDIT4\n\n" + body);
  }
  std::string Tool(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(SysInfoTest, TheRegistryValuesComeFirstThenAnInstalledTool) {
  const std::string bin = dir.File("bin");
  const std::string registered = Tool(dir.File("tools/msinfo"));
  const std::string installed = Tool(bin + "/hardinfo");
  EnvChanges env;
  env.Set("PATH", bin.c_str());
  EXPECT_EQ(SysInfoCommand(store, ""), std::vector<std::string>{installed});
  // With no registry values and no tool on the search path the command is an empty vector, not a
  // vector holding an empty string.
  env.Set("PATH", "/nonexistent");
  EXPECT_TRUE(SysInfoCommand(store, "").empty());
  env.Set("PATH", bin.c_str());

  // PATH still leads to hardinfo here, so getting msinfo32.exe shows that the registry is asked
  // first. This value names a folder, and the program name is added to it.
  const std::string folder = dir.File("shared");
  Tool(folder + "/msinfo32.exe");
  SystemReg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=\"" +
            folder + "\"\n");
  EXPECT_EQ(SysInfoCommand(store, ""), std::vector<std::string>{folder + "/msinfo32.exe"});

  // This value is a command line: the path and its argument come back as two elements.
  SystemReg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=\"" +
            registered + " --all\"\n");
  EXPECT_EQ(SysInfoCommand(store, ""), (std::vector<std::string>{registered, "--all"}));

  std::string value;
  EXPECT_FALSE(GetKeyValue(store, RegRoot::LocalMachine, "SOFTWARE\\Nothing", "PATH", value));
  EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace tess::test
