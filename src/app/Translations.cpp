/*
 * Loads the catalogues for the current locale and routes the core's texts through them. With an
 * application object, Qt's translator list does the lookup; on the command line a translator that
 * is never installed is asked directly.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "inventory/Translate.h"

namespace tess {
namespace {

// Created on first use with the application as parent, so the first call must come after the
// application exists; InstallTranslations checks that.
QTranslator& OwnTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

QTranslator& QtTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

void Reload(QTranslator& translator, const QString& name, const QString& dir) {
  // Removed before loading, so a repeated call does not install it twice and a locale without a
  // catalogue falls back to the source text.
  QCoreApplication::removeTranslator(&translator);
  if (translator.load(QLocale(), name, QStringLiteral("_"), dir))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace

QString TranslationsDir() {
  // Without an application object Qt does not know its folder; the kernel does.
  const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  return QDir(bin).absoluteFilePath(QStringLiteral("../share/tessellon95/translations"));
}

void InstallTranslations() {
  if (!QCoreApplication::instance()) return;
  Reload(QtTranslator(), QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Installed after Qt's, because Qt searches the latest translator first.
  Reload(OwnTranslator(), QStringLiteral("tessellon95"), TranslationsDir());
  // The core's texts (status messages, prompts, captions) come from the same catalogue.
  SetTextTranslator([](const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
  });
}

void InstallCommandLineTranslations() {
  static QTranslator* translator = new QTranslator;  // lives as long as the process
  // When no catalogue loads, the core's text translator is left as it was.
  if (!translator->load(QLocale(), QStringLiteral("tessellon95"), QStringLiteral("_"), TranslationsDir())) return;
  SetTextTranslator([](const char* context, const char* text) {
    const QString found = translator->translate(context, text);
    // Unlike QCoreApplication::translate, a translator returns an empty string for a text it
    // lacks, so the source text is put back here.
    return found.isEmpty() ? std::string(text) : found.toStdString();
  });
}

}  // namespace tess
