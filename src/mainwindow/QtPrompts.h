// The Qt dialogs behind UserPrompts.
#pragma once

#include <QPointer>

#include "mainwindow/UserPrompts.h"

class QMainWindow;

namespace tess {

class QtPrompts : public UserPrompts {
 public:
  explicit QtPrompts(QMainWindow& owner) : owner_(owner) {}
  void Message(const QString& text, Icon icon) override;
  std::optional<QString> AskRunText() override;
  QString SaveFileName(const QString& title, const QString& filter, const QString& folder,
                       const QString& proposedName) override;
  bool ConfirmReplace(const QString& path) override;
  bool OpenUrl(const QString& url) override;
  void ShowHelp(const QString& helpFile, bool index) override;
  void ShowAbout(bool modal) override;

 private:
  QMainWindow& owner_;
};

}  // namespace tess
