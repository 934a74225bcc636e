// The program's strings and Qt's own follow the locale: under LANG=de_DE.UTF-8 (the ctest entry
// test_ui_de) the menus and the standard buttons are German; in any English locale they are the
// design's texts.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLocale>
#include <QMenu>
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

}  // namespace
}  // namespace tess::test
