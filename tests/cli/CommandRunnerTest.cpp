// The command line's core on the in-memory desktop, through the object a run without a
// window builds (HeadlessProgram): its settings live in a private folder.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

#include "cli/HeadlessProgram.h"
#include "cli/RulesFile.h"
#include "operations/HiddenWindows.h"
#include "store/AtomicFile.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "store/Paths.h"
#include "support/TestSupport.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::cli {
namespace {

// The settings, rules and error log in a private folder, set before the program is built.
struct PrivateFiles {
  // The member dir already exists when this body runs, and the whole struct is a base of the
  // fixture, so the variables are set before the fixture's own program member is built. The final
  // 1 makes setenv replace a value inherited from the developer's shell.
  PrivateFiles() {
    setenv("TESSELLON_WINDIR", dir.File("windows").c_str(), 1);
    setenv("TESSELLON_PROGRAMDIR", dir.File("program").c_str(), 1);
    setenv("TESSELLON_SYSTEM_REG", dir.File("system.reg").c_str(), 1);
  }
  // Runs after the fixture's own members are gone and before dir is deleted, so the program has
  // the private paths for its whole life and the next test starts without them.
  ~PrivateFiles() {
    for (const char* v : {"TESSELLON_WINDIR", "TESSELLON_PROGRAMDIR", "TESSELLON_SYSTEM_REG"}) unsetenv(v);
  }
  test::TempDir dir;
};

// PrivateFiles must stay a base class, not become a member below the program: bases are built
// first, and HeadlessProgram needs the environment in place. The constructor body comes last, so
// the windows are added to a desktop the program already refers to.
class CommandRunnerTest : public ::testing::Test, protected PrivateFiles {
 protected:
  CommandRunnerTest() {
    // rfind with position 0 looks for the text at the very start, so this checks that the INI path
    // begins with the private folder. It guards against a run that would rewrite the real
    // settings.
    EXPECT_EQ(INIFilePath().rfind(dir.Path().string(), 0), 0u) << "the program would use the user's own files";
    editor = Add("notes - Editor", "Editor", 41, "/usr/bin/editor");
    term = Add("shell", "XTerm", 42, "/usr/bin/xterm");
    term2 = Add("shell", "XTerm", 43, "/usr/bin/xterm");
    // The one window that starts unmapped, for the hidden listing and for show and hide.
    gone = Add("withdrawn one", "Tool", 0, "", false);
    // Its path is the one given to HeadlessProgram below, which marks it as the program's own
    // window: listings leave it out and no match may reach it.
    own = Add("Tessellon95", "tessellon95", 44, "/opt/tessellon95");
  }

  Handle Add(const std::string& title, const std::string& cls, int pid, const std::string& path, bool mapped = true) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = cls;
    spec.pid = pid;
    spec.path = path;
    spec.mapped = mapped;
    return desktop.AddWindow(spec);
  }
  // The calls of one test share one program and one desktop, so an undo can reverse what an
  // earlier call did.
  Outcome Run(Request r, const std::string& content = "") { return program.Run(r, content); }
  static Request Act(const std::string& command, Match match, std::vector<std::string> args = {}, bool all = false) {
    Request r;
    r.action = Action::Window;
    r.command = command;
    r.match = std::move(match);
    r.args = std::move(args);
    r.allMatches = all;
    return r;
  }
  static Request Of(Action a) {
    Request r;
    r.action = a;
    return r;
  }
  std::string Ini() { return test::ReadFile(INIFilePath()); }

  FakeDesktop desktop;
  Handle editor = 0, term = 0, term2 = 0, gone = 0, own = 0;
  // Declared after desktop because it is built on it: members are built in order and destroyed in
  // reverse, so the desktop outlives the program.
  HeadlessProgram program{desktop, "/opt/tessellon95"};
};

TEST_F(CommandRunnerTest, JsonListingParsesAndAgreesWithTheFacade) {
  desktop.MoveWindow(term, 1500, 10, 400, 300);
  // Puts into one title what JSON has to escape: a tab, quotes, a backslash and a control
  // character. A listing that pasted titles in raw would fail to parse.
  desktop.ClientSetTitle(editor, "tab\there \"quoted\" \\ and \x01");
  for (Which which : {Which::Visible, Which::Hidden, Which::All}) {
    Request r = Of(Action::List);
    r.which = which;
    r.json = true;
    const Outcome o = Run(r);
    ASSERT_EQ(o.status, kDone);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(o.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << o.out;
    std::vector<WindowFacts> expected;
    // Works out the expected rows from the desktop itself: titled windows that are not the
    // program's own. For Hidden the inner comparison yields false, so only windows with visible
    // false pass; for All it is not evaluated. The order of the snapshot is kept, since the rows
    // are compared by index.
    for (const auto& f : desktop.Snapshot(kAllFields))
      if (!f.title.empty() && f.path != "/opt/tessellon95" &&
          (which == Which::All || f.visible == (which == Which::Visible)))
        expected.push_back(f);
    const QJsonArray rows = doc.array();
    // Fatal on purpose, because the loop below indexes the rows by the expected count.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(expected.size())) << o.out;
    for (size_t i = 0; i < expected.size(); ++i) {
      const QJsonObject row = rows[static_cast<qsizetype>(i)].toObject();
      const WindowFacts& f = expected[i];
      EXPECT_EQ(row["handle"].toInteger(), f.handle);
      EXPECT_EQ(row["title"].toString().toStdString(), f.title);
      EXPECT_EQ(row["class"].toString().toStdString(), f.className);
      EXPECT_EQ(row["path"].toString().toStdString(), f.path);
      // Hidden is tested first, so a window that is both withdrawn and minimised has to be
      // reported as hidden.
      EXPECT_EQ(row["state"].toString(), !f.visible ? "hidden" : f.minimised ? "minimised" : "normal");
      const QJsonObject rect = row["rect"].toObject();
      EXPECT_EQ(rect["x"].toInt(), f.rect.left);
      EXPECT_EQ(rect["width"].toInt(), f.rect.Width());
      EXPECT_EQ(rect["height"].toInt(), f.rect.Height());
      EXPECT_EQ(row["head"].toInt(), 0);
    }
  }
}

// A program's path is the file system's bytes; JSON holds only UTF-8.
TEST_F(CommandRunnerTest, JsonListingStaysUtf8WhenAPathIsNot) {
  // The byte E9 followed by a slash is not valid UTF-8, though it is a legal file name byte.
  Add("latin", "Latin", 45, "/opt/caf\xE9/bin");
  Request r = Of(Action::List);
  r.json = true;
  const Outcome o = Run(r);
  // Decoding replaces each invalid sequence with U+FFFD, so the round trip gives back the same
  // bytes only if the output was valid UTF-8 to begin with.
  EXPECT_EQ(QString::fromUtf8(o.out).toUtf8().toStdString(), o.out);
  EXPECT_NE(o.out.find("\"/opt/caf\uFFFD/bin\""), std::string::npos) << o.out;
}

TEST_F(CommandRunnerTest, TextListingKeepsOneLinePerWindow) {
  desktop.ClientSetTitle(editor, "two\nlines");
  const Outcome o = Run(Of(Action::List));
  // Three lines for editor, term and term2; the withdrawn window and the program's own are not in
  // the default listing. A raw line break in the title would make it four.
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3) << o.out;
  EXPECT_NE(o.out.find("two\\nlines"), std::string::npos);
}

// One row of the table. Handles exist only once the fixture has added its windows, so a row
// matching by handle uses 1 for editor and 2 for own, and the test body swaps in the real ones.
struct MatchCase {
  const char* name;
  Match match;
  bool allMatches;
  int status;
  int acted;  // windows minimised
};

class MatchTable : public CommandRunnerTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTable, ActsOnWhatTheMatchNames) {
  const MatchCase& c = GetParam();
  Match m = c.match;
  if (m.by == MatchBy::Handle && m.number == 1) m.number = editor;
  if (m.by == MatchBy::Handle && m.number == 2) m.number = own;
  const Outcome o = Run(Act("minimise", m, {}, c.allMatches));
  EXPECT_EQ(o.status, c.status) << o.err;
  int acted = 0;
  // The program's own window is counted too, so a match that wrongly reached it would show up as
  // one too many.
  for (Handle h : {editor, term, term2, own}) acted += desktop.IsIconic(h);
  EXPECT_EQ(acted, c.acted);
  // A usage error here means several windows matched without allMatches. The message has to list
  // the candidates' handles, so the user can pick one; term2 stands for them.
  if (c.status == kUsage) {
    EXPECT_NE(o.err.find(std::to_string(term2)), std::string::npos) << o.err;
  }
  if (c.status != kDone) {
    EXPECT_EQ(o.err.rfind("tessellon95: ", 0), 0u);
  }
}

// Two windows share the class XTerm and the title "shell" but differ in pid. So pid 42 finds one
// window, the class alone is refused with nothing minimised, and the title with allMatches
// minimises both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTable,
    ::testing::Values(MatchCase{"ExactTitle", {MatchBy::Title, "notes - Editor"}, false, kDone, 1},
                      MatchCase{"WildcardTitle", {MatchBy::Title, "* - Editor"}, false, kDone, 1},
                      MatchCase{"TitleIsCaseSensitive", {MatchBy::Title, "Notes - Editor"}, false, kRefused, 0},
                      MatchCase{"Class", {MatchBy::Class, "Editor"}, false, kDone, 1},
                      MatchCase{"Pid", {MatchBy::Pid, "", 42}, false, kDone, 1},
                      MatchCase{"Handle", {MatchBy::Handle, "", 1}, false, kDone, 1},
                      MatchCase{"NoSuchHandle", {MatchBy::Handle, "", 999999}, false, kRefused, 0},
                      MatchCase{"OwnWindowIsNeverMatched", {MatchBy::Handle, "", 2}, false, kRefused, 0},
                      MatchCase{"SeveralNeedAllMatches", {MatchBy::Class, "XTerm"}, false, kUsage, 0},
                      MatchCase{"SeveralWithAllMatches", {MatchBy::Title, "shell"}, true, kDone, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandRunnerTest, RenameMoveShowAndTheUndoTheyShare) {
  EXPECT_EQ(Run(Of(Action::Undo)).status, kRefused);  // nothing done yet
  EXPECT_EQ(Run(Act("rename", {MatchBy::Class, "Editor"}, {"renamed"})).status, kDone);
  EXPECT_EQ(desktop.Title(editor), "renamed");
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_EQ(desktop.Title(editor), "notes - Editor");

  EXPECT_EQ(Run(Act("move", {MatchBy::Handle, "", editor}, {"-10", "20"})).status, kDone);
  // Two arguments move only: 304x226 is the size the window already had. The next call gives four
  // and sets the size as well, and a width of 0 is a usage error.
  EXPECT_EQ(desktop.WindowRect(editor), Rect::FromSize(-10, 20, 304, 226));
  EXPECT_EQ(Run(Act("move", {MatchBy::Handle, "", editor}, {"5", "6", "400", "300"})).status, kDone);
  EXPECT_EQ(desktop.WindowRect(editor), Rect::FromSize(5, 6, 400, 300));
  EXPECT_EQ(Run(Act("move", {MatchBy::Handle, "", editor}, {"5", "6", "0", "300"})).status, kUsage);

  EXPECT_EQ(Run(Act("show", {MatchBy::Title, "withdrawn one"})).status, kDone);
  EXPECT_TRUE(desktop.IsVisible(gone));
  EXPECT_EQ(Run(Act("hide", {MatchBy::Title, "withdrawn one"})).status, kDone);
  EXPECT_FALSE(desktop.IsVisible(gone));
  // Undo takes back only the last command, the hide, so the window is visible again as the earlier
  // show had left it.
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_TRUE(desktop.IsVisible(gone));
}

// What the desktop cannot do is refused with its reason, never reported as done.
TEST_F(CommandRunnerTest, ACommandTheDesktopCannotDoIsRefusedWithTheReason) {
  desktop.SetCapabilities(CapabilitySet()
                              .Deny(Capability::Minimise, "no minimised state here")
                              .Deny(Capability::MoveSize, "no moving here")
                              .Deny(Capability::Rename, "no renaming here")
                              .Deny(Capability::HideShow, "no hiding here"));
  // Each command is paired with the reason of the capability it needs. Centre has none of its own
  // and is refused with the reason for moving, and the two all-window commands answer like their
  // single-window forms.
  const struct {
    Request request;
    const char* reason;
  } cases[] = {{Act("minimise", {MatchBy::Class, "Editor"}), "no minimised state here"},
               {Act("move", {MatchBy::Class, "Editor"}, {"1", "2"}), "no moving here"},
               {Act("centre", {MatchBy::Class, "Editor"}), "no moving here"},
               {Act("rename", {MatchBy::Class, "Editor"}, {"renamed"}), "no renaming here"},
               {Act("hide", {MatchBy::Class, "Editor"}), "no hiding here"},
               {Of(Action::MinimiseAll), "no minimised state here"},
               {Of(Action::HideAll), "no hiding here"}};
  const Rect before = desktop.WindowRect(editor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Outcome o = Run(c.request);
    EXPECT_EQ(o.status, kRefused);
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
  }
  EXPECT_FALSE(desktop.IsIconic(editor));
  EXPECT_TRUE(desktop.IsVisible(editor));
  EXPECT_EQ(desktop.WindowRect(editor), before);
  EXPECT_EQ(desktop.Title(editor), "notes - Editor");
  // Maximise was not denied, so it still works: a refusal concerns one capability, not the whole
  // desktop.
  EXPECT_EQ(Run(Act("maximise", {MatchBy::Class, "Editor"})).status, kDone);
}

// One "undo" for the window commands and the two all-window commands: it reverses whichever
// was given last, and the next undo the one before.
TEST_F(CommandRunnerTest, UndoReversesWhicheverCommandCameLast) {
  EXPECT_EQ(Run(Act("minimise", {MatchBy::Class, "Editor"})).status, kDone);
  EXPECT_EQ(Run(Of(Action::HideAll)).status, kDone);
  // Without this the check after the undo would prove nothing, since term is visible from the
  // start.
  ASSERT_FALSE(desktop.IsVisible(term));
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_TRUE(desktop.IsVisible(term)) << "the later Hide All first";
  // The first undo brought the windows back but must leave the earlier minimise alone; the second
  // one reverses that.
  EXPECT_TRUE(desktop.IsIconic(editor));
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_FALSE(desktop.IsIconic(editor));

  EXPECT_EQ(Run(Of(Action::MinimiseAll)).status, kDone);
  EXPECT_EQ(Run(Act("rename", {MatchBy::Handle, "", term}, {"renamed"})).status, kDone);
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_EQ(desktop.Title(term), "shell") << "the later rename first";
  EXPECT_TRUE(desktop.IsIconic(term2));
  EXPECT_EQ(Run(Of(Action::Undo)).status, kDone);
  EXPECT_FALSE(desktop.IsIconic(term2));
}

class RulesTest : public CommandRunnerTest {
 protected:
  // Starts each test with a title rule, a class rule, a rule that matches no window, and
  // exclusions in both lists. The empty Width and Height leave the size alone, and "odd;name"
  // holds a semicolon of its own before the one that sets off the kind. The import in the failure
  // message runs only if the assertion fails.
  void SetUp() override {
    const std::string file =
        "[AutoPlace]\nWindow 1=* - Editor\nWindow 2=XTerm\nWindow 3=no such window\n"
        "[* - Editor]\nClass=0\nState=0\nVisible=0\nTopped=0\nLeft=10\nTop=20\nWidth=\nHeight=\nChange=0\n"
        "[XTerm]\nClass=1\nState=1\n"
        "[Minimise All]\nMinimise 0=shell;0\n[Hide All]\nHide 0=Editor;1\nHide 1=odd;name;0\n";
    ASSERT_EQ(Run(Of(Action::RulesImport), file).status, kDone) << Run(Of(Action::RulesImport), file).err;
  }
  // Parses the exported text back into a RuleSet, so lists can be compared entry by entry with all
  // their fields.
  RuleSet Exported() {
    RuleSet set;
    RulesFileError error;
    EXPECT_TRUE(ParseRuleSet(Run(Of(Action::RulesExport)).out, set, error)) << error.message;
    return set;
  }
  // Passes if the list is unchanged or is a leading part of the wanted one, the empty list
  // included. The min keeps the second range inside wanted: with 3 entries now and 2 wanted it
  // compares ranges of 3 and 2, which std::equal calls unequal without reading past the end.
  template <class T>
  static void ExpectPartOf(const std::vector<T>& now, const std::vector<T>& before, const std::vector<T>& wanted) {
    if (now == before) return;
    EXPECT_LE(now.size(), wanted.size());
    EXPECT_TRUE(std::equal(now.begin(), now.end(), wanted.begin(), wanted.begin() + std::min(now.size(), wanted.size())))
        << ::testing::PrintToString(now);
  }
  // Opens stores of its own on the settings files instead of asking the program. Each count is
  // walked from the list's first number: rules count from 1 and exclusions from 0, so a rule count
  // of 3 looks at Window 1 to Window 3. A missing key reads as the empty default and so fails like
  // an empty one.
  void ExpectNoEmptySlot() {
    SettingsStore store(UserRegPath(), SystemRegPath());
    Settings settings(store);
    ProfileFile profile(store, INIFilePath());
    const struct {
      Setting count;
      const char *section, *word;
      int first;
    } lists[] = {{Setting::TotalToAutoPlace, "AutoPlace", "Window", 1},
                 {Setting::MinimiseAllDisableTotal, "Minimise All", "Minimise", 0},
                 {Setting::HideAllDisableTotal, "Hide All", "Hide", 0}};
    for (const auto& l : lists)
      for (int i = 0; i < settings.Number16(l.count, 0); ++i)
        EXPECT_NE(profile.PeekINIString(l.section, std::string(l.word) + " " + std::to_string(l.first + i), "", INIFilePath()), "")
            << l.word << " " << l.first + i;
  }
};

TEST_F(RulesTest, DryRunTellsEachRuleAndChangesNothing) {
  // Drops the calls recorded so far, so that the empty list checked below speaks for the dry run
  // alone.
  desktop.ClearCalls();
  const std::string before = Ini();
  Request r = Of(Action::RulesApply);
  r.dryRun = true;
  const Outcome o = Run(r);
  EXPECT_EQ(o.status, kDone);
  EXPECT_EQ(o.out, "rule \"* - Editor\": move to 10,20 304x226: " + std::to_string(editor) + " \"notes - Editor\"\n" +
                       "rule \"XTerm\": minimise: " + std::to_string(term2) + " \"shell\"\n" +
                       "rule \"XTerm\": minimise: " + std::to_string(term) + " \"shell\"\n" +
                       "rule \"no such window\": no window\n");
  // front() is safe on an empty list here because the message is evaluated only when the check
  // fails, that is, when there is a call to show.
  EXPECT_TRUE(desktop.Calls().empty()) << desktop.Calls().front().op;
  EXPECT_EQ(Ini(), before);

  EXPECT_EQ(Run(Of(Action::RulesApply)).status, kDone);  // the real pass does what was told
  EXPECT_EQ(desktop.WindowRect(editor).left, 10);
  EXPECT_TRUE(desktop.IsIconic(term) && desktop.IsIconic(term2));
}

// A stored rectangle beyond what a window can have: the pass and its dry run agree on the
// nearest it can have.
TEST_F(CommandRunnerTest, TheDryRunTellsTheRectangleThePassGives) {
  // Each number is brought to the nearest allowed value: 99999 becomes 32767, -99999 becomes
  // -32768, and a height of 0 becomes 1.
  ASSERT_EQ(Run(Of(Action::RulesImport),
                "[AutoPlace]\nWindow 1=notes - Editor\n[notes - Editor]\nLeft=99999\nTop=-99999\nWidth=99999\nHeight=0\n")
                .status,
            kDone);
  Request dry = Of(Action::RulesApply);
  dry.dryRun = true;
  EXPECT_EQ(Run(dry).out, "rule \"notes - Editor\": move to 32767,-32768 32767x1: " + std::to_string(editor) +
                              " \"notes - Editor\"\n");
  ASSERT_EQ(Run(Of(Action::RulesApply)).status, kDone);
  const Rect placed = desktop.WindowRect(editor);  // the frame keeps a height of its own
  EXPECT_EQ(std::vector<int>({placed.left, placed.top, placed.Width()}), std::vector<int>({32767, -32768, 32767}));
}

TEST_F(RulesTest, ExportImportRoundTripsByteForByte) {
  const Outcome first = Run(Of(Action::RulesExport));
  ASSERT_EQ(first.status, kDone);
  EXPECT_NE(first.out.find("Hide 1=odd;name;0\n"), std::string::npos) << first.out;
  ASSERT_EQ(Run(Of(Action::RulesImport), first.out).status, kDone);
  EXPECT_EQ(Run(Of(Action::RulesExport)).out, first.out);
  const Outcome listed = Run(Of(Action::RulesList));
  // The four empty columns before the name belong to a rule that sets neither position nor size.
  EXPECT_NE(listed.out.find("rule\tclass\tMinimised\tVisible\tUnTopped\t\t\t\t\tXTerm\n"), std::string::npos)
      << listed.out;
}

// Rule names come from window titles: a tab or line break in one stays inside its field.
TEST_F(CommandRunnerTest, TheRulesListingKeepsOneLinePerRuleWhateverItsName) {
  // In a name written with the leading %~, %09 is a tab and %0A a line break. Printed raw, the
  // first name would break off after "b" and go on as a line that looks like another rule; the
  // listing has to show both characters as backslash escapes.
  const std::string rules =
      "[AutoPlace]\nWindow 1=%~a%09b%0Arule%09title\n[Minimise All]\nMinimise 0=%~x%0Aexclude%09y;0\n";
  ASSERT_EQ(Run(Of(Action::RulesImport), rules).status, kDone) << Run(Of(Action::RulesImport), rules).err;
  EXPECT_EQ(Run(Of(Action::RulesList)).out,
            "rule\ttitle\tNormal\tVisible\tUnTopped\t\t\t\t\ta\\tb\\nrule\\ttitle\n"
            "exclude\tminimise-all\ttitle\tx\\nexclude\\ty\n");
}

// A count past the stored entries (as a killed removal leaves) exports no empty or repeated
// entry, so the export imports again.
TEST_F(RulesTest, ACountPastTheStoredEntriesExportsWhatImportsAgain) {
  {
    // Raises the counts without adding entries: two exclusions are stored under a count of 5, so
    // slots 2 to 4 are empty, and three rules under a count of 4. The block ends before the next
    // store opens on the same files.
    SettingsStore store(UserRegPath(), SystemRegPath());
    Settings(store).Write(Setting::HideAllDisableTotal, 5);
    Settings(store).Write(Setting::TotalToAutoPlace, 4);  // the last slot repeats the first
  }
  {
    SettingsStore store(UserRegPath(), SystemRegPath());
    ProfileFile(store, INIFilePath()).WriteINIString("AutoPlace", "Window 4", "* - Editor", INIFilePath());
  }
  const Outcome exported = Run(Of(Action::RulesExport));
  EXPECT_EQ(exported.out.find("Hide 2="), std::string::npos) << exported.out;
  EXPECT_EQ(Run(Of(Action::RulesImport), exported.out).status, kDone) << Run(Of(Action::RulesImport), exported.out).err;
  // The text searched for is how an exclusion with an empty name would end its line.
  EXPECT_EQ(Run(Of(Action::RulesList)).out.find("\ttitle\t\n"), std::string::npos);
}

// Without a running copy nobody would offer back a window a rule hid: it goes to hidden.lst,
// which the next start offers, beside what the file held already.
TEST_F(RulesTest, WindowsARuleHidesWithoutACopyAreKeptForTheNextStart) {
  test::WriteFile(WindowsDir() + "/hidden.lst", HiddenListText({{4242, "kept", "kept", "Old"}}));
  {
    SettingsStore store(UserRegPath(), SystemRegPath());
    Settings(store).Write(Setting::AutoHide, std::string("ON"));
  }
  // Visible=1 is the value that hides: the check after the pass finds the window hidden.
  const std::string rules = "[AutoPlace]\nWindow 1=notes - Editor\n[notes - Editor]\nVisible=1\n";
  ASSERT_EQ(Run(Of(Action::RulesImport), rules).status, kDone);
  ASSERT_EQ(Run(Of(Action::RulesApply)).status, kDone);
  EXPECT_FALSE(desktop.IsVisible(editor));
  const auto kept = ParseHiddenList(test::ReadFile(WindowsDir() + "/hidden.lst"));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].handle, 4242u);
  EXPECT_EQ(kept[1], (HiddenRecord{editor, "notes - Editor", "notes - Editor", "Editor"}));
}

// A settings file nobody may write: the import says it was not saved, and the rules and lists
// are still the ones before it (none lost on the way).
TEST_F(RulesTest, AnImportTheSettingsFilesRefuseFailsAndKeepsTheRules) {
  const std::string before = Run(Of(Action::RulesExport)).out;
  const std::string other = "[AutoPlace]\nWindow 1=new one\nWindow 2=another\n[new one]\nLeft=5\n"
                            "[Minimise All]\nMinimise 0=x;1\n";
  for (const std::string& file : {INIFilePath(), UserRegPath()}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const Outcome o = Run(Of(Action::RulesImport), other);
    // Writing is allowed again before anything is checked, so a failed check cannot leave the file
    // read-only for the next round.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(o.status, kRefused);
    EXPECT_NE(o.err.find("not saved"), std::string::npos) << o.err;
    EXPECT_EQ(Run(Of(Action::RulesExport)).out, before);
  }
}

// Whichever file refuses (the rules' INI file at once, user.reg after the INI file was
// written), both files are left byte for byte as they were, for a longer and a shorter set.
TEST_F(RulesTest, AnImportTheSettingsFilesRefuseLeavesBothFilesByteIdentical) {
  // The fixture has three rules, so one set adds slots and the other leaves some over. Putting the
  // files back therefore has to cover both entries that were added and entries that were removed.
  const std::string longer = "[AutoPlace]\nWindow 1=a\nWindow 2=b\nWindow 3=c\nWindow 4=d\n[a]\nLeft=5\n"
                             "[Minimise All]\nMinimise 0=x;1\nMinimise 1=y;0\n";
  const std::string shorter = "[AutoPlace]\nWindow 1=a\n[Hide All]\nHide 0=z;0\n";
  for (const std::string& readOnly : {INIFilePath(), UserRegPath()}) {
    for (const std::string& file : {longer, shorter}) {
      SCOPED_TRACE(readOnly + "\n" + file);
      const std::string ini = Ini(), reg = test::ReadFile(UserRegPath());
      ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
      const Outcome o = Run(Of(Action::RulesImport), file);
      ASSERT_EQ(::chmod(readOnly.c_str(), 0644), 0);
      EXPECT_EQ(o.status, kRefused);
      EXPECT_NE(o.err.find("are as they were"), std::string::npos) << o.err;
      EXPECT_EQ(Ini(), ini);
      EXPECT_EQ(test::ReadFile(UserRegPath()), reg);
    }
  }
}

// A kill after any write of an import leaves every list as it was or as a first part of
// what it was to be (never a rule with the fields of another), and no count naming an
// empty slot; the next import then finishes the job.
TEST_F(RulesTest, AKillAfterAnyWriteOfAnImportLeavesConsistentLists) {
  const std::string ini = Ini(), reg = test::ReadFile(UserRegPath());
  const RuleSet before = Exported();
  // The first set grows the lists and gives XTerm other fields than the stored rule has, so a rule
  // left with a mixture of old and new fields is noticed. The second shrinks them, and the third
  // has no rules at all.
  const std::string files[] = {
      "[AutoPlace]\nWindow 1=XTerm\nWindow 2=b\nWindow 3=c\nWindow 4=d\nWindow 5=e\n[XTerm]\nState=2\n[c]\nLeft=7\n"
      "[Minimise All]\nMinimise 0=x;1\nMinimise 1=y;0\n",
      "[AutoPlace]\nWindow 1=b\n[b]\nTop=3\n[Hide All]\nHide 0=z;0\n",
      "[AutoPlace]\n"};
  for (const std::string& file : files) {
    RuleSet wanted;
    RulesFileError error;
    ASSERT_TRUE(ParseRuleSet(file, wanted, error)) << error.message;
    // Tries every point of interruption in turn: no write let through, then one, then two, until
    // the import runs to its end.
    for (int letThrough = 0;; ++letThrough) {
      SCOPED_TRACE(file + "\nkilled after " + std::to_string(letThrough) + " writes");
      // Each round starts from the same two files, or it would build on what the previous
      // interruption left.
      test::WriteFile(INIFilePath(), ini);
      test::WriteFile(UserRegPath(), reg);
      int replacements = 0;
      // Only Create steps are counted, one for each file replacement. Once the limit is passed
      // every later one fails too, as after a real kill, so the import cannot tidy up either. With
      // letThrough 2, the first two replacements succeed and the third and all after it fail.
      SetWriteFaultForTesting([&](WriteStep step) { return step == WriteStep::Create && ++replacements > letThrough; });
      Run(Of(Action::RulesImport), file);
      // Has to be cleared before this round ends, because the function refers to its local
      // variables.
      SetWriteFaultForTesting(nullptr);
      const RuleSet now = Exported();
      ExpectPartOf(now.rules, before.rules, wanted.rules);
      ExpectPartOf(now.minimise, before.minimise, wanted.minimise);
      ExpectPartOf(now.hide, before.hide, wanted.hide);
      ExpectNoEmptySlot();
      // No replacement was refused, so the import was complete: now the lists must equal the
      // wanted ones exactly, and there is no later point left to try.
      if (replacements <= letThrough) {
        EXPECT_EQ(now, wanted);
        break;
      }
    }
  }
}

// The text is a std::string and not a plain pointer because one case contains a zero byte.
struct BadFile {
  const char* name;
  std::string text;
  const char* says;
};

// One past what the settings' 16-bit counts hold.
std::string TooMany(const std::string& section, const std::string& word, int first, const std::string& end) {
  std::string text = "[" + section + "]\n";
  for (int i = 0; i <= 32767; ++i) text += word + " " + std::to_string(first + i) + "=x" + std::to_string(i) + end + "\n";
  return text;
}

// Built on RulesTest so that there are stored rules which a refused import could damage.
class BadRulesFile : public RulesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadRulesFile, IsRefusedNamingTheLineAndChangesNothing) {
  const std::string before = Ini();
  const Outcome o = Run(Of(Action::RulesImport), GetParam().text);
  EXPECT_EQ(o.status, kRefused);
  EXPECT_NE(o.err.find(GetParam().says), std::string::npos) << o.err;
  // The whole complaint has to be a single line, whatever the file contained.
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
  EXPECT_EQ(Ini(), before);
}

// Comment lines count towards the line number, as UnclosedSection shows. BinaryText gives its
// length, 12 characters and the zero byte, because the constructor would otherwise stop at the
// zero. The two "no section" cases have no line to name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRulesFile,
    ::testing::Values(BadFile{"KeyBeforeSection", "Window 1=x\n", "line 1:"},
                      BadFile{"JunkLine", "[AutoPlace]\nWindow 1=x\njunk\n", "line 3:"},
                      BadFile{"UnclosedSection", "; c\n[AutoPlace\n", "line 2:"},
                      BadFile{"GapInNumbers", "[AutoPlace]\nWindow 1=a\nWindow 3=b\n", "line 3:"},
                      BadFile{"SectionOfNoRule", "[AutoPlace]\nWindow 1=a\n[b]\nState=1\n", "line 3:"},
                      BadFile{"UnknownField", "[AutoPlace]\nWindow 1=a\n[a]\nColour=1\n", "line 4:"},
                      BadFile{"FieldNotANumber", "[AutoPlace]\nWindow 1=a\n[a]\nState=x\n", "line 4:"},
                      BadFile{"PositionNotANumber", "[AutoPlace]\nWindow 1=a\n[a]\nLeft=1e\n", "line 4:"},
                      BadFile{"RuleTwice", "[AutoPlace]\nWindow 1=a\nWindow 2=a\n", "line 3:"},
                      BadFile{"ListEntryWithoutKind", "[Hide All]\nHide 0=abc\n", "line 2:"},
                      BadFile{"BinaryText", std::string("[AutoPlace]\n\0", 13), "not a text file"},
                      BadFile{"ExclusionTooLong", "[Hide All]\nHide 0=" + std::string(253, 'x') + ";1\n", "line 2:"},
                      BadFile{"RuleNameTooLong", "[AutoPlace]\nWindow 1=" + std::string(255, 'x') + "\n", "line 2:"},
                      BadFile{"TooManyRules", TooMany("AutoPlace", "Window", 1, ""), "line 32769:"},
                      BadFile{"TooManyExclusions", TooMany("Hide All", "Hide", 0, ";0"), "line 32769:"},
                      BadFile{"Empty", "", "no section"}, BadFile{"OnlyComments", "; rules\r\n\r\n", "no section"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess::cli
