// The main window at its least size keeps every side bar button in view (however tall the
// manager's frame: the least size grows for the bars), and the
// Handle column opens wide enough for a handle's number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>

#include "mainwindow/UiFixture.h"

namespace tess::test {
namespace {

TEST(BarsAndColumns, NoSideBarButtonHidesBehindTheOverflowArrowAtTheLeastSize) {
  UiFixture f;
  f.Load(true);
  f.form.resize(f.form.minimumSize());
  QApplication::processEvents();
  const QWidget* arrow = f.form.SideBar->findChild<QWidget*>("qt_toolbar_ext_button");
  EXPECT_TRUE(!arrow || !arrow->isVisible()) << "at " << f.form.height() << " pixels";
  for (QToolButton* b : f.form.SideBar->findChildren<QToolButton*>())
    if (b != arrow) {
      EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    }
  EXPECT_GE(f.form.minimumHeight(), f.form.SideBar->sizeHint().height() + f.form.Toolbar1->height() +
                                        f.form.menuBar()->height() + f.form.StatusBar1->height());
}

TEST(BarsAndColumns, TheHandleColumnShowsWholeNumbers) {
  UiFixture f;
  FakeWindowSpec spec;
  spec.title = "Editor";
  f.desktop.AddWindow(spec);
  f.Load(true);
  auto* details = f.form.findChild<QTreeView*>("lvMainDetails");
  ASSERT_TRUE(details);
  const QString handle = f.form.lvMain->Model()->index(0, 1).data().toString();
  ASSERT_FALSE(handle.isEmpty());
  EXPECT_GE(details->columnWidth(1), details->fontMetrics().horizontalAdvance(handle)) << handle.toStdString();
}

}  // namespace
}  // namespace tess::test
