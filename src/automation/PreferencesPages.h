// The Preferences dialog's General, Position, AutoPlace and AutoFit pages as plain data, and
// the routines that load and store them. The dialog keeps each page's controls in a state
// record, mirrors its widgets from it after every call and never writes a setting itself.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "automation/AutoFit.h"
#include "automation/AutoPlaceRules.h"
#include "automation/Switches.h"
#include "inventory/Core.h"
#include "inventory/WindowQueries.h"

namespace tess {

inline constexpr char kInvalidTime[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Invalid time, please re-enter time as a number greater than 0");
inline constexpr char kInvalidTimeTitle[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Error...");
inline constexpr char kInvalidPosition[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Invalid value entered as new window position, please re-try");
inline constexpr char kProgramTitle[] = "Tessellon95";
inline constexpr char kChangeNotSaved[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "The change could not be saved: the settings files cannot be written. The list is as it was.");
inline constexpr char kNameTooLong[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Name too long, please enter a shorter one (at most 254 bytes)");
inline constexpr char kNameTaken[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "An AutoPlace entry of that name already exists, please choose another name");
inline constexpr char kInvalidOffset[] =
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Invalid taskbar offset, please re-enter the offset as a number");

// A message box with the stop icon and an OK button.
class StopMessagePort {
 public:
  virtual ~StopMessagePort() = default;
  virtual void ShowStop(const std::string& text, const std::string& title) = 0;
};

// ---- General page ----------------------------------------------------------------------

inline constexpr int kSliderMax = 10000;

enum class TimeCheck { Error, NoError };

// A time box's milliseconds: a whole number from 1 to 32767, blanks around it allowed.
std::optional<int> TimeOf(std::string_view text);
bool ValidateTime(const std::string& text, TimeCheck mode, StopMessagePort& messages);
// Where Enter in a time box moves its slider: the box's number held to the slider's range;
// nothing when the box holds no number.
std::optional<int> SliderPositionFor(std::string_view text);

struct GeneralPageState {
  bool autoUpdate = false;    // chkAutoUpdate
  std::string txtTime;
  int sldAutoUpdate = 0;
  bool autoPlace = false;     // chkAutoPlace
  std::string txtAPTime;
  int sldAutoPlace = 0;
  bool autoHide = false;      // chkAutoHide
  bool autoTop = false;       // chkAutoTop
  bool icons = false;         // chkIcons

  bool TimeEnabled() const { return autoUpdate; }                // txtTime
  bool AutoPlaceOptionsEnabled() const { return autoPlace; }     // txtAPTime, AutoHide, AutoTop
};

GeneralPageState LoadGeneralPage(Settings& settings);
// Stores the page step by step; the first invalid time stops it there (with its message),
// leaving the earlier steps done. Returns whether every step ran. Each page's save writes
// only the values that differ from what storage holds: Apply with nothing changed leaves
// the files as they were.
bool SaveGeneralPage(Core& core, SwitchPanels& panels, const GeneralPageState& page,
                     StopMessagePort& messages);

// ---- Position page ---------------------------------------------------------------------

inline constexpr std::array<std::string_view, 3> kStartWords = {"NORMAL", "SHRUNKEN", "TRAYED"};
inline constexpr std::array<std::string_view, 4> kShrinkCaptions = {
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Bottom Left"), TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Bottom Right"),
    TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Top Left"), TESS_TRANSLATE_NOOP("tess::PreferencesPages", "Top Right")};

struct PositionPageState {
  bool alwaysOnTop = false;       // chkAOT
  bool rememberSize = false;      // chkSize
  bool rememberPosition = false;  // chkPos
  int startOption = -1;           // cboStartPos: 0 Normal, 1 Shrunken, 2 Tray; -1 none
  int shrink = -1;                // cboShrinkPos position; -1 none
  bool minimiseToTray = true;     // chkMinToTray
};

// The main window as the Position page changes it.
class TopmostPort {
 public:
  virtual ~TopmostPort() = default;
  virtual bool MainWindowShown() const = 0;
  virtual void SetMainWindowTopmost(bool on) = 0;
};

PositionPageState LoadPositionPage(Settings& settings);
void SavePositionPage(Settings& settings, const PositionPageState& page, TopmostPort& mainWindow);

// ---- AutoFit page ----------------------------------------------------------------------

inline constexpr std::array<std::string_view, 4> kEdgeWords = {"Bottom", "Top", "Left", "Right"};

struct AutoFitPageState {
  bool autoFit = false;                // chkAutoFit
  bool taskbar = false;                // chkTaskbar
  int option = 0;                      // optTaskbar: the edge, an index of kEdgeWords
  std::array<std::string, 4> offsets;  // txtTaskbar

  bool FrameEnabled() const { return taskbar; }
  bool OffsetEnabled(int i) const { return taskbar && i == option; }
};

AutoFitPageState LoadAutoFit(Settings& settings);
// The chosen edge's offset: blanks around it, then nothing (0) or up to three digits.
bool TaskbarOffsetValid(const AutoFitPageState& page);
// Ticking AutoFit also switches AutoUpdate on: its setting, its timer, its panel and the
// General page's box (not stored with the General page). An offset that is no number gets
// kInvalidOffset and nothing is stored. Returns whether the page was stored.
bool SaveAutoFit(Core& core, SwitchPanels& panels, const AutoFitPageState& page,
                 GeneralPageState& general, StopMessagePort& messages);
// "Get Taskbar Position": ticks "Take into account taskbar", then an auto-hiding taskbar
// clears it again.
void ApplyTaskbarPosition(AutoFitPageState& page, const TaskbarPosition& taskbar);

// ---- AutoPlace page --------------------------------------------------------------------

struct AutoPlacePageState {
  std::string name;                     // txtToolbar(1): the rule every write goes to
  std::array<std::string, 4> position;  // txtLeft, txtTop, txtWidth, txtHeight
  std::string change;                   // txtChange
  int chosenBox = -1;                   // optPos, -1 none
  // The positions chosen in cboState, cboVisible, cboClasses and cboTopped, -1 none.
  int state = -1, visible = -1, kind = -1, topped = -1;
  bool positionEnabled = true;  // the four boxes, their options and cboVisible
  bool toppedEnabled = true;    // cboTopped
  int invalidBox = -1;          // after a refused save: the box (0..3, 4 the step) at fault
  // What of the rule this desktop cannot do, and why; empty when it can do all of it.
  std::string unavailable;
};

// The rule editor. It is the rules' page view while it lives, and the window-position port
// that GetWindowPosition fills.
class AutoPlacePage : public AutoPlacePageView, public WindowPositionPort {
 public:
  AutoPlacePage(Core& core, AutoPlaceRules& rules, StopMessagePort& messages);
  ~AutoPlacePage() override;
  AutoPlacePage(const AutoPlacePage&) = delete;
  AutoPlacePage& operator=(const AutoPlacePage&) = delete;

  AutoPlacePageState& State() { return state_; }
  AutoPlaceRules& Rules() { return rules_; }
  // Run after the rules changed under the page (the wizard, a drop), once it shows them.
  void SetOnRulesChanged(std::function<void()> shown) { onRulesChanged_ = std::move(shown); }
  // Run after the page added a rule (Shift+Enter, a drop).
  void SetOnRuleAdded(std::function<void()> added) { onRuleAdded_ = std::move(added); }

  void Load();                          // LoadAutoPlaceLists
  // The lists as storage has them now (another copy may have saved), the highlight kept on
  // the same name; a highlighted rule that has gone empties the editors. Returns whether the
  // lists were read again.
  bool Sync();
  void SortedItemClicked(int sortedIndex);
  void SelectRule(int index);           // a selection in lstAutoPlace
  void AddEntry();                      // Shift+Enter in the entry box
  void RenameEntry();                   // Enter in the entry box
  void DeleteEntry();                   // Delete in lstAutoPlaceSorted
  // Refuses a position that is no whole number and a step that is no count (with the
  // page's message, invalidBox set, nothing stored). Returns whether the fields were stored.
  bool SaveAutoPlaceFields();
  void Step(int sign);                  // "+" (1) and "-" (-1)
  void ChooseState(int index);
  void ChooseVisible(int index);
  void ChooseKind(int index);
  void ChooseTopped(int index);
  // A main-list row dropped on the rule list: the window's title becomes (or names) a rule
  // that gets the window's rectangle.
  void DropWindow(Handle handle, const std::string& title);

  // AutoPlacePageView
  void ResetEditors() override;
  void RuleSelected(int index) override;
  void ChangeNotSaved() override {
    messages_.ShowStop(Translated("tess::PreferencesPages", kChangeNotSaved), kProgramTitle);
  }
  void RulesChanged() override;
  void RulesReplaced() override;
  // WindowPositionPort
  void SetTxtLeft(const std::string& text) override { state_.position[0] = text; }
  void SetTxtTop(const std::string& text) override { state_.position[1] = text; }
  void SetTxtWidth(const std::string& text) override { state_.position[2] = text; }
  void SetTxtHeight(const std::string& text) override { state_.position[3] = text; }

 private:
  // The section the page writes to: the entry box's name as a rule's name is stored.
  std::string Section() const { return RuleNameFits(state_.name) ? RuleName(state_.name) : ""; }
  void Write(std::string_view key, int value);
  void SelectSorted(const std::string& name);
  void SelectByName(const std::string& name);
  void Highlight();
  bool Refuse(int box);
  void CheckAvailable();

  Core& core_;
  AutoPlaceRules& rules_;
  StopMessagePort& messages_;
  AutoPlacePageState state_;
  std::string selectedName_;
  bool busy_ = false;  // the page's own change of the rules is not news to it
  std::function<void()> onRulesChanged_;
  std::function<void()> onRuleAdded_;
};

}  // namespace tess
