// A Core on the fake desktop with its settings in a private folder, and helpers to put
// windows of other programs (and of this program) on the desktop.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/CoreServices.h"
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
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override {
    if (failRects && (fields & kRect)) throw std::runtime_error("no geometry");
    return FakeDesktop::Query(handles, fields);
  }
};

class InventoryFixture : public CoreServices {
 public:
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

  FailingDesktop desktop;
  RecordingMainWindow ui;
  Core core = CoreOn(desktop, ui, loop, Program("tessellon95"));
  IconCache icons{desktop, log};
  TaskList tasks{core, icons};

 private:
  int opened_ = 0;
};

}  // namespace tess::test
