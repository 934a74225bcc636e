// The Qt dialogs behind UserPrompts.
#pragma once

#include <QPointer>

#include "mainwindow/UserPrompts.h"

namespace tess {

class AboutBox;
class Form1;
class HelpViewer;

class QtPrompts : public UserPrompts {
 public:
  explicit QtPrompts(Form1& owner) : owner_(owner) {}
  void Message(const QString& text, Icon icon) override;
  std::optional<QString> AskRunText() override;
  QString SaveFileName(const QString& title, const QString& filter, const QString& folder,
                       const QString& proposedName) override;
  bool ConfirmReplace(const QString& path) override;
  bool Confirm(const QString& question) override;
  bool OpenUrl(const QString& url) override;
  void ShowHelp(const QString& helpFile, bool index) override;
  void ShowAbout(bool modal) override;

 private:
  // Parent of the dialogs; must outlive this object.
  Form1& owner_;
  // Null until help is first asked for; after that the same viewer is reused for as long as it
  // exists.
  QPointer<HelpViewer> help_;
  // The box deletes itself on closing, which resets this to null, so the next request builds a new
  // one.
  QPointer<AboutBox> about_;
};

}  // namespace tess
