// Each command's undo on a real desktop, right after another command and its undo: every
// command keeps an undo record of its own.
#include <gtest/gtest.h>

#include <functional>

#include "X11FormFixture.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

// Every pair of commands (the first one alone or followed by its undo), then Undo: the undo
// reverses the second command, as its own record says.
TEST_F(X11FormTest, UndoReversesTheLastCommandAfterAnyOther) {
  const std::string title = UniqueTitle("Logo");
  const Handle logo = StartXlogo(title);
  ShowForm();
  auto plain = [&] {
    return WmState(logo) == "Normal" && !HasNetState(logo, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           !HasNetState(logo, "_NET_WM_STATE_ABOVE");
  };
  struct Second {
    int command;
    std::function<bool()> undone;
  };
  const Second seconds[] = {
      {kCmdHide, [&] { return WmState(logo) == "Normal"; }},
      {kCmdMinimise, [&] { return WmState(logo) == "Normal"; }},
      {kCmdMaximise, [&] { return WmState(logo) == "Normal" && !HasNetState(logo, "_NET_WM_STATE_MAXIMIZED_VERT"); }},
      {kCmdOnTop, [&] { return !HasNetState(logo, "_NET_WM_STATE_ABOVE"); }},
  };
  for (int first : {kCmdOnTop, kCmdAtBottom, kCmdMaximise, kCmdMinimise, kCmdHide})
    for (bool undoFirst : {false, true})
      for (const Second& second : seconds) {
        SCOPED_TRACE(std::to_string(first) + (undoFirst ? " undone, then " : ", then ") +
                     std::to_string(second.command));
        form.commands().RunOn(first, logo, title);
        if (undoFirst) form.commands().UndoLastCommand();
        form.commands().RunOn(second.command, logo, title);
        ASSERT_EQ(form.commands().Undo().code, UndoCodeOf(second.command));
        form.commands().UndoLastCommand();
        EXPECT_TRUE(Eventually(second.undone)) << WmState(logo) << " " << XProp(logo, "_NET_WM_STATE");
        // Back to a plain shown window for the next pair.
        ws_->SetWindowPos(logo, ZOrder::NoTopMost);
        ws_->ShowWindow(logo, ShowCommand::ShowNormal);
        ASSERT_TRUE(Eventually(plain)) << WmState(logo) << " " << XProp(logo, "_NET_WM_STATE");
      }
}

}  // namespace
}  // namespace tess::test
