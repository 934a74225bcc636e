// Shutting down, restarting and logging off through logind on the system bus. Built into
// the program's executable only (not the UI library the tests link), and created by main().
#pragma once

#include <memory>

#include "winsys/WindowSystem.h"

namespace tess {

class LogindSessionControl final : public SessionControl {
 public:
  // PowerOff and Reboot are interactive: logind asks for authorisation where policy wants it.
  std::string PowerOff() override;
  std::string Reboot() override;
  // Ends this session: TerminateSession with $XDG_SESSION_ID, else the session of this process.
  std::string LogOff() override;
};

}  // namespace tess
