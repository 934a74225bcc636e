// Recording stand-ins for the operations' own ports.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "operations/OperationPorts.h"
#include "support/CoreServices.h"

namespace tess::test {

// Keeps in memory what the operations send to their menu and message ports, for a test to compare
// afterwards. A new caption replaces the one before it, while messages pile up in order of
// arrival.
class RecordingMenus : public AllCommandMenus {
 public:
  RecordingMenus() {
    // Starting captions, readable before any operation has set one; the tray begins as a copy.
    tools[AllCommand::MinimiseAll] = "&Minimise All";
    tools[AllCommand::HideAll] = "&Hide All";
    tray = tools;
  }
  void SetToolsCaption(AllCommand which, const std::string& c) override { tools[which] = c; }
  void SetTrayCaption(AllCommand which, const std::string& c) override { tray[which] = c; }
  std::map<AllCommand, std::string> tools;
  std::map<AllCommand, std::string> tray;
};

class RecordingMessages : public MessageBoxPort {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

}  // namespace tess::test
