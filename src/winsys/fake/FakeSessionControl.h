// Records what the program asked of the session instead of doing it.
#pragma once

#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess {

class FakeSessionControl : public SessionControl {
 public:
  void PowerOff() override { calls.push_back("PowerOff"); }
  void Reboot() override { calls.push_back("Reboot"); }
  void LogOff() override { calls.push_back("LogOff"); }

  std::vector<std::string> calls;  // in the order they came
};

}  // namespace tess
