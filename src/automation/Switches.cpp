#include "automation/Switches.h"

#include <array>
#include <optional>

#include "automation/Strings.h"
#include "store/Ascii.h"

namespace tess {

namespace {

struct SwitchPanel {
  int index;
  Setting setting;
  std::string_view key;
  PanelPicture onPicture;
};

constexpr std::array<SwitchPanel, 3> kPanels = {{
    {kAutoUpdatePanel, Setting::AutoUpdate, "AutoUpdate", PanelPicture::Blue},
    {kAutoPlacePanel, Setting::AutoPlace, "AutoPlace", PanelPicture::Red},
    {kAutoFitPanel, Setting::AutoFit, "AutoFit", PanelPicture::Green},
}};

const SwitchPanel* PanelAt(int index) {
  for (const auto& p : kPanels)
    if (p.index == index) return &p;
  return nullptr;
}

std::optional<Setting> SwitchNamed(const std::string& name) {
  for (const auto& p : kPanels)
    if (ascii::EqualNoCase(name, p.key)) return p.setting;
  return std::nullopt;
}

std::string Tooltip(const SwitchPanel& p, bool on) {
  return std::string(p.key) + (on ? " enabled" : " disabled");
}

void ShowSwitch(SwitchPanels& panels, const SwitchPanel& p, bool on) {
  SetPanelPicture(panels, p.index, on ? p.onPicture : PanelPicture::Dot, Tooltip(p, on));
}

void StartTimer(Core& core, Timer& timer, Setting onSwitch, Setting interval) {
  int ms = core.settings.Number16(interval, SpecOf(interval).numberDefault);
  bool on = core.settings.Upper(onSwitch) == "ON" && ms > 0;
  if (on) timer.SetInterval(ms);
  timer.SetEnabled(on);
}

}  // namespace

void StartTimers(Core& core) {
  StartTimer(core, core.timerAutoUpdate, Setting::AutoUpdate, Setting::AutoUpdateTime);
  StartTimer(core, core.timerAutoPlace, Setting::AutoPlace, Setting::AutoPlaceTime);
}

void AddSwitchPanels(Core& core, SwitchPanels& panels) {
  for (const auto& p : kPanels) {
    bool on = core.settings.Upper(p.setting) == "ON";
    panels.AddPanel(std::string(p.key), on ? p.onPicture : PanelPicture::Dot, Tooltip(p, on));
  }
}

void SetPanelPicture(SwitchPanels& panels, int index, PanelPicture picture,
                     const std::string& tooltip) {
  panels.SetPanel(index, picture, tooltip);
}

void PanelDblClick(Core& core, SwitchPanels& panels, int index) {
  const SwitchPanel* panel = PanelAt(index);
  if (!panel) return;
  auto [name, stateWord] = SplitAt(panels.Tooltip(index), " ");
  bool switchOn = ascii::Uppered(stateWord) == "DISABLED";
  if (switchOn) {
    ShowSwitch(panels, *panel, true);
    if (index == kAutoFitPanel) {
      ShowSwitch(panels, *PanelAt(kAutoUpdatePanel), true);
      core.settings.Write(Setting::AutoUpdate, "ON");
    }
  } else {
    SetPanelPicture(panels, index, PanelPicture::Dot, name + " disabled");
    if (index == kAutoUpdatePanel) {
      ShowSwitch(panels, *PanelAt(kAutoFitPanel), false);
      core.settings.Write(Setting::AutoFit, "OFF");
    }
  }
  if (auto setting = SwitchNamed(name)) core.settings.Write(*setting, switchOn ? "On" : "Off");
  StartTimers(core);
}

}  // namespace tess
