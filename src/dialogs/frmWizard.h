// frmWizard, "Tessellon Wizard": five pages that make one AutoPlace rule (welcome, the window
// or class, the actions, the position and size on a picture of the screen, a summary), and
// Finish writing it for the running engine. The logic is in automation/AutoPlaceWizard.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "automation/AutoPlaceWizard.h"
#include "automation/Switches.h"
#include "inventory/Core.h"
#include "inventory/WindowQueries.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tess {

class frmWizard : public QDialog, public WindowPositionPort, public QuestionPort {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 6315;  // twips
  static constexpr int kDesignHeight = 4455;
  static constexpr int kScreenPictureWidth = 2295;
  static constexpr int kScreenPictureHeight = 1725;

  // File "&New..." and the "New" button: the wizard, modal and centred, with the AutoUpdate
  // timer stopped while it runs.
  static void Open(Core& core, AutoPlaceRules& rules, QWidget& mainWindow);

  // panels: the status bar whose AutoPlace switch Finish offers to turn on; none, no offer.
  frmWizard(Core& core, AutoPlaceRules& rules, QWidget* parent = nullptr,
            SwitchPanels* panels = nullptr);

  // ---- WindowPositionPort / QuestionPort ------------------------------------------------
  void SetTxtLeft(const std::string& text) override;
  void SetTxtTop(const std::string& text) override;
  void SetTxtWidth(const std::string& text) override;
  void SetTxtHeight(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void Tell(const std::string& text) override;

  int CurrentPage() const { return buttons_.page; }
  double Scale() const { return scale_; }
  WizardChoices Choices() const;
  void PlaceWindowPicture();

  QStackedWidget* pages = nullptr;  // Frame1(1) .. Frame1(5)
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdBack = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdFinish = nullptr;
  QLabel* Label0 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QRadioButton*, 2> optCaptionClass{};
  QLabel* Label3 = nullptr;
  QListWidget* lstTopped = nullptr;
  QListWidget* lstVisible = nullptr;
  QListWidget* lstState = nullptr;
  QLabel* Label4 = nullptr;
  QFrame* screenPicture = nullptr;  // Picture1(4)
  QLabel* imgResize = nullptr;
  QLineEdit* txtLeft = nullptr;
  QLineEdit* txtTop = nullptr;
  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* lblFinish = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildWelcomePage();
  QWidget* BuildWindowPage();
  QWidget* BuildActionsPage();
  QWidget* BuildPositionPage();
  QWidget* BuildSummaryPage();
  void DrawHeads();
  void FillCombo1();
  std::string ComboText() const;
  void ApplyButtons();
  void KeepFocusVisible();
  void OfferAutoPlace();
  void Next();
  void Back();
  void Finish();
  void Combo1Changed(const QString& text);
  void Combo1Picked(int index);
  void ClassOptionChosen();
  bool PositionBoxKey(QLineEdit* box, QKeyEvent* key);
  void BoxToPicture(QLineEdit* box);
  void DropWindowPicture(const QPointF& global);

  Core& core_;
  AutoPlaceRules& rules_;
  SwitchPanels* panels_;
  WizardButtons buttons_;
  double scale_ = 0;
  QPoint grab_;
  bool dragging_ = false;
};

}  // namespace tess
