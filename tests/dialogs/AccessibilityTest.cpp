// A screen reader hears a name for every control it can reach: the accessibility tree of each
// window, walked in-process, holds no focusable object without a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "app/Translations.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/RunDialog.h"
#include "dialogs/frmMove.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmWizard.h"
#include "mainwindow/ShrinkBox.h"

namespace tess::test {
namespace {

// Walks the accessibility tree Qt builds for each window and gathers the controls that have no
// name. CollectUnnamed recurses from the window's node and puts a description of each such control
// into a set, which Unnamed joins into text. The test expects that text to be empty, so a failure
// prints the controls at fault. A window must be on screen before it is walked, and the fixture
// lists one fake window so that there is a row to select for the properties dialog.
QString Describe(QAccessibleInterface* node) {
  QObject* o = node->object();
  return QStringLiteral("%1 %2 (role %3)")
      .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"),
           o ? o->objectName() : QString())
      .arg(static_cast<int>(node->role()));
}

// A null node ends the branch, as does an invisible one together with everything below it; the
// depth bound stops a tree that runs too deep. Since the results are a set, two controls with the
// same class, object name and role show up as one line.
void CollectUnnamed(QAccessibleInterface* node, std::set<QString>& unnamed, int depth = 0) {
  if (!node || depth > 40 || node->state().invisible) return;
  // A list's rows are named by their own text; the list itself is checked.
  const bool rowOfAList = node->role() == QAccessible::Cell || node->role() == QAccessible::ListItem ||
                          node->role() == QAccessible::TreeItem || node->role() == QAccessible::Row ||
                          node->role() == QAccessible::ColumnHeader || node->role() == QAccessible::RowHeader;
  // Toolbar buttons take no focus, yet a screen reader's user reaches them too.
  const QAccessible::Role role = node->role();
  const bool control = node->state().focusable || role == QAccessible::PushButton ||
                       role == QAccessible::CheckBox || role == QAccessible::RadioButton ||
                       role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown ||
                       role == QAccessible::Slider;
  // A name made only of blanks counts as none.
  if (!rowOfAList && control && node->text(QAccessible::Name).trimmed().isEmpty())
    unnamed.insert(Describe(node));
  // The children are visited whatever was decided above, so an unnamed button inside a list row is
  // still found.
  for (int i = 0; i < node->childCount(); ++i) CollectUnnamed(node->child(i), unnamed, depth + 1);
}

std::string Unnamed(QWidget& window) {
  // Lets pending show and layout events run before visibility and the tree are read.
  QApplication::processEvents();
  // This text is not empty, so a window that never came up fails the test instead of passing with
  // nothing walked.
  if (!window.isVisible()) return "not shown";
  std::set<QString> unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(&window), unnamed);
  std::string out;
  for (const QString& line : unnamed) out += line.toStdString() + "\n";
  return out;
}

class AccessibilityTest : public ::testing::Test, public DialogFixture {
 protected:
  AccessibilityTest() {
    InstallTranslations();
    FakeWindowSpec spec;
    spec.title = "Editor";
    spec.className = "Editor";
    spec.rect = Rect::FromSize(10, 20, 300, 200);
    spec.path = Program("client");
    spec.pid = 7000;
    // The window is added before Load, so that the list has a row for SelectFirst to click.
    desktop.AddWindow(spec);
    Load(true);
  }
  void SelectFirst() {
    QAbstractItemView* view = form.lvMain->CurrentItemView();
    // The view shows the sorted model, so the source index has to be mapped first; the view would
    // find no rectangle for an index of another model.
    const QModelIndex first = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
  }
};

TEST_F(AccessibilityTest, EveryFocusableControlOfEveryWindowHasAName) {
  EXPECT_EQ(Unnamed(form), "") << "main window";

  form.menus().mnuViewPref[0]->trigger();
  frmPreferences* preferences = form.Preferences();
  ASSERT_TRUE(preferences);
  // Pages that are not current are hidden, and the walk skips what is invisible, so each page is
  // brought to the front in turn.
  for (int page = 0; page < preferences->SSTab1->count(); ++page) {
    preferences->SSTab1->setCurrentIndex(page);
    EXPECT_EQ(Unnamed(*preferences), "") << "Preferences page " << page;
  }
  preferences->close();

  SelectFirst();
  // The trigger returns only when the modal dialog closes, so the checks run from inside its loop.
  // A false result means the dialog never came up and nothing was checked.
  EXPECT_TRUE(WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); },
                                 [](frmMove& d) {
                                   EXPECT_EQ(Unnamed(d), "") << "Window Properties";
                                   // Each box and slider by its own caption, not its frame's.
                                   QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(d.sldWidth);
                                   QAccessibleInterface* box = QAccessible::queryAccessibleInterface(d.txtWidth);
                                   // The expected name goes through the same translation lookup,
                                   // with the dialog's class as context, so the comparison holds
                                   // in other languages too.
                                   EXPECT_EQ(slider->text(QAccessible::Name), QCoreApplication::translate("tess::frmMove", "Width"));
                                   EXPECT_EQ(box->text(QAccessible::Name), QCoreApplication::translate("tess::frmMove", "Width"));
                                 }));
  EXPECT_TRUE(WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [](frmWizard& w) {
    for (int page = 0; page < w.pages->count(); ++page) {
      w.pages->setCurrentIndex(page);
      EXPECT_EQ(Unnamed(w), "") << "wizard page " << page + 1;
    }
  }));
  // Shown without a modal loop of its own, so it can be walked directly from here on.
  RunDialog run(&form);
  run.show();
  EXPECT_EQ(Unnamed(run), "") << "Run";
  AboutBox about(QIcon(), AboutActions{}, &form);
  about.show();
  EXPECT_EQ(Unnamed(about), "") << "About";
  ShrinkBox box(form);
  box.show();
  EXPECT_EQ(Unnamed(box), "") << "shrink box";
  // The list is walked separately from the box and has to be shown first, or the answer would be
  // "not shown".
  box.List().show();
  EXPECT_EQ(Unnamed(box.List()), "") << "shrink list";
}

}  // namespace
}  // namespace tess::test
