// The command line end to end, as the program runs it on the in-memory desktop: directly when
// no copy runs (each run then has a desktop of its own), and through the running copy on a
// private session bus (one desktop, one undo).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <signal.h>
#include <filesystem>

#include "support/ProgramProcess.h"
#include "support/TestSupport.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Starts the built program as a child process on the in-memory desktop and checks its exit status,
// its output and the files it writes. Run puts the binary in front of the arguments and takes the
// environment from Env, which keeps settings, runtime folder and home inside the fixture's
// temporary folder. Without a bus address a run acts alone, so what passes from one run to the
// next goes through files in that folder; with one, the runs reach the copy the test has started
// and share its desktop. The binary is looked for beside the test executable, through
// /proc/self/exe, so the working directory does not matter.
fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tessellon95"; }

class CommandLineRun : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. The XDG base directory specification
  // wants the runtime folder open to its owner alone, hence the permissions, which replace
  // whatever the umask gave.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(ProgramBinary())) << "build the tessellon95 target first";
    fs::create_directories(dir.File("run"));
    fs::permissions(dir.File("run"), fs::perms::owner_all);
  }
  // A bare name such as DISPLAY unsets that variable, so no real desktop is inherited. An empty
  // bus becomes "disabled:" rather than being left out, which keeps the run away from the session
  // bus of whoever runs the tests.
  std::vector<std::string> Env(const std::string& bus) const {
    return {"TESSELLON_BACKEND=fake", "QT_QPA_PLATFORM=offscreen", "DISPLAY", "WAYLAND_DISPLAY",
            "XDG_RUNTIME_DIR=" + dir.File("run"), "TESSELLON_WINDIR=" + dir.File("windows"),
            "TESSELLON_PROGRAMDIR=" + dir.File("program"), "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"),
            "HOME=" + dir.Path().string(), "DBUS_SESSION_BUS_ADDRESS=" + (bus.empty() ? "disabled:" : bus)};
  }
  test::Finished Run(std::vector<std::string> args, const std::string& bus = "", bool german = false) {
    args.insert(args.begin(), ProgramBinary().string());
    std::vector<std::string> env = Env(bus);
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so they are unset; otherwise a
    // value from the tester's own session could win over German.
    if (german)
      for (const char* v : {"LANG=de_DE.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.emplace_back(v);
    return test::RunToEnd(args, env, dir);
  }
  test::Finished RunInGerman(std::vector<std::string> args, const std::string& bus = "") {
    return Run(std::move(args), bus, true);
  }
  // Finds the row whose last column is exactly the title, and returns it without the title but
  // with the tab before it; empty when no row fits, and the first row when several do.
  static std::string LineOf(const std::string& listing, const std::string& title) {
    const auto at = listing.find("\t" + title + "\n");
    if (at == std::string::npos) return "";
    // On the first line rfind gives npos, and unsigned wrap-around makes this come out right: for
    // "a\tT\n" and title "T", at is 1, the start is npos + 1 = 0 and the length 1 - npos = 2,
    // giving "a\t".
    return listing.substr(listing.rfind('\n', at) + 1, at - listing.rfind('\n', at));
  }

  // GoogleTest builds a new fixture for each test, so rules and settings written here last for one
  // test and are shared by its runs.
  test::TempDir dir;
};

TEST_F(CommandLineRun, WithoutARunningCopyEachCommandActsDirectlyAndEnds) {
  auto list = Run({"list", "--json", "--all"});
  EXPECT_EQ(list.status, 0) << list.err;
  QJsonParseError error;
  // Text that does not parse, or whose top level is not an array, also gives an empty array, so
  // this one check covers all three cases.
  EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(list.out), &error).array().isEmpty())
      << error.errorString().toStdString();

  auto act = Run({"maximise", "--class", "XTerm"});
  EXPECT_EQ(act.status, 0) << act.err;
  EXPECT_EQ(act.out + act.err, "");
  auto undo = Run({"undo"});  // a run of its own remembers nothing
  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(undo.err, "tessellon95: nothing to undo\n");
  // A well-formed command that finds nothing ends with 1; a command line that cannot be
  // understood, like the misspelt option below, ends with 2.
  auto none = Run({"top", "--title", "no such window"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tessellon95: no window matches\n");
  auto usage = Run({"top", "--titel", "x"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(std::count(usage.err.begin(), usage.err.end(), '\n'), 1) << usage.err;

  test::WriteFile(dir.File("rules.ini"), "[AutoPlace]\nWindow 1=Calculator\n[Calculator]\nState=2\n"
                                         "[Minimise All]\nMinimise 0=XTerm;1\n");
  // The first export may be laid out differently from rules.ini, so it is the two exports that are
  // compared: importing a.ini and exporting again must change nothing. The search for the Minimise
  // line rules out two files that agree because both lost it.
  EXPECT_EQ(Run({"rules", "import", dir.File("rules.ini")}).status, 0);
  EXPECT_EQ(Run({"rules", "export", dir.File("a.ini")}).status, 0);
  EXPECT_EQ(Run({"rules", "import", dir.File("a.ini")}).status, 0);
  EXPECT_EQ(Run({"rules", "export", dir.File("b.ini")}).status, 0);
  EXPECT_EQ(test::ReadFile(dir.File("a.ini")), test::ReadFile(dir.File("b.ini")));
  EXPECT_NE(test::ReadFile(dir.File("a.ini")).find("Minimise 0=XTerm;1\n"), std::string::npos);
  auto missing = Run({"rules", "import", dir.File("missing.ini")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
  auto folder = Run({"rules", "import", dir.Path().string()});  // opens, but reads as nothing
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("cannot read"), std::string::npos) << folder.err;
  // The two failed imports above must have left the earlier rules in place.
  EXPECT_NE(Run({"rules", "list"}).out.find("Calculator"), std::string::npos);
}

TEST_F(CommandLineRun, UnderAGermanLocaleTheHelpAndMessagesAreGermanAndTheOutputIsNot) {
  auto help = RunInGerman({"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  for (const char* text : {"Aufruf: tessellon95 [Optionen]", "\nOptionen:\n", "Zeigt diese Hilfe an."})
    EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
  // The English sentence must be gone, not merely joined by the German one.
  EXPECT_EQ(help.out.find("Shows this help."), std::string::npos) << help.out;

  auto usage = RunInGerman({"top", "--title", "x", "--json"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, "tessellon95: --json ist keine Option von „top“ (siehe --help)\n");
  auto none = RunInGerman({"top", "--title", "no such window"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tessellon95: kein Fenster passt\n");

  for (std::vector<std::string> list : {std::vector<std::string>{"list", "--all"}, {"list", "--all", "--json"}}) {
    // Both runs start from a fresh in-memory desktop, so the listings can be compared byte for
    // byte; the check for emptiness keeps two blank outputs from passing as equal.
    auto english = Run(list);
    auto inGerman = RunInGerman(list);
    EXPECT_EQ(inGerman.status, 0) << inGerman.err;
    EXPECT_FALSE(english.out.empty());
    EXPECT_EQ(inGerman.out, english.out);
  }
}

TEST_F(CommandLineRun, WithARunningCopyCommandsRunInItAndShareItsUndo) {
  // Declared before the copy so that it is destroyed after it: the copy has its bus for as long as
  // it lives.
  test::PrivateBus bus(dir);
  ASSERT_TRUE(bus.Up()) << test::ReadFile(dir.File("bus.log"));
  test::Process copy({ProgramBinary().string()}, Env(bus.Address()), dir.File("copy.out"));
  // Waiting also for the copy's end lets a failed start show at once instead of after 20 seconds;
  // the assertion below then tells the two outcomes apart.
  ASSERT_TRUE(test::WaitUntil([&] { return bus.HasOwner("org.tessellon95.Tessellon95") || !copy.Running(); },
                              std::chrono::seconds(20)))
      << test::ReadFile(dir.File("copy.out"));
  ASSERT_TRUE(copy.Running()) << test::ReadFile(dir.File("copy.out"));

  const std::string before = LineOf(Run({"list"}, bus.Address()).out, "user@workstation: ~");
  ASSERT_NE(before.find("\tnormal\t"), std::string::npos) << before;
  EXPECT_EQ(Run({"minimise", "--class", "XTerm"}, bus.Address()).status, 0);
  EXPECT_NE(LineOf(Run({"list"}, bus.Address()).out, "user@workstation: ~").find("\tminimised\t"), std::string::npos);
  auto undo = Run({"undo"}, bus.Address());
  EXPECT_EQ(undo.status, 0) << undo.err;
  // The whole row is compared, so undo has to bring back the other listed columns as well as the
  // state.
  EXPECT_EQ(LineOf(Run({"list"}, bus.Address()).out, "user@workstation: ~"), before);
  // The "--" ends the options, so that -5 is read as a coordinate.
  auto moved = Run({"move", "--class", "XTerm", "--", "-5", "7", "500", "300"}, bus.Address());
  EXPECT_EQ(moved.status, 0) << moved.err;
  EXPECT_NE(LineOf(Run({"list"}, bus.Address()).out, "user@workstation: ~").find("\t-5\t7\t500\t300\t"),
            std::string::npos);

  test::WriteFile(dir.File("bad.ini"), "[AutoPlace]\nWindow 1=a\nWindow 1=b\n");
  auto bad = Run({"rules", "import", dir.File("bad.ini")}, bus.Address());
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "tessellon95: line 3: \"Window 1\" is given twice; nothing was changed\n");
  // The running copy answers in English over the bus; the caller's locale decides what it reads.
  EXPECT_EQ(RunInGerman({"rules", "import", dir.File("bad.ini")}, bus.Address()).err,
            "tessellon95: Zeile 3: „Window 1“ ist zweimal angegeben; es wurde nichts geändert\n");
  auto dry = Run({"rules", "apply", "--dry-run"}, bus.Address());
  EXPECT_EQ(dry.status, 0) << dry.err;

  // Without arguments the program asks for the main window; with a copy running, the second
  // process must hand that over, end silently and leave the copy alive.
  const test::Finished second = Run({}, bus.Address());
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out + second.err, "");
  EXPECT_TRUE(copy.Running());

  test::Finished introspect = test::RunToEnd(
      {"dbus-send", "--bus=" + bus.Address(), "--print-reply", "--dest=org.tessellon95.Tessellon95",
       "/org/tessellon95/Tessellon95", "org.freedesktop.DBus.Introspectable.Introspect"},
      {}, dir);
  // These names are what callers on the bus depend on, so renaming one breaks them even if the
  // program's own commands still agree with each other.
  for (const char* word : {"interface name=\"org.tessellon95.Tessellon95\"", "method name=\"List\"",
                           "method name=\"Act\"", "method name=\"ApplyRules\"", "method name=\"ShowMainWindow\"",
                           "method name=\"ImportRules\""})
    EXPECT_NE(introspect.out.find(word), std::string::npos) << word;
  copy.Signal(SIGTERM);
  // Checks that the copy ends within the wait after SIGTERM, not which status it ends with.
  EXPECT_TRUE(copy.Ended().has_value());
}

}  // namespace
}  // namespace tess
