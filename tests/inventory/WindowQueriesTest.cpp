#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "inventory/InventoryFixture.h"
#include "inventory/WindowQueries.h"
#include "winsys/TextDecode.h"

namespace tess::test {
namespace {

// Keeps the last picture it was given. The default picture has a pixel value that no program icon
// in these tests uses, so the two can be told apart.
class RecordingPicture : public PictureBox {
 public:
  void Clear() override { picture = {}; ++clears; }
  void SetPicture(const ArgbImage& p) override { picture = p; }
  ArgbImage DefaultPicture() const override { return {1, 1, {0xFFDEFA17}}; }
  ArgbImage picture;
  int clears = 0;
};

// Stores the four texts in the order left, top, width, height, so a test can compare them in one
// go.
class RecordingPosition : public WindowPositionPort {
 public:
  void SetTxtLeft(const std::string& t) override { texts[0] = t; }
  void SetTxtTop(const std::string& t) override { texts[1] = t; }
  void SetTxtWidth(const std::string& t) override { texts[2] = t; }
  void SetTxtHeight(const std::string& t) override { texts[3] = t; }
  std::vector<std::string> texts = std::vector<std::string>(4);
};

// Picture1 hands out a reference to the member, so the icon drawn through it can be read back from
// the same object.
class RecordingDetails : public WindowDetailsPort {
 public:
  void SetLblTitle(const std::string& t) override { title = t; }
  void SetTxtClass(const std::string& t) override { className = t; }
  PictureBox& Picture1() override { return picture; }
  void SetTxtEXE(const std::string& t) override { exe = t; }
  std::string title, className, exe;
  RecordingPicture picture;
};

class WindowQueriesTest : public ::testing::Test, public InventoryFixture {};

TEST_F(WindowQueriesTest, TitleClassAndPath) {
  std::string editor = Program("editor");
  Handle h = Open("Notes", editor, true, "Editor");
  EXPECT_EQ(GetTitle(core, h), "Notes");
  EXPECT_EQ(GetClass(core, h), "Editor");
  // The starting text shows that GetPath really writes its result, here the path and further down
  // an empty text for the gone window.
  std::string path = "unchanged";
  GetPath(core, h, path);
  EXPECT_EQ(path, editor);

  // A gone window answers with empty texts.
  desktop.Destroy(h);
  EXPECT_EQ(GetTitle(core, h), "");
  GetPath(core, h, path);
  EXPECT_EQ(path, "");
}

TEST_F(WindowQueriesTest, TitleIsCutTo254BytesWithoutSplittingACharacter) {
  Handle ascii = Open(std::string(300, 'a'));
  EXPECT_EQ(GetTitle(core, ascii), std::string(254, 'a'));
  // "é" is two bytes; byte 254 would split the 127th one.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
  Handle utf8 = Open(accents);
  EXPECT_EQ(GetTitle(core, utf8), accents.substr(0, 254));
  Handle odd = Open("x" + accents);
  // One byte for the x and 126 accents make 1 + 252 = 253 bytes. The next accent would need bytes
  // 254 and 255, so it is left out whole. Without the x, 127 accents fill the 254 bytes exactly.
  EXPECT_EQ(GetTitle(core, odd), ("x" + accents).substr(0, 253));
}

TEST_F(WindowQueriesTest, GetHandleSkipsTheTopmostWindow) {
  Handle third = Open("Third: calc");
  Handle second = Open("Second: notes");
  Open("Top: notes and calc");  // the topmost
  // The topmost window contains this word too, but the search starts below it. It looks for a part
  // of the title, minds letter case and gives 0 when nothing matches; an empty text matches the
  // first window it tries.
  EXPECT_EQ(Get_Handle(core, "notes"), std::to_string(second));
  EXPECT_EQ(Get_Handle(core, "calc"), std::to_string(third));
  EXPECT_EQ(Get_Handle(core, "Top"), "0");
  EXPECT_EQ(Get_Handle(core, "NOTES"), "0");
  EXPECT_EQ(Get_Handle(core, ""), std::to_string(second));
  EXPECT_GT(loop.yields, 0);
}

TEST_F(WindowQueriesTest, GetAllTasksTakesTitledWindowsOfOtherProgramsByVisibility) {
  Handle shown = Open("Shown");
  Handle withdrawn = Open("Withdrawn", "", false);
  Open("");
  OpenOwn("Tessellon95");
  // Here the own program is recognised whatever the letter case, so this window is left out.
  // AddTaskItem compares exactly and would list it.
  std::string upper = core.ownExecutable;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  Open("Own, other case", upper);

  ListBox box;
  // An old entry must disappear, since GetAllTasks clears the box before filling it.
  box.AddItem("left over", 1);
  GetAllTasks(core, box, true);
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(box.Item(0).text, "Shown");
  EXPECT_EQ(box.Item(0).data, shown);

  // A title of any length is taken as the desktop gives it (cut at 4096 bytes); nothing
  // overflows.
  Handle huge = Open(std::string(40000, 't'));
  GetAllTasks(core, box, true);
  // The huge window was opened last and is topmost, so it comes first in the box.
  ASSERT_EQ(box.Count(), 2);
  EXPECT_EQ(box.Item(0).data, huge);
  EXPECT_EQ(box.Item(0).text.size(), kMaxTitleBytes);
  desktop.Destroy(huge);

  GetAllTasks(core, box, false);
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(box.Item(0).data, withdrawn);
}

TEST_F(WindowQueriesTest, PositionResolutionAndWindowsDir) {
  FakeWindowSpec spec;
  spec.title = "Maximised-ish";
  spec.rect = Rect::FromSize(-4, -4, 808, 608);
  Handle h = desktop.AddWindow(spec);
  RecordingPosition dialog;
  GetWindowPosition(core, h, dialog);
  // The last two texts are the size, not the far corner, which would be 804 and 604.
  EXPECT_EQ(dialog.texts, (std::vector<std::string>{"-4", "-4", "808", "608"}));

  desktop.SetScreen(800, 600);
  EXPECT_EQ(GetResolution(core), "800*600");

  auto windir = dir.Path() / "windows";
  // The slash at the end must not come back in the result, and the directory must exist after the
  // call.
  setenv("TESSELLON_WINDIR", (windir.string() + "/").c_str(), 1);
  EXPECT_EQ(GetWindowsDir(), windir.string());
  EXPECT_TRUE(std::filesystem::is_directory(windir));
  // The environment belongs to the whole process, so the variable would otherwise reach the tests
  // that run later.
  unsetenv("TESSELLON_WINDIR");
}

TEST_F(WindowQueriesTest, FailuresAreLoggedUnderTheRoutinesName) {
  Handle h = Open("Shown");
  desktop.failRects = true;
  RecordingPosition dialog;
  GetWindowPosition(core, h, dialog);
  desktop.failSnapshot = true;
  ListBox box;
  GetAllTasks(core, box, true);
  // An empty text means that the search failed, as distinct from 0, which means that no window
  // matched.
  EXPECT_EQ(Get_Handle(core, "x"), "");
  std::string log = Log();
  for (const char* message : {"GetWindowPosition Error: ", "GetAllTasks Error: ", "Get_Handle Error: "})
    EXPECT_NE(log.find(message), std::string::npos) << message;
}

TEST_F(WindowQueriesTest, IconRoutinesDrawTheProgramsIconOrTheDefault) {
  std::string editor = Program("editor");
  desktop.SetProgramIcon(editor, {1, 1, {0xFF00FF00}});
  Handle h = Open("Notes", editor);

  RecordingPicture box;
  GetIconfromPath(core, editor, box);
  EXPECT_EQ(box.picture.pixels, std::vector<std::uint32_t>{0xFF00FF00});

  std::string path;
  // Emptied so that the next check cannot pass on the picture drawn by the previous call.
  box.picture = {};
  GetIconPath(core, h, box, path);
  EXPECT_EQ(path, editor);
  EXPECT_EQ(box.picture.pixels, std::vector<std::uint32_t>{0xFF00FF00});

  desktop.failIcons = true;
  path = "as it was";
  GetIconPath(core, h, box, path);
  // When the icon cannot be read, the path argument is left untouched and the default picture is
  // drawn.
  EXPECT_EQ(path, "as it was");
  EXPECT_EQ(box.picture.pixels, box.DefaultPicture().pixels);
  GetIconfromPath(core, editor, box);
  EXPECT_EQ(box.picture.pixels, box.DefaultPicture().pixels);
  EXPECT_NE(Log().find("GetIconPath Error: "), std::string::npos);
  EXPECT_NE(Log().find("GetIconfromPath Error: "), std::string::npos);
}

TEST_F(WindowQueriesTest, WindowDetailsOfTheSelectedLine) {
  std::string editor = Program("editor");
  desktop.SetProgramIcon(editor, {1, 1, {0xFF0000FF}});
  Open("Other");
  Handle h = Open("Notes", editor, true, "Editor");
  tasks.LoadTaskList();
  // Notes was opened last, so it is on top and becomes row 0. The selected row and SelectedHandle
  // are separate state and both are set.
  core.lvMain.Select(0);
  ASSERT_EQ(core.lvMain.Item(0).handle, std::to_string(h));
  core.SelectedHandle = h;

  RecordingDetails dialog;
  GetWindowDetails(core, dialog);
  EXPECT_EQ(dialog.title, "Notes");
  EXPECT_EQ(dialog.className, "Editor");
  EXPECT_EQ(dialog.exe, editor);
  EXPECT_EQ(dialog.picture.picture.pixels, std::vector<std::uint32_t>{0xFF0000FF});

  // SelectedHandle still names the window, but without a selected row the routine logs an error
  // and leaves the title empty.
  core.lvMain.Select(-1);
  RecordingDetails none;
  GetWindowDetails(core, none);
  EXPECT_EQ(none.title, "");
  EXPECT_NE(Log().find("GetWindowDetails Error: "), std::string::npos);
}

}  // namespace
}  // namespace tess::test
