// The KWin backend on a headless KWin (scripts/test-compositor), with GTK 4 windows on
// Wayland: what it lists, its commands, its change feed, and that its script never outlives it.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/WaylandClients.h"
#include "winsys/kwin/KWinScripts.h"
#include "winsys/kwin/KWinWindowSystem.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using test::ScriptLoaded;
using test::WaylandClient;


// Measured on the steady clock, so a change of the system time cannot stretch or shrink the
// result. The cast drops fractions of a millisecond.
std::chrono::milliseconds Took(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// Polls every 20 ms and handles no bus events of any backend, unlike the fixture's WaitFor. That
// suits conditions outside a link, such as a child ending or a script being unloaded, and it lets
// a test hold a backend idle on purpose. pred runs before the clock is looked at, so it is tried
// at least once even with a zero timeout.
bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 8s) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    usleep(20000);
  }
  return true;
}

// Googletest builds a new fixture for each test, so each one has its own link to KWin and its own
// clients. Members are destroyed in reverse order: clients_ goes before ws_ unless a test has
// reset ws_ itself.
class KWinBackend : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, so Ws() is not reached with a
  // null ws_.
  void SetUp() override {
    const char* c = std::getenv("TESS_COMPOSITOR");
    if (!c || std::string(c) != "kwin") GTEST_SKIP() << "needs scripts/test-compositor (KWin)";
    std::string why;
    ws_ = KWinWindowSystem::Connect({}, &why);
    ASSERT_TRUE(ws_) << why;
  }
  KWinWindowSystem& Ws() { return *ws_; }
  bool WaitFor(const std::function<bool()>& pred) { return ws_->WaitUntil(pred, 8s); }
  // Gives the first window with exactly this title, or 0 if there is none. Titles therefore have
  // to differ within a test for the handle to be the one meant.
  Handle Find(const std::string& title) {
    for (const auto& f : ws_->Snapshot(kTitle))
      if (f.title == title) return f.handle;
    return 0;
  }
  // Clients are kept in the order they were opened, which is the index Client(i) takes. A window
  // that is not listed within 8 s is a non-fatal failure and gives 0, so a test that cannot go on
  // without the handle has to assert it.
  Handle Open(const std::string& title, const std::string& size = "360x240") {
    clients_.push_back(WaylandClient::Start(TESS_WAYLAND_CLIENT, title, size));
    Handle h = 0;
    // The assignment inside the predicate carries the handle out of the wait, which saves a second
    // lookup.
    EXPECT_TRUE(WaitFor([&] { return (h = Find(title)) != 0; })) << title << " never listed";
    return h;
  }
  WaylandClient& Client(std::size_t i) { return *clients_.at(i); }

  std::unique_ptr<KWinWindowSystem> ws_;
  std::vector<std::unique_ptr<WaylandClient>> clients_;
};

TEST_F(KWinBackend, ListsAWaylandWindowWithItsClassPidAndPath) {
  Handle h = Open("Listed window");
  ASSERT_NE(h, 0u);
  WindowFacts f = Ws().QueryOne(h, kAllFields);
  EXPECT_TRUE(f.visible);
  EXPECT_FALSE(f.minimised);
  EXPECT_EQ(f.pid, Client(0).Pid());
  // The client is run by the Python interpreter, so the path expected is the interpreter's.
  EXPECT_NE(f.path.find("python3"), std::string::npos) << f.path;
  EXPECT_FALSE(f.className.empty());
  EXPECT_GT(f.rect.Width(), 0);
  EXPECT_GT(Ws().ScreenRect().Width(), 0);
}

TEST_F(KWinBackend, MovesExactlyAndKeepsTheNormalRectangleThroughMaximise) {
  Handle h = Open("Moved window");
  const Rect want = Rect::FromSize(200, 150, 420, 310);
  Ws().MoveWindow(h, want.left, want.top, want.Width(), want.Height());
  // Read with no wait in between: MoveWindow has to return only once the new rectangle can be read
  // back. The maximising below is waited for instead.
  EXPECT_EQ(Ws().WindowRect(h), want);
  Ws().ShowWindow(h, ShowCommand::ShowMaximized);
  EXPECT_TRUE(WaitFor([&] { return Ws().IsZoomed(h); }));
  EXPECT_EQ(Ws().GetPlacement(h).normal, want);
  Ws().ShowWindow(h, ShowCommand::ShowNormal);
  // Both conditions stand in one wait, so that a moment when the window is no longer zoomed but
  // has not got its old rectangle back does not end it.
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsZoomed(h) && Ws().WindowRect(h) == want; }));
}

// The undo of Minimise All and Hide All on a window maximised one way, off the shown desktop,
// and its Restore from there, are as quick as on a plain window: nothing in them may wait out
// a command's timeout (made long here, so that a wait stands out from a slow machine).
TEST_F(KWinBackend, UndoOfAllOnAOneWayMaximisedWindowWaitsForNoTimeout) {
  KWinWindowSystem::Options slow;
  // Twice the 3 s allowed to each measured step below, so a single command that waits out its
  // timeout is enough to fail the test.
  slow.commandTimeout = 6s;
  std::string why;
  // The new link is made before the assignment destroys the one from SetUp, so for a moment both
  // exist.
  ws_ = KWinWindowSystem::Connect(slow, &why);
  ASSERT_TRUE(ws_) << why;
  if (Ws().DesktopCount() < 2) GTEST_SKIP() << "needs a second desktop";
  const Rect a = Rect::FromSize(180, 140, 400, 300);
  struct Case {
    const char* name;
    unsigned states;
    ShowCommand away;
  };
  const std::vector<Case> cases = {
      {"plain, Minimise All", 0, ShowCommand::ShowMinimized},
      {"maximised vertically, Minimise All", kStateMaxVert, ShowCommand::ShowMinimized},
      {"maximised vertically, Hide All", kStateMaxVert, ShowCommand::Hide},
      {"maximised horizontally, Hide All", kStateMaxHorz, ShowCommand::Hide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h = Open(c.name);
    ASSERT_NE(h, 0u);
    Ws().MoveWindow(h, a.left, a.top, a.Width(), a.Height());
    // Zoomed where it shows: a client on a desktop not shown may draw its new size only later.
    WindowFacts f = Ws().QueryOne(h, kVisible);
    // Adds to the states just read instead of replacing them, as SetStates is handed the whole
    // set. For the plain case this adds 0 and changes nothing.
    f.states |= c.states;
    Ws().SetStates({f});
    // The state alone is not enough: the rectangle must also have left a, which shows that the
    // maximised size has arrived. With states 0 the mask test is 0 == 0 and the rectangle is not
    // asked about, so the plain case passes at once.
    ASSERT_TRUE(WaitFor([&] {
      const WindowFacts now = Ws().QueryOne(h, kVisible | kRect);
      return (now.states & c.states) == c.states && (c.states == 0 || now.rect != a);
    }));
    // Desktops count from 0, so this is the second one, while the first stays shown.
    f.desktop = 1;
    Ws().SetStates({f});
    ASSERT_TRUE(WaitFor([&] { return Ws().QueryOne(h, kVisible).desktop == 1; }));
    // Both halves of the undo are taken before the window goes away: the placement holds the
    // normal rectangle, the facts hold the desktop and the one-way maximising. The normal
    // rectangle must still be a, not the stretched one.
    const Placement saved = Ws().GetPlacement(h);
    const WindowFacts held = Ws().QueryOne(h, kVisible);
    EXPECT_EQ(saved.normal, a);
    Ws().ShowWindow(h, c.away);
    ASSERT_TRUE(WaitFor([&] { return !Ws().IsVisible(h) || Ws().IsIconic(h); }));

    // Placement first, then states, both inside one measurement, so that a stall in either call
    // counts against the 3 s.
    EXPECT_LT(Took([&] {
      Ws().SetPlacements({{h, saved}});
      Ws().SetStates({held});
    }), 3s);
    // Masking with both maximise bits also catches a window that came back maximised both ways
    // when only one was asked for.
    EXPECT_TRUE(WaitFor([&] {
      const WindowFacts now = Ws().QueryOne(h, kVisible);
      return now.visible && !now.minimised && now.desktop == 1 && (now.states & (kStateMaxVert | kStateMaxHorz)) == c.states;
    }));
    EXPECT_EQ(Ws().GetPlacement(h).normal, a);
    // Restore, from another desktop, shows its own and brings back the rectangle it had.
    EXPECT_LT(Took([&] { Ws().ShowWindow(h, ShowCommand::ShowNormal); }), 3s);
    EXPECT_TRUE(WaitFor([&] {
      const WindowFacts now = Ws().QueryOne(h, kVisible | kRect);
      return (now.states & (kStateMaxVert | kStateMaxHorz)) == 0 && now.rect == a;
    })) << ::testing::PrintToString(Ws().WindowRect(h));
    // The Restore above switched to the second desktop. Going back to the first and waiting for
    // the window to leave the list gives the next case the same start.
    Ws().ShowDesktop(0);
    Ws().RequestClose(h);
    EXPECT_TRUE(WaitFor([&] { return Find(c.name) == 0; }));
  }
}

// Apart from opening the window, nothing here waits: each ShowWindow must have taken effect in the
// backend's own facts by the time it returns.
TEST_F(KWinBackend, MinimiseAndItsUndoAndHideAndShow) {
  Handle h = Open("Minimised window");
  Ws().ShowWindow(h, ShowCommand::ShowMinimized);
  EXPECT_TRUE(Ws().IsIconic(h));
  EXPECT_EQ(Ws().GetPlacement(h).state, ShowState::Minimised);
  Ws().ShowWindow(h, ShowCommand::Restore);
  EXPECT_FALSE(Ws().IsIconic(h));
  const Rect before = Ws().WindowRect(h);
  Ws().ShowWindow(h, ShowCommand::Hide);
  EXPECT_FALSE(Ws().IsVisible(h));
  // Hidden and minimised have to stay distinct for callers, even where the script can hide a
  // window only by minimising it.
  EXPECT_FALSE(Ws().IsIconic(h));
  Ws().ShowWindow(h, ShowCommand::Show);
  EXPECT_TRUE(Ws().IsVisible(h));
  EXPECT_FALSE(Ws().IsIconic(h));
  EXPECT_EQ(Ws().WindowRect(h), before);
}

TEST_F(KWinBackend, OnTopStaysAboveAnActivatedWindowUntilCleared) {
  Handle low = Open("Kept on top");
  Handle other = Open("Other window");
  // The list runs from the top of the stack down, so a smaller index means higher up. A handle
  // missing from the list makes the answer false in either direction.
  auto above = [&](Handle a, Handle b) {
    auto order = Ws().TopLevelWindows();
    auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
    return ia != order.end() && ib != order.end() && ia < ib;
  };
  Ws().SetWindowPos(low, ZOrder::TopMost);
  Ws().BringWindowToTop(other);
  EXPECT_TRUE(WaitFor([&] { return above(low, other); }));
  Ws().SetWindowPos(low, ZOrder::NoTopMost);
  Ws().BringWindowToTop(other);
  EXPECT_TRUE(WaitFor([&] { return above(other, low); }));
}

TEST_F(KWinBackend, FeedNamesNewAndRetitledWindowsAndCloseEndsTheClient) {
  Handle first = Open("Feed window");
  // Drains what opening the first window left behind, so that the arrivals checked later hold only
  // the rename and the newcomer.
  Ws().TakeWindowArrivals();
  const uint64_t rev = Ws().DesktopRevision();
  Client(0).SetTitle("Feed window renamed");
  ASSERT_TRUE(WaitFor([&] { return Ws().Title(first) == "Feed window renamed"; }));
  DesktopChanges changes = Ws().ChangesSince(rev);
  // A feed may answer that everything changed instead of naming handles, and a caller has to
  // accept both.
  EXPECT_TRUE(changes.everything || changes.Names(first));
  Handle second = Open("Feed newcomer");
  EXPECT_TRUE(Ws().EventsPending()) << "heard while it opened, pending until taken";
  WindowArrivals arrivals = Ws().TakeWindowArrivals();
  EXPECT_FALSE(Ws().EventsPending());
  // The first window is listed as renamed but not as appeared, and the newcomer only as appeared,
  // although both were heard between the same two calls.
  EXPECT_EQ(arrivals.renamed, std::vector<Handle>{first});
  EXPECT_EQ(arrivals.appeared, std::vector<Handle>{second});
  Ws().RequestClose(second);
  EXPECT_TRUE(WaitFor([&] { return !Ws().IsWindow(second); }));
  // This asks about the client's process, not about KWin's list: the window may leave the list
  // before the program has exited.
  EXPECT_TRUE(Eventually([&] { return Client(1).Ended(); }));
}

TEST_F(KWinBackend, TheScriptIsUnloadedWhenTheBackendEnds) {
  // Copied out first, because the backend that knows the name is gone after the reset.
  const std::string plugin = Ws().PluginName();
  EXPECT_TRUE(ScriptLoaded(plugin));
  Handle h = Open("Hidden at exit");
  Ws().ShowWindow(h, ShowCommand::Hide);
  ws_.reset();
  // Asked once, with no wait, so the destructor has to see the script unloaded before it returns.
  // The hidden window makes sure that giving windows back does not get in the way.
  EXPECT_FALSE(ScriptLoaded(plugin));
}

// Only KWin feeds the list: any other caller of the link object is refused and changes nothing.
TEST_F(KWinBackend, RefusesReportsFromAnyoneButKWin) {
  // A second connection has a unique bus name of its own, so this caller counts as a stranger
  // although it lives in the same process as the backend.
  sd_bus* other = nullptr;
  ASSERT_GE(sd_bus_open_user(&other), 0);
  struct Answer {
    bool came = false;
    std::string error;
  } answer;
  auto onReply = [](sd_bus_message* m, void* data, sd_bus_error*) {
    auto* a = static_cast<Answer*>(data);
    a->came = true;
    if (const sd_bus_error* e = sd_bus_message_get_error(m)) a->error = e->name ? e->name : "";
    return 0;
  };
  // Well formed and complete, so that a refusal can only come from who sent it and not from what
  // it says.
  const std::string fake =
      R"({"full":true,"windows":[{"id":"forged","title":"Forged window","x":0,"y":0,"w":10,"h":10}]})";
  sd_bus_slot* slot = nullptr;
  ASSERT_GE(sd_bus_call_method_async(other, &slot, Ws().BusName().c_str(), kwin::kLinkPath,
                                     kwin::kLinkInterface, "Report", onReply, &answer, "s",
                                     fake.c_str()), 0);
  // Caller and callee share this thread. WaitFor lets the backend handle the call while the inner
  // loop collects the reply; a blocking call would wait for an answer that nobody was free to
  // give.
  EXPECT_TRUE(WaitFor([&] {
    while (sd_bus_process(other, nullptr) > 0) {}
    return answer.came;
  }));
  EXPECT_EQ(answer.error, SD_BUS_ERROR_ACCESS_DENIED);
  EXPECT_EQ(Find("Forged window"), 0u);
  sd_bus_slot_unref(slot);
  sd_bus_flush_close_unref(other);
}

// A program too busy to answer the script's pings loses it (the script unloads itself); once
// it handles the bus again it loads the script anew and the list comes back as it was.
TEST_F(KWinBackend, LinksAgainAfterTheProgramWasTooBusyToAnswer) {
  Handle h = Open("Listed across a stall");
  KWinWindowSystem::Options options;
  // Short ping times make the script give up well within the 8 s that Eventually allows.
  options.pingMs = 200;
  options.lostMs = 1000;
  std::string why;
  auto busy = KWinWindowSystem::Connect(options, &why);
  ASSERT_TRUE(busy) << why;
  const std::string plugin = busy->PluginName();
  ASSERT_TRUE(Eventually([&] { return !ScriptLoaded(plugin); }));  // busy handles nothing
  Handle again = 0;
  // WaitUntil handles the bus again, which starts the recovery. The script is expected back under
  // the same plugin name, and the window must be listed again as well.
  EXPECT_TRUE(busy->WaitUntil([&] {
    for (const auto& f : busy->Snapshot(kTitle))
      if (f.title == "Listed across a stall") again = f.handle;
    return again != 0 && ScriptLoaded(plugin);
  }, 8s));
  busy->ShowWindow(again, ShowCommand::ShowMinimized);
  // Checked through the fixture's own link, so the minimising really reached KWin and is not just
  // what the relinked backend believes. The two links have separate handles for the one window: h
  // here, again there.
  EXPECT_TRUE(Ws().WaitUntil([&] { return Ws().IsIconic(h); }, 5s));
}

// The program's end of the link in a child process that is killed, or loses its bus
// connection while it runs on: the script notices within its ping window and unloads itself.
enum class Ending { Killed, ConnectionDropped };

class KWinScriptLifetime : public ::testing::TestWithParam<Ending> {};

TEST_P(KWinScriptLifetime, TheScriptUnloadsItselfWhenTheProgramIsGone) {
  const char* c = std::getenv("TESS_COMPOSITOR");
  if (!c || std::string(c) != "kwin") GTEST_SKIP() << "needs scripts/test-compositor (KWin)";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    KWinWindowSystem::Options options;
    options.pingMs = 200;
    options.lostMs = 1000;
    std::string why;
    auto ws = KWinWindowSystem::Connect(options, &why);
    // The line is written even if connecting failed; the parent then reads an empty name and fails
    // its assertion instead of waiting for a line that never comes.
    std::string line = (ws ? ws->PluginName() : "") + "\n";
    (void)!write(fds[1], line.data(), line.size());
    if (ws && GetParam() == Ending::ConnectionDropped) {
      // Cuts the socket under a running program. The predicate is never true, so the wait ends by
      // the loss or after 3 s, and ConnectionLost tells which of the two it was.
      shutdown(ws->EventFd(), SHUT_RDWR);
      bool lost = ws->WaitUntil([] { return false; }, 3s), seen = ws->ConnectionLost();
      std::string said = (!lost && seen) ? "lost\n" : "not lost\n";
      (void)!write(fds[1], said.data(), said.size());
    }
    // The child has to stay alive, or the dropped connection could not be told from a dead
    // program. _exit keeps it from running the test program's own teardown.
    pause();
    _exit(0);
  }
  // With the parent's copy of the write end closed, the child's death ends the reads below;
  // otherwise readLine could block for good.
  close(fds[1]);
  std::string got;
  char ch;
  // Reads byte by byte, so nothing past the newline is taken and the child's second line is left
  // for the next call. At end of file it returns what it has, possibly nothing.
  auto readLine = [&] {
    std::string l;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') l += ch;
    return l;
  };
  const std::string plugin = readLine();
  ASSERT_FALSE(plugin.empty());
  if (GetParam() == Ending::Killed) {
    EXPECT_TRUE(ScriptLoaded(plugin));
    kill(pid, SIGKILL);
  } else {
    EXPECT_EQ(readLine(), "lost");
  }
  EXPECT_TRUE(Eventually([&] { return !ScriptLoaded(plugin); }, 6s));
  // Ends the child that is still paused after a dropped connection. In the Killed case it does
  // nothing more: the child is not reaped until waitpid, so its pid cannot have passed to another
  // process.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Endings, KWinScriptLifetime,
                         ::testing::Values(Ending::Killed, Ending::ConnectionDropped),
                         [](const auto& info) {
                           return info.param == Ending::Killed ? "Killed" : "ConnectionDropped";
                         });

}  // namespace
}  // namespace tess
