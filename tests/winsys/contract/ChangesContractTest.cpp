// ChangesSince: after any change, every window a walk now answers differently for is named,
// or the whole walk is asked for; a new window, a closed one and a restack ask for it.
#include <algorithm>
#include <functional>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

bool Has(const std::vector<Handle>& v, Handle h) { return std::find(v.begin(), v.end(), h) != v.end(); }

// Compares what a kWalked snapshot fetches. The handle is left out because callers have already
// matched the two entries by it.
bool SameFacts(const WindowFacts& a, const WindowFacts& b) {
  return a.title == b.title && a.className == b.className && a.visible == b.visible &&
         a.minimised == b.minimised && a.maximised == b.maximised && a.rect == b.rect;
}

constexpr unsigned kWalked = kTitle | kClass | kVisible | kRect;

TEST_P(WindowSystemContract, ChangesSinceNamesEveryWindowAWalkNowSeesOtherwise) {
  TestWindowSpec spec;
  spec.title = "Changes one";
  const Handle one = Open(spec);
  spec.title = "Changes two";
  const Handle two = Open(spec);
  // Opening windows may still cause late changes. Waits until a whole snapshot passes without the
  // revision moving, so that quiet is a settled baseline.
  ASSERT_TRUE(WaitFor([&] {
    const uint64_t still = Ws().DesktopRevision();
    Ws().Snapshot(kWalked);
    return Ws().DesktopRevision() == still;
  }));
  const uint64_t quiet = Ws().DesktopRevision();
  EXPECT_EQ(Ws().ChangesSince(quiet).windows, std::vector<Handle>{}) << "asking is no change";
  EXPECT_FALSE(Ws().ChangesSince(quiet).everything);

  // Each step: what the walk saw before, the change, awaited; then every difference between
  // that walk and a new one must be covered.
  auto step = [&](const char* what, const std::function<void()>& change,
                  const std::function<bool(const std::vector<WindowFacts>&)>& seen, bool walkNeeded) {
    SCOPED_TRACE(what);
    // The revision is taken before the walk. The other way round, a change between the two would
    // show as a difference that nobody has to announce.
    const uint64_t before = Ws().DesktopRevision();
    const auto walked = Ws().Snapshot(kWalked);
    change();
    std::vector<WindowFacts> now;
    // Keeps the walk that satisfied the predicate, so the comparison below uses the very state
    // that was waited for.
    ASSERT_TRUE(WaitFor([&] { return seen(now = Ws().Snapshot(kWalked)); }));
    const DesktopChanges changes = Ws().ChangesSince(before);
    std::vector<Handle> order, orderBefore;
    for (const auto& f : now) order.push_back(f.handle);
    for (const auto& f : walked) orderBefore.push_back(f.handle);
    // Asking for a whole walk is allowed in each step, as it covers any difference; walkNeeded
    // makes it compulsory.
    if (walkNeeded) {
      EXPECT_TRUE(changes.everything);
    }
    if (changes.everything) return;
    EXPECT_EQ(order, orderBefore) << "the set or order changed unannounced";
    for (const auto& f : now) {
      auto old = std::find_if(walked.begin(), walked.end(), [&](const WindowFacts& w) { return w.handle == f.handle; });
      if (old == walked.end() || !SameFacts(*old, f)) {
        EXPECT_TRUE(Has(changes.windows, f.handle)) << f.title;
      }
    }
  };
  // A window missing from the walk gives default facts, which lets the steps below wait for a
  // window to appear or disappear.
  auto factsOf = [](const std::vector<WindowFacts>& walk, Handle h) {
    auto it = std::find_if(walk.begin(), walk.end(), [&](const WindowFacts& f) { return f.handle == h; });
    return it == walk.end() ? WindowFacts{} : *it;
  };

  step("retitled", [&] { Driver().ClientSetsTitle(one, "Changes renamed"); },
       [&](const auto& w) { return factsOf(w, one).title == "Changes renamed"; }, false);
  EXPECT_FALSE(Ws().ChangesSince(quiet).everything) << "a new title needs no walk";
  // The same older revision can be asked about again: answering does not use the change up.
  EXPECT_TRUE(Has(Ws().ChangesSince(quiet).windows, one));

  const Rect moved = Spot(3);
  step("moved by the user", [&] { Driver().UserMoves(two, moved); },
       [&](const auto& w) { return factsOf(w, two).rect == moved; }, false);
  step("maximised by the user", [&] { Driver().UserMaximises(two, true); },
       [&](const auto& w) { return factsOf(w, two).maximised; }, false);
  step("withdrawn by its client", [&] { Driver().ClientWithdraws(two); },
       [&](const auto& w) { return !factsOf(w, two).visible; }, false);
  // Filled in by the change below, which runs before the predicate first reads it; hence the
  // capture by reference.
  Handle three = 0;
  step("opened",
       [&] {
         spec.title = "Changes three";
         three = Open(spec);
       },
       [&](const auto& w) { return factsOf(w, three).exists; }, true);
  // one is the oldest window and three the newest, so raising one really alters the order. Above
  // makes a fresh walk of its own.
  step("raised", [&] { Ws().BringWindowToTop(one); }, [&](const auto& w) { return Above(one, three) && !w.empty(); }, true);
  step("destroyed", [&] { Driver().ClientDestroys(one); }, [&](const auto& w) { return !factsOf(w, one).exists; }, true);
}

}  // namespace
}  // namespace tess::test
