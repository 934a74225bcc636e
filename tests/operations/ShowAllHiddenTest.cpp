// "Show All Hidden Windows": every window this program hid, by a rule, by Hide or by Hide
// All, comes back at its place and in its state; the undo hides them again onto their lists.
#include "operations/ShowAllHidden.h"

#include "OperationsFixture.h"

namespace tess::test {
namespace {

class ShowAllHiddenTest : public OperationsTest {
 protected:
  ShowAllHidden showAll{core, tasks, all, commands, menus};
};

TEST_F(ShowAllHiddenTest, ShowsWhatThisProgramHidAndTheUndoPutsEachBackOnItsList) {
  const Handle byRule = Open("Ruled", Rect::FromSize(10, 10, 200, 150));
  ws.ShowWindow(byRule, ShowCommand::Hide);
  core.lstHidden.AddItem("Rule*", byRule);
  const Handle byHide = Open("Hidden by Hide", Rect::FromSize(40, 40, 200, 150));
  SelectWindow(byHide);
  commands.Run(kCmdHide);
  const Handle maximised = Open("Maximised", Rect::FromSize(70, 70, 300, 200));
  ws.UserMaximise(maximised, true);
  const Handle plain = Open("Plain", Rect::FromSize(90, 90, 250, 180));
  all.ToolsItemClick(AllCommand::HideAll);
  const Handle others = Open("Withdrawn by its client");
  ws.ClientWithdraw(others);
  for (Handle h : {byRule, byHide, maximised, plain}) ASSERT_FALSE(ws.IsVisible(h));

  showAll.Click();
  for (Handle h : {byRule, byHide, maximised, plain}) EXPECT_TRUE(ws.IsVisible(h)) << h;
  EXPECT_TRUE(ws.IsZoomed(maximised)) << "in the state it had";
  EXPECT_EQ(ws.WindowRect(plain), Rect::FromSize(90, 90, 250, 180));
  EXPECT_EQ(ws.WindowRect(byHide), Rect::FromSize(40, 40, 200, 150));
  EXPECT_FALSE(ws.IsVisible(others)) << "not hidden by this program";
  EXPECT_EQ(core.lstHidden.Count(), 0);
  EXPECT_EQ(all.Set(AllCommand::HideAll).Count(), 0);
  EXPECT_EQ(menus.tools[AllCommand::HideAll], "&Hide All");
  EXPECT_TRUE(showAll.CanUndo());

  showAll.Click();  // the undo
  for (Handle h : {byRule, byHide, maximised, plain}) EXPECT_FALSE(ws.IsVisible(h)) << h;
  ASSERT_EQ(core.lstHidden.Count(), 1);
  EXPECT_EQ(core.lstHidden.Item(0).text, "Rule*");
  EXPECT_EQ(all.Set(AllCommand::HideAll).Count(), 2);
  EXPECT_EQ(menus.tools[AllCommand::HideAll], "Undo &Hide All");
  EXPECT_TRUE(commands.HiddenByCommand().count(byHide));
  EXPECT_FALSE(showAll.CanUndo());

  all.ToolsItemClick(AllCommand::HideAll);  // Hide All's own undo still works after both
  EXPECT_TRUE(ws.IsZoomed(maximised));
  EXPECT_TRUE(ws.IsVisible(plain));
}

TEST_F(ShowAllHiddenTest, WithNothingHiddenItSaysSoAndKeepsNoUndo) {
  const Handle h = Open("Shown");
  SelectWindow(h);
  commands.Run(kCmdHide);
  commands.UndoLastCommand();  // shown again by the undo: nothing left to show
  ui.status.clear();
  showAll.Click();
  EXPECT_EQ(ui.status, "No window hidden by Tessellon95 is left to show.");
  EXPECT_FALSE(showAll.CanUndo());
}

}  // namespace
}  // namespace tess::test
