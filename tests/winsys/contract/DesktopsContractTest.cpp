// Virtual desktops and the states a manager holds beyond normal, minimised and maximised:
// every command and undo keeps them, on both backends.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

constexpr unsigned kHeld = kStateSticky | kStateShaded | kStateFullscreen | kStateMaxVert | kStateMaxHorz;

WindowFacts Facts(WindowSystem& ws, Handle h) { return ws.QueryOne(h, kVisible | kRect); }

WindowFacts Walked(WindowSystem& ws, Handle h) {
  for (const WindowFacts& f : ws.Snapshot(kVisible))
    if (f.handle == h) return f;
  return {};
}

bool Has(WindowSystem& ws, Capability c) { return ws.Capabilities().Has(c); }

// The capabilities a desktop needs to hold these states.
std::vector<Capability> Needed(unsigned states, std::uint32_t desktop) {
  std::vector<Capability> needed;
  if (desktop != 0 && desktop != kAllDesktops) needed.push_back(Capability::Desktops);
  if (states & kStateSticky) needed.push_back(Capability::Sticky);
  if (states & kStateShaded) needed.push_back(Capability::Shade);
  if (states & kStateFullscreen) needed.push_back(Capability::Fullscreen);
  const unsigned zoom = states & (kStateMaxVert | kStateMaxHorz);
  if (zoom == (kStateMaxVert | kStateMaxHorz)) needed.push_back(Capability::Maximise);
  else if (zoom) needed.push_back(Capability::MaximiseOneWay);
  return needed;
}

std::string Describe(const WindowFacts& f) {
  return std::string(f.visible ? "visible" : "hidden") + (f.minimised ? ", minimised" : "") +
         (f.maximised ? ", maximised" : "") + ", desktop " + std::to_string(f.desktop) + ", states " +
         std::to_string(f.states & kHeld) + " at " + ::testing::PrintToString(f.rect);
}

}  // namespace

// On another desktop a window is there, not minimised: the walk and the single questions say
// so alike; it is minimised there and comes back there.
TEST_P(WindowSystemContract, AWindowOnAnotherDesktopIsThereNotMinimised) {
  if (!Has(Ws(), Capability::Desktops)) GTEST_SKIP() << Ws().Capabilities().Reason(Capability::Desktops);
  ASSERT_GE(Ws().DesktopCount(), 2u);
  ASSERT_EQ(Ws().CurrentDesktop(), 0u);
  const Rect a = Spot(1), b = Spot(4);
  Handle h = OpenAt(a, "On desktop 2");
  Driver().UserSetsDesktop(h, 1);
  ASSERT_TRUE(WaitFor([&] { return Facts(Ws(), h).desktop == 1; })) << Describe(Facts(Ws(), h));
  auto there = [&](bool minimised) {
    const WindowFacts one = Facts(Ws(), h), walked = Walked(Ws(), h);
    return one.visible && one.minimised == minimised && one.desktop == 1 && walked.visible &&
           walked.minimised == minimised && walked.desktop == 1 && Ws().IsIconic(h) == minimised;
  };
  EXPECT_TRUE(WaitFor([&] { return there(false); })) << Describe(Facts(Ws(), h));
  EXPECT_EQ(Ws().GetPlacement(h), (Placement{ShowState::Normal, a}));

  Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height());  // Centre, Properties
  EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(h) == b && there(false); })) << Describe(Facts(Ws(), h));
  if (!Has(Ws(), Capability::Minimise)) return;
  Ws().ShowWindow(h, ShowCommand::ShowMinimized);
  EXPECT_TRUE(WaitFor([&] { return there(true); })) << Describe(Facts(Ws(), h));
  const WindowFacts held = Facts(Ws(), h);
  Ws().SetPlacements({{h, {ShowState::Normal, b}}});  // the undo of Minimise All
  Ws().SetStates({held});
  EXPECT_TRUE(WaitFor([&] { return there(false); })) << Describe(Facts(Ws(), h));
  EXPECT_EQ(Ws().CurrentDesktop(), 0u) << "the undo of Minimise All stays on the desktop shown";
}

// Focus and Restore show the window's desktop first, as a taskbar does.
TEST_P(WindowSystemContract, ActivatingAWindowOnAnotherDesktopShowsThatDesktop) {
  if (!Has(Ws(), Capability::Desktops)) GTEST_SKIP() << Ws().Capabilities().Reason(Capability::Desktops);
  const std::vector<std::pair<const char*, std::function<void(Handle)>>> commands = {
      {"focus", [&](Handle h) { Ws().BringWindowToTop(h); }},
      {"restore", [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowNormal); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    Handle h = OpenAt(Spot(2), name);
    Driver().UserSetsDesktop(h, 1);
    ASSERT_TRUE(WaitFor([&] { return Facts(Ws(), h).desktop == 1; }));
    command(h);
    EXPECT_TRUE(WaitFor([&] { return Ws().CurrentDesktop() == 1 && Driver().ActiveWindow() == h; }))
        << "desktop " << Ws().CurrentDesktop();
    EXPECT_EQ(Facts(Ws(), h).desktop, 1u);
    Driver().UserShowsDesktop(0);
    ASSERT_TRUE(WaitFor([&] { return Ws().CurrentDesktop() == 0; }));
  }
}

// Every state the manager holds comes back exactly through Hide and its undo, Hide and Show,
// and the undos of Hide All and Minimise All (placement, then states); a maximised or
// fullscreen one still restores to its own normal rectangle afterwards.
TEST_P(WindowSystemContract, EveryHeldStateComesBackThroughHideAndTheUndos) {
  const Rect a = Spot(2);
  struct Start {
    const char* name;
    unsigned states;  // set by the user
    std::uint32_t desktop;
  };
  const std::vector<Start> starts = {
      {"on desktop 2", 0, 1},
      {"sticky", kStateSticky, kAllDesktops},
      {"shaded", kStateShaded, 0},
      {"maximised", kStateMaxVert | kStateMaxHorz, 0},
      {"maximised vertically", kStateMaxVert, 0},
      {"fullscreen", kStateFullscreen, 0},
  };
  struct Away {
    const char* name;
    std::function<void(Handle)> go, back;
    bool minimises = false;
    bool activates = false;  // shows the window's desktop
    bool atOnce = false;     // undone without waiting for the manager to carry it out
  };
  Placement saved;
  WindowFacts held;
  auto hide = [&](Handle h) { Ws().ShowWindow(h, ShowCommand::Hide); };
  auto minimise = [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowMinimized); };
  auto undoAll = [&](Handle h) {
    Ws().SetPlacements({{h, saved}});
    Ws().SetStates({held});
  };
  const std::vector<Away> aways = {
      {"hidden, undone", hide, [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowNormal); }, false, true},
      {"hidden, shown", hide, [&](Handle h) { Ws().ShowWindow(h, ShowCommand::Show); }},
      {"Hide All, undone", hide, undoAll},
      {"Minimise All, undone", minimise, undoAll, true, false},
      {"Minimise All, undone at once", minimise, undoAll, true, false, true},
  };
  for (const Start& start : starts) {
    const std::vector<Capability> needed = Needed(start.states, start.desktop);
    if (std::any_of(needed.begin(), needed.end(), [&](Capability c) { return !Has(Ws(), c); })) continue;
    for (const Away& away : aways) {
      if (away.minimises && !Has(Ws(), Capability::Minimise)) continue;
      // A shaded window minimised looks the same as a shaded one on some managers (Metacity
      // makes both Iconic and hidden): not a case.
      if (start.states == kStateShaded && away.minimises) continue;
      SCOPED_TRACE(std::string(start.name) + ", " + away.name);
      Handle h = OpenAt(a, start.name);
      if (start.desktop != 0 && start.desktop != kAllDesktops) Driver().UserSetsDesktop(h, start.desktop);
      if (start.states) Driver().UserSetsStates(h, start.states, true);
      ASSERT_TRUE(WaitFor([&] {
        const WindowFacts f = Facts(Ws(), h);
        return (f.states & kHeld) == start.states && f.desktop == start.desktop;
      })) << Describe(Facts(Ws(), h));
      // Managers set the state first, then the size and the frame.
      if (start.states & (kStateMaxVert | kStateMaxHorz | kStateFullscreen)) {
        const Rect screen = Ws().ScreenRect();
        ASSERT_TRUE(WaitFor([&] {
          const Rect r = Ws().WindowRect(h);
          // IceWM hides the borders of maximised windows beyond the screen's edges.
          constexpr int kBorder = 8;
          return r != a && r.left >= -kBorder && r.top >= -kBorder && r.right <= screen.right + kBorder &&
                 r.bottom <= screen.bottom + kBorder &&
                 ((start.states & (kStateMaxHorz | kStateFullscreen)) == 0 || r.Width() > screen.Width() * 3 / 4) &&
                 ((start.states & (kStateMaxVert | kStateFullscreen)) == 0 || r.Height() > screen.Height() * 3 / 4);
        })) << ::testing::PrintToString(Ws().WindowRect(h));
      }
      // A window in none of those states comes back where it was put (a client's late commit
      // can show another size for a moment).
      const bool zoomedState = start.states & (kStateMaxVert | kStateMaxHorz | kStateFullscreen);
      const Rect zoomed = zoomedState ? Ws().WindowRect(h) : a;
      saved = Ws().GetPlacement(h);
      held = Facts(Ws(), h);
      EXPECT_EQ(saved.normal, a);

      away.go(h);
      if (!away.atOnce) {
        ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h) || Ws().IsIconic(h); }));
      }
      away.back(h);
      // A zoomed window's frame settles after its size (Openbox writes the maximised frame's
      // extents a moment later), so the rectangle taken above may be off by the border: the
      // manager places a zoomed window, the program only asks for the state.
      auto sameRect = [&](const Rect& r) {
        if (!zoomedState) return r == zoomed;
        constexpr int kBorder = 8;
        return std::abs(r.left - zoomed.left) <= kBorder && std::abs(r.top - zoomed.top) <= kBorder &&
               std::abs(r.right - zoomed.right) <= kBorder && std::abs(r.bottom - zoomed.bottom) <= kBorder;
      };
      EXPECT_TRUE(WaitFor([&] {
        const WindowFacts f = Facts(Ws(), h);
        return f.visible && !f.minimised && (f.states & kHeld) == start.states && f.desktop == start.desktop &&
               (start.states & kStateShaded || sameRect(f.rect));
      })) << Describe(Facts(Ws(), h)) << ", was at " << ::testing::PrintToString(zoomed);
      if (start.states & ~kStateSticky) {
        Driver().UserSetsStates(h, start.states & ~kStateSticky, false);
        WaitRect(h, a);
      }
      // Restore shows the window's desktop; whether the undo of Hide does differs by manager.
      if (!away.activates) {
        EXPECT_EQ(Ws().CurrentDesktop(), 0u);
      }
      if (Has(Ws(), Capability::Desktops)) Driver().UserShowsDesktop(0);
      ASSERT_TRUE(WaitFor([&] { return Ws().CurrentDesktop() == 0; }));
      Driver().ClientDestroys(h);
    }
  }
}

// A fullscreen window leaves fullscreen for Restore, a move and Maximise.
TEST_P(WindowSystemContract, CommandsOnAFullscreenWindowLeaveFullscreenFirst) {
  if (!Has(Ws(), Capability::Fullscreen)) GTEST_SKIP() << Ws().Capabilities().Reason(Capability::Fullscreen);
  const Rect a = Spot(1), b = Spot(3);
  struct Case {
    const char* name;
    std::function<void(Handle)> command;
    bool maximised;
    Rect rect;  // empty: not checked
  };
  const std::vector<Case> cases = {
      {"restore", [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowNormal); }, false, a},
      {"move", [&](Handle h) { Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height()); }, false, b},
      {"maximise", [&](Handle h) { Ws().ShowWindow(h, ShowCommand::ShowMaximized); }, true, {}},
  };
  for (const Case& c : cases) {
    if (c.maximised && !Has(Ws(), Capability::Maximise)) continue;
    SCOPED_TRACE(c.name);
    Handle h = OpenAt(a, c.name);
    Driver().UserSetsStates(h, kStateFullscreen, true);
    ASSERT_TRUE(WaitFor([&] { return Facts(Ws(), h).states & kStateFullscreen; }));
    EXPECT_EQ(Ws().GetPlacement(h), (Placement{ShowState::Normal, a}));
    c.command(h);
    EXPECT_TRUE(WaitFor([&] {
      const WindowFacts f = Facts(Ws(), h);
      return !(f.states & kStateFullscreen) && f.maximised == c.maximised;
    })) << Describe(Facts(Ws(), h));
    if (c.rect != Rect{}) WaitRect(h, c.rect);
    Driver().ClientDestroys(h);
  }
}

// The undo of Hide All brings a dialog back above its parent, and the windows in the order
// they had.
TEST_P(WindowSystemContract, TheUndoOfHideAllKeepsADialogAboveItsParent) {
  Handle other = OpenAt(Spot(0), "Below both");
  Handle parent = OpenAt(Spot(1), "Parent");
  Handle dialog = Open({.title = "Its dialog", .rect = Rect::FromSize(260, 240, 200, 120), .transientFor = parent});
  if (IsSkipped()) return;  // the driver cannot open a dialog of that window
  ASSERT_NE(dialog, 0u);
  Ws().BringWindowToTop(parent);
  ASSERT_TRUE(WaitFor([&] { return Above(dialog, parent) && Above(parent, other); }));
  std::vector<std::pair<Handle, Placement>> saved;
  for (Handle h : {dialog, parent, other}) saved.emplace_back(h, Ws().GetPlacement(h));  // topmost first
  for (Handle h : {dialog, parent, other}) Ws().ShowWindow(h, ShowCommand::Hide);
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(dialog) && !Ws().IsVisible(parent) && !Ws().IsVisible(other); }));
  Ws().SetPlacements(saved);
  EXPECT_TRUE(WaitFor([&] {
    return Ws().IsVisible(dialog) && Ws().IsVisible(parent) && Above(dialog, parent) && Above(parent, other);
  }));
}

// A client that allows no larger size is never given one: a move places it at its maximum.
TEST_P(WindowSystemContract, AMoveNeverSizesAWindowBeyondItsMaximum) {
  Handle h = Open({.title = "Fixed size", .maxSize = {300, 200}});
  ASSERT_NE(h, 0u);
  const Rect opened = Ws().WindowRect(h);
  for (const Rect& r : {Spot(3), Rect::FromSize(150, 120, opened.Width() - 40, opened.Height() + 60)}) {
    SCOPED_TRACE(::testing::PrintToString(r));
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    WaitRect(h, Rect::FromSize(r.left, r.top, std::min(r.Width(), opened.Width()), std::min(r.Height(), opened.Height())));
  }
}

// A move given while the client unmaps its window and maps it again is not lost: the window
// ends where it was asked to be.
TEST_P(WindowSystemContract, AMoveThatMeetsARemapIsNotLost) {
  const Rect a = Spot(1), b = Spot(4);
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    Handle h = OpenAt(a, "Remapped by its client");
    Driver().ClientWithdraws(h);
    Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height());
    // Mapped again once the manager has let go of it (a map before that can be lost by the
    // manager itself: IceWM then never shows the window again).
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    Driver().ClientMaps(h);
    if (IsSkipped()) return;  // the driver cannot map a window again
    EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h) && Ws().WindowRect(h) == b; }))
        << ::testing::PrintToString(Ws().WindowRect(h));
    Driver().ClientDestroys(h);
  }
}

// A minimised window that is hidden comes back where the user left it, not where this
// program last saw it.
TEST_P(WindowSystemContract, AMinimisedWindowHiddenComesBackWhereTheUserLeftIt) {
  if (!Has(Ws(), Capability::Minimise)) GTEST_SKIP() << Ws().Capabilities().Reason(Capability::Minimise);
  const Rect a = Spot(0), b = Spot(5);
  Handle h = OpenAt(a, "Moved by the user, then minimised");
  Driver().UserMoves(h, b);
  Driver().UserMinimises(h);
  ASSERT_TRUE(WaitFor([&] { return Ws().IsIconic(h); }));
  Ws().ShowWindow(h, ShowCommand::Hide);
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
  Ws().ShowWindow(h, ShowCommand::ShowNormal);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h) && !Ws().IsIconic(h); }));
  WaitRect(h, b);
}

}  // namespace tess::test
