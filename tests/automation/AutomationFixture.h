// A core over the fake desktop with a private registry and INI file, and the automation
// objects on it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "automation/AutoFit.h"
#include "automation/AutoPlaceEngine.h"
#include "automation/AutoPlaceRules.h"
#include "automation/Switches.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "support/CoreServices.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

// The status bar's panels as the switches see them.
class FakeStatusBar : public SwitchPanels {
 public:
  struct Panel {
    std::string key;
    PanelPicture picture = PanelPicture::Dot;
    std::string tooltip;
  };
  FakeStatusBar() : panels(3) {}  // the three panels of the main window come first
  void AddPanel(const std::string& key, PanelPicture picture, const std::string& tooltip) override {
    panels.push_back({key, picture, tooltip});
  }
  void SetPanel(int index, PanelPicture picture, const std::string& tooltip) override {
    panels.at(index - 1).picture = picture;
    panels.at(index - 1).tooltip = tooltip;
  }
  std::string Tooltip(int index) const { return panels.at(index - 1).tooltip; }
  PanelPicture Picture(int index) const override { return panels.at(index - 1).picture; }
  std::vector<Panel> panels;
};

class FocusRecordingWindow : public RecordingMainWindow {
 public:
  void ActivateMainWindow() override { ++activations; }
  int activations = 0;
};

class AutomationTest : public ::testing::Test, protected CoreServices {
 protected:
  // A plain window of another program; the frame is empty so that outer and client agree.
  Handle AddWindow(const std::string& title, const std::string& className, Rect rect,
                   bool mapped = true) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = className;
    spec.rect = rect;
    spec.frame = {0, 0, 0, 0};
    spec.mapped = mapped;
    return desk.AddWindow(spec);
  }

  // Appends a rule with the given keys, as the wizard does.
  void AddRule(const std::string& name,
               std::initializer_list<std::pair<std::string, std::string>> keys) {
    ASSERT_TRUE(rules.AddAutoPlaceEntry(name));
    for (const auto& [key, value] : keys) rules.WriteField(name, key, value);
  }

  int Calls(const std::string& op, Handle h) {
    int n = 0;
    for (const auto& c : desk.Calls()) n += c.op == op && c.handle == h;
    return n;
  }

  FakeDesktop desk;
  FocusRecordingWindow ui;
  Core core = CoreOn(desk, ui, loop, "");
  IconCache icons{desk, log};
  TaskList tasks{core, icons};
  AutoPlaceRules rules{core};
  AutoPlaceEngine engine{core, tasks, rules};
};

}  // namespace tess::test
