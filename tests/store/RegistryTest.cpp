/*
 * Pins down the registry store: how keys and values are found in a REGEDIT4 text file, what a
 * write changes in it and what it must leave alone. Most tests write a file by hand or through the
 * store, then compare both the values read and the exact bytes. A key has to exist before a value
 * can be written under it, which is why so many tests begin by creating it. Others change the file
 * behind the store's back to show that its next read notices, or feed it damaged text.
 */
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "StoreFixture.h"
#include "store/RegistryFile.h"

namespace tess::test {
namespace {

// What a new file holds once the settings key has been created. Expected contents are built by
// adding value lines to it.
const std::string kHeader = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n";

TEST_F(StoreTest, MissingValuesReadEmptyAndReadingWritesNothing) {
  EXPECT_TRUE(IsEmpty(Read("XPos")));
  // A missing value converts to empty text and to zero, so callers who must tell it from a stored
  // zero have to test for emptiness.
  EXPECT_EQ(AsText(Read("XPos")), "");
  EXPECT_EQ(AsNumber(Read("XPos")), 0);
  EXPECT_EQ(AsText(store.ReadSettingOr(kUser, kRootKey, "StartPosition", std::string("NORMAL"))), "NORMAL");
  EXPECT_FALSE(std::filesystem::exists(userReg));
}

TEST_F(StoreTest, WriteWithoutTheKeyChangesNothing) {
  // Writing a value does not create its key. It is dropped both when there is no file and, below,
  // when the file lacks the key.
  Write("XPos", std::int32_t{5});
  EXPECT_FALSE(std::filesystem::exists(userReg));
  WriteFile(userReg, "REGEDIT4\r\n");
  Write("XPos", std::int32_t{5});
  EXPECT_EQ(ReadFile(userReg), "REGEDIT4\r\n");
}

TEST_F(StoreTest, CreatedKeyAndValuesAreStoredAsRegeditWritesThem) {
  CreateKey();
  EXPECT_EQ(ReadFile(userReg), kHeader);
  Write("XPos", std::int32_t{42});
  Write("YPos", std::int32_t{-1});
  Write("StartPosition", std::string("TRAYED"));
  // 42 is 2a in hex, padded to eight digits, and -1 is stored as its 32-bit two's complement,
  // ffffffff. Reading takes the same bits as signed again.
  EXPECT_EQ(ReadFile(userReg), kHeader +
                                   "\"XPos\"=dword:0000002a\r\n"
                                   "\"YPos\"=dword:ffffffff\r\n"
                                   "\"StartPosition\"=\"TRAYED\"\r\n");
  EXPECT_EQ(AsNumber(Read("YPos")), -1);
  EXPECT_EQ(AsText(Read("XPos")), "42");  // a number read as text is its decimal form
}

TEST_F(StoreTest, ParentsOfACreatedKeyExistAndCreatingTwiceAddsNothing) {
  CreateKey();
  CreateKey();
  EXPECT_EQ(ReadFile(userReg), kHeader);
  // The file has a line for the full key alone, as the comparison above shows. Its parents count
  // as existing because the longer path implies them.
  EXPECT_TRUE(store.OpenKey(kUser, "Software\\Quorvane").IsOpen());
  EXPECT_TRUE(store.OpenKey(kUser, "software").IsOpen());
  EXPECT_FALSE(store.OpenKey(kUser, "Software\\Other").IsOpen());
}

TEST_F(StoreTest, NamesAndKeysIgnoreCaseAndTheStoredSpellingStays) {
  CreateKey();
  Write("XPos", std::int32_t{1});
  Write("Xpos", std::int32_t{2});
  EXPECT_EQ(AsNumber(store.ReadSetting(kUser, "SOFTWARE\\quorvane\\TESSELLON", "xPOS")), 2);
  // The second write, spelled "Xpos", replaced the line in place and did not add another.
  EXPECT_EQ(ReadFile(userReg), kHeader + "\"XPos\"=dword:00000002\r\n");
}

TEST_F(StoreTest, ReadSettingOrKeepsAStoredEmptyString) {
  CreateKey();
  Write("TaskbarOffset", std::string());
  // An empty string that was stored is a value and beats the default. In the INI file an empty
  // value counts as missing instead.
  EXPECT_EQ(AsText(store.ReadSettingOr(kUser, kRootKey, "TaskbarOffset", std::string("Bottom;28"))), "");
}

TEST_F(StoreTest, NumbersAreRoundedHalfToEvenAndTooLargeOnesAreNotWritten) {
  CreateKey();
  // Ties go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. Elsewhere the nearest
  // number wins: -0.6 becomes -1.
  struct Case { double in; std::int32_t stored; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {7.4, 7}, {-0.6, -1}};
  for (auto c : cases) {
    store.WriteSetting(kUser, kRootKey, "Width", c.in);
    EXPECT_EQ(AsNumber(Read("Width")), c.stored) << c.in;
  }
  // Far above 2147483647, the largest number a signed 32-bit value can hold, so the write is
  // dropped and not clipped.
  store.WriteSetting(kUser, kRootKey, "Width", 1e12);
  EXPECT_EQ(AsNumber(Read("Width")), -1);  // the last value written stays
}

TEST_F(StoreTest, TextsRoundTripWithEscapesAndNeverSplitTheLine) {
  CreateKey();
  // Chosen for the escapes: a backslash before an n must not come back as a line break, one at the
  // end must not swallow the closing quote, and a header inside the text must not open a new key.
  const std::string texts[] = {
      "plain", "", "say \"hi\"", "C:\\Windows\\", "\\n is not a newline", "two\nlines\r\n[HKEY_CURRENT_USER\\X]",
      "caf\xC3\xA9 \xE2\x9C\x93", "trailing backslash\\", " blanks kept "};
  for (const std::string& t : texts) {
    Write("Text", t);
    EXPECT_EQ(AsText(Read("Text")), t);
  }
  // Nine writes leave a single line with the last text. Its blanks stay, because the quotes mark
  // where the value ends.
  EXPECT_EQ(ReadFile(userReg), kHeader + "\"Text\"=\" blanks kept \"\r\n");
  Write("Text", std::string("a\"b\\c\nd"));
  // Quotes and backslashes get a backslash in front, and the line break is stored as a backslash
  // and an n, which keeps the value on one line.
  EXPECT_EQ(ReadFile(userReg), kHeader + "\"Text\"=\"a\\\"b\\\\c\\nd\"\r\n");
  Write("Text", std::string("cut\0after", 9));
  EXPECT_EQ(AsText(Read("Text")), "cut");  // a string ends at its first NUL
}

// Each file holds one value "V" (or tries to); what reading it gives.
struct ParseCase {
  const char* what;
  std::string file;
  // 0 means the value was read, 2 that there is none, and -1 that a line for it exists but holds
  // no string or number the store can read.
  long status;     // of ReadRegValue
  RegValue value;  // of ReadSetting
};

class RegistryParse : public StoreTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(RegistryParse, ReadsAsFarAsItMakesSense) {
  WriteFile(userReg, GetParam().file);
  RegKey key = store.OpenKey(kUser, kRootKey);
  // Each case holds the key in some form, so a failure here concerns the key line and not the
  // value.
  ASSERT_TRUE(key.IsOpen());
  EXPECT_EQ(store.ReadRegValue(key, "V").status, GetParam().status);
  // ReadSetting gives the same empty value for a missing and an unreadable entry; the status above
  // tells them apart.
  EXPECT_EQ(Read("V"), GetParam().value);
}

const std::string K = kKeyLine;
// Numbers are hex and may be short, so "dword:10" is 16, but nine digits are refused. Among equal
// names the last line wins, also across two blocks of the same key, and a later deletion line
// removes the value; in the INI file the first one wins. Lines under a deletion header or another
// root do not count for the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryParse,
    ::testing::Values(
        ParseCase{"string", "REGEDIT4\r\n\r\n" + K + "\r\n\"V\"=\"x\"\r\n", 0, std::string("x")},
        ParseCase{"LF line ends", "REGEDIT4\n\n" + K + "\n\"V\"=\"x\"\n", 0, std::string("x")},
        ParseCase{"no final line end", K + "\n\"V\"=dword:10", 0, std::int32_t{16}},
        ParseCase{"blanks around", K + "\n  \"V\" = dword:0000000A  \n", 0, std::int32_t{10}},
        ParseCase{"upper-case dword", K + "\n\"V\"=DWORD:FFFFFFFE\n", 0, std::int32_t{-2}},
        ParseCase{"key in other case", "[hkey_current_user\\SOFTWARE\\Quorvane\\tessellon]\n\"v\"=\"x\"\n", 0,
                  std::string("x")},
        ParseCase{"hex value", K + "\n\"V\"=hex:01,02,\\\n  03,04\n", -1, {}},
        ParseCase{"expandable string", K + "\n\"V\"=hex(2):41,00\n", -1, {}},
        ParseCase{"dword too long", K + "\n\"V\"=dword:123456789\n", -1, {}},
        ParseCase{"dword not hex", K + "\n\"V\"=dword:12g4\n", -1, {}},
        ParseCase{"unterminated string", K + "\n\"V\"=\"abc\n", 2, {}},
        ParseCase{"unterminated name", K + "\n\"V=\"abc\"\n", 2, {}},
        ParseCase{"no equals sign", K + "\n\"V\" \"abc\"\n", 2, {}},
        ParseCase{"later duplicate wins", K + "\n\"V\"=\"a\"\n\"v\"=\"b\"\n", 0, std::string("b")},
        ParseCase{"second block of the key", K + "\n\"V\"=\"a\"\n[HKEY_CURRENT_USER\\Other]\n" + K + "\n\"V\"=\"b\"\n",
                  0, std::string("b")},
        ParseCase{"deleted by a later line", K + "\n\"V\"=\"a\"\n\"V\"=-\n", 2, {}},
        ParseCase{"other root", "[HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Tessellon]\n\"V\"=\"a\"\n" + K + "\n", 2, {}},
        ParseCase{"deletion block", K + "\n[-HKEY_CURRENT_USER\\Software\\Quorvane\\Tessellon]\n\"V\"=\"a\"\n", 2, {}},
        ParseCase{"key line without bracket", "[HKEY_CURRENT_USER\\Software\\Quorvane\\Tessellon\n\"V\"=\"a\"\n", 0,
                  std::string("a")},
        ParseCase{"byte-order mark", "\xEF\xBB\xBF" + K + "\n\"V\"=\"a\"\n", 0, std::string("a")},
        ParseCase{"NUL inside", K + "\n\"V\"=\"a" + std::string(1, '\0') + "b\"\n", 0, std::string("a")},
        ParseCase{"other escapes stay", K + "\n\"V\"=\"a\\tb\"\n", 0, std::string("a\\tb")}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in these names, so "LF line ends"
      // becomes "LF_line_ends". Two cases whose names become equal this way would clash.
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(StoreTest, ReadRegValueStatuses) {
  // Opening a key that does not exist gives a closed key, and reading through it reports that, not
  // a missing value.
  EXPECT_EQ(store.ReadRegValue(store.OpenKey(kUser, kRootKey), "V").status, kRegBadKey);
  CreateKey();
  RegKey key = store.OpenKey(kUser, kRootKey);
  EXPECT_EQ(store.ReadRegValue(key, "V").status, kRegNotFound);
  // The type asked for decides how the value is stored, not the type passed in: the text "12"
  // becomes the number 12, and below, -3 becomes the text "-3".
  EXPECT_EQ(store.WriteRegValue(key, "V", RegType::Number, std::string("12")), kRegOk);
  RegRead read = store.ReadRegValue(key, "V");
  EXPECT_EQ(read.status, kRegOk);
  EXPECT_EQ(read.value, RegValue(std::int32_t{12}));
  EXPECT_EQ(store.WriteRegValue(key, "T", RegType::String, std::int32_t{-3}), kRegOk);
  EXPECT_EQ(store.ReadRegValue(key, "T").value, RegValue(std::string("-3")));
}

TEST_F(StoreTest, WritesKeepEverythingElseOfTheFile) {
  // Mixes a comment, a foreign key, a value type the store cannot read, a junk line and a last
  // line without an end. A rewrite from parsed values would lose some of these.
  const std::string before =
      "REGEDIT4\n\n; a comment\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"1\"\n\n" + K +
      "\n\"Bin\"=hex:01,02,\\\n  03,04\n\"XPos\"=dword:00000001\njunk line \x01\xFF\n\n"
      "[HKEY_CURRENT_USER\\Software\\Next]\n\"B\"=\"2\"";
  WriteFile(userReg, before);
  Write("XPos", std::int32_t{2});
  Write("New", std::string("n"));
  // Two things differ from before: the number in XPos, and the new line, which follows the last
  // line of its block and comes before the blank one.
  EXPECT_EQ(ReadFile(userReg),
            "REGEDIT4\n\n; a comment\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"1\"\n\n" + K +
                "\n\"Bin\"=hex:01,02,\\\n  03,04\n\"XPos\"=dword:00000002\njunk line \x01\xFF\n\"New\"=\"n\"\n\n"
                "[HKEY_CURRENT_USER\\Software\\Next]\n\"B\"=\"2\"");
  // A value of another type is replaced whole, continuation lines included.
  Write("Bin", std::int32_t{3});
  // If only the first line of Bin were replaced, its second line would be left behind as junk.
  EXPECT_EQ(ReadFile(userReg).find("03,04"), std::string::npos);
  EXPECT_EQ(AsNumber(Read("Bin")), 3);
}

TEST_F(StoreTest, ANewKeyIsAppendedAsItsOwnBlock) {
  WriteFile(userReg, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"1\"");
  CreateKey();
  Write("XPos", std::int32_t{0});
  // The last line first gets the end it lacked, then a blank line separates the blocks. The new
  // lines end in LF like the rest of the file.
  EXPECT_EQ(ReadFile(userReg), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"1\"\n\n" + K +
                                   "\n\"XPos\"=dword:00000000\n");
}

TEST_F(StoreTest, TheSystemFileIsReadOnly) {
  const std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tool]\r\n\"Path\"=\"/usr/bin/tool\"\r\n";
  WriteFile(systemReg, text);
  EXPECT_EQ(AsText(store.ReadSetting(RegRoot::LocalMachine, "Software\\Tool", "path")), "/usr/bin/tool");
  RegKey key = store.OpenKey(RegRoot::LocalMachine, "Software\\Tool");
  // A low-level write reports the refusal, while creating a key below has no result and simply
  // leaves the file as it was.
  EXPECT_EQ(store.WriteRegValue(key, "Path", RegType::String, std::string("x")), kRegAccessDenied);
  store.CreateSettingsKey(RegRoot::LocalMachine, "Software\\New");
  EXPECT_EQ(ReadFile(systemReg), text);
  EXPECT_TRUE(IsEmpty(Read("Path")));  // the roots are separate files
}

TEST_F(StoreTest, AKeyPathWithALineBreakIsRefused) {
  // Written as it stands, this path would put a second header line into the file, so the call
  // creates nothing at all.
  store.CreateSettingsKey(kUser, "Software\n[HKEY_CURRENT_USER\\Evil]");
  EXPECT_FALSE(std::filesystem::exists(userReg));
}

TEST_F(StoreTest, AnEditorsChangeIsSeenAtOnce) {
  CreateKey();
  Write("AutoHide", std::string("ON"));
  EXPECT_EQ(AsText(Read("AutoHide")), "ON");
  // Same size, same inode, at once: within one tick of the file clock.
  std::string text = ReadFile(userReg);
  // Both texts are four characters long with their quotes, so the size of the file does not give
  // the change away.
  text.replace(text.find("\"ON\""), 4, "\"NO\"");
  Overwrite(userReg, text);
  EXPECT_EQ(AsText(Read("AutoHide")), "NO");
  // Replaced by rename, as most editors save.
  WriteFile(userReg + ".new", kHeader + "\"AutoHide\"=\"ZZ\"\r\n");
  std::filesystem::rename(userReg + ".new", userReg);
  EXPECT_EQ(AsText(Read("AutoHide")), "ZZ");
  // Replaced while a second link keeps the old file alive.
  std::filesystem::create_hard_link(userReg, dir.File("backup.reg"));
  Age(userReg, 60);
  EXPECT_EQ(AsText(Read("AutoHide")), "ZZ");
  WriteFile(userReg + ".new", kHeader + "\"AutoHide\"=\"YY\"\r\n");
  // The second link keeps the old inode in use, so the new file cannot be given the same inode
  // number.
  std::filesystem::rename(userReg + ".new", userReg);
  EXPECT_EQ(AsText(Read("AutoHide")), "YY");
  std::filesystem::remove(userReg);
  // A deleted file must not go on being answered from what was read earlier, and the one created
  // next must be picked up again.
  EXPECT_TRUE(IsEmpty(Read("AutoHide")));
  WriteFile(userReg, kHeader + "\"AutoHide\"=\"XX\"\r\n");
  EXPECT_EQ(AsText(Read("AutoHide")), "XX");
}

TEST_F(StoreTest, AnOldFileChangedWithItsTimeSetBackIsStillSeen) {
  CreateKey();
  Write("AutoHide", std::string("ON"));
  Age(userReg, 60);
  EXPECT_EQ(AsText(Read("AutoHide")), "ON");  // known with an old modification time
  struct stat before;
  ASSERT_EQ(::stat(userReg.c_str(), &before), 0);
  std::string text = ReadFile(userReg);
  text.replace(text.find("\"ON\""), 4, "\"NO\"");
  Overwrite(userReg, text);
  // Access time first, then modification time, the order utimensat expects.
  struct timespec times[2] = {before.st_atim, before.st_mtim};
  // Same size, inode and mtime; the change time, which no call can set back, still moves.
  ASSERT_EQ(::utimensat(AT_FDCWD, userReg.c_str(), times, 0), 0);
  EXPECT_EQ(AsText(Read("AutoHide")), "NO");
}

// A file as an editor or a crash may leave it; writing "New" must leave what "V" reads as it was.
TEST_F(StoreTest, AWriteNeverChangesWhatTheOtherLinesMean) {
  // Each file ends in a way that an added line could disturb. After the trailing backslash, a line
  // put straight behind it would be read as more hex data; after a lone CR, the added text must
  // not turn that CR into part of the value.
  struct Case { const char* what; std::string file; } cases[] = {
      {"hex continuation at the end of the file", "REGEDIT4\r\n\r\n" + K + "\r\n\"V\"=hex:01,02,\\"},
      {"the same after a lone CR", "REGEDIT4\r\n\r\n" + K + "\r\n\"V\"=hex:01,02,\\\r"},
      {"lone CR after a number", "REGEDIT4\n\n" + K + "\n\"V\"=dword:0000002a\r"},
      {"lone CR after a string", "REGEDIT4\n\n" + K + "\n\"V\"=\"x\"\r"},
      {"lone CR after the key line", "REGEDIT4\n\n" + K + "\r"},
  };
  for (const auto& c : cases) {
    WriteFile(userReg, c.file);
    RegKey key = store.OpenKey(kUser, kRootKey);
    // Taken before the write and compared afterwards, so a value that cannot be read must stay
    // unreadable in the same way.
    const RegRead before = store.ReadRegValue(key, "V");
    EXPECT_EQ(store.WriteRegValue(key, "New", RegType::String, std::string("n")), kRegOk) << c.what;
    EXPECT_EQ(AsText(Read("New")), "n") << c.what;
    const RegRead after = store.ReadRegValue(key, "V");
    EXPECT_EQ(after.status, before.status) << c.what;
    EXPECT_EQ(after.value, before.value) << c.what;
    // The old bytes come first and unchanged, so whatever separates the new line from them is an
    // addition.
    EXPECT_TRUE(ReadFile(userReg).starts_with(c.file)) << c.what;
  }
  // The file from the last case has no V at all, hence zero.
  EXPECT_EQ(AsNumber(Read("V")), 0);
  WriteFile(userReg, "REGEDIT4\n\n" + K + "\n\"V\"=dword:0000002a\r");
  EXPECT_EQ(AsNumber(Read("V")), 42);  // a CR at the very end ends the line, as CR LF would
}

TEST_F(StoreTest, KeyPathsAreNormalisedOnceAndForAll) {
  const std::string paths[] = {"A \\", "\\ A\\ ", " \\\\A\\\\ ", "A\t\\\t", "\\\\"};
  for (const std::string& path : paths) {
    // A second pass must find nothing left to strip. Blanks and backslashes alternate in these
    // paths, so removing each kind once would turn "A \" into "A " and need another round.
    const std::string_view once = NormalisedKeyPath(path);
    EXPECT_EQ(NormalisedKeyPath(once), once) << path;
  }
  // Created twice: if the second call did not recognise the path as the first one stored it, the
  // file compared below would hold two blocks.
  for (int i = 0; i < 2; ++i) store.CreateSettingsKey(kUser, "Software\\A \\");
  EXPECT_TRUE(store.OpenKey(kUser, "Software\\A \\").IsOpen());
  EXPECT_TRUE(store.OpenKey(kUser, "software\\a").IsOpen());
  EXPECT_EQ(ReadFile(userReg), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n");
  WriteFile(userReg, "[HKEY_CURRENT_USER\\A \\B\\ \\C]\r\n");  // a parent is found as normalised
  for (const char* parent : {"A", "A \\B", "A \\B\\", "A \\B\\ \\C"})
    EXPECT_TRUE(store.OpenKey(kUser, parent).IsOpen()) << parent;
}

TEST_F(StoreTest, AValueNameEndsAtItsFirstNulAndAStoredOneIsNeverRenamed) {
  const std::string nul(1, '\0');
  const std::string file = kHeader + "\"A" + nul + "B\"=\"1\"\r\n";
  WriteFile(userReg, file);
  // The name is cut to "A" before it is looked up. The stored name with the NUL is a different
  // one, so a new line is added and the old one stays.
  Write("A" + nul + "B", std::string("3"));
  EXPECT_TRUE(ReadFile(userReg).starts_with(file));  // the stored line stays as it was
  // The name asked for is cut in the same way, so it finds the new "A" and not the stored line
  // that looks like an exact match.
  EXPECT_EQ(AsText(Read("A" + nul + "B")), "3");
  EXPECT_EQ(AsText(Read("A")), "3");
}

TEST_F(StoreTest, AKeyLineOfManySegmentsIsReadInLinearTime) {
  std::string deep = std::string(kRootKey);
  // Adds 40,000 levels of two characters each, about 80,000 characters in one key line.
  for (int i = 0; i < 40'000; ++i) deep += "\\s";
  WriteFile(userReg, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + deep + "]\r\n\"V\"=\"x\"\r\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(AsText(store.ReadSetting(kUser, deep, "V")), "x");
  // Measured around the first read alone, the one that has to take in the file.
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(store.OpenKey(kUser, deep.substr(0, deep.size() / 2)).IsOpen());
  EXPECT_FALSE(store.OpenKey(kUser, deep + "\\t").IsOpen());
  // Copying the path of each parent would move about 40,000 times 40,000 characters, or 1.6
  // billion. The limit is meant to catch such growth with the square of the depth, not small
  // slowdowns.
  EXPECT_LT(took, std::chrono::seconds(1));
  std::printf("a key line of 40,000 segments: %.1f ms\n",
              std::chrono::duration<double, std::milli>(took).count());
}

TEST_F(StoreTest, GarbageNeverCrashesAndReadableValuesSurviveAWrite) {
  std::mt19937 random(7);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(random() % 256);
  const std::string good = K + "\r\n\"Keep\"=\"me\"\r\n";
  // Covers junk alone, before and after good lines, a huge run of brackets, and an unfinished name
  // of 20 million backslashes, each of which could be an escape.
  const std::string inputs[] = {junk, junk + "\n" + good, good + junk, std::string(20'000'000, '['),
                                good + "\"" + std::string(20'000'000, '\\'), std::string(1000, '\0') + "\n" + good};
  for (const std::string& input : inputs) {
    WriteFile(userReg, input);
    store.ReadSetting(kUser, kRootKey, "Keep");
    // Where the input lacks the key, this write need not store anything; it just has to return.
    Write("Added", std::string("x"));
    // Values are checked where the good block is present unbroken, as the other inputs promise
    // nothing to read.
    if (input.find(good) != std::string::npos) {
      EXPECT_EQ(AsText(Read("Keep")), "me");
      EXPECT_EQ(AsText(Read("Added")), "x");
    }
  }
}

}  // namespace
}  // namespace tess::test
