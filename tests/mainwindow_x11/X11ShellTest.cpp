// The Misc sub-menu's taskbar item under a real panel, and Save Icon of a real program.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>

#include "X11FormFixture.h"
#include "mainwindow/RecordingPrompts.h"
#include "operations/Files.h"

namespace tess::test {
namespace {

TEST_F(X11FormTest, HideTaskbarTwiceWithdrawsThePanelAndMapsItAgain) {
  XClient trayer({"trayer", "--edge", "bottom", "--height", "24", "--SetDockType", "true",
                  "--SetPartialStrut", "true"});
  ASSERT_TRUE(trayer.Started());
  Handle panel = 0;
  // The lambda stores the first dock's handle in panel as it polls. It also waits for the dock to
  // leave the withdrawn state, so that the later IsWithdrawn checks measure the menu item and not
  // trayer's own start.
  ASSERT_TRUE(Eventually([&] {
    const auto docks = ws_->Docks();
    panel = docks.empty() ? 0 : docks.front().handle;
    return panel != 0 && !IsWithdrawn(panel);
  })) << "trayer is a mapped dock";
  ShowForm();
  QAction* item = form.menus().mnuToolsHideTaskbar;
  // The states are read before the first trigger because a window manager drops _NET_WM_STATE from
  // a window that is withdrawn. The text kept here is what the second trigger has to bring back.
  const std::string states = XProp(panel, "_NET_WM_STATE");
  // This makes sure the saved text holds a real state, since the comparison at the end would prove
  // nothing if both sides were empty.
  ASSERT_NE(states.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << states;

  item->trigger();
  EXPECT_EQ(item->text(), "Show Taskbar");
  EXPECT_TRUE(Eventually([&] { return IsWithdrawn(panel); }));

  item->trigger();
  EXPECT_EQ(item->text(), "Hide Taskbar");
  EXPECT_TRUE(Eventually([&] { return !IsWithdrawn(panel); }));
  EXPECT_TRUE(Eventually([&] { return XProp(panel, "_NET_WM_STATE") == states; }))
      << "back with exactly the states it had: " << states << " now " << XProp(panel, "_NET_WM_STATE");
}

// Without a dock of its own (IceWM's taskbar is the manager's own window) nothing can be
// hidden: the item says so and keeps its caption.
TEST_F(X11FormTest, HideTaskbarWithoutADockSaysSoAndKeepsItsCaption) {
  ShowForm();
  if (!ws_->Docks().empty()) GTEST_SKIP() << "this desktop has a dock";
  QAction* item = form.menus().mnuToolsHideTaskbar;
  item->trigger();
  EXPECT_EQ(item->text(), "Hide Taskbar");
  EXPECT_EQ(form.statusPanel1->text().toStdString(),
            "There is no taskbar that Tessellon95 can hide on this desktop.");
}

TEST_F(X11FormTest, SaveIconWritesTheIconOfXtermAsABitmapThatReadsBack) {
  const std::string title = UniqueTitle("Terminal");
  const Handle term = StartXterm(title);
  RecordingPrompts prompts;
  form.SetPrompts(&prompts);
  ShowForm();
  int row = -1;
  for (int i = 0; i < core_->lvMain.Count(); ++i)
    if (core_->lvMain.Item(i).text == title) row = i;
  ASSERT_GE(row, 0);
  // The click sets SelectedHandle, which the next line checks, because Save Icon works on the
  // selected window.
  form.lvMain_ItemClick(row);
  ASSERT_EQ(core_->SelectedHandle, term);

  TempDir out;
  // The answer is Terminal.Icon but the picture is read back from terminal.bmp, so the save is
  // expected to lower-case the name and change its extension.
  prompts.saveAnswer = QString::fromStdString(out.File("Terminal.Icon"));
  form.menus().mnuFileSaveIcon->trigger();
  EXPECT_EQ(prompts.saveName.toStdString(), ProposedIconName(ws_->ProgramPath(term)));
  EXPECT_EQ(prompts.saveFolder.toStdString(), std::filesystem::path(ws_->ProgramPath(term)).parent_path().string());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("\n").toStdString();
  QImage back(QString::fromStdString(out.File("terminal.bmp")), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(32, 32));
  // The scan stops at the first pixel that is not the grey 0xC0C0C0. A bitmap in that one colour
  // would have the right size and still hold no icon.
  bool drawn = false;
  for (int y = 0; y < 32 && !drawn; ++y)
    for (int x = 0; x < 32 && !drawn; ++x) drawn = QColor(back.pixel(x, y)) != QColor(0xC0, 0xC0, 0xC0);
  EXPECT_TRUE(drawn) << "the icon is in the picture, not only its background";
}

}  // namespace
}  // namespace tess::test
