// The About box's texts, clock, links and System Info button; the splash painted at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/AboutBox.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/SplashScreen.h"
#include "mainwindow/UiFixture.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

// Called first in each test, because Qt needs its application object before a widget can be made.
QApplication& App() { return TestApp(); }

TEST(AboutBoxTest, ShowsItsTextsTheUptimeAndOpensItsLinks) {
  App();
  QStringList opened;
  int sysInfo = 0;
  // The box reaches the outside through these three callbacks, so the test can record links and
  // button clicks and fix the uptime. 86400000 ms is one day, and 5000 more give "1 day, 00:00:05
  // hours".
  AboutActions actions{[&](const QString& url) {
                         opened << url;
                         return true;
                       },
                       [&] { ++sysInfo; },
                       [] { return 86400000LL + 5000; }};
  AboutBox box(QIcon(), actions);
  EXPECT_EQ(box.windowTitle(), "About Tessellon");
  EXPECT_EQ(box.lblTitle->text(), "Tessellon95 - 14 March 1998");
  EXPECT_EQ(box.lblVersion->text(), "Version 1.60.0");
  EXPECT_EQ(box.lblLoadedTime->text(), "1 day, 00:00:05 hours");
  EXPECT_FALSE(box.lblTime->text().isEmpty());
  EXPECT_EQ(box.txtHP->toolTip(), "Tessellon Home Page");
  EXPECT_EQ(box.txtEmail->toolTip(), "Send an email to the author");
  // The interval is in milliseconds, so the clock is due once a second.
  EXPECT_EQ(box.Timer1.interval(), 1000);
  EXPECT_TRUE(box.Timer1.isActive());
  EXPECT_TRUE(box.cmdOK->isDefault());

  // The clicks are delivered before mouseClick returns, so the list can be compared straight away,
  // in click order. The mail address gets its "mailto:" prefix on the way.
  QTest::mouseClick(box.txtHP, Qt::LeftButton);
  QTest::mouseClick(box.txtEmail, Qt::LeftButton);
  EXPECT_EQ(opened, (QStringList{AboutBox::kHomePage, QString("mailto:") + AboutBox::kEmail}));
  box.cmdSysInfo->click();
  EXPECT_EQ(sysInfo, 1);
}

TEST(SplashScreenTest, IsPaintedBeforeShowNowReturns) {
  App();
  SplashScreen splash;
  EXPECT_EQ(splash.lblProductName->text(), "Tessellon95");
  EXPECT_EQ(splash.lblVersion->text(), "Version 1.60.0");
  EXPECT_EQ(splash.lblCompanyProduct->text(), "Quorvane");
  // The integer divisions give 422 by 245.
  EXPECT_EQ(splash.size(), QSize(6330 / 15, 3675 / 15));
  splash.ShowNow();
  EXPECT_TRUE(splash.isVisible());
  // No event loop runs between ShowNow and this check, so the painting must have happened inside
  // the call.
  EXPECT_GT(splash.Paints(), 0);
}

TEST(HelpViewerTest, OpensTheFileOnItsContentsOrOnItsIndex) {
  App();
  TempDir dir;
  const std::string file = dir.File("Tessellon95.hlp");
  // The content is HTML despite the file's extension, and its ids are the anchors the viewer jumps
  // to.
  WriteFile(file, "<html><body><h1 id=\"contents\">Contents</h1><p>Top</p>"
                  "<h1 id=\"index\">Index</h1></body></html>");
  HelpViewer viewer;
  viewer.Open(QString::fromStdString(file), true);
  EXPECT_EQ(viewer.browser->source().fragment(), "index");
  EXPECT_TRUE(viewer.browser->toPlainText().contains("Top"));
  // The same viewer is used again, so this also shows that the earlier "index" fragment is not
  // carried over.
  viewer.Open(QString::fromStdString(file), false);
  EXPECT_TRUE(viewer.browser->source().fragment().isEmpty());
}

}  // namespace
}  // namespace tess::test
