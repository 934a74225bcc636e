// Tools items 4 to 7, the tray's four system items, the Misc sub-menu, Run and Save Icon,
// reached through the main window's own menus; the session is a recording one.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "RecordingPrompts.h"
#include "UiFixture.h"
#include "dialogs/RunDialog.h"
#include "mainwindow/QtShell.h"
#include "winsys/fake/FakeSessionControl.h"

namespace tess::test {
namespace {

// Drives the main window's own menu actions and checks what reaches three recorders: the prompts,
// the session and the fake desktop. The constructor routes the form's questions to the recording
// prompts and its unload to a handler that counts and refuses, so a test can trigger several
// closing items on one window. Tests load the form, set the answers a prompt will give, trigger an
// item, then compare the recorded calls and messages. The last two tests need no main window and
// exercise the shell and the Run dialog directly.
class SystemRoutingTest : public ::testing::Test, public UiFixture {
 public:
  SystemRoutingTest() {
    form.SetPrompts(&prompts);
    // Every unload is answered with Cancel (as at the hidden-window question), so the
    // window stays attached for the next case.
    form.SetUnloadHandler([this] {
      ++unloads;
      return false;
    });
  }
  RecordingPrompts prompts;
  FakeSessionControl session;
  int unloads = 0;
};

TEST_F(SystemRoutingTest, SessionItemsOfToolsAndTrayConfirmAskTheSessionThenUnloadTheWindow) {
  Load(true);
  MainMenus& m = form.menus();
  struct Case {
    QAction* item;
    const char* call;
  };
  // Tools and tray items with the same meaning must end in the same session call, so each call
  // name appears twice.
  const Case cases[] = {{m.mnuToolsShutDown, "PowerOff"},     {m.mnuToolsRestart, "Reboot"},
                        {m.mnuToolsLogOff, "LogOff"},       {m.mnuTrayShutDown, "PowerOff"},
                        {m.mnuTrayRestart, "Reboot"},     {m.mnuTrayLogOff, "LogOff"}};
  for (const Case& c : cases) EXPECT_FALSE(c.item->isEnabled()) << "no session yet";
  form.SetSessionControl(&session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->text().toStdString());
    // The recorders keep everything since the last clear, so each case starts from empty lists;
    // unloads is never reset and is compared with its earlier value instead.
    session.calls.clear();
    prompts.confirmAsked.clear();
    const int before = unloads;
    ASSERT_TRUE(c.item->isEnabled());
    // Refused first, then accepted: two questions but only one session call and one unload, which
    // shows that a refusal stops before either.
    prompts.confirmAnswer = false;
    c.item->trigger();
    EXPECT_TRUE(session.calls.empty());
    prompts.confirmAnswer = true;
    c.item->trigger();
    EXPECT_EQ(prompts.confirmAsked.size(), 2) << "asked on every route";
    EXPECT_EQ(session.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(unloads, before + 1) << "the main window closes through its unload";
  }
}

TEST_F(SystemRoutingTest, ExitToDosFromToolsOrTrayNamesTheMissingFile) {
  Load(true);
  form.SetSessionControl(&session);
  // The expected folder is taken from where the fixture's INI file lies, so the message is
  // compared in full without a fixed path.
  const std::string winDir = std::filesystem::path(core.profile.INIFile()).parent_path().string();
  for (QAction* item : {form.menus().mnuToolsExitToDos, form.menus().mnuTrayExitToDos}) {
    prompts.messages.clear();
    item->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].toStdString(),
              "Cannot find " + winDir +
                  "/Exit To Dos.pif\n\nPlease make sure this file is in your Windows directory");
    EXPECT_EQ(prompts.lastIcon, UserPrompts::Icon::Error);
  }
  EXPECT_EQ(unloads, 0);
  EXPECT_TRUE(session.calls.empty());
}

TEST_F(SystemRoutingTest, MiscItemsReachTheDesktopAndTheTwoCaptionsToggle) {
  // The dock fills the bottom of the screen, from 740 to 740 + 28 = 768, and its strut reserves
  // the same 28.
  desktop.AddDock(Rect::FromSize(0, 740, 1024, 28), Strut{0, 0, 0, 28});
  Load();
  MainMenus& m = form.menus();
  m.mnuToolsStart->trigger();
  EXPECT_EQ(desktop.Counters().superKeyTaps, 1);
  // Chosen by a key, the screen saver waits for its release, which would wake it.
  desktop.SetKeyHeld(true);
  m.mnuToolsScreensaver->trigger();
  // Gives a screen saver started too early time to show up in the counter; checking at once would
  // pass even then.
  QTest::qWait(100);
  EXPECT_EQ(desktop.Counters().screenSaver, 0);
  desktop.SetKeyHeld(false);
  EXPECT_TRUE(WaitUntil([&] {
    QCoreApplication::processEvents();
    return desktop.Counters().screenSaver == 1;
  }));
  // The caption names what the next press will do, so it reads "Show Taskbar" while the docks are
  // hidden.
  m.mnuToolsHideTaskbar->trigger();
  EXPECT_EQ(m.mnuToolsHideTaskbar->text(), "Show Taskbar");
  EXPECT_FALSE(desktop.DocksShown());
  m.mnuToolsHideTaskbar->trigger();
  EXPECT_EQ(m.mnuToolsHideTaskbar->text(), "Hide Taskbar");
  EXPECT_TRUE(desktop.DocksShown());
  m.mnuToolsHideDesktop->trigger();
  EXPECT_EQ(m.mnuToolsHideDesktop->text(), "Show Desktop");
  m.mnuToolsHideDesktop->trigger();
  EXPECT_EQ(m.mnuToolsHideDesktop->text(), "Hide Desktop");
}

TEST_F(SystemRoutingTest, RunAsksForTheTextAndSaysWhenTheProgramIsNowhere) {
  Load();
  prompts.runText = QString("no-such-program-of-tessellon");
  form.menus().mnuFileRun->trigger();
  EXPECT_EQ(prompts.runDialogs, 1);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].startsWith("Cannot find 'no-such-program-of-tessellon'"));
}

TEST_F(SystemRoutingTest, SaveIconWritesABitmapThatReadsBackAndReportsAFolderItCannotWrite) {
  FakeWindowSpec spec;
  spec.title = "Painter";
  spec.pid = 77;
  spec.path = Program("Painter.bin");
  // 16 x 16 = 256 pixels, each opaque red as 0xAARRGGBB.
  ArgbImage red{16, 16, std::vector<std::uint32_t>(256, 0xFFFF0000u)};
  desktop.SetProgramIcon(spec.path, red);
  desktop.AddWindow(spec);
  Load();
  // The click picks the line whose icon is saved; the proposed name and folder below come from
  // that program.
  form.lvMain_ItemClick(RowOf("Painter"));
  prompts.saveAnswer = QString::fromStdString(dir.File("Saved.Icon"));
  form.menus().mnuFileSaveIcon->trigger();
  EXPECT_EQ(prompts.saveName, "painter.bmp");
  EXPECT_EQ(prompts.saveFolder.toStdString(), std::filesystem::path(spec.path).parent_path().string());
  EXPECT_EQ(prompts.saveFilter, "All Files (*);;Picture Files (*.bmp)");
  // The answer "Saved.Icon" ends up as "saved.bmp": lower-cased, with its extension replaced.
  QImage back(QString::fromStdString(dir.File("saved.bmp")), "BMP");
  ASSERT_FALSE(back.isNull());
  // The 16 x 16 icon is written as a 32 x 32 picture, and the pixel at its middle must still be
  // red.
  EXPECT_EQ(back.size(), QSize(32, 32));
  EXPECT_EQ(QColor(back.pixel(16, 16)), QColor(Qt::red));

  prompts.saveAnswer = QString::fromStdString(dir.File("no-such-folder/x.bmp"));
  form.menus().mnuFileSaveIcon->trigger();
  // Messages are not cleared between the two saves, so a count of one also proves that the first
  // save reported nothing.
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].startsWith(
      QString::fromStdString("Cannot save the icon as " + dir.File("no-such-folder/x.bmp"))));
}

TEST(QtShellTest, StartsWithoutAShellAndSaysWhyAProgramCannotStart) {
  // The application object has to exist before the shell or any widget is built.
  TestApp();
  RecordingPrompts prompts;
  QtShell shell([&]() -> UserPrompts& { return prompts; }, [] {});
  std::string why;
  EXPECT_TRUE(shell.Start({"/bin/true"}, why));
  EXPECT_FALSE(shell.Start({"/nonexistent/program"}, why));
  EXPECT_FALSE(why.empty());
}

TEST(RunDialogTest, HasItsTitlePromptAndOnlyAcceptsSomeText) {
  TestApp();
  RunDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Run...");
  EXPECT_FALSE(dialog.cmdOK->isEnabled());
  QTest::keyClicks(dialog.txtRun, "xterm");
  EXPECT_TRUE(dialog.cmdOK->isEnabled());
  EXPECT_EQ(dialog.Text(), "xterm");
  bool promptShown = false;
  // Searches every label, so the test does not depend on which one carries the prompt.
  for (auto* label : dialog.findChildren<QLabel*>())
    promptShown = promptShown || label->text() == RunDialog::kPrompt;
  EXPECT_TRUE(promptShown);
}

}  // namespace
}  // namespace tess::test
