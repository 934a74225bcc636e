// The catalogue of every registry value the program keeps under its root key, declared once
// (Settings.cpp holds the table: name, type, default, meaning), and the typed readers every
// caller uses. Readers supply the catalogue's default and never write it back.
#pragma once

#include <cstdint>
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
};

const SettingSpec& SpecOf(Setting s);

// Typed access to the root key of HKEY_CURRENT_USER.
class Settings {
 public:
  explicit Settings(SettingsStore& store) : store_(store) {}
  SettingsStore& Store() { return store_; }

  RegValue Raw(Setting s);                       // ReadSetting, no default
  std::string Text(Setting s);                   // with the catalogue's default
  std::string Upper(Setting s);                  // Text, upper-cased
  std::int32_t Number(Setting s);                // with the catalogue's default
  // As a 16-bit signed integer: a stored number outside the range reads as `outOfRange`.
  std::int16_t Number16(Setting s, std::int16_t outOfRange = 0);
  // Switch semantics of the catalogue: true when the text upper-cases to the word for on
  // ("ON"/"YES"), or, for the switches that test the word for off, anything but it.
  bool IsOn(Setting s);

  void Write(Setting s, const std::string& text);
  void Write(Setting s, double number);

 private:
  SettingsStore& store_;
};

}  // namespace tess
