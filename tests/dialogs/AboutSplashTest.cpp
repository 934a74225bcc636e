// The About box's texts, clock, links and System Info button; the splash painted at once.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include <filesystem>

#include "dialogs/AboutBox.h"
#include "dialogs/HelpText.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/SplashScreen.h"
#include "mainwindow/UiFixture.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

// Drives the About box, the splash screen and the help viewer as real widgets, and calls
// HelpTextProblem directly on strings. The widget tests first call App(), because Qt widgets need
// an application object to exist. The viewer tests write a help file into a temporary directory,
// open it and read back the browser's text or address. In the limit tests an empty result means
// the text may be shown, and any other result says why it may not.
QApplication& App() { return TestApp(); }

TEST(AboutBoxTest, ShowsItsTextsTheUptimeAndOpensItsLinks) {
  App();
  QStringList opened;
  int sysInfo = 0;
  // The fakes record each address and report success, count the presses, and give a fixed uptime
  // in milliseconds. They capture locals by reference, so those locals are declared before the box
  // that calls them.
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
  // 86,400,000 ms make the one day and the remaining 5,000 ms the five seconds.
  EXPECT_EQ(box.lblLoadedTime->text(), "1 day, 00:00:05 hours");
  // The clock's text depends on when the test runs, so only its presence is checked.
  EXPECT_FALSE(box.lblTime->text().isEmpty());
  EXPECT_EQ(box.txtHP->toolTip(), "Tessellon Home Page");
  EXPECT_EQ(box.txtEmail->toolTip(), "Send an email to the author");
  EXPECT_EQ(box.Timer1.interval(), 1000);
  EXPECT_TRUE(box.Timer1.isActive());
  EXPECT_TRUE(box.cmdOK->isDefault());

  QTest::mouseClick(box.txtHP, Qt::LeftButton);
  QTest::mouseClick(box.txtEmail, Qt::LeftButton);
  // The list keeps the order of the clicks, and the mail address must arrive with its mailto:
  // scheme in front.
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
  // Integer division gives 422 by 245 pixels.
  EXPECT_EQ(splash.size(), QSize(6330 / 15, 3675 / 15));
  splash.ShowNow();
  EXPECT_TRUE(splash.isVisible());
  // No events are processed between ShowNow and this line, so a paint counted here must have
  // happened inside ShowNow itself.
  EXPECT_GT(splash.Paints(), 0);
}

TEST(HelpViewerTest, OpensTheFileOnItsContentsOrOnItsIndex) {
  App();
  TempDir dir;
  const std::string file = dir.File("Tessellon95.hlp");
  // The two ids are the anchors an address can point at; "Top" is plain text to look for in the
  // page.
  WriteFile(file, "<html><body><h1 id=\"contents\">Contents</h1><p>Top</p>"
                  "<h1 id=\"index\">Index</h1></body></html>");
  HelpViewer viewer;
  viewer.Open(QString::fromStdString(file), true);
  EXPECT_EQ(viewer.browser->source().fragment(), "index");
  EXPECT_TRUE(viewer.browser->toPlainText().contains("Top"));
  // The same viewer is used again, so this also shows that the "index" fragment of the first
  // opening does not linger.
  viewer.Open(QString::fromStdString(file), false);
  EXPECT_TRUE(viewer.browser->source().fragment().isEmpty());
}

// Gives an empty string when n is zero or less.
std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Shapes the viewer's layout takes seconds or minutes over (tables in tables double it at each
// level), and a FIFO: each is answered at once with a page saying why.
TEST(HelpViewerTest, AFileBeyondTheReadersLimitsIsAnsweredAtOnceWithWhy) {
  App();
  TempDir dir;
  const std::string file = dir.File("Tessellon95.hlp");
  // Each text goes past a limit, and `why` is a phrase the answering page must hold, so a text
  // turned down for another reason fails too. The last one, for instance, is 24 bytes repeated
  // 30,000 times, or 720,000 bytes.
  struct Case { const char* what; std::string text; const char* why; } cases[] = {
      {"tables in tables", Repeated("<table><tr><td>", 18) + "x", "tables inside each other"},
      {"a long list", "<ul>" + Repeated("<li>x", 20000) + "</ul>", "elements beyond"},
      {"deep nesting", Repeated("<div>", 5000) + "x", "elements inside each other"},
      {"one long word", std::string(100000, 'x'), "a word longer"},
      {"many pictures", Repeated("<img src=\"x.png\">", 600), "pictures beyond"},
      {"a page millions of pixels tall", "<pre style=\"font-size:64pt;line-height:4\">" + Repeated("x\n", 9000),
       "style length"},
      {"pictures of 100,000 pixels", Repeated("<img src=\"x.png\" width=\"100000\">", 150), "a size beyond"},
      {"references", Repeated("&lt; ", 25000), "character references"},
      {"too large", Repeated("<p>Some words here.</p>\n", 30000), "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(file, c.text);
    // A new viewer for each case keeps one document's state out of the next one's timing.
    HelpViewer viewer;
    QElapsedTimer timer;
    timer.start();
    viewer.Open(QString::fromStdString(file), false);
    viewer.browser->document()->setTextWidth(600);
    // Asking for the size makes Qt finish the layout within the timed span. Without it a slow
    // layout could be put off until after the clock is read.
    viewer.browser->document()->documentLayout()->documentSize();
    EXPECT_LT(timer.elapsed(), 1000);
    const QString shown = viewer.browser->toPlainText();
    EXPECT_TRUE(shown.contains("cannot be shown")) << shown.left(200).toStdString();
    EXPECT_TRUE(shown.contains(c.why)) << shown.left(300).toStdString();
  }
  std::filesystem::remove(file);
  // mkfifo fails if the name exists, so the regular file is removed first. Opening a FIFO to read
  // normally blocks until a writer comes, and none does here, so a viewer that simply opened it
  // would hang the test.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  HelpViewer viewer;
  viewer.Open(QString::fromStdString(file), false);  // returns: a FIFO is never waited on
  EXPECT_TRUE(viewer.browser->toPlainText().contains("not a regular file"));

  // Pictures that would never end loading are passed over.
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(dir.File("fifo.png").c_str(), 0600), 0);
  // The FIFO is named once relatively and once by its full path, and /dev/zero is a device that
  // never reaches an end.
  WriteFile(file, "<p>shown<img src=\"fifo.png\"><img src=\"" + dir.File("fifo.png") + "\"><img src=\"/dev/zero\"></p>");
  viewer.Open(QString::fromStdString(file), false);
  // The layout needs the pictures' sizes, so it has to run before the text is checked: a picture
  // that was waited on would hang the test by this point.
  viewer.browser->document()->documentLayout()->documentSize();
  EXPECT_TRUE(viewer.browser->toPlainText().contains("shown"));
}

// Each limit: the text at it is shown, one step beyond it is not.
TEST(HelpTextTest, EachLimitHoldsExactly) {
  using L = HelpLimits;
  // Both texts are built from the constants in HelpLimits, so the cases follow a changed limit.
  // Some rows also vary the notation: the span row has an unquoted colspan at the limit and a
  // single-quoted rowspan one beyond it.
  struct Case { const char* what; std::string at, beyond; } cases[] = {
      {"tables", Repeated("<table><tr><td>", L::kMaxTableDepth), Repeated("<table><tr><td>", L::kMaxTableDepth + 1)},
      {"depth", Repeated("<div>", L::kMaxDepth), Repeated("<div>", L::kMaxDepth + 1)},
      {"elements", Repeated("<p>x</p>", L::kMaxElements), Repeated("<p>x</p>", L::kMaxElements + 1)},
      {"pictures", Repeated("<img src=a>", L::kMaxImages), Repeated("<img src=a>", L::kMaxImages + 1)},
      {"references", Repeated("&lt; ", L::kMaxEntities), Repeated("&lt; ", L::kMaxEntities + 1)},
      {"word", std::string(L::kMaxWord, 'x'), std::string(L::kMaxWord + 1, 'x')},
      {"lines", Repeated("\n", L::kMaxLines), Repeated("\n", L::kMaxLines + 1)},
      {"span", "<table><td colspan=" + std::to_string(L::kMaxSpan) + ">",
       "<table><td rowspan='" + std::to_string(L::kMaxSpan + 1) + "'>"},
      {"size", "<img width=\"" + std::to_string(L::kMaxSize) + "\">", "<table cellpadding=" + std::to_string(L::kMaxSize + 1) + ">"},
      {"style length", "<p style=\"margin: 0 " + std::to_string(L::kMaxLength) + "px\">",
       "<style>p:hover, h1 { color: #800000; font-size: " + std::to_string(L::kMaxLength + 1) + "pt }</style>"},
      {"font sizes", "<p style='line-height:" + std::to_string(L::kMaxFactor) + "'>",
       "<p style='text-indent:" + std::to_string(L::kMaxFactor + 1) + "em'>"},
      {"percentage", "<p style='width:100%'>", "<p style='margin-top:101%'>"},
      {"bytes", std::string(L::kMaxBytes, ' '), std::string(L::kMaxBytes + 1, ' ')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpTextProblem(c.at), "") << c.what;
    // Only the presence of a problem is checked here, not its wording.
    EXPECT_NE(HelpTextProblem(c.beyond), "") << c.what;
  }
  // Closed or self-ending elements do not add up: a long flat list of cells, items and
  // paragraphs without their closing tags, comments and quoted ">" are fine.
  EXPECT_EQ(HelpTextProblem("<table>" + Repeated("<tr><td>a<td>b", 500) + "</table>"), "");
  // These are 1,800 elements without a closing tag. Each new li or p ends the one before it, so
  // the nesting must not grow with their number.
  EXPECT_EQ(HelpTextProblem("<ul>" + Repeated("<li>x", 900) + "</ul>" + Repeated("<p>y", 900)), "");
  // The div inside the comment and the one inside the quoted title are not tags and must not count
  // as open elements.
  EXPECT_EQ(HelpTextProblem(Repeated("<!-- <div> --><a title=\"<div>\">x</a>", 100)), "");
  // A long run of spaces is no word, and the two bytes after it are one UTF-8 letter.
  EXPECT_EQ(HelpTextProblem(std::string(3000, ' ') + "\xC3\xA9"), "");
  EXPECT_NE(HelpTextProblem(Repeated("\xC3\xA9", L::kMaxWord + 1)), "") << "counted in characters";
  // What a lenient parser could nest into a table (a mutated help took 28 s so): cells outside
  // a table, a table that ends with a list or a link still open in it.
  EXPECT_EQ(HelpTextProblem("<table><tr><td><p>a<li>b<td>c</table><td>d"), "it holds a table cell or row outside a table");
  // The whole message is compared, so a different check answering first would fail the test.
  EXPECT_EQ(HelpTextProblem("<table><tr><td><ul><li>a</table>"), "a table ends while elements inside it are still open");
  EXPECT_EQ(HelpTextProblem("<table><tr><td><a href=x>a</table>"), "a table ends while elements inside it are still open");
}

}  // namespace
}  // namespace tess::test
