/*
 * Checks the text that passes between the backend and its KWin script without needing KWin.
 * Reports go through ParseReport, which limits or drops odd values inside a readable report but
 * refuses text that is no report at all. In the other direction, CommandsJson and ScriptText are
 * checked to carry strings as data, with quotes intact.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "winsys/kwin/LinkProtocol.h"

namespace tess::kwin {
namespace {

// Of the four entries in windows, the one without an id and the bare 17 are dropped, which leaves
// two; the 3 in gone is dropped likewise. The 5000-character title is cut to 4096, the coordinates
// 1e12 and -1e12 stop at plus and minus 1000000000, and the negative pid, maxh and current become
// 0.
TEST(LinkProtocol, ReadsAReportAndBoundsWhatItCannotTrust) {
  const std::string longTitle(5000, 'x');
  const std::string text = R"({"full":true,"done":7,"active":"b","screen":{"x":0,"y":0,"w":1280,"h":1024},
    "desktops":4,"current":-3,
    "windows":[{"id":"a","title":"Say \"hi\"\nline two \ud83d\ude00","cls":"foot","pid":12,
                "x":10,"y":20,"w":300,"h":200,"min":true,"max":3,"above":true,"stack":4,"desk":2,"shade":true,"maxw":320,"maxh":-5},
               {"id":"b","title":")" + longTitle + R"(","x":1e12,"y":-1e12,"w":"wide","pid":-5},
               {"title":"no id"}, 17],
    "gone":["c", 3]})";
  auto r = ParseReport(text);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->full);
  EXPECT_EQ(r->done, 7u);
  EXPECT_EQ(r->active, "b");
  EXPECT_EQ(r->screen, Rect::FromSize(0, 0, 1280, 1024));
  ASSERT_EQ(r->windows.size(), 2u);
  const auto& a = r->windows[0];
  EXPECT_EQ(a.title, "Say \"hi\"\nline two \xF0\x9F\x98\x80");
  EXPECT_EQ(a.className, "foot");
  EXPECT_EQ(a.rect, Rect::FromSize(10, 20, 300, 200));
  EXPECT_TRUE(a.minimised);
  EXPECT_EQ(a.maxMode, 3);
  EXPECT_TRUE(a.above);
  EXPECT_EQ(a.stack, 4);
  EXPECT_EQ(a.desktop, 2);
  EXPECT_TRUE(a.shaded);
  EXPECT_EQ(a.maxWidth, 320);
  EXPECT_EQ(a.maxHeight, 0);
  EXPECT_EQ(r->desktops, 4);
  EXPECT_EQ(r->current, 0);
  const auto& b = r->windows[1];
  EXPECT_EQ(b.title.size(), 4096u);
  EXPECT_EQ(b.rect.left, 1000000000);
  EXPECT_EQ(b.rect.top, -1000000000);
  EXPECT_EQ(b.pid, 0);
  EXPECT_EQ(b.desktop, -1);  // a window that tells no desktop is on every one
  EXPECT_EQ(r->gone, std::vector<std::string>{"c"});
}

// The last text is valid JSON in shape, but half a surrogate pair has no UTF-8 form, so the whole
// report is refused and not just that title.
TEST(LinkProtocol, RefusesTextThatIsNotAReport) {
  for (const char* text : {"", "not json", "[1,2]", "\"report\"", "{\"windows\":",
                           R"({"windows":[{"id":"a","title":"\ud800"}]})"})
    EXPECT_FALSE(ParseReport(text)) << text;
}

TEST(LinkProtocol, CommandsCarryOnlyTheirFields) {
  std::string text = CommandsJson({{1, "move", "a\"b", false, Rect::FromSize(5, 6, 70, 80)},
                                   {2, "minimise", "c", true, {}}});
  // Parsed back instead of compared as text, so the order of the keys does not matter while the
  // quote in the id must survive.
  auto j = nlohmann::json::parse(text);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["id"], "a\"b");
  EXPECT_EQ(j[0]["w"], 70);
  EXPECT_EQ(j[1]["on"], true);
  EXPECT_FALSE(j[1].contains("x"));
}

TEST(LinkProtocol, TheScriptGetsItsSettingsAsData) {
  std::string text = ScriptText({":1.42", "tessellon95_link_1_42_9", 250, 900, 5000});
  // The placeholder must be gone, or the script would start without its settings.
  EXPECT_EQ(text.find("@LINK@"), std::string::npos);
  EXPECT_NE(text.find(R"("bus":":1.42")"), std::string::npos);
  EXPECT_NE(text.find(R"("lostMs":900)"), std::string::npos);
}

}  // namespace
}  // namespace tess::kwin
