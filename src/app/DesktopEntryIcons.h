// The icon of a program's desktop entry, read the way the desktop reads it: the entries through
// GIO (XDG_DATA_DIRS precedence, Hidden, TryExec, the user's own entries first) and the icon
// through Qt's icon theme lookup. The X11 backend asks it through its desktop icon lookup.
#pragma once

#include <memory>
#include <string>

#include "winsys/WindowSystem.h"

namespace tess {

class DesktopEntryIcons {
 public:
  DesktopEntryIcons();
  // The icon of the entry whose Exec or TryExec program is `executablePath`, drawn at `side`
  // pixels (an icon is never scaled up); empty when no entry names the program or its icon
  // cannot be found. The entries are read on the first call.
  ArgbImage operator()(const std::string& executablePath, int side);

 private:
  struct Index;
  std::shared_ptr<Index> index_;  // shared: the lookup is handed around as a std::function
};

}  // namespace tess
