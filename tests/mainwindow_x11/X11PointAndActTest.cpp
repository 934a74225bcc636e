// Point-and-act on a real desktop: Form1 on Qt's xcb platform over the X11 backend, real
// clients, and presses made by xdotool, so the grab, the cursor and the pick are the server's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "app/QtPorts.h"
#include "mainwindow/Form1.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {
namespace {

QApplication& XcbApp() {
  static int argc = 1;
  static char name[] = "test_mainwindow_x11";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void Xdotool(const std::string& args) {
  ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
}

class X11PointAndActTest : public X11CoreTest {
 protected:
  MainWindowPort& Ui() override { return form; }
  EventLoop& Loop() override { return qtLoop; }
  std::string OwnExecutable() override {
    return std::filesystem::read_symlink("/proc/self/exe").string();
  }
  void ProcessEvents() override {
    QApplication::processEvents();
    ws_->ProcessEvents();
  }
  void ShowForm() {
    form.Attach(*core_, *tasks_, *icons_);
    form.FormLoad();
    form.move(20, 420);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(Eventually([&] { return WmState(static_cast<Handle>(form.winId())) == "Normal"; }));
  }
  // Arms the mode as a sidebar press does; the real grab is then held by the backend.
  void Arm(const char* key) {
    form.SideBar->Button(key)->click();
    ASSERT_TRUE(form.PointMode());
  }
  bool Disarmed() {
    return Eventually([&] { return !form.PointMode(); }, std::chrono::seconds(5));
  }
  // Nobody holds the pointer: a grab from another connection succeeds.
  bool PointerFree() {
    auto other = XcbWindowSystem::Connect("", nullptr);
    if (!other || !other->GrabPointer({}, {})) return false;
    other->ReleasePointer();
    return true;
  }
  Point Centre(Handle h) {
    const Rect r = ws_->WindowRect(h);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickAt(Point p, int button) {
    Xdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click " +
            std::to_string(button));
  }

  QApplication& app = XcbApp();
  QtEventLoop qtLoop;
  Form1 form;
};

TEST_F(X11PointAndActTest, CloseOnAChildControlClosesTheProgramsTopLevelWindow) {
  const Handle term = StartXterm(UniqueTitle("Terminal"));
  ShowForm();
  ASSERT_FALSE(ws_->Children(term).empty()) << "xterm draws into a child window";
  Arm("Close");
  EXPECT_FALSE(PointerFree()) << "the grab holds the pointer";
  ClickAt(Centre(term), 1);
  ASSERT_TRUE(Disarmed());
  EXPECT_TRUE(Eventually([&] { return !ws_->IsWindow(term); })) << "xterm closed";
  EXPECT_TRUE(PointerFree()) << "the cursor is everyone's own again";
}

TEST_F(X11PointAndActTest, ARightPressPicksAndMinimisesWithItsUndoCode) {
  const Handle logo = StartXlogo(UniqueTitle("Logo"));
  ShowForm();
  Arm("Minimise");
  ClickAt(Centre(logo), 3);
  ASSERT_TRUE(Disarmed());
  EXPECT_TRUE(Eventually([&] { return WmState(logo) == "Iconic"; }));
  EXPECT_EQ(form.commands().Undo(), (UndoRecord{kUndoMinimise, "", "", logo}));
  EXPECT_TRUE(PointerFree());
}

TEST_F(X11PointAndActTest, APressOnTheSideBarEndsTheModeWithoutActingOrArmingAgain) {
  const Handle logo = StartXlogo(UniqueTitle("Logo"));
  ShowForm();
  Arm("Hide");
  QToolButton* button = form.SideBar->Button("Hide");
  const QPoint at = button->mapToGlobal(button->rect().center());
  ClickAt({at.x(), at.y()}, 1);
  ASSERT_TRUE(Disarmed());
  for (int i = 0; i < 10; ++i) ProcessEvents();
  EXPECT_FALSE(form.PointMode());
  EXPECT_TRUE(PointerFree());
  EXPECT_EQ(WmState(logo), "Normal");
}

}  // namespace
}  // namespace tess::test
