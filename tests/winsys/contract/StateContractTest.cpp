// States on both backends: whoever changed a state (this program, the user through the
// window manager, the client), each command on each start state, and where a window comes
// back. The user's requests go through a connection of the driver's own.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

// Four flags compared as a whole, so a case that expects one state also notices a change in the
// other three. The defaults describe a plain visible window: `States{}` is the normal state, and
// an initialiser such as `{.iconic = true}` names only what differs from it. Now() fills one from
// the desktop, WaitStates() polls until it equals the wanted one, and Describe() prints it when it
// does not.
struct States {
  bool visible = true, iconic = false, zoomed = false, topmost = false;
  friend bool operator==(const States&, const States&) = default;
};

std::string Describe(const States& s) {
  return std::string(s.visible ? "visible" : "hidden") + (s.iconic ? ", iconic" : "") +
         (s.zoomed ? ", zoomed" : "") + (s.topmost ? ", topmost" : "");
}

// Shared edges count as inside, so a rectangle lies within itself. The round trip of a window
// opened maximised needs this, because its normal rectangle may be the maximised one.
bool Within(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Maximised, and its frame too (managers set the state first, then the size, then the
// frame extents).
bool Maximised(WindowSystem& ws, Handle h) {
  // The flag alone is not enough, since it can be set before the size changes. On a screen 1024
  // wide the window must be wider than 768. Only the width has a lower bound, and the frame may
  // not stick out of the screen.
  const Rect r = ws.WindowRect(h), screen = ws.ScreenRect();
  return ws.IsZoomed(h) && r.Width() > screen.Width() * 3 / 4 && Within(r, screen);
}

}  // namespace

// The values fill States in the order of its fields, so the two must change together. Topmost
// comes from the driver and not from the facade, which gives the cases a second opinion on it. The
// four questions are asked one after another, so a single reading taken during a change can mix
// old and new.
States Now(WindowSystem& ws, DesktopDriver& driver, Handle h) {
  return {ws.IsVisible(h), ws.IsIconic(h), ws.IsZoomed(h), driver.IsTopmost(h)};
}

// Returns at the first reading that matches. On a timeout it records a failure and lets the case
// go on, as EXPECT does. The message reads the states again, so it can show something newer than
// the last comparison.
void WaitStates(WindowSystem& ws, DesktopDriver& driver, Handle h, const States& wanted) {
  EXPECT_TRUE(driver.WaitFor([&] { return Now(ws, driver, h) == wanted; }, std::chrono::seconds(5)))
      << "wanted " << Describe(wanted) << ", have " << Describe(Now(ws, driver, h));
}

// The undo of Minimise All and Hide All: the placement read before, set again after.
TEST_P(WindowSystemContract, PlacementsRoundTripWhoeverChangedTheState) {
  const Rect a = Spot(0), b = Spot(3);
  // Also serves as a marker: a case whose expected placement equals the default one takes the
  // looser check below, so no exact expectation may be equal to it.
  const Placement kUnknown{};  // the maximised rectangle: only the manager knows the restore size
  // One round trip: `make` brings a window into its start state, the placement is read, `away`
  // minimises or hides it, and the saved placement is set again. ShowNormal then shows whether the
  // normal rectangle survived as well as the state.
  struct Case {
    const char* name;
    std::function<Handle()> make;
    Placement expected;  // kUnknown: {Maximised, where it is}
    std::function<void(WindowSystem&, Handle)> away;
    Rect restored;  // after ShowNormal; empty: where the manager restores it to
  };
  auto minimise = [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::ShowMinimized); };
  auto hide = [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::Hide); };
  // The makers return a Handle, so they must use EXPECT: a failing ASSERT does a plain `return;`,
  // which does not compile in a function with a result.
  auto maximisedByUser = [&]() {
    Handle h = OpenAt(a, "Maximised by the user");
    Driver().UserMaximises(h, true);
    EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
    return h;
  };
  auto openedMaximised = [&]() {
    Handle h = Open({.title = "Opened maximised", .maximised = true});
    EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
    return h;
  };
  // This program maximises the window from a, but the user later restores it, moves it to b and
  // maximises it again. The saved normal rectangle must then be b, so a value remembered from the
  // first maximise may not win. Each step is waited for, so that the next request meets a finished
  // state.
  auto movedByUserThenMaximised = [&]() {
    Handle h = OpenAt(a, "Restored, moved and maximised by the user");
    Ws().ShowWindow(h, ShowCommand::ShowMaximized);
    EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
    Driver().UserMaximises(h, false);
    WaitRect(h, a);
    Driver().UserMoves(h, b);
    WaitRect(h, b);
    Driver().UserMaximises(h, true);
    EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
    return h;
  };
  // Nothing is waited for after the move: the placement read next must already say {Minimised, b}.
  auto movedWhileMinimised = [&]() {
    Handle h = OpenAt(a, "Moved while minimised");
    Ws().ShowWindow(h, ShowCommand::ShowMinimized);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsIconic(h); }));
    Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height());
    return h;
  };
  const std::vector<Case> cases = {
      {"maximised by the user, minimised", maximisedByUser, {ShowState::Maximised, a}, minimise, a},
      {"maximised by the user, hidden", maximisedByUser, {ShowState::Maximised, a}, hide, a},
      {"opened maximised, minimised", openedMaximised, kUnknown, minimise, {}},
      {"opened maximised, hidden", openedMaximised, kUnknown, hide, {}},
      {"restored, moved, maximised by the user", movedByUserThenMaximised, {ShowState::Maximised, b},
       minimise, b},
      {"moved while minimised", movedWhileMinimised, {ShowState::Minimised, b}, hide, b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = c.make();
    // Read before the window goes away, to be compared exactly after the undo. It has no meaning
    // for the case that starts minimised, and is not used there.
    const Rect maximised = Ws().WindowRect(h);
    const Placement saved = Ws().GetPlacement(h);
    if (c.expected == kUnknown) {
      // Not invented: where it is, unless the window was seen before the manager maximised it.
      EXPECT_EQ(saved.state, ShowState::Maximised);
      EXPECT_TRUE(Within(saved.normal, maximised)) << ::testing::PrintToString(saved);
    } else {
      EXPECT_EQ(saved, c.expected);
    }

    c.away(Ws(), h);
    // Either sign will do, as the cases minimise or hide. The window moved while minimised is
    // iconic before Hide, so its wait can end at once and the undo may meet a Hide still under
    // way.
    ASSERT_TRUE(WaitFor([&] { return Ws().IsIconic(h) || !Ws().IsVisible(h); }));
    Ws().SetPlacement(h, saved);
    // Derived from what was read, not from the case, so it also serves the windows opened
    // maximised. A saved {Minimised, b} gives visible and iconic, not zoomed. Topmost keeps its
    // default and is not compared.
    const States back{true, saved.state == ShowState::Minimised, saved.state == ShowState::Maximised};
    EXPECT_TRUE(WaitFor([&] {
      return Ws().IsVisible(h) && Ws().IsIconic(h) == back.iconic && Ws().IsZoomed(h) == back.zoomed;
    })) << Describe(Now(Ws(), Driver(), h));
    if (back.zoomed) {
      EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(h) == maximised; }))
          << ::testing::PrintToString(Ws().WindowRect(h)) << " was " << ::testing::PrintToString(maximised);
    }

    // The second half of the check: a window can look right while maximised and still have lost
    // its restore size. The first case must go from maximised back to a. For windows opened
    // maximised only the states are checked, because their restore rectangle is not known.
    Ws().ShowWindow(h, ShowCommand::ShowNormal);
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsZoomed(h) && !Ws().IsIconic(h); }));
    if (c.restored != Rect{}) WaitRect(h, c.restored);
  }
}

// The undo of Minimise All: one batch brings back windows minimised where they were, moved
// or maximised by the user before they were minimised, and windows left on the screen where
// they were or moved since; each ends in its saved state at its saved rectangle.
TEST_P(WindowSystemContract, SetPlacementsPutsABatchBackExactly) {
  // The rectangle is unnamed because minimising has no use for it; it is there so that the lambda
  // fits the signature of `since`.
  auto minimise = [&](Handle h, const Rect&) {
    Ws().ShowWindow(h, ShowCommand::ShowMinimized);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsIconic(h); }));
  };
  auto userMoves = [&](Handle h, const Rect& elsewhere) {
    Driver().UserMoves(h, elsewhere);
    WaitRect(h, elsewhere);
  };
  struct Case {
    const char* name;
    bool savedMaximised;
    std::function<void(Handle, const Rect& elsewhere)> since;  // after the placement was read
  };
  const std::vector<Case> cases = {
      {"minimised where it was", false, minimise},
      {"moved by the user, minimised", false,
       [&](Handle h, const Rect& elsewhere) {
         userMoves(h, elsewhere);
         minimise(h, elsewhere);
       }},
      {"maximised by the user, minimised", false,
       [&](Handle h, const Rect& elsewhere) {
         Driver().UserMaximises(h, true);
         EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
         minimise(h, elsewhere);
       }},
      {"maximised, minimised", true, minimise},
      {"left where it was", false, [](Handle, const Rect&) {}},
      {"moved by the user", false, userMoves},
  };
  std::vector<std::pair<Handle, Placement>> saved;
  // Every window is opened and its placement read before any of them is disturbed, so the batch
  // holds the desktop as it was at the start. A maximised window must still report its own spot as
  // the normal rectangle.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Handle h = OpenAt(Spot(static_cast<int>(i)), cases[i].name);
    if (cases[i].savedMaximised) {
      Ws().ShowWindow(h, ShowCommand::ShowMaximized);
      EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
    }
    saved.emplace_back(h, Ws().GetPlacement(h));
    EXPECT_EQ(saved.back().second,
              (Placement{cases[i].savedMaximised ? ShowState::Maximised : ShowState::Normal, Spot(static_cast<int>(i))}));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The index is shifted by the number of cases, so that no target is another window's spot:
    // with six cases the windows start at Spot 0 to 5 and move to Spot 6 to 11. The second case,
    // for example, is saved at Spot(1) and moved to Spot(7).
    cases[i].since(saved[i].first, Spot(static_cast<int>(i + cases.size())));
  }

  // One call for all the windows, including the one that never changed, which must stay as it is.
  Ws().SetPlacements(saved);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto [h, placement] = saved[i];
    // The init-captures turn the structured bindings into ordinary variables: before C++20 a
    // lambda could not capture bindings, and some later compilers still refuse it. The condition
    // asks for the placement and also for the actual size or rectangle, so a right answer about a
    // window in the wrong place does not pass.
    EXPECT_TRUE(WaitFor([&, h = h, placement = placement] {
      return Ws().IsVisible(h) && !Ws().IsIconic(h) && Ws().GetPlacement(h) == placement &&
             (placement.state == ShowState::Maximised ? Maximised(Ws(), h) : Ws().WindowRect(h) == placement.normal);
    })) << ::testing::PrintToString(Ws().GetPlacement(h)) << " at " << ::testing::PrintToString(Ws().WindowRect(h));
  }
}

// No command activates or de-iconifies a window unless that is what it does; the others'
// states stay as they were, also for a command given at once after the one before.
TEST_P(WindowSystemContract, EachCommandLeavesTheOtherStatesAlone) {
  const Rect a = Spot(1), b = Spot(4);
  enum class Start { Normal, Minimised, Maximised, MaximisedMinimised, Hidden, Topmost };
  // Kept: the order against the other window is the same after the command as before it. Raised: h
  // ends above the other. Any: the order is not checked.
  enum class Order { Kept, Raised, Any };
  // One command on one start state. `expected` lists all four states after it, so a command that
  // should only move or raise also fails if it restores the window or changes topmost.
  struct Case {
    const char* name;
    Start start;
    bool atOnce;  // no wait between the start and the command
    std::function<void(WindowSystem&, Handle)> command;
    States expected;
    Order order;
    Rect rect;  // empty: not checked
  };
  // The inner lambda must copy `noActivate`, because it runs long after this call and its
  // parameter are gone.
  auto topMost = [](bool noActivate) {
    return [=](WindowSystem& ws, Handle h) { ws.SetWindowPos(h, ZOrder::TopMost, noActivate); };
  };
  // Leaves the no-activate argument out on purpose: the focus check below still applies to it, so
  // taking topmost away may not activate the window.
  auto noTopMost = [](WindowSystem& ws, Handle h) { ws.SetWindowPos(h, ZOrder::NoTopMost); };
  auto show = [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::Show); };
  auto moveToB = [&](WindowSystem& ws, Handle h) { ws.MoveWindow(h, b.left, b.top, b.Width(), b.Height()); };
  const States normal{}, iconic{.iconic = true}, zoomed{.zoomed = true}, topmost{.topmost = true};
  const States iconicTopmost{.iconic = true, .topmost = true}, zoomedTopmost{.zoomed = true, .topmost = true};
  // Some results are easy to get wrong. Moving a maximised window makes it normal at b, while
  // moving a minimised one leaves it iconic. Topmost without no-activate does not activate a
  // minimised window. ShowNormal on a window minimised from maximised brings back the maximised
  // state, not the normal one.
  const std::vector<Case> cases = {
      {"topmost on a minimised window", Start::Minimised, false, topMost(false), iconicTopmost, Order::Any, {}},
      {"topmost at once after minimise", Start::Minimised, true, topMost(false), iconicTopmost, Order::Any, {}},
      {"not topmost on a minimised window", Start::Minimised, false, noTopMost, iconic, Order::Any, {}},
      {"show on a minimised window", Start::Minimised, false, show, iconic, Order::Any, {}},
      {"move a minimised window", Start::Minimised, false, moveToB, iconic, Order::Any, {}},
      {"topmost on a maximised window", Start::Maximised, false, topMost(true), zoomedTopmost, Order::Raised, {}},
      {"show on a maximised window", Start::Maximised, false, show, zoomed, Order::Kept, {}},
      {"move a maximised window", Start::Maximised, false, moveToB, normal, Order::Kept, b},
      {"move at once after maximise", Start::Maximised, true, moveToB, normal, Order::Any, b},
      {"not topmost on a window below another", Start::Normal, false, noTopMost, normal, Order::Kept, a},
      {"topmost on a window below another", Start::Normal, false, topMost(true), topmost, Order::Raised, a},
      {"move a topmost window", Start::Topmost, false, moveToB, topmost, Order::Any, b},
      {"not topmost at once after topmost", Start::Topmost, true, noTopMost, normal, Order::Any, a},
      {"show a hidden window", Start::Hidden, false, show, normal, Order::Raised, a},
      {"restore a maximised window from minimised", Start::MaximisedMinimised, false,
       [](WindowSystem& ws, Handle h) { ws.ShowWindow(h, ShowCommand::ShowNormal); }, zoomed, Order::Any, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = OpenAt(a, c.name);
    // The second window is put on top and given the focus, so h starts below and without it. Only
    // from there can a raise or a stolen focus be told from no change.
    Handle other = Open({.title = "Above it"});
    Ws().BringWindowToTop(other);
    ASSERT_TRUE(WaitFor([&] { return Above(other, h) && Driver().ActiveWindow() == other; }));
    States start;
    switch (c.start) {
      case Start::Normal: break;
      case Start::Minimised: Ws().ShowWindow(h, ShowCommand::ShowMinimized); start = iconic; break;
      case Start::Maximised: Ws().ShowWindow(h, ShowCommand::ShowMaximized); start = zoomed; break;
      // The maximise has to be finished before the minimise is sent, or the start state could be
      // reached in another order than the case means.
      case Start::MaximisedMinimised:
        Ws().ShowWindow(h, ShowCommand::ShowMaximized);
        ASSERT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
        Ws().ShowWindow(h, ShowCommand::ShowMinimized);
        start = {.iconic = true, .zoomed = true};
        break;
      case Start::Hidden: Ws().ShowWindow(h, ShowCommand::Hide); start = {.visible = false}; break;
      case Start::Topmost: Ws().SetWindowPos(h, ZOrder::TopMost, true); start = topmost; break;
    }
    if (!c.atOnce) {
      WaitStates(Ws(), Driver(), h, start);
      // Maximising is expected to give h the focus, which can come after the state. Without this
      // wait the late change would fall after `focus` is read and be blamed on the command.
      if (c.start == Start::Maximised) {
        EXPECT_TRUE(WaitFor([&] { return Driver().ActiveWindow() == h; }));
      }
    }
    // Both are read after the start state and just before the command. With `atOnce` the start may
    // not have settled, so these readings prove nothing there; the cases that use `atOnce`
    // therefore ask for Order::Any and skip the focus check.
    const bool wasBelow = Above(other, h);
    const Handle focus = Driver().ActiveWindow();
    c.command(Ws(), h);
    WaitStates(Ws(), Driver(), h, c.expected);
    if (c.rect != Rect{}) WaitRect(h, c.rect);
    // Kept is read once, after the states and the rectangle have arrived. Raised is polled,
    // because the restack may come later than the state.
    if (c.order == Order::Kept) {
      EXPECT_EQ(Above(other, h), wasBelow) << "restacked";
    }
    if (c.order == Order::Raised) {
      EXPECT_TRUE(WaitFor([&] { return Above(h, other); }));
    }
    // Managers give a newly mapped window the focus (as SW_SHOW activates it); a restore
    // activates.
    if (!c.atOnce && c.start != Start::Hidden && c.start != Start::MaximisedMinimised) {
      EXPECT_EQ(Driver().ActiveWindow(), focus) << "the focus moved";
    }
    // The window stays open while the next cases run, and as a topmost one it would lie above
    // their normal windows. The last argument keeps this clean-up from activating it.
    if (c.expected.topmost) Ws().SetWindowPos(h, ZOrder::NoTopMost, true);
  }
}

// The counterpart of the cases that pass no-activate: on a normal window, topmost without that
// argument both raises it and gives it the focus. The other window gets the focus first, so that
// the change can be seen.
TEST_P(WindowSystemContract, TopmostWithoutNoActivateTakesTheFocus) {
  Handle h = OpenAt(Spot(2), "Takes the focus");
  Handle other = Open({.title = "Had the focus"});
  Ws().BringWindowToTop(other);
  ASSERT_TRUE(WaitFor([&] { return Driver().ActiveWindow() == other; }));
  Ws().SetWindowPos(h, ZOrder::TopMost);
  EXPECT_TRUE(WaitFor([&] { return Driver().ActiveWindow() == h && Above(h, other); }));
  Ws().SetWindowPos(h, ZOrder::NoTopMost, true);
}

// Shown again in the state it had, at the outer rectangle it had, never larger than the
// work area: whatever its frame was while maximised, whoever withdrew i
TEST_P(WindowSystemContract, AWindowComesBackAtTheOuterRectangleItHad) {
  const Rect a = Spot(2), b = Spot(5);
  const Rect screen = Ws().ScreenRect();
  // `make` brings up the window, `act` takes it away and back, and `zoomed` tells the state
  // expected then. ShowNormal follows in each case, so a wrongly remembered rectangle shows up
  // even if the window came back maximised.
  struct Case {
    const char* name;
    std::function<Handle()> make;
    std::function<void(Handle)> act;
    bool zoomed;  // after act
    Rect restored;  // after ShowNormal
  };
  auto maximisedBy = [&](bool user) {
    // Copies `user` and `a`, since both are locals that the stored lambda must not refer to;
    // `this` is named because the lambda calls the fixture.
    return [=, this]() {
      Handle h = OpenAt(a, user ? "Maximised by the user" : "Maximised");
      if (user) Driver().UserMaximises(h, true);
      else Ws().ShowWindow(h, ShowCommand::ShowMaximized);
      EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), h); }));
      return h;
    };
  };
  // The actions return nothing, so they may use ASSERT. A failure leaves only the lambda, and the
  // checks in the loop below still run.
  auto hideThenShow = [&](Handle h) {
    Ws().ShowWindow(h, ShowCommand::Hide);
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    Ws().ShowWindow(h, ShowCommand::Show);
  };
  auto hideThenPlace = [&](Handle h) {
    Ws().ShowWindow(h, ShowCommand::Hide);
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    Ws().SetPlacement(h, {ShowState::Maximised, a});
  };
  // The rectangle must read a right after ShowNormal, even if the manager is still restoring the
  // window. The move follows without a wait, and the late end of the restore may not undo it: the
  // case ends at b, not a.
  auto normalThenMove = [&](Handle h) {
    Ws().ShowWindow(h, ShowCommand::ShowNormal);
    EXPECT_EQ(Ws().WindowRect(h), a) << "read at once after ShowNormal";
    Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height());
  };
  auto neverMapped = [&]() { return Open({.title = "Never mapped", .mapped = false}); };
  // The window is moved to a by its outer rectangle and must return to exactly a after being
  // minimised and placed, with no drift from the shadow.
  auto shadowed = [&]() {
    Handle h = Open({.title = "Shadowed", .shadow = 20});
    Ws().MoveWindow(h, a.left, a.top, a.Width(), a.Height());
    WaitRect(h, a);
    return h;
  };
  auto minimiseThenPlace = [&](Handle h) {
    Ws().ShowWindow(h, ShowCommand::ShowMinimized);
    ASSERT_TRUE(WaitFor([&] { return Ws().IsIconic(h); }));
    Ws().SetPlacement(h, {ShowState::Normal, a});
  };
  auto withdrawnByClient = [&]() {
    Handle h = OpenAt(b, "Withdrawn by its client");
    Driver().ClientWithdraws(h);
    EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    return h;
  };
  // A withdrawn window accepts a move too: WindowRect has to answer with the new place at once,
  // and Show must then open it there. The window withdrawn by its client was at b, so ending at a
  // proves that the move was kept.
  auto moveThenShow = [&](Handle h) {
    Ws().MoveWindow(h, a.left, a.top, a.Width(), a.Height());
    EXPECT_EQ(Ws().WindowRect(h), a) << "while withdrawn";
    Ws().ShowWindow(h, ShowCommand::Show);
  };
  const std::vector<Case> cases = {
      {"maximised, hidden, shown", maximisedBy(false), hideThenShow, true, a},
      {"maximised by the user, hidden, shown", maximisedBy(true), hideThenShow, true, a},
      {"hidden, placed maximised (the undo of Hide All)", maximisedBy(true), hideThenPlace, true, a},
      {"shown normal and moved at once", maximisedBy(false), normalThenMove, false, b},
      {"never mapped, moved, shown", neverMapped, moveThenShow, false, a},
      {"withdrawn by its client, moved, shown", withdrawnByClient, moveThenShow, false, a},
      {"a client that redraws its shadow, minimised, placed back", shadowed, minimiseThenPlace, false, a},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = c.make();
    c.act(h);
    // A maximised window must also have its full size before the next step, or ShowNormal could
    // overtake the maximise.
    EXPECT_TRUE(WaitFor([&] {
      return Ws().IsVisible(h) && Ws().IsZoomed(h) == c.zoomed && (!c.zoomed || Maximised(Ws(), h));
    })) << Describe(Now(Ws(), Driver(), h));
    EXPECT_TRUE(Within(Ws().WindowRect(h), screen)) << ::testing::PrintToString(Ws().WindowRect(h));
    Ws().ShowWindow(h, ShowCommand::ShowNormal);
    WaitRect(h, c.restored);
  }
}

// A withdrawn window this program did not withdraw tells the outer rectangle it will have
// once shown: with the frame the manager will give it.
TEST_P(WindowSystemContract, AWindowWithdrawnByOthersTellsWhereItWillBeShown) {
  const Rect b = Spot(3);
  struct Case {
    const char* name;
    std::function<Handle()> make;
    ShowCommand show;
  };
  // The rectangle given here is the client's. The outer one depends on the frame of the manager
  // that runs, so the case compares with what the facade told and with no fixed number.
  auto neverMapped = [&]() { return Open({.title = "Never mapped", .rect = Rect::FromSize(150, 130, 320, 210), .mapped = false}); };
  auto withdrawnByClient = [&]() {
    Handle h = OpenAt(b, "Withdrawn by its client");
    Driver().ClientWithdraws(h);
    EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
    EXPECT_EQ(Ws().WindowRect(h), b) << "where it was";
    return h;
  };
  const std::vector<Case> cases = {
      {"never mapped, shown", neverMapped, ShowCommand::Show},
      {"never mapped, restored", neverMapped, ShowCommand::ShowNormal},
      {"withdrawn by its client, shown", withdrawnByClient, ShowCommand::Show},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = c.make();
    // A forecast, read while the window is still withdrawn. The placement and the walk must agree
    // with it now, and the real window must match it once shown.
    const Rect told = Ws().WindowRect(h);
    EXPECT_EQ(Ws().GetPlacement(h), (Placement{ShowState::Normal, told}));
    const auto facts = Ws().Snapshot(kRect);
    auto it = std::find_if(facts.begin(), facts.end(), [&](const WindowFacts& f) { return f.handle == h; });
    // Stops the case before the iterator is used if the walk leaves the window out: a withdrawn
    // window has to be listed too.
    ASSERT_NE(it, facts.end());
    EXPECT_EQ(it->rect, told) << "a walk says the same";
    Ws().ShowWindow(h, c.show);
    EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h); }));
    WaitRect(h, told);
  }
}

// No manager minimises, maximises or keeps above an override-redirect window: only its
// rectangle changes, and it can be hidden and shown.
TEST_P(WindowSystemContract, AnOverrideRedirectWindowOnlyMoves) {
  // With no manager there is no frame, so the rectangle asked for the client is also the outer one
  // and can be compared directly.
  const Rect a = Spot(2), b = Spot(4);
  Handle h = Open({.title = "Override-redirect", .rect = a, .overrideRedirect = true});
  WaitRect(h, a);
  const States normal{};
  // Each command must leave both the states and the rectangle alone, whether it comes from the
  // facade or from the user's side through the driver.
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"minimise", [&] { Ws().ShowWindow(h, ShowCommand::ShowMinimized); }},
      {"maximise", [&] { Ws().ShowWindow(h, ShowCommand::ShowMaximized); }},
      {"maximised by the user", [&] { Driver().UserMaximises(h, true); }},
      {"topmost", [&] { Ws().SetWindowPos(h, ZOrder::TopMost, true); }},
      {"placed minimised", [&] { Ws().SetPlacement(h, {ShowState::Minimised, a}); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    command();
    WaitStates(Ws(), Driver(), h, normal);
    EXPECT_EQ(Ws().WindowRect(h), a);
  }
  Ws().MoveWindow(h, b.left, b.top, b.Width(), b.Height());
  WaitRect(h, b);
  WaitStates(Ws(), Driver(), h, normal);
  Ws().ShowWindow(h, ShowCommand::Hide);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(h); }));
  Ws().ShowWindow(h, ShowCommand::Show);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(h); }));
  WaitRect(h, b);
}

// Both backends decode a client's title alike: UTF-8, bad bytes as U+FFFD, cut at 4096 bytes
// on a character.
TEST_P(WindowSystemContract, TitlesAreDecodedAndCutAlike) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string given, expected;
  };
  // The first literal is split because a hex escape takes every hex digit after it, so "\xFFcd"
  // would be one number. The half character has two bytes and gives two replacements. The NUL case
  // passes its length, 12, or the string would end at the NUL before the client ever saw the rest.
  // In the last case é takes two bytes, 4096 and 4097, so it is dropped whole and 4095 bytes
  // remain.
  const std::vector<Case> cases = {
      {"ab\xFF" "cd", "ab" + bad + "cd"},
      {"half \xE2\x82", "half " + bad + bad},
      {std::string("up to\0 a NUL", 12), "up to"},
      {std::string(5000, 'x'), std::string(4096, 'x')},
      {std::string(4095, 'x') + "é", std::string(4095, 'x')},
  };
  Handle h = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.substr(0, 20));
    Driver().ClientSetsTitle(h, c.given);
    EXPECT_TRUE(WaitFor([&] { return Ws().Title(h) == c.expected; })) << Ws().Title(h).substr(0, 40);
    // The walk must decode and cut the title just as the single question does.
    const auto facts = Ws().Snapshot(kTitle);
    auto it = std::find_if(facts.begin(), facts.end(), [&](const WindowFacts& f) { return f.handle == h; });
    ASSERT_NE(it, facts.end());
    EXPECT_EQ(it->title, c.expected);
  }
}

// ShowDocks(true) maps again only the docks ShowDocks(false) withdrew; a maximised window stays
// maximised within the screen whether or not the manager refits it.
TEST_P(WindowSystemContract, ShowDocksBringsBackOnlyTheDocksItHid) {
  Handle shown = Driver().OpenDock(Rect::FromSize(300, 0, 400, 24), 24);
  // The second dock lies beside the first, from x 800 to 1000 against 300 to 700, and is withdrawn
  // by its own client before ShowDocks(false), so the facade has nothing to hide there.
  Handle withdrawn = Driver().OpenDock(Rect::FromSize(800, 0, 200, 24), 24);
  ASSERT_NE(shown, 0u);
  ASSERT_NE(withdrawn, 0u);
  Handle zoomed = Open({.title = "Maximised"});
  Ws().ShowWindow(zoomed, ShowCommand::ShowMaximized);
  ASSERT_TRUE(WaitFor([&] { return Maximised(Ws(), zoomed); }));
  Driver().ClientWithdraws(withdrawn);
  ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(withdrawn); }));

  Ws().ShowDocks(false);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(shown); }));
  EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), zoomed); }));
  Ws().ShowDocks(true);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(shown); }));
  // Asked only after the other dock is back, when ShowDocks(true) has visibly taken effect; asked
  // earlier, it would prove little.
  EXPECT_FALSE(Ws().IsVisible(withdrawn)) << "its own program withdrew it";
  EXPECT_TRUE(WaitFor([&] { return Maximised(Ws(), zoomed); }))
      << ::testing::PrintToString(Ws().WindowRect(zoomed));
  // The docks were opened through the driver and not through the fixture's Open, so the case
  // destroys them itself.
  Driver().ClientDestroys(shown);
  Driver().ClientDestroys(withdrawn);
}

// The work area lies inside the screen. A panel's strut is left out of it by some managers
// (Openbox, Metacity, the fake) and not by others (IceWM, Xfwm4 with this test panel), but
// never more than it reserves.
TEST_P(WindowSystemContract, TheWorkAreaLiesInsideTheScreenAndAPanelTakesNoMoreThanItsStrut) {
  const Rect screen = Ws().ScreenRect();
  // Stricter than Within: an empty area fails as well.
  auto inside = [&](const Rect& a) {
    return a.Width() > 0 && a.Height() > 0 && a.left >= screen.left && a.top >= screen.top &&
           a.right <= screen.right && a.bottom <= screen.bottom;
  };
  const Rect before = Ws().WorkArea();
  EXPECT_TRUE(inside(before)) << ::testing::PrintToString(before);
  Handle dock = Driver().OpenDock(Rect::FromSize(0, 0, screen.Width(), 24), 24);
  // A skip raised inside the driver leaves only the driver's function, so the case has to return
  // by itself.
  if (IsSkipped()) return;  // the driver opens no panels
  ASSERT_NE(dock, 0u);
  const Rect with = Ws().WorkArea();
  EXPECT_TRUE(inside(with)) << ::testing::PrintToString(with);
  // The limit is the larger of the two, not their sum. With a work area that began at 0 the top
  // may now be at most 24; if it already began at 30, it may not go beyond 30.
  EXPECT_LE(with.top, std::max(before.top, 24));
  EXPECT_EQ(with.bottom, before.bottom);
  Driver().ClientDestroys(dock);
  EXPECT_TRUE(WaitFor([&] { return Ws().WorkArea() == before; }));
}

// Off the screen MoveWindow promises only that the window keeps its size and stays on the
// screen in part: some managers clamp the position.
TEST_P(WindowSystemContract, AMoveOffTheScreenKeepsTheSize) {
  const Rect screen = Ws().ScreenRect();
  // The first rectangle keeps 340 by 260 pixels on the screen, past the top left corner; the
  // second starts 200 by 150 pixels before the bottom right one.
  const std::vector<Rect> rects = {
      Rect::FromSize(-60, -40, 400, 300),
      Rect::FromSize(screen.right - 200, screen.bottom - 150, 400, 300),
  };
  Handle h = Open();
  for (const Rect& r : rects) {
    SCOPED_TRACE(::testing::PrintToString(r));
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    // The size must match exactly, while for the position some overlap with the screen is enough.
    EXPECT_TRUE(WaitFor([&] {
      Rect now = Ws().WindowRect(h);
      return now.Width() == r.Width() && now.Height() == r.Height() &&
             now.left < screen.right && now.top < screen.bottom && now.right > 0 && now.bottom > 0;
    })) << ::testing::PrintToString(Ws().WindowRect(h));
    EXPECT_TRUE(Ws().IsVisible(h));
  }
}

// Numbers beyond what a window can hold are taken as the nearest it can have: never an
// overflowed or wrapped size (X carries 16 bits), never an error, the window still there.
TEST_P(WindowSystemContract, AMoveBeyondWhatAWindowHoldsIsTakenAsTheNearest) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const Rect start = Rect::FromSize(50, 60, 300, 200);
  Handle h = Open();
  // Rect only carries four numbers here: x, y, width and height, not edges. The second set asks
  // for a negative width and a height of 0, and both must end as at least 1.
  for (const Rect& asked : {Rect{kMax, kMax, kMax, kMax}, Rect{kMin, kMin, kMin, 0}}) {
    SCOPED_TRACE(asked.left == kMax ? "the largest numbers" : "the smallest numbers");
    // Each round starts from the same known rectangle, so that "not start" below means the extreme
    // move has arrived and is not left over from the round before.
    Ws().MoveWindow(h, start.left, start.top, start.Width(), start.Height());
    ASSERT_TRUE(WaitFor([&] { return Ws().WindowRect(h) == start; }));
    Ws().MoveWindow(h, asked.left, asked.top, asked.right, asked.bottom);  // x, y, width, height
    // 32767 is the largest signed 16-bit number. A size that wrapped to zero or below, or was
    // passed on uncut, falls outside these bounds. The position is left open.
    auto fits = [](const Rect& r) {
      return r.Width() >= 1 && r.Width() <= 32767 && r.Height() >= 1 && r.Height() <= 32767;
    };
    EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(h) != start && fits(Ws().WindowRect(h)); }))
        << ::testing::PrintToString(Ws().WindowRect(h));
    EXPECT_TRUE(Ws().IsWindow(h));
  }
}

}  // namespace tess::test
