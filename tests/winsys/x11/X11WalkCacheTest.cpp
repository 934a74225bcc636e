// The walk keeps what it read of each window between walks and asks again only what the
// window's events say has changed: changes made by other clients between two walks, and
// ids given to new windows, must never leave the second walk with old facts.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// A round trip on the other client's connection: once it returns, the server has done
// everything the client sent.
void Sync(xcb_connection_t* c) { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

class X11WalkCache : public ::testing::Test {
 protected:
  X11Driver driver;
  User other;  // another client changing windows behind the backend's back
  XcbWindowSystem& Ws() { return driver.X(); }
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }

  std::optional<WindowFacts> Walked(Handle h, unsigned fields = kAllFields) {
    for (const WindowFacts& f : Ws().Snapshot(fields))
      if (f.handle == h) return f;
    return std::nullopt;
  }
  // Two walks first, so that everything the second one needs is held from the first.
  void WalkTwice(Handle h) {
    ASSERT_TRUE(Walked(h).has_value());
    ASSERT_TRUE(Walked(h).has_value());
  }
  void MoveResize(Handle h, Rect r) {
    const uint32_t values[] = {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top),
                               static_cast<uint32_t>(r.Width()), static_cast<uint32_t>(r.Height())};
    xcb_configure_window(other.C(), h,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    Sync(other.C());
  }
};

// Changes that are done once the other client's round trip returns: the very next walk
// must show them.
TEST_F(X11WalkCache, TheNextWalkSeesWhatAnotherClientChanged) {
  Handle h = driver.OpenWindow({.title = "Before", .className = "Before"});
  ASSERT_NE(h, 0u);
  std::string id = std::to_string(h);
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void(const WindowFacts&)> check;
  } cases[] = {
      {"title", [&] { driver.ClientSetsTitle(h, "After"); },
       [](const WindowFacts& f) { EXPECT_EQ(f.title, "After"); }},
      {"title again, WM_NAME only", [&] {
         driver.Client().Command("delete " + id + " _NET_WM_NAME");
         driver.Client().Command("prop8 " + id + " WM_NAME STRING " + TestClient::Escape("Plain"));
       },
       [](const WindowFacts& f) { EXPECT_EQ(f.title, "Plain"); }},
      {"class", [&] {
         driver.Client().Command("prop8 " + id + " WM_CLASS STRING " + TestClient::Escape(std::string("x\0Later\0", 8)));
       },
       [](const WindowFacts& f) { EXPECT_EQ(f.className, "Later"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkTwice(h);
    c.change();
    auto f = Walked(h);
    ASSERT_TRUE(f.has_value());
    c.check(*f);
  }
}

// The manager acts on its own time: the walk must come to agree with a fresh query of the
// window (a stale entry never would).
TEST_F(X11WalkCache, TheWalkFollowsTheManagersChanges) {
  Handle h = driver.OpenWindow({.rect = Rect::FromSize(100, 100, 300, 200)});
  ASSERT_NE(h, 0u);
  auto agree = [&](auto&& changed) {
    return driver.WaitFor([&] {
      WindowFacts now = Ws().QueryOne(h, kAllFields);
      auto walked = Walked(h);
      return changed(now) && walked && walked->rect == now.rect && walked->visible == now.visible &&
             walked->minimised == now.minimised && walked->title == now.title;
    }, std::chrono::seconds(5));
  };
  WalkTwice(h);
  Rect before = Ws().WindowRect(h);
  MoveResize(h, Rect::FromSize(250, 220, 360, 240));  // the manager moves the frame
  EXPECT_TRUE(agree([&](const WindowFacts& f) { return f.rect != before; })) << "moved";

  WalkTwice(h);
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = h;
  ev.type = Intern(other.C(), "WM_CHANGE_STATE");
  ev.data.data32[0] = 3;  // IconicState
  xcb_send_event(other.C(), 0, other.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  Sync(other.C());
  EXPECT_TRUE(agree([](const WindowFacts& f) { return f.minimised; })) << "minimised";
}

// No manager stands between another client and an override-redirect window.
TEST_F(X11WalkCache, AnUnmanagedWindowMovedOrUnmappedIsSeenAtOnce) {
  Handle h = driver.Client().Open({.title = "Loose", .rect = Rect::FromSize(50, 60, 120, 90)}, {"override=1"});
  ASSERT_TRUE(driver.WaitManaged(h, true));
  WalkTwice(h);
  const Rect moved = Rect::FromSize(300, 310, 150, 100);
  MoveResize(h, moved);
  auto f = Walked(h, kRect | kVisible);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->rect, moved);
  EXPECT_TRUE(f->visible);

  xcb_unmap_window(other.C(), h);
  Sync(other.C());
  f = Walked(h, kRect | kVisible);
  ASSERT_TRUE(f.has_value());
  EXPECT_FALSE(f->visible);
}

// A client that ends frees its ids, and the next client's windows get them again. The
// second client's window is awaited on another connection, so that the backend hears of the
// old window's end in the same walk that meets the new one.
TEST_F(X11WalkCache, AReusedIdGivesTheNewWindowsFacts) {
  auto first = std::make_unique<TestClient>();
  Handle old = first->Open({.title = "First client", .className = "FirstClass"});
  ASSERT_TRUE(driver.WaitManaged(old, true));
  WalkTwice(old);
  first.reset();
  auto gone = [&](Handle h) {
    auto* attrs = xcb_get_window_attributes_reply(other.C(), xcb_get_window_attributes(other.C(), h), nullptr);
    free(attrs);
    return attrs == nullptr;
  };
  ASSERT_TRUE(WaitUntil([&] { return gone(old); }));

  TestClient second;
  Handle fresh = second.Open({.title = "Second client", .className = "SecondClass"});
  ASSERT_NE(fresh, 0u);
  SCOPED_TRACE(fresh == old ? "the id was reused" : "a new id");
  const xcb_atom_t wmState = Intern(other.C(), "WM_STATE");
  auto managedAndShown = [&] {
    auto* attrs = xcb_get_window_attributes_reply(other.C(), xcb_get_window_attributes(other.C(), fresh), nullptr);
    bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attrs);
    auto* state = xcb_get_property_reply(
        other.C(), xcb_get_property(other.C(), 0, fresh, wmState, wmState, 0, 1), nullptr);
    bool managed = state && xcb_get_property_value_length(state) == 4 &&
                   *static_cast<const uint32_t*>(xcb_get_property_value(state)) == 1;
    free(state);
    return viewable && managed;
  };
  ASSERT_TRUE(WaitUntil(managedAndShown));
  auto f = Walked(fresh);
  // The manager lists it a moment after it wrote WM_STATE; either way it is the new window.
  if (!f) {
    ASSERT_TRUE(WaitUntil([&] { return Walked(fresh).has_value(); }));
    f = Walked(fresh);
  }
  EXPECT_EQ(f->title, "Second client");
  EXPECT_EQ(f->className, "SecondClass");
  EXPECT_EQ(f->pid, second.Process().Pid());
}


// The facade's one-field reads go through the query for that field alone: one round trip,
// and fewer requests than reading every fact of the window.
TEST_F(X11WalkCache, AOneFieldReadAsksForThatFieldAlone) {
  Handle h = driver.OpenWindow({.title = "One field"});
  ASSERT_TRUE(driver.WaitManaged(h, true));
  auto cost = [&](const std::function<void()>& read) {
    const long requests = Ws().RequestsSent(), trips = Ws().RoundTrips();
    read();
    return std::pair{Ws().RequestsSent() - requests, Ws().RoundTrips() - trips};
  };
  const auto [all, allTrips] = cost([&] { Ws().QueryOne(h, kAllFields); });
  EXPECT_EQ(allTrips, 1);
  const std::vector<std::pair<const char*, std::function<void()>>> reads = {
      {"IsWindow", [&] { Ws().IsWindow(h); }},       {"Title", [&] { Ws().Title(h); }},
      {"ClassName", [&] { Ws().ClassName(h); }},     {"IsVisible", [&] { Ws().IsVisible(h); }},
      {"IsIconic", [&] { Ws().IsIconic(h); }},       {"IsZoomed", [&] { Ws().IsZoomed(h); }},
      {"WindowRect", [&] { Ws().WindowRect(h); }},   {"ProgramPath", [&] { Ws().ProgramPath(h); }},
  };
  for (const auto& [name, read] : reads) {
    const auto [requests, trips] = cost(read);
    EXPECT_EQ(trips, 1) << name;
    EXPECT_LT(requests, all) << name;
  }
}

// What the backend kept of windows this program acted on (where a hidden one comes back, a
// moved one's normal rectangle, the feed's list) goes with them: the next client's windows,
// given their ids, answer as they would to a backend that never met the old ones.
TEST_F(X11WalkCache, ReusedIdsInheritNothingTheBackendKeptOfTheOldWindows) {
  auto first = std::make_unique<TestClient>();
  const Handle hidden = first->Open({.title = "Hidden here", .rect = Rect::FromSize(40, 60, 200, 150)});
  const Handle moved = first->Open({.title = "Moved here", .rect = Rect::FromSize(80, 90, 220, 160)});
  ASSERT_TRUE(driver.WaitManaged(hidden, true));
  ASSERT_TRUE(driver.WaitManaged(moved, true));
  ASSERT_TRUE(WaitUntil([&] {
    Ws().TakeWindowArrivals();  // the feed lists them
    return Walked(hidden) && Walked(moved);
  }));
  Ws().ShowWindow(hidden, ShowCommand::Hide);
  Ws().MoveWindow(moved, 500, 400, 320, 240);
  ASSERT_TRUE(WaitUntil([&] { return Ws().QueryOne(moved, kRect).rect.left == 500; }));
  first.reset();
  auto gone = [&](Handle h) {
    auto* attrs = xcb_get_window_attributes_reply(other.C(), xcb_get_window_attributes(other.C(), h), nullptr);
    free(attrs);
    return attrs == nullptr;
  };
  ASSERT_TRUE(WaitUntil([&] { return gone(hidden) && gone(moved); }));

  TestClient second;
  const Handle unmapped = second.Open({.title = "Never mapped", .rect = Rect::FromSize(300, 200, 250, 180),
                                       .mapped = false});
  const Handle maximised = second.Open({.title = "Opened maximised", .maximised = true});
  ASSERT_EQ(unmapped, hidden) << "the server gave the new client other ids";
  ASSERT_EQ(maximised, moved) << "the server gave the new client other ids";
  auto fresh = XcbWindowSystem::Connect();
  ASSERT_TRUE(fresh);
  // Waited for on the fresh backend: this one hears of the new windows only below.
  ASSERT_TRUE(WaitUntil([&] {
    auto listed = fresh->TopLevelWindows();
    return fresh->QueryOne(maximised, kVisible).maximised &&
           std::find(listed.begin(), listed.end(), maximised) != listed.end();
  }));

  const std::vector<Handle> both = {unmapped, maximised};
  auto kept = Ws().Query(both, kAllFields), told = fresh->Query(both, kAllFields);
  for (std::size_t i = 0; i < both.size(); ++i) {
    SCOPED_TRACE(told[i].title);
    EXPECT_EQ(kept[i].rect, told[i].rect);
    EXPECT_EQ(kept[i].visible, told[i].visible);
    EXPECT_EQ(kept[i].maximised, told[i].maximised);
  }
  EXPECT_EQ(Ws().GetPlacement(maximised).normal, fresh->GetPlacement(maximised).normal);
  std::vector<Handle> appeared;
  EXPECT_TRUE(WaitUntil([&] {
    auto a = Ws().TakeWindowArrivals();
    appeared.insert(appeared.end(), a.appeared.begin(), a.appeared.end());
    return std::find(appeared.begin(), appeared.end(), maximised) != appeared.end();
  })) << "the feed took the new window for the old one";
}

// Windows the manager takes between walks are reported in their places, not as a change of
// the whole desktop: only the new windows and the root's children are read. A window gone
// still asks for a walk.
TEST_F(X11WalkCache, ArrivalsArePlacedAndAWindowGoneAsksForAWalk) {
  auto order = [&] {
    std::vector<Handle> out;
    for (const WindowFacts& f : Ws().Snapshot(kTitle)) out.push_back(f.handle);
    return out;
  };
  const Handle old = driver.OpenWindow({.title = "Arrivals old"});
  ASSERT_TRUE(driver.WaitFor([&] {
    const uint64_t still = Ws().DesktopRevision();
    order();
    return Ws().DesktopRevision() == still;
  }, std::chrono::seconds(5)));
  std::vector<Handle> before = order();
  uint64_t since = Ws().DesktopRevision();
  const Handle one = driver.OpenWindow({.title = "Arrivals one"});
  const Handle two = driver.OpenWindow({.title = "Arrivals two"});
  DesktopChanges changes = Ws().ChangesSince(since);
  const std::vector<Handle> now = order();
  std::vector<Handle> kept;
  std::copy_if(now.begin(), now.end(), std::back_inserter(kept),
               [&](Handle h) { return std::find(before.begin(), before.end(), h) != before.end(); });
  // A manager may restack the windows already there as it takes new ones (Xfwm4 does at
  // times): only a walk tells that.
  if (kept != before) {
    EXPECT_TRUE(changes.everything);
  } else {
    ASSERT_FALSE(changes.everything);
    EXPECT_EQ(Ws().MirrorDrift(), std::vector<std::string>{});
    std::vector<Handle> placed = before;
    for (const AppearedWindow& a : changes.appeared) {
      auto at = a.after ? std::find(placed.begin(), placed.end(), a.after) + 1 : placed.begin();
      placed.insert(at, a.handle);
    }
    EXPECT_EQ(placed, now);
    EXPECT_EQ(changes.appeared.size(), 2u);
  }
  EXPECT_NE(std::find(now.begin(), now.end(), one), now.end());
  EXPECT_NE(std::find(now.begin(), now.end(), two), now.end());

  since = Ws().DesktopRevision();
  driver.ClientDestroys(old);
  const Handle three = driver.OpenWindow({.title = "Arrivals three"});
  ASSERT_NE(three, 0u);
  EXPECT_TRUE(Ws().ChangesSince(since).everything);
}

}  // namespace
}  // namespace tess::test
