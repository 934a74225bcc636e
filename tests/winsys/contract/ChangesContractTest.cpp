// ChangesSince: after any change, every window a walk now answers differently for is named
// with the fields that differ, or the whole walk is asked for; a closed window and a restack
// ask for it, a new one is named in its place or asks for it.
#include <algorithm>
#include <functional>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

unsigned FieldsThatDiffer(const WindowFacts& a, const WindowFacts& b) {
  return (a.title != b.title ? kTitle : 0u) | (a.className != b.className ? kClass : 0u) |
         (a.visible != b.visible || a.minimised != b.minimised || a.maximised != b.maximised ||
                  a.desktop != b.desktop || a.states != b.states
              ? kVisible
              : 0u) |
         (a.rect != b.rect ? kRect : 0u);
}

unsigned FieldsNamed(const DesktopChanges& c, Handle h) {
  for (const auto& w : c.windows)
    if (w.handle == h) return w.fields;
  return 0;
}

// The walk's order before, with the new windows put where the changes say.
std::vector<Handle> WithArrivals(std::vector<Handle> order, const DesktopChanges& c) {
  for (const auto& a : c.appeared) {
    auto at = a.after ? std::find(order.begin(), order.end(), a.after) : order.begin();
    if (at != order.end() || !a.after) order.insert(a.after ? at + 1 : at, a.handle);
  }
  return order;
}

constexpr unsigned kWalked = kTitle | kClass | kVisible | kRect;

TEST_P(WindowSystemContract, ChangesSinceNamesEveryWindowAWalkNowSeesOtherwise) {
  TestWindowSpec spec;
  spec.title = "Changes one";
  const Handle one = Open(spec);
  spec.title = "Changes two";
  const Handle two = Open(spec);
  ASSERT_TRUE(WaitFor([&] {
    const uint64_t still = Ws().DesktopRevision();
    Ws().Snapshot(kWalked);
    return Ws().DesktopRevision() == still;
  }));
  const uint64_t quiet = Ws().DesktopRevision();
  EXPECT_EQ(Ws().ChangesSince(quiet).windows, std::vector<ChangedWindow>{}) << "asking is no change";
  EXPECT_FALSE(Ws().ChangesSince(quiet).everything);

  // Each step: what the walk saw before, the change, awaited; then every difference between
  // that walk and a new one must be covered.
  auto step = [&](const char* what, const std::function<void()>& change,
                  const std::function<bool(const std::vector<WindowFacts>&)>& seen, bool walkNeeded) {
    SCOPED_TRACE(what);
    const uint64_t before = Ws().DesktopRevision();
    const auto walked = Ws().Snapshot(kWalked);
    change();
    std::vector<WindowFacts> now;
    ASSERT_TRUE(WaitFor([&] { return seen(now = Ws().Snapshot(kWalked)); }));
    const DesktopChanges changes = Ws().ChangesSince(before);
    std::vector<Handle> order, orderBefore;
    for (const auto& f : now) order.push_back(f.handle);
    for (const auto& f : walked) orderBefore.push_back(f.handle);
    if (walkNeeded) {
      EXPECT_TRUE(changes.everything);
    }
    if (changes.everything) return;
    EXPECT_EQ(order, WithArrivals(orderBefore, changes)) << "the set or order changed unannounced";
    for (const auto& f : now) {
      auto old = std::find_if(walked.begin(), walked.end(), [&](const WindowFacts& w) { return w.handle == f.handle; });
      if (old == walked.end()) continue;  // new: in the order checked above
      const unsigned differ = FieldsThatDiffer(*old, f);
      EXPECT_EQ(differ & ~FieldsNamed(changes, f.handle), 0u) << f.title << ": fields not named";
    }
  };
  auto factsOf = [](const std::vector<WindowFacts>& walk, Handle h) {
    auto it = std::find_if(walk.begin(), walk.end(), [&](const WindowFacts& f) { return f.handle == h; });
    return it == walk.end() ? WindowFacts{} : *it;
  };

  step("retitled", [&] { Driver().ClientSetsTitle(one, "Changes renamed"); },
       [&](const auto& w) { return factsOf(w, one).title == "Changes renamed"; }, false);
  EXPECT_FALSE(Ws().ChangesSince(quiet).everything) << "a new title needs no walk";
  EXPECT_TRUE(FieldsNamed(Ws().ChangesSince(quiet), one) & kTitle);

  const Rect moved = Spot(3);
  step("moved by the user", [&] { Driver().UserMoves(two, moved); },
       [&](const auto& w) { return factsOf(w, two).rect == moved; }, false);
  step("maximised by the user", [&] { Driver().UserMaximises(two, true); },
       [&](const auto& w) { return factsOf(w, two).maximised; }, false);
  step("withdrawn by its client", [&] { Driver().ClientWithdraws(two); },
       [&](const auto& w) { return !factsOf(w, two).visible; }, false);
  Handle three = 0;
  step("opened",
       [&] {
         spec.title = "Changes three";
         three = Open(spec);
       },
       [&](const auto& w) { return factsOf(w, three).exists; }, false);
  step("raised", [&] { Ws().BringWindowToTop(one); }, [&](const auto& w) { return Above(one, three) && !w.empty(); }, true);
  if (Ws().Capabilities().Has(Capability::Desktops) && Ws().DesktopCount() >= 2)
    step("moved to another desktop by the user", [&] { Driver().UserSetsDesktop(three, 1); },
         [&](const auto& w) { return factsOf(w, three).desktop == 1; }, false);
  step("destroyed", [&] { Driver().ClientDestroys(one); }, [&](const auto& w) { return !factsOf(w, one).exists; }, true);
}

// Windows opened while nobody walks: when the backend places them, the walk's order with them
// put in their places is the order a new walk finds, and each is read in full.
TEST_P(WindowSystemContract, ArrivalsHeardBetweenWalksArePlacedWhereANewWalkFindsThem) {
  Open({.title = "Arrivals old"});
  ASSERT_TRUE(WaitFor([&] {
    const uint64_t still = Ws().DesktopRevision();
    Ws().Snapshot(kWalked);
    return Ws().DesktopRevision() == still;
  }));
  std::vector<Handle> orderBefore;
  for (const auto& f : Ws().Snapshot(kWalked)) orderBefore.push_back(f.handle);
  const uint64_t before = Ws().DesktopRevision();
  const Handle one = Open({.title = "Arrivals one"});
  const Handle two = Open({.title = "Arrivals two"});
  const DesktopChanges changes = Ws().ChangesSince(before);
  std::vector<Handle> order;
  for (const auto& f : Ws().Snapshot(kWalked)) order.push_back(f.handle);
  if (changes.everything) return;
  EXPECT_EQ(order, WithArrivals(orderBefore, changes));
  for (Handle h : {one, two}) {
    EXPECT_TRUE(std::any_of(changes.appeared.begin(), changes.appeared.end(),
                            [&](const AppearedWindow& a) { return a.handle == h; })) << h << " not reported";
    EXPECT_FALSE(changes.Names(h)) << "a new window is read in full";
  }
}

}  // namespace
}  // namespace tess::test
