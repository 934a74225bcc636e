// The program's own strings and Qt's (standard buttons, file dialogs) in the user's language,
// chosen by the locale (LANG, LC_MESSAGES, LC_ALL). The .qm files live in
// share/tessellon95/translations beside the executable's folder, installed or in the build tree.
#pragma once

#include <QString>

namespace tess {

// Loads and installs the translations for QLocale() (the system locale unless set); safe to
// call again after the default locale changed. English, the source language, needs none.
void InstallTranslations();
// For a run of the command line, before any QCoreApplication: the core's Translated() texts
// (the command line's help and messages) from the program's catalogue for the locale.
void InstallCommandLineTranslations();
// Where the program's .qm files are looked for.
QString TranslationsDir();

}  // namespace tess
