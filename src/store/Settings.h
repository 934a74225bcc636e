// The catalogue of every registry value the program keeps under its root key, declared once
// (Settings.cpp holds the table: name, type, default, meaning), and the typed readers every
// caller uses. Readers supply the catalogue's default and never write it back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/SettingsStore.h"

namespace tess {

enum class Setting {
  StartPosition, Shrink, MinimiseToTray, AlwaysOnTop, RememberPosition, RememberSize,
  XPos, YPos, Width, Height, WindowState,
  NameWidth, HandleWidth, ClassWidth, PathWidth,
  ShowToolbar, ShowStatusbar, ShowSidebar,
  AutoUpdate, AutoUpdateTime, AutoPlace, AutoPlaceTime, AutoHide, AutoTop, ShowIcons,
  AutoFit, TaskbarOn, TaskbarOffset,
  TotalToAutoPlace, MinimiseAllDisableTotal, HideAllDisableTotal,
  ShowWizardWelcome,
};

struct SettingSpec {
  Setting id;
  std::string_view name;   // the registry value's name
  RegType type;
  std::string_view textDefault;  // for strings
  std::int32_t numberDefault;    // for numbers
  std::string_view meaning;
  std::string_view onWord = {};  // switches: "ON" or "YES"
  bool onUnlessOff = false;      // switches that count anything but the word for off as on
  double listShare = 0;          // column widths whose default is a share of the list's width
};

const SettingSpec& SpecOf(Setting s);
std::span<const SettingSpec> Catalogue();

// Typed access to the root key of HKEY_CURRENT_USER.
class Settings {
 public:
  explicit Settings(SettingsStore& store) : store_(store) {}
  SettingsStore& Store() { return store_; }

  RegValue Raw(Setting s);                       // ReadSetting, no default
  std::string Text(Setting s);                   // with the catalogue's default
  std::string Upper(Setting s);                  // Text, upper-cased
  std::int32_t Number(Setting s);                // with the catalogue's default
  std::int32_t NumberOr(Setting s, std::int32_t fallback);  // with the caller's default
  // A column width: the stored one, else the catalogue's default (a share of `listWidth`).
  std::int32_t ColumnWidth(Setting s, std::int32_t listWidth);
  // As a 16-bit signed integer: a stored number outside the range reads as `outOfRange`.
  std::int16_t Number16(Setting s, std::int16_t outOfRange = 0);
  // Switch semantics of the catalogue: true when the text upper-cases to the word for on
  // ("ON"/"YES"), or, for the switches that test the word for off, anything but it.
  // A number switch (the bars: -1 shown, 0 hidden) is on when not 0.
  bool IsOn(Setting s);

  // Both store the catalogue's type: a text for a number setting is stored as its number.
  // False when nothing was stored (the file could not be written, the key is missing).
  bool Write(Setting s, const std::string& text);
  bool Write(Setting s, double number);

 private:
  SettingsStore& store_;
};

}  // namespace tess
