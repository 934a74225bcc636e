// The wlroots backend on a headless compositor with GTK 4 windows on Wayland: the list, the
// states it can set, close, the change feed, and the capabilities it must not claim.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/WaylandClients.h"
#include "winsys/wlr/WlrWindowSystem.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using test::WaylandClient;

// Each test gets its own connection and its own client windows. In a skipped test the body doesn't
// run, so ws_ may stay null there.
class WlrBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* c = std::getenv("TESS_COMPOSITOR");
    // SWAYSOCK wins over TESS_COMPOSITOR. With neither set the name is empty, not null, since a
    // std::string can't be assigned a null pointer.
    compositor_ = std::getenv("SWAYSOCK") ? "sway" : c ? c : "";
    if (compositor_ != "sway" && compositor_ != "wayfire")
      GTEST_SKIP() << "needs scripts/test-wayland-desktop (sway) or scripts/test-compositor (Wayfire)";
    std::string why;
    ws_ = WlrWindowSystem::Connect("", &why);
    ASSERT_TRUE(ws_) << why;
  }
  // Tries the predicate before the first wait, then does a roundtrip between tries so that the
  // compositor's news reaches ws_. Gives up after about 8 seconds with false.
  bool WaitFor(const std::function<bool()>& pred) {
    const auto until = std::chrono::steady_clock::now() + 8s;
    while (!pred()) {
      if (std::chrono::steady_clock::now() > until) return false;
      ws_->Roundtrip();
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }
  // The first window with exactly this title, or 0 when there is none. Tests give their windows
  // distinct titles so that a match is not in doubt.
  Handle Find(const std::string& title) {
    for (const auto& f : ws_->Snapshot(kTitle))
      if (f.title == title) return f.handle;
    return 0;
  }
  // The predicate stores the handle as it finds it. On a timeout the test is marked failed but
  // goes on with handle 0, so a caller that can't use 0 has to check. Clients are kept in the
  // order of opening: clients_[0] is the first.
  Handle Open(const std::string& title) {
    clients_.push_back(WaylandClient::Start(TESS_WAYLAND_CLIENT, title));
    Handle h = 0;
    EXPECT_TRUE(WaitFor([&] { return (h = Find(title)) != 0; })) << title << " never listed";
    return h;
  }

  std::string compositor_;
  std::unique_ptr<WlrWindowSystem> ws_;
  std::vector<std::unique_ptr<WaylandClient>> clients_;
};

TEST_F(WlrBackend, ListsTitleAndAppIdAndFollowsARetitle) {
  Handle h = Open("Listed on wlroots");
  ASSERT_NE(h, 0u);
  WindowFacts f = ws_->QueryOne(h, kAllFields);
  EXPECT_TRUE(f.visible);
  EXPECT_FALSE(f.className.empty());
  EXPECT_EQ(f.pid, 0);  // the protocol tells none
  // Drops what opening the window left in the feed, so that the retitle is the one thing reported
  // below.
  ws_->TakeWindowArrivals();
  // Read before the retitle; the check is that the number differs afterwards, not by how much.
  const uint64_t rev = ws_->DesktopRevision();
  clients_[0]->SetTitle("Retitled on wlroots");
  ASSERT_TRUE(WaitFor([&] { return ws_->Title(h) == "Retitled on wlroots"; }));
  EXPECT_NE(ws_->DesktopRevision(), rev);
  EXPECT_TRUE(ws_->EventsPending()) << "heard with the title, pending until taken";
  // Taking the arrivals also clears them, which is why EventsPending is checked once before this
  // line and once after.
  EXPECT_EQ(ws_->TakeWindowArrivals().renamed, std::vector<Handle>{h});
  EXPECT_FALSE(ws_->EventsPending());
}

// The window leaving the list and the program ending are separate events, so each gets its own
// wait.
TEST_F(WlrBackend, ClosesPolitely) {
  Handle h = Open("Closed on wlroots");
  ws_->RequestClose(h);
  EXPECT_TRUE(WaitFor([&] { return !ws_->IsWindow(h); }));
  EXPECT_TRUE(WaitFor([&] { return clients_[0]->Ended(); }));
}

// sway takes neither request from this protocol (it has no minimised or maximised state).
TEST_F(WlrBackend, MinimisesAndMaximisesWhereTheCompositorHasThoseStates) {
  if (compositor_ == "sway") GTEST_SKIP() << "sway has no minimised or maximised state";
  Handle h = Open("Minimised on wlroots");
  // The compositor carries out a request in its own time. Each state is awaited before the next
  // request, or a later check could pass on the state from before.
  ws_->ShowWindow(h, ShowCommand::ShowMinimized);
  EXPECT_TRUE(WaitFor([&] { return ws_->IsIconic(h); }));
  ws_->ShowWindow(h, ShowCommand::Restore);
  EXPECT_TRUE(WaitFor([&] { return !ws_->IsIconic(h); }));
  ws_->ShowWindow(h, ShowCommand::ShowMaximized);
  EXPECT_TRUE(WaitFor([&] { return ws_->IsZoomed(h); }));
  ws_->ShowWindow(h, ShowCommand::ShowNormal);
  EXPECT_TRUE(WaitFor([&] { return !ws_->IsZoomed(h); }));
}

TEST_F(WlrBackend, SaysWhatTheProtocolCannotDo) {
  const CapabilitySet caps = ws_->Capabilities();
  for (Capability c : {Capability::List, Capability::Title, Capability::ClassName,
                       Capability::Close, Capability::Focus, Capability::ChangeFeed})
    EXPECT_TRUE(caps.Has(c)) << static_cast<int>(c);
  const bool sway = compositor_ == "sway";
  // The protocol has requests for both, but sway has no such states, so the answer depends on the
  // compositor and not on the protocol alone.
  EXPECT_EQ(caps.Has(Capability::Minimise), !sway);
  EXPECT_EQ(caps.Has(Capability::Maximise), !sway);
  for (Capability c : {Capability::MoveSize, Capability::Rectangle, Capability::HideShow,
                       Capability::OnTop, Capability::ProgramPath, Capability::Rename}) {
    EXPECT_FALSE(caps.Has(c)) << static_cast<int>(c);
    // A missing capability has to come with a text, which the program shows as the reason for a
    // disabled command.
    EXPECT_FALSE(caps.Reason(c).empty());
  }
}

}  // namespace
}  // namespace tess
