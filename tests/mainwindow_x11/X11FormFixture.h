// Form1 on the real display (Qt's xcb platform) over a core on the X11 backend, with the
// helpers the main window's end-to-end cases share: real presses through xdotool.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "app/QtPorts.h"
#include "app/WindowSystemEvents.h"
#include "automation/Automation.h"
#include "mainwindow/Form1.h"
#include "support/LoopUntil.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {

inline QApplication& XcbApp() {
  static int argc = 1;
  static char name[] = "test_mainwindow_x11";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

inline void Xdotool(const std::string& args) {
  ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
}

// `open` shows a dialog modally; once a `Dialog` is the active modal window (polled every
// 10 ms), `act` runs on it, once. True when it ran.
template <class Dialog, class Open, class Act>
bool ActOnModal(Open open, Act act) {
  bool acted = false;
  QTimer inside;
  inside.setInterval(10);
  QObject::connect(&inside, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || acted) return;
    acted = true;
    act(dialog);
  });
  inside.start();
  open();
  return acted;
}

class X11FormTest : public X11CoreTest {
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
  bool WaitsOnTheBackend() const override { return false; }
  void ShowForm() {
    form.Attach(*core_, *tasks_, *icons_);
    form.FormLoad();
    form.move(20, 420);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(Eventually([&] { return WmState(static_cast<Handle>(form.winId())) == "Normal"; }));
  }
  // Arms the mode as a sidebar press does; the real grab is then held by the backend, and
  // the program's event handling takes the press.
  void Arm(const char* key) {
    if (!events) events = std::make_unique<WindowSystemEvents>(*ws_, form, nullptr, nullptr);
    form.SideBar->Button(key)->click();
    ASSERT_TRUE(form.PointMode());
  }
  bool Disarmed() {
    return LoopUntil([&] { return !form.PointMode(); }, std::chrono::seconds(5));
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

  // A core with the program's own timers and the automation over it, as start-up builds them.
  void MakeCoreWithAutomation() {
    tasks_.reset();
    core_.reset(new Core{*ws_, settings, profile, log, qtLoop, form, timerAutoUpdate, timerAutoPlace,
                         clipboard, OwnExecutable(), ListView{}, ListBox{false}, ListBox{true},
                         "Visible", 0, nullptr});
    tasks_ = std::make_unique<TaskList>(*core_, *icons_);
    const Rect screen = ws_->ScreenRect();
    automation = std::make_unique<Automation>(*core_, *tasks_, ScreenSize{screen.Width(), screen.Height()});
  }

  QApplication& app = XcbApp();
  QtEventLoop qtLoop;
  Form1 form;
  QtTimer timerAutoUpdate;
  QtTimer timerAutoPlace;
  std::unique_ptr<Automation> automation;
  std::unique_ptr<WindowSystemEvents> events;
};

}  // namespace tess::test
