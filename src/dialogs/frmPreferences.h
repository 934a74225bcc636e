// The Preferences dialog: five pages (General, Position, Tools, AutoPlace, AutoFit) over
// one tab control and four buttons. Modeless; opened only by Form1::ShowPreferences, which
// discards any open one first. The pages' logic lives in PreferencesPages and ToolsPage;
// this class builds the widgets, mirrors them from the pages' state and routes the events.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "automation/PreferencesPages.h"
#include "operations/OperationPorts.h"
#include "operations/ToolsPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace tess {

class Form1;

class frmPreferences : public QDialog,
                       public StopMessagePort,
                       public MessageBoxPort,
                       public TopmostPort {
  Q_OBJECT

 public:
  static constexpr int kWidthTwips = 4680;
  static constexpr int kHeightTwips = 5400;
  enum Page { General = 0, Position = 1, Tools = 2, AutoPlace = 3, AutoFit = 4 };

  // prefsPage: the program's PrefsPage, the page to open on, kept as tabs are chosen.
  frmPreferences(Form1& form, int& prefsPage);
  ~frmPreferences() override;

  // ---- The buttons and page routines, by their names -----------------------------------
  void cmdOK_Click();
  void cmdApply_Click();
  void cmdCancel_Click();
  void SaveGeneralPage();
  void SavePositionPage();
  void SaveAutoFit();
  void GetTaskbarPosition();
  // A main-list row dropped on lstTools or lstAutoPlaceSorted.
  void DropOnTools(Handle handle, const std::string& title);
  void DropOnAutoPlace(Handle handle, const std::string& title);

  // ---- Ports ------------------------------------------------------------------------------
  void ShowStop(const std::string& text, const std::string& title) override;
  void ShowMessage(const std::string& text) override;
  bool MainWindowShown() const override;
  void SetMainWindowTopmost(bool on) override;

  // ---- The pages' state and operations, for the routing and tests ----------------------
  GeneralPageState& general() { return general_; }
  PositionPageState& position() { return position_; }
  AutoFitPageState& autoFit() { return autoFit_; }
  ToolsPage& tools() { return *tools_; }
  AutoPlacePage& autoPlace() { return *autoPlace_; }

  // ---- Controls, by their names ---------------------------------------------------------
  QTabWidget* SSTab1 = nullptr;
  QPushButton *cmdOK = nullptr, *cmdApply = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
  // General
  QCheckBox *chkAutoUpdate = nullptr, *chkAutoPlace = nullptr, *chkAutoHide = nullptr,
            *chkAutoTop = nullptr, *chkIcons = nullptr;
  QLineEdit *txtTime = nullptr, *txtAPTime = nullptr;
  QSlider *sldAutoUpdate = nullptr, *sldAutoPlace = nullptr;
  // Position
  QCheckBox *chkAOT = nullptr, *chkSize = nullptr, *chkPos = nullptr, *chkMinToTray = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<QRadioButton*, 3> cboStartPos{};
  QComboBox* cboShrinkPos = nullptr;
  QPushButton* cmdSavePos = nullptr;
  // Tools
  std::array<QLineEdit*, 2> txtToolbar{};
  QListWidget* lstTools = nullptr;
  std::array<QRadioButton*, 2> optMinHide{};
  QComboBox* cboTC = nullptr;
  // AutoPlace
  QListWidget* lstAutoPlaceSorted = nullptr;
  QLineEdit *txtLeft = nullptr, *txtTop = nullptr, *txtWidth = nullptr, *txtHeight = nullptr;
  std::array<QRadioButton*, 4> optPos{};
  QPushButton *cmdPlus = nullptr, *cmdMinus = nullptr;
  QLineEdit* txtChange = nullptr;
  QComboBox *cboClasses = nullptr, *cboState = nullptr, *cboVisible = nullptr, *cboTopped = nullptr;
  QLabel* lblUnavailable = nullptr;  // what this desktop cannot do of the rule
  // AutoFit
  QCheckBox *chkAutoFit = nullptr, *chkTaskbar = nullptr;
  QFrame* frameTaskbar = nullptr;
  std::array<QRadioButton*, 4> optTaskbar{};
  std::array<QLineEdit*, 4> txtTaskbar{};
  QPushButton* cmdGetTaskbar = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildPositionPage();
  QWidget* BuildToolsPage();
  QWidget* BuildAutoPlacePage();
  QWidget* BuildAutoFitPage();
  void BuildKeys();
  void FormLoad();
  void TabChanged(int index);

  // Widgets from the pages' state.
  void ShowGeneral();
  void ShowPosition();
  void ShowTools();
  void ShowAutoPlace();
  void ShowAutoFit();

  bool TimeBoxKey(QLineEdit* box, QSlider* slider, QKeyEvent* key);
  bool EntryKey(int page, QKeyEvent* key);
  bool PositionBoxKey(QKeyEvent* key);
  bool DropEvent(QObject* watched, QEvent* event);
  void DropOnTools(const std::string& title);

  Form1& form_;
  Core& core_;
  int& prefsPage_;
  GeneralPageState general_;
  PositionPageState position_;
  AutoFitPageState autoFit_;
  std::unique_ptr<ToolsPage> tools_;
  std::unique_ptr<AutoPlacePage> autoPlace_;
  std::array<QLineEdit*, 4> positionBoxes_{};
  QButtonGroup* startGroup_ = nullptr;
};

}  // namespace tess
