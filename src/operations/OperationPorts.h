// What Minimise All, Hide All and the Tools page ask of the screen. The Qt side implements
// these; tests record them.
#pragma once

#include <string>

namespace tess {

// The two commands that act on every visible window; each has its own exclusion list,
// its own saved placements and its own menu items.
enum class AllCommand { MinimiseAll, HideAll };

// The Tools menu items "&Minimise All" and "&Hide All" and the tray items (mnuTrayMA, mnuTrayHA).
class AllCommandMenus {
 public:
  virtual ~AllCommandMenus() = default;
  virtual void SetToolsCaption(AllCommand which, const std::string& caption) = 0;
  virtual void SetTrayCaption(AllCommand which, const std::string& caption) = 0;
};

// A plain message box with an OK button, titled with the program's name.
class MessageBoxPort {
 public:
  virtual ~MessageBoxPort() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace tess
