/*
 * Ties each automation switch in the settings to a status-bar panel and, for two of them, to a
 * timer. One table gives each panel's index, setting, key and look, and the functions here look up
 * a row or walk all three. A double-click takes the new state from the panel's picture, writes it,
 * redraws the panels from the store and restarts the timers. A switch counts as on when its stored
 * word, upper-cased, is ON.
 */
#include "automation/Switches.h"

#include <array>
#include <optional>

#include "automation/Strings.h"
#include "store/Ascii.h"
#include "store/RegistryFile.h"

namespace tess {

namespace {

struct SwitchPanel {
  int index;
  Setting setting;
  std::string_view key;
  PanelPicture onPicture;
  const char* onTip;
  const char* offTip;
};

// The rows stand in the order of the panel indices. AddPanel takes no index, so AddSwitchPanels
// appends them in this order, and later calls address them by number.
constexpr std::array<SwitchPanel, 3> kPanels = {{
    {kAutoUpdatePanel, Setting::AutoUpdate, "AutoUpdate", PanelPicture::Blue,
     TESS_TRANSLATE_NOOP("tess::Switches", "AutoUpdate enabled"), TESS_TRANSLATE_NOOP("tess::Switches", "AutoUpdate disabled")},
    {kAutoPlacePanel, Setting::AutoPlace, "AutoPlace", PanelPicture::Red,
     TESS_TRANSLATE_NOOP("tess::Switches", "AutoPlace enabled"), TESS_TRANSLATE_NOOP("tess::Switches", "AutoPlace disabled")},
    {kAutoFitPanel, Setting::AutoFit, "AutoFit", PanelPicture::Green,
     TESS_TRANSLATE_NOOP("tess::Switches", "AutoFit enabled"), TESS_TRANSLATE_NOOP("tess::Switches", "AutoFit disabled")},
}};

const SwitchPanel* PanelAt(int index) {
  for (const auto& p : kPanels)
    if (p.index == index) return &p;
  return nullptr;
}

std::string Tooltip(const SwitchPanel& p, bool on) { return Translated("tess::Switches", on ? p.onTip : p.offTip); }

void ShowSwitch(SwitchPanels& panels, const SwitchPanel& p, bool on) {
  SetPanelPicture(panels, p.index, on ? p.onPicture : PanelPicture::Dot, Tooltip(p, on));
}

// A stored interval of 0 or below leaves the timer off even while its switch is on. The interval
// is set before the timer is enabled, so it does not start with an old one.
void StartTimer(Core& core, Timer& timer, Setting onSwitch, Setting interval) {
  int ms = core.settings.Number16(interval, SpecOf(interval).numberDefault);
  bool on = core.settings.Upper(onSwitch) == "ON" && ms > 0;
  if (on) timer.SetInterval(ms);
  timer.SetEnabled(on);
}

}  // namespace

void StartTimers(Core& core) {
  core.automationStopped = false;
  StartTimer(core, core.timerAutoUpdate, Setting::AutoUpdate, Setting::AutoUpdateTime);
  StartTimer(core, core.timerAutoPlace, Setting::AutoPlace, Setting::AutoPlaceTime);
}

void StopAutomation(Core& core) {
  core.automationStopped = true;
  core.timerAutoUpdate.SetEnabled(false);
  core.timerAutoPlace.SetEnabled(false);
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

namespace {

// Writes a switch and reads it back: a settings file that cannot be written keeps what it
// had, and the panel must not show a state that is not stored.
bool StoreSwitch(Core& core, Setting s, std::string_view word) {
  core.settings.Write(s, std::string(word));
  // Both sides are upper-cased, so a stored "On" is a match for "ON".
  return core.settings.Upper(s) == ascii::Uppered(word);
}

}  // namespace

void PanelDblClick(Core& core, SwitchPanels& panels, int index) {
  const SwitchPanel* panel = PanelAt(index);
  if (!panel) return;
  // The panel flips what it shows, whatever is stored.
  bool switchOn = panels.Picture(index) == PanelPicture::Dot;
  bool stored = true;
  // AutoFit depends on AutoUpdate: turning AutoFit on brings AutoUpdate with it, and turning
  // AutoUpdate off takes AutoFit down. With panel 6 showing Dot, a double-click writes AutoUpdate
  // "ON" and then AutoFit "On".
  if (switchOn && index == kAutoFitPanel) stored = StoreSwitch(core, Setting::AutoUpdate, "ON");
  if (!switchOn && index == kAutoUpdatePanel) stored = StoreSwitch(core, Setting::AutoFit, "OFF");
  // The call stands left of && so that the switch itself is written even when the other one could
  // not be stored.
  stored = StoreSwitch(core, panel->setting, switchOn ? "On" : "Off") && stored;
  // Every switch panel shows what is stored now.
  for (const auto& p : kPanels) ShowSwitch(panels, p, core.settings.Upper(p.setting) == "ON");
  if (!stored) {
    core.log.LogError("PanelDblClick Error: " + std::string(panel->key) + " ",
                      Failure{kRegWriteFault, "The settings cannot be saved"});
    core.ui.SetStatusText(Translated("tess::Switches", "The settings cannot be saved."));
  }
  // Runs after a failed write too: the timers follow what is stored, and automationStopped is
  // cleared.
  StartTimers(core);
}

bool AutoPlaceIsOn(Core& core) { return core.settings.Upper(Setting::AutoPlace) == "ON"; }

void TurnAutoPlaceOn(Core& core, SwitchPanels& panels) {
  if (AutoPlaceIsOn(core)) return;
  // The panel flips what it shows; one that shows AutoPlace on already is put right first.
  if (panels.Picture(kAutoPlacePanel) != PanelPicture::Dot)
    SetPanelPicture(panels, kAutoPlacePanel, PanelPicture::Dot, Translated("tess::Switches", "AutoPlace disabled"));
  PanelDblClick(core, panels, kAutoPlacePanel);
}

}  // namespace tess
