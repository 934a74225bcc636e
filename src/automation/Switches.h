// The three automation switches (AutoUpdate, AutoPlace, AutoFit): the two timers that
// follow them and the status-bar panels 4 to 6 that show them and flip them on a
// double-click. A panel's state is read back from its picture, so whoever changes a switch
// elsewhere keeps the panel true with SetPanelPicture.
#pragma once

#include <string>
#include <string_view>

#include "inventory/Core.h"
#include "inventory/Translate.h"

namespace tess {

// The panels' pictures: resources/panels/dot.svg, blue.svg, red.svg, green.svg.
enum class PanelPicture { Dot, Blue, Red, Green };

inline constexpr int kAutoUpdatePanel = 4;
inline constexpr int kAutoPlacePanel = 5;
inline constexpr int kAutoFitPanel = 6;

// The status bar as the switches see it; panel indices from 1, as the status bar numbers them.
class SwitchPanels {
 public:
  virtual ~SwitchPanels() = default;
  // Appends a picture panel with no text and no bevel, as wide as the picture plus 2 twips.
  virtual void AddPanel(const std::string& key, PanelPicture picture,
                        const std::string& tooltip) = 0;
  virtual void SetPanel(int index, PanelPicture picture, const std::string& tooltip) = 0;
  virtual PanelPicture Picture(int index) const = 0;  // a switch shows Dot while it is off
};

// Enables each timer whose switch is on, with its stored interval (16-bit; default 1000 ms).
// Lets the automation act again.
void StartTimers(Core& core);
// Disables both timers and stops the automation until StartTimers runs again.
void StopAutomation(Core& core);

// Adds panels 4, 5 and 6 for the switches' current states.
void AddSwitchPanels(Core& core, SwitchPanels& panels);
void SetPanelPicture(SwitchPanels& panels, int index, PanelPicture picture,
                     const std::string& tooltip);
// Flips the switch of panel `index` (panels below 4 do nothing): writes "On" or "Off",
// keeps AutoFit off while AutoUpdate is off, and restarts the timers.
void PanelDblClick(Core& core, SwitchPanels& panels, int index);

// Offered when a rule is made while AutoPlace is off (a rule then does nothing).
inline constexpr char kTurnAutoPlaceOn[] = TESS_TRANSLATE_NOOP("tess::Switches", "AutoPlace is off: turn it on now?");
bool AutoPlaceIsOn(Core& core);
// Switches AutoPlace on as its panel does.
void TurnAutoPlaceOn(Core& core, SwitchPanels& panels);

}  // namespace tess
