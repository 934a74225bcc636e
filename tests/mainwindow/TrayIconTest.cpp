// The tray icon over the main window: what each press does, the two ways back, the Tray
// menu's items, and the program never vanishing when there is no tray or it goes away.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QMenu>

#include "UiFixture.h"
#include "mainwindow/TrayIcon.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

// Takes the main window into the tray and back without needing a real tray. The probe answers from
// `trayThere`, and minimising the form leads through its tray handler to AddTrayIcon, which shows
// the icon and hides the window. Minimise waits for that to settle, and Press then emits the
// icon's signal as a tray would. A test may change `trayThere` halfway to make the tray appear or
// vanish.
class TrayTest : public ::testing::Test, public UiFixture {
 protected:
  TrayTest() {
    // The lambda reads the flag at the moment it is asked, so a change made later by a test is
    // seen by the next probe.
    tray.SetTrayProbe([this] { return trayThere; });
    form.SetTrayHandler([this] { return tray.AddTrayIcon(); });
    Load(true);
  }
  void Press(QSystemTrayIcon::ActivationReason reason) {
    // A failed assert leaves just this helper, but it does so before the missing icon is used.
    ASSERT_TRUE(tray.Icon());
    emit tray.Icon()->activated(reason);
    QCoreApplication::processEvents();
  }
  void Minimise() {
    form.showMinimized();
    // There are two ways to be done: the icon is shown, or there is no tray and the window simply
    // stays minimised. Without the second, the tests with no tray would wait until the time ran
    // out.
    ASSERT_TRUE(WaitUntil([&] {
      QCoreApplication::processEvents();
      return tray.Shown() || (form.isMinimized() && !trayThere);
    }));
  }

  bool trayThere = true;
  int timersStarted = 0;
  // Declared after the two fields above, so it is destroyed before them and its callbacks do not
  // outlive what they refer to.
  TrayIcon tray{form, settings, [this] { ++timersStarted; }};
};

TEST_F(TrayTest, MinimisingHidesTheWindowBehindAnIconWithTheTip) {
  Minimise();
  ASSERT_TRUE(tray.Shown());
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.isMinimized()) << "kept while hidden";
  EXPECT_EQ(tray.Icon()->toolTip(), "Tessellon");
  EXPECT_FALSE(tray.Icon()->icon().isNull());
}

// Both ways back apply the stored "AlwaysOnTop", whatever the window was when it went in,
// and both bring a minimised window back normal.
TEST_F(TrayTest, BothWaysBackShowTheWindowNormalWithTheStoredTopmostAndDeleteTheIcon) {
  struct Case {
    const char* name;
    const char* alwaysOnTop;
    bool leftPress;
  };
  for (const Case& c : {Case{"left press, on top", "yes", true}, Case{"left press, cleared", "no", true},
                        Case{"menu, on top", "YES", false}, Case{"menu, cleared", "no", false}}) {
    SCOPED_TRACE(c.name);
    form.SetTopmost(std::string(c.alwaysOnTop) == "no");  // the opposite of what is stored
    settings.Write(Setting::AlwaysOnTop, std::string(c.alwaysOnTop));
    const int started = timersStarted;
    Minimise();
    if (c.leftPress) Press(QSystemTrayIcon::Trigger);
    else form.menus().mnuTrayShow->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(form.Topmost(), std::string(c.alwaysOnTop) != "no");
    EXPECT_EQ(timersStarted, started + (c.leftPress ? 1 : 0)) << "only the left press starts them";
    EXPECT_FALSE(tray.Shown());
  }
}

TEST_F(TrayTest, RightPressPopsUpTheTrayMenuAndOtherPressesDoNothing) {
  Minimise();
  for (auto reason : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick,
                      QSystemTrayIcon::Unknown}) {
    // These presses must change nothing: the window stays hidden, the icon stays, and no menu
    // opens.
    Press(reason);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(tray.Shown());
    EXPECT_FALSE(form.menus().mnuTray->isVisible());
  }
  Press(QSystemTrayIcon::Context);
  QMenu* menu = form.menus().mnuTray;
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(form.isVisible());
  // Items whose command is not part of the program are disabled, never enabled and silent.
  for (QAction* item : menu->actions()) {
    if (item->isSeparator()) continue;
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_EQ(item->isEnabled(), IsRouted(item));
  }
  const MainMenus& m = form.menus();
  for (QAction* item : {m.mnuTrayShow, m.mnuTrayMA, m.mnuTrayHA, m.mnuTrayExit})
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
  // Closes the popup so that it is not still open when the fixture is torn down.
  menu->hide();
}

// A modal dialog minimised with the main window: a press on the icon brings the dialog back,
// the only window the user can use while it is up.
TEST_F(TrayTest, WhileAModalDialogIsUpAPressBringsItForward) {
  Minimise();
  QDialog modal(&form);
  modal.setModal(true);
  bool checked = false;
  QTimer::singleShot(0, &modal, [&] {
    modal.showMinimized();
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context}) {
      modal.showMinimized();
      emit tray.Icon()->activated(reason);
      EXPECT_TRUE(modal.isVisible());
      EXPECT_FALSE(modal.isMinimized());
      EXPECT_FALSE(form.menus().mnuTray->isVisible());
      EXPECT_TRUE(tray.Shown()) << "the main window stays in the tray";
    }
    checked = true;
    modal.reject();
  });
  modal.exec();
  EXPECT_TRUE(checked);
}

TEST_F(TrayTest, WithoutATrayAMinimiseStaysOneAndATrayAppearingLaterIsUsed) {
  trayThere = false;
  Minimise();
  QCoreApplication::processEvents();
  EXPECT_FALSE(tray.Shown());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isMinimized());
  // Asked directly, it refuses by returning false, and it must not hide the window, which would
  // then have no icon to bring it back.
  EXPECT_FALSE(tray.AddTrayIcon());
  EXPECT_TRUE(form.isVisible());

  // Back to normal first, so that the next minimise is a real change of state and reaches the tray
  // handler again.
  form.showNormal();
  trayThere = true;
  Minimise();
  EXPECT_TRUE(tray.Shown());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(TrayTest, ATrayThatGoesAwayGivesTheWindowBack) {
  Minimise();
  ASSERT_TRUE(tray.Shown());
  trayThere = false;
  // The loss is noticed by a check that repeats, so the wait allows five of its intervals; the
  // window must come back by itself, shown and not minimised.
  EXPECT_TRUE(WaitUntil([&] {
    QCoreApplication::processEvents();
    return form.isVisible() && !form.isMinimized();
  }, std::chrono::milliseconds(5 * TrayIcon::kTrayCheckMs)));
  EXPECT_FALSE(tray.Shown());
}

TEST_F(TrayTest, RemovingTwiceIsHarmless) {
  // The first call comes before any icon exists, and the pair further down removes one icon twice;
  // neither may fail.
  tray.RemoveTrayIcon();
  ASSERT_TRUE(tray.AddTrayIcon());
  tray.RemoveTrayIcon();
  tray.RemoveTrayIcon();
  EXPECT_FALSE(tray.Shown());
}

}  // namespace
}  // namespace tess::test
