#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <filesystem>

#include "dialogs/frmPreferences.h"
#include "DialogFixture.h"
#include "mainwindow/WindowDrag.h"

namespace tess::test {
namespace {

class PreferencesDialogTest : public ::testing::Test, public DialogFixture {
 protected:
  PreferencesDialogTest() { Load(true); }
  frmPreferences& OpenPage(int page) {
    form.menus().mnuViewPref[page]->trigger();
    frmPreferences* d = form.Preferences();
    EXPECT_TRUE(d && d->isVisible());
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    return *d;
  }
  std::string Raw(Setting s) { return IsEmpty(settings.Raw(s)) ? "<none>" : AsText(settings.Raw(s)); }
  void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
  }
  // A main-list row dropped on `list`, as the list view's drag carries it.
  void Drop(QListWidget* list, Handle h, const std::string& title) {
    std::unique_ptr<QMimeData> data(WindowDragData({h, title}));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
  }
};

const std::string kTimeMessage = kInvalidTime;

TEST_F(PreferencesDialogTest, EveryRouteOpensItsPageAfresh) {
  frmPreferences& tools = OpenPage(2);
  QPointer<frmPreferences> first(&tools);
  EXPECT_EQ(tools.windowTitle(), "Preferences");
  EXPECT_EQ(tools.SSTab1->currentIndex(), frmPreferences::Tools);
  EXPECT_EQ(tools.SSTab1->tabText(3), "AutoPlace");
  tools.SSTab1->setCurrentIndex(frmPreferences::AutoFit);
  EXPECT_EQ(form.PrefsPage, 4);

  form.Toolbar1_ButtonClick("Options");
  EXPECT_TRUE(first.isNull()) << "the open dialog is discarded";
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::General);
  form.menus().mnuViewPref[3]->trigger();
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::AutoPlace);
  form.menus().mnuTrayOptions->trigger();
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::General);
  for (QPushButton* b : {form.Preferences()->cmdOK, form.Preferences()->cmdCancel})
    EXPECT_FALSE(b->isDefault() || b->autoDefault());
}

TEST_F(PreferencesDialogTest, FunctionKeysChoosePagesEscapeCancelsF10Exits) {
  frmPreferences& d = OpenPage(0);
  d.chkAutoHide->setEnabled(true);
  d.chkAutoHide->click();
  Key(d.txtTime, Qt::Key_F3);
  EXPECT_EQ(d.SSTab1->currentIndex(), frmPreferences::Tools);
  Key(d.lstTools, Qt::Key_F5);
  EXPECT_EQ(d.SSTab1->currentIndex(), frmPreferences::AutoFit);
  QPointer<frmPreferences> open(&d);
  Key(d.SSTab1, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoHide), "<none>");

  frmPreferences& again = OpenPage(1);
  Key(again.chkAOT, Qt::Key_F10);
  EXPECT_FALSE(form.isVisible()) << "F10 closes the main window";
}

TEST_F(PreferencesDialogTest, TimeBoxesTakeDigitsAndEnterMovesTheSlider) {
  frmPreferences& d = OpenPage(0);
  EXPECT_EQ(d.txtTime->text(), "1000");
  EXPECT_EQ(d.sldAutoUpdate->value(), 1000);
  EXPECT_FALSE(d.txtTime->isEnabled()) << "AutoUpdate is off";
  d.chkAutoPlace->click();
  EXPECT_TRUE(d.txtAPTime->isEnabled() && d.chkAutoTop->isEnabled());
  d.txtAPTime->clear();
  QTest::keyClicks(d.txtAPTime, "5-x0.0");
  EXPECT_EQ(d.txtAPTime->text(), "500");
  Key(d.txtAPTime, Qt::Key_Return);
  EXPECT_EQ(d.sldAutoPlace->value(), 500);

  d.sldAutoUpdate->setValue(2500);
  QTest::mouseClick(d.sldAutoUpdate, Qt::LeftButton);
  EXPECT_EQ(d.txtTime->text().toInt(), d.sldAutoUpdate->value()) << "even while AutoUpdate is off";

  d.txtTime->setText("1000");
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::AutoPlaceTime), "500");
  EXPECT_EQ(autoPlace.interval, 500);
  EXPECT_TRUE(autoPlace.enabled);
  EXPECT_EQ(form.Tooltip(kAutoPlacePanel), "AutoPlace Enabled");
  EXPECT_TRUE(messages.empty());
}

TEST_F(PreferencesDialogTest, OkWithABadTimeWarnsAndStaysOpen) {
  frmPreferences& d = OpenPage(0);
  QPointer<frmPreferences> open(&d);
  for (const char* bad : {"", "0", "40000"}) {
    d.txtTime->setText(bad);
    messages.clear();
    d.cmdOK->click();
    EXPECT_EQ(messages, std::vector<std::string>{kTimeMessage}) << bad;
    EXPECT_FALSE(open.isNull());
  }
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>");

  // On another page OK saves that page and stays open without a word.
  d.SSTab1->setCurrentIndex(frmPreferences::Position);
  messages.clear();
  d.cmdOK->click();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(open.isNull());
  EXPECT_EQ(Raw(Setting::MinimiseToTray), "<none>") << "nothing on the page was changed";
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>");

  d.txtTime->setText("800");
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  d.cmdOK->click();
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "800");
}

TEST_F(PreferencesDialogTest, PositionPageAppliesAlwaysOnTopToTheShownMainWindow) {
  frmPreferences& d = OpenPage(1);
  EXPECT_TRUE(d.chkMinToTray->isChecked());
  EXPECT_TRUE(d.cboStartPos[0]->isChecked());
  EXPECT_EQ(d.cboShrinkPos->count(), 4);
  d.chkAOT->click();
  d.cboStartPos[2]->click();
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::AlwaysOnTop) + Raw(Setting::StartPosition), "YESTRAYED");
  EXPECT_TRUE(form.Topmost());
  d.chkAOT->click();
  d.cmdApply->click();
  EXPECT_FALSE(form.Topmost());
}

// "Save current window position now" goes by the stored switches, not by the page's boxes.
TEST_F(PreferencesDialogTest, SavePositionNowFollowsTheStoredSwitches) {
  frmPreferences& d = OpenPage(1);
  d.chkPos->click();
  d.cmdSavePos->click();
  EXPECT_EQ(Raw(Setting::XPos), "<none>") << "the box is not applied yet";
  d.cmdApply->click();
  d.cmdSavePos->click();
  EXPECT_NE(Raw(Setting::XPos), "<none>");
}

TEST_F(PreferencesDialogTest, AutoFitPageFollowsItsEnablingRulesAndTicksAutoUpdate) {
  frmPreferences& d = OpenPage(4);
  EXPECT_FALSE(d.frameTaskbar->isEnabled());
  EXPECT_EQ(d.txtTaskbar[0]->text(), "28");
  d.chkTaskbar->click();
  d.optTaskbar[2]->click();
  EXPECT_TRUE(d.txtTaskbar[2]->isEnabled());
  EXPECT_FALSE(d.txtTaskbar[0]->isEnabled());
  d.txtTaskbar[2]->setText(" 40");
  d.chkAutoFit->click();
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "Left;40");
  EXPECT_EQ(Raw(Setting::AutoUpdate), "ON");
  EXPECT_TRUE(d.chkAutoUpdate->isChecked() && d.txtTime->isEnabled());
  EXPECT_EQ(form.Tooltip(kAutoFitPanel), "AutoFit Enabled");

  desktop.AddDock(Rect{0, 738, 1024, 768}, Strut{0, 0, 0, 30});
  d.cmdGetTaskbar->click();
  EXPECT_TRUE(d.optTaskbar[0]->isChecked());
  EXPECT_EQ(d.txtTaskbar[0]->text(), "30");
}

TEST_F(PreferencesDialogTest, ToolsPageAddsEditsDeletesAndTakesADroppedRow) {
  frmPreferences& d = OpenPage(2);
  QTest::keyClicks(d.txtToolbar[0], "Notepad");
  Key(d.txtToolbar[0], Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(d.lstTools->count(), 1);
  Key(d.txtToolbar[0], Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(d.lstTools->count(), 1);
  d.optMinHide[1]->click();
  EXPECT_EQ(d.lstTools->count(), 0) << "the Hide All list";

  Handle h = UiFixture::Open("Calculator");
  tasks.LoadTaskList();
  d.cboTC->setCurrentIndex(1);
  emit d.cboTC->activated(1);
  Drop(d.lstTools, h, "Calculator");
  ASSERT_EQ(d.lstTools->count(), 1);
  EXPECT_EQ(d.txtToolbar[0]->text(), "Calculator");
  EXPECT_EQ(d.cboTC->currentText(), "Class");
  EXPECT_EQ(Ini("Hide All", "Hide 0"), "Calculator;1");

  d.lstTools->setCurrentRow(0);
  Key(d.lstTools, Qt::Key_Delete);
  EXPECT_EQ(d.lstTools->count(), 0);
  EXPECT_EQ(d.txtToolbar[0]->text(), "");
}

TEST_F(PreferencesDialogTest, AutoPlacePageMakesARuleFromADroppedRow) {
  Handle h = UiFixture::Open("Terminal");
  desktop.MoveWindow(h, 30, 40, 400, 300);
  tasks.LoadTaskList();
  frmPreferences& d = OpenPage(3);
  Drop(d.lstAutoPlaceSorted, h, "Terminal");
  ASSERT_EQ(d.lstAutoPlaceSorted->count(), 1);
  EXPECT_EQ(d.txtToolbar[1]->text(), "Terminal");
  EXPECT_EQ(d.txtLeft->text() + "," + d.txtWidth->text(), "30,400");
  d.cboState->setCurrentIndex(kStateClose);
  emit d.cboState->activated(kStateClose);
  EXPECT_FALSE(d.txtLeft->isEnabled() || d.optPos[0]->isEnabled() || d.cboVisible->isEnabled());
  d.cboState->setCurrentIndex(kStateMaximised);
  emit d.cboState->activated(kStateMaximised);
  EXPECT_TRUE(d.txtLeft->isEnabled());
  EXPECT_EQ(Ini("Terminal", "State"), "2");

  // Letters never reach a position box; Enter stores it.
  QTest::mouseClick(d.txtTop, Qt::LeftButton);
  EXPECT_TRUE(d.optPos[1]->isChecked());
  d.txtTop->clear();
  QTest::keyClicks(d.txtTop, "7a-5");
  Key(d.txtTop, Qt::Key_Return);
  EXPECT_EQ(Ini("Terminal", "Top"), "75");
  d.txtChange->setText("5");
  d.cmdMinus->click();
  EXPECT_EQ(Ini("Terminal", "Top"), "70");

  d.lstAutoPlaceSorted->setCurrentRow(0);
  d.autoPlace().SortedItemClicked(0);
  Key(d.lstAutoPlaceSorted, Qt::Key_Delete);
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 0);
  EXPECT_EQ(automation.rules.StoredCount(), 0);
  EXPECT_THAT(messages, ::testing::ElementsAre(kTurnAutoPlaceOn)) << "a new rule while AutoPlace is off";
}

// Settings files made read-only while the dialog is open: what they hold stays, each refused
// save is in the error log, and the dialog goes on working.
TEST_F(PreferencesDialogTest, ReadOnlySettingsFilesKeepWhatTheyHoldAndTheDialogGoesOn) {
  settings.Write(Setting::AutoUpdateTime, 700.0);
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("Kept"));
  const Handle h = UiFixture::Open("Newcomer");
  tasks.LoadTaskList();
  frmPreferences& d = OpenPage(0);
  QPointer<frmPreferences> open(&d);
  auto setMode = [&](std::filesystem::perms mode) {
    for (const std::string& path : {dir.File("user.reg"), profile.INIFile()})
      std::filesystem::permissions(path, mode);
  };
  setMode(std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
          std::filesystem::perms::others_read);

  d.txtTime->setText("900");
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "700");
  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  Drop(d.lstAutoPlaceSorted, h, "Newcomer");
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  EXPECT_EQ(automation.rules.StoredCount(), 1);
  ASSERT_EQ(d.lstAutoPlaceSorted->count(), 1) << "the page shows what is stored";
  EXPECT_EQ(d.lstAutoPlaceSorted->item(0)->text(), "Kept");
  EXPECT_NE(Log().find("the file is read-only, not saved"), std::string::npos) << Log();

  setMode(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  d.txtTime->setText("900");
  d.cmdOK->click();
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "900");
}

}  // namespace
}  // namespace tess::test
