/*
 * Makes the wizard's decisions without widgets or state of its own: the dialog passes in the
 * current buttons or box texts and gets back new ones, or a request such as building the summary.
 * Box texts go through one strict number reader before they are scaled to the picture, and a
 * dragged corner is turned back into pixels by dividing by the same scale. The collected choices
 * end as a summary text or as a rule, which is stored through AutoPlaceRules so that an open page
 * hears of it.
 */
#include "automation/AutoPlaceWizard.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "automation/PreferencesPages.h"
#include "automation/Strings.h"
#include "inventory/WindowQueries.h"
#include "store/Ascii.h"

namespace tess {

namespace {

constexpr int kLastPage = 5;
const std::string kIndent(34, ' ');

// The whole text must be a number once trimmed: " 12 " gives 12, while "12px", "1,5" and "+5" give
// nothing. The finite check is needed because from_chars also accepts "inf" and "nan".
std::optional<double> Number(std::string_view text) {
  text = ascii::TrimmedSpaces(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// An index outside the captions, such as -1 for no selection, gives an empty text instead of
// reading past the array.
template <std::size_t N>
std::string Caption(const std::array<std::string_view, N>& captions, int index) {
  return index >= 0 && index < static_cast<int>(N) ? RuleCaption(captions[index]) : std::string();
}

}  // namespace

int WizardFirstPage(Settings& settings) {
  return settings.Upper(Setting::ShowWizardWelcome) == "NO" ? 2 : 1;
}

WizardButtons WizardStart(Settings& settings) { return {WizardFirstPage(settings), false, true, false}; }

// Starts from a copy of the current buttons, so whatever a case does not set stays as it was.
// Finish therefore remains enabled after going back from page 3 to page 2.
WizardMove WizardNext(WizardButtons now, std::string_view combo) {
  WizardMove move{now};
  WizardButtons& b = move.buttons;
  switch (now.page) {
    case 1:
      b.page = 2;
      b.back = false;
      move.focus = WizardFocus::Combo1;
      break;
    case 2:
      if (combo.empty()) {
        b.back = false;
        move.askForAWindow = true;
        move.focus = WizardFocus::Combo1;
        break;
      }
      b.page = 3;
      b.back = b.finish = true;
      move.focus = WizardFocus::Next;
      break;
    case 3:
      b.page = 4;
      b.back = b.finish = true;
      break;
    // The summary is asked for on each arrival at the last page, so choices changed after going
    // back show up in it.
    case 4:
      b.page = kLastPage;
      b.back = b.finish = true;
      b.next = false;
      move.buildSummary = true;
      break;
    default:
      break;
  }
  return move;
}

// Next is switched on again because the last page had turned it off. From page 3 this lands on
// page 2, where Back goes off.
WizardButtons WizardBack(WizardButtons now) {
  now.next = true;
  if (now.page > 2) --now.page;
  if (now.page == 2) now.back = false;
  return now;
}

// A picture 480 units wide for "1920*1080" gives 480 / 1920 = 0.25. Without a '*' the whole text
// is taken as the width.
double ComputeWizardScale(int pictureWidth, std::string_view resolution) {
  const auto width = Number(resolution.substr(0, resolution.find('*')));
  if (!width || *width <= 0) return 0;
  return pictureWidth / *width;
}

// The limits apply to the typed pixels, not to the scaled result: at scale 0.25, "800" gives 200
// and "2000" gives nothing.
std::optional<double> PictureSize(std::string_view text, double scale) {
  const auto v = Number(text);
  if (!v || *v <= 0 || *v >= 2000) return std::nullopt;
  return scale * *v;
}

std::optional<double> PicturePosition(std::string_view text, double scale) {
  const auto v = Number(text);
  if (!v || *v <= -500 || *v >= 2000) return std::nullopt;
  return scale * *v;
}

// "40" becomes "-40" and "-12.50" becomes "12.5". A lone "-", or a minus before something that is
// no number, becomes "0", and a box of blanks becomes "-".
std::optional<std::string> ToggledSign(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string_view trimmed = ascii::TrimmedSpaces(text);
  if (trimmed.empty() || trimmed.front() != '-') return "-" + std::string(trimmed);
  const auto v = Number(trimmed);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v ? std::fabs(*v) : 0.0);
  return std::string(buf);
}

// The inverse of PicturePosition: 33.4 units at scale 0.25 give "133.6". A scale of 0 means the
// screen width is unknown, so the division is avoided.
std::string DroppedPosition(double pictureUnits, double scale) {
  if (scale <= 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", pictureUnits / scale);
  // The decimal point stops the stripping of zeros, so "100.00" ends as "100" and not "1". A tiny
  // negative value prints as "-0.00" and would be left as "-0", hence the last check.
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string WizardSummary(const WizardChoices& c) {
  const std::string br(kWizardLineBreak);
  // The pattern is translated before the value goes in; with a window's name already inside, the
  // text would not be found among the translations.
  auto line = [](const char* pattern, std::string_view value) {
    return Fill(Translated("tess::AutoPlaceWizard", pattern), {value});
  };
  const char* name = c.classRule ? TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Class name:-          %1")
                                 : TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Window name:-         %1");
  std::string s = line(name, c.name) + br + br;
  s += line(TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Window Attributes:-   %1"), Caption(kStateCaptions, c.state)) + br;
  s += kIndent + Caption(kToppedCaptions, c.topped) + br;
  s += kIndent + Caption(kVisibleCaptions, c.visible) + br + br;
  s += line(TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Window Positions:-   Left: %1"), c.left) + br;
  s += kIndent + line(TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Top: %1"), c.top) + br;
  s += kIndent + line(TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Width: %1"), c.width) + br;
  s += kIndent + line(TESS_TRANSLATE_NOOP("tess::AutoPlaceWizard", "Height: %1"), c.height);
  return s;
}

// The title must be listed before a handle is looked up for it, so half-typed text does not pick
// up the class of a window that merely contains it.
std::optional<std::string> ClassOfListedTitle(Core& core, const std::string& title) {
  if (!InList(title, core.lstAll, &core.log)) return std::nullopt;
  const Handle h = ParseHandle(Get_Handle(core, title));
  if (h == 0) return std::nullopt;
  std::string className = GetClass(core, h);
  if (className.empty()) return std::nullopt;
  return className;
}

namespace {

// RenameAutoPlaceEntry works on the selected rule, so the rule is selected first. The loop ends
// there, because the rename rebuilds the list being walked.
bool RenameStored(AutoPlaceRules& rules, const std::string& from, const std::string& to) {
  ListBox& names = rules.lstAutoPlace();
  for (int i = 0; i < names.Count(); ++i) {
    if (names.Item(i).text != from) continue;
    names.Select(i);
    return rules.RenameAutoPlaceEntry(to);
  }
  return false;
}

}  // namespace

bool FinishWizard(AutoPlaceRules& rules, const WizardChoices& choices, QuestionPort& ask) {
  // A name the INI file would read back cut never matches the window it names.
  const std::string name = RuleName(choices.name);
  if (name.empty() || !RuleNameFits(choices.name)) return false;
  // Ignoring case, as the INI file's sections do: a rule named so has the same fields.
  std::string stored;
  // Keeps the spelling found in storage. If it differs only in case, as "notepad" does from
  // "Notepad", the rule is renamed after the save, since windows are matched by exact case.
  for (int k = 1, n = rules.StoredCount(); k <= n && stored.empty(); ++k)
    if (ascii::EqualNoCase(rules.StoredName(k), name)) stored = rules.StoredName(k);
  const bool exists = !stored.empty();
  if (exists && !ask.AskYesNo(Translated("tess::AutoPlaceWizard", kOverwriteRule.data()))) return false;
  // The step under "Change" is not among these fields, so overwriting a rule keeps the step it
  // had.
  const std::vector<AutoPlaceRules::Field> fields = {
      {rulekey::kLeft, choices.left},
      {rulekey::kTop, choices.top},
      {rulekey::kWidth, choices.width},
      {rulekey::kHeight, choices.height},
      {rulekey::kState, std::to_string(choices.state)},
      {rulekey::kVisible, std::to_string(choices.visible)},
      {rulekey::kTopped, std::to_string(choices.topped)},
      {rulekey::kClass, choices.classRule ? "1" : "0"}};
  // The fields go first, so that a page showing the new rule when it is added reads them.
  if (rules.SaveRule(name, fields, !exists))
    return exists && stored != name ? RenameStored(rules, stored, name) : true;
  // Refused by the settings files: a Preferences page showing the rules has said so already.
  if (!rules.HasPage()) ask.Tell(Translated("tess::PreferencesPages", kChangeNotSaved));
  return false;
}

}  // namespace tess
