// A tray of the test's own (trayer), so that a case can start it late or kill it.
#pragma once

#include <memory>

#include "support/XClients.h"

namespace tess::test {

// True while some client owns the screen's tray selection (_NET_SYSTEM_TRAY_S0).
bool TrayOwned();

class Tray {
 public:
  // Starts trayer and waits until it owns the tray selection.
  Tray();
  bool Up() const { return up_; }
  void KillNow();  // SIGKILL, as a crashed panel

 private:
  std::unique_ptr<XClient> client_;
  bool up_ = false;
};

}  // namespace tess::test
