// Every page of every dialog, in the default font and in one twice as large (as at 2x
// scale): no control's text is wider or taller than the control, no control is smaller than
// its own least size, and no two sibling controls overlap.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "app/Translations.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/frmMove.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmWizard.h"
#include "inventory/Translate.h"
#include "mainwindow/YesAllNoCancel.h"
#include "widgets/Twips.h"

namespace tess::test {
namespace {

// Measures the widgets of each dialog as they are laid out and lists cut texts, controls below
// their least size and siblings that overlap. LayoutFaults walks the visible widgets of a window,
// CheckText compares a widget with the room its kind needs, and CheckSiblings compares the
// children of one parent in pairs. They add lines to one list, which a test expects to be empty
// once joined. The suite runs at font scales 1 and 2; the fixture sets the application's font
// before a dialog is opened and restores it afterwards.
QString Describe(const QWidget* w) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  return QStringLiteral("%1 %2 \"%3\" %4x%5")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(30))
      .arg(w->width())
      .arg(w->height());
}

// Controls whose children are their own business (scroll bars, a combo's edit box).
bool OwnsItsChildren(const QWidget* w) {
  // This is asked both of a parent, whose children are then not compared with each other, and of a
  // widget's ancestors, which takes everything inside such a control out of the checks. The
  // control itself is still checked.
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QLineEdit*>(w) || w->objectName() == "Picture1_4";  // the screen picture
}

void CheckText(QWidget* w, std::vector<std::string>& faults) {
  const QFontMetrics fm = w->fontMetrics();
  // The contents rectangle leaves out the frame, so text is compared with the room it really has.
  const QRect inner = w->contentsRect();
  auto fault = [&](const char* what) { faults.push_back((Describe(w) + ": " + what).toStdString()); };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return;
    if (label->wordWrap()) {
      // The height of wrapped text depends on the width it is given, so it is worked out for the
      // label's present width.
      if (label->heightForWidth(label->width()) > label->height()) fault("wrapped text taller than the label");
    } else {
      // Measured without wrapping. Line breaks in the text still count, which is why the height is
      // compared as well as the width.
      const QRect need = fm.boundingRect(QRect(), static_cast<int>(label->alignment()), label->text());
      if (need.width() > inner.width() || need.height() > inner.height()) fault("text wider or taller than the label");
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return;
    // The & marks the shortcut letter and is not drawn, so "Yes To &All" is measured as "Yes To
    // All".
    const QString shown = QString(button->text()).remove('&');
    if (fm.horizontalAdvance(shown) > inner.width()) fault("text wider than the button");
    // The size hint also allows for the style's margins and for a check mark or icon, so it can
    // fail where the bare text would still fit.
    if (button->width() < button->sizeHint().width()) fault("narrower than its text needs");
    if (button->height() < button->minimumSizeHint().height()) fault("lower than its text needs");
  } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
    // A combo's edit box is sized by the combo, which is measured in its own branch.
    if (qobject_cast<QComboBox*>(box->parentWidget())) return;
    if (box->height() < box->minimumSizeHint().height()) fault("lower than a line of text");
    // A number box shows its whole number: a frame and the text margins are about 8 pixels.
    if (box->text().size() <= 8 && fm.horizontalAdvance(box->text()) > inner.width() - 8)
      fault("number wider than its box");
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->width() < combo->minimumSizeHint().width()) fault("narrower than its items");
    if (combo->height() < combo->sizeHint().height()) fault("lower than a line of text");
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    const QTabBar* bar = tabs->tabBar();
    // Each tab is measured by itself, since one long caption can be cut while the others fit; the
    // fault names the tab.
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
        faults.push_back((Describe(w) + ": tab " + bar->tabText(i) + " cut").toStdString());
  } else if (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractScrollArea*>(w)) {
    // Only the height is held to a minimum for sliders and scrolling areas.
    if (w->height() < w->minimumSizeHint().height()) fault("lower than its least size");
  }
}

void CheckSiblings(QWidget* parent, std::vector<std::string>& faults) {
  if (OwnsItsChildren(parent)) return;
  std::vector<QWidget*> shown;
  // Only direct children are taken, since their geometries share the parent's coordinates. A child
  // that is a window is placed on the screen instead and could not be compared.
  for (QObject* o : parent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisible()) shown.push_back(w);
  // Each pair is looked at once. Widgets that merely touch do not intersect: one at x 0 with width
  // 10 covers 0 to 9, and its neighbour may start at 10.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        faults.push_back((Describe(shown[i]) + " overlaps " + Describe(shown[j])).toStdString());
}

// What is wrong with the page `top` shows now.
std::vector<std::string> LayoutFaults(QWidget& top) {
  // Pending layout requests must run first, or the geometry read below could be that of the page
  // shown before.
  QApplication::processEvents();
  std::vector<std::string> faults;
  // findChildren does not return the window itself, so its direct children are compared here.
  CheckSiblings(&top, faults);
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisible()) continue;
    bool insideAControl = false;
    // The climb starts at the parent, so a control that owns its children is not ruled out by
    // itself, only what lies inside it.
    for (QWidget* p = w->parentWidget(); p && p != &top; p = p->parentWidget())
      insideAControl |= OwnsItsChildren(p);
    if (insideAControl) continue;
    CheckText(w, faults);
    CheckSiblings(w, faults);
  }
  return faults;
}

// No faults give an empty string, so comparing with "" prints every fault when the test fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

class LayoutTest : public ::testing::TestWithParam<double>, public DialogFixture {
 protected:
  LayoutTest() : font_(QApplication::font()) {
    InstallTranslations();  // the locale's texts must fit too (test_dialogs_de)
    QFont scaled = font_;
    // The scale is applied to the point size, so a 10 point font becomes 20 points at 2.0.
    scaled.setPointSizeF(font_.pointSizeF() * GetParam());
    QApplication::setFont(scaled);
    desktop.SetScreen(1920, 1080);
    FakeWindowSpec spec;
    spec.title = "A window with a title of some length";
    spec.className = "SomeClass";
    spec.rect = Rect::FromSize(10, 20, 1024, 768);
    spec.path = Program("client");
    desktop.AddWindow(spec);
    Load(true);
  }
  // The font belongs to the whole application, and tests that run later in this process would
  // otherwise inherit the scaled one.
  ~LayoutTest() override { QApplication::setFont(font_); }

 private:
  QFont font_;
};

TEST_P(LayoutTest, EveryPreferencesPageFitsItsText) {
  form.menus().mnuViewPref[0]->trigger();
  frmPreferences* d = form.Preferences();
  ASSERT_TRUE(d);
  (void)QTest::qWaitForWindowExposed(d);
  for (int page = 0; page < d->SSTab1->count(); ++page) {
    d->SSTab1->setCurrentIndex(page);
    EXPECT_EQ(Joined(LayoutFaults(*d)), "") << "page " << page;
  }
  // The dialog may grow with a larger font but must not get narrower than its design, which is
  // given in twips and converted to pixels here.
  EXPECT_GE(d->width(), TwipsToPixels(frmPreferences::kWidthTwips)) << "the design's size is the least";
}

TEST_P(LayoutTest, WindowPropertiesFitsItsText) {
  QAbstractItemView* view = form.lvMain->CurrentItemView();
  const QModelIndex first = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(0, 0));
  // The properties command works on the selected row, so the first window is clicked at its place
  // in the sorted view.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
  bool ran = WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); }, [&](frmMove& d) {
    EXPECT_EQ(Joined(LayoutFaults(d)), "");
    EXPECT_GE(d.width(), TwipsToPixels(frmMove::kDesignWidth));
  });
  // The checks above run only if the dialog came up; without this line a dialog that never opened
  // would pass.
  EXPECT_TRUE(ran);
}

TEST_P(LayoutTest, EveryWizardPageFitsItsText) {
  bool ran = WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [&](frmWizard& w) {
    for (int page = 0; page < w.pages->count(); ++page) {
      // Only the current page is visible, and LayoutFaults skips hidden widgets.
      w.pages->setCurrentIndex(page);
      EXPECT_EQ(Joined(LayoutFaults(w)), "") << "page " << page + 1;
    }
    EXPECT_GE(w.width(), TwipsToPixels(frmWizard::kDesignWidth));
  });
  EXPECT_TRUE(ran);
}

// The two dialogs whose size the design fixes: their texts must fit as they are.
TEST_P(LayoutTest, TheAboutBoxAndTheRestoreQuestionFitTheirTexts) {
  EXPECT_TRUE(WhileOpen<AboutBox>([this] { form.menus().mnuHelpAbout->trigger(); },
                                  [&](AboutBox& box) { EXPECT_EQ(Joined(LayoutFaults(box)), ""); }));
  // Built and shown directly rather than through the command that asks it, since only its layout
  // is measured.
  YesAllNoCancel question(&form);
  const char* captions[] = {"&Yes", "Yes To &All", "&No", "&Cancel"};
  // The position in the array is the button's index, and the captions are translated so that
  // longer texts in another language are measured too.
  for (int i = 0; i < 4; ++i) question.SetButtonCaption(i, Translated("tess::HiddenWindows", captions[i]));
  // Fill puts the name in place of %1, which in English gives "Do you want to restore
  // Calculator?".
  question.SetMessage(Fill(Translated("tess::HiddenWindows", "Do you want to restore %1?"), {"Calculator"}));
  question.show();
  (void)QTest::qWaitForWindowExposed(&question);
  EXPECT_EQ(Joined(LayoutFaults(question)), "");
}

// Each value reaches the fixture's constructor through GetParam and multiplies the font size.
INSTANTIATE_TEST_SUITE_P(Scales, LayoutTest, ::testing::Values(1.0, 2.0));

}  // namespace
}  // namespace tess::test
