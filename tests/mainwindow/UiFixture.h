// The main window on the offscreen platform over a Core on the fake desktop, with its
// settings and INI file in a private folder.
#pragma once

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/Form1.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "support/TestSupport.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

class UiFixture {
 public:
  UiFixture()
      : store_(dir.File("user.reg"), dir.File("system.reg")),
        settings(store_),
        profile(store_, dir.File("TESSELON.INI")),
        log(dir.File("ERROR.DAT")),
        core{.ws = desktop,
             .settings = settings,
             .profile = profile,
             .log = log,
             .loop = loop,
             .ui = form,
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
  // The core goes before the window (as in the program), so the window lets go first.
  ~UiFixture() { form.Detach(); }

  // Attach and load, as start-up does; `show` also shows the window and waits for it.
  void Load(bool show = false) {
    form.Attach(core, tasks, icons);
    form.FormLoad();
    if (show) {
      form.show();
      QApplication::setActiveWindow(&form);
      (void)QTest::qWaitForWindowExposed(&form);
    }
  }

  std::string Program(const std::string& name) {
    auto path = dir.Path() / "bin" / name;
    std::filesystem::create_directories(path.parent_path());
    if (!std::filesystem::exists(path)) WriteFile(path.string(), "#!/bin/sh\n");
    return std::filesystem::canonical(path).string();
  }

  Handle Open(const std::string& title, const std::string& className = "TessTest",
              bool mapped = true) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = className;
    spec.pid = 4000 + ++opened_;
    spec.path = Program("client");
    spec.mapped = mapped;
    return desktop.AddWindow(spec);
  }

  // The source row of the line whose title is `title`, -1 when none.
  int RowOf(const std::string& title) const {
    for (int i = 0; i < core.lvMain.Count(); ++i)
      if (core.lvMain.Item(i).text == title) return i;
    return -1;
  }

  // The column texts in the order the list shows its lines.
  std::vector<std::string> Shown(int column) const {
    std::vector<std::string> out;
    for (int row : form.lvMain->ShownOrder()) {
      const ListViewItem& item = core.lvMain.Item(row);
      out.push_back(column == 0 ? item.text : column == 1 ? item.handle
                                : column == 2 ? item.className : item.path);
    }
    return out;
  }

  std::string Ini() const { return ReadFile(profile.INIFile()); }

  QApplication& app = TestApp();
  TempDir dir;
  FakeDesktop desktop;
  RecordingLoop loop;
  FakeTimer autoUpdate;
  FakeTimer autoPlace;
  RecordingClipboard clipboard;
  Form1 form;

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
