// Form1 on the real display (Qt's xcb platform) over a core on the X11 backend: it shows the
// other programs' windows and never its own, in any list mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "ListChecks.h"
#include "app/QtPorts.h"
#include "mainwindow/Form1.h"
#include "mainwindow/ListViews.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/X11Driver.h"

namespace tess::test {
namespace {

// Makes the one QApplication of the process on first use and keeps it until the process ends.
// QApplication holds on to argc and argv, so these are static as well.
QApplication& XcbApp() {
  static int argc = 1;
  static char name[] = "test_inventory_x11";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Without a display the cases skip; the application must still be made.
    qputenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Puts the real form and the Qt event loop in place of the base fixture's ports, so the core
// writes straight into the window under test.
class X11MainWindowTest : public X11CoreTest {
 protected:
  MainWindowPort& Ui() override { return form; }
  EventLoop& Loop() override { return qtLoop; }
  std::string OwnExecutable() override {
    // The resolved path of the running test binary, in the same form as the path reported for its
    // windows; the core needs the two to be equal to recognise its own windows.
    return std::filesystem::read_symlink("/proc/self/exe").string();
  }

  // Attaches, loads and shows the window, and waits until the window manager manages it.
  void ShowForm() {
    form.Attach(*core_, *tasks_, *icons_);
    form.FormLoad();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    formHandle = static_cast<Handle>(form.winId());
    ASSERT_TRUE(Eventually([&] {
      // Qt events have to be handled while waiting, since nothing else runs the event loop here
      // and the form could not answer the window manager.
      QApplication::processEvents();
      return WmState(formHandle) == "Normal";
    })) << "Form1 is managed";
  }
  // The columns are 0 for the title, 1 for the handle, 2 for the class and 3 for the path.
  QString Cell(int row, int column) const {
    auto* model = form.lvMain->Model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  }
  // The model's row (a source row) whose Handle column is h; -1 when none.
  int RowOf(Handle h) const {
    for (int row = 0; row < form.lvMain->Model()->rowCount(); ++row)
      if (Cell(row, 1) == QString::number(h)) return row;
    return -1;
  }

  // Must stay the first of these members: they are initialised in order of declaration, and a
  // widget such as Form1 cannot be made before the QApplication exists.
  QApplication& app = XcbApp();
  QtEventLoop qtLoop;
  Form1 form;
  Handle formHandle = 0;
};

TEST_F(X11MainWindowTest, ShowsTheClientsLinesAndTheCountsButNeverItsOwnWindows) {
  const std::string termTitle = UniqueTitle("Terminal");
  const std::string logoTitle = UniqueTitle("Logo");
  Handle term = StartXterm(termTitle);
  Handle logo = StartXlogo(logoTitle);
  ShowForm();
  const std::string own = std::filesystem::read_symlink("/proc/self/exe").string();
  // Without this check the test could pass for the wrong reason: the form would also be absent
  // from the list if the desktop did not report it, or reported it without a title.
  bool ownSeen = false;
  for (const WindowFacts& f : ws_->Snapshot(kTitle | kVisible | kPath))
    ownSeen = ownSeen || (f.handle == formHandle && f.visible && !f.title.empty() && f.path == own);
  ASSERT_TRUE(ownSeen) << "the desktop does show Form1 as a titled window of this program";

  tasks_->RefreshTaskList();

  auto* model = form.lvMain->Model();
  ASSERT_EQ(model->rowCount(), core_->lvMain.Count());
  struct Line { Handle h; std::string title, className, path; };
  for (const Line& l : {Line{term, termTitle, "XTerm", "/usr/bin/xterm"},
                        Line{logo, logoTitle, "XLogo", "/usr/bin/xlogo"}}) {
    SCOPED_TRACE(l.title);
    int row = RowOf(l.h);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, 0).toStdString(), l.title);
    EXPECT_EQ(Cell(row, 2).toStdString(), l.className);
    EXPECT_EQ(Cell(row, 3).toStdString(), l.path);
  }
  EXPECT_EQ(RowOf(formHandle), -1);
  const int listed = core_->lvMain.Count();
  const int total = core_->lstAll.Count();
  // The form is visible but not listed, so it is part of the hidden number, which is the total
  // less the rows.
  EXPECT_EQ(form.statusPanel1->text().toStdString(), CountsLine({listed, total - listed, total}));

  for (const char* mode : {"Visible", "Invisible"}) {
    SCOPED_TRACE(mode);
    core_->ListMode = mode;
    tasks_->RefreshTaskList();
    // Comparing the path catches any window of this program, not just the handle of Form1.
    for (int row = 0; row < model->rowCount(); ++row)
      EXPECT_NE(Cell(row, 3).toStdString(), own) << "own window listed: " << Cell(row, 0).toStdString();
  }
}

TEST_F(X11MainWindowTest, ClientsTitleChangeReachesTheSameRowOfTheModel) {
  TestClient client;
  const std::string after = UniqueTitle("Renamed");
  TestWindowSpec spec;
  spec.title = UniqueTitle("Named");
  Handle h = client.Open(spec);
  // The handle must not be 0, and the window has to be managed before the form loads its list.
  ASSERT_TRUE(h && Eventually([&] { return WmState(h) == "Normal"; }));
  ShowForm();
  tasks_->RefreshTaskList();
  const int row = RowOf(h);
  ASSERT_GE(row, 0);
  const int rows = form.lvMain->Model()->rowCount();

  client.Command("title " + std::to_string(h) + " " + after);
  // The client is another process, so its new title arrives some time later. Refreshing before the
  // server reports it could read the old title.
  ASSERT_TRUE(Eventually([&] { return ws_->QueryOne(h, kTitle).title == after; }));
  tasks_->UpdateListAll();

  // The same row number and the same number of rows mean that the line was changed in place, not
  // added anew at the end.
  EXPECT_EQ(RowOf(h), row);
  EXPECT_EQ(Cell(row, 0).toStdString(), after);
  EXPECT_EQ(form.lvMain->Model()->rowCount(), rows);
}

}  // namespace
}  // namespace tess::test
