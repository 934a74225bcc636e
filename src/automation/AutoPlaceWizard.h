// The AutoPlace Wizard's logic: its page moves, the rules of its boxes, the scale between the
// screen and its picture of it, the summary, and Finish writing the rule where the running
// engine reads it at its next pass. The Qt dialog (frmWizard) holds the widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "automation/AutoPlaceRules.h"
#include "inventory/Core.h"

namespace tess {

inline constexpr std::string_view kChooseAWindow = TESS_TRANSLATE_NOOP(
    "tess::AutoPlaceWizard", "Please choose a window from the list, or type in your own value");
inline constexpr std::string_view kOverwriteRule = TESS_TRANSLATE_NOOP(
    "tess::AutoPlaceWizard", "AutoPlace entry already exists, do you want to overwrite the current entry?");
inline constexpr std::string_view kWizardLineBreak = "\r\n";

// A Yes/No question titled with the program's name; true for Yes. Tell: a message with OK.
class QuestionPort {
 public:
  virtual ~QuestionPort() = default;
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void Tell(const std::string& text) { (void)text; }
};

// The page shown (1 welcome .. 5 summary) and which of Back, Next and Finish are enabled.
struct WizardButtons {
  int page = 1;
  bool back = false;
  bool next = true;
  bool finish = false;
  friend bool operator==(const WizardButtons&, const WizardButtons&) = default;
};

enum class WizardFocus { Unchanged, Combo1, Next };

struct WizardMove {
  WizardButtons buttons;
  WizardFocus focus = WizardFocus::Unchanged;
  bool askForAWindow = false;  // show kChooseAWindow
  bool buildSummary = false;
};

// Page 2 when "ShowWizardWelcome" is "NO" (any case), else the welcome page.
int WizardFirstPage(Settings& settings);
WizardButtons WizardStart(Settings& settings);
// Next from the current page; Combo1 holds `combo`.
WizardMove WizardNext(WizardButtons now, std::string_view combo);
// Back never reaches the welcome page.
WizardButtons WizardBack(WizardButtons now);

// Picture units per screen pixel: the screen picture's inner width over the width part of
// "width*height". 0 when the screen's width cannot be read (nothing is then drawn or dragged).
double ComputeWizardScale(int pictureWidth, std::string_view resolution);

// What a box's text puts on the picture (already scaled), or nothing when the picture must
// stay: sizes above 0 and below 2000, positions above -500 and below 2000.
std::optional<double> PictureSize(std::string_view text, double scale);
std::optional<double> PicturePosition(std::string_view text, double scale);

// The minus key in a position box that holds text: "-" before the trimmed text, or the
// number's absolute value when it starts with "-". Nothing for an empty box (the "-" is typed).
std::optional<std::string> ToggledSign(std::string_view text);

// A dragged picture's corner (picture units) as the text of a position box, in screen pixels:
// not rounded, at most two decimals.
std::string DroppedPosition(double pictureUnits, double scale);

// What the pages hold when the summary is built and Finish writes the rule.
struct WizardChoices {
  std::string name;          // Combo1
  bool classRule = false;    // "All windows of this class"
  int state = 0;             // lstState: 0 Normal .. 3 Close
  int topped = 0;            // lstTopped: 0 UnTopped, 1 Topped
  int visible = 0;           // lstVisible: 0 Visible, 1 Hidden
  std::string left, top, width, height;
};

std::string WizardSummary(const WizardChoices& c);

// The class of the first window whose title contains `title`, when `title` is the title of a
// listed window (lstAll) and that window has a class; else nothing.
std::optional<std::string> ClassOfListedTitle(Core& core, const std::string& title);

// Writes the rule: a new name takes the next slot; an existing one keeps its slot after a Yes
// to kOverwriteRule. Returns false (nothing written) when the user answers No or the name is
// empty or longer than the INI file reads back (RuleNameFits).
bool FinishWizard(AutoPlaceRules& rules, const WizardChoices& choices, QuestionPort& ask);

}  // namespace tess
