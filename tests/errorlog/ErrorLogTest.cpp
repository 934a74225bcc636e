#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "errorlog/ErrorLog.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

class ErrorLogTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.File("ERROR.DAT");
  ErrorLog log{path};
};

// The date and time part must be the local time of the call.
std::string LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

TEST_F(ErrorLogTest, TheFirstFailureCreatesTheFileAndLaterOnesAppend) {
  const std::string before = LocalNow();
  log.LogError("GetPath Error: ", {5, "Access denied"});
  log.LogError("MoveTitle Error: Notepad ", {-2147467259, "Unspecified error"});
  const std::string after = LocalNow();
  const std::string text = ReadFile(path);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(text, m,
                               std::regex("GetPath Error:  5:  Access denied at (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\r\n"
                                          "MoveTitle Error: Notepad -2147467259:  Unspecified error at "
                                          "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\r\n")))
      << text;
  EXPECT_GE(m[1].str(), before);
  EXPECT_LE(m[2].str(), after);
}

TEST_F(ErrorLogTest, ZeroHasTheBlankAndAnExistingFileIsKept) {
  WriteFile(path, "old line\r\n");
  log.LogError("InList Error: ", {0, ""});
  EXPECT_TRUE(ReadFile(path).starts_with("old line\r\nInList Error:  0:   at ")) << ReadFile(path);
}

TEST_F(ErrorLogTest, ALineBreakInATitleDoesNotStartALine) {
  log.LogError("RestoreAutoHide Error: evil\r\nFAKE Error: ", {1, "two\nlines"});
  const std::string text = ReadFile(path);
  EXPECT_TRUE(text.starts_with("RestoreAutoHide Error: evil  FAKE Error:  1:  two lines at ")) << text;
  EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST_F(ErrorLogTest, AnUnwritableLogIsDeletedAndTheNextFailureCreatesANewOne) {
  // A full disk: the log is a link to /dev/full, so every write fails.
  std::filesystem::create_symlink("/dev/full", path);
  log.LogError("GetPath Error: ", {5, "x"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  log.LogError("GetPath Error: ", {6, "y"});
  EXPECT_TRUE(ReadFile(path).starts_with("GetPath Error:  6:  y at "));

  // A log that cannot be opened: a link into a folder that does not exist.
  std::filesystem::remove(path);
  std::filesystem::create_symlink(dir.File("gone/ERROR.DAT"), path);
  log.LogError("GetPath Error: ", {5, "x"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
}

TEST_F(ErrorLogTest, FailuresThatCannotBeLoggedNeverReachTheCaller) {
  ErrorLog nowhere(dir.File("missing/folder/ERROR.DAT"));
  EXPECT_NO_THROW(nowhere.LogError("GetPath Error: ", {5, "x"}));
  std::filesystem::create_directory(dir.File("folder"));
  ErrorLog folder(dir.File("folder"));  // the log's path is a folder: not deletable as a file
  EXPECT_NO_THROW(folder.LogError("GetPath Error: ", {5, "x"}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

TEST(Failure, FromAnExceptionTakesItsNumberAndText) {
  Failure system = Failure::From(std::system_error(ENOENT, std::generic_category(), "open"));
  EXPECT_EQ(system.number, ENOENT);
  EXPECT_EQ(system.description, std::generic_category().message(ENOENT));
  struct Case { Failure f; long number; } cases[] = {
      {Failure::From(std::out_of_range("index")), 9},
      {Failure::From(std::invalid_argument("stoi")), 13},
      {Failure::From(std::overflow_error("big")), 6},
      {Failure::From(std::bad_alloc()), 7},
      {Failure::From(std::runtime_error("other")), 5}};
  for (const auto& c : cases) EXPECT_EQ(c.f.number, c.number) << c.f.description;
  EXPECT_EQ(Failure::From(std::out_of_range("index")).description, "index");
}

}  // namespace
}  // namespace tess::test
