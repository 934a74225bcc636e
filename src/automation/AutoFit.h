// AutoFit: keeps windows inside the viewport, the screen less a margin along the taskbar's
// edge. The list refresh calls FitWindow for every visible titled window while AutoFit is
// on. Windows an AutoPlace rule names exactly (title or class) are left to AutoPlace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/AutoPlaceRules.h"
#include "inventory/Core.h"

namespace tess {

// The margins in pixels; all 0 unless TaskbarOn is "ON", then the one of TaskbarOffset's edge.
struct TaskbarMargins {
  int bottom = 0;  // a
  int left = 0;    // b
  int right = 0;   // c
  int top = 0;     // d
  friend bool operator==(const TaskbarMargins&, const TaskbarMargins&) = default;
};

// From the stored form "Bottom;28": an exact edge word ("Bottom", "Top", "Left", "Right"),
// ';', a decimal number (empty is 0). Another edge word gives no margin. A number that is
// not one, or does not fit 16 bits, throws.
TaskbarMargins ParseTaskbarOffset(std::string_view stored);
TaskbarMargins ReadTaskbarMargins(Settings& settings);

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// "800*600" (ScreenResolution) as a size.
ScreenSize ParseScreenResolution(std::string_view resolution);

// What "Get Taskbar Position" puts on the AutoFit page.
struct TaskbarPosition {
  bool takeIntoAccount = false;  // chkTaskbar
  int option = 0;  // optTaskbar: 0 "Bottom Offset", 1 "Top Offset", 2 "Left Offset", 3 "Right Offset"
  std::string offset;  // the text for txtTaskbar(option), decimal; empty when not ticked
  friend bool operator==(const TaskbarPosition&, const TaskbarPosition&) = default;
};

class AutoFit {
 public:
  // screen: the screen size read once at start-up.
  AutoFit(Core& core, AutoPlaceRules& rules, ScreenSize screen);

  // Corrects one visible window; throws (to the refresh that called it) on a bad margin.
  void FitWindow(Handle handle, const std::string& title);
  // The taskbar as the desktop's panels show it: the first panel that reserves space counts
  // as an always-shown taskbar; without one, the space the work area leaves out (a taskbar
  // the window manager draws); with neither, the taskbar counts as auto-hiding.
  TaskbarPosition GetTaskbarPosition();

  // Makes the list refresh call FitWindow (Core::fitWindow).
  void Install();

 private:
  // The head the taskbar margins belong to: the first panel's that reserves space, else the
  // first panel's, else the first head.
  Rect TaskbarHead(const std::vector<Monitor>& heads);
  TaskbarPosition TaskbarOfTheWorkArea();

  Core& core_;
  AutoPlaceRules& rules_;
  ScreenSize screen_;
};

}  // namespace tess
