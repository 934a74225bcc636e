/*
 * Pins down how INI files are read and written: number parsing, defaults written back, trimming,
 * escaping, repeated names, line ends and batches. Most tests write a file as raw text, act on it
 * through the fixture's ProfileFile, and compare the returned values or the file's exact bytes.
 * The fixture's store matters where a list takes its length from the registry. The last test works
 * on IniDocument directly and compares one batch with the same edits made singly.
 */
#include <random>

#include "StoreFixture.h"
#include "store/AtomicFile.h"
#include "store/IniDocument.h"

namespace tess::test {
namespace {

// Shortens calls on the fixture's own INI file. Get may change the file, because a non-empty
// fallback is written back; Peek does not, so tests use it where the file must stay as it is.
class Profile : public StoreTest {
 protected:
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback = "") {
    return profile.GetINIString(section, key, fallback, ini);
  }
  std::string Peek(std::string_view section, std::string_view key) {
    return profile.PeekINIString(section, key, "", ini);
  }
  void Put(std::string_view section, std::string_view key, std::string_view value) {
    profile.WriteINIString(section, key, value, ini);
  }
};

// A number that is not negative gets a blank where the minus would stand, which is why written
// defaults look like "State= 5".
TEST(NumberText, KeepsAPlaceForTheSign) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-5), "-5");
}

TEST_F(Profile, GetINIIntReadsThePlatformsWay) {
  // Reading stops at the first character that is no digit, so "12abc" gives 12 and "2.5" gives 2.
  // Text without a leading number gives 0, not the fallback; only an empty value gives the
  // fallback. 4294967297 is 2^32 + 1, and its low 32 bits are 1.
  struct Case { const char* stored; int fallback; int result; } cases[] = {
      {"12", 0, 12}, {" 12 ", 0, 12}, {"-7", 0, -7}, {"+3", 0, 3}, {"12abc", 0, 12}, {"abc", 9, 0},
      {"", 9, 9},   {"2.5", 0, 2},   {"4294967297", 0, 1}};
  for (auto c : cases) {
    WriteFile(ini, std::string("[R]\nState=") + c.stored + "\n");
    EXPECT_EQ(profile.GetINIInt("R", "State", c.fallback, ini), c.result) << c.stored;
    EXPECT_EQ(ReadFile(ini), std::string("[R]\nState=") + c.stored + "\n") << "nothing written back";
  }
}

// A stored -1 stands for "not set": the caller gets the default, and the default replaces the -1
// in the file.
TEST_F(Profile, GetINIIntWritesTheDefaultBackOverMinusOne) {
  struct Case { int fallback; const char* written; } cases[] = {{0, "State= 0"}, {5, "State= 5"}, {-3, "State=-3"}};
  for (auto c : cases) {
    WriteFile(ini, "[R]\r\nState=-1\r\nLeft=5\r\n");
    // Section and key are asked for in another case than the file's; the rewritten line must keep
    // the file's spelling.
    EXPECT_EQ(profile.GetINIInt("r", "STATE", c.fallback, ini), c.fallback);
    EXPECT_EQ(ReadFile(ini), std::string("[R]\r\n") + c.written + "\r\nLeft=5\r\n");
  }
  // A missing key yields the default and writes nothing.
  EXPECT_EQ(profile.GetINIInt("R", "Visible", 4, ini), 4);
  // The file still holds the -3 left by the last pass of the loop above.
  EXPECT_EQ(profile.GetINIInt("Missing", "Visible", 0, ini), 0);
  EXPECT_EQ(ReadFile(ini), "[R]\r\nState=-3\r\nLeft=5\r\n");
}

TEST_F(Profile, GetINIStringWritesANonEmptyDefaultBack) {
  // An empty default leaves nothing to store, so not even the file is created.
  EXPECT_EQ(Get("AutoPlace", "Window 1"), "");
  EXPECT_FALSE(std::filesystem::exists(ini));
  EXPECT_EQ(Get("AutoPlace", "Window 1", "Untitled"), "Untitled");
  EXPECT_EQ(ReadFile(ini), "[AutoPlace]\r\nWindow 1=Untitled\r\n");
  // A key present but empty counts as missing.
  WriteFile(ini, "[AutoPlace]\nWindow 1=\n");
  EXPECT_EQ(Get("AutoPlace", "Window 1", "D"), "D");
  // The new value takes the file's LF ends, while the file created from nothing above got CR LF.
  EXPECT_EQ(ReadFile(ini), "[AutoPlace]\nWindow 1=D\n");
  // PeekINIString never writes.
  EXPECT_EQ(profile.PeekINIString("AutoPlace", "Window 2", "P", ini), "P");
  EXPECT_EQ(ReadFile(ini), "[AutoPlace]\nWindow 1=D\n");
}

TEST_F(Profile, ValuesAreReadIntoA255CharacterBuffer) {
  const std::string longValue(300, 'x');
  Put("S", "K", longValue);
  // One of the 255 places is taken by the terminating NUL, which leaves 254 for text. The file
  // itself may hold more; the cut is made on reading.
  EXPECT_EQ(Get("S", "K"), std::string(254, 'x'));
  EXPECT_EQ(Peek("S", "K").size(), 254u);
  // A cut never splits a character: 253 bytes and a two-byte letter give 253 bytes.
  Put("S", "U", std::string(253, 'y') + "\xC3\xA9");
  // 253 + 2 is 255 bytes, one too many. Cutting at 254 would leave the lone lead byte C3, so the
  // whole letter is dropped.
  EXPECT_EQ(Get("S", "U"), std::string(253, 'y'));
}

TEST_F(Profile, NamesIgnoreCaseAndBlanksAroundNamesAndValuesAreTrimmed) {
  // Blanks stand inside the brackets, around the equals sign and at the line ends. The last two
  // lines must yield no key: one has no equals sign, the other is a comment.
  WriteFile(ini, "; comment\n  [ Untitled - Notepad ]  \n  Left  =  10  \n\tTop\t=\t20\t\nnot a key\n;Width=1\n");
  EXPECT_EQ(Get("untitled - NOTEPAD", "LEFT"), "10");
  EXPECT_EQ(Get(" Untitled - Notepad ", " top "), "20");
  EXPECT_EQ(Peek("Untitled - Notepad", "Width"), "");
  EXPECT_EQ(Peek("Untitled - Notepad", "not a key"), "");
}

TEST_F(Profile, TheFirstOfTwoEqualSectionsOrKeysIsRead) {
  WriteFile(ini, "[S]\nK=1\nk=2\n[s]\nK=3\nJ=4\n");
  EXPECT_EQ(Get("S", "K"), "1");
  // A second section of the same name is not merged into the first: J exists only there and is not
  // found.
  EXPECT_EQ(Peek("S", "J"), "");
}

TEST_F(Profile, WritesChangeOnlyTheirLineAndKeepTheFilesLineEnds) {
  const std::string before = "; top\n[A]\nKey=1\n\n; about B\n[B]\nX=1\n";
  WriteFile(ini, before);
  Put("a", "KEY", "2");         // replaced, the key keeps its spelling
  Put("A", "New", " 5");        // added after the section's last key
  Put("C", "Z", "z");           // a new section at the end
  // The added key lands before the blank line and the comment that lead into [B], and the new
  // section is set off by a blank line of its own.
  EXPECT_EQ(ReadFile(ini), "; top\n[A]\nKey=2\nNew= 5\n\n; about B\n[B]\nX=1\n\n[C]\nZ=z\n");
  // The stored value is " 5"; the blank is trimmed on reading.
  EXPECT_EQ(Get("A", "New"), "5");
}

TEST_F(Profile, AFileWithoutAFinalLineEndGetsOneBeforeAnAddedLine) {
  WriteFile(ini, "[A]\r\nK=1");
  Put("A", "L", "2");
  // The missing end is supplied as CR LF, like the file's first line; otherwise the new key would
  // run on into K's value.
  EXPECT_EQ(ReadFile(ini), "[A]\r\nK=1\r\nL=2\r\n");
}

TEST_F(Profile, ALoneCrAtTheEndIsALineEndAndStaysOneAfterAWrite) {
  // The lone CR follows LF lines, CR LF lines and a bare header. In the last case there is no K,
  // so the value compared before and after is empty.
  const std::string files[] = {"[A]\nK=1\r", "[A]\r\nK=1\r", "[A]\r"};
  for (const std::string& file : files) {
    WriteFile(ini, file);
    const std::string before = Peek("A", "K");
    Put("A", "L", "2");
    EXPECT_EQ(Peek("A", "K"), before);
    EXPECT_EQ(Peek("A", "L"), "2");
    // The old bytes must stand unchanged in front, so the lone CR is neither dropped nor
    // rewritten.
    EXPECT_TRUE(ReadFile(ini).starts_with(file));
  }
  WriteFile(ini, "[A]\nK=1\r");
  EXPECT_EQ(Peek("A", "K"), "1");
}

TEST_F(Profile, EscapedNamesWithBlanksAtTheirEndsAreFoundTrimmed) {
  // A leading "%~" marks a name as escaped and %3B is a semicolon, so the header decodes to " S;
  // ". Blanks must be trimmed after decoding too, or "S;" would not match.
  WriteFile(ini, "[%~ S%3B ]\n%~ k =1\n");
  EXPECT_EQ(Peek("S;", "k"), "1");
  profile.SelectINISection("S;", ini);
  std::vector<std::pair<std::string, std::string>> pairs;
  ASSERT_EQ(profile.GetINISection(pairs), 1);
  EXPECT_EQ(pairs.front().first, "k");
}

TEST_F(Profile, DeletingKeysAndSections) {
  WriteFile(ini, "[A]\nK=1\nL=2\nk=3\n[B]\nM=4\n; kept\n[a]\nK=5\n[C]\nN=6\n");
  profile.DeleteINIKey("A", "k");
  // Both K and k leave the first [A], but the K in the later [a] stays: deleting a key touches
  // only the first section of that name.
  EXPECT_EQ(ReadFile(ini), "[A]\nL=2\n[B]\nM=4\n; kept\n[a]\nK=5\n[C]\nN=6\n");
  profile.SelectINISection("  a  ", ini);
  // Deleting a section, by contrast, removes each one of that name, here [A] and [a]. The comment
  // between them belongs to [B] and survives.
  profile.DeleteINISection();
  EXPECT_EQ(ReadFile(ini), "[B]\nM=4\n; kept\n[C]\nN=6\n");
  // Deleting from a section that does not exist leaves the file as it was.
  profile.DeleteINIKey("Missing", "K");
  EXPECT_EQ(ReadFile(ini), "[B]\nM=4\n; kept\n[C]\nN=6\n");
}

TEST_F(Profile, GetINISectionListsThePairsInFileOrder) {
  WriteFile(ini, "[Rule]\nState=1\nLeft=\nTop= 20\nstate=9\n[Next]\nX=1\n");
  // The blanks around the section name and the path are trimmed before use.
  profile.SelectINISection(" Rule ", " " + ini + " ");
  std::vector<std::pair<std::string, std::string>> pairs{{"stale", "x"}};
  // The second "state" repeats a name already listed and is left out, so three pairs remain. The
  // stale entry must be gone too.
  EXPECT_EQ(profile.GetINISection(pairs), 3);
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"State", "1"}, {"Left", ""}, {"Top", "20"}}));
  // Takes no section or file: it reads from the ones selected above.
  EXPECT_EQ(profile.GetINIValue("top", "d"), "20");
  EXPECT_EQ(profile.GetINIValue("Left", "d"), "");   // present but empty
  EXPECT_EQ(profile.GetINIValue("Width", "d"), "d");  // missing
}

TEST_F(Profile, KeyNamesPastThe4096CharacterBufferAreLost) {
  // 40 names of 99 characters take 4000 with their NULs; the 41st is cut to fit.
  std::vector<std::string> names;
  // The last two letters run from AA to BX, so the 50 names differ and none is dropped as a
  // repeat.
  for (int i = 0; i < 50; ++i) names.push_back(std::string(97, 'k') + char('A' + i / 26) + char('A' + i % 26));
  auto listed = ProfileFile::KeyNameBuffer(names);
  ASSERT_EQ(listed.size(), 41u);
  EXPECT_EQ(listed[39], names[39]);
  // After 40 names 96 places are left. One goes to the cut name's own NUL and one to the NUL that
  // closes the list, which leaves 94 characters.
  EXPECT_EQ(listed[40], names[40].substr(0, 4095 - 4000 - 1));

  std::string text = "[Big]\n";
  for (auto& n : names) text += n + "=v\n";
  WriteFile(ini, text);
  profile.SelectINISection("Big", ini);
  std::vector<std::pair<std::string, std::string>> pairs;
  // The section listing passes through the same buffer, so it reports 41 pairs although the file
  // holds 50 keys.
  EXPECT_EQ(profile.GetINISection(pairs), 41);
  EXPECT_EQ(pairs[39].second, "v");
  EXPECT_EQ(pairs[40].second, "");  // the cut name is no key
}

TEST_F(Profile, LoadINIListReadsTheNumberedKeysOfTheRegistryCount) {
  WriteFile(ini, "[AutoPlace]\nWindow 1=Alpha\nWindow 2=\nWindow 3=Gamma\nWindow 4=Stray\n");
  // Without a count in the registry the list is empty, even though the numbered keys exist.
  EXPECT_TRUE(profile.LoadINIList("TotalToAutoPlace", "AutoPlace", "Window").empty());
  CreateKey();
  // A count of 3 reads Window 1 to Window 3. The empty second entry keeps its place, and Window 4
  // lies past the count.
  Write("TotalToAutoPlace", std::int32_t{3});
  EXPECT_EQ(profile.LoadINIList("totaltoautoplace", "AutoPlace", "Window"),
            (std::vector<std::string>{"Alpha", "", "Gamma"}));
  // Cut to 16 bits, 70000 would become 4464 entries; the value is refused instead.
  Write("TotalToAutoPlace", std::int32_t{70000});  // not a 16-bit count
  EXPECT_TRUE(profile.LoadINIList("TotalToAutoPlace", "AutoPlace", "Window").empty());
}

// Names and values that the format cannot hold as written: each reads back as it was
// written, and the file keeps exactly the sections and keys that were written.
TEST_F(Profile, NoTextCanAddLinesOrSections) {
  // The text with a NUL is built with an explicit length of 10, since a plain literal would end at
  // the NUL.
  const std::string texts[] = {"line\nbreak",
                               "cr\rhere",
                               "x\r\n[Injected]\r\nState=3",
                               std::string("nul\0inside", 10),
                               "a]b",
                               "k=v",
                               ";comment",
                               "[section",
                               "%~looks escaped",
                               "100% sure",
                               "tab\tinside",
                               "caf\xC3\xA9"};
  // Each text serves as section, key and value at once, and again as key and value among the
  // others in one shared section, where a badly escaped one could disturb its neighbours.
  for (const std::string& t : texts) {
    Put(t, t, t);
    Put("AutoPlace", t, t);
  }
  for (const std::string& t : texts) {
    EXPECT_EQ(Get(t, t), t);
    EXPECT_EQ(Get("AutoPlace", t), t);
    profile.SelectINISection(t, ini);
    std::vector<std::pair<std::string, std::string>> pairs;
    ASSERT_EQ(profile.GetINISection(pairs), 1);
    EXPECT_EQ(pairs[0], std::make_pair(t, t));
  }
  const std::string file = ReadFile(ini);
  size_t lines = 0, headers = 0;
  for (size_t at = 0; (at = file.find('\n', at)) != std::string::npos; ++at) {
    ++lines;
    // A line that starts with a bracket counts as a header, so a key such as "[section" has to be
    // stored escaped or the count below comes out too high.
    if (at + 1 < file.size() && file[at + 1] == '[') ++headers;
  }
  const size_t sections = std::size(texts) + 1;
  // The scan sees only headers that follow a line feed, so one on the very first line is added
  // here.
  EXPECT_EQ(headers + (file.front() == '[' ? 1 : 0), sections);
  // Twelve texts and the shared section make 13 headers, 24 key lines and 12 blank lines between
  // sections: 49 in all. A raw line break in any text would raise the number.
  EXPECT_EQ(lines, sections + 2 * std::size(texts) + (sections - 1));  // headers, keys, blank lines
  EXPECT_NE(file.find("[100% sure]\r\n100% sure=100% sure\r\n"), std::string::npos);  // stored as written
  EXPECT_NE(file.find("[;comment]"), std::string::npos);
}

TEST(IniEncoding, OrdinaryTextIsStoredAsWritten) {
  // What needs escaping depends on the place: a closing bracket only matters in a section name, a
  // semicolon at the start of a key. Text that itself begins with "%~" is escaped so that it is
  // not mistaken for the mark.
  struct Case { const char* text; IniPart part; const char* stored; } cases[] = {
      {"Untitled - Notepad", IniPart::Section, "Untitled - Notepad"},
      {"[x", IniPart::Section, "[x"},
      {"a]b", IniPart::Section, "%~a%5Db"},
      {"Window 1", IniPart::Key, "Window 1"},
      {"a]b", IniPart::Key, "a]b"},
      {";k", IniPart::Key, "%~%3Bk"},
      {"a=b", IniPart::Value, "a=b"},
      {" 5", IniPart::Value, " 5"},
      {"a\nb", IniPart::Value, "%~a%0Ab"},
      {"%~", IniPart::Value, "%~%25~"},
  };
  for (auto c : cases) {
    EXPECT_EQ(EncodeIni(c.text, c.part), c.stored) << c.text;
    // Trimming before decoding repeats what a reader does with the line, so " 5" is expected back
    // as "5".
    EXPECT_EQ(DecodeIni(ascii::Trimmed(EncodeIni(c.text, c.part))), ascii::Trimmed(c.text)) << c.text;
  }
  EXPECT_EQ(DecodeIni("%~bad%zz%4"), "bad%zz%4");  // a hand-made escape that is no escape stays
}

TEST_F(Profile, AnEditorsChangeIsSeenAtOnce) {
  Put("Rule", "State", "1");
  EXPECT_EQ(profile.GetINIInt("Rule", "State", 0, ini), 1);
  std::string text = ReadFile(ini);
  // Both texts are seven characters long, which keeps the file size the same and leaves only the
  // content to tell the change by.
  text.replace(text.find("State=1"), 7, "State=2");
  Overwrite(ini, text);  // same size, same inode, within one tick of the file clock
  EXPECT_EQ(profile.GetINIInt("Rule", "State", 0, ini), 2);
  // Gives the file a modification time a minute back and reads it once in that state; the next
  // overwrite must still be noticed.
  Age(ini, 60);
  EXPECT_EQ(profile.GetINIInt("Rule", "State", 0, ini), 2);
  text.replace(text.find("State=2"), 7, "State=3");
  Overwrite(ini, text);
  EXPECT_EQ(profile.GetINIInt("Rule", "State", 0, ini), 3);
}

TEST_F(Profile, GarbageNeverCrashesAndReadableEntriesSurviveAWrite) {
  // The fixed seed produces the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(11);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(random() % 256);
  const std::string good = "\n[Keep]\nK=me\n";
  const std::string inputs[] = {junk,
                                junk + good,
                                "[no closing bracket\nK=1" + good,
                                std::string(20'000'000, 'x') + good,
                                "[Keep]\nK=me\nBig=" + std::string(20'000'000, '=') + "\n",
                                std::string(5000, '\0') + good,
                                "\xFF\xFE[\x80\x81]\n\xC0=\xC1" + good};
  for (const std::string& input : inputs) {
    WriteFile(ini, input);
    // The result is ignored because junk has no defined answer; the call only has to return.
    Peek("Keep", "K");
    Put("Added", "A", "x");
    // Only inputs that contain the intact entry can be asked for it. It is read after the write,
    // so this also shows that the write did not lose it.
    if (input.find("[Keep]\nK=me") != std::string::npos) {
      EXPECT_EQ(Peek("Keep", "K"), "me");
    }
    EXPECT_EQ(Peek("Added", "A"), "x");
    // The old bytes must appear as one unbroken run, so the added section may only come before or
    // after them.
    EXPECT_NE(ReadFile(ini).find(input), std::string::npos);  // nothing of the old file lost
  }
  WriteFile(ini, "[no closing bracket\nK=1\n");
  // A header without its closing bracket still opens a section.
  EXPECT_EQ(Peek("no closing bracket", "K"), "1");
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

// What a file means: every section and key as read, in order.
std::vector<std::string> Meaning(const std::string& path) {
  IniDocument doc(path);
  doc.Refresh();
  std::vector<std::string> out;
  // Find's result is used unchecked, which relies on each name that KeyNames lists being found
  // again.
  for (const std::string& s : doc.SectionNames())
    for (const std::string& k : doc.KeyNames(s)) out.push_back(s + "|" + k + "=" + *doc.Find(s, k));
  return out;
}

// One batch means what the same edits made one by one mean, on a file with comments,
// repeated sections and keys, CR LF ends and no end on its last line; and it replaces the
// file once.
TEST_F(Profile, ABatchMeansWhatItsEditsOneByOneMean) {
  const std::string text =
      "; kept\r\n[AutoPlace]\r\nWindow 1=a\r\nWindow 2=b\r\nwindow 1=dup\r\n\r\n[a]\r\nLeft=1\r\n"
      "[B]\r\nTop=2\r\n; note\r\n[a]\r\nLeft=9\r\n[Other]\r\nKeep=yes";
  // The edits overlap on purpose. Window 2 is dropped and then written, [a] is dropped and then
  // refilled, and "New [one]" is written twice in different case, so the later w must win over v.
  IniBatch batch;
  batch.dropSections = {"A", "gone"};
  batch.dropKeys = {{"autoplace", "Window 2"}, {"B", "nothing"}};
  batch.writes = {{"AutoPlace", "Window 1", "x"}, {"AutoPlace", "Window 2", "y"}, {"AutoPlace", "Window 3", "z"},
                  {"a", "Left", "5"},           {"b", "top", "3"},            {"b", "Width", "%~odd\nvalue"},
                  {"New [one]", "Key=", "v"},   {"new [ONE]", "key=", "w"},   {"a", "Top", "6"}};
  const std::string batched = dir.File("batched.ini"), oneByOne = dir.File("one-by-one.ini");
  WriteFile(batched, text);
  WriteFile(oneByOne, text);
  {
    // Sections go first, then keys, then writes. With the writes first, the new Window 2 and the
    // new [a] would be deleted again.
    IniDocument doc(oneByOne);
    for (const auto& s : batch.dropSections) doc.DeleteSection(s);
    for (const auto& k : batch.dropKeys) doc.DeleteKey(k.section, k.key);
    for (const auto& w : batch.writes) doc.Write(w.section, w.key, w.value);
  }
  int replacements = 0;
  // Answers true from the second Create step on, so a batch that replaced the file twice would
  // fail. It is set only now because the single edits above may replace their file many times.
  SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > 1; });
  const bool applied = IniDocument(batched).Apply(batch);
  // The hook refers to a local counter, so it must be gone before the test returns.
  SetWriteFaultForTesting(nullptr);
  EXPECT_TRUE(applied);
  EXPECT_EQ(Meaning(batched), Meaning(oneByOne));
  EXPECT_NE(ReadFile(batched).find("; kept\r\n"), std::string::npos);
  // The last line had no end in the original text; the sections added after it require one.
  EXPECT_NE(ReadFile(batched).find("Keep=yes\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tess::test
