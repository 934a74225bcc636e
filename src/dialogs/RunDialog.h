// The program's own Run dialog: one line for a program, folder, document or address.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tess {

class RunDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = QT_TRANSLATE_NOOP("tess::RunDialog", "Run...");
  static constexpr const char* kPrompt = QT_TRANSLATE_NOOP("tess::RunDialog",
      "Type the name of a program, folder, or document, and Tessellon will open it for you.");

  explicit RunDialog(QWidget* parent = nullptr);
  QString Text() const;
  QLineEdit* txtRun = nullptr;
  QPushButton* cmdOK = nullptr;
};

}  // namespace tess
