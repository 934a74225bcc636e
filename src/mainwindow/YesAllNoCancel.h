// frmYesAllNoCancel: the four-way question offering a hidden window back ("&Yes",
// "Yes To &All", "&No", "&Cancel"). Modal; no button is the default or the cancel button,
// so Return answers only with the focused button and Escape closes it without an answer.
#pragma once

#include <QDialog>
#include <array>

#include "operations/HiddenWindows.h"

class QLabel;
class QPushButton;

namespace tess {

class YesAllNoCancel : public QDialog, public RestoreQuestion {
  Q_OBJECT

 public:
  explicit YesAllNoCancel(QWidget* parent = nullptr);

  void SetButtonCaption(int index, const std::string& caption) override;
  void SetCaption(const std::string& caption) override;
  void SetMessage(const std::string& text) override;
  int Ask() override;

  QPushButton* cmdYes(int index) const { return buttons_.at(index); }
  QLabel* lblMessage = nullptr;
  // Runs once the dialog is shown and waiting (tests answer it from here).
  void SetOnShown(std::function<void()> f) { onShown_ = std::move(f); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FitToTexts();

  std::array<QPushButton*, 4> buttons_{};
  int clicked_ = kAnswerNone;
  std::function<void()> onShown_;
};

}  // namespace tess
