// A desktop that cannot do a command: its items stay disabled through selection changes,
// with the desktop's reason as their tooltip; everything else works as before.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QLabel>
#include <QToolButton>

#include "UiFixture.h"
#include "support/TestSupport.h"

namespace tess::test {
namespace {

// Each denial has its own reason text, so a tooltip shows which capability disabled the item.
CapabilitySet SwayLike() {
  CapabilitySet caps;
  caps.Deny(Capability::Minimise, "no minimised state here")
      .Deny(Capability::OnTop, "nothing stays on top here")
      .Deny(Capability::PointAndAct, "the pointer cannot be taken here");
  return caps;
}

TEST(CapabilityGate, CommandsTheDesktopCannotDoStayDisabledWithTheirReason) {
  UiFixture f;
  f.desktop.SetCapabilities(SwayLike());
  f.Open("Alpha");
  f.Load(true);
  QAbstractItemView* view = f.form.lvMain->CurrentItemView();
  // Focus may arrive only after pending events have run, so they are processed until the list has
  // it; the key presses below go to that view.
  ASSERT_TRUE(WaitUntil([&] {
    QCoreApplication::processEvents();
    return QApplication::focusWidget() == view;
  }));
  // The handle check proves that a line really was selected. Without a selection, a disabled
  // command would say nothing about the denied capabilities.
  QTest::keyClick(view, Qt::Key_Home);  // a selection enables the window commands
  ASSERT_NE(f.core.SelectedHandle, 0u);

  MainMenus& m = f.form.menus();
  struct Item {
    QAction* action;
    const char* reason;  // nullptr: enabled
  };
  // The enabled entries matter as much as the denied ones: they show that the selection did enable
  // commands, and that a denial stays with its own items.
  const Item items[] = {
      {m.mnuWindowActions[8], "no minimised state here"},
      {m.mnuToolsMinimiseAll, "no minimised state here"},
      {m.mnuTrayMA, "no minimised state here"},
      {m.mnuWindowActions[0], "nothing stays on top here"},
      {m.mnuWindowActions[9], nullptr},
      {m.mnuWindowActions[5], nullptr},
      {m.mnuWindowActions[11], nullptr},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.action->text().toStdString());
    EXPECT_EQ(item.action->isEnabled(), item.reason == nullptr);
    if (item.reason) {
      EXPECT_EQ(item.action->toolTip().toStdString(), item.reason);
    }
  }
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Minimise"));
  EXPECT_EQ(f.form.Toolbar1->Button("Minimise")->toolTip().toStdString(), "no minimised state here");
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Top"));
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Maximise"));
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Hide"));
  // Side bar buttons carry the pointer's reason, even "Minimise", whose own capability is denied
  // too. "Hide" is disabled here yet enabled on the toolbar above, because only the side bar's way
  // of acting is denied.
  for (const char* key : {"Minimise", "Close", "Hide"}) {
    EXPECT_FALSE(f.form.SideBar->IsEnabled(key)) << key;
    EXPECT_EQ(f.form.SideBar->Button(key)->toolTip().toStdString(), "the pointer cannot be taken here");
  }

  // Another selection, and the shortcut, leave them as they are.
  QTest::keyClick(view, Qt::Key_End);
  // Both calls ask for the selection commands to be enabled, as a new selection would. The denied
  // ones must stay off while "Maximise" stays on.
  f.form.SetSelectionMenus(true);
  f.form.SetSelectionButtons(true);
  EXPECT_FALSE(m.mnuWindowActions[8]->isEnabled());
  EXPECT_FALSE(f.form.Toolbar1->IsEnabled("Minimise"));
  EXPECT_TRUE(f.form.Toolbar1->IsEnabled("Maximise"));
  // The state is compared with what it was before the key press, so the check holds whether or not
  // the window started out minimised.
  const auto before = f.desktop.IsIconic(f.core.SelectedHandle);
  QTest::keyClick(&f.form, Qt::Key_F2);  // Minimise All
  EXPECT_EQ(f.desktop.IsIconic(f.core.SelectedHandle), before);
}

// The counterpart to the test above: no capability is denied here, so the same menu command and
// side bar button are enabled, and an empty reason means that nothing holds the action back.
TEST(CapabilityGate, ADesktopWithEverythingLeavesTheItemsAlone) {
  UiFixture f;
  f.Open("Alpha");
  f.Load();
  EXPECT_TRUE(f.form.menus().mnuToolsMinimiseAll->isEnabled());
  EXPECT_TRUE(f.form.SideBar->IsEnabled("Minimise"));
  EXPECT_TRUE(f.form.Gate().ReasonFor(f.form.menus().mnuToolsMinimiseAll).isEmpty());
}

TEST(DesktopNotice, StaysBesideTheCountTextsThatComeAndGo) {
  UiFixture f;
  f.Open("Alpha");
  f.Load();
  f.form.SetDesktopNotice("Only X11 programs' windows are listed");
  // The refresh comes after the notice is set, so the counts are written while it is showing.
  // Finding both texts afterwards proves that neither replaced the other.
  f.tasks.RefreshTaskList();
  auto* notice = f.form.findChild<QLabel*>("desktopNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text().toStdString(), "Only X11 programs' windows are listed");
  EXPECT_NE(f.form.statusPanel1->text().toStdString().find("Visible windows"), std::string::npos);
}

}  // namespace
}  // namespace tess::test
