// The Preferences dialog on a real desktop: a real xterm's row dragged with the real pointer
// from the main list onto the AutoPlace page becomes a rule that the running engine applies
// at its next tick.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

#include "X11FormFixture.h"
#include "automation/Automation.h"
#include "dialogs/frmPreferences.h"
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

}  // namespace
}  // namespace tess::test
