// What other programs can put on the desktop to confuse us: oversized, malformed and
// vanishing windows, and a server that goes away.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <thread>

#include "support/TestSupport.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/Icons.h"
#include "winsys/TextDecode.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {

// Every test here also checks, in TearDown, that the bad input led to no reported X error.
class X11BadInput : public ::testing::Test {
 protected:
  X11Driver driver;
  XcbWindowSystem& Ws() { return driver.X(); }
  TestClient& Client() { return driver.Client(); }
  Handle Open(const TestWindowSpec& spec = {}) {
    Handle h = driver.OpenWindow(spec);
    EXPECT_NE(h, 0u);
    return h;
  }
  // The command is a line of text with words split by spaces, while the bytes may hold NUL, spaces
  // or escape characters, so they are sent escaped.
  void Prop8(Handle h, const std::string& atom, const std::string& type, const std::string& bytes) {
    Client().Command("prop8 " + std::to_string(h) + " " + atom + " " + type + " " + TestClient::Escape(bytes));
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }
};

// The title is read in two ways, alone through Title and with the other fields in a snapshot, and
// both must stop at kMaxTitleBytes.
TEST_F(X11BadInput, ATitleOf100000BytesIsCut) {
  Handle h = Open();
  driver.ClientSetsTitle(h, std::string(100000, 'T'));
  const std::string cut(kMaxTitleBytes, 'T');
  EXPECT_TRUE(driver.WaitFor([&] { return Ws().Title(h) == cut; }, std::chrono::seconds(5)));
  // Stays false both when the window is missing from the snapshot and when its title is cut
  // differently.
  bool seen = false;
  for (const auto& f : Ws().Snapshot(kAllFields))
    if (f.handle == h) seen = f.title == cut;
  EXPECT_TRUE(seen);
}

TEST_F(X11BadInput, BrokenTitlesAreReadAsFarAsTheyMakeSense) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::string netName;  // _NET_WM_NAME as UTF8_STRING; "-" deletes it
    std::string wmName, wmNameType;
    std::string expected;
  };
  // The s suffix keeps the bytes after a NUL, which a plain literal would lose. In the second case
  // \xC3 announces a two-byte character but "(" can't continue it, so that one byte becomes the
  // replacement character and "(ok" survives. The "e" of Grüße is a literal of its own, or it
  // would be read as part of \x9F.
  const Case cases[] = {
      {"NUL ends the title", "Shown\0hidden"s, "x", "STRING", "Shown"},
      {"invalid UTF-8 replaced", "\xC3(ok", "x", "STRING", "\xEF\xBF\xBD(ok"},
      {"only WM_NAME, Latin-1", "-", "Caf\xE9", "STRING", "Café"},
      {"only WM_NAME, UTF-8", "-", "Gr\xC3\xBC\xC3\x9F" "e", "UTF8_STRING", "Grüße"},
      {"only WM_NAME, compound text", "-", "ab\x1B-Acd\xE9", "COMPOUND_TEXT", "abcdé"},
      {"compound text, Japanese", "-", "vi \x1B$)B\xC6\xFC\xCB\xDC\x1B-A", "COMPOUND_TEXT", "vi 日本"},
      {"compound text, Chinese", "-", "x\x1B$)A\xB0\xA1y", "COMPOUND_TEXT", "x啊y"},
      {"compound text, UTF-8 segment", "-", "T \x1B%G\xE2\x9C\x93\x1B%@ \xE9", "COMPOUND_TEXT", "T ✓ é"},
      {"WM_NAME with a NUL", "-", "Left\0right"s, "STRING", "Left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so no property is left over from the case before.
    Handle h = Open();
    // _NET_WM_NAME goes before WM_NAME, so it has to be deleted for the older property to be read
    // at all. In the first two cases WM_NAME is "x", which must not show up.
    if (c.netName == "-") Client().Command("delete " + std::to_string(h) + " _NET_WM_NAME");
    else Prop8(h, "_NET_WM_NAME", "UTF8_STRING", c.netName);
    Prop8(h, "WM_NAME", c.wmNameType, c.wmName);
    EXPECT_EQ(Ws().Title(h), c.expected);
    EXPECT_EQ(Ws().QueryOne(h, kTitle).title, c.expected);
  }
}

// WM_CLASS holds the instance and the class, each ended by a NUL. The class is what lies between
// the first NUL and the next.
TEST_F(X11BadInput, MalformedClassesGiveWhatIsThere) {
  using std::string_literals::operator""s;
  struct Case {
    std::string wmClass, expected;
  };
  // Without a NUL, or with nothing after it, there is no class. "Cl\0ass" ends at its NUL and
  // gives "Cl". The property is Latin-1, so \xFF comes out as the two UTF-8 bytes of ÿ.
  const Case cases[] = {
      {"onlyinstance", ""},
      {"inst\0"s, ""},
      {"inst\0Cl\0ass\0"s, "Cl"},
      {"inst\0Cl\xFF\0"s, "Cl\xC3\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wmClass);
    Handle h = Open();
    Prop8(h, "WM_CLASS", "STRING", c.wmClass);
    EXPECT_EQ(Ws().ClassName(h), c.expected);
  }
}

// The property is a row of images, each a width, a height and then width times height pixels.
// Reading stops at an image that doesn't fit in what is left, and those before it still count.
TEST(X11Icons, OnlyWellFormedImagesOfAnIconPropertyCount) {
  struct Case {
    const char* name;
    std::vector<uint32_t> longs;
    int width;
  };
  // A million by a million is 10^12 pixels, more than 32 bits can hold, so the size must not be
  // worked out in 32 bits. In the fifth case 1x1 and 2x2 are read whole, then 9x9 needs 81 values
  // where one is left: the 2x2 image wins.
  const Case cases[] = {
      {"claims a million by a million", {1000000, 1000000, 1, 2, 3, 4}, 0},
      {"claims more than it holds", {3, 3, 1, 2, 3}, 0},
      {"zero width", {0, 5, 1}, 0},
      {"the largest of several", {1, 1, 7, 2, 2, 1, 2, 3, 4, 1, 1, 8}, 2},
      {"good images before a broken one", {1, 1, 7, 2, 2, 1, 2, 3, 4, 9, 9, 5}, 2},
      {"a lone width", {16}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArgbImage icon = x11::LargestIconIn(c.longs);
    EXPECT_EQ(icon.width, c.width);
    // Holds for the empty image too, 0 pixels for width 0. The cast comes first so that the
    // product is made in std::size_t.
    EXPECT_EQ(icon.pixels.size(), static_cast<std::size_t>(icon.width) * icon.height);
  }
  // The pixels begin after the image's own width and height and end before the next image.
  EXPECT_EQ(x11::LargestIconIn({1, 1, 7, 2, 2, 1, 2, 3, 4}).pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(X11BadInput, AWindowIconClaimingAMillionByAMillionIsNotTrusted) {
  TempDir home;  // no desktop entries: only the windows' own icons count
  ScopedEnv dataHome("XDG_DATA_HOME", home.Path());
  ScopedEnv dataDirs("XDG_DATA_DIRS", home.Path());
  Handle h = Open();
  // Six values in all, of which four are pixels, for an image that claims 10^12.
  Client().Command("prop32 " + std::to_string(h) + " _NET_WM_ICON CARDINAL 1000000,1000000,1,2,3,4");
  // Some managers put an icon of their own on a window whose icon is unusable.
  ArgbImage icon = Ws().ProgramIcon(driver.ClientProgramPath());
  EXPECT_FALSE(icon.Empty());
  // Whichever icon comes back, its side is bounded and its pixels match its size, so the claimed
  // size can't have been taken over.
  EXPECT_LE(icon.width, x11::kMaxIconSide);
  EXPECT_EQ(icon.pixels.size(), static_cast<std::size_t>(icon.width) * icon.height);
}

TEST_F(X11BadInput, WindowsDestroyedDuringWalksGiveEmptyAnswers) {
  std::vector<Handle> ours;
  for (int i = 0; i < 40; ++i) ours.push_back(Open({.title = "Doomed " + std::to_string(i)}));
  // The client destroys them while we keep walking: no waiting between the two.
  for (Handle h : ours) Client().Process().Send("destroy " + std::to_string(h));
  bool anyLeft = true;
  // Ends when a round finds none of the windows left. The limit of 1000 rounds makes a window that
  // never goes away a failure and not an endless loop.
  for (int round = 0; round < 1000 && anyLeft; ++round) {
    anyLeft = false;
    for (const auto& f : Ws().Query(ours, kAllFields)) {
      // Query is asked for given handles and marks a vanished one with exists false. The other
      // fields must then be empty, not half filled from before it went.
      if (!f.exists) {
        EXPECT_EQ(f.title, "");
        EXPECT_EQ(f.rect, Rect{});
        EXPECT_FALSE(f.visible);
      } else {
        anyLeft = true;
      }
    }
    auto snapshot = Ws().Snapshot(kAllFields);
    // A window can also vanish between being listed and being read, so a snapshot may hold such an
    // entry as well.
    for (const auto& f : snapshot) {
      if (!f.exists) {
        EXPECT_EQ(f.title, "");
      }
    }
  }
  EXPECT_FALSE(anyLeft);
}

// Both windows belong to one client process. Killing the client for the sake of the deaf window
// would end that process, which the last check would show.
TEST_F(X11BadInput, AClientThatTakesNoPoliteCloseIsNotKilled) {
  Handle deaf = Open({.title = "No WM_DELETE_WINDOW"});
  Handle listener = Open({.title = "Same program, takes the close"});
  // WM_PROTOCOLS is where a window says it takes WM_DELETE_WINDOW; without it there is no polite
  // way to close it.
  Client().Command("delete " + std::to_string(deaf) + " WM_PROTOCOLS");
  Ws().RequestClose(deaf);
  Ws().RequestClose(listener);
  // The manager handles the two requests in order: once the second is done, so is the first.
  ASSERT_TRUE(driver.WaitFor([&] { return !Ws().IsWindow(listener); }, std::chrono::seconds(5)));
  EXPECT_TRUE(Ws().IsWindow(deaf)) << "the program was killed";
  EXPECT_TRUE(Client().Process().Running());
}

TEST_F(X11BadInput, XErrorsOtherThanAVanishedWindowReachTheSink) {
  std::vector<std::string> reported;
  auto conn = x11::Connection::Open("", [&](long, const std::string& d) { reported.push_back(d); });
  ASSERT_TRUE(conn);
  // An error as the server would send it, with just the two fields that matter here: the error
  // code and the major opcode of the request that failed.
  auto error = [](uint8_t code, uint8_t major) {
    xcb_generic_error_t e{};
    e.error_code = code;
    e.major_code = major;
    return e;
  };
  // These three can all come from a window that vanished between two requests, which is everyday
  // life on a desktop, so they are not passed on.
  conn->HandleError(error(XCB_WINDOW, 20));
  conn->HandleError(error(XCB_MATCH, 12));
  conn->HandleError(error(XCB_DRAWABLE, 14));
  EXPECT_TRUE(reported.empty());
  conn->HandleError(error(XCB_ALLOC, 53));
  ASSERT_EQ(reported.size(), 1u);
  // The report names the error and the request in words: opcode 53 has to appear as CreatePixmap.
  EXPECT_NE(reported[0].find("BadAlloc"), std::string::npos) << reported[0];
  EXPECT_NE(reported[0].find("CreatePixmap"), std::string::npos) << reported[0];
}

// A private server of our own, killed under the backend's feet.
TEST(X11ServerGone, EveryCallReturnsEmptyAndTheLossIsReported) {
  // With -displayfd Xvfb picks a free display by itself and writes its number to the given
  // descriptor, here stdout, where WaitLine reads it. That line also tells that the server is
  // ready.
  ChildProcess server({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
  std::string number = server.WaitLine([](const std::string& l) { return !l.empty(); });
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  auto ws = XcbWindowSystem::Connect(":" + number);
  ASSERT_TRUE(ws);
  // Shows that the connection worked before the kill, so the empty answers below come from the
  // loss.
  EXPECT_EQ(ws->ScreenRect(), Rect::FromSize(0, 0, 800, 600));
  EXPECT_FALSE(ws->ConnectionLost());

  server.Kill();
  // The loss is noticed while talking to the server, so events and a snapshot are tried again
  // until it is.
  EXPECT_TRUE(WaitUntil([&] {
    ws->ProcessEvents();
    ws->Snapshot(kAllFields);
    return ws->ConnectionLost();
  }));
  EXPECT_TRUE(ws->Snapshot(kAllFields).empty());
  EXPECT_TRUE(ws->TopLevelWindows().empty());
  EXPECT_FALSE(ws->QueryOne(12345, kAllFields).exists);
  // It was 800x600 before the kill; the old size must not be handed out any longer.
  EXPECT_EQ(ws->ScreenRect(), Rect{});
  EXPECT_FALSE(ws->GrabPointer({}, {}));
  // These four give nothing back to check. They must return without a crash or a hang.
  ws->ShowWindow(12345, ShowCommand::Hide);
  ws->MoveWindow(12345, 1, 2, 3, 4);
  ws->TapSuperKey();
  ws->ActivateScreenSaver();
  // An icon for a program doesn't depend on the server: one still has to come back after the
  // connection is lost.
  EXPECT_FALSE(ws->ProgramIcon("/bin/sh").Empty());
}

}  // namespace
}  // namespace tess::test
