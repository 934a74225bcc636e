/*
 * Checks that IconCache keeps one entry per program file, at the same place in a small and a large
 * list, and that task list items refer to it by number. Tests either open windows on the fake
 * desktop and let TaskList load them, or ask GetIconIndex directly. Numbers count from 1 and 0
 * means no icon, so a number less one is the place in the list. One-pixel pictures of different
 * colours show which icon was stored.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "inventory/InventoryFixture.h"

namespace tess::test {
namespace {

ArgbImage Solid(std::uint32_t argb) { return {1, 1, {argb}}; }

class IconCacheTest : public ::testing::Test, public InventoryFixture {};

TEST_F(IconCacheTest, OneEntryPerProgramInBothLists) {
  std::string xterm = Program("xterm");
  std::string editor = Program("editor");
  desktop.SetProgramIcon(xterm, Solid(0xFF000001));
  desktop.SetProgramIcon(editor, Solid(0xFF000002));
  Open("Terminal 1", xterm);
  Open("Notes", editor);
  Open("Terminal 2", xterm);

  tasks.LoadTaskList();
  ASSERT_EQ(core.lvMain.Count(), 3);
  EXPECT_EQ(core.lvMain.Item(0).icon, core.lvMain.Item(2).icon);
  EXPECT_NE(core.lvMain.Item(0).icon, core.lvMain.Item(1).icon);
  ASSERT_EQ(icons.Small().size(), 2u);
  ASSERT_EQ(icons.Large().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(icons.Small()[i].key, icons.Large()[i].key);
    EXPECT_EQ(icons.Small()[i].picture.pixels, icons.Large()[i].picture.pixels);
  }
  EXPECT_EQ(icons.Small()[core.lvMain.Item(0).icon - 1].picture.pixels, Solid(0xFF000001).pixels);

  // A reload makes no new pictures.
  tasks.LoadTaskList();
  EXPECT_EQ(icons.Small().size(), 2u);
}

TEST_F(IconCacheTest, PathsToOneFileMeetUnderOneKey) {
  std::string real = Program("editor");
  auto link = dir.Path() / "editor-link";
  std::filesystem::create_symlink(real, link);
  // The "." step spells the path of the same file differently.
  std::string dotted = (dir.Path() / "bin" / "." / "editor").string();

  int first = icons.GetIconIndex(real);
  EXPECT_EQ(icons.GetIconIndex(link.string()), first);
  EXPECT_EQ(icons.GetIconIndex(dotted), first);
  EXPECT_EQ(icons.Small().size(), 1u);
  EXPECT_EQ(icons.Small()[0].key, real);
}

TEST_F(IconCacheTest, MissingFilesShareOneEntryWithTheFirstPicture) {
  // Paths without a file share the key "", and the first one asked for supplies the picture, so
  // "/gone/two" gets this one too.
  desktop.SetProgramIcon("/gone/one", Solid(0xFF0000AA));
  int one = icons.GetIconIndex("/gone/one");
  int two = icons.GetIconIndex("/gone/two");
  int empty = icons.GetIconIndex("");
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, one);
  EXPECT_EQ(empty, one);
  ASSERT_EQ(icons.Small().size(), 1u);
  EXPECT_EQ(icons.Small()[0].key, "");
  EXPECT_EQ(icons.Small()[0].picture.pixels, Solid(0xFF0000AA).pixels);
}

TEST_F(IconCacheTest, InImageListTrimsAndComparesCase) {
  // The blanks around B show that stored keys are trimmed as well as the text looked for. The
  // result is the place counted from 1, or 0 when nothing matches.
  std::vector<ImageEntry> list = {{"/usr/bin/a", {}}, {" /usr/bin/B ", {}}};
  EXPECT_EQ(icons.InImageList("/usr/bin/B", list), 2);
  EXPECT_EQ(icons.InImageList("  /usr/bin/a", list), 1);
  EXPECT_EQ(icons.InImageList("/usr/bin/b", list), 0);
  EXPECT_EQ(icons.InImageList("", list), 0);
}

TEST_F(IconCacheTest, ShowIconsOffAddsNoEntryAndNoIcon) {
  settings.Write(Setting::ShowIcons, "off");
  Open("Terminal", Program("xterm"));
  tasks.LoadTaskList();
  ASSERT_EQ(core.lvMain.Count(), 1);
  EXPECT_EQ(core.lvMain.Item(0).icon, 0);
  EXPECT_TRUE(icons.Small().empty());

  // Items listed while it was off keep no icon; new ones get theirs.
  settings.Write(Setting::ShowIcons, "ON");
  Open("Notes", Program("editor"));
  tasks.UpdateListAll();
  ASSERT_EQ(core.lvMain.Count(), 2);
  EXPECT_EQ(core.lvMain.Item(0).icon, 0);
  // The terminal never got an entry while icons were off, so the editor's is the first and has
  // number 1.
  EXPECT_EQ(core.lvMain.Item(1).icon, 1);
}

TEST_F(IconCacheTest, IconThatCannotBeMadeStoresTheDefaultPicture) {
  icons.SetDefaultPicture(Solid(0xFFDEFA17));
  desktop.failIcons = true;
  EXPECT_EQ(icons.GetIconIndex(Program("broken")), 1);
  EXPECT_EQ(icons.Small()[0].picture.pixels, Solid(0xFFDEFA17).pixels);
  // The exception thrown by the desktop ends up in the log and does not reach the caller.
  EXPECT_NE(Log().find("GetIconfromPath Error: "), std::string::npos);
  desktop.failIcons = false;
  // The desktop works again, but the entry made during the failure is found under the same path,
  // so no second one is added.
  EXPECT_EQ(icons.GetIconIndex(Program("broken")), 1);  // made once, kept
}

}  // namespace
}  // namespace tess::test
