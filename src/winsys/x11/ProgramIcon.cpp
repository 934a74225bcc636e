// ProgramIcon: the desktop entry's icon, else the largest icon a window of that program
// shows, else the default picture.
#include <stdlib.h>

#include <cstdlib>

#include "winsys/x11/State.h"

namespace tess {

void XcbWindowSystem::SetDesktopIconLookup(x11::DesktopIconLookup lookup) {
  s_->desktopIcons = std::move(lookup);
}

ArgbImage XcbWindowSystem::ProgramIcon(const std::string& executablePath) {
  // /proc/PID/exe names the file itself, never a link to it.
  char* real = realpath(executablePath.c_str(), nullptr);
  const bool exists = real != nullptr;
  const std::string program = exists ? real : executablePath;
  std::free(real);
  ArgbImage icon;
  if (s_->desktopIcons && exists) icon = s_->desktopIcons(program, x11::kWantedIconSide);
  if (!x11::IsSoundIcon(icon)) icon = {};
  if (!icon.Empty() || ConnectionLost()) return icon.Empty() ? x11::DefaultProgramIcon() : icon;
  for (const WindowFacts& f : Snapshot(kPath)) {
    if (f.path.empty() || f.path != program) continue;
    ArgbImage candidate = x11::LargestNetWmIcon(s_->C(), f.handle);
    if (static_cast<long>(candidate.width) * candidate.height > static_cast<long>(icon.width) * icon.height)
      icon = std::move(candidate);
  }
  s_->Drain();
  return icon.Empty() ? x11::DefaultProgramIcon() : icon;
}

}  // namespace tess
