// Titles, classes and paths come from other programs: wherever they are shown, including
// tooltips, they read as written and are never taken as markup.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QTest>

#include "dialogs/DialogFixture.h"
#include "dialogs/frmMove.h"

namespace tess::test {
namespace {

// What a tooltip shows once Qt has read it (as rich text if it guesses markup), its runs of
// white space as one space.
QString AsShown(const QString& tip) {
  // Qt makes the same guess for a tooltip whose format is not stated, so text that passes as plain
  // here is also drawn as plain.
  if (!Qt::mightBeRichText(tip)) return tip.simplified();
  QTextDocument doc;
  doc.setHtml(tip);
  // Escaped text may use non-breaking spaces to keep its runs of blanks; they become ordinary
  // spaces so that both branches compare alike.
  return doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')).simplified();
}

// The strings cover tags, entities, a link and a comment, any of which would vanish or change if
// read as markup. The last is an ordinary title for comparison.
const char* const kHostile[] = {
    "<img src=\"/some/local.png\">",
    "<b>bold</b> & <i>italic</i>",
    "<qt>looks like a document</qt>",
    "a &lt; b &amp;&amp; c",
    "<a href=\"file:///etc/passwd\">click</a>",
    "<!-- hidden -->after",
    "plain title",
};

void ClickRow(Form1& form, int row) {
  // Rows are counted in the source model while the view shows the sorted one, so the index is
  // mapped before its rectangle is asked for.
  const QModelIndex shown = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(row, 0));
  QTest::mouseClick(form.lvMain->CurrentItemView()->viewport(), Qt::LeftButton, {},
                    form.lvMain->CurrentItemView()->visualRect(shown).center());
}

class PlainTextTest : public ::testing::Test, public DialogFixture {};

TEST_F(PlainTextTest, ListTooltipsAndPropertiesShowOtherProgramsTextAsWritten) {
  for (const char* text : kHostile) {
    FakeWindowSpec spec;
    spec.title = text;
    spec.className = text;
    spec.path = Program(text);
    spec.pid = 7000;
    desktop.AddWindow(spec);
  }
  // All windows are added before the one Load, so a single list holds every string.
  Load(true);
  const QAbstractItemModel* model = form.lvMain->Model();
  for (const char* text : kHostile) {
    const int row = RowOf(text);
    ASSERT_GE(row, 0) << text;
    // These two columns must give back the string exactly as it was set.
    for (int column : {0, 2}) {
      const QString tip = model->index(row, column).data(Qt::ToolTipRole).toString();
      EXPECT_EQ(AsShown(tip), QString::fromUtf8(text)) << text << " column " << column;
    }
    const QString path = model->index(row, 3).data(Qt::ToolTipRole).toString();
    // The path is built from the string by Program, so the tooltip is compared with the cell's own
    // text instead.
    EXPECT_EQ(AsShown(path), model->index(row, 3).data().toString()) << text;

    ClickRow(form, row);
    const bool opened = WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); },
                                           [&](frmMove& d) {
                                             // A label can be told its text is plain, but a
                                             // tooltip has no such setting, so the tooltip is
                                             // checked by what it would show.
                                             EXPECT_EQ(d.lblTitle->textFormat(), Qt::PlainText);
                                             EXPECT_EQ(AsShown(d.lblTitle->toolTip()),
                                                       QString::fromUtf8(text));
                                           });
    EXPECT_TRUE(opened) << text;
  }
}

TEST_F(PlainTextTest, AChildWindowsTooltipIsPlain) {
  FakeWindowSpec spec;
  spec.title = "Parent";
  spec.pid = 7000;
  // The child names its parent by this handle, so the parent has to be added first.
  const Handle h = desktop.AddWindow(spec);
  FakeWindowSpec child;
  child.parent = h;
  child.title = kHostile[0];
  desktop.AddWindow(child);
  Load(true);
  ClickRow(form, RowOf("Parent"));
  const bool opened = WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); }, [&](frmMove& d) {
    // A failed ASSERT leaves only this callback; WhileOpen then still closes the dialog.
    ASSERT_EQ(d.lstChildren->count(), 1);
    QListWidgetItem* item = d.lstChildren->item(0);
    QTest::mouseClick(d.lstChildren->viewport(), Qt::LeftButton, {},
                      d.lstChildren->visualItemRect(item).center());
    // AsShown folds white space, so the item's text is folded the same way.
    EXPECT_EQ(AsShown(d.lstChildren->toolTip()), item->text().simplified());
    // Without this check, an item and a tooltip that had both lost the markup would still match
    // each other.
    EXPECT_TRUE(item->text().contains(kHostile[0]));
  });
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace tess::test
