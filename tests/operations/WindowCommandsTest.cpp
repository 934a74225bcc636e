/*
 * Runs the window commands against a fake desktop and checks the window's state, the calls made,
 * the list reloads and the undo record. A test opens windows, selects a row, then runs a menu
 * command, which acts on the selected row. Undo works from the recorded handle instead, and for
 * the reversible commands it records its own opposite, so a second undo repeats the command. Other
 * tests cover centring on one or two screens, copying, and windows that vanish or fail in the
 * middle of a command.
 */
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "OperationsFixture.h"

namespace tess::test {
namespace {

using WindowCommandsTest = OperationsTest;

TEST_F(WindowCommandsTest, RestoreReloadsTheListOnlyWhenTheWindowWasHidden) {
  Handle minimised = Open("Minimised editor");
  Handle hidden = Open("Hidden tool");
  ws.ShowWindow(minimised, ShowCommand::ShowMinimized);
  ws.ShowWindow(hidden, ShowCommand::Hide);

  SelectWindow(minimised);
  int before = Reloads();
  commands.Run(kCmdRestore);
  EXPECT_FALSE(ws.IsIconic(minimised));
  EXPECT_EQ(Reloads(), before) << "a minimised window is visible: no reload";
  EXPECT_EQ(core.lvMain.Selected(), RowOf(minimised));

  // The hidden window is found in the Invisible list only, so the selection is made there; once
  // restored it has no row in that list.
  SelectWindow(hidden, "Invisible");
  before = Reloads();
  commands.Run(kCmdRestore);
  EXPECT_TRUE(ws.IsVisible(hidden));
  EXPECT_EQ(Reloads(), before + 1);
  EXPECT_EQ(RowOf(hidden), -1) << "the Invisible list no longer shows it";

  // Restore is recorded, but its undo does nothing and keeps the record.
  EXPECT_EQ(commands.Undo().code, kUndoRestore);
  EXPECT_TRUE(ui.undoEnabled);
  // Drops the calls made by the restore, so whatever is listed afterwards would come from the
  // undo.
  ws.ClearCalls();
  commands.UndoLastCommand();
  EXPECT_TRUE(ws.Calls().empty());
  // The record names the hidden tool, the later of the two restores: there is one record, not a
  // history.
  EXPECT_EQ(commands.Undo(), (UndoRecord{kUndoRestore, "Hidden tool", "", hidden}));
}

// Each command, its first undo and the undo of the undo, as the window shows them.
struct UndoChain {
  const char* name;
  int command;
  // The code stored by the command, and the one stored by undoing it. Undoing a second time brings
  // back the first.
  std::int16_t recorded, afterUndo;
  std::function<bool(FakeDesktop&, Handle)> commandState;
  std::function<bool(FakeDesktop&, Handle)> undoneState;
};

// Visible and neither minimised nor maximised, the state that undoing Hide, Minimise or Maximise
// must lead back to.
bool Normal(FakeDesktop& ws, Handle h) {
  return ws.IsVisible(h) && !ws.IsIconic(h) && !ws.IsZoomed(h);
}

class UndoChainTest : public OperationsTest, public ::testing::WithParamInterface<UndoChain> {};

TEST_P(UndoChainTest, UndoTwicePutsTheWindowBackWhereTheCommandLeftIt) {
  const UndoChain& c = GetParam();
  Handle h = Open("Target");
  // A second window is needed because with one alone the front and the back of the stack would be
  // the same window.
  Open("Other");
  SelectWindow(h);
  // Cleared first, so that finding it set below proves that the command did it.
  ui.undoEnabled = false;

  commands.Run(c.command);
  EXPECT_TRUE(c.commandState(ws, h));
  EXPECT_EQ(commands.Undo(), (UndoRecord{c.recorded, "Target", "", h}));
  EXPECT_TRUE(ui.undoEnabled);

  commands.EditMenu(kEditUndo);
  EXPECT_TRUE(c.undoneState(ws, h));
  EXPECT_EQ(commands.Undo().code, c.afterUndo);

  commands.EditMenu(kEditUndo);
  EXPECT_TRUE(c.commandState(ws, h));
  EXPECT_EQ(commands.Undo().code, c.recorded);
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoChainTest,
    ::testing::Values(
        UndoChain{"Hide", kCmdHide, kUndoHide, kUndoUnhide,
                  [](FakeDesktop& ws, Handle h) { return !ws.IsVisible(h); }, Normal},
        UndoChain{"Minimise", kCmdMinimise, kUndoMinimise, kUndoUnminimise,
                  [](FakeDesktop& ws, Handle h) { return ws.IsIconic(h); }, Normal},
        UndoChain{"Maximise", kCmdMaximise, kUndoMaximise, kUndoUnmaximise,
                  [](FakeDesktop& ws, Handle h) { return ws.IsZoomed(h); }, Normal},
        // Undoing On Top sends the window to the bottom, not merely out of the top layer.
        UndoChain{"OnTop", kCmdOnTop, kUndoOnTop, kUndoAtBottom,
                  [](FakeDesktop& ws, Handle h) { return ws.TopLevelWindows().front() == h; },
                  [](FakeDesktop& ws, Handle h) { return ws.TopLevelWindows().back() == h; }},
        UndoChain{"AtBottom", kCmdAtBottom, kUndoAtBottom, kUndoOnTop,
                  [](FakeDesktop& ws, Handle h) { return ws.TopLevelWindows().back() == h; },
                  [](FakeDesktop& ws, Handle h) { return ws.TopLevelWindows().front() == h; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommandsTest, HideAndItsUndoReloadTheList) {
  Handle h = Open("Target");
  SelectWindow(h);
  int before = Reloads();
  commands.Run(kCmdHide);
  // Hiding changes which windows belong in the visible list, so the command, its undo and the undo
  // of that each reload once.
  EXPECT_EQ(Reloads(), before + 1);
  EXPECT_EQ(RowOf(h), -1);
  commands.UndoLastCommand();
  EXPECT_EQ(Reloads(), before + 2);
  EXPECT_GE(RowOf(h), 0);
  commands.UndoLastCommand();
  EXPECT_EQ(Reloads(), before + 3);
  EXPECT_EQ(RowOf(h), -1);
}

TEST_F(WindowCommandsTest, CommandsUseTheExactFacadeCalls) {
  Handle h = Open("Target");
  SelectWindow(h);
  struct Case {
    int command;
    std::string op;
    std::vector<int> args;
  };
  // Only the first call of each command is compared; a command may make more calls after it.
  std::vector<Case> cases = {
      {kCmdOnTop, "SetWindowPos", {static_cast<int>(ZOrder::TopMost), 0}},
      {kCmdAtBottom, "SetWindowPos", {static_cast<int>(ZOrder::Bottom), 1}},
      {kCmdSetFocus, "BringWindowToTop", {}},
      {kCmdMinimise, "ShowWindow", {2}},
      {kCmdRestore, "ShowWindow", {1}},
      {kCmdMaximise, "ShowWindow", {3}},
  };
  for (const Case& c : cases) {
    ws.ClearCalls();
    commands.Run(c.command);
    ASSERT_FALSE(ws.Calls().empty()) << c.command;
    EXPECT_EQ(ws.Calls().front().op, c.op) << c.command;
    EXPECT_EQ(ws.Calls().front().handle, h) << c.command;
    EXPECT_EQ(ws.Calls().front().args, c.args) << c.command;
  }
  // These indexes stand for no command, so Run must reach the desktop for none of them.
  for (int separator : {2, 6, 10, 12, -1}) {
    ws.ClearCalls();
    commands.Run(separator);
    EXPECT_TRUE(ws.Calls().empty()) << separator;
  }
}

TEST_F(WindowCommandsTest, CentreFocusAndCloseKeepThePreviousUndoRecord) {
  Handle h = Open("Target");
  Handle other = Open("Other");
  SelectWindow(h);
  commands.Run(kCmdMinimise);
  // A copy, so that the later commands are compared with the record as it was, not with itself.
  const UndoRecord minimised = commands.Undo();

  commands.Run(kCmdCentre);
  EXPECT_EQ(commands.Undo(), minimised);
  commands.Run(kCmdSetFocus);
  EXPECT_EQ(commands.Undo(), minimised);

  SelectWindow(other);
  int before = Reloads();
  // Closing is a request that the other program handles in its own time; reloading before pending
  // messages have run could list the window again.
  commands.Run(kCmdClose);
  EXPECT_EQ(ws.CloseRequests(other), 1);
  EXPECT_GE(loop.yields, 1) << "pending messages run before the reload";
  EXPECT_EQ(Reloads(), before + 1);
  EXPECT_EQ(RowOf(other), -1);
  EXPECT_EQ(commands.Undo(), minimised);

  // The record still names the first window, although another row was selected and closed since.
  commands.UndoLastCommand();
  EXPECT_TRUE(Normal(ws, h)) << "Undo after them reverses the minimise";
}

TEST_F(WindowCommandsTest, RenameByLabelEditAndItsDoubleUndo) {
  Handle h = Open("Alpha");
  SelectWindow(h);
  int before = Reloads();

  EXPECT_FALSE(commands.AfterLabelEdit("")) << "an empty text cancels";
  EXPECT_EQ(ws.Title(h), "Alpha");
  EXPECT_EQ(commands.Undo().code, kUndoNothing);
  EXPECT_FALSE(ui.undoEnabled);

  EXPECT_TRUE(commands.AfterLabelEdit("Beta"));
  EXPECT_EQ(ws.Title(h), "Beta");
  // The row's text is changed in place, which is why the count of reloads stays the same.
  EXPECT_EQ(core.lvMain.Item(core.lvMain.Selected()).text, "Beta");
  EXPECT_EQ(Reloads(), before) << "a rename does not reload";
  EXPECT_EQ(commands.Undo(), (UndoRecord{kUndoRename, "Alpha", "Beta", h}));

  commands.UndoLastCommand();
  EXPECT_EQ(ws.Title(h), "Alpha");
  EXPECT_EQ(core.lvMain.Item(RowOf(h)).text, "Alpha");
  // The record holds the old text first and the new one second. Undo swaps them, so the next undo
  // turns Alpha into Beta again.
  EXPECT_EQ(commands.Undo(), (UndoRecord{kUndoRename, "Beta", "Alpha", h}));

  commands.UndoLastCommand();
  EXPECT_EQ(ws.Title(h), "Beta");
}

// The editor opened and left as it was: nothing is written to the other program's window,
// and Undo still reverses the command before.
TEST_F(WindowCommandsTest, ARenameThatChangesNothingWritesNothingAndKeepsTheUndo) {
  Handle h = Open("Alpha");
  SelectWindow(h);
  commands.Run(kCmdMinimise);
  const UndoRecord minimised = commands.Undo();
  ws.ClearCalls();
  EXPECT_FALSE(commands.AfterLabelEdit("Alpha"));
  // Reading the title is allowed; only a write to it would break the rule.
  for (const auto& call : ws.Calls()) EXPECT_NE(call.op, "SetTitle");
  EXPECT_EQ(commands.Undo(), minimised);
  commands.UndoLastCommand();
  EXPECT_TRUE(Normal(ws, h));
}

TEST_F(WindowCommandsTest, CentringRoundsHalvesToTheEvenPixel) {
  struct Case {
    int width, height, x, y;
  };
  // 1024 x 768 screen: (1024 - 501) / 2 = 261.5 -> 262; (1024 - 503) / 2 = 260.5 -> 260.
  for (Case c : {Case{501, 300, 262, 234}, Case{503, 301, 260, 234}, Case{500, 303, 262, 232},
                 Case{1027, 771, -2, -2}, Case{1025, 769, 0, 0}}) {
    Handle h = Open("Window", Rect::FromSize(7, 9, c.width, c.height));
    commands.CentreWindow(h);
    EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(c.x, c.y, c.width, c.height)) << c.width;
  }
  // The screen is read again on every call.
  ws.SetScreen(800, 600);
  Handle h = Open("Window", Rect::FromSize(0, 0, 501, 301));
  commands.CentreWindow(h);
  EXPECT_EQ(ws.WindowRect(h).left, 150);  // 149.5 -> 150
  EXPECT_EQ(ws.WindowRect(h).top, 150);   // 149.5 -> 150
}

TEST_F(WindowCommandsTest, CentreUsesTheHeadHoldingMostOfTheWindow) {
  ws.SetMonitors({{Rect::FromSize(0, 0, 1024, 768), true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  struct Case {
    Rect from;
    Point to;
  };
  // Centred on the left head a 400 x 300 window lands at (1024 - 400) / 2 = 312 and (768 - 300) /
  // 2 = 234; on the right one at 1024 + (1280 - 400) / 2 = 1464 and (1024 - 300) / 2 = 362. The
  // window starting at 900 has 124 columns on the left head and 276 on the right; the one starting
  // at 800 has 224 and 176.
  for (Case c : {Case{Rect::FromSize(10, 10, 400, 300), {312, 234}},
                 Case{Rect::FromSize(900, 10, 400, 300), {1464, 362}},   // mostly on the right
                 Case{Rect::FromSize(800, 500, 400, 300), {312, 234}},   // mostly on the left
                 Case{Rect::FromSize(2500, 10, 400, 300), {1464, 362}}}) {  // off both: the nearer
    Handle h = Open("Window", c.from);
    commands.CentreWindow(h);
    EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(c.to.x, c.to.y, 400, 300)) << c.from.left;
  }
}

TEST_F(WindowCommandsTest, CentreAfterAHeadWasRemovedUsesTheHeadsThatRemain) {
  const Rect left = Rect::FromSize(0, 0, 1024, 768);
  ws.SetMonitors({{left, true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  Handle h = Open("Window", Rect::FromSize(900, 10, 400, 300));
  commands.CentreWindow(h);
  ASSERT_EQ(ws.WindowRect(h), Rect::FromSize(1464, 362, 400, 300));
  // The window now lies wholly outside what is left of the desktop. The heads must be read again
  // on each call, or it would be centred where no screen is.
  ws.SetMonitors({{left, true}});
  commands.CentreWindow(h);
  EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(312, 234, 400, 300));
}

TEST_F(WindowCommandsTest, CopyPutsTheSelectedRowsColumnsOnTheClipboard) {
  core.lvMain.Add({"Calculator", "1234", "SciCalc", "/usr/bin/calc", 0});
  core.lvMain.Select(0);
  struct Case {
    int index;
    std::string text;
  };
  // The handle is copied with a leading space, the other columns as they stand.
  for (Case c : {Case{kEditCopyTitle, "Calculator"}, Case{kEditCopyClass, "SciCalc"},
                 Case{kEditCopyPath, "/usr/bin/calc"}, Case{kEditCopyHandle, " 1234"}}) {
    // Set again for each case, so that a copy that did nothing cannot pass on the text of the case
    // before.
    clipboard.text = "untouched";
    commands.EditMenu(c.index);
    EXPECT_EQ(clipboard.text, c.text) << c.index;
  }
}

TEST_F(WindowCommandsTest, AnUntitledOrMissingSelectionDoesNothing) {
  Handle h = Open("Target");
  // The handle belongs to a real window, so a command that looked only at the handle would reach
  // it; the empty title alone must stop it.
  core.lvMain.Add({"", std::to_string(h), "XTerm", "/usr/bin/xterm", 0});
  core.lvMain.Select(0);
  clipboard.text = "untouched";
  for (int command : {kCmdHide, kCmdMinimise, kCmdOnTop, kCmdClose, kCmdCentre})
    commands.Run(command);
  commands.Copy(kEditCopyTitle);
  commands.Copy(kEditCopyHandle);
  EXPECT_TRUE(ws.Calls().empty());
  EXPECT_EQ(commands.Undo().code, kUndoNothing);
  EXPECT_EQ(clipboard.text, "untouched");

  core.lvMain.Select(-1);
  commands.Run(kCmdHide);
  commands.Copy(kEditCopyTitle);
  EXPECT_TRUE(ws.Calls().empty());
  EXPECT_EQ(clipboard.text, "untouched");
}

TEST_F(WindowCommandsTest, UndoWithNothingSelectedStillUndoesAndLeavesTheClipboard) {
  Handle h = Open("Target");
  SelectWindow(h);
  commands.Run(kCmdMaximise);
  // Undo has to go by the handle in the record, as there is no row to read. It shares the Edit
  // menu with the copy commands, and the clipboard check makes sure none of them runs too.
  core.lvMain.Select(-1);
  clipboard.text = "untouched";
  commands.EditMenu(kEditUndo);
  EXPECT_FALSE(ws.IsZoomed(h));
  EXPECT_EQ(clipboard.text, "untouched");
}

TEST_F(WindowCommandsTest, AWindowGoneSinceTheSelectionEndsTheCommandQuietly) {
  Handle h = Open("Short-lived");
  Open("Stays");
  for (int command : {kCmdOnTop, kCmdAtBottom, kCmdSetFocus, kCmdRestore, kCmdCentre,
                      kCmdMinimise, kCmdMaximise, kCmdClose, kCmdHide}) {
    SelectWindow(h);
    // The row stays selected while its window is gone, as happens when a program exits between two
    // reloads.
    ws.Destroy(h);
    EXPECT_NO_THROW(commands.Run(command)) << command;
    EXPECT_NO_THROW(commands.UndoLastCommand()) << command;
    // Each command needs a living window to select, so a new one is opened for the next round.
    h = Open("Short-lived");
  }
  SelectWindow(h);
  ws.Destroy(h);
  EXPECT_NO_THROW(commands.AfterLabelEdit("New name"));
  EXPECT_NO_THROW(commands.Copy(kEditCopyHandle));
  // The log file appears only with the first entry, so its absence proves that no error was
  // recorded.
  EXPECT_FALSE(std::filesystem::exists(log.Path())) << "nothing is logged";
}

TEST_F(WindowCommandsTest, AFailureInsideUndoEmptiesTheRecord) {
  Handle h = Open("Target");
  SelectWindow(h);
  commands.Run(kCmdHide);
  // Throws as soon as the undo asks about the window. The exception must not leave
  // UndoLastCommand, and the record is emptied so that the failing undo is not offered again.
  ws.OnQuery(h, [] { throw std::runtime_error("the desktop went away"); });
  commands.UndoLastCommand();
  EXPECT_EQ(commands.Undo(), UndoRecord{});
  EXPECT_FALSE(ui.undoEnabled);

  // Takes the failure away, so that the window staying hidden can only come from the empty record.
  ws.OnQuery(h, [] {});
  commands.UndoLastCommand();
  EXPECT_FALSE(ws.IsVisible(h)) << "nothing is left to undo";
}

TEST_F(WindowCommandsTest, RecordUndoTakesOnlyKnownCodes) {
  // A refused code leaves both the record and the Undo menu item as they were. The valid code
  // further down is taken even with empty texts.
  for (std::int16_t code : {2, 3, 8, 9, 14, -1, 100}) {
    commands.RecordUndo(code, "a", "b", 42);
    EXPECT_EQ(commands.Undo().code, kUndoNothing) << code;
  }
  EXPECT_FALSE(ui.undoEnabled);
  commands.RecordUndo(kUndoUnmaximise, "", "", 42);
  EXPECT_EQ(commands.Undo(), (UndoRecord{kUndoUnmaximise, "", "", 42}));
  EXPECT_TRUE(ui.undoEnabled);
}

}  // namespace
}  // namespace tess::test
