// The help file the build puts beside the program: it opens in the program's viewer, every
// picture and every link inside it is there, and every menu item and button is explained.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>

#include "UiFixture.h"
#include "dialogs/HelpText.h"
#include "dialogs/HelpViewer.h"

namespace tess::test {
namespace {

// Resolves the running test's own path through Linux's /proc, so the result does not depend on the
// working directory. The help file has to lie in the same folder as the test binary.
QString BuiltHelpFile() {
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return QString::fromStdString((bin / "Tessellon95.hlp").string());
}

// A file that can't be opened gives an empty text, which the first test below reports together
// with the path.
QString HelpText() {
  QFile file(BuiltHelpFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Removes the mnemonic marks, so "Re&fresh" is looked up as "Refresh". It works on its own copy of
// the caption.
QString Plain(QString caption) { return caption.remove('&').trimmed(); }

TEST(HelpFile, EveryPictureAndEveryLinkInsideItExists) {
  const QString html = HelpText();
  ASSERT_FALSE(html.isEmpty()) << BuiltHelpFile().toStdString();
  const QString folder = QFileInfo(BuiltHelpFile()).path();
  QRegularExpression image("<img src=\"([^\"]+)\"");
  int pictures = 0;
  // The loop step counts one picture per match.
  for (auto m = image.globalMatch(html); m.hasNext(); ++pictures) {
    const QString src = m.next().captured(1);
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + src)) << src.toStdString();
  }
  // If the pattern stopped matching the page, the loop would check nothing and pass. This minimum
  // rules that out.
  EXPECT_GT(pictures, 20);
  // Takes links that begin with #, those within the page, and looks for an element with that id.
  QRegularExpression link("href=\"#([^\"]+)\"");
  for (auto m = link.globalMatch(html); m.hasNext();) {
    const QString anchor = m.next().captured(1);
    EXPECT_TRUE(html.contains("id=\"" + anchor + "\"")) << anchor.toStdString();
  }
  EXPECT_TRUE(html.contains("id=\"contents\""));
  EXPECT_TRUE(html.contains("id=\"index\""));
  EXPECT_EQ(HelpTextProblem(html.toStdString()), "") << "within the viewer's limits";
}

TEST(HelpFile, ExplainsEveryMenuItemAndEveryButton) {
  // The application object has to exist before any widget, and Form1 is one.
  TestApp();
  // Captions hold plain characters while the page writes them as entities, so these are decoded
  // before the search.
  const QString html = HelpText().replace("&amp;", "&").replace("&gt;", ">").replace("&lt;", "<");
  Form1 form;
  std::vector<QMenu*> menus = {form.menus().mnuFile, form.menus().mnuEdit, form.menus().mnuView,
                               form.menus().mnuWindows, form.menus().mnuWindowAction,
                               form.menus().mnuHelp, form.menus().mnuTray};
  // Submenus are appended while the loop runs, so it goes by index. A range-for would hold
  // iterators that push_back can invalidate.
  for (std::size_t i = 0; i < menus.size(); ++i)
    for (QAction* item : menus[i]->actions()) {
      if (item->isSeparator()) continue;
      if (item->menu()) menus.push_back(item->menu());
      EXPECT_TRUE(html.contains(Plain(item->text())) || html.contains(item->text()))
          << item->text().toStdString();
    }
  for (ButtonBar* bar : {form.Toolbar1, form.SideBar})
    for (int position = 1; position <= bar->Count(); ++position) {
      const QString key = bar->KeyAt(position);
      if (key.isEmpty() || !bar->ButtonAt(position)) continue;
      // Pictures are named after the button's key, except for two shortened names: Minimise is
      // looked up as tb-Min.png.
      const QString picture = QString("tb-%1.png").arg(
          key == "Minimise" ? "Min" : key == "Maximise" ? "Max" : key);
      EXPECT_TRUE(html.contains(picture)) << key.toStdString();
    }
}

TEST(HelpFile, OpensInTheViewerWithItsPictures) {
  TestApp();
  HelpViewer viewer;
  viewer.Open(BuiltHelpFile(), false);
  EXPECT_TRUE(viewer.browser->toPlainText().contains("Tessellon95 Help"));
  // Resolves the name against the open page, the way the viewer itself finds the pictures next to
  // it.
  const QUrl picture = viewer.browser->source().resolved(QUrl("tb-New.png"));
  EXPECT_FALSE(viewer.browser->loadResource(QTextDocument::ImageResource, picture).isNull());
  // With true as the second argument the same file opens at its index, seen in the fragment of the
  // address.
  viewer.Open(BuiltHelpFile(), true);
  EXPECT_EQ(viewer.browser->source().fragment(), "index");
}

}  // namespace
}  // namespace tess::test
