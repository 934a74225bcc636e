// What a test Core reaches everything through: the registry, the INI file and the error log
// in a private folder, and recording stand-ins for the loop, the timers and the clipboard.
// Fixtures derive from it and add the desktop, the main window port and the objects they test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "inventory/Core.h"
#include "inventory/Lists.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "support/TestSupport.h"

namespace tess::test {

// The two stores and the error log, in a folder of their own.
struct StoreFiles {
  StoreFiles() { store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey); }

  std::string Ini() const { return ReadFile(profile.INIFile()); }
  std::string Ini(const std::string& section, const std::string& key) {
    return profile.GetINIString(section, key, "<none>", profile.INIFile());
  }
  std::string Log() const { return ReadFile(log.Path()); }

  TempDir dir;
  ErrorLog log{dir.File("ERROR.DAT")};  // hears of refused saves, as the program's store does
  SettingsStore store{dir.File("user.reg"), dir.File("system.reg"), &log};
  Settings settings{store};
  ProfileFile profile{store, dir.File("TESSELON.INI")};
};

struct CoreServices : StoreFiles {
  // A core over `ws` that reports to `ui`; windows of `ownExecutable` are the program's own.
  Core CoreOn(WindowSystem& ws, MainWindowPort& ui, EventLoop& yieldTo, std::string ownExecutable) {
    return Core{ws,        settings,  profile,       log,       yieldTo,
                ui,        autoUpdate, autoPlace,    clipboard, std::move(ownExecutable),
                ListView{}, ListBox{false}, ListBox{true}, "Visible", 0, nullptr};
  }

  // An existing executable file in the private folder, by its real path.
  std::string Program(const std::string& name) {
    auto path = dir.Path() / "bin" / name;
    std::filesystem::create_directories(path.parent_path());
    if (!std::filesystem::exists(path)) WriteFile(path.string(), "#!/bin/sh\n");
    return std::filesystem::canonical(path).string();
  }

  RecordingLoop loop;
  FakeTimer autoUpdate;
  FakeTimer autoPlace;
  RecordingClipboard clipboard;
};

// Records what a view of lvMain would be told.
class RecordingObserver : public ListViewObserver {
 public:
  void Reset() override { events.push_back("reset"); }
  void Inserted(int i) override { events.push_back("insert " + std::to_string(i)); }
  void Removed(int i) override { events.push_back("remove " + std::to_string(i)); }
  void Changed(int i) override { events.push_back("change " + std::to_string(i)); }
  void VisibilityChanged(bool v) override { events.push_back(v ? "show" : "hide"); }
  std::vector<std::string> events;
};

}  // namespace tess::test
