// The program's strings and Qt's own follow the locale: under LANG=de_DE.UTF-8 (the ctest entry
// test_ui_de) the menus, the standard buttons and the texts the core composes are German; in any
// English locale they are the design's texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <vector>
#include <QPushButton>

#include "app/Translations.h"
#include "mainwindow/UiFixture.h"

namespace tess::test {
namespace {

TEST(Translation, MenusAndStandardButtonsFollowTheLocale) {
  TestApp();
  InstallTranslations();
  UiFixture f;
  const bool german = QLocale().language() == QLocale::German;
  if (german) {
    ASSERT_TRUE(QFile::exists(TranslationsDir() + "/tessellon95_de.qm")) << TranslationsDir().toStdString();
  }
  EXPECT_EQ(f.form.menus().mnuFile->title(), german ? "&Datei" : "&File");
  EXPECT_EQ(f.form.menus().mnuFileRefresh->text(), german ? "A&ktualisieren" : "Re&fresh");
  EXPECT_EQ(f.form.menus().mnuWindowActions[0]->text(), german ? "Im Vordergrund" : "On Top");
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), german ? "Abbrechen" : "Cancel");
}

// Items that flip between two captions keep working in another language: the core keeps their
// state, it never reads a caption back.
TEST(Translation, TheCoresTextsAndTheTogglesFollowTheLocale) {
  TestApp();
  InstallTranslations();
  UiFixture f;
  const bool german = QLocale().language() == QLocale::German;
  const Handle alpha = f.Open("Alpha");
  f.Load(true);
  EXPECT_EQ(f.form.statusPanel1->text().toStdString(),
            german ? "Sichtbare Fenster (1), verborgene Fenster (0), Fenster insgesamt (1)."
                   : "Visible windows (1), hidden windows (0), total windows (1).");

  QAction* minimiseAll = f.form.menus().mnuToolsMinimiseAll;
  EXPECT_EQ(minimiseAll->text(), german ? "Alle mi&nimieren" : "&Minimise All");
  minimiseAll->trigger();
  EXPECT_TRUE(f.desktop.IsIconic(alpha));
  EXPECT_EQ(minimiseAll->text(), german ? "Rückgängig: Alle mi&nimieren" : "Undo &Minimise All");
  minimiseAll->trigger();
  EXPECT_FALSE(f.desktop.IsIconic(alpha)) << "the second press undoes";
  EXPECT_EQ(minimiseAll->text(), german ? "Alle mi&nimieren" : "&Minimise All");

  QAction* hideDesktop = f.form.menus().mnuToolsHideDesktop;
  EXPECT_EQ(hideDesktop->text(), german ? "Arbeitsfläche ausblenden" : "Hide Desktop");
  hideDesktop->trigger();
  EXPECT_EQ(hideDesktop->text(), german ? "Arbeitsfläche anzeigen" : "Show Desktop");
  hideDesktop->trigger();
  EXPECT_EQ(hideDesktop->text(), german ? "Arbeitsfläche ausblenden" : "Hide Desktop");

  // A switch panel says its state in the user's language and still flips.
  EXPECT_EQ(f.form.Tooltip(kAutoPlacePanel), german ? "AutoPlace ausgeschaltet" : "AutoPlace disabled");
  QTest::mouseDClick(f.form.Panel(kAutoPlacePanel), Qt::LeftButton);
  EXPECT_EQ(f.settings.Upper(Setting::AutoPlace), "ON") << "stored words are never translated";
  EXPECT_EQ(f.form.Tooltip(kAutoPlacePanel), german ? "AutoPlace eingeschaltet" : "AutoPlace enabled");
  QTest::mouseDClick(f.form.Panel(kAutoPlacePanel), Qt::LeftButton);
  EXPECT_EQ(f.settings.Upper(Setting::AutoPlace), "OFF");
}

// What a desktop cannot do is said in the user's language too (here sway's own reason).
TEST(Translation, TheDesktopsReasonsFollowTheLocale) {
  TestApp();
  InstallTranslations();
  UiFixture f;
  const bool german = QLocale().language() == QLocale::German;
  CapabilitySet caps;
  caps.Deny(Capability::Minimise, "sway has no minimised state");
  f.desktop.SetCapabilities(caps);
  f.Open("Alpha");
  f.Load();
  QAction* minimiseAll = f.form.menus().mnuToolsMinimiseAll;
  EXPECT_FALSE(minimiseAll->isEnabled());
  EXPECT_EQ(minimiseAll->toolTip(), german ? "sway kennt keinen minimierten Zustand" : "sway has no minimised state");
}

// Each menu's items by their letters (the character after '&'; none for an item without).
using Letters = std::map<QString, std::vector<QChar>>;

Letters MenuLetters(Form1& form) {
  Letters letters;
  auto add = [&](const QString& menu, const QList<QAction*>& actions) {
    for (const QAction* a : actions) {
      const QString text = a->text();
      QChar letter;
      for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2))
        if (text[i + 1] != '&') letter = text[i + 1].toLower();
      letters[menu].push_back(letter);
    }
  };
  for (const QMenuBar* bar : form.findChildren<QMenuBar*>()) add("menu bar", bar->actions());
  for (const QMenu* menu : form.findChildren<QMenu*>())
    if (!menu->objectName().isEmpty()) add(menu->objectName(), menu->actions());  // not Qt's own
  return letters;
}

Letters MenuLettersIn(QLocale::Language language) {
  QLocale::setDefault(QLocale(language, QLocale::Germany));
  InstallTranslations();
  UiFixture f;
  return MenuLetters(f.form);
}

// Two items of a menu share a letter in the translation only where they share one in the design.
TEST(Translation, EveryMenuLetterStaysOneItemsOwn) {
  TestApp();
  const Letters english = MenuLettersIn(QLocale::English);
  const Letters german = MenuLettersIn(QLocale::German);
  QLocale::setDefault(QLocale::system());
  InstallTranslations();
  ASSERT_NE(german, english) << "the German catalogue is loaded";
  for (const auto& [menu, letters] : german) {
    const std::vector<QChar>& design = english.at(menu);
    ASSERT_EQ(letters.size(), design.size()) << menu.toStdString();
    for (size_t i = 0; i < letters.size(); ++i)
      for (size_t j = i + 1; j < letters.size(); ++j)
        EXPECT_FALSE(!letters[i].isNull() && letters[i] == letters[j] && design[i] != design[j])
            << menu.toStdString() << ": items " << i << " and " << j << " share "
            << QString(letters[i]).toStdString();
  }
}

}  // namespace
}  // namespace tess::test
