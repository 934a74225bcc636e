// frmMove, "Window Properties": the selected window's icon, title, class, program and child
// windows, and its position and size to exact pixels through four boxes, four sliders and
// four standard sizes. Every change applies at once; nothing is stored.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "inventory/Core.h"
#include "operations/WindowProperties.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace tess {

class frmMove : public QDialog, public WindowRectBoxes, public WindowDetailsPort {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 4830;  // twips
  static constexpr int kDesignHeight = 5700;
  static constexpr int kSliderMax = 3000;

  // File "&Properties...", the "Properties" button and Shift/Ctrl+click: shows the window of
  // the selected line modally beside the main window, with the AutoUpdate timer stopped.
  // Nothing without a selected line that has a title.
  static void Open(Core& core, QWidget& mainWindow);

  // The load step and steps 5 to 9 of opening, for the window `handle`.
  frmMove(Core& core, Handle handle, QWidget* parent = nullptr);
  ~frmMove() override;

  // ---- WindowRectBoxes / WindowPositionPort -------------------------------------------------
  std::string TxtLeft() const override;
  std::string TxtTop() const override;
  std::string TxtWidth() const override;
  std::string TxtHeight() const override;
  void SetTxtLeft(const std::string& text) override;
  void SetTxtTop(const std::string& text) override;
  void SetTxtWidth(const std::string& text) override;
  void SetTxtHeight(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void FocusBox(RectBox box) override;

  // ---- WindowDetailsPort ----------------------------------------------------------------
  void SetLblTitle(const std::string& text) override;
  void SetTxtClass(const std::string& text) override;
  PictureBox& Picture1() override;
  void SetTxtEXE(const std::string& text) override;

  void ApplyWindowRect();
  Handle Target() const { return target_.handle(); }

  QLabel* picture1 = nullptr;
  QLabel* picture2 = nullptr;  // hidden: the default icon
  QLabel* lblTitle = nullptr;
  QLineEdit* txtClass = nullptr;
  QLineEdit* txtEXE = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLineEdit* txtLeft = nullptr;
  QLineEdit* txtTop = nullptr;
  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QSlider* sldLeft = nullptr;
  QSlider* sldTop = nullptr;
  QSlider* sldWidth = nullptr;
  QSlider* sldHeight = nullptr;
  QComboBox* cboDefaults = nullptr;
  QListWidget* lstChildren = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Picture;
  void BuildControls();
  void PairBoxWithSlider(QLineEdit* box, QSlider* slider);
  void ListChildWindows();

  Core& core_;
  PropertiesTarget target_;
  std::unique_ptr<Picture> picture_;
  ListBox children_{true};
  bool mirroring_ = false;  // a box is moving its slider
};

}  // namespace tess
