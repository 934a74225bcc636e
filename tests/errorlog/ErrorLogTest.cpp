#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

TEST_F(ErrorLogTest, NoCharacterInATitleCanStartBreakOrHideALine) {
  log.LogError("RestoreAutoHide Error: evil\r\nFAKE Error: ", {1, "two\nlines"});
  EXPECT_TRUE(ReadFile(path).starts_with("RestoreAutoHide Error: evil  FAKE Error:  1:  two lines at "))
      << ReadFile(path);
  std::filesystem::remove(path);
  struct Case { const char* what; std::string text; } breakers[] = {
      {"NUL", std::string(1, '\0')}, {"tab", "\t"},         {"escape", "\x1B"},
      {"DEL", "\x7F"},               {"U+0085", "\xC2\x85"}, {"U+009B", "\xC2\x9B"},
      {"U+2028", "\xE2\x80\xA8"},    {"U+2029", "\xE2\x80\xA9"}};
  for (const auto& c : breakers) log.LogError("HideTitle Error: a" + c.text + "b ", {0, "x" + c.text + "y"});
  // Printable characters that share bytes with them stay: Å (C3 85), … (E2 80 A6), é.
  log.LogError("HideTitle Error: \xC3\x85\xE2\x80\xA6\xC3\xA9 ", {0, ""});
  std::string expected;
  const std::string text = ReadFile(path);
  size_t at = 0;
  for (const auto& c : breakers) {
    const std::string line = text.substr(at, text.find("\r\n", at) + 2 - at);
    EXPECT_TRUE(line.starts_with("HideTitle Error: a b  0:  x y at ")) << c.what << ": " << line;
    at += line.size();
  }
  EXPECT_TRUE(text.substr(at).starts_with("HideTitle Error: \xC3\x85\xE2\x80\xA6\xC3\xA9  0:   at "));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::size(breakers) + 1);
}

TEST_F(ErrorLogTest, AFailedAppendKeepsTheLogAndLosesOnlyItsLine) {
  std::string old;
  for (int i = 0; i < 100; ++i) old += "GetPath Error:  5:  Access denied at 2026-01-01 00:00:00\r\n";
  for (int error : {ENOSPC, EIO}) {
    WriteFile(path, old);
    SetLogWriteFaultForTesting([error] { return error; });
    log.LogError("GetPath Error: ", {5, "lost"});
    SetLogWriteFaultForTesting(nullptr);
    EXPECT_EQ(ReadFile(path), old) << error;  // nothing of the line that failed half-way
    log.LogError("GetPath Error: ", {6, "next"});
    EXPECT_TRUE(ReadFile(path).starts_with(old + "GetPath Error:  6:  next at ")) << error;
  }
  // A real full disk: every write to /dev/full fails with ENOSPC; the log (a link to it) stays.
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/full", path);
  log.LogError("GetPath Error: ", {5, "x"});
  EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(ErrorLogTest, ALogThatCannotBeOpenedIsDeletedAndTheNextFailureCreatesANewOne) {
  std::filesystem::create_symlink(dir.File("gone/ERROR.DAT"), path);  // into a missing folder
  log.LogError("GetPath Error: ", {5, "x"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
  log.LogError("GetPath Error: ", {6, "y"});
  EXPECT_TRUE(ReadFile(path).starts_with("GetPath Error:  6:  y at "));
}

TEST_F(ErrorLogTest, TheFirstLineMakesTheLogsFolder) {
  ErrorLog deep(dir.File("state/tessellon95/ERROR.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("state")));
  deep.LogError("GetPath Error: ", {5, "x"});
  EXPECT_TRUE(ReadFile(dir.File("state/tessellon95/ERROR.DAT")).starts_with("GetPath Error:  5:  x at "));
}

TEST_F(ErrorLogTest, FailuresThatCannotBeLoggedNeverReachTheCaller) {
  WriteFile(dir.File("plain"), "");
  ErrorLog nowhere(dir.File("plain/folder/ERROR.DAT"));  // under a file: no folder can be made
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
