// Every dialog stays readable under a dark palette and under each style at hand: in a picture
// of the dialog, every text stands out from the background it is drawn on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "app/Translations.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/RunDialog.h"
#include "dialogs/frmMove.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmWizard.h"

namespace tess::test {
namespace {

// Draws each dialog under a dark palette into a picture and measures whether its texts differ
// enough from what is behind them. For each visible, enabled widget with text, Unreadable takes
// the widget's part of the picture and asks Contrast for the widest grey step; a step below 80 is
// listed. The suite runs once for each style name. Style and palette belong to the whole
// application, so the fixture saves them before changing them and puts them back at the end.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x20, 0x20, 0x20), text(0xEE, 0xEE, 0xEE);
  for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
  for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase}) p.setColor(role, base);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                    QPalette::BrightText})
    p.setColor(role, text);
  p.setColor(QPalette::Link, QColor(0x80, 0xC0, 0xFF));
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  // Black against this highlight is a grey step of 113, above the 80 that Unreadable asks for.
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Light, QColor(0x60, 0x60, 0x60));
  p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
  p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
  // Setting a role without a group sets it for all groups, so the disabled colours have to come
  // after the general ones or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
  return p;
}

// The widest grey-level step from the commonest colour of the widget's part of the picture.
int Contrast(const QImage& shot, const QRect& area) {
  std::map<QRgb, int> counts;
  // A widget may reach past the edge of the window, and only pixels inside the picture can be
  // read.
  const QRect inside = area.intersected(shot.rect());
  // QRect's right and bottom are the last pixels inside it, hence the <=. For an empty rectangle
  // they lie before left and top, so nothing is counted.
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[shot.pixel(x, y)];
  // No pixels means no contrast, which the caller reports as unreadable.
  if (counts.empty()) return 0;
  QRgb background = counts.begin()->first;
  // The commonest colour is taken as the background. On a tie the lower colour value stays,
  // because the map is walked in ascending order and only a larger count replaces it.
  for (const auto& [colour, n] : counts)
    if (n > counts[background]) background = colour;
  int widest = 0;
  // Smoothed letters have many blended pixels, so the single most distant one stands for the text.
  // The palette's text 0xEE on its window 0x35 is 238 against 53, a step of 185.
  for (const auto& [colour, n] : counts) widest = std::max(widest, std::abs(qGray(colour) - qGray(background)));
  return widest;
}

// Widgets of other kinds answer with an empty text, which makes Unreadable pass them over.
QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
  return {};
}

std::string Unreadable(QWidget& window) {
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();
  const qreal ratio = shot.devicePixelRatio();
  std::string out;
  // Children that are windows of their own are left out, since the picture holds only this window.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // Disabled text is dimmed on purpose, by each style its own way.
    if (!w->isVisible() || !w->isEnabled() || w->window() != &window || TextOf(w).trimmed().isEmpty())
      continue;
    // The picture is in device pixels while widgets are placed in logical ones. At a ratio of 2, a
    // widget at (10, 20) of size 100 by 30 covers the area at (20, 40) of size 200 by 60.
    const QRect area(w->mapTo(&window, QPoint(0, 0)) * ratio, w->size() * ratio);
    if (Contrast(shot, area) < 80)
      out += (w->objectName() + " \"" + TextOf(w).left(30) + "\"\n").toStdString();
  }
  return out;
}

class DarkPaletteTest : public ::testing::TestWithParam<const char*>, public DialogFixture {
 protected:
  // Both are read here, before SetUp changes them, so that the destructor has the earlier values.
  DarkPaletteTest() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {
    FakeWindowSpec spec;
    spec.title = "Editor";
    spec.className = "Editor";
    spec.rect = Rect::FromSize(10, 20, 300, 200);
    spec.path = Program("client");
    spec.pid = 7000;
    desktop.AddWindow(spec);
  }
  void SetUp() override {
    InstallTranslations();
    // Skipping in SetUp leaves out the test body, while the destructor still runs and restores the
    // style and palette.
    if (!QStyleFactory::keys().contains(GetParam(), Qt::CaseInsensitive)) GTEST_SKIP() << GetParam() << " not at hand";
    QApplication::setStyle(GetParam());
    // Set after the style, because a change of style can bring its own palette with it.
    QApplication::setPalette(DarkPalette());
    Load(true);
  }
  ~DarkPaletteTest() override {
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }

 private:
  QString style_;
  QPalette palette_;
};

TEST_P(DarkPaletteTest, EveryDialogsTextStandsOutFromItsBackground) {
  form.menus().mnuViewPref[0]->trigger();
  frmPreferences* preferences = form.Preferences();
  ASSERT_TRUE(preferences);
  (void)QTest::qWaitForWindowExposed(preferences);
  // Hidden pages are not in the picture, so each is made current before it is measured.
  for (int page = 0; page < preferences->SSTab1->count(); ++page) {
    preferences->SSTab1->setCurrentIndex(page);
    EXPECT_EQ(Unreadable(*preferences), "") << "Preferences page " << page;
  }
  preferences->close();

  QAbstractItemView* view = form.lvMain->CurrentItemView();
  const QModelIndex first = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(0, 0));
  // Selects the row whose properties the menu command below opens.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
  EXPECT_TRUE(WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); },
                                 [](frmMove& d) { EXPECT_EQ(Unreadable(d), "") << "Window Properties"; }));
  EXPECT_TRUE(WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [](frmWizard& w) {
    for (int page = 0; page < w.pages->count(); ++page) {
      w.pages->setCurrentIndex(page);
      EXPECT_EQ(Unreadable(w), "") << "wizard page " << page + 1;
    }
  }));
  AboutBox about(QIcon(), AboutActions{}, &form);
  about.show();
  EXPECT_EQ(Unreadable(about), "") << "About";
  RunDialog run(&form);
  run.show();
  EXPECT_EQ(Unreadable(run), "") << "Run";
}

INSTANTIATE_TEST_SUITE_P(Styles, DarkPaletteTest, ::testing::Values("Fusion", "Windows"));

}  // namespace
}  // namespace tess::test
