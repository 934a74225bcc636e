// The help items, F1, the toolbar's Help button and the tray's Help and About.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QToolButton>
#include <QTest>

#include "RecordingPrompts.h"
#include "UiFixture.h"

namespace tess::test {
namespace {

// Fires the help and about actions on the main form and compares the texts that prompts collected
// with the expected ones, so routing is judged by what was requested and in which order. The
// constructor hands the recorder to the form before a test body runs, so it is in place by the
// time Load is called. Each test needs its own Load, and the help file is set after it.
class HelpAboutRoutingTest : public ::testing::Test, public UiFixture {
 public:
  HelpAboutRoutingTest() { form.SetPrompts(&prompts); }
  RecordingPrompts prompts;
};

TEST_F(HelpAboutRoutingTest, ContentsF1ButtonAndTrayOpenTheContentsAndSearchTheIndex) {
  const std::string file = dir.File("Tessellon95.hlp");
  WriteFile(file, "<html><body>help</body></html>");
  Load(true);
  form.SetHelpFile(file);
  const QString q = QString::fromStdString(file);
  MainMenus& m = form.menus();
  m.mnuHelpShow->trigger();
  m.mnuHelpSearch->trigger();
  m.mnuTrayHelp->trigger();
  form.Toolbar1->Button("Help")->click();
  QTest::keyClick(form.lvMain->CurrentItemView(), Qt::Key_F1);
  // Five triggers give five entries in the order fired; only the second, the search item, asks for
  // the index.
  EXPECT_EQ(prompts.help, (QStringList{"contents " + q, "index " + q, "contents " + q,
                                       "contents " + q, "contents " + q}));
}

TEST_F(HelpAboutRoutingTest, WithoutAHelpFileTheHelpItemsAreDisabledAndDoNothing) {
  Load(true);
  form.SetHelpFile("");
  MainMenus& m = form.menus();
  for (QAction* item : {m.mnuHelpShow, m.mnuHelpSearch, m.mnuTrayHelp}) {
    EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    item->trigger();
  }
  EXPECT_FALSE(form.Toolbar1->IsEnabled("Help"));
  // Called directly because a disabled action ignores trigger(), so the calls above cannot show
  // that these methods stay silent by themselves.
  form.ShowHelpContents();
  form.ShowHelpSearch();
  EXPECT_TRUE(prompts.help.isEmpty());
  EXPECT_TRUE(prompts.messages.isEmpty());

  form.SetHelpFile(dir.File("missing.hlp"));
  m.mnuHelpShow->trigger();
  EXPECT_TRUE(prompts.help.isEmpty());
  // Fatal on a wrong count, since the next line reads the first message.
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].contains("missing.hlp"));
}

TEST_F(HelpAboutRoutingTest, AboutIsModalFromTheHelpMenuAndModelessFromTheTray) {
  Load();
  form.menus().mnuHelpAbout->trigger();
  form.menus().mnuTrayAbout->trigger();
  EXPECT_EQ(prompts.about, (QStringList{"modal", "modeless"}));
}

}  // namespace
}  // namespace tess::test
