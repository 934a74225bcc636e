// The fake desktop's heads.
#include <algorithm>

#include "winsys/fake/FakeDesktop.h"

namespace tess {

void FakeDesktop::SetMonitors(std::vector<Monitor> heads) {
  monitors_ = std::move(heads);
  if (monitors_.empty()) return;
  int right = 0, bottom = 0;
  for (const Monitor& m : monitors_) right = std::max(right, m.rect.right), bottom = std::max(bottom, m.rect.bottom);
  // The primary head first, as the X11 backend reports it.
  std::stable_partition(monitors_.begin(), monitors_.end(), [](const Monitor& m) { return m.primary; });
  SetScreen(right, bottom);
}

std::vector<Monitor> FakeDesktop::Monitors() {
  if (monitors_.empty()) return {{screen_, true}};
  return monitors_;
}

}  // namespace tess
