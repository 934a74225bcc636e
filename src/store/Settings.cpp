/*
 * Looks up each setting in one compile-time table and reads or writes the matching value under
 * kRootKey with the type that row declares. Reads go through Raw to the store on every call, so no
 * value is cached here and a change to the file shows at the next read. When Raw gives an empty
 * value, the reader falls back to the row's default or to one from its caller. Writes convert to
 * the row's type before they reach the store, and pass its success or failure back.
 */
#include "store/Settings.h"

#include <array>
#include <cstdio>
#include <limits>

#include "store/Ascii.h"

namespace tess {
namespace {

using enum Setting;
constexpr RegType kText = RegType::String;
constexpr RegType kNumber = RegType::Number;

// Every registry value under the root key: name, type, default when missing, meaning. A
// switch's default is "", so that each reader's own rule (IsOn, or a test for "ON") decides.
constexpr std::array kCatalogue{
    SettingSpec{StartPosition, "StartPosition", kText, "NORMAL", 0,
                "start mode: NORMAL, SHRUNKEN or TRAYED; any other text starts normally"},
    SettingSpec{Shrink, "Shrink", kNumber, "", 0,
                "corner of the shrunken box: 0 bottom left, 1 bottom right, 2 top left, 3 top right"},
    SettingSpec{MinimiseToTray, "MinimiseToTray", kText, "", 0,
                "minimising the main window sends it to the tray", "YES", true},
    SettingSpec{AlwaysOnTop, "AlwaysOnTop", kText, "", 0, "main window and dialogs stay topmost", "YES"},
    SettingSpec{RememberPosition, "RememberPosition", kText, "", 0,
                "restore the main window's position at start", "YES"},
    SettingSpec{RememberSize, "RememberSize", kText, "", 0,
                "restore size, state and column widths at start", "YES"},
    SettingSpec{XPos, "XPos", kNumber, "", 0, "main window's left, twips"},
    SettingSpec{YPos, "YPos", kNumber, "", 0, "main window's top, twips"},
    SettingSpec{Width, "Width", kNumber, "", 6000, "main window's width, twips"},
    SettingSpec{Height, "Height", kNumber, "", 3000, "main window's height, twips"},
    SettingSpec{WindowState, "WindowState", kNumber, "", 0,
                "main window's state: 0 normal, 1 minimised, 2 maximised"},
    SettingSpec{NameWidth, "NameWidth", kNumber, "", 0, "width of the Title column, twips", {}, false, 0.4},
    SettingSpec{HandleWidth, "HandleWidth", kNumber, "", 40,
                "width of the Handle column, twips (near-hidden by default)"},
    SettingSpec{ClassWidth, "ClassWidth", kNumber, "", 0, "width of the Class column, twips", {}, false, 0.3},
    SettingSpec{PathWidth, "PathWidth", kNumber, "", 0, "width of the Path column, twips", {}, false, 0.3},
    SettingSpec{ShowToolbar, "ShowToolbar", kNumber, "", -1, "toolbar: -1 shown, 0 hidden"},
    SettingSpec{ShowStatusbar, "ShowStatusbar", kNumber, "", -1, "status bar: -1 shown, 0 hidden"},
    SettingSpec{ShowSidebar, "ShowSidebar", kNumber, "", -1, "sidebar: -1 shown, 0 hidden"},
    SettingSpec{AutoUpdate, "AutoUpdate", kText, "", 0, "refresh the list on a timer", "ON"},
    SettingSpec{AutoUpdateTime, "AutoUpdateTime", kNumber, "", 1000, "AutoUpdate interval, milliseconds"},
    SettingSpec{AutoPlace, "AutoPlace", kText, "", 0, "apply the AutoPlace rules on a timer", "ON"},
    SettingSpec{AutoPlaceTime, "AutoPlaceTime", kNumber, "", 1000, "AutoPlace interval, milliseconds"},
    SettingSpec{AutoHide, "AutoHide", kText, "", 0, "AutoPlace may hide windows", "ON"},
    SettingSpec{AutoTop, "AutoTop", kText, "", 0, "AutoPlace may make windows topmost", "ON"},
    SettingSpec{ShowIcons, "ShowIcons", kText, "", 0,
                "icons in the list (shown unless OFF; the Preferences box is ticked only for ON)", "ON",
                true},
    SettingSpec{AutoFit, "AutoFit", kText, "", 0, "keep every window inside the screen", "ON"},
    SettingSpec{TaskbarOn, "TaskbarOn", kText, "", 0, "AutoFit leaves room for the taskbar", "ON"},
    SettingSpec{TaskbarOffset, "TaskbarOffset", kText, "Bottom;28", 0, "side and size of the taskbar"},
    SettingSpec{TotalToAutoPlace, "TotalToAutoPlace", kNumber, "", 0,
                "count of AutoPlace rules (the engine reads it with -1)"},
    SettingSpec{MinimiseAllDisableTotal, "MinimiseAllDisableTotal", kNumber, "", 0,
                "count of the Minimise All exclusion list"},
    SettingSpec{HideAllDisableTotal, "HideAllDisableTotal", kNumber, "", 0,
                "count of the Hide All exclusion list"},
    SettingSpec{ShowWizardWelcome, "ShowWizardWelcome", kText, "", 0,
                "the wizard opens on its welcome page unless NO", "YES", true},
};

// SpecOf indexes the table by enum value with no search or bounds check, so row i must describe
// the setting numbered i. The loop catches swapped or doubled rows but would accept a table cut
// short; the test of the last row catches that. A setting added at the end of the enum needs both
// its row and its name in that test.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kCatalogue.size(); ++i)
    if (static_cast<size_t>(kCatalogue[i].id) != i) return false;
  return kCatalogue.back().id == ShowWizardWelcome;
}
static_assert(InEnumOrder(), "the catalogue lists every setting once, in the order of the enum");

// Pairs "YES" with "NO"; every other word for on is paired with "OFF".
std::string_view OffWord(std::string_view onWord) { return onWord == "YES" ? "NO" : "OFF"; }

}  // namespace

const SettingSpec& SpecOf(Setting s) { return kCatalogue[static_cast<size_t>(s)]; }
std::span<const SettingSpec> Catalogue() { return kCatalogue; }

// Empty both for a missing value and for one the file holds in an unsupported type, so callers
// cannot tell the two apart here.
RegValue Settings::Raw(Setting s) {
  return store_.ReadSetting(RegRoot::CurrentUser, kRootKey, SpecOf(s).name);
}

// Only an empty RegValue brings in the default: a stored text of no characters is still a value
// and is returned as it is. The stored type need not match the row's, as a stored number 28 comes
// back as "28".
std::string Settings::Text(Setting s) {
  RegValue v = Raw(s);
  if (!IsEmpty(v)) return AsText(v);
  const SettingSpec& spec = SpecOf(s);
  return spec.type == RegType::String ? std::string(spec.textDefault) : std::to_string(spec.numberDefault);
}

std::string Settings::Upper(Setting s) { return ascii::Uppered(Text(s)); }

// For a text setting the default is parsed as well, so TaskbarOffset with nothing stored gives 0,
// because "Bottom;28" is not a number.
std::int32_t Settings::Number(Setting s) {
  const SettingSpec& spec = SpecOf(s);
  return NumberOr(s, spec.type == RegType::Number ? spec.numberDefault
                                                  : AsNumber(std::string(spec.textDefault)));
}

// The fallback covers an empty value only. A stored 0 stays 0, and stored text that is no number
// also reads as 0: Width holding "wide" gives 0, not 6000.
std::int32_t Settings::NumberOr(Setting s, std::int32_t fallback) {
  RegValue v = Raw(s);
  return IsEmpty(v) ? fallback : AsNumber(v);
}

// The share is cut to whole twips: NameWidth with nothing stored and a list 5001 wide gives 0.4 *
// 5001 = 2000.4, so 2000. Rows without a share, such as HandleWidth, ignore listWidth and use
// their fixed default.
std::int32_t Settings::ColumnWidth(Setting s, std::int32_t listWidth) {
  const SettingSpec& spec = SpecOf(s);
  std::int32_t fallback = spec.listShare > 0 ? static_cast<std::int32_t>(spec.listShare * listWidth)
                                             : spec.numberDefault;
  return NumberOr(s, fallback);
}

std::int16_t Settings::Number16(Setting s, std::int16_t outOfRange) {
  std::int32_t n = Number(s);
  // Tested before the cast, which would wrap a large number into a plausible wrong one: 40000
  // would become -25536.
  if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
    return outOfRange;
  return static_cast<std::int16_t>(n);
}

bool Settings::IsOn(Setting s) {
  const SettingSpec& spec = SpecOf(s);
  if (spec.type == RegType::Number) return Number(s) != 0;
  std::string word = Upper(s);
  // The two rules differ for text that is neither word: "maybe" turns ShowIcons on, since it is
  // not "OFF", but leaves AutoFit off, since it is not "ON".
  return spec.onUnlessOff ? word != OffWord(spec.onWord) : word == spec.onWord;
}

bool Settings::Write(Setting s, const std::string& text) {
  const SettingSpec& spec = SpecOf(s);
  RegValue value = text;
  // Text that does not parse is stored as 0 rather than refused, so the result tells only whether
  // the store accepted the write.
  if (spec.type == RegType::Number) value = AsNumber(value);
  return store_.WriteSetting(RegRoot::CurrentUser, kRootKey, spec.name, value);
}

bool Settings::Write(Setting s, double number) {
  const SettingSpec& spec = SpecOf(s);
  // The store's overload for doubles rounds to a whole number and refuses one outside 32 bits, so
  // false can also mean that the number did not fit.
  if (spec.type == RegType::Number) return store_.WriteSetting(RegRoot::CurrentUser, kRootKey, spec.name, number);
  char text[32];
  // Drops trailing zeros, so 3.0 is stored as "3" and 2.50 as "2.5". The longest result, with
  // sign, point, 15 digits and a three-digit exponent, is 22 characters and fits the buffer.
  std::snprintf(text, sizeof text, "%.15g", number);
  return store_.WriteSetting(RegRoot::CurrentUser, kRootKey, spec.name, RegValue(std::string(text)));
}

}  // namespace tess
