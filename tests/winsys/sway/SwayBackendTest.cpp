// What only sway's backend does: tiled windows float when placed, the scratchpad hides, the
// title format renames, the event connection feeds arrivals, and commands never carry a
// title's text out of its quotes.
#include <gtest/gtest.h>

#include <algorithm>

#include "winsys/sway/SwayDriver.h"

namespace tess::test {
namespace {

// Each test gets its own SwayDriver, whose destructor ends the clients it opened, so they do not
// stay on for the next test.
class SwayBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SwayRuns()) GTEST_SKIP() << "no sway session (run through scripts/test-wayland-desktop)";
    driver_ = std::make_unique<SwayDriver>();
    ASSERT_NE(&driver_->Sway(), nullptr);
  }
  sway::SwayWindowSystem& Ws() { return driver_->Sway(); }
  Handle Open(const std::string& title) {
    Handle h = driver_->OpenWindow({.title = title, .className = "tess.sway.test"});
    EXPECT_NE(h, 0u);
    return h;
  }
  bool WaitFor(const std::function<bool()>& pred) { return driver_->WaitFor(pred, std::chrono::seconds(5)); }
  // Reads the window list anew on each call, so states such as floating are current; an id not in
  // it gives nullopt, so the tests dereference the result only for windows they expect to be
  // listed.
  std::optional<sway::TreeWindow> Tree(Handle h) {
    for (auto& w : Ws().Windows())
      if (w.id == h) return w;
    return std::nullopt;
  }
  std::unique_ptr<SwayDriver> driver_;
};

TEST_F(SwayBackend, ListsWindowsWithAppIdPathAndTiledRectangle) {
  const Handle a = Open("Sway list one");
  const Handle b = Open("Sway list two");
  // The facts are expected in the order asked, so facts[0] is window a.
  const auto facts = Ws().Query({a, b}, kAllFields);
  for (const auto& f : facts) {
    EXPECT_TRUE(f.exists);
    EXPECT_EQ(f.className, "tess.sway.test");
    EXPECT_EQ(f.path, TESS_WAYLAND_CLIENT);
    EXPECT_TRUE(f.visible);
    EXPECT_GT(f.rect.Width(), 0);
  }
  EXPECT_EQ(facts[0].title, "Sway list one");
  // Two tiled windows side by side on one workspace, title bars included.
  EXPECT_FALSE(Tree(a)->floating);
  EXPECT_EQ(facts[0].rect.top, 0);
  // Which window is on the left is left open; only an overlap fails.
  EXPECT_TRUE(facts[0].rect.right <= facts[1].rect.left || facts[1].rect.right <= facts[0].rect.left);
  const CapabilitySet caps = Ws().Capabilities();
  EXPECT_FALSE(caps.Has(Capability::Minimise));
  EXPECT_EQ(caps.Reason(Capability::Minimise), "sway has no minimised state");
  EXPECT_TRUE(caps.Has(Capability::MoveSize) && caps.Has(Capability::HideShow));
}

TEST_F(SwayBackend, MoveFloatsATiledWindowAtTheExactRectangle) {
  const Handle h = Open("Sway move");
  // The first move has to take the window out of the layout; the second acts on one already
  // floating.
  const Rect cases[] = {Rect::FromSize(50, 60, 400, 300), Rect::FromSize(700, 500, 333, 222)};
  for (const Rect& r : cases) {
    Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
    EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(h) == r; }));
    EXPECT_TRUE(Tree(h)->floating);
  }
}

TEST_F(SwayBackend, HideUsesTheScratchpadAndShowPutsItBack) {
  const Handle tiled = Open("Sway hide tiled");
  const Handle floating = Open("Sway hide floating");
  const Rect r = Rect::FromSize(200, 150, 420, 260);
  // New windows are tiled here, so this move is what makes the second one floating, with a known
  // rectangle to come back to.
  Ws().MoveWindow(floating, r.left, r.top, r.Width(), r.Height());
  ASSERT_TRUE(WaitFor([&] { return Ws().WindowRect(floating) == r; }));
  for (Handle h : {tiled, floating}) {
    Ws().ShowWindow(h, ShowCommand::Hide);
    EXPECT_TRUE(WaitFor([&] { return !Ws().IsVisible(h) && Tree(h)->scratchpad; }));
    EXPECT_TRUE(Ws().IsWindow(h)) << "a hidden window is still listed";
  }
  // Show and ShowNormal are both expected to bring a window out of the scratchpad, one back to the
  // layout, the other to its rectangle.
  Ws().ShowWindow(tiled, ShowCommand::Show);
  Ws().ShowWindow(floating, ShowCommand::ShowNormal);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsVisible(tiled) && Ws().IsVisible(floating); }));
  EXPECT_FALSE(Tree(tiled)->floating) << "a tiled window goes back into the layout";
  EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(floating) == r; }));
}

TEST_F(SwayBackend, CloseAsksTheClientAndRenameSurvivesHostileText) {
  const Handle h = Open("Sway close");
  // The quote would end a quoted argument, the comma and semicolon separate sway commands, and
  // %title is a title_format placeholder. If kill ran as a command the window would go, which the
  // IsWindow check below catches.
  const std::string hostile = "evil\", exec touch /nonexistent/x; kill \\ %title\n";
  Ws().SetTitle(h, hostile);
  EXPECT_EQ(Ws().Title(h), hostile);
  EXPECT_TRUE(Ws().IsWindow(h)) << "the title's text ran as a command";
  Ws().RequestClose(h);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsWindow(h); }));
  // The client's line may still be on its way through the pipe when its window has gone.
  EXPECT_TRUE(WaitFor([&] { return driver_->CloseRequestsSeen(h) == 1; })) << "a polite close, as the client saw it";
}

TEST_F(SwayBackend, FeedReportsNewAndRetitledWindowsAndTheRevisionMoves) {
  const Handle old = Open("Sway feed old");
  // Empties the queue so that the first window's own arrival is not taken for news; the check
  // further down expects old only among the renamed.
  Ws().TakeWindowArrivals();
  const uint64_t quiet = Ws().DesktopRevision();
  EXPECT_EQ(Ws().DesktopRevision(), quiet) << "asking is no change";
  const Handle fresh = Open("Sway feed new");
  driver_->ClientSetsTitle(old, "Sway feed renamed");
  // Heard, the arrivals are pending (the socket said all it had) until taken.
  EXPECT_TRUE(WaitFor([&] {
    Ws().ProcessEvents();
    return Ws().EventsPending();
  }));
  // Each take hands over what has come so far and the two events may come in different takes, so
  // the results are gathered over the tries. A new window must be reported once; a rename may be
  // repeated.
  std::vector<Handle> appeared, renamed;
  EXPECT_TRUE(WaitFor([&] {
    auto a = Ws().TakeWindowArrivals();
    appeared.insert(appeared.end(), a.appeared.begin(), a.appeared.end());
    renamed.insert(renamed.end(), a.renamed.begin(), a.renamed.end());
    return std::count(appeared.begin(), appeared.end(), fresh) == 1 &&
           std::count(renamed.begin(), renamed.end(), old) >= 1;
  }));
  EXPECT_EQ(std::count(appeared.begin(), appeared.end(), old), 0);
  EXPECT_FALSE(Ws().EventsPending());
  EXPECT_NE(Ws().DesktopRevision(), quiet);
  // A window has appeared since quiet, which is answered with everything changed; after a mere
  // move, naming the window is accepted too.
  EXPECT_TRUE(Ws().ChangesSince(quiet).everything);
  const uint64_t settled = Ws().DesktopRevision();
  Ws().MoveWindow(fresh, 300, 200, 400, 300);
  ASSERT_TRUE(WaitFor([&] { return Ws().WindowRect(fresh) == Rect::FromSize(300, 200, 400, 300); }));
  const DesktopChanges moved = Ws().ChangesSince(settled);
  EXPECT_TRUE(moved.everything || moved.Names(fresh));
}

}  // namespace
}  // namespace tess::test
