// Dialogs that answer as the test says and remember what the program showed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "mainwindow/UserPrompts.h"

namespace tess::test {

// Answers the program's questions at once from fields the test sets beforehand, and records the
// arguments for the test to read afterwards. The string lists grow with every call, while lastIcon
// and the save fields keep only the latest one.
class RecordingPrompts : public UserPrompts {
 public:
  void Message(const QString& text, Icon icon) override {
    messages << text;
    lastIcon = icon;
  }
  std::optional<QString> AskRunText() override {
    ++runDialogs;
    return runText;
  }
  QString SaveFileName(const QString& t, const QString& f, const QString& folder,
                       const QString& name) override {
    saveTitle = t;
    saveFilter = f;
    saveFolder = folder;
    saveName = name;
    ++saveDialogs;
    return saveAnswer;
  }
  bool ConfirmReplace(const QString& path) override {
    replaceAsked << path;
    return replaceAnswer;
  }
  bool Confirm(const QString& question) override {
    confirmAsked << question;
    return confirmAnswer;
  }
  bool OpenUrl(const QString& url) override {
    opened << url;
    return openAnswer;
  }
  // Both arguments go into one string, so a test can compare "index " or "contents " followed by
  // the file name.
  void ShowHelp(const QString& file, bool index) override {
    help << (index ? "index " : "contents ") + file;
  }
  void ShowAbout(bool modal) override { about << (modal ? "modal" : "modeless"); }

  QStringList messages;
  Icon lastIcon = Icon::Information;
  // Left empty, this answers the run dialog with no text at all, which differs from an empty
  // string.
  std::optional<QString> runText;
  int runDialogs = 0;
  QString saveTitle, saveFilter, saveFolder, saveName, saveAnswer;
  int saveDialogs = 0;
  QStringList replaceAsked;
  // Replacing is declined unless a test says otherwise, whereas Confirm and OpenUrl answer true by
  // default.
  bool replaceAnswer = false;
  QStringList confirmAsked;
  bool confirmAnswer = true;
  QStringList opened;
  bool openAnswer = true;
  QStringList help;
  QStringList about;
};

}  // namespace tess::test
