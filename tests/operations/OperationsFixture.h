// A Core on the fake desktop with its stores in a private folder, and the operations over it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "operations/RecordingPorts.h"
#include "operations/WindowCommands.h"
#include "support/CoreServices.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

class OperationsTest : public ::testing::Test, protected CoreServices {
 protected:
  FakeDesktop ws;
  RecordingMainWindow ui;
  Core core = CoreOn(ws, ui, loop, "/opt/tessellon95/tessellon95");
  IconCache icons{ws, log};
  TaskList tasks{core, icons};
  WindowCommands commands{core, tasks};
  RecordingMenus menus;
  AllWindows all{core, tasks, menus};

  Handle Open(const std::string& title, Rect rect = Rect::FromSize(100, 100, 304, 226),
              const std::string& className = "XTerm") {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = className;
    spec.rect = rect;
    spec.path = "/usr/bin/" + className;
    return ws.AddWindow(spec);
  }

  int RowOf(Handle h) const {
    for (int i = 0; i < core.lvMain.Count(); ++i)
      if (core.lvMain.Item(i).handle == std::to_string(h)) return i;
    return -1;
  }
  // Reloads the list in the given mode and selects the window's row, as a click would.
  void SelectWindow(Handle h, const std::string& mode = "Visible") {
    core.ListMode = mode;
    tasks.RefreshTaskList();
    int row = RowOf(h);
    ASSERT_GE(row, 0) << "window " << h << " is not listed in mode " << mode;
    core.lvMain.Select(row);
    core.SelectedHandle = h;
  }
  bool IsNormal(Handle h) { return ws.IsVisible(h) && !ws.IsIconic(h) && !ws.IsZoomed(h); }
  int Reloads() const { return ws.Counters().snapshots; }
  // Position in the z-order walk, 0 topmost.
  int StackPosition(Handle h) {
    auto walk = ws.TopLevelWindows();
    for (std::size_t i = 0; i < walk.size(); ++i)
      if (walk[i] == h) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace tess::test
