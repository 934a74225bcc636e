#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "inventory/Translate.h"

namespace tess {
namespace {

QTranslator& OwnTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

QTranslator& QtTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

void Reload(QTranslator& translator, const QString& name, const QString& dir) {
  QCoreApplication::removeTranslator(&translator);
  if (translator.load(QLocale(), name, QStringLiteral("_"), dir))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace

QString TranslationsDir() {
  return QDir(QCoreApplication::applicationDirPath())
      .absoluteFilePath(QStringLiteral("../share/tessellon95/translations"));
}

void InstallTranslations() {
  if (!QCoreApplication::instance()) return;
  Reload(QtTranslator(), QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Reload(OwnTranslator(), QStringLiteral("tessellon95"), TranslationsDir());
  // The core's texts (status messages, prompts, captions) come from the same catalogue.
  SetTextTranslator([](const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
  });
}

}  // namespace tess
