// The main window on the offscreen platform over a Core on the fake desktop, with its
// settings and INI file in a private folder.
#pragma once

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "mainwindow/Form1.h"
#include "support/CoreServices.h"
#include "widgets/TestApp.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess::test {

class UiFixture : public CoreServices {
 public:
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

  QApplication& app = TestApp();
  FakeDesktop desktop;
  Form1 form;
  Core core = CoreOn(desktop, form, loop, Program("tessellon95"));
  IconCache icons{desktop, log};
  TaskList tasks{core, icons};

 private:
  int opened_ = 0;
};

}  // namespace tess::test
