// Maximised windows through the main window's commands and the AutoPlace engine, as the
// program builds them, on real programs' windows: xterm, a Qt 6 Widgets window and GTK 3 and
// GTK 4 windows with client-side decorations. Each is maximised by the user (a pager's request, as
// wmctrl sends it) or by the program; what comes back is the window's own restore size.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QPushButton>

#include <cstdlib>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutoPlaceRules.h"
#include "automation/Automation.h"
#include "mainwindow/ListViews.h"
#include "mainwindow/YesAllNoCancel.h"
#include "operations/HiddenWindows.h"
#include "mainwindow_x11/X11FormFixture.h"

namespace tess::test {
namespace {

constexpr int kMinimiseAll = 0, kHideAll = 2;  // the Tools items' places

class X11StatesTest : public X11FormTest {
 protected:
  void SetUp() override {
    X11FormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeCoreWithAutomation();
    form.AttachAutomation(*automation);
    ShowForm();
  }
  void TearDown() override { form.Detach(); }

  using Starter = std::function<Handle(const std::string&)>;
  struct Program {
    const char* name;
    Starter start;
  };
  std::vector<Program> Programs() {
    return {{"xterm", [this](const std::string& t) { return StartXterm(t); }},
            {"Qt 6", [this](const std::string& t) { return Start({TESS_QT_CLIENT, t, "360x240+150+120"}, t); }},
            {"GTK 3", [this](const std::string& t) { return StartGtk3(t); }},
            {"GTK 4", [this](const std::string& t) { return StartGtk(t); }}};
  }
  Handle StartGtk3(const std::string& title) {
    return Start({"env", "NO_AT_BRIDGE=1", "DBUS_SESSION_BUS_ADDRESS=disabled:", "/usr/bin/python3",
                  TESS_GTK3_CLIENT, title, "360x240"},
                 title);
  }
  std::string Desktop(Handle h) { return XProp(h, "_NET_WM_DESKTOP"); }
  bool ShowsDesktop(int n) { return XProp(0, "_NET_CURRENT_DESKTOP").find("= " + std::to_string(n)) != std::string::npos; }
  void ToDesktop(Handle h, int n) {
    XClient run({"wmctrl", "-i", "-r", std::to_string(h), "-t", std::to_string(n)});
    EXPECT_TRUE(Eventually([&] { return run.Exited(); }));
    ASSERT_TRUE(Eventually([&] { return Desktop(h).find("= " + std::to_string(n)) != std::string::npos; })) << Desktop(h);
  }
  void ShowDesktop(int n) {
    XClient run({"wmctrl", "-s", std::to_string(n)});
    EXPECT_TRUE(Eventually([&] { return run.Exited(); }));
    ASSERT_TRUE(Eventually([&] { return ShowsDesktop(n); }));
  }
  // The window's line says it is listed, shown and not minimised, with its desktop.
  bool ListedOn(Handle h, const std::string& desktop) {
    tasks_->RefreshTaskList();
    for (const auto& item : core_->lvMain.Items())
      if (item.handle == std::to_string(h)) return item.desktop == desktop && !ws_->IsIconic(h);
    return false;
  }
  Handle StartGtk(const std::string& title) {
    return Start({"env", "GSK_RENDERER=cairo", "GTK_A11Y=none", "DBUS_SESSION_BUS_ADDRESS=disabled:",
                  "/usr/bin/python3", TESS_GTK_CLIENT, title, "360x240"},
                 title);
  }

  bool Maximised(Handle h) {
    const Rect r = ws_->WindowRect(h), screen = ws_->ScreenRect();
    return HasNetState(h, "_NET_WM_STATE_MAXIMIZED_VERT") && HasNetState(h, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
           r.Width() > screen.Width() * 3 / 4 && r.left >= 0 && r.top >= 0 && r.right <= screen.right &&
           r.bottom <= screen.bottom;
  }
  void Wmctrl(Handle h, const char* change) {
    XClient run({"wmctrl", "-i", "-r", std::to_string(h), "-b", change});
    EXPECT_TRUE(Eventually([&] { return run.Exited(); }));
  }
  void Maximise(Handle h, bool byUser) {
    if (byUser) Wmctrl(h, "add,maximized_vert,maximized_horz");
    else ws_->ShowWindow(h, ShowCommand::ShowMaximized);
    ASSERT_TRUE(Eventually([&] { return Maximised(h); })) << Describe(h);
  }
  // The user restores it: it comes back at its own restore rectangle.
  void ExpectRestoresTo(Handle h, const Rect& normal) {
    Wmctrl(h, "remove,maximized_vert,maximized_horz");
    EXPECT_TRUE(Eventually([&] { return !Maximised(h) && ws_->WindowRect(h) == normal; }))
        << Describe(h) << ", was " << Text(normal);
  }
  // The window's row in the main list, clicked as the user clicks it.
  void Select(Handle h) {
    tasks_->RefreshTaskList();
    for (int row = 0; row < core_->lvMain.Count(); ++row)
      if (core_->lvMain.Item(row).handle == std::to_string(h)) return form.lvMain_ItemClick(row);
    ADD_FAILURE() << "window " << h << " is not listed";
  }
  // A rule with state normal that puts the window titled `title` at `want`.
  void PlaceRule(const std::string& title, const Rect& want) {
    automation->rules.AddAutoPlaceEntry(title);
    automation->rules.WriteField(title, rulekey::kState, std::to_string(kStateNormal));
    automation->rules.WriteField(title, rulekey::kLeft, std::to_string(want.left));
    automation->rules.WriteField(title, rulekey::kTop, std::to_string(want.top));
    automation->rules.WriteField(title, rulekey::kWidth, std::to_string(want.Width()));
    automation->rules.WriteField(title, rulekey::kHeight, std::to_string(want.Height()));
  }
  // The list's refresh, then the AutoPlace pass, as their timers run them.
  void Tick() {
    automation->OnAutoUpdateTick();
    automation->OnAutoPlaceTick();
  }
  void Run(int command) { form.menus().mnuWindowActions[command]->trigger(); }
  void Undo() { form.menus().mnuEditUndo->trigger(); }
  void Tools(int item) {
    MainMenus& m = form.menus();
    (item == kMinimiseAll ? m.mnuToolsMinimiseAll : m.mnuToolsHideAll)->trigger();
  }
  // `command` from the Program menu on each program's window, maximised (by the user or by
  // the program), until `done`; then its undo: the window comes back maximised, with its own
  // restore size.
  void CommandAndItsUndoKeepMaximised(int command, bool byUser, const std::function<bool(Handle)>& done) {
    for (const auto& program : Programs()) {
      SCOPED_TRACE(program.name);
      Handle h = program.start(UniqueTitle(program.name));
      ASSERT_NE(h, 0u);
      const Rect normal = ws_->WindowRect(h);
      Maximise(h, byUser);
      Select(h);
      Run(command);
      ASSERT_TRUE(Eventually([&] { return done(h); })) << Describe(h);
      Undo();
      EXPECT_TRUE(Eventually([&] { return WmState(h) == "Normal" && Maximised(h); })) << Describe(h);
      ExpectRestoresTo(h, normal);
    }
  }

  // Someone owns the compositing manager's selection of screen 0.
  static bool CompositorRuns() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const char name[] = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    auto* owner = atom ? xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr) : nullptr;
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    free(atom);
    xcb_disconnect(c);
    return owned;
  }
  static std::string Text(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
  }
  std::string Describe(Handle h) {
    return "at " + Text(ws_->WindowRect(h)) + (ws_->IsZoomed(h) ? ", maximised" : "") +
           (ws_->IsIconic(h) ? ", minimised" : "") + (ws_->IsVisible(h) ? "" : ", hidden");
  }

};


// A rule with state normal on a maximised window un-maximises it, then places the outer
// rectangle exactly (with the frame of the normal window).
TEST_F(X11StatesTest, ARuleWithStateNormalPlacesAMaximisedWindowExactly) {
  settings.Write(Setting::AutoPlace, "ON");
  int n = 0;
  for (const auto& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::string title = UniqueTitle(program.name);
    Handle h = program.start(title);
    ASSERT_NE(h, 0u);
    // Its own size (a manager rounds xterm's to its character cells) at a new place.
    const Rect normal = ws_->WindowRect(h);
    const Rect want = Rect::FromSize(100 + 40 * n, 120 + 30 * n, normal.Width(), normal.Height());
    Maximise(h, n % 2 == 0);
    ++n;
    PlaceRule(title, want);
    Tick();
    EXPECT_TRUE(Eventually([&] { return !ws_->IsZoomed(h) && ws_->WindowRect(h) == want; }))
        << Describe(h) << ", wanted " << Text(want);
  }
}

// Minimise from the Program menu and its undo: a maximised window stays maximised and keeps
// its restore size.
TEST_F(X11StatesTest, MinimiseAndItsUndoKeepAMaximisedWindowMaximised) {
  CommandAndItsUndoKeepMaximised(kCmdMinimise, false, [](Handle h) { return WmState(h) == "Iconic"; });
}

// Minimise All and Hide All and their undo: windows maximised by the user and by the program
// come back maximised, each with its own restore size; a normal one at its rectangle.
TEST_F(X11StatesTest, MinimiseAllAndHideAllAndTheirUndoKeepEachRestoreSize) {
  struct Window {
    Handle h;
    Rect normal;
    bool maximised;
  };
  std::vector<Window> windows;
  for (const auto& program : Programs()) {
    SCOPED_TRACE(program.name);
    for (bool byUser : {true, false}) {
      Handle h = program.start(UniqueTitle(program.name));
      ASSERT_NE(h, 0u);
      windows.push_back({h, ws_->WindowRect(h), true});
      Maximise(h, byUser);
    }
  }
  Handle plain = StartGtk(UniqueTitle("GTK 4 normal"));
  windows.push_back({plain, ws_->WindowRect(plain), false});

  for (int item : {kMinimiseAll, kHideAll}) {
    SCOPED_TRACE(item == kMinimiseAll ? "Minimise All" : "Hide All");
    Tools(item);
    for (const Window& w : windows)
      EXPECT_TRUE(Eventually([&] { return WmState(w.h) == "Iconic" || IsWithdrawn(w.h); })) << Describe(w.h);
    Tools(item);  // its undo
    for (const Window& w : windows) {
      EXPECT_TRUE(Eventually([&] {
        return WmState(w.h) == "Normal" && (w.maximised ? Maximised(w.h) : ws_->WindowRect(w.h) == w.normal);
      })) << Describe(w.h);
    }
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(Programs()[std::min<std::size_t>(i / 2, 3)].name + std::string(i % 2 ? ", by the program" : ", by the user"));
    if (windows[i].maximised) ExpectRestoresTo(windows[i].h, windows[i].normal);
  }
}

// Hide from the Program menu and its undo: a maximised window comes back maximised, with
// its own restore size.
TEST_F(X11StatesTest, HideAndItsUndoKeepAMaximisedWindowMaximised) {
  CommandAndItsUndoKeepMaximised(kCmdHide, true, [](Handle h) { return IsWithdrawn(h); });
}

// A window on the second desktop is listed there, not minimised; Hide and its undo, and
// Minimise All and its undo, leave it on its desktop; Set Focus shows that desktop.
TEST_F(X11StatesTest, AWindowOnTheSecondDesktopStaysThereThroughTheCommands) {
  for (const auto& program : Programs()) {
    SCOPED_TRACE(program.name);
    Handle h = program.start(UniqueTitle(program.name));
    ASSERT_NE(h, 0u);
    const Rect normal = ws_->WindowRect(h);
    ToDesktop(h, 1);
    EXPECT_TRUE(Eventually([&] { return ListedOn(h, "2"); })) << Describe(h);

    Select(h);
    Run(kCmdHide);
    ASSERT_TRUE(Eventually([&] { return IsWithdrawn(h); })) << Describe(h);
    Undo();
    EXPECT_TRUE(Eventually([&] { return ListedOn(h, "2") && ws_->WindowRect(h) == normal; })) << Describe(h);
    ShowDesktop(0);

    Tools(kMinimiseAll);
    EXPECT_TRUE(Eventually([&] { return ws_->IsIconic(h); })) << Describe(h);
    Tools(kMinimiseAll);
    EXPECT_TRUE(Eventually([&] { return ListedOn(h, "2") && ws_->WindowRect(h) == normal; })) << Describe(h);
    EXPECT_TRUE(ShowsDesktop(0)) << "the undo stays on the desktop shown";

    Select(h);
    Run(kCmdSetFocus);
    EXPECT_TRUE(Eventually([&] { return ShowsDesktop(1); }));
    ShowDesktop(0);
  }
}

// A fullscreen window stays fullscreen through Hide and its undo and through Hide All and
// its undo; Restore leaves fullscreen for its own normal rectangle.
TEST_F(X11StatesTest, AFullscreenWindowStaysSoUntilRestored) {
  for (const auto& program : Programs()) {
    SCOPED_TRACE(program.name);
    Handle h = program.start(UniqueTitle(program.name));
    ASSERT_NE(h, 0u);
    const Rect normal = ws_->WindowRect(h);
    Wmctrl(h, "add,fullscreen");
    const Rect screen = ws_->ScreenRect();
    auto fullscreen = [&] { return HasNetState(h, "_NET_WM_STATE_FULLSCREEN") && ws_->WindowRect(h) == screen; };
    ASSERT_TRUE(Eventually(fullscreen)) << Describe(h);
    Select(h);
    Run(kCmdHide);
    ASSERT_TRUE(Eventually([&] { return IsWithdrawn(h); })) << Describe(h);
    Undo();
    EXPECT_TRUE(Eventually(fullscreen)) << "hidden, undone: " << Describe(h);
    Tools(kHideAll);
    ASSERT_TRUE(Eventually([&] { return IsWithdrawn(h); })) << Describe(h);
    Tools(kHideAll);
    EXPECT_TRUE(Eventually(fullscreen)) << "Hide All, undone: " << Describe(h);
    Select(h);
    Run(kCmdRestore);
    EXPECT_TRUE(Eventually([&] {
      return !HasNetState(h, "_NET_WM_STATE_FULLSCREEN") && ws_->WindowRect(h) == normal;
    })) << Describe(h) << ", was " << Text(normal);
  }
}

// Windows a rule hid while they were maximised, offered back at exit by the unload's question
// (answered "Yes To &All"): each comes back maximised, restoring to its own rectangle.
TEST_F(X11StatesTest, HiddenWindowsOfferedBackAtExitComeBackInTheStateTheyHad) {
  settings.Write(Setting::AutoPlace, "ON");
  settings.Write(Setting::AutoHide, "ON");
  struct Window {
    Handle h;
    Rect normal;
  };
  std::vector<Window> windows;
  for (const auto& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::string title = UniqueTitle(program.name);
    Handle h = program.start(title);
    ASSERT_NE(h, 0u);
    windows.push_back({h, ws_->WindowRect(h)});
    Maximise(h, windows.size() % 2 == 1);
    automation->rules.AddAutoPlaceEntry(title);
    automation->rules.WriteField(title, rulekey::kVisible, "1");
  }
  Tick();
  for (const Window& w : windows) {
    EXPECT_TRUE(Eventually([&] { return IsWithdrawn(w.h); })) << Describe(w.h);
    EXPECT_TRUE(InItemData(std::to_string(w.h), core_->lstHidden));
  }

  YesAllNoCancel question(&form);
  int asked = 0;
  question.SetOnShown([&] {
    ++asked;
    question.cmdYes(kAnswerYesToAll)->click();
  });
  HiddenWindows hidden(*core_, question, "");
  EXPECT_TRUE(hidden.RestoreAutoHide());
  EXPECT_EQ(asked, 1) << "asked once, then every window shown";
  for (const Window& w : windows) {
    EXPECT_TRUE(Eventually([&] { return WmState(w.h) == "Normal" && Maximised(w.h); })) << Describe(w.h);
    ExpectRestoresTo(w.h, w.normal);
  }
}

// With a compositor a GTK window draws its shadow in its own window, tells it in
// _GTK_FRAME_EXTENTS, and drops it while maximised: a rule or an undo after such a change
// places the visible rectangle, not the shadow.
TEST_F(X11StatesTest, AGtkWindowThatRedrawsItsShadowComesBackAtItsVisibleRectangle) {
  XClient compositor({"xcompmgr"});
  ASSERT_TRUE(compositor.Started());
  ASSERT_TRUE(Eventually([&] { return CompositorRuns() || compositor.Exited(); }));
  ASSERT_TRUE(CompositorRuns());
  settings.Write(Setting::AutoPlace, "ON");
  const std::string title = UniqueTitle("GTK 4 shadowed");
  Handle h = StartGtk(title);
  ASSERT_NE(h, 0u);
  if (XProp(0, "_NET_SUPPORTED").find("_GTK_FRAME_EXTENTS") != std::string::npos) {
    EXPECT_TRUE(Eventually([&] { return XProp(h, "_GTK_FRAME_EXTENTS").find(" = ") != std::string::npos; }))
        << "the manager takes client-side shadows, and GTK drew none";
  }
  const Rect want = Rect::FromSize(164, 142, 532, 371);
  PlaceRule(title, want);
  Maximise(h, true);
  Tick();
  EXPECT_TRUE(Eventually([&] { return !ws_->IsZoomed(h) && ws_->WindowRect(h) == want; })) << Describe(h);

  for (int item : {kMinimiseAll, kHideAll}) {
    SCOPED_TRACE(item == kMinimiseAll ? "Minimise All" : "Hide All");
    Tools(item);
    ASSERT_TRUE(Eventually([&] { return WmState(h) == "Iconic" || IsWithdrawn(h); })) << Describe(h);
    Tools(item);
    EXPECT_TRUE(Eventually([&] { return WmState(h) == "Normal" && ws_->WindowRect(h) == want; })) << Describe(h);
  }
}

// With a compositor, a maximised GTK window hidden and brought back by the undo of Hide
// comes back maximised and restores to its own visible rectangle, not one less its shadow.
TEST_F(X11StatesTest, AShadowedGtkWindowHiddenWhileMaximisedKeepsItsRestoreSize) {
  XClient compositor({"xcompmgr"});
  ASSERT_TRUE(compositor.Started());
  ASSERT_TRUE(Eventually([&] { return CompositorRuns() || compositor.Exited(); }));
  ASSERT_TRUE(CompositorRuns());
  const std::vector<Program> gtk = {{"GTK 3", [this](const std::string& t) { return StartGtk3(t); }},
                                    {"GTK 4", [this](const std::string& t) { return StartGtk(t); }}};
  for (const auto& program : gtk) {
    SCOPED_TRACE(program.name);
    Handle h = program.start(UniqueTitle(program.name + std::string(" shadowed")));
    ASSERT_NE(h, 0u);
    const Rect normal = ws_->WindowRect(h);
    Maximise(h, true);
    Select(h);
    Run(kCmdHide);
    ASSERT_TRUE(Eventually([&] { return IsWithdrawn(h); })) << Describe(h);
    Undo();
    EXPECT_TRUE(Eventually([&] { return WmState(h) == "Normal" && Maximised(h); })) << Describe(h);
    ExpectRestoresTo(h, normal);
  }
}

}  // namespace
}  // namespace tess::test
