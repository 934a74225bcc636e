// The window commands and Minimise All / Hide All against real clients (xterm, xlogo) under a
// real window manager on Xvfb. Run by scripts/test-desktop; skipped without a display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <functional>
#include <map>
#include <memory>

#include "inventory/Core.h"
#include "inventory/IconCache.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "operations/RecordingPorts.h"
#include "operations/WindowCommands.h"
#include "support/X11CoreFixture.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::test {
namespace {

constexpr AllCommand kMin = AllCommand::MinimiseAll;
constexpr AllCommand kHide = AllCommand::HideAll;

// Adds the command objects to the X11 fixture; both work on its core and task list. The window
// manager answers requests in its own time, so the tests poll with Eventually instead of checking
// once after a command.
class X11OperationsTest : public X11CoreTest {
 protected:
  void SetUp() override {
    X11CoreTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function. Without this
    // test the lines below would go on to use a core that may not have been made.
    if (IsSkipped() || HasFatalFailure()) return;
    commands_ = std::make_unique<WindowCommands>(*core_, *tasks_);
    all_ = std::make_unique<AllWindows>(*core_, *tasks_, menus);
  }

  // Reloads the list first, since a client just started has no row yet, then looks for the handle
  // as decimal text. A window that is not listed fails the test but does not stop it.
  void Select(Handle h) {
    core_->ListMode = "Visible";
    tasks_->RefreshTaskList();
    for (int i = 0; i < core_->lvMain.Count(); ++i)
      if (core_->lvMain.Item(i).handle == std::to_string(h)) return core_->lvMain.Select(i);
    ADD_FAILURE() << "window " << h << " is not listed";
  }
  // The two directions are separate states, and a window stretched in just one of them does not
  // count as maximised.
  bool Maximised(Handle h) {
    return HasNetState(h, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           HasNetState(h, "_NET_WM_STATE_MAXIMIZED_HORZ");
  }
  bool PlainNormal(Handle h) { return WmState(h) == "Normal" && !Maximised(h); }

  // Declared before all_, which is given it: members are destroyed in reverse order, so all_ goes
  // first.
  RecordingMenus menus;
  std::unique_ptr<WindowCommands> commands_;
  std::unique_ptr<AllWindows> all_;
};

// The map state of every root child the window manager's own client created (told by the
// resource base of its check window's id) that frames no other client's window, read on a
// connection of the test's own.
class ManagerWindows {
 public:
  ManagerWindows() : c_(xcb_connect(nullptr, nullptr), xcb_disconnect) {}
  // Empty when no manager runs (or it died: its windows went with its connection).
  std::map<Handle, uint8_t> MapStates() {
    xcb_connection_t* c = c_.get();
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Atom names are sent with their length, so the closing zero of the array is left out by
    // sizeof name - 1.
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    auto* check = atom ? xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)
                       : nullptr;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    std::map<Handle, uint8_t> out;
    // Four bytes are exactly one window id. A missing or empty property, or a failed query, leaves
    // the map empty.
    if (check && tree && xcb_get_property_value_length(check) == 4) {
      // The mask marks the bits a client may choose for its ids; the rest identify the client.
      // With a mask of 0x1fffff the id 0x60000a gives the base 0x600000, which any other id from
      // that client shares.
      const uint32_t bits = ~xcb_get_setup(c)->resource_id_mask;
      const uint32_t base = *static_cast<const uint32_t*>(xcb_get_property_value(check)) & bits;
      const xcb_window_t* kids = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        // Frames around program windows are left out because minimising and hiding rightly change
        // them; what stays are the windows the commands must not touch.
        if ((kids[i] & bits) != base || HoldsOthers(kids[i], bits, base, 3)) continue;
        // The window may have been destroyed since the tree was read. The reply is then null, the
        // window is left out, and free accepts the null.
        auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
        if (attrs) out[kids[i]] = attrs->map_state;
        free(attrs);
      }
    }
    // Replies from xcb belong to the caller. Those that failed are null, which free ignores.
    free(atom);
    free(check);
    free(tree);
    return out;
  }

 private:
  // Searches downwards and stops at the first window of another client. A depth of 3 covers four
  // levels below w, since the children are looked at even when depth has reached 0. A window that
  // has vanished counts as holding nothing.
  bool HoldsOthers(xcb_window_t w, uint32_t bits, uint32_t base, int depth) {
    auto* tree = xcb_query_tree_reply(c_.get(), xcb_query_tree(c_.get(), w), nullptr);
    bool others = false;
    if (tree) {
      const xcb_window_t* kids = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree) && !others; ++i)
        others = (kids[i] & bits) != base || (depth > 0 && HoldsOthers(kids[i], bits, base, depth - 1));
    }
    free(tree);
    return others;
  }

  // The connection is closed by the deleter given in the constructor.
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c_;
};

TEST_F(X11OperationsTest, MinimiseIconifiesAndItsUndosRestoreAndIconifyAgain) {
  Handle h = StartXterm(UniqueTitle("Terminal"));
  Select(h);
  commands_->Run(kCmdMinimise);
  EXPECT_TRUE(Eventually([&] { return WmState(h) == "Iconic"; }));
  commands_->UndoLastCommand();
  EXPECT_TRUE(Eventually([&] { return PlainNormal(h); }));
  // The first undo left the opposite record behind, so this one iconifies again.
  commands_->UndoLastCommand();
  EXPECT_TRUE(Eventually([&] { return WmState(h) == "Iconic"; }));
}

TEST_F(X11OperationsTest, HideWithdrawsAndItsUndoMapsTheWindowAgain) {
  Handle h = StartXterm(UniqueTitle("Terminal"));
  Select(h);
  commands_->Run(kCmdHide);
  EXPECT_TRUE(Eventually([&] {
    // Kept in a variable so that begin and end belong to the same list; it is fetched anew at each
    // poll.
    auto clients = ClientList();
    return IsWithdrawn(h) && std::find(clients.begin(), clients.end(), h) == clients.end();
  })) << "withdrawn and out of the client list";
  commands_->UndoLastCommand();
  EXPECT_TRUE(Eventually([&] {
    auto clients = ClientList();
    return PlainNormal(h) && std::find(clients.begin(), clients.end(), h) != clients.end();
  }));
  EXPECT_EQ(commands_->Undo().code, kUndoUnhide);
}

TEST_F(X11OperationsTest, MaximiseAndItsUndo) {
  Handle h = StartXlogo(UniqueTitle("Logo"));
  Select(h);
  commands_->Run(kCmdMaximise);
  EXPECT_TRUE(Eventually([&] { return Maximised(h); }));
  commands_->UndoLastCommand();
  EXPECT_TRUE(Eventually([&] { return PlainNormal(h); }));
}

TEST_F(X11OperationsTest, OnTopRaisesAboveAndItsUndoLowersToTheBottom) {
  Handle other = StartXlogo(UniqueTitle("Other"), "200x200+140+110");
  Handle h = StartXterm(UniqueTitle("Terminal"));
  // Puts the other window on top and waits for it, so that h being last in the stacking list later
  // can only be the work of On Top.
  ws_->BringWindowToTop(other);
  ASSERT_TRUE(Eventually([&] { return ClientStacking().back() == other; }));

  Select(h);
  commands_->Run(kCmdOnTop);
  EXPECT_TRUE(Eventually([&] {
    return HasNetState(h, "_NET_WM_STATE_ABOVE") && ClientStacking().back() == h;
  }));
  // Both effects have to go: the above state is dropped and the window moves to the front of the
  // list, which is its lowest place.
  commands_->UndoLastCommand();  // undoing On Top sends it to the bottom
  EXPECT_TRUE(Eventually([&] {
    return !HasNetState(h, "_NET_WM_STATE_ABOVE") && ClientStacking().front() == h;
  }));
  EXPECT_EQ(commands_->Undo().code, kUndoAtBottom);
}

TEST_F(X11OperationsTest, CentreMovesTheOuterRectangleToTheScreensMiddle) {
  Handle h = StartXlogo(UniqueTitle("Logo"), "201x150+20+30");
  Rect before = ws_->WindowRect(h);
  Rect screen = ws_->ScreenRect();
  // Uses the same CentredOffset helper for both axes and keeps the size, so this test is about
  // where the framed window really lands; the rounding is checked with fixed numbers in
  // WindowCommandsTest.
  Rect expected = Rect::FromSize(CentredOffset(screen.Width(), before.Width()),
                                 CentredOffset(screen.Height(), before.Height()),
                                 before.Width(), before.Height());
  Select(h);
  commands_->Run(kCmdCentre);
  EXPECT_TRUE(Eventually([&] { return ws_->WindowRect(h) == expected; }))
      << "now at " << ws_->WindowRect(h).left << "," << ws_->WindowRect(h).top;
}

TEST_F(X11OperationsTest, RenameSetsTheTitleAndUndoPutsItBack) {
  std::string title = UniqueTitle("Terminal");
  Handle h = StartXterm(title);
  Select(h);
  // The two escaped bytes are a u with diaeresis in UTF-8, to show that a title beyond ASCII
  // survives. The blank after them also ends the hex escape.
  const std::string renamed = "Renamed \xc3\xbc " + title;
  EXPECT_TRUE(commands_->AfterLabelEdit(renamed));
  EXPECT_TRUE(Eventually([&] { return NetWmName(h) == renamed; }));
  commands_->UndoLastCommand();
  EXPECT_TRUE(Eventually([&] { return NetWmName(h) == title; }));
}

TEST_F(X11OperationsTest, CloseAsksPolitelyAndTheClientEndsItself) {
  Handle h = StartXlogo(UniqueTitle("Logo"));
  Select(h);
  commands_->Run(kCmdClose);
  EXPECT_TRUE(Eventually([&] { return ClientNo(0).Exited(); }));
  // xlogo leaves with status 0 on WM_DELETE_WINDOW; a killed client would lose its connection.
  EXPECT_TRUE(WIFEXITED(ClientNo(0).ExitStatus()));
  // Means something only because the check above found a normal exit; for a process ended by a
  // signal the value says nothing.
  EXPECT_EQ(WEXITSTATUS(ClientNo(0).ExitStatus()), 0);
}

TEST_F(X11OperationsTest, MinimiseAllAndItsUndoOnRealClients) {
  Handle zoomed = StartXterm(UniqueTitle("Terminal"));
  Handle normal = StartXlogo(UniqueTitle("Logo"), "180x160+600+200");
  Handle iconic = StartXlogo(UniqueTitle("Iconic"), "180x160+300+500");
  ws_->ShowWindow(zoomed, ShowCommand::ShowMaximized);
  ws_->ShowWindow(iconic, ShowCommand::ShowMinimized);
  // The command saves the state it finds, so the windows must have settled first; otherwise the
  // maximised one could be saved as normal.
  ASSERT_TRUE(Eventually([&] { return Maximised(zoomed) && WmState(iconic) == "Iconic"; }));
  const Rect normalRect = ws_->WindowRect(normal);

  all_->ToolsItemClick(kMin);
  EXPECT_TRUE(Eventually([&] {
    return WmState(zoomed) == "Iconic" && WmState(normal) == "Iconic";
  }));
  std::vector<Handle> saved;
  for (const auto& s : all_->Set(kMin).Items()) saved.push_back(s.handle);
  // Other tests' clients may still be on the desktop: ours must be among the saved.
  EXPECT_THAT(saved, ::testing::IsSupersetOf({zoomed, normal}));
  // It was iconic beforehand, so it is not saved, and the undo further down has no reason to open
  // it.
  EXPECT_THAT(saved, ::testing::Not(::testing::Contains(iconic)));

  // The same menu item works both ways: the first click minimises and saves the set, the second
  // brings that set back.
  all_->ToolsItemClick(kMin);
  EXPECT_TRUE(Eventually([&] {
    return WmState(zoomed) == "Normal" && Maximised(zoomed) && PlainNormal(normal) &&
           ws_->WindowRect(normal) == normalRect;
  })) << "the maximised window comes back maximised, the other at its rectangle";
  EXPECT_EQ(WmState(iconic), "Iconic");
}

// The process of the running window manager, told by its check window's client; 0 if none.
pid_t ManagerPid(WindowSystem& ws) {
  const std::string check = XProp(0, "_NET_SUPPORTING_WM_CHECK");
  const auto hex = check.find("0x");
  if (hex == std::string::npos) return 0;
  const Handle window = static_cast<Handle>(std::strtoul(check.c_str() + hex, nullptr, 16));
  return ws.Query({window}, kPid).front().pid;
}

// The undo given while the manager has not carried out Minimise All yet (it is held still
// meanwhile): the windows it iconifies after the undo was given still come back.
TEST_F(X11OperationsTest, UndoOfMinimiseAllBeforeTheManagerCarriedItOut) {
  Handle first = StartXlogo(UniqueTitle("Early"), "180x160+100+150");
  Handle second = StartXlogo(UniqueTitle("Early"), "180x160+400+150");
  const pid_t manager = ManagerPid(*ws_);
  if (manager <= 0) GTEST_SKIP() << "the manager's process is not known";
  ASSERT_EQ(kill(manager, SIGSTOP), 0);
  all_->ToolsItemClick(kMin);
  std::thread resume([manager] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(manager, SIGCONT);
  });
  all_->ToolsItemClick(kMin);
  resume.join();
  EXPECT_TRUE(Eventually([&] { return PlainNormal(first) && PlainNormal(second); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // nothing iconifies them later
  EXPECT_TRUE(PlainNormal(first) && PlainNormal(second));
}

TEST_F(X11OperationsTest, HideAllWithdrawsAndItsUndoBringsAMaximisedWindowBackMaximised) {
  Handle zoomed = StartXlogo(UniqueTitle("Zoomed"));
  Handle normal = StartXterm(UniqueTitle("Terminal"));
  ws_->ShowWindow(zoomed, ShowCommand::ShowMaximized);
  ASSERT_TRUE(Eventually([&] { return Maximised(zoomed); }));
  // Taken before hiding, because withdrawing and mapping again must not shift or resize the
  // window.
  const Rect normalRect = ws_->WindowRect(normal);

  all_->ToolsItemClick(kHide);
  EXPECT_TRUE(Eventually([&] { return IsWithdrawn(zoomed) && IsWithdrawn(normal); }));
  all_->ToolsItemClick(kHide);
  EXPECT_TRUE(Eventually([&] {
    return Maximised(zoomed) && PlainNormal(normal) && ws_->WindowRect(normal) == normalRect;
  })) << "zoomed maximised " << Maximised(zoomed) << ", normal plain " << PlainNormal(normal)
      << ", normal at " << ws_->WindowRect(normal).left << "," << ws_->WindowRect(normal).top
      << " " << ws_->WindowRect(normal).Width() << "x" << ws_->WindowRect(normal).Height()
      << " (was " << normalRect.left << "," << normalRect.top << " " << normalRect.Width() << "x"
      << normalRect.Height() << ")";
}

// The manager's own windows (bars, edges, its check window) and the panels are the desktop:
// Minimise All and Hide All and their undo leave them as they were, the manager keeps
// running, and every program's window comes back.
TEST_F(X11OperationsTest, MinimiseAllAndHideAllLeaveTheManagerAndThePanelsAlone) {
  ManagerWindows manager;
  XClient tray({"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "90",
                "--height", "20", "--SetDockType", "true", "--SetPartialStrut", "true"});
  // Zero is never a window id in X, so it can mean "not found yet". The panel is recognised by the
  // width of 90 asked for above, as other docks may be on the screen.
  Handle dock = 0;
  ASSERT_TRUE(Eventually([&] {
    for (const DockInfo& d : ws_->Docks())
      if (WmState(d.handle) == "Normal" && d.rect.Width() == 90) dock = d.handle;
    return dock != 0;
  })) << "trayer's panel never appeared";
  Handle term = StartXterm(UniqueTitle("Terminal"));
  Handle logo = StartXlogo(UniqueTitle("Logo"), "180x160+600+200");
  // Taken with both programs open and before the first click, to serve as the yardstick for each
  // later step.
  const auto before = manager.MapStates();
  ASSERT_FALSE(before.empty()) << "no window manager runs";
  auto desktopAsBefore = [&](const char* step) {
    SCOPED_TRACE(step);
    // Only those it had before: a manager may open windows of its own meanwhile (Metacity
    // draws each iconify and each map as a window of its own that shrinks or grows for a few
    // hundred milliseconds and is destroyed; never listed, as the manager's own).
    const auto now = manager.MapStates();
    // Walks the old windows, not the new ones, so an additional window is ignored while a missing
    // or changed one fails.
    for (const auto& [w, state] : before) {
      auto it = now.find(w);
      EXPECT_TRUE(it != now.end() && it->second == state) << "the manager's window " << w << " changed (or it died)";
    }
    EXPECT_EQ(WmState(dock), "Normal") << "the panel was touched";
    EXPECT_FALSE(HasNetState(dock, "_NET_WM_STATE_HIDDEN"));
  };
  // The undo is waited for in each round, so Hide All starts from normal windows again and not
  // from a half-finished Minimise All.
  for (AllCommand command : {kMin, kHide}) {
    all_->ToolsItemClick(command);
    auto gone = [&](Handle h) { return command == kMin ? WmState(h) == "Iconic" : IsWithdrawn(h); };
    ASSERT_TRUE(Eventually([&] { return gone(term) && gone(logo); }));
    for (const auto& saved : all_->Set(command).Items()) EXPECT_NE(saved.handle, dock);
    desktopAsBefore(command == kMin ? "Minimise All" : "Hide All");
    all_->ToolsItemClick(command);
    EXPECT_TRUE(Eventually([&] { return PlainNormal(term) && PlainNormal(logo); }))
        << "every window back after the undo";
    desktopAsBefore(command == kMin ? "its undo" : "the undo of Hide All");
  }
}

// Maximised by the user (a pager's request, as wmctrl sends it) or by this program: after
// Minimise, Minimise All or Hide All and their undo the window is maximised again, and the
// user's restore brings back its own size, not the screen's.
TEST_F(X11OperationsTest, UndoKeepsTheRestoreSizeOfAMaximisedWindowWhoeverMaximisedIt) {
  struct Case {
    const char* name;
    // Decides who maximises: wmctrl asking the manager from outside, or this program through its
    // own window system.
    bool byUser;
    // away takes the window off the screen and back undoes it. Both receive the handle, though the
    // all-window variants and the single undo ignore it.
    std::function<void(Handle)> away, back;
  };
  // The returned function runs long after this call has ended, so the command number is captured
  // by value.
  auto single = [this](int command) {
    return [this, command](Handle h) {
      Select(h);
      commands_->Run(command);
    };
  };
  auto undoSingle = [this](Handle) { commands_->UndoLastCommand(); };
  // Serves as away and as back alike, since a second click on the item is its undo.
  auto all = [this](AllCommand which) {
    return [this, which](Handle) { all_->ToolsItemClick(which); };
  };
  // Waits until the tool has ended, not until the manager has acted on the request; callers poll
  // for the effect themselves.
  auto wmctrl = [this](Handle h, const char* change) {
    XClient run({"wmctrl", "-i", "-r", std::to_string(h), "-b", change});
    EXPECT_TRUE(Eventually([&] { return run.Exited(); }));
  };
  const std::vector<Case> cases = {
      {"Minimise, maximised by the program", false, single(kCmdMinimise), undoSingle},
      {"Minimise All, maximised by the user", true, all(kMin), all(kMin)},
      {"Hide All, maximised by the user", true, all(kHide), all(kHide)},
      {"Hide All, maximised by the program", false, all(kHide), all(kHide)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = StartXterm(UniqueTitle("Terminal"));
    // The size before maximising, which the restore at the end has to bring back.
    const Rect normal = ws_->WindowRect(h);
    if (c.byUser) wmctrl(h, "add,maximized_vert,maximized_horz");
    else ws_->ShowWindow(h, ShowCommand::ShowMaximized);
    // The state may be announced before the window has grown. Waiting for the width too keeps the
    // next command from meeting a window that is maximised in name only.
    ASSERT_TRUE(Eventually([&] { return Maximised(h) && ws_->WindowRect(h).Width() > normal.Width(); }));

    c.away(h);
    // One check serves all the cases: minimising ends in Iconic, hiding in a withdrawn window.
    ASSERT_TRUE(Eventually([&] { return WmState(h) == "Iconic" || IsWithdrawn(h); }));
    c.back(h);
    EXPECT_TRUE(Eventually([&] { return WmState(h) == "Normal" && Maximised(h); }));

    // The request goes to the manager and bypasses this program, so the size that returns is the
    // one the manager remembers. Had the undo mapped the window at its maximised size as if that
    // were normal, it would show here.
    wmctrl(h, "remove,maximized_vert,maximized_horz");
    EXPECT_TRUE(Eventually([&] { return !Maximised(h) && ws_->WindowRect(h) == normal; }))
        << "restored to " << ws_->WindowRect(h).Width() << "x" << ws_->WindowRect(h).Height() << ", was "
        << normal.Width() << "x" << normal.Height();
  }
}

}  // namespace
}  // namespace tess::test
