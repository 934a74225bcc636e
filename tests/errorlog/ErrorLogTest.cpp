/*
 * Writes failures to a log in a temporary folder and reads the file back to check its exact bytes,
 * its mode and what else is in the folder. Conditions that are hard to arrange, such as a full
 * disk, no free file handles or the passing of time, come from hooks that a test sets before
 * logging and resets with nullptr straight after. One test goes further and logs from a forked
 * child as another user. The last one checks how exceptions become the number and text that a log
 * line is made of.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "errorlog/ErrorLog.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

class ErrorLogTest : public ::testing::Test {
 protected:
  // The order of these three matters: members are initialised as declared, `path` needs `dir` and
  // `log` needs `path`.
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
  // Largest unit first and fixed widths, so comparing two stamps as text also compares them in
  // time.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

TEST_F(ErrorLogTest, TheFirstFailureCreatesTheFileAndLaterOnesAppend) {
  const std::string before = LocalNow();
  // A number that isn't negative gets a blank where the sign would be. The 5 therefore stands
  // after two blanks, and -2147467259 below after one.
  log.LogError("GetPath Error: ", {5, "Access denied"});
  log.LogError("MoveTitle Error: Notepad ", {-2147467259, "Unspecified error"});
  const std::string after = LocalNow();
  const std::string text = ReadFile(path);
  std::smatch m;
  // regex_match must cover the whole file, so a stray byte before, between or after the two lines
  // fails too.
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
  // The empty description leaves three blanks before "at": two that follow the colon and one that
  // precedes the word.
  log.LogError("InList Error: ", {0, ""});
  EXPECT_TRUE(ReadFile(path).starts_with("old line\r\nInList Error:  0:   at ")) << ReadFile(path);
}

TEST_F(ErrorLogTest, NoCharacterInATitleCanStartBreakOrHideALine) {
  // Each control character becomes one blank, so CR LF leaves two and the single LF in the
  // description one. The faked entry stays inside its line.
  log.LogError("RestoreAutoHide Error: evil\r\nFAKE Error: ", {1, "two\nlines"});
  EXPECT_TRUE(ReadFile(path).starts_with("RestoreAutoHide Error: evil  FAKE Error:  1:  two lines at "))
      << ReadFile(path);
  std::filesystem::remove(path);
  // The NUL is built with a length because a plain literal would end at it. The last four take two
  // or three bytes in UTF-8, yet must turn into a single blank, as "a b" below demands.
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
    // Cuts out one line with its CR LF, hence the + 2; `at` then moves on to the start of the
    // next.
    const std::string line = text.substr(at, text.find("\r\n", at) + 2 - at);
    EXPECT_TRUE(line.starts_with("HideTitle Error: a b  0:  x y at ")) << c.what << ": " << line;
    at += line.size();
  }
  EXPECT_TRUE(text.substr(at).starts_with("HideTitle Error: \xC3\x85\xE2\x80\xA6\xC3\xA9  0:   at "));
  // One line for each of the eight breakers and one for the printable characters: 9 line ends, so
  // no breaker added its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::size(breakers) + 1);
}

TEST_F(ErrorLogTest, AFailedAppendKeepsTheLogAndLosesOnlyItsLine) {
  std::string old;
  for (int i = 0; i < 100; ++i) old += "GetPath Error:  5:  Access denied at 2026-01-01 00:00:00\r\n";
  for (int error : {ENOSPC, EIO}) {
    WriteFile(path, old);
    // The hook's error stands for a write that fails after the file has been opened.
    SetLogWriteFaultForTesting([error] { return error; });
    log.LogError("GetPath Error: ", {5, "lost"});
    SetLogWriteFaultForTesting(nullptr);
    EXPECT_EQ(ReadFile(path), old) << error;  // nothing of the line that failed half-way
    // The next failure must follow directly on the old text, with no trace of the lost line
    // between them.
    log.LogError("GetPath Error: ", {6, "next"});
    EXPECT_TRUE(ReadFile(path).starts_with(old + "GetPath Error:  6:  next at ")) << error;
  }
}

// Whatever sits in the log's place that is not a regular file of the user's is neither
// written (never through a link) nor removed; a passing failure to open removes nothing.
TEST_F(ErrorLogTest, WhatIsNotTheUsersOwnLogIsNeverWrittenOrRemoved) {
  const std::string other = dir.File("other.txt");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // The error that opening the log reports; 0 lets the real open go ahead.
    int openFault;
  } cases[] = {
      {"link to another file", [&] { std::filesystem::create_symlink(other, path); }, 0},
      {"link into a missing folder", [&] { std::filesystem::create_symlink(dir.File("gone/x"), path); }, 0},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, 0},
      {"folder", [&] { std::filesystem::create_directory(path); }, 0},
      {"no file handle left", [&] { WriteFile(path, "old\r\n"); }, EMFILE},
      {"none left in the system", [&] { WriteFile(path, "old\r\n"); }, ENFILE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(other, "other\n");
    c.arrange();
    // symlink_status doesn't follow links, so a link is compared as a link, even one that leads
    // nowhere.
    const auto type = std::filesystem::symlink_status(path).type();
    SetLogOpenFaultForTesting([&] { return c.openFault; });
    // In the FIFO case this must also return: a plain blocking open for writing would wait for a
    // reader that never comes.
    log.LogError("GetPath Error: ", {5, "x"});
    SetLogOpenFaultForTesting(nullptr);
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(ReadFile(other), "other\n");
    // Only the two cases without a free handle have a regular file here, and its old line must
    // survive.
    if (type == std::filesystem::file_type::regular) {
      EXPECT_EQ(ReadFile(path), "old\r\n");
    }
    // For a link this removes the link alone; other.txt is left for the next case.
    std::filesystem::remove_all(path);
  }
}

// The one log the program removes: its own that it may no longer write (chmod a-w). Tried
// for real as a user who is not root (root may write any file), and through the seam.
TEST_F(ErrorLogTest, TheUsersOwnUnwritableLogIsMadeAnewAndKeepsTheLine) {
  WriteFile(path, "old\r\n");
  int calls = 0;
  // Only the first open is refused. The second, after the old log is out of the way, goes through
  // and takes the line.
  SetLogOpenFaultForTesting([&] { return calls++ == 0 ? EACCES : 0; });
  log.LogError("GetPath Error: ", {5, "x"});
  SetLogOpenFaultForTesting(nullptr);
  EXPECT_TRUE(ReadFile(path).starts_with("GetPath Error:  5:  x at ")) << ReadFile(path);

  if (::geteuid() != 0) GTEST_SKIP() << "needs root for the cases as two other users";
  ::chmod(dir.Path().c_str(), 0777);
  // The child becomes user 12345, so the first log is its own and the second is not. The folder
  // was opened to everybody above, so that user may replace files in it and ownership alone
  // decides.
  struct Case { const char* what; uid_t owner; bool remade; } cases[] = {
      {"own read-only log", 12345, true}, {"another user's log", 12346, false}};
  for (const auto& c : cases) {
    WriteFile(path, "old\r\n");
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Giving up root can't be undone, so it happens in a child and the test itself can go on to
    // the next case.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first: once the user is changed, the right to change the group is gone.
      // _exit ends the child without running the fixture's destructors or the test framework's own
      // exit work.
      if (::setgid(12345) != 0 || ::setuid(12345) != 0) ::_exit(2);
      log.LogError("GetPath Error: ", {5, "y"});
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 2 means the change of user failed, and then the file would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.starts_with("GetPath Error:  5:  y at "), c.remade) << c.what << ": " << text;
    if (!c.remade) {
      EXPECT_EQ(text, "old\r\n") << c.what;
    }
  }
}

TEST_F(ErrorLogTest, AFullLogDropsItsOlderHalfInOneReplacement) {
  const std::string line = "MoveTitle Error: rule  13:  Type mismatch at 2026-01-01 00:00:00\r\n";
  // Whole lines only, as many as fit under the limit.
  std::string old;
  while (old.size() + line.size() <= ErrorLog::kMaxBytes) old += line;
  WriteFile(path, old);
  ::chmod(path.c_str(), 0640);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  log.LogError("GetPath Error: ", {5, "newest"});
  const std::string text = ReadFile(path);
  // Room for half the limit, one old line because the cut moves to a line's start, and up to 64
  // bytes for the new entry.
  EXPECT_LE(text.size(), ErrorLog::kMaxBytes / 2 + line.size() + 64);
  EXPECT_GE(text.size(), ErrorLog::kMaxBytes / 2 - line.size());
  EXPECT_TRUE(text.starts_with(line)) << "cut at a line's start";
  EXPECT_NE(text.find("GetPath Error:  5:  newest at "), std::string::npos);
  // What stands before the new entry must be the very end of the old log: the older half went, not
  // the younger.
  EXPECT_TRUE(old.ends_with(text.substr(0, text.find("GetPath Error:"))));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // A new inode shows that another file took the name, so a reader finds the old log or the new
  // one, never a half.
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole, not cut in place";
  // The new file takes over the mode of the old one, which was set to 0640 above for this check.
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file left";
}

TEST_F(ErrorLogTest, ARepeatedFailureIsWrittenAtMostOnceAMinute) {
  auto now = std::chrono::steady_clock::now();
  // The hook reads `now` by reference, so adding a second below moves the log's clock without
  // waiting.
  SetLogClockForTesting([&] { return now; });
  std::string text;
  for (int second = 0; second <= 130; ++second) {
    log.LogRepeatedError("MoveTitle Error: rule ", {13, "Type mismatch"});
    // Comes 10 seconds after the first rule was written and must still get its line: the minute is
    // counted for each message by itself.
    if (second == 10) log.LogRepeatedError("MoveTitle Error: other ", {13, "Type mismatch"});
    now += std::chrono::seconds(1);
  }
  SetLogClockForTesting(nullptr);
  text = ReadFile(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;  // at 0, 60 and 120 s, and the other rule once
}

TEST_F(ErrorLogTest, TheFirstLineMakesTheLogsFolder) {
  ErrorLog deep(dir.File("state/tessellon95/ERROR.DAT"));
  // Constructing the log touches nothing on disk; both missing folder levels appear with the first
  // line.
  EXPECT_FALSE(std::filesystem::exists(dir.File("state")));
  deep.LogError("GetPath Error: ", {5, "x"});
  EXPECT_TRUE(ReadFile(dir.File("state/tessellon95/ERROR.DAT")).starts_with("GetPath Error:  5:  x at "));
}

TEST_F(ErrorLogTest, FailuresThatCannotBeLoggedNeverReachTheCaller) {
  WriteFile(dir.File("plain"), "");
  ErrorLog nowhere(dir.File("plain/folder/ERROR.DAT"));  // under a file: no folder can be made
  // The callers are already handling a failure, so a log that can't be written must not throw
  // another at them.
  EXPECT_NO_THROW(nowhere.LogError("GetPath Error: ", {5, "x"}));
  std::filesystem::create_directory(dir.File("folder"));
  ErrorLog folder(dir.File("folder"));  // the log's path is a folder: not deletable as a file
  EXPECT_NO_THROW(folder.LogError("GetPath Error: ", {5, "x"}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

TEST(Failure, FromAnExceptionTakesItsNumberAndText) {
  Failure system = Failure::From(std::system_error(ENOENT, std::generic_category(), "open"));
  // A system_error keeps its own code, and its text is the category's message alone, without the
  // "open" that what() would put in front.
  EXPECT_EQ(system.number, ENOENT);
  EXPECT_EQ(system.description, std::generic_category().message(ENOENT));
  // overflow_error derives from runtime_error, yet gives 6 and not 5, so the more special type has
  // to be recognised before its base.
  struct Case { Failure f; long number; } cases[] = {
      {Failure::From(std::out_of_range("index")), 9},
      {Failure::From(std::invalid_argument("stoi")), 13},
      {Failure::From(std::overflow_error("big")), 6},
      {Failure::From(std::bad_alloc()), 7},
      {Failure::From(std::runtime_error("other")), 5}};
  for (const auto& c : cases) EXPECT_EQ(c.f.number, c.number) << c.f.description;
  // Here the text is the exception's own what().
  EXPECT_EQ(Failure::From(std::out_of_range("index")).description, "index");
}

}  // namespace
}  // namespace tess::test
