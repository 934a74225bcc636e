/*
 * Checks the window properties dialog: reading the position and size boxes, moving the window,
 * listing its children and deciding which windows may be resized. Boxes replaces the dialog and
 * keeps the messages and focus requests, while the fake desktop records the moves. ApplyWindowRect
 * reads the four boxes, refuses the first bad one with its own message, and moves the window only
 * when all are good. The target is made while the window exists, which lets a later window with
 * the same handle be told apart.
 */
#include "operations/WindowProperties.h"

#include "operations/OperationsFixture.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

// The four boxes and the messages, as the dialog holds them.
struct Boxes : WindowRectBoxes {
  // Boxes left out are empty, as in a dialog where nothing was typed.
  Boxes(std::string l = "", std::string t = "", std::string w = "", std::string h = "")
      : left(std::move(l)), top(std::move(t)), width(std::move(w)), height(std::move(h)) {}
  std::string left, top, width, height;
  // Messages add up over several calls, so a test sees their order and number and not just the
  // last one.
  std::vector<std::string> messages;
  std::string TxtLeft() const override { return left; }
  std::string TxtTop() const override { return top; }
  std::string TxtWidth() const override { return width; }
  std::string TxtHeight() const override { return height; }
  void SetTxtLeft(const std::string& t) override { left = t; }
  void SetTxtTop(const std::string& t) override { top = t; }
  void SetTxtWidth(const std::string& t) override { width = t; }
  void SetTxtHeight(const std::string& t) override { height = t; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void FocusBox(RectBox box) override { focused.push_back(box); }
  std::vector<RectBox> focused;
};

class WindowPropertiesTest : public OperationsTest {
 protected:
  // Keeps only the moves, since the queries made along the way may be recorded too.
  std::vector<FakeCall> Moves() const {
    std::vector<FakeCall> out;
    for (const FakeCall& c : ws.Calls())
      if (c.op == "MoveWindow") out.push_back(c);
    return out;
  }
  Handle Child(Handle parent, const std::string& className, const std::string& text) {
    FakeWindowSpec spec;
    spec.parent = parent;
    spec.className = className;
    spec.title = text;
    spec.rect = Rect::FromSize(0, 0, 20, 10);
    return ws.AddWindow(spec);
  }
};

TEST_F(WindowPropertiesTest, EmptyLeftAndTopAreZeroAndAnEmptySizeIsRefusedWidthFirst) {
  const Handle h = Open("Editor");
  PropertiesTarget target(core, h);
  Boxes b;
  ApplyWindowRect(target, b);
  EXPECT_THAT(b.messages, ElementsAre("Invalid width, please re-enter a new width"));
  // The zeros are written back into the boxes even though the width was refused in the same call.
  EXPECT_EQ(b.left, "0");
  EXPECT_EQ(b.top, "0");
  b.width = "500";
  ApplyWindowRect(target, b);
  // The first message is left from the call before; this call added only the one about the height.
  EXPECT_THAT(b.messages, ElementsAre(kInvalidWidth, "Invalid height, please re-enter a new height"));
  EXPECT_TRUE(Moves().empty()) << "a refused size touches nothing";

  b.height = "300";
  ApplyWindowRect(target, b);
  EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(0, 0, 500, 300));
}

TEST_F(WindowPropertiesTest, TheFarthestAWindowCanGoIsApplied) {
  const Handle h = Open("Editor");
  PropertiesTarget target(core, h);
  // The limits are those of a signed 16-bit number, and both ends are allowed. Blanks around a
  // number are ignored, while a size must be at least 1.
  Boxes b("-32768", " 32767 ", "32767", "1");
  ApplyWindowRect(target, b);
  ASSERT_EQ(Moves().size(), 1u);
  EXPECT_THAT(Moves()[0].args, ElementsAre(-32768, 32767, 32767, 1));
  EXPECT_TRUE(b.messages.empty());
}

// Pasted text gets past the key filter: what is not a number, a size below 1, and a number
// beyond what a window can hold, is refused with its box's message, moves nothing and puts
// the focus on that box.
TEST_F(WindowPropertiesTest, WhatIsNotAPositionOrASizeIsRefusedWithItsBoxsMessage) {
  const Handle h = Open("Editor", Rect::FromSize(30, 40, 300, 200));
  PropertiesTarget target(core, h);
  // The boxes are checked in the order left, top, width, height, and the first bad one ends the
  // check: with all four wrong only the left one is reported. -32769 and 32768 lie just one step
  // outside the range.
  struct Case {
    Boxes boxes;
    std::string_view message;
    RectBox focus;
  } cases[] = {
      {{"abc", "40", "300", "200"}, kInvalidLeft, RectBox::Left},
      {{"30", "1e2", "300", "200"}, kInvalidTop, RectBox::Top},
      {{"30", "40", "-300", "200"}, kInvalidWidth, RectBox::Width},
      {{"30", "40", "0", "200"}, kInvalidWidth, RectBox::Width},
      {{"30", "40", "300", "-1"}, kInvalidHeight, RectBox::Height},
      {{"x", "y", "0", "0"}, kInvalidLeft, RectBox::Left},
      {{"12ab", "40", "300", "200"}, kInvalidLeft, RectBox::Left},
      {{"-32769", "40", "300", "200"}, kInvalidLeft, RectBox::Left},
      {{"30", "99999999999999999999999", "300", "200"}, kInvalidTop, RectBox::Top},
      {{"30", "40", "4294967296", "200"}, kInvalidWidth, RectBox::Width},
      {{"30", "40", "300", "32768"}, kInvalidHeight, RectBox::Height},
  };
  for (Case& c : cases) {
    ApplyWindowRect(target, c.boxes);
    EXPECT_THAT(c.boxes.messages, ElementsAre(c.message)) << c.message;
    EXPECT_THAT(c.boxes.focused, ElementsAre(c.focus)) << c.message;
  }
  EXPECT_TRUE(Moves().empty());
  EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(30, 40, 300, 200));
}

TEST_F(WindowPropertiesTest, BoxNumbers) {
  EXPECT_EQ(BoxNumber("0"), 0);
  EXPECT_EQ(BoxNumber("  -120 "), -120);
  // Numbers too large for 32 bits are held at the nearest limit instead of wrapping round to a
  // small value that would pass as valid. The narrower range of a window is checked later, by
  // ApplyWindowRect.
  EXPECT_EQ(BoxNumber("2147483648"), 2147483647);
  EXPECT_EQ(BoxNumber("-99999999999"), -2147483648LL);
  // The whole text must be digits with at most one minus in front; otherwise there is no value,
  // which differs from the value 0.
  for (const char* bad : {"", " ", "-", "1.5", "--1", "1-", "+1", "0x10"})
    EXPECT_FALSE(BoxNumber(bad).has_value()) << bad;
}

TEST_F(WindowPropertiesTest, AStandardSizeKeepsTheCornerAndSizesAtOnce) {
  const Handle h = Open("Editor", Rect::FromSize(30, 40, 300, 200));
  PropertiesTarget target(core, h);
  Boxes b("30", "40", "300", "200");
  // Choice 1 is 800 x 600. It fills the two size boxes and moves the window at once, taking the
  // corner from the other two.
  ApplyStandardSize(1, target, b);
  EXPECT_EQ(b.width, "800");
  EXPECT_EQ(b.height, "600");
  EXPECT_EQ(ws.WindowRect(h), Rect::FromSize(30, 40, 800, 600));
}

TEST_F(WindowPropertiesTest, AWindowThatHasGoneIsNeverMovedAgainEvenWhenItsIdComesBack) {
  const Handle h = Open("Editor");
  PropertiesTarget target(core, h);
  Boxes b("1", "2", "300", "200");
  ws.Destroy(h);
  const Handle reused = Open("Somebody else's", Rect::FromSize(0, 0, 50, 50), "Other");
  // The test means something only if the desktop gives the same handle out again.
  ASSERT_EQ(reused, h);
  ApplyWindowRect(target, b);
  // A matching class does not make the new window the old one either.
  ws.ClientSetClass(h, "XTerm");
  ApplyWindowRect(target, b);
  // An empty width would normally bring a message; none comes, because the missing window is
  // noticed before the boxes are judged.
  b.width = "";
  ApplyWindowRect(target, b);
  EXPECT_TRUE(Moves().empty());
  EXPECT_TRUE(b.messages.empty());
}

TEST_F(WindowPropertiesTest, ChildLinesCarryHexHandleClassFillerAndTextSortedByText) {
  const Handle h = Open("Dialog");
  const Handle button = Child(h, "Button", "OK");
  const Handle edit = Child(h, "Edit", "typed");
  auto hex = [](Handle x) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(x));
    return std::string(buf);
  };
  // The filler is 120 divided by the length of the class name: 120 / 6 = 20 blanks for Button, 120
  // / 4 = 30 for Edit.
  EXPECT_EQ(FormatChildWindow(core, button), "&H" + hex(button) + "\tButton" + std::string(20, ' ') + "\tOK");
  EXPECT_EQ(FormatChildWindow(core, edit), "&H" + hex(edit) + "\tEdit" + std::string(30, ' ') + "\ttyped");

  ListBox lines(true);
  // Must be gone afterwards: listing replaces the old lines, which leaves just the two children.
  lines.AddItem("stale", 1);
  ListChildWindows(core, h, lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_LT(lines.Item(0).text, lines.Item(1).text);
  EXPECT_EQ(lines.Item(0).text.substr(0, 2), "&H");
}

TEST_F(WindowPropertiesTest, FillerOfOddClassLengths) {
  const Handle h = Open("Dialog");
  struct Case {
    std::string className;
    std::size_t blanks;
  };
  // 120/16 = 7.5 and 120/80 = 1.5 go to the even neighbour; characters count, not bytes.
  const Case cases[] = {{"", 0}, {"A", 120}, {std::string(16, 'x'), 8}, {std::string(80, 'x'), 2},
                        {"Ünïcödé", 17}, {std::string(255, 'x'), 0}};
  for (const Case& c : cases) {
    const Handle child = Child(h, c.className, "t");
    const std::string line = FormatChildWindow(core, child);
    const std::size_t classAt = line.find('\t') + 1;
    const std::size_t secondTab = line.find('\t', classAt);
    // What lies between the tabs, less the bytes of the class name, is the filler alone; bytes are
    // right here since both positions count bytes.
    EXPECT_EQ(secondTab - classAt - c.className.size(), c.blanks) << c.className;
  }
}

TEST_F(WindowPropertiesTest, TheFrameActsOnlyOnNormalWindowsInTheVisibleList) {
  const Handle normal = Open("Normal");
  FakeWindowSpec spec;
  spec.title = "Min";
  spec.minimised = true;
  const Handle minimised = ws.AddWindow(spec);
  spec.title = "Max";
  // The same spec serves for the next window, so each flag has to be cleared again or it would
  // carry over.
  spec.minimised = false;
  spec.maximised = true;
  const Handle maximised = ws.AddWindow(spec);
  const Handle progman = Open("Program Manager", Rect::FromSize(0, 0, 10, 10), "Progman");
  spec.title = "Desktop";
  spec.maximised = false;
  spec.type = FakeWindowType::Desktop;
  const Handle desktop = ws.AddWindow(spec);
  ws.SetDesktopWindow(desktop);

  EXPECT_TRUE(MayResize(core, normal));
  for (Handle h : {minimised, maximised, progman, desktop}) EXPECT_FALSE(MayResize(core, h)) << h;
  // The list mode alone decides here: the window is still the one that was allowed a moment ago.
  core.ListMode = "Invisible";
  EXPECT_FALSE(MayResize(core, normal));
}

}  // namespace
}  // namespace tess::test
