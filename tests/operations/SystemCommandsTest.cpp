// The system and shell commands on the fake desktop, with a recording session and shell:
// nothing here can reach the real session or start a real program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "operations/Files.h"
#include "operations/OperationsFixture.h"
#include "operations/RunText.h"
#include "operations/SystemCommands.h"
#include "winsys/fake/FakeSessionControl.h"

namespace tess::test {
namespace {

// Runs the system commands against recorders, then compares what was asked, started, saved and
// said. A test first sets the answers and failures the recorders give back, then runs a command
// and reads the lists it left. Commands() builds a new SystemCommands over the fixture's one shell
// and session, so counts are running totals across several command objects until a test assigns a
// fresh recorder. PATH and the working directory belong to the whole process, so a test that
// changes them must put them back for the next one.
class RecordingShell : public ShellPort {
 public:
  void ShowMessage(const std::string& text, bool error) override {
    messages.push_back((error ? "error: " : "info: ") + text);
  }
  // The call is recorded before its outcome is decided, so a start that fails still shows up in
  // started. An empty startFailure means success.
  bool Start(const std::vector<std::string>& argv, std::string& why) override {
    started.push_back(argv);
    why = startFailure;
    return startFailure.empty();
  }
  std::optional<std::string> AskRunText() override { return runText; }
  std::string ShowSaveDialog(const std::string& filter, const std::string& title,
                             const std::string& folder, const std::string& name) override {
    // Assigned, not appended: only the latest proposal is kept, in the order filter, title,
    // folder, name.
    saveDialog = {filter, title, folder, name};
    return saveAnswer;
  }
  bool ConfirmReplace(const std::string& path) override {
    replaceAsked.push_back(path);
    return replaceAnswer;
  }
  bool Confirm(const std::string& question) override {
    confirmAsked.push_back(question);
    return confirmAnswer;
  }
  // A failed save is recorded too, so saved counts attempts, and nothing is written to disk.
  bool SaveBitmap(const ArgbImage& picture, const std::string& path, std::string& why) override {
    savedPicture = picture;
    saved.push_back(path);
    why = saveFailure;
    return saveFailure.empty();
  }
  void CloseMainWindow() override { ++closes; }

  std::vector<std::string> messages;
  std::vector<std::vector<std::string>> started;
  std::string startFailure;
  // Without a value this is a cancelled Run dialog, which differs from a dialog confirmed with
  // empty text.
  std::optional<std::string> runText;
  std::vector<std::string> saveDialog;
  std::string saveAnswer;
  std::vector<std::string> replaceAsked;
  // The answer is No unless a test changes it, while confirmAnswer below starts as Yes. The save
  // test relies on this No to see an existing file left alone.
  bool replaceAnswer = false;
  std::vector<std::string> confirmAsked;
  bool confirmAnswer = true;
  ArgbImage savedPicture;
  std::vector<std::string> saved;
  std::string saveFailure;
  int closes = 0;
};

// Creates the parent folders first, so a caller can name a program in a folder that does not exist
// yet.
void MakeExecutable(const std::string& path, const std::string& text = "#!/bin/sh\n") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFile(path, text);
  ::chmod(path.c_str(), 0755);
}

// PATH as a test sets it, put back when the object goes.
class PathSetTo {
 public:
  explicit PathSetTo(const std::string& path) {
    const char* old = std::getenv("PATH");
    // The text must be copied before setenv, which may invalidate the pointer from getenv. That
    // pointer is null when PATH is unset, and a std::string cannot be built from null.
    saved_ = old ? old : "";
    setenv("PATH", path.c_str(), 1);
  }
  ~PathSetTo() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

class SystemCommandsTest : public OperationsTest {
 protected:
  std::string WinDir() const { return dir.File("windows"); }
  // Takes a pointer so that a test can pass null for a desktop without a session. The Windows
  // folder is created here, so a test that writes a file into it must call this first.
  SystemCommands Commands(SessionControl* s) {
    std::filesystem::create_directories(WinDir());
    return SystemCommands(core, s, shell, WinDir());
  }
  FakeSessionControl session;
  RecordingShell shell;
};

// Each session item asks first (No leaves everything as it was), then asks the session;
// the main window closes only when the session took the request.
TEST_F(SystemCommandsTest, SessionItemsConfirmThenAskTheSessionAndCloseOnlyWhenItIsTaken) {
  struct Case {
    int index;
    const char* call;
    const char* question;
    // Only the opening of the message. With the refusal "Access denied", the first case gives
    // "error: The computer cannot be shut down: Access denied."
    const char* failure;
  };
  const Case cases[] = {
      {kShutDown, "PowerOff", "Shut down the computer now?", "The computer cannot be shut down"},
      {kRestart, "Reboot", "Restart the computer now?", "The computer cannot be restarted"},
      {kLogOff, "LogOff", "Log off now?", "You cannot be logged off"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Assigning in place empties the records of the case before, so the exact counts below start
    // from zero for this one.
    shell = RecordingShell();
    session = FakeSessionControl();
    shell.confirmAnswer = false;
    Commands(&session).ToolsItem(c.index);
    EXPECT_EQ(shell.confirmAsked, std::vector<std::string>{c.question});
    EXPECT_TRUE(session.calls.empty()) << "No does nothing";
    EXPECT_EQ(shell.closes, 0);

    shell.confirmAnswer = true;
    Commands(&session).ToolsItem(c.index);
    // Exactly one call after two clicks shows that the click answered No never reached the
    // session.
    EXPECT_EQ(session.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(shell.closes, 1);
    EXPECT_TRUE(shell.messages.empty());

    // The refused request is still recorded, so calls grows to 2, while closes stays at the 1 left
    // by the accepted request before it.
    session.refusal = "Access denied";
    Commands(&session).ToolsItem(c.index);
    EXPECT_EQ(session.calls.size(), 2u);
    EXPECT_EQ(shell.closes, 1) << "a refused request keeps the program open";
    EXPECT_EQ(shell.messages, std::vector<std::string>{std::string("error: ") + c.failure + ": Access denied."});
  }
  shell = RecordingShell();
  Commands(nullptr).ToolsItem(kShutDown);
  EXPECT_EQ(shell.closes, 0) << "without a session nothing happens";
  EXPECT_TRUE(shell.confirmAsked.empty());
}

TEST_F(SystemCommandsTest, ExitToDosWithoutTheFileSaysWhereItLookedAndKeepsRunning) {
  Commands(&session).ToolsItem(kExitToDos);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "error: Cannot find " + WinDir() +
                                   "/Exit To Dos.pif\n\nPlease make sure this file is in your "
                                   "Windows directory");
  EXPECT_TRUE(shell.started.empty());
  EXPECT_EQ(shell.closes, 0);
  EXPECT_TRUE(session.calls.empty());
}

TEST_F(SystemCommandsTest, ExitToDosOpensTheFileWhateverItsCaseThenCloses) {
  SystemCommands commands = Commands(&session);
  // Differs in case from the "Exit To Dos.pif" named in the error message. The path handed on must
  // be the spelling found on disk, since file names here are case-sensitive.
  const std::string file = WinDir() + "/exit to dos.PIF";
  WriteFile(file, "[pif]\n");
  MakeExecutable(dir.File("bin/xdg-open"));
  // PATH holds just the folder with the xdg-open made above, so the result does not depend on what
  // the machine has installed.
  PathSetTo path(dir.File("bin"));
  commands.ToolsItem(kExitToDos);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].back(), file);
  EXPECT_EQ(std::filesystem::path(shell.started[0].front()).filename(), "xdg-open") << "a document goes to the opener";
  EXPECT_EQ(shell.closes, 1);

  ::chmod(file.c_str(), 0755);
  // The file has just been made executable, so it is now started by itself, without the opener.
  // The close count of 1 checked below comes from the first run.
  shell.startFailure = "Permission denied";
  commands.ToolsItem(kExitToDos);
  EXPECT_EQ(shell.started.back(), std::vector<std::string>{file}) << "a runnable file is run";
  EXPECT_EQ(shell.closes, 1) << "a start that failed keeps the program running";
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "error: Cannot run '" + file + "': Permission denied.");
}

TEST_F(SystemCommandsTest, ExitToDosWithADocumentAndNoOpenerNamesTheMissingOpener) {
  SystemCommands commands = Commands(&session);
  const std::string file = WinDir() + "/Exit To Dos.pif";
  WriteFile(file, "[pif]\n");
  {
    // This folder is never created, so no opener can be found through PATH. The inner block puts
    // PATH back before the results are checked.
    PathSetTo path(dir.File("empty-bin"));
    commands.ToolsItem(kExitToDos);
  }
  EXPECT_TRUE(shell.started.empty());
  EXPECT_EQ(shell.closes, 0);
  EXPECT_EQ(shell.messages, std::vector<std::string>{"error: Cannot open " + file +
                                                     ": the program that opens documents (xdg-open) is not installed."});
}

TEST_F(SystemCommandsTest, HideTaskbarWithoutADockSaysSoAndKeepsItsCaption) {
  SystemCommands commands = Commands(&session);
  // No dock was added to the desktop, so there is nothing to toggle and the returned caption is
  // the unchanged one.
  EXPECT_EQ(commands.HideShowTaskbar(), "Hide Taskbar");
  EXPECT_EQ(ui.status, "There is no taskbar that Tessellon95 can hide on this desktop.");
}

TEST_F(SystemCommandsTest, TaskbarAndDesktopItemsToggle) {
  // The dock fills the bottom edge of a 1024 by 768 screen: 740 + 28 = 768, and the strut reserves
  // the same 28 pixels.
  ws.AddDock(Rect::FromSize(0, 740, 1024, 28), Strut{0, 0, 0, 28});
  FakeWindowSpec desk;
  desk.type = FakeWindowType::Desktop;
  desk.rect = Rect::FromSize(0, 0, 1024, 768);
  desk.frame = {};
  const Handle desktop = ws.AddWindow(desk);
  ws.SetDesktopWindow(desktop);
  SystemCommands commands = Commands(&session);

  // The returned caption names what the next click will do, so it reads "Show" while the taskbar
  // is hidden.
  std::string caption = commands.HideShowTaskbar();
  EXPECT_EQ(caption, "Show Taskbar");
  EXPECT_FALSE(ws.DocksShown());
  caption = commands.HideShowTaskbar();
  EXPECT_EQ(caption, "Hide Taskbar");
  EXPECT_TRUE(ws.DocksShown());

  caption = commands.HideShowDesktop();
  EXPECT_EQ(caption, "Show Desktop");
  EXPECT_FALSE(ws.IsVisible(desktop));
  caption = commands.HideShowDesktop();
  EXPECT_EQ(caption, "Hide Desktop");
  EXPECT_TRUE(ws.IsVisible(desktop));

  commands.StartMenu();
  commands.ScreenSaver();
  EXPECT_EQ(ws.Counters().superKeyTaps, 1);
  EXPECT_EQ(ws.Counters().screenSaver, 1);
}

TEST_F(SystemCommandsTest, RunPlansWhatTheUserTyped) {
  const std::string bin = dir.File("path");
  MakeExecutable(bin + "/editor");
  MakeExecutable(bin + "/xdg-open");
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home + "/My Folder");
  WriteFile(home + "/notes.txt", "x");
  using K = RunPlan::Kind;
  struct Case {
    std::string text;
    K kind;
    std::vector<std::string> argv;
    // The word that could not be found, or empty when the plan can start. For "nosuchprogram
    // --help" it is the program name without its arguments.
    std::string missing;
  };
  // Plain text is split at blanks and its first word looked up in PATH, but an existing path such
  // as "My Folder" is kept whole despite its blank. Text with a pipe or semicolon goes unsplit to
  // the shell, where "--" ends the options so that "-x; editor" is read as the command.
  const Case cases[] = {
      {"   ", K::Nothing, {}, ""},
      {" editor  a.txt -n ", K::Start, {bin + "/editor", "a.txt", "-n"}, ""},
      {bin + "/editor", K::Start, {bin + "/editor"}, ""},
      {home + "/My Folder", K::Start, {bin + "/xdg-open", home + "/My Folder"}, ""},
      {"~/notes.txt", K::Start, {bin + "/xdg-open", home + "/notes.txt"}, ""},
      {"https://example.org/", K::Start, {bin + "/xdg-open", "https://example.org/"}, ""},
      {"mailto:someone@example.org", K::Start, {bin + "/xdg-open", "mailto:someone@example.org"}, ""},
      {"editor 'two words' | wc", K::Start, {"/bin/sh", "-c", "--", "editor 'two words' | wc"}, ""},
      {"nosuchprogram --help", K::NotFound, {}, "nosuchprogram"},
      {"./nosuch", K::NotFound, {}, "./nosuch"},
      // A name that starts with "-" never reaches a program as one of its options.
      {"-rf", K::Start, {bin + "/xdg-open", "./-rf"}, ""},
      {"--run-me", K::Start, {"./--run-me"}, ""},
      {"-x; editor", K::Start, {"/bin/sh", "-c", "--", "-x; editor"}, ""},
      {"--help", K::NotFound, {}, "--help"},
  };
  EnvChanges env;
  env.Set("PATH", bin.c_str());
  const auto cwd = std::filesystem::current_path();
  // The relative names in the table are looked up from here. "-rf" is a folder and goes to the
  // opener, "--run-me" is executable and runs itself, and "--help" does not exist, so it is not
  // found.
  std::filesystem::current_path(dir.Path());
  std::filesystem::create_directory("-rf");
  MakeExecutable(dir.File("--run-me"));
  // The checks in this loop must stay EXPECT: a failing ASSERT would leave the test before the
  // working directory is put back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RunPlan plan = PlanRun(c.text, home);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.argv, c.argv);
    EXPECT_EQ(plan.missing, c.missing);
  }
  std::filesystem::current_path(cwd);
  // With no opener in PATH, the plan for an address reports the opener as missing, not the
  // address.
  env.Set("PATH", "/nonexistent");
  EXPECT_EQ(PlanRun("https://example.org/", home).missing, "xdg-open");
}

TEST_F(SystemCommandsTest, RunStartsTheTypedCommandOrSaysItIsNowhere) {
  shell.runText = "nosuchprogram-tessellon";
  Commands(&session).Run();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "error: Cannot find 'nosuchprogram-tessellon'. Make sure you typed "
                               "the name correctly, and then try again.");
  shell.runText = "sh -c true";
  Commands(&session).Run();
  ASSERT_EQ(shell.started.size(), 1u);
  // Only the file name is compared, because the folder that holds sh differs between machines.
  EXPECT_EQ(std::filesystem::path(shell.started[0][0]).filename(), "sh");
  shell.runText.reset();
  Commands(&session).Run();
  EXPECT_EQ(shell.started.size(), 1u) << "a cancelled dialog runs nothing";
}

TEST_F(SystemCommandsTest, SaveIconProposesTheProgramsNameAndFolderAndSavesABitmapName) {
  // Mixed case and an extension other than .exe: the proposal must be lower case with the
  // extension replaced, so "XTerm.Real" becomes "xterm.bmp".
  const std::string program = dir.File("apps/XTerm.Real");
  MakeExecutable(program);
  FakeWindowSpec spec;
  spec.title = "Terminal";
  spec.path = program;
  spec.pid = 4242;
  const Handle h = ws.AddWindow(spec);
  SystemCommands commands = Commands(&session);

  shell.saveAnswer = "";
  commands.SaveIcon(h);
  EXPECT_EQ(shell.saveDialog, (std::vector<std::string>{
                                  "All Files (*.*)|*.*|Picture Files (*.bmp)|*.bmp",
                                  "Save icon as bitmap", dir.File("apps"), "xterm.bmp"}));
  EXPECT_TRUE(shell.saved.empty()) << "cancelled";

  // Only the file name is changed: "Out/Icon.Ico" becomes "Out/icon.bmp" and the folder keeps its
  // capital. No such file exists yet, so no question about replacing is expected.
  shell.saveAnswer = dir.File("Out/Icon.Ico");
  commands.SaveIcon(h);
  EXPECT_EQ(shell.saved, std::vector<std::string>{dir.File("Out/icon.bmp")});
  EXPECT_FALSE(shell.savedPicture.Empty());
  EXPECT_TRUE(shell.replaceAsked.empty());

  // A name other than the one the dialog asked about is not replaced without asking.
  std::filesystem::create_directories(dir.File("Out"));
  WriteFile(dir.File("Out/icon.bmp"), "old");
  // The dialog returned Icon.Ico, but icon.bmp is what would be overwritten, so the command has to
  // ask itself. The recorder answers No and saved stays at 1.
  commands.SaveIcon(h);
  EXPECT_EQ(shell.replaceAsked, std::vector<std::string>{dir.File("Out/icon.bmp")});
  EXPECT_EQ(shell.saved.size(), 1u);

  // Now the chosen name is already the final one, so no second question follows. The save is tried
  // and fails, which brings saved to 2.
  shell.saveAnswer = dir.File("Out/icon.bmp");
  shell.saveFailure = "Permission denied";
  commands.SaveIcon(h);
  EXPECT_EQ(shell.replaceAsked.size(), 1u) << "the dialog itself asked about its own choice";
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0],
            "error: Cannot save the icon as " + dir.File("Out/icon.bmp") + ": Permission denied.");

  commands.SaveIcon(0);
  EXPECT_EQ(shell.saved.size(), 2u) << "no window, no dialog";
}

TEST(Files, NamesOfFilesAndBitmaps) {
  EXPECT_EQ(ProposedIconName("/opt/App/NOTEPAD.EXE"), "notepad.bmp");
  EXPECT_EQ(ProposedIconName(""), "icon.bmp");
  EXPECT_EQ(BitmapPathOf("/Home/Pics/Icon.Ico"), "/Home/Pics/icon.bmp");
  // The dot in the folder name is not taken for an extension, so .bmp is added to "c". In the next
  // case nothing stands before the dot of ".hidden", and the name falls back to "icon".
  EXPECT_EQ(BitmapPathOf("/a.b/c"), "/a.b/c.bmp");
  EXPECT_EQ(BitmapPathOf("/tmp/.hidden"), "/tmp/icon.bmp");
  EXPECT_FALSE(FileExists("/nonexistent/file"));
  // A folder exists at this path but does not count as a file.
  EXPECT_FALSE(FileExists("/tmp"));
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

TEST_F(SystemCommandsTest, SystemInfoWithNoToolAnywhereSaysItIsUnavailable) {
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", dir.File("empty-path").c_str(), 1);
  Commands(&session).StartSysInfo();
  // PATH is restored by hand, before the checks, so a failed one cannot leave the changed value to
  // later tests.
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(shell.started.empty());
  EXPECT_EQ(shell.messages, std::vector<std::string>{"info: System Information Is Unavailable At This Time"});
}

}  // namespace
}  // namespace tess::test
