// Recording stand-ins for the operations' own ports, and the two stores in a private folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "operations/OperationPorts.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "support/TestSupport.h"

namespace tess::test {

class RecordingMenus : public AllCommandMenus {
 public:
  RecordingMenus() {
    tools[AllCommand::MinimiseAll] = "&Minimise All";
    tools[AllCommand::HideAll] = "&Hide All";
    tray = tools;
  }
  std::string ToolsCaption(AllCommand which) const override { return tools.at(which); }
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

struct StoreFiles {
  StoreFiles() { store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey); }
  TempDir dir;
  SettingsStore store{dir.File("user.reg"), dir.File("system.reg")};
  Settings settings{store};
  ProfileFile profile{store, dir.File("TESSELON.INI")};
  ErrorLog log{dir.File("ERROR.DAT")};
  std::string Ini(const std::string& section, const std::string& key) {
    return profile.GetINIString(section, key, "<none>", profile.INIFile());
  }
};

}  // namespace tess::test
