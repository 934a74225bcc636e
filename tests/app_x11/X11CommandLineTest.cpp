// The command line on a real desktop: a second start brings the running copy's main window
// back from the tray, and the commands act on real windows through the running copy (on a
// private session bus) and, without one, directly.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "ProgramRun.h"
#include "TrayDesktop.h"
#include "support/ProgramProcess.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

constexpr char kBusName[] = "org.tessellon95.Tessellon95";

class X11CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  }
  Finished Command(std::vector<std::string> args) {
    args.insert(args.begin(), TESS_PROGRAM);
    return RunToEnd(args, Environment(), home.Dir());
  }
  std::vector<std::string> Environment() {
    const TempDir& dir = home.Dir();
    return {"QT_QPA_PLATFORM=xcb", "TESSELLON_BACKEND", "XDG_RUNTIME_DIR=" + dir.File("run"),
            "TESSELLON_WINDIR=" + dir.Path().string(), "TESSELLON_PROGRAMDIR=" + dir.File("program"),
            "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"), "HOME=" + dir.Path().string(),
            "DBUS_SESSION_BUS_ADDRESS=" + (home.bus.empty() ? std::string("disabled:") : home.bus)};
  }
  bool Shown(Handle h) { return h && WmState(h) == "Normal" && WindowGeometry(h).viewable; }

  ProgramHome home;
};

// A second start without a command: the running copy's main window comes back from the face
// it started in, and the second start ends with status 0.
void ExpectASecondStartShowsTheMainWindow(ProgramHome& home, const std::string& startPosition,
                                          const std::function<Finished()>& secondStart) {
  SCOPED_TRACE(startPosition);
  PrivateBus bus(home.Dir());
  ASSERT_TRUE(bus.Up());
  home.bus = bus.Address();
  home.Values().Write(Setting::StartPosition, startPosition);
  ProgramRun run(home);
  ASSERT_TRUE(WaitUntil([&] { return bus.HasOwner(kBusName) || !run.Running(); }, 20s)) << run.Output();
  ASSERT_TRUE(run.Running()) << run.Output();
  auto shown = [&] {
    const Handle main = MainWindowOf(run.Pid());
    return main && WmState(main) == "Normal" && WindowGeometry(main).viewable;
  };
  EXPECT_FALSE(shown());

  const Finished second = secondStart();
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out + second.err, "");
  EXPECT_TRUE(WaitUntil(shown, 10s));
  EXPECT_TRUE(run.Running());
}

TEST_F(X11CommandLine, ASecondStartShowsTheMainWindowThatWasInTheTray) {
  if (TrayOwned()) GTEST_SKIP() << "the desktop has a tray of its own";
  Tray tray;
  ASSERT_TRUE(tray.Up());
  ExpectASecondStartShowsTheMainWindow(home, "trayed", [&] { return Command({}); });
}

TEST_F(X11CommandLine, ASecondStartShowsTheMainWindowOfTheShrunkenBox) {
  ExpectASecondStartShowsTheMainWindow(home, "shrunken", [&] { return Command({}); });
}

TEST_F(X11CommandLine, CommandsActOnRealWindowsThroughTheCopyAndWithout) {
  PrivateBus bus(home.Dir());
  ASSERT_TRUE(bus.Up());
  for (bool throughCopy : {true, false}) {
    SCOPED_TRACE(throughCopy ? "through the running copy" : "without one");
    std::optional<ProgramRun> copy;
    home.bus = throughCopy ? bus.Address() : "";
    if (throughCopy) {
      copy.emplace(home);
      ASSERT_TRUE(WaitUntil([&] { return bus.HasOwner(kBusName) || !copy->Running(); }, 20s)) << copy->Output();
    }
    const std::string title = "tess-cli-" + std::to_string(getpid()) + (throughCopy ? "-copy" : "-direct");
    XClient logo({"xlogo", "-title", title, "-geometry", "120x100+30+40"});
    Handle h = 0;
    ASSERT_TRUE(WaitUntil([&] {
      for (const WindowFacts& f : Desktop().Snapshot(kTitle | kVisible))
        if (f.title == title && f.visible) h = f.handle;
      return h && WmState(h) == "Normal";
    }, 10s));

    // The JSON listing names the window as the facade does.
    const Finished list = Command({"list", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    const WindowFacts facts = Desktop().QueryOne(h, kAllFields);
    int found = 0;
    for (const auto& value : rows) {
      const QJsonObject row = value.toObject();
      if (row["handle"].toInteger() != h) continue;
      ++found;
      EXPECT_EQ(row["title"].toString().toStdString(), title);
      EXPECT_EQ(row["class"].toString().toStdString(), facts.className);
      EXPECT_EQ(row["path"].toString().toStdString(), facts.path);
      EXPECT_EQ(row["rect"].toObject()["width"].toInt(), facts.rect.Width());
    }
    EXPECT_EQ(found, 1) << list.out;

    const std::string match = std::to_string(h);
    // Each command waits until the manager is done with the one before (some set WM_STATE
    // before they unmap): a run of its own cannot know what another asked.
    EXPECT_EQ(Command({"minimise", "--title", title}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return WmState(h) == "Iconic" && !WindowGeometry(h).viewable; }, 5s));
    // Openbox and IceWM unmap the frame first and the client a moment later; Xfwm4 keeps it.
    WaitUntil([&] { return Shell("xwininfo -id " + match).find("IsUnMapped") != std::string::npos; }, 1s);
    EXPECT_EQ(Command({"restore", "--handle", match}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return Shown(h); }, 5s));
    EXPECT_EQ(Command({"move", "--handle", match, "50", "60", "300", "200"}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return Desktop().WindowRect(h) == Rect::FromSize(50, 60, 300, 200); }, 5s))
        << Desktop().WindowRect(h).left << "," << Desktop().WindowRect(h).top;
    EXPECT_EQ(Command({"rename", "--handle", match, title + " renamed"}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return Desktop().Title(h) == title + " renamed"; }, 5s));
    // One undo for the copy's commands; a run of its own has nothing to undo.
    const Finished undo = Command({"undo"});
    EXPECT_EQ(undo.status, throughCopy ? 0 : 1) << undo.err;
    if (throughCopy) {
      EXPECT_TRUE(WaitUntil([&] { return Desktop().Title(h) == title; }, 5s));
    }
    EXPECT_EQ(Command({"close", "--handle", match}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return logo.Exited(); }, 5s));
    if (copy) {
      EXPECT_TRUE(copy->Running()) << copy->Output();
    }
  }
}

// A copy the command cannot reach (no session bus) keeps its own undo and hidden windows:
// what would change them is refused with the reason, the other commands act here.
TEST_F(X11CommandLine, ACopyOutOfReachKeepsWhatItKeepsAndOtherCommandsAct) {
  ProgramRun copy(home);
  ASSERT_TRUE(WaitUntil([&] { return Shown(MainWindowOf(copy.Pid())) || !copy.Running(); }, 20s)) << copy.Output();
  const std::string title = "tess-cli-unreached-" + std::to_string(getpid());
  XClient logo({"xlogo", "-title", title});
  Handle h = 0;
  ASSERT_TRUE(WaitUntil([&] {
    for (const WindowFacts& f : Desktop().Snapshot(kTitle | kVisible))
      if (f.title == title && f.visible) h = f.handle;
    return h && WmState(h) == "Normal";
  }, 10s));
  for (std::vector<std::string> kept : {std::vector<std::string>{"hide-all"}, {"minimise-all"}, {"undo"},
                                        {"hide", "--title", title}, {"rules", "apply"}}) {
    SCOPED_TRACE(kept[0]);
    const Finished refused = Command(kept);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot be reached"), std::string::npos) << refused.err;
  }
  EXPECT_TRUE(Shown(h));
  EXPECT_EQ(Command({"minimise", "--title", title}).status, 0);
  EXPECT_TRUE(WaitUntil([&] { return WmState(h) == "Iconic"; }, 5s));
  EXPECT_TRUE(copy.Running());
}

// A rule run without a copy keeps the window it hid in hidden.lst for the next start, as the
// program does: a file of the user's alone whatever the umask, and whatever else sits at its
// place is left as it is, never waited on.
TEST_F(X11CommandLine, RulesApplyWithoutACopyKeepsHiddenWindowsPrivately) {
  const std::string title = "tess-cli-hide-" + std::to_string(getpid());
  home.Values().Write(Setting::AutoHide, std::string("ON"));
  home.AddHideRule(title);
  const std::string list = home.Dir().File("hidden.lst");
  struct Umask {
    mode_t was = ::umask(022);
    ~Umask() { ::umask(was); }
  } umask022;
  XClient logo({"xlogo", "-title", title, "-geometry", "120x100+30+40"});
  Handle h = 0;
  auto shown = [&] {
    for (const WindowFacts& f : Desktop().Snapshot(kTitle | kVisible))
      if (f.title == title && f.visible) h = f.handle;
    return h && WmState(h) == "Normal";
  };
  ASSERT_TRUE(WaitUntil(shown, 10s));
  const Finished applied = Command({"rules", "apply"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  struct stat st {};
  ASSERT_EQ(::lstat(list.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(ReadFile(list).find(title), std::string::npos);

  // A FIFO in the file's place: the run ends, the FIFO stays, and the log says why.
  ASSERT_EQ(Command({"show", "--handle", std::to_string(h)}).status, 0);
  ASSERT_TRUE(WaitUntil(shown, 10s));
  std::filesystem::remove(list);
  ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
  const Finished blocked = RunToEnd({TESS_PROGRAM, "rules", "apply"}, Environment(), home.Dir(), 10s);
  EXPECT_EQ(blocked.status, 0) << "signal " << blocked.signal << " " << blocked.err;
  ASSERT_EQ(::lstat(list.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_NE(ReadFile(home.Dir().File("program/ERROR.DAT")).find("hidden.lst"), std::string::npos);
  Command({"show", "--handle", std::to_string(h)});
}

}  // namespace
}  // namespace tess::test
