// A Core on the fake desktop with its settings in a private folder, and helpers to put
// windows of other programs (and of this program) on the desktop.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "support/TestSupport.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

// The fake desktop, with switches that make one of its answers fail as a broken backend would.
class FailingDesktop : public FakeDesktop {
 public:
  bool failSnapshot = false;
  bool failIcons = false;
  bool failRects = false;
  std::vector<WindowFacts> Snapshot(unsigned fields) override {
    if (failSnapshot) throw std::runtime_error("desktop unreachable");
    return FakeDesktop::Snapshot(fields);
  }
  ArgbImage ProgramIcon(const std::string& path) override {
    if (failIcons) throw std::runtime_error("icon unreadable");
    return FakeDesktop::ProgramIcon(path);
  }
  Rect WindowRect(Handle h) override {
    if (failRects) throw std::runtime_error("no geometry");
    return FakeDesktop::WindowRect(h);
  }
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

class InventoryFixture {
 public:
  InventoryFixture()
      : store_(dir.File("user.reg"), dir.File("system.reg")),
        settings(store_),
        profile(store_, dir.File("TESSELON.INI")),
        log(dir.File("ERROR.DAT")),
        core{.ws = desktop,
             .settings = settings,
             .profile = profile,
             .log = log,
             .loop = loop,
             .ui = ui,
             .timerAutoUpdate = autoUpdate,
             .timerAutoPlace = autoPlace,
             .clipboard = clipboard,
             .ownExecutable = Program("tessellon95"),
             .lvMain = {},
             .lstAll = ListBox(false),
             .lstHidden = ListBox(true),
             .ListMode = "Visible",
             .SelectedHandle = 0,
             .fitWindow = {}} {
    store_.CreateSettingsKey(RegRoot::CurrentUser, kRootKey);
  }

  // An existing executable file in the fixture's folder, by its real path.
  std::string Program(const std::string& name) {
    auto path = dir.Path() / "bin" / name;
    std::filesystem::create_directories(path.parent_path());
    if (!std::filesystem::exists(path)) WriteFile(path.string(), "#!/bin/sh\n");
    return std::filesystem::canonical(path).string();
  }

  // A window of another program (its pid and path known to the desktop).
  Handle Open(const std::string& title, const std::string& program = "", bool mapped = true,
              const std::string& className = "TessTest") {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = className;
    spec.pid = 4000 + ++opened_;
    spec.path = program.empty() ? Program("client") : program;
    spec.mapped = mapped;
    return desktop.AddWindow(spec);
  }
  Handle OpenOwn(const std::string& title, bool mapped = true) {
    return Open(title, core.ownExecutable, mapped);
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (const auto& item : core.lvMain.Items()) out.push_back(item.text);
    return out;
  }
  std::vector<Handle> AllHandles() const {
    std::vector<Handle> out;
    for (const auto& item : core.lstAll.Items()) out.push_back(item.data);
    return out;
  }
  std::string Log() const { return ReadFile(log.Path()); }

  TempDir dir;
  FailingDesktop desktop;
  RecordingLoop loop;
  RecordingMainWindow ui;
  FakeTimer autoUpdate;
  FakeTimer autoPlace;
  RecordingClipboard clipboard;

 private:
  SettingsStore store_;
  int opened_ = 0;

 public:
  Settings settings;
  ProfileFile profile;
  ErrorLog log;
  Core core;
  IconCache icons{desktop, log};
  TaskList tasks{core, icons};
};

}  // namespace tess::test
