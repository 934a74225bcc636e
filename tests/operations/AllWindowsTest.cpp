/*
 * Runs Minimise All and Hide All on a fake window system and checks what a run records, what its
 * undo puts back and which windows stay untouched. A run loads the task list, passes over
 * protected windows and saves the ones it changes; the undo works from that saved set. The Tools
 * menu and the tray share one set for each command but decide differently: Tools goes by its own
 * caption, the tray by the number of saved windows. A new run replaces the set, so the order of
 * calls matters.
 */
#include <filesystem>
#include <stdexcept>

#include "OperationsFixture.h"
#include "operations/DisableList.h"

namespace tess::test {
namespace {

constexpr AllCommand kMin = AllCommand::MinimiseAll;
constexpr AllCommand kHide = AllCommand::HideAll;

class AllWindowsTest : public OperationsTest {
 protected:
  // Adds an entry to the disable list of one command; the kind says whether the text is compared
  // with a window's title or its class.
  void Exclude(AllCommand which, const std::string& text, const std::string& kind) {
    all.List(which).Append(text, kind);
  }
  // Handles come out in the order the set holds them, so tests that do not depend on the list
  // order compare them unordered.
  std::vector<Handle> Saved(AllCommand which) {
    std::vector<Handle> out;
    for (const auto& s : all.Set(which).Items()) out.push_back(s.handle);
    return out;
  }
};

TEST_F(AllWindowsTest, MinimiseAllSkipsMinimisedWindowsAndItsUndoPutsBackEachPlacement) {
  const Rect normalRect = Rect::FromSize(40, 50, 300, 200);
  // This is the rectangle the window returns to when it is no longer maximised. The undo has to
  // keep it as well as the maximised state.
  const Rect zoomedNormal = Rect::FromSize(200, 150, 400, 300);
  Handle normal = Open("Editor", normalRect);
  Handle zoomed = Open("Browser", zoomedNormal);
  Handle iconic = Open("Mail");
  ws.ShowWindow(zoomed, ShowCommand::ShowMaximized);
  ws.ShowWindow(iconic, ShowCommand::ShowMinimized);

  all.ToolsItemClick(kMin);
  EXPECT_EQ(menus.tools[kMin], "Undo &Minimise All");
  EXPECT_TRUE(ws.IsIconic(normal));
  EXPECT_TRUE(ws.IsIconic(zoomed));
  EXPECT_THAT(Saved(kMin), ::testing::UnorderedElementsAre(normal, zoomed));
  EXPECT_EQ(core.ListMode, "Visible");

  // Clearing here leaves only the undo's calls in the log, so the loop at the end proves that the
  // undo never addressed the window that was minimised beforehand.
  ws.ClearCalls();
  all.ToolsItemClick(kMin);
  EXPECT_EQ(menus.tools[kMin], "&Minimise All");
  EXPECT_EQ(ws.GetPlacement(normal), (Placement{ShowState::Normal, normalRect}));
  EXPECT_EQ(ws.GetPlacement(zoomed), (Placement{ShowState::Maximised, zoomedNormal}));
  EXPECT_TRUE(ws.IsIconic(iconic)) << "a window it did not minimise stays minimised";
  EXPECT_EQ(all.Set(kMin).Count(), 0);
  for (const FakeCall& call : ws.Calls()) EXPECT_NE(call.handle, iconic) << call.op;
}

TEST_F(AllWindowsTest, MinimiseAllIconifiesWithoutWithdrawingAndDoesNotReloadAfterwards) {
  Handle h = Open("Editor");
  ws.ClearCalls();
  int before = Reloads();
  all.MinimiseAll();
  EXPECT_EQ(Reloads(), before + 1) << "one load before, none after";
  std::vector<std::vector<int>> shows;
  for (const FakeCall& call : ws.Calls())
    if (call.op == "ShowWindow" && call.handle == h) shows.push_back(call.args);
  // The whole list of ShowWindow calls on this window is compared: one call with the single
  // argument 2. A hide on the way would add another entry and fail.
  EXPECT_EQ(shows, (std::vector<std::vector<int>>{{2}}));
  EXPECT_GE(RowOf(h), 0) << "the list still shows the window as loaded";
}

TEST_F(AllWindowsTest, MinimiseAllAndItsUndoKeepAWindowAboveTheOthers) {
  Handle above = Open("Always on top");
  ws.SetWindowPos(above, ZOrder::TopMost);
  Handle later = Open("Opened later");
  // Raising the later window is not enough to pass the topmost one, which the next line confirms.
  // Position 0 at the end therefore depends on the above state having survived.
  ws.BringWindowToTop(later);
  ASSERT_EQ(StackPosition(above), 0);
  all.MinimiseAll();
  all.RestoreAll(kMin);
  EXPECT_EQ(StackPosition(above), 0) << "a withdrawn window would have lost its above state";
}

TEST_F(AllWindowsTest, HideAllAndItsUndoBringBackMaximisedWindowsMaximised) {
  const Rect zoomedNormal = Rect::FromSize(200, 150, 400, 300);
  const Rect normalRect = Rect::FromSize(10, 20, 330, 240);
  Handle zoomed = Open("Browser", zoomedNormal);
  Handle normal = Open("Editor", normalRect);
  ws.ShowWindow(zoomed, ShowCommand::ShowMaximized);

  all.ToolsItemClick(kHide);
  EXPECT_EQ(menus.tools[kHide], "Undo &Hide All");
  EXPECT_FALSE(ws.IsVisible(zoomed));
  EXPECT_FALSE(ws.IsVisible(normal));
  EXPECT_EQ(core.lstHidden.Count(), 0) << "Hide All does not offer its windows back at exit";

  all.ToolsItemClick(kHide);
  EXPECT_EQ(menus.tools[kHide], "&Hide All");
  EXPECT_EQ(ws.GetPlacement(zoomed), (Placement{ShowState::Maximised, zoomedNormal}));
  EXPECT_EQ(ws.GetPlacement(normal), (Placement{ShowState::Normal, normalRect}));
}

// A window on another desktop is acted on like the others, and both undos bring every
// window back with its desktop and the states its manager holds.
TEST_F(AllWindowsTest, BothUndosKeepEveryWindowsDesktopAndStates) {
  const Rect r = Rect::FromSize(60, 70, 320, 240);
  struct Start {
    const char* title;
    unsigned states;
    std::uint32_t desktop;
  };
  // Desktops count from 0, so "On desktop 2" has index 1. The loop below moves a window only when
  // this field is 1; the sticky window gets its desktop through its state.
  const std::vector<Start> starts = {
      {"On desktop 2", 0, 1},
      {"Sticky", kStateSticky, kAllDesktops},
      {"Shaded", kStateShaded, 0},
      {"Tall", kStateMaxVert, 0},
      {"Fullscreen", kStateFullscreen, 0},
  };
  for (AllCommand which : {kMin, kHide}) {
    std::vector<std::pair<Handle, WindowFacts>> before;
    for (const Start& start : starts) {
      Handle h = Open(start.title, r);
      if (start.desktop == 1) ws.UserSetDesktop(h, 1);
      if (start.states) ws.UserSetStates(h, start.states, true);
      // The facts are taken after the user's changes and before the command, so they are what the
      // undo has to reproduce.
      before.emplace_back(h, ws.QueryOne(h, kVisible | kRect));
    }
    all.ToolsItemClick(which);
    for (const auto& [h, was] : before) {
      SCOPED_TRACE(ws.Title(h));
      EXPECT_TRUE(which == kMin ? ws.IsIconic(h) : !ws.IsVisible(h)) << "acted on";
    }
    all.ToolsItemClick(which);
    for (const auto& [h, was] : before) {
      SCOPED_TRACE(ws.Title(h));
      const WindowFacts now = ws.QueryOne(h, kVisible | kRect);
      EXPECT_TRUE(now.visible && !now.minimised);
      EXPECT_EQ(now.desktop, was.desktop);
      EXPECT_EQ(now.states, was.states);
      EXPECT_EQ(now.rect, was.rect);
      // The normal rectangle is checked apart from the current one, since a tall or fullscreen
      // window can cover an area other than its normal one.
      EXPECT_EQ(ws.GetPlacement(h).normal, r);
      // The windows go before the second pass, so Hide All starts with a fresh set under the same
      // titles.
      ws.Destroy(h);
    }
    // The undo must not switch the user to the desktop of a window it brings back.
    EXPECT_EQ(ws.CurrentDesktop(), 0u);
  }
}

TEST_F(AllWindowsTest, TheMainWindowAndTheDesktopAreNeverTouched) {
  Handle byCaption = Open("Tessellon95");
  Handle progman = Open("Program Manager");
  Handle main = Open("Main window, titled otherwise");
  // This window can be recognised by its handle alone, as its title is not the program's. The
  // first two are the reverse case, known by their captions.
  ui.mainWindow = main;
  FakeWindowSpec desktopSpec;
  desktopSpec.title = "Desktop";
  desktopSpec.className = "Desktop";
  desktopSpec.type = FakeWindowType::Desktop;
  Handle desktop = ws.AddWindow(desktopSpec);
  ws.SetDesktopWindow(desktop);
  Handle plain = Open("Editor");

  for (Handle h : {byCaption, progman, main, desktop})
    for (AllCommand which : {kMin, kHide})
      EXPECT_TRUE(all.IsDisabled(which, ws.Title(h), h)) << ws.Title(h);
  EXPECT_FALSE(all.IsDisabled(kMin, "Editor", plain));

  all.MinimiseAll();
  all.HideAll();
  EXPECT_THAT(Saved(kMin), ::testing::ElementsAre(plain));
  for (Handle h : {byCaption, progman, main, desktop}) {
    EXPECT_TRUE(IsNormal(h)) << ws.Title(h);
  }
}

TEST_F(AllWindowsTest, EntriesProtectWindowsFromTheirOwnCommandOnly) {
  Handle term1 = Open("Terminal 1", Rect::FromSize(0, 0, 300, 200), "XTerm");
  Handle term2 = Open("Terminal 2", Rect::FromSize(0, 0, 300, 200), "XTerm");
  Handle logo = Open("xlogo", Rect::FromSize(0, 0, 300, 200), "XLogo");
  Handle calc = Open("Calculator", Rect::FromSize(0, 0, 300, 200), "XCalc");
  Exclude(kHide, "XTerm", kKindClass);
  Exclude(kMin, "Calculator", kKindTitle);
  Exclude(kMin, "XLogo", kKindTitle);  // a title entry does not match the class

  EXPECT_TRUE(all.IsDisabled(kHide, "Terminal 1", term1));
  EXPECT_FALSE(all.IsDisabled(kMin, "Terminal 1", term1));
  EXPECT_TRUE(all.IsDisabled(kMin, "Calculator", calc));
  EXPECT_FALSE(all.IsDisabled(kHide, "Calculator", calc));

  all.MinimiseAll();
  // xlogo is minimised although an entry reads "XLogo": that is its class, and its title differs
  // in case.
  EXPECT_THAT(Saved(kMin), ::testing::UnorderedElementsAre(term1, term2, logo));
  // Without this undo, Hide All would start from minimised windows and its saved set would not
  // show the effect of the entries alone.
  all.RestoreAll(kMin);

  all.HideAll();
  EXPECT_THAT(Saved(kHide), ::testing::UnorderedElementsAre(logo, calc));
  EXPECT_TRUE(ws.IsVisible(term1));
  EXPECT_TRUE(ws.IsVisible(term2));
}

TEST_F(AllWindowsTest, TheTrayDecidesByCountAndAToolsRunDiscardsTheTraysPlacements) {
  Handle h = Open("Editor");
  all.TrayItemClick(kMin);
  EXPECT_EQ(menus.tray[kMin], "Undo &Minimise All");
  EXPECT_EQ(menus.tools[kMin], "&Minimise All") << "each route changes only its own caption";
  // The caption worked out from the count already offers the undo, while the Tools item itself
  // still shows the old text. That gap is what the next click runs into.
  EXPECT_EQ(all.ToolsCaptionFromCount(kMin), "Undo &Minimise All");
  ASSERT_TRUE(ws.IsIconic(h));

  // The Tools item still reads "&Minimise All": it runs again, and the window, now
  // minimised, is not recorded; the first run's placement is gone.
  all.ToolsItemClick(kMin);
  EXPECT_EQ(all.Set(kMin).Count(), 0);
  EXPECT_EQ(menus.tools[kMin], "Undo &Minimise All");
  // The caption now reads Undo, so this click restores from an empty set and changes nothing.
  all.ToolsItemClick(kMin);
  EXPECT_TRUE(ws.IsIconic(h)) << "nothing was left to restore";

  // With the count at 0 the tray runs the command again rather than undoing.
  ws.ShowWindow(h, ShowCommand::ShowNormal);
  all.TrayItemClick(kMin);
  EXPECT_TRUE(ws.IsIconic(h));
  all.TrayItemClick(kMin);
  EXPECT_EQ(menus.tray[kMin], "&Minimise All");
  EXPECT_TRUE(IsNormal(h));
  EXPECT_EQ(all.ToolsCaptionFromCount(kMin), "&Minimise All");
}

struct FailureCase {
  AllCommand which;
  const char* message;
};

class AllWindowsFailureTest : public AllWindowsTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AllWindowsFailureTest, IsLoggedAndKeepsWhatWasAlreadyChanged) {
  const AllCommand which = GetParam().which;
  Handle first = Open("First");
  Handle second = Open("Second");
  tasks.RefreshTaskList();
  // The swap makes first the window that the run reaches first, so it is changed before the
  // failure at the second one.
  if (RowOf(first) > RowOf(second)) std::swap(first, second);  // the list order decides
  auto changed = [&] { return which == kMin ? ws.IsIconic(first) : !ws.IsVisible(first); };
  bool armed = true;
  // The hook throws only once the first window has been changed. Queries of the second window
  // before that, such as those made while the list loads, go through, and the failure falls in the
  // middle of the run.
  ws.OnQuery(second, [&] {
    if (armed && changed()) throw std::runtime_error("lost the display");
  });

  which == kMin ? all.MinimiseAll() : all.HideAll();
  // The first window stays changed, so the hook would throw again at the checks and the undo below
  // if it were still armed.
  armed = false;
  EXPECT_THAT(ReadFile(log.Path()), ::testing::StartsWith(GetParam().message));
  EXPECT_THAT(Saved(which), ::testing::ElementsAre(first)) << "what was changed stays recorded";
  EXPECT_TRUE(ws.IsVisible(second) && !ws.IsIconic(second));
  all.RestoreAll(which);
  EXPECT_TRUE(IsNormal(first));
}

INSTANTIATE_TEST_SUITE_P(BothCommands, AllWindowsFailureTest,
                         ::testing::Values(FailureCase{kMin, "MinimiseAll Error: "},
                                           FailureCase{kHide, "HideAllError Error: "}),
                         [](const auto& info) { return info.param.which == kMin ? "Minimise" : "Hide"; });

}  // namespace
}  // namespace tess::test
