// The main window at its least size keeps every side bar button in view, in any font, and the
// Handle column opens wide enough for a handle's number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeView>

#include "mainwindow/UiFixture.h"

namespace tess::test {
namespace {

TEST(BarsAndColumns, NoSideBarButtonHidesBehindTheOverflowArrowAtTheLeastSize) {
  const QFont font = QApplication::font();
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(scaled);
    {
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
    }
    QApplication::setFont(font);
  }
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
