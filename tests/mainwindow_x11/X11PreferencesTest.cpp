// The Preferences dialog on a real desktop: a real xterm's row dragged with the real pointer
// from the main list onto the AutoPlace page becomes a rule that the running engine applies
// at its next tick.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

#include "X11FormFixture.h"
#include "automation/Automation.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmWizard.h"
#include "mainwindow/ListViews.h"

namespace tess::test {
namespace {

class X11PreferencesTest : public X11FormTest {
 protected:
  // The program's timers and their ticks, as start-up wires them.
  void SetUp() override {
    X11FormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeCoreWithAutomation();
    QObject::connect(&timerAutoUpdate.Qt(), &QTimer::timeout, [this] { automation->OnAutoUpdateTick(); });
    QObject::connect(&timerAutoPlace.Qt(), &QTimer::timeout, [this] { automation->OnAutoPlaceTick(); });
  }
  void TearDown() override {
    timerAutoPlace.SetEnabled(false);
    timerAutoUpdate.SetEnabled(false);
    form.Detach();
    X11FormTest::TearDown();
  }

  QPoint CentreOf(QWidget* w, QRect r) { return w->mapToGlobal(r.center()); }
  // The shown row of the window titled `title`.
  QModelIndex RowIndex(const std::string& title) {
    QAbstractItemModel* shown = form.lvMain->DetailsView()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
      if (shown->index(row, 0).data().toString().toStdString() == title) return shown->index(row, 0);
    return {};
  }

};

TEST_F(X11PreferencesTest, ADroppedXtermRowMadeMaximisedIsMaximisedByTheNextTick) {
  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::AutoPlaceTime, 150.0);
  const std::string title = UniqueTitle("Terminal");
  const Handle term = StartXterm(title);
  form.AttachAutomation(*automation);
  ShowForm();
  automation->StartTimers();
  ASSERT_TRUE(timerAutoPlace.Enabled());

  form.menus().mnuViewPref[frmPreferences::AutoPlace]->trigger();
  frmPreferences* d = form.Preferences();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  ASSERT_EQ(d->SSTab1->currentIndex(), frmPreferences::AutoPlace);

  // Press on the xterm's row, drag it onto the rule list and let go, with the real pointer.
  QTreeView* view = form.lvMain->DetailsView();
  ASSERT_TRUE(Eventually([&] { return RowIndex(title).isValid(); }));
  const QModelIndex index = RowIndex(title);
  const QPoint from = CentreOf(view->viewport(), view->visualRect(index));
  const QPoint to = CentreOf(d->lstAutoPlaceSorted->viewport(), d->lstAutoPlaceSorted->viewport()->rect());
  // The row is clicked first (the drag carries the selection), then pressed and dragged.
  Xdotool("mousemove " + std::to_string(from.x()) + " " + std::to_string(from.y()) + " click 1");
  ASSERT_TRUE(Eventually([&] { return core_->SelectedHandle == term; }));
  std::string drag = "mousemove " + std::to_string(from.x()) + " " + std::to_string(from.y()) +
                           " sleep 0.3 mousedown 1 sleep 0.2";
  for (int step = 1; step <= 8; ++step) {
    const QPoint at = from + (to - from) * step / 8;
    drag += " mousemove " + std::to_string(at.x()) + " " +
                                      std::to_string(at.y()) + " sleep 0.1";
  }
  // xdotool runs beside the test: the drag's own loop runs inside the event processing.
  XClient pointer({"sh", "-c", "xdotool " + drag + " sleep 0.3 mouseup 1"});
  ASSERT_TRUE(pointer.Started());
  ASSERT_TRUE(Eventually([&] { return d->lstAutoPlaceSorted->count() == 1; }))
      << "the row reached the rule list (xdotool ended: " << pointer.Exited() << ")";
  EXPECT_EQ(d->lstAutoPlaceSorted->item(0)->text().toStdString(), title);
  EXPECT_EQ(automation->rules.StoredName(1), title);
  EXPECT_EQ(d->txtWidth->text().toInt(), ws_->WindowRect(term).Width());

  // "Maximised", as the user chooses it in the list.
  d->cboState->setCurrentIndex(kStateMaximised);
  emit d->cboState->activated(kStateMaximised);
  EXPECT_TRUE(Eventually([&] { return HasNetState(term, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                                      HasNetState(term, "_NET_WM_STATE_MAXIMIZED_HORZ"); }))
      << "the engine's tick maximised the xterm";
}

// The Wizard adds a rule while the Preferences page shows another: the page goes on
// editing and deleting the rule it shows, and the engine moves the real window by it.
TEST_F(X11PreferencesTest, AWizardRuleMadeWhilePreferencesShowsARuleLeavesThePageOnItsOwnRule) {
  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::ShowWizardWelcome, "NO");
  const std::string title = UniqueTitle("xlogo");
  const Handle logo = StartXlogo(title, "180x160+500+300");
  form.AttachAutomation(*automation);
  ShowForm();
  ASSERT_TRUE(automation->rules.AddAutoPlaceEntry(title));
  for (auto [key, value] : {std::pair{"Left", "20"}, {"Top", "30"}, {"Width", "200"}, {"Height", "180"}})
    automation->rules.WriteField(title, key, value);

  form.menus().mnuViewPref[frmPreferences::AutoPlace]->trigger();
  frmPreferences* d = form.Preferences();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  QListWidget* list = d->lstAutoPlaceSorted;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(d->txtToolbar[1]->text().toStdString(), title);

  // The Wizard, opened from the main window, adds "A wizard rule" (it sorts first).
  const auto fileNew = [&] { form.menus().mnuFileNew->trigger(); };
  const bool finished = ActOnModal<frmWizard>(fileNew, [](frmWizard* wizard) {
    wizard->Combo1->setEditText("A wizard rule");
    wizard->cmdNext->click();
    wizard->cmdFinish->click();
    if (wizard->isVisible()) wizard->close();
  });
  ASSERT_TRUE(finished);
  ASSERT_EQ(automation->rules.StoredCount(), 2);
  ASSERT_EQ(list->count(), 2) << "the page lists the Wizard's rule";
  ASSERT_TRUE(list->currentItem());
  EXPECT_EQ(list->currentItem()->text().toStdString(), title) << "the highlight stays on its rule";

  QApplication::setActiveWindow(d);
  d->txtLeft->setFocus();
  d->txtLeft->selectAll();
  QTest::keyClicks(d->txtLeft, "55");
  QTest::keyClick(d->txtLeft, Qt::Key_Return);
  EXPECT_EQ(Ini(title, "Left"), "55");
  EXPECT_NE(Ini("A wizard rule", "Left"), "55") << "the Wizard's rule keeps what it had";
  automation->OnAutoPlaceTick();
  EXPECT_TRUE(Eventually([&] { return ws_->WindowRect(logo) == Rect::FromSize(55, 30, 200, 180); }))
      << "xlogo is at " << ws_->WindowRect(logo).left << "," << ws_->WindowRect(logo).top;

  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(automation->rules.StoredCount(), 1);
  EXPECT_EQ(automation->rules.StoredName(1), "A wizard rule");
}

}  // namespace
}  // namespace tess::test
