// Records what the program asked of the session instead of doing it; `refusal`, when set, is
// the answer to every request.
#pragma once

#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess {

class FakeSessionControl : public SessionControl {
 public:
  std::string PowerOff() override { return Record("PowerOff"); }
  std::string Reboot() override { return Record("Reboot"); }
  std::string LogOff() override { return Record("LogOff"); }

  std::vector<std::string> calls;  // in the order they came
  std::string refusal;

 private:
  std::string Record(const char* call) {
    calls.push_back(call);
    return refusal;
  }
};

}  // namespace tess
