// The Preferences dialog: five pages (General, Position, Tools, AutoPlace, AutoFit) over
// one tab control and four buttons. Modeless; opened only by Form1::ShowPreferences, which
// discards any open one first. The pages' logic lives in PreferencesPages and ToolsPage;
// this class builds the widgets, mirrors them from the pages' state and routes the events.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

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

class Automation;

// What the dialog is given by the main window that opens it.
struct PreferencesOwner {
  QWidget& window;  // the parent: its icon, F10 closes it, on top with the switch
  Core& core;
  Automation& automation;
  SwitchPanels& panels;  // the status bar's switch panels
  std::string helpFile;  // empty: no help to show
  std::function<void()> showHelp;
  std::function<void()> saveWindowPosition;  // "Save current window position now"
};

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
  frmPreferences(PreferencesOwner owner, int& prefsPage);
  ~frmPreferences() override;

  // ---- The buttons and page routines, by their names -----------------------------------
  void cmdOK_Click();
  // Returns false when the page showing refused what it holds.
  bool cmdApply_Click();
  void cmdCancel_Click();
  bool SaveGeneralPage();
  void SavePositionPage();
  bool SaveAutoFit();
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
  // Beside each list: what Shift+Enter, Enter and Delete do.
  QPushButton *cmdToolsAdd = nullptr, *cmdToolsChange = nullptr, *cmdToolsDelete = nullptr;
  QPushButton *cmdRuleAdd = nullptr, *cmdRuleChange = nullptr, *cmdRuleDelete = nullptr;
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
  void changeEvent(QEvent* event) override;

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

  void ToolsCommand(int command);  // 0 add, 1 change, 2 delete
  void RuleCommand(int command);
  void SaveAutoPlaceFields();
  void OfferAutoPlace();
  void FixSize(QSize design);
  bool TimeBoxKey(QLineEdit* box, QSlider* slider, QKeyEvent* key);
  bool EntryKey(int page, QKeyEvent* key);
  bool PositionBoxKey(QKeyEvent* key);
  bool DropEvent(QObject* watched, QEvent* event);
  void DropOnTools(const std::string& title);

  PreferencesOwner owner_;
  Core& core_;
  int& prefsPage_;
  GeneralPageState general_;
  PositionPageState position_;
  AutoFitPageState autoFit_;
  std::unique_ptr<ToolsPage> tools_;
  std::unique_ptr<AutoPlacePage> autoPlace_;
  std::array<QLineEdit*, 4> positionBoxes_{};
  QButtonGroup* startGroup_ = nullptr;
  bool refusing_ = false;  // a refused value's message and focus are on their way
};

}  // namespace tess
