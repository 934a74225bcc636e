// The windows AutoPlace hid: offered back at exit with the four-way question, kept in
// hidden.lst at every change, and offered back at the next start after a run that ended
// without asking.
#include "operations/HiddenWindows.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "OperationsFixture.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

// The dialog as a script: each Ask takes the next answer and records the question.
class ScriptedQuestion : public RestoreQuestion {
 public:
  // Answers are taken from the front, one per Ask, so they must be listed in the order the
  // questions are expected.
  std::vector<int> answers;
  std::vector<std::string> asked;
  std::vector<std::string> captions{4};
  std::string caption;
  bool throwOnAsk = false;
  // The vector starts with four entries, so indexes 0 to 3 are accepted and at() throws for
  // anything else instead of writing out of bounds.
  void SetButtonCaption(int i, const std::string& c) override { captions.at(i) = c; }
  void SetCaption(const std::string& c) override { caption = c; }
  void SetMessage(const std::string& text) override { message = text; }
  int Ask() override {
    // The throw comes before the question is recorded and before an answer is used, so a failing
    // Ask leaves both lists as they were.
    if (throwOnAsk) throw std::runtime_error("no display");
    asked.push_back(message);
    // A script that has run out answers like a dialog closed without a button. The check also has
    // to come before front(), which is undefined on an empty vector.
    if (answers.empty()) return kAnswerNone;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  std::string message;
};

// Puts the class under test on the fixture's Core with a scripted question. Members are
// initialised in declaration order, so question must stay above hidden, which is built from it.
// Tests read hidden.lst through FilePath, which names the same file that hidden is given.
class HiddenWindowsTest : public OperationsTest {
 protected:
  // A window hidden as AutoPlace hides one: withdrawn, then listed under `text`.
  Handle HideByRule(const std::string& title, const std::string& text = "",
                    const std::string& className = "XTerm") {
    Handle h = Open(title, Rect::FromSize(100, 100, 304, 226), className);
    ws.ShowWindow(h, ShowCommand::Hide);
    // An empty text lists the window under its title, while HideByRule("Tab\there", "Rule*") lists
    // it as "Rule*". The question and the stored record both show this text, so it can differ from
    // the title.
    core.lstHidden.AddItem(text.empty() ? title : text, h);
    return h;
  }
  // Passes on the routine's result: true lets the exit go ahead, false means Cancel was chosen and
  // the program has to stay. A test that needs an outdated task list calls RestoreAutoHide
  // directly instead.
  bool Run() {
    tasks.RefreshTaskList();  // lstAll, as the unload finds it
    return hidden.RestoreAutoHide();
  }
  std::vector<std::string> HiddenTexts() const {
    std::vector<std::string> out;
    for (const auto& item : core.lstHidden.Items()) out.push_back(item.text);
    return out;
  }
  std::string FilePath() const { return dir.File("hidden.lst"); }

  ScriptedQuestion question;
  HiddenWindows hidden{core, question, dir.File("hidden.lst")};
};

// One scripted answer has to cover both windows: if Beta were asked about as well, asked would
// hold two entries. The menu flag is set to true first, so that finding it false proves the
// routine cleared it once the list was empty.
TEST_F(HiddenWindowsTest, YesToAllShowsEveryWindowWithOneQuestionAndDisablesTheMenu) {
  Handle a = HideByRule("Alpha"), b = HideByRule("Beta");
  ui.autoHideMenu = true;
  question.answers = {kAnswerYesToAll};
  EXPECT_TRUE(Run());
  EXPECT_EQ(question.asked, std::vector<std::string>{"Do you want to restore Alpha?"});
  EXPECT_EQ(question.caption, "Restore Windows on Exit");
  EXPECT_EQ(question.captions, (std::vector<std::string>{"&Yes", "Yes To &All", "&No", "&Cancel"}));
  EXPECT_TRUE(ws.IsVisible(a));
  EXPECT_TRUE(ws.IsVisible(b));
  EXPECT_EQ(core.lstHidden.Count(), 0);
  EXPECT_FALSE(ui.autoHideMenu);
}

// A restored window leaves the list and a refused one stays, which also keeps the menu enabled. In
// the second run Beta is already gone from the list, so the two questions are about Alpha and
// Gamma, and Cancel does not undo the Yes given for Alpha.
TEST_F(HiddenWindowsTest, NoThenYesShowsOnlyTheSecondAndCancelKeepsTheProgramRunning) {
  Handle a = HideByRule("Alpha"), b = HideByRule("Beta");
  question.answers = {kAnswerNo, kAnswerYes};
  EXPECT_TRUE(Run());
  EXPECT_FALSE(ws.IsVisible(a));
  EXPECT_TRUE(ws.IsVisible(b));
  EXPECT_EQ(HiddenTexts(), std::vector<std::string>{"Alpha"});
  EXPECT_TRUE(ui.autoHideMenu);

  // Yes, then Cancel at the second question: the first stays shown, the program runs on.
  Handle c = HideByRule("Gamma");
  question.asked.clear();
  question.answers = {kAnswerYes, kAnswerCancel};
  EXPECT_FALSE(Run());
  EXPECT_EQ(question.asked.size(), 2u);
  EXPECT_TRUE(ws.IsVisible(a));
  EXPECT_FALSE(ws.IsVisible(c));
  EXPECT_EQ(HiddenTexts(), std::vector<std::string>{"Gamma"});
  EXPECT_TRUE(ui.autoHideMenu);
}

TEST_F(HiddenWindowsTest, ClosingWithoutAButtonRepeatsThePreviousAnswer) {
  // The list is sorted by text, so the three answers fall on Alpha, Beta and Gamma in that order.
  Handle a = HideByRule("Alpha"), b = HideByRule("Beta"), c = HideByRule("Gamma");
  // None at the first question passes it over; Yes at the second; closed at the third: Yes.
  question.answers = {kAnswerNone, kAnswerYes, kAnswerNone};
  EXPECT_TRUE(Run());
  EXPECT_EQ(question.asked.size(), 3u);
  EXPECT_FALSE(ws.IsVisible(a));
  EXPECT_TRUE(ws.IsVisible(b));
  EXPECT_TRUE(ws.IsVisible(c));
}

TEST_F(HiddenWindowsTest, WindowsClosedOrVisibleAgainArePassedOverAndStay) {
  Handle gone = HideByRule("Gone");
  Handle back = HideByRule("Back");
  Handle asked = HideByRule("Wild*", "Wild*");
  // The refresh has to come before the two changes below, so that the task list still describes
  // Gone and Back as they were. Run would refresh again and lose that state, hence the direct call
  // to RestoreAutoHide.
  tasks.RefreshTaskList();
  ws.Destroy(gone);
  ws.ShowWindow(back, ShowCommand::Show);
  question.answers = {kAnswerNo};
  EXPECT_TRUE(hidden.RestoreAutoHide());
  EXPECT_EQ(question.asked, std::vector<std::string>{"Do you want to restore Wild*?"});
  // All three entries remain: two were passed over without a question and the third was refused.
  EXPECT_EQ(core.lstHidden.Count(), 3);
  EXPECT_FALSE(ws.IsVisible(asked));
}

TEST_F(HiddenWindowsTest, AFailureIsLoggedWithTheTitleAndEndsTheRoutine) {
  HideByRule("Alpha");
  question.throwOnAsk = true;
  // The result is still true although the question threw, so a failure here does not hold up the
  // exit.
  EXPECT_TRUE(Run());
  EXPECT_NE(Log().find("RestoreAutoHide Error: Alpha"), std::string::npos) << Log();
}

TEST_F(HiddenWindowsTest, TheFileFollowsEveryChangeAndGoesAtANormalEnd) {
  hidden.KeepOnDisk();
  Handle a = HideByRule("Tab\there", "Rule*", "XTerm");
  EXPECT_EQ(ParseHiddenList(ReadFile(FilePath())),
            (std::vector<HiddenRecord>{{a, "Rule*", "Tab\there", "XTerm"}}));
  Handle b = HideByRule("Beta");
  ws.ClientSetTitle(a, "Retitled while hidden");
  core.lstHidden.RemoveItem(1);  // "Rule*" sorts after "Beta"
  EXPECT_EQ(ParseHiddenList(ReadFile(FilePath())),
            (std::vector<HiddenRecord>{{b, "Beta", "Beta", "XTerm"}}));
  core.lstHidden.RemoveItem(0);
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// At a normal end the file keeps exactly the windows that are still hidden and were not
// refused: one shown and hidden again meanwhile, one never asked about.
TEST_F(HiddenWindowsTest, AtANormalEndTheFileGoesOnlyWhenEveryWindowWasShownOrRefused) {
  hidden.KeepOnDisk();
  const Handle shown = HideByRule("Alpha"), refused = HideByRule("Beta");
  const Handle hiddenAgain = HideByRule("Gamma");
  question.answers = {kAnswerYes, kAnswerNo, kAnswerYes};
  EXPECT_TRUE(Run());
  ws.ShowWindow(hiddenAgain, ShowCommand::Hide);
  const Handle notAsked = HideByRule("Delta");  // after the question
  hidden.Forget();
  EXPECT_TRUE(ws.IsVisible(shown));
  EXPECT_FALSE(ws.IsVisible(refused));
  EXPECT_EQ(ParseHiddenList(ReadFile(FilePath())),
            (std::vector<HiddenRecord>{{hiddenAgain, "Gamma", "Gamma", "XTerm"},
                                       {notAsked, "Delta", "Delta", "XTerm"}}));

  ws.ShowWindow(hiddenAgain, ShowCommand::Show);
  ws.ShowWindow(notAsked, ShowCommand::Show);
  hidden.Forget();
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "every one shown";
}

TEST_F(HiddenWindowsTest, AFailedWriteIsLoggedAndTheOldFileStays) {
  hidden.KeepOnDisk();
  HideByRule("Alpha");
  const std::string before = ReadFile(FilePath());
  // The fault strikes at the rename, the step that would put the new content in place of the old,
  // so the file must still hold Alpha alone. The hook is not a member of the fixture and has to be
  // cleared again below.
  SetWriteFaultForTesting([](WriteStep s) { return s == WriteStep::Rename; });
  HideByRule("Beta");
  SetWriteFaultForTesting(nullptr);
  EXPECT_EQ(ReadFile(FilePath()), before);
  EXPECT_NE(Log().find("SaveHiddenList Error: "), std::string::npos);
}

// The file holds other programs' titles: made for the user alone, whatever the umask. Whatever
// else sits at its path is never read through, replaced or removed, and a FIFO there never
// holds up the start.
TEST_F(HiddenWindowsTest, OnlyARegularFileOfItsOwnIsReadWrittenOrRemoved) {
  hidden.KeepOnDisk();
  HideByRule("Alpha");
  EXPECT_EQ(std::filesystem::status(FilePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  core.lstHidden.Clear();
  hidden.Forget();

  const std::string target = dir.File("elsewhere");
  struct Case { const char* what; std::function<void()> make; } cases[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0); }},
      {"folder", [&] { std::filesystem::create_directory(FilePath()); }},
      {"link", [&] { std::filesystem::create_symlink(target, FilePath()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(target, HiddenListText({{77, "Alpha", "Alpha", "XTerm"}}));
    c.make();
    const auto type = std::filesystem::symlink_status(FilePath()).type();
    HiddenWindows again{core, question, FilePath()};
    again.OfferLeftOver();  // returns at once: nothing read
    EXPECT_TRUE(question.asked.empty());
    again.KeepOnDisk();
    HideByRule("Beta");
    core.lstHidden.Clear();
    again.Forget();
    EXPECT_EQ(std::filesystem::symlink_status(FilePath()).type(), type);
    EXPECT_EQ(ReadFile(target), HiddenListText({{77, "Alpha", "Alpha", "XTerm"}}));
    EXPECT_NE(Log().find("SaveHiddenList Error: " + FilePath()), std::string::npos) << Log();
    std::filesystem::remove_all(FilePath());
  }
}

// A file of the user's own that cannot be read (mode 0200; root reads any file, so the run is
// a child as another user): the windows it names are not known, so it is never replaced or
// removed, and the log says so once.
TEST_F(HiddenWindowsTest, AFileThatCannotBeReadIsNeverReplacedOrRemoved) {
  const uid_t user = ::geteuid() == 0 ? 12345 : ::geteuid();
  const std::string kept = HiddenListText({{77, "Alpha", "Alpha", "XTerm"}});
  WriteFile(FilePath(), kept);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.Path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(FilePath().c_str(), user, user), 0);
  }
  ASSERT_EQ(::chmod(FilePath().c_str(), 0200), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(2);
    HiddenWindows run{core, question, FilePath()};
    run.KeepOnDisk();
    run.OfferLeftOver();
    HideByRule("Beta");
    core.lstHidden.Clear();
    run.Forget();
    ::_exit(question.asked.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(FilePath()), kept);
  const std::string log = Log();
  const std::string line = "SaveHiddenList Error: " + FilePath();
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line), log.rfind(line)) << "once: " << log;
}

TEST_F(HiddenWindowsTest, ACorruptOrForeignFileGivesOnlyWhatParses) {
  const std::string text =
      "Tessellon95 hidden windows\n"
      "12\tXTerm\tOne\tOne\n"
      "junk line\n"
      "0\tXTerm\tZero\tZero\n"
      "-5\tXTerm\tNeg\tNeg\n"
      "99999999999\tXTerm\tBig\tBig\n"
      "13x\tXTerm\tBad\tBad\n"
      "14\tXTerm\t\tUntitled\n"
      "15\tA\\\\B\tLine\\nBreak\tR*\r\n"
      "16\tXTerm\tToo\tmany\tfields\n"
      "\xff\xfe\x00binary";
  EXPECT_EQ(ParseHiddenList(text),
            (std::vector<HiddenRecord>{{12, "One", "One", "XTerm"}, {15, "R*", "Line\nBreak", "A\\B"}}));
  EXPECT_TRUE(ParseHiddenList("").empty());
}

TEST_F(HiddenWindowsTest, TheNextStartOffersOnlyWindowsStillWithdrawnAsRecorded) {
  Handle kept = HideByRule("Kept");
  Handle declined = HideByRule("Declined");
  Handle shown = HideByRule("ShownAgain");
  Handle reused = HideByRule("Reused");
  Handle gone = HideByRule("Gone");
  {
    // The earlier run gets a scope of its own, so it has ended before the list is cleared.
    // Clearing while it still followed the list would delete the file that the next start has to
    // read.
    HiddenWindows previousRun{core, question, FilePath()};
    previousRun.KeepOnDisk();
    core.lstHidden.AddItem("Gone", gone);  // any change writes the whole list
  }
  core.lstHidden.Clear();  // the previous run is over, without asking
  ws.ShowWindow(shown, ShowCommand::Show);
  ws.ClientSetTitle(reused, "Another program's window now");
  ws.Destroy(gone);
  // Forgets the calls made by the setup, so the loop further down sees just what the offer itself
  // did.
  ws.ClearCalls();

  // The file is followed before the offer, so that a declined window put back into the list is
  // also written back to disk.
  hidden.KeepOnDisk();
  question.answers = {kAnswerNo, kAnswerYes};  // order of the file: sorted by text
  hidden.OfferLeftOver();
  EXPECT_EQ(question.asked, (std::vector<std::string>{"Do you want to restore Declined?",
                                                     "Do you want to restore Kept?"}));
  EXPECT_TRUE(ws.IsVisible(kept));
  EXPECT_FALSE(ws.IsVisible(declined));
  // A handle whose title no longer matches its record may belong to another window by now, so it
  // must not be touched at all, not just left unasked.
  for (const FakeCall& call : ws.Calls()) EXPECT_NE(call.handle, reused) << call.op;
  EXPECT_EQ(HiddenTexts(), std::vector<std::string>{"Declined"}) << "offered again at exit";
  EXPECT_TRUE(ui.autoHideMenu);
  EXPECT_EQ(ParseHiddenList(ReadFile(FilePath())),
            (std::vector<HiddenRecord>{{declined, "Declined", "Declined", "XTerm"}}));
}

TEST_F(HiddenWindowsTest, CancelAtStartKeepsTheRestForTheExit) {
  Handle a = HideByRule("Alpha"), b = HideByRule("Beta");
  // The file is written directly and KeepOnDisk is not called, so clearing the list on the next
  // line leaves the file in place for OfferLeftOver.
  WriteFile(FilePath(), HiddenListText({{a, "Alpha", "Alpha", "XTerm"}, {b, "Beta", "Beta", "XTerm"}}));
  core.lstHidden.Clear();
  question.answers = {kAnswerCancel};
  hidden.OfferLeftOver();
  EXPECT_EQ(question.asked.size(), 1u);
  // Cancel ends the questions after the first, yet both the window asked about and the one not
  // reached go into the list.
  EXPECT_EQ(HiddenTexts(), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_FALSE(ws.IsVisible(a) || ws.IsVisible(b));
}

TEST_F(HiddenWindowsTest, ThePickedWindowComesUpWhateverIsSelected) {
  Handle picked = Open("Picked");
  Handle other = Open("Other");
  // The picked window starts minimised and another one is selected, so the test fails if the
  // function follows the selection or raises the window without restoring it.
  ws.ShowWindow(picked, ShowCommand::ShowMinimized);
  SelectWindow(other);
  ShowPickedWindow(ws, picked);
  EXPECT_TRUE(IsNormal(picked));
  EXPECT_EQ(StackPosition(picked), 0);
}

}  // namespace
}  // namespace tess::test
