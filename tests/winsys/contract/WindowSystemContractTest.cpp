// What every backend promises. Each case holds on the fake desktop and on a real window
// manager alike: only what EWMH guarantees about stacking is asserted, and every change is
// awaited with WaitFor, since a real window manager acts after the request returns.
#include <algorithm>
#include <string>
#include <vector>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

// The three answers are read together because they aren't exclusive: a minimised window counts as
// both visible and iconic, and a withdrawn one answers false to all three.
struct ShowFacts {
  bool visible;
  bool iconic;
  bool zoomed;
};

// Words for a failed expectation: {true, true, false} reads "visible, iconic", and all false reads
// "not visible".
std::string Describe(const ShowFacts& f) {
  return std::string(f.visible ? "visible" : "not visible") + (f.iconic ? ", iconic" : "") +
         (f.zoomed ? ", zoomed" : "");
}

}  // namespace

// The held state is read straight after the driver returns, without WaitFor, so it must already be
// current by then. The first check needs a keyboard on which nothing is held.
TEST_P(WindowSystemContract, AKeyHeldDownIsSeenUntilItsRelease) {
  EXPECT_FALSE(Ws().AnyKeyHeld());
  // The press itself is the probe: a driver that answers false can't send keys, and the case is
  // skipped before anything depends on one.
  if (!Driver().UserHoldsKey(true)) GTEST_SKIP() << "this driver cannot press keys";
  EXPECT_TRUE(Ws().AnyKeyHeld());
  // A failed release ends the case here, as the last check would say nothing about a key that is
  // still down.
  ASSERT_TRUE(Driver().UserHoldsKey(false));
  EXPECT_FALSE(Ws().AnyKeyHeld());
}

TEST_P(WindowSystemContract, WalkListsWindowsAndPutsANewOneOnTop) {
  Handle older = Open({.title = "Older"});
  Handle newer = Open({.title = "Newer"});
  // The stacking has to settle first, because the snapshot below is taken once and not retried.
  EXPECT_TRUE(WaitFor([&] { return Above(newer, older); }));

  std::vector<Handle> ours;
  // Other windows may be on the desktop, so only the two opened here are kept. Their order in the
  // vector is the snapshot's own, which must run from the top of the stack down.
  for (const auto& f : Ws().Snapshot(kTitle))
    if (f.handle == older || f.handle == newer) ours.push_back(f.handle);
  EXPECT_EQ(ours, (std::vector<Handle>{newer, older}));
}

TEST_P(WindowSystemContract, TitlesRoundTripAsUtf8) {
  const std::vector<std::string> titles = {
      "Plain title",
      "Café naïve",                   // fits Latin-1
      "Grüße – 東京 ✓ \xF0\x9F\x99\x82",  // does not
      std::string(4000, 't'),
      "",
  };
  // One window takes all the titles in turn, so each must fully replace the one before. The empty
  // title, for example, follows a renamed one of 4016 bytes.
  Handle h = Open();
  for (const auto& title : titles) {
    SCOPED_TRACE(title.substr(0, 40));
    // Each title travels both ways: first the client sets it and the backend reads it, then the
    // backend sets a longer one and reads that back. The suffix makes the second text differ from
    // the first, so the second wait can't pass on the old title.
    Driver().ClientSetsTitle(h, title);
    EXPECT_TRUE(WaitFor([&] { return Ws().Title(h) == title; })) << Ws().Title(h);

    const std::string renamed = title + " – renamed ✓";
    Ws().SetTitle(h, renamed);
    EXPECT_TRUE(WaitFor([&] { return Ws().Title(h) == renamed; })) << Ws().Title(h);
  }
}

// The limit counts from the first byte: 150 letters come back as the first 99, while the 8 letters
// of "TessTest" come back whole. The class is given at opening and not changed later, so it is
// read without waiting.
TEST_P(WindowSystemContract, ClassIsTheClassNameCutTo99Bytes) {
  struct Case {
    std::string given, expected;
  };
  const std::vector<Case> cases = {
      {"TessTest", "TessTest"},
      {std::string(150, 'C'), std::string(99, 'C')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    Handle h = Open({.className = c.given});
    EXPECT_EQ(Ws().ClassName(h), c.expected);
    // The single getter and the field query must cut at the same length.
    EXPECT_EQ(Ws().QueryOne(h, kClass).className, c.expected);
  }
}

TEST_P(WindowSystemContract, ShowCommandsMoveBetweenNormalMinimisedMaximisedAndWithdrawn) {
  using C = ShowCommand;
  struct Step {
    ShowCommand cmd;
    ShowFacts expect;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Visible is false only for the withdrawn state. Minimising keeps it true, which is why code
  // that wants a window actually on screen must ask IsIconic as well.
  const ShowFacts normal{true, false, false}, iconic{true, true, false},
      zoomed{true, false, true}, withdrawn{false, false, false};
  // The steps of a case build on each other. Show on a minimised window leaves it minimised,
  // whereas Restore brings it back to normal. Hiding a minimised window drops the iconic flag too,
  // and a hidden window can go straight to minimised or maximised without being shown first.
  const std::vector<Case> cases = {
      {"hide, show", {{C::Hide, withdrawn}, {C::Show, normal}}},
      {"minimise, restore", {{C::ShowMinimized, iconic}, {C::Restore, normal}}},
      {"maximise, show normal", {{C::ShowMaximized, zoomed}, {C::ShowNormal, normal}}},
      {"show leaves a minimised window minimised", {{C::ShowMinimized, iconic}, {C::Show, iconic}}},
      {"hide a minimised window",
       {{C::ShowMinimized, iconic}, {C::Hide, withdrawn}, {C::ShowNormal, normal}}},
      {"minimise a hidden window", {{C::Hide, withdrawn}, {C::ShowMinimized, iconic}}},
      {"maximise a hidden window",
       {{C::Hide, withdrawn}, {C::ShowMaximized, zoomed}, {C::Restore, normal}}},
      {"maximise a minimised window", {{C::ShowMinimized, iconic}, {C::ShowMaximized, zoomed}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so that no state is carried over from the case before.
    Handle h = Open({.title = c.name});
    for (const auto& step : c.steps) {
      SCOPED_TRACE(static_cast<int>(step.cmd));
      Ws().ShowWindow(h, step.cmd);
      auto facts = [&] {
        return ShowFacts{Ws().IsVisible(h), Ws().IsIconic(h), Ws().IsZoomed(h)};
      };
      // All three facts must match in the same poll, since a change may arrive one fact at a time.
      // On failure the message reads them again, so it can show a later state than the last poll
      // saw.
      EXPECT_TRUE(WaitFor([&] {
        ShowFacts f = facts();
        return f.visible == step.expect.visible && f.iconic == step.expect.iconic &&
               f.zoomed == step.expect.zoomed;
      })) << "wanted " << Describe(step.expect) << ", have " << Describe(facts());
    }
  }
}

// Existence and listing don't depend on ever having been shown: such a window answers IsWindow and
// is in the walk while IsVisible is false. The first Show must bring it up as normal, not
// minimised.
TEST_P(WindowSystemContract, AWindowNeverMappedIsAHiddenTopLevelUntilShown) {
  Handle h = Open({.title = "Never mapped", .mapped = false});
  EXPECT_TRUE(Ws().IsWindow(h));
  EXPECT_FALSE(Ws().IsVisible(h));
  EXPECT_TRUE(InWalk(h));
  Ws().ShowWindow(h, ShowCommand::Show);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h) && !Ws().IsIconic(h); }));
}

TEST_P(WindowSystemContract, AHiddenWindowComesBackAtTheSameOuterRectangle) {
  const ShowCommand reshow[] = {ShowCommand::Show, ShowCommand::ShowNormal, ShowCommand::Restore};
  int n = 0;
  for (ShowCommand cmd : reshow) {
    SCOPED_TRACE(static_cast<int>(cmd));
    Handle h = Open();
    // A different spot for each command, so a rectangle left from an earlier round can't be taken
    // for the right one.
    const Rect r = Spot(n++);
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    WaitRect(h, r);
    Ws().ShowWindow(h, ShowCommand::Hide);
    // The hide must have taken effect before the window is shown again, or the next wait for
    // visibility could pass on the old state.
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    Ws().ShowWindow(h, cmd);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h); }));
    // Checked once more after the show, because a window manager may place a window anew when it
    // is mapped again.
    WaitRect(h, r);
  }
}

TEST_P(WindowSystemContract, MaximiseFillsMoreOfTheScreenAndRestoreBringsBackTheNormalRect) {
  const ShowCommand restore[] = {ShowCommand::ShowNormal, ShowCommand::Restore};
  const Rect screen = Ws().ScreenRect();
  int n = 0;
  for (ShowCommand cmd : restore) {
    SCOPED_TRACE(static_cast<int>(cmd));
    Handle h = Open();
    const Rect r = Spot(n++);
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    WaitRect(h, r);

    Ws().ShowWindow(h, ShowCommand::ShowMaximized);
    // A manager writes the state, the new size and the new frame extents one after the
    // other: between them the outer rectangle is reckoned with the old extents.
    auto within = [&](const Rect& m) {
      // The edges are inclusive: a window that exactly covers the screen is within it.
      return m.left >= screen.left && m.top >= screen.top && m.right <= screen.right && m.bottom <= screen.bottom;
    };
    // Being zoomed is not enough, since the state can arrive before the size. The wait also wants
    // the window wider and taller than r and inside the screen.
    ASSERT_TRUE(WaitFor([&] {
      Rect m = Ws().WindowRect(h);
      return Ws().IsZoomed(h) && m.Width() > r.Width() && m.Height() > r.Height() && within(m);
    }));
    // A fresh reading after the wait, compared edge by edge so that a failure names the side that
    // sticks out.
    const Rect m = Ws().WindowRect(h);
    EXPECT_GE(m.left, screen.left);
    EXPECT_GE(m.top, screen.top);
    EXPECT_LE(m.right, screen.right);
    EXPECT_LE(m.bottom, screen.bottom);
    // The placement carries the normal rectangle even while the window is maximised. It must still
    // be r here, because that is where both restoring commands have to return.
    EXPECT_EQ(Ws().GetPlacement(h), (Placement{ShowState::Maximised, r}));

    Ws().ShowWindow(h, cmd);
    EXPECT_TRUE(WaitFor([&] { return !Ws().IsZoomed(h); }));
    WaitRect(h, r);
  }
}

// The rectangle in a placement is the normal one in all three states. A window that is put
// straight into minimised or maximised must therefore still report the spot it was given, not its
// present size.
TEST_P(WindowSystemContract, SetPlacementShowsTheWindowInThatStateAtThatRect) {
  struct Case {
    ShowState state;
    bool iconic, zoomed;
  };
  const Case cases[] = {{ShowState::Normal, false, false},
                        {ShowState::Minimised, true, false},
                        {ShowState::Maximised, false, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Handle h = Open();
    const Placement wanted{c.state, Spot(n++)};
    Ws().SetPlacement(h, wanted);
    // State, rectangle and visibility are tested in one poll, so a placement applied only halfway
    // doesn't pass.
    EXPECT_TRUE(WaitFor([&] {
      return Ws().GetPlacement(h) == wanted && Ws().IsVisible(h) &&
             Ws().IsIconic(h) == c.iconic && Ws().IsZoomed(h) == c.zoomed;
    })) << ::testing::PrintToString(Ws().GetPlacement(h));
  }
}

TEST_P(WindowSystemContract, SetPlacementPutsBackWhatGetPlacementRead) {
  struct Disturbance {
    const char* name;
    std::function<void(WindowSystem&, Handle)> act;
  };
  // Each entry takes the window out of its saved placement in another way. The move must differ
  // from the spot used in its round, Spot(4), or the wait for the disturbance would see no change
  // and time out.
  const std::vector<Disturbance> disturbances = {
      {"maximised", [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::ShowMaximized); }},
      {"minimised", [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::ShowMinimized); }},
      {"hidden then minimised",
       [](WindowSystem& ws, Handle h) {
         ws.ShowWindow(h, ShowCommand::Hide);
         ws.ShowWindow(h, ShowCommand::ShowMinimized);
       }},
      {"hidden", [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::Hide); }},
      {"moved", [](WindowSystem& ws, Handle h) { ws.MoveWindow(h, 40, 50, 500, 350); }},
  };
  int n = 0;
  for (const auto& d : disturbances) {
    SCOPED_TRACE(d.name);
    Handle h = Open();
    const Rect r = Spot(n++);
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    WaitRect(h, r);
    // Saved only after WaitRect, so it holds the settled rectangle. The check below makes sure the
    // starting point is the normal state at r.
    const Placement saved = Ws().GetPlacement(h);
    EXPECT_EQ(saved, (Placement{ShowState::Normal, r}));

    d.act(Ws(), h);
    // The disturbance must be seen before it is undone, or the restore could pass on a window that
    // had not changed yet. A hidden window may keep the same placement, hence the second half of
    // the condition.
    ASSERT_TRUE(WaitFor([&] { return Ws().GetPlacement(h) != saved || !Ws().IsVisible(h); }));
    Ws().SetPlacement(h, saved);
    EXPECT_TRUE(WaitFor([&] {
      return Ws().GetPlacement(h) == saved && Ws().IsVisible(h) && !Ws().IsIconic(h);
    })) << ::testing::PrintToString(Ws().GetPlacement(h));
    WaitRect(h, r);
  }
}

TEST_P(WindowSystemContract, TopmostStaysAboveNormalWindowsUntilCleared) {
  Handle a = Open({.title = "A"});
  Handle b = Open({.title = "B"});
  Handle c = Open({.title = "C"});
  // From the top down the stack is now C, B, A. Making A topmost gives A, C, B; raising B then
  // gives A, B, C.
  ASSERT_TRUE(WaitFor([&] { return Above(c, b) && Above(b, a); }));

  Ws().SetWindowPos(a, ZOrder::TopMost);
  EXPECT_TRUE(WaitFor([&] { return Above(a, c); }));
  Ws().BringWindowToTop(b);
  // B above C proves that the raise has been carried out. Only then does the plain check that A is
  // still above B mean anything, as it would also hold before the raise.
  ASSERT_TRUE(WaitFor([&] { return Above(b, c); }));
  EXPECT_TRUE(Above(a, b)) << "a raised normal window went above a topmost one";

  // Clearing topmost need not move A, so nothing is asked about the order until C has been raised.
  // C can pass A only if A has become an ordinary window.
  Ws().SetWindowPos(a, ZOrder::NoTopMost);
  Ws().BringWindowToTop(c);
  EXPECT_TRUE(WaitFor([&] { return Above(c, a); }));
}

TEST_P(WindowSystemContract, BottomLowersBelowEveryWindowAndClearsTopmost) {
  Handle a = Open({.title = "A"});
  Handle b = Open({.title = "B"});
  ASSERT_TRUE(WaitFor([&] { return Above(b, a); }));

  Ws().SetWindowPos(b, ZOrder::Bottom, true);
  // B was opened last and so lay above A; now it must be below. The second round starts from
  // topmost instead.
  EXPECT_TRUE(WaitFor([&] { return Above(a, b); }));

  Ws().SetWindowPos(b, ZOrder::TopMost);
  ASSERT_TRUE(WaitFor([&] { return Above(b, a); }));
  Ws().SetWindowPos(b, ZOrder::Bottom, true);
  // The lowering has to be seen before the raises, or the last wait could pass on B's earlier
  // topmost position.
  ASSERT_TRUE(WaitFor([&] { return Above(a, b); }));
  Ws().BringWindowToTop(a);  // b is an ordinary window again: raising it works
  Ws().BringWindowToTop(b);
  EXPECT_TRUE(WaitFor([&] { return Above(b, a); }));
}

// Changing the stacking order also shows the window, whichever of the three orders is asked for.
TEST_P(WindowSystemContract, SetWindowPosShowsAHiddenWindow) {
  const ZOrder orders[] = {ZOrder::TopMost, ZOrder::NoTopMost, ZOrder::Bottom};
  for (ZOrder z : orders) {
    SCOPED_TRACE(static_cast<int>(z));
    Handle h = Open();
    Ws().ShowWindow(h, ShowCommand::Hide);
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    Ws().SetWindowPos(h, z);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h); }));
    // Topmost is taken off again so this window doesn't stay above those of the following rounds.
    if (z == ZOrder::TopMost) Ws().SetWindowPos(h, ZOrder::NoTopMost);
  }
}

TEST_P(WindowSystemContract, MoveWindowSetsTheOuterRectangle) {
  const Rect screen = Ws().ScreenRect();
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.top, 0);
  // The rectangles below reach at most 650 across and 500 down, so a screen of this size holds
  // them all. On a smaller one a manager might move or shrink the window, and the case stops.
  ASSERT_GE(screen.Width(), 800);
  ASSERT_GE(screen.Height(), 600);
  // The list is walked in order on one window, so each entry is a change from the one before: from
  // the second to the third the corner stays at 200,150 and only the size goes from 400x300 to
  // 333x222.
  const std::vector<Rect> rects = {
      Rect::FromSize(50, 60, 400, 300),
      Rect::FromSize(200, 150, 400, 300),  // moved only
      Rect::FromSize(200, 150, 333, 222),  // sized only
      Rect::FromSize(10, 20, 640, 480),
  };
  Handle h = Open();
  for (const Rect& r : rects) {
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    WaitRect(h, r);
    EXPECT_EQ(Ws().QueryOne(h, kRect).rect, r);
  }
}

TEST_P(WindowSystemContract, WindowFromPointFindsTheWindowOnTopUnlessMinimised) {
  Handle h = Open();
  const Rect r = Spot(2);
  Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
  WaitRect(h, r);
  // Raised first, since another window could cover the centre and would then be the right answer.
  Ws().BringWindowToTop(h);
  const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  EXPECT_TRUE(WaitFor([&] { return Ws().WindowFromPoint(centre) == h; }));

  Ws().ShowWindow(h, ShowCommand::ShowMinimized);
  // IsVisible stays true for a minimised window, so the lookup has to leave it out by its iconic
  // state. What lies at the point instead, if anything, is left open.
  EXPECT_TRUE(WaitFor([&] { return Ws().WindowFromPoint(centre) != h; }));
}

TEST_P(WindowSystemContract, PoliteCloseEndsAWindowThatAcceptsIt) {
  Handle h = Open({.title = "Accepts close"});
  Ws().RequestClose(h);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsWindow(h); }));
  // Once IsWindow is false the walk must have dropped the handle too, so there is no second wait.
  EXPECT_FALSE(InWalk(h));
}

TEST_P(WindowSystemContract, PoliteCloseLeavesAWindowThatRefusesIt) {
  Handle h = Open({.title = "Refuses close", .acceptClose = false});
  Ws().RequestClose(h);
  // Waiting for the client's count shows that the request has arrived; before that, the window's
  // survival would prove nothing. The count must be exactly one, so a backend may not repeat the
  // request.
  EXPECT_TRUE(WaitFor([&] { return Driver().CloseRequestsSeen(h) == 1; }));
  EXPECT_TRUE(Ws().IsWindow(h));
  EXPECT_TRUE(Ws().IsVisible(h));
  EXPECT_TRUE(InWalk(h));
}

TEST_P(WindowSystemContract, ChildrenAreListedButAreNotTopLevel) {
  Handle parent = Open({.children = 3});
  Handle childless = Open();
  const auto children = Ws().Children(parent);
  ASSERT_EQ(children.size(), 3u);
  const auto walk = Ws().TopLevelWindows();
  // Children are real windows with handles of their own, yet none may appear in the walk. These
  // have no children themselves, so the list for each is empty rather than naming its siblings or
  // parent.
  for (Handle c : children) {
    EXPECT_TRUE(Ws().IsWindow(c));
    EXPECT_EQ(std::count(walk.begin(), walk.end(), c), 0);
    EXPECT_TRUE(Ws().Children(c).empty());
  }
  EXPECT_TRUE(Ws().Children(childless).empty());
}

TEST_P(WindowSystemContract, ProgramPathIsTheOwnersExecutableWithOrWithoutPidProperty) {
  // Without the property the backend has to find the owner in another way, and must still report a
  // positive pid and the same path.
  for (bool setPid : {true, false}) {
    SCOPED_TRACE(setPid ? "with _NET_WM_PID" : "without _NET_WM_PID");
    Handle h = Open({.setPid = setPid});
    EXPECT_EQ(Ws().ProgramPath(h), Driver().ClientProgramPath());
    const WindowFacts f = Ws().QueryOne(h, kPath);
    EXPECT_GT(f.pid, 0);
    EXPECT_EQ(f.path, Driver().ClientProgramPath());
  }
}

TEST_P(WindowSystemContract, AVanishedWindowGivesEmptyAnswersAndIgnoresCommands) {
  Handle before = Open({.title = "Before"});
  Handle gone = Open({.title = "Gone", .children = 1});
  Handle after = Open({.title = "After"});
  Driver().ClientDestroys(gone);
  // The empty answers below are read without waiting, so the destruction has to be known first.
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsWindow(gone); }));

  EXPECT_EQ(Ws().Title(gone), "");
  EXPECT_EQ(Ws().ClassName(gone), "");
  EXPECT_FALSE(Ws().IsVisible(gone));
  EXPECT_FALSE(Ws().IsIconic(gone));
  EXPECT_FALSE(Ws().IsZoomed(gone));
  EXPECT_EQ(Ws().WindowRect(gone), Rect{});
  EXPECT_EQ(Ws().ProgramPath(gone), "");
  EXPECT_TRUE(Ws().Children(gone).empty());
  EXPECT_FALSE(InWalk(gone));

  // The vanished window sits between two living ones to show that answers keep the order of the
  // request. It keeps its own slot with its handle and exists false, so the third answer still
  // belongs to the third handle.
  const auto facts = Ws().Query({before, gone, after}, kAllFields);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0].handle, before);
  EXPECT_TRUE(facts[0].exists);
  EXPECT_EQ(facts[1].handle, gone);
  EXPECT_FALSE(facts[1].exists);
  EXPECT_EQ(facts[1].title, "");
  EXPECT_EQ(facts[2].title, "After");

  // None of these may fail or disturb the others.
  Ws().ShowWindow(gone, ShowCommand::ShowMaximized);
  Ws().SetWindowPos(gone, ZOrder::TopMost);
  Ws().SetPlacement(gone, {ShowState::Normal, Spot(0)});
  Ws().MoveWindow(gone, 1, 2, 300, 200);
  Ws().BringWindowToTop(gone);
  Ws().RequestClose(gone);
  Ws().SetTitle(gone, "Back from the dead");
  EXPECT_FALSE(Ws().IsWindow(gone));
  // The two neighbours show that no command meant for the vanished handle landed on another
  // window.
  EXPECT_EQ(Ws().Title(before), "Before");
  EXPECT_TRUE(Ws().IsVisible(after));
}

// The manager's own windows and the panels are the desktop, not programs' windows: neither
// the walk nor a snapshot has them, shown or hidden; only the taskbar commands reach a panel.
TEST_P(WindowSystemContract, TheManagersOwnWindowsAndDocksAreNeverListed) {
  const std::vector<Handle> manager = Driver().ManagerWindows();
  if (manager.empty()) GTEST_SKIP() << "no window manager runs";
  Handle mine = Open({.title = "Program window"});
  Handle dock = Driver().OpenDock(Rect::FromSize(300, 0, 400, 24), 24);
  ASSERT_NE(dock, 0u);
  // The dock must be known as a dock before the lists are checked, or its absence could just mean
  // that it had not been noticed yet.
  ASSERT_TRUE(WaitFor([&] {
    auto docks = Ws().Docks();
    return std::any_of(docks.begin(), docks.end(), [&](const DockInfo& d) { return d.handle == dock; });
  }));
  auto expectNotListed = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<Handle> walked = Ws().TopLevelWindows();
    // The handles of the walk and of the snapshot go into one list, so a dock or manager window
    // found in either of them fails the check.
    for (const WindowFacts& f : Ws().Snapshot(kTitle | kVisible)) walked.push_back(f.handle);
    auto listed = [&](Handle h) { return std::count(walked.begin(), walked.end(), h) > 0; };
    // The program's window must be there; otherwise empty lists would satisfy all the checks that
    // follow.
    EXPECT_TRUE(listed(mine));
    EXPECT_FALSE(listed(dock));
    for (Handle h : manager) EXPECT_FALSE(listed(h)) << "the manager's window " << h;
  };
  expectNotListed("shown");
  Ws().ShowDocks(false);
  // The second round is about a dock that is really hidden, so the command must have taken effect
  // before the lists are read.
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(dock); }));
  expectNotListed("hidden by the taskbar command");
  Ws().ShowDocks(true);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(dock); }));
  expectNotListed("shown again");
}

TEST_P(WindowSystemContract, SnapshotAgreesWithQueriesOfEachWindow) {
  Handle plain = Open({.title = "Plain", .className = "Plain"});
  Handle iconic = Open({.title = "Iconic ✓", .className = "Iconic"});
  Handle zoomed = Open({.title = "Zoomed", .className = "Zoomed"});
  Handle hidden = Open({.title = "Hidden", .className = "Hidden"});
  Ws().ShowWindow(iconic, ShowCommand::ShowMinimized);
  Ws().ShowWindow(zoomed, ShowCommand::ShowMaximized);
  Ws().ShowWindow(hidden, ShowCommand::Hide);
  // All three changes are awaited together before anything is compared, because the snapshot and
  // the later queries are separate readings and would differ if a window changed in between.
  ASSERT_TRUE(WaitFor([&] {
    return Ws().IsIconic(iconic) && Ws().IsZoomed(zoomed) && !Ws().IsVisible(hidden);
  }));
  const std::vector<Handle> ours = {plain, iconic, zoomed, hidden};
  // Openbox animates an iconify and a maximise, moving the frame for a while: wait until the
  // rectangles of a snapshot and of queries after it have agreed several times in a row.
  auto agree = [&] {
    // Only this case's windows count; others on the desktop may move at any time.
    for (const WindowFacts& f : Ws().Snapshot(kRect))
      if (std::count(ours.begin(), ours.end(), f.handle) && f.rect != Ws().WindowRect(f.handle)) return false;
    return true;
  };
  // The first disagreement ends the chain, and the next poll begins again at the first of the
  // five.
  ASSERT_TRUE(WaitFor([&] { return agree() && agree() && agree() && agree() && agree(); }));

  const auto snapshot = Ws().Snapshot(kAllFields);
  const auto walk = Ws().TopLevelWindows();
  std::vector<Handle> snapOrder, walkOrder;
  for (const auto& f : snapshot)
    if (std::count(ours.begin(), ours.end(), f.handle)) snapOrder.push_back(f.handle);
  for (Handle h : walk)
    if (std::count(ours.begin(), ours.end(), h)) walkOrder.push_back(h);
  // Both lists are filtered in their own order, so this compares the relative stacking of the four
  // and ignores what lies between them.
  EXPECT_EQ(snapOrder, walkOrder);
  // Two lists that lack the same window would be equal, so the number is checked as well.
  EXPECT_EQ(snapOrder.size(), ours.size());

  for (Handle h : ours) {
    auto it = std::find_if(snapshot.begin(), snapshot.end(),
                           [h](const WindowFacts& f) { return f.handle == h; });
    // Must stop the case, since the iterator is dereferenced next.
    ASSERT_NE(it, snapshot.end());
    const WindowFacts& s = *it;
    SCOPED_TRACE(s.title);
    const WindowFacts q = Ws().QueryOne(h, kAllFields);
    EXPECT_TRUE(s.exists);
    EXPECT_TRUE(q.exists);
    EXPECT_EQ(s.title, q.title);
    EXPECT_EQ(s.title, Ws().Title(h));
    EXPECT_EQ(s.className, q.className);
    EXPECT_EQ(s.className, Ws().ClassName(h));
    EXPECT_EQ(s.visible, q.visible);
    EXPECT_EQ(s.visible, Ws().IsVisible(h));
    EXPECT_EQ(s.minimised, Ws().IsIconic(h));
    EXPECT_EQ(s.maximised, Ws().IsZoomed(h));
    EXPECT_EQ(s.rect, q.rect);
    EXPECT_EQ(s.rect, Ws().WindowRect(h));
    EXPECT_EQ(s.pid, q.pid);
    EXPECT_EQ(s.path, Ws().ProgramPath(h));
  }
  // The loop compares readings only with each other; this pins one to a known value. The hidden
  // window is still in the snapshot, with visible false. Dereferencing the result relies on the
  // loop above having found each of the four.
  EXPECT_EQ(std::find_if(snapshot.begin(), snapshot.end(),
                         [&](const WindowFacts& f) { return f.handle == hidden; })
                ->visible,
            false);
}

}  // namespace tess::test
