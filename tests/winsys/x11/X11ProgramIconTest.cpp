// Program icons from desktop entries on a real desktop: the icon theme lookup and the
// formats the program's image decoder reads, with a private set of XDG folders.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "app/IconFileDecoder.h"
#include "support/TestSupport.h"
#include "winsys/x11/Icons.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

void WritePngFile(const std::string& path, int side, uint32_t argb) {
  fs::create_directories(fs::path(path).parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(side * side), argb);
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  WriteFile(path, text);
}

const char* kBlueSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<rect width='10' height='10' fill='#0000ff'/></svg>";
const char* kRedXpm =
    "/* XPM */\nstatic char *t[] = {\n\"3 3 1 1\",\n\"r c #FF0000\",\n\"rrr\",\n\"rrr\",\n\"rrr\"};\n";
const char* kHicolorIndex =
    "[Icon Theme]\nName=Hicolor\nDirectories=24x24/apps,32x32/apps,32x32@2/apps,64x64/apps,scalable/apps\n\n"
    "[24x24/apps]\nSize=24\nType=Threshold\n\n[32x32/apps]\nSize=32\nType=Threshold\n\n"
    "[32x32@2/apps]\nSize=32\nScale=2\nType=Threshold\n\n[64x64/apps]\nSize=64\nType=Fixed\n\n"
    "[scalable/apps]\nSize=128\nMinSize=1\nMaxSize=256\nType=Scalable\n";

// Real executables, one per case: an entry is matched by the program its Exec starts.
const char* kPrograms[] = {"/bin/true", "/bin/false", "/bin/sleep", "/bin/cat", "/bin/echo",
                           "/bin/ls", "/bin/date", "/bin/uname", "/bin/sync", "/bin/pwd"};

class X11ProgramIcon : public ::testing::Test {
 protected:
  X11ProgramIcon() {
    WriteText(data.File("share/icons/hicolor/index.theme"), kHicolorIndex);
    WriteText(data.File("config/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name=Tess Theme\n");
    WriteText(data.File("share/icons/Tess Theme/index.theme"),
              "[Icon Theme]\nInherits=hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
  }
  // A desktop entry for the next program naming `icon`; returns that program.
  std::string Entry(const std::string& icon) {
    std::string program = kPrograms[entries++];
    WriteText(data.File("share/applications/e" + std::to_string(entries) + ".desktop"),
              "[Desktop Entry]\nType=Application\nExec=" + program + " %U\nIcon=" + icon + "\n");
    return program;
  }
  std::string Icons(const std::string& rest) { return data.File("share/icons/" + rest); }
  static uint32_t Centre(const ArgbImage& image) {
    return image.Empty() ? 0 : image.pixels[static_cast<size_t>(image.height / 2) * image.width + image.width / 2];
  }
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }

  TempDir data;
  ScopedEnv dataHome{"XDG_DATA_HOME", data.File("share")};
  ScopedEnv dataDirs{"XDG_DATA_DIRS", data.File("none")};
  ScopedEnv home{"HOME", data.File("nohome")};
  ScopedEnv config{"XDG_CONFIG_HOME", data.File("config")};
  X11Driver driver;
  int entries = 0;
};

TEST_F(X11ProgramIcon, EntriesNameSvgXpmAndPngIconsFoundAsDesktopsFindThem) {
  driver.X().SetImageDecoder(DecodeIconFile);
  struct Case {
    const char* name;
    std::string program;
    int side;
    uint32_t centre;
  };
  WriteText(Icons("hicolor/scalable/apps/tess-svg.svg"), kBlueSvg);
  WriteText(data.File("share/pixmaps/tess-xpm.xpm"), kRedXpm);
  WriteText(data.File("elsewhere/abs.xpm"), kRedXpm);
  WritePngFile(Icons("hicolor/24x24/apps/tess-near.png"), 24, kGreen);
  WritePngFile(Icons("hicolor/64x64/apps/tess-near.png"), 64, kRed);
  WritePngFile(Icons("hicolor/32x32/apps/tess-exact.png"), 32, kGreen);
  WriteText(Icons("hicolor/scalable/apps/tess-exact.svg"), kBlueSvg);
  WritePngFile(Icons("hicolor/32x32@2/apps/tess-scaled.png"), 64, kRed);
  WritePngFile(Icons("hicolor/64x64/apps/tess-scaled.png"), 64, kGreen);
  WritePngFile(Icons("Tess Theme/48x48/apps/tess-themed.png"), 48, kGreen);
  WritePngFile(Icons("hicolor/32x32/apps/tess-themed.png"), 32, kRed);
  WritePngFile(data.File("share/pixmaps/tess-legacy.png"), 20, kGreen);
  Case cases[] = {
      {"scalable SVG rendered at the list's size", Entry("tess-svg"), x11::kWantedIconSide, kBlue},
      {"XPM in pixmaps", Entry("tess-xpm"), 3, kRed},
      {"absolute path", Entry(data.File("elsewhere/abs.xpm")), 3, kRed},
      {"nearest size when none fits", Entry("tess-near"), 24, kGreen},
      {"a folder of the size asked before scalable", Entry("tess-exact"), 32, kGreen},
      {"double-scale folders left out", Entry("tess-scaled"), 64, kGreen},
      {"the current theme before hicolor", Entry("tess-themed"), 48, kGreen},
      {"a name given with its extension", Entry("tess-legacy.png"), 20, kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArgbImage icon = driver.X().ProgramIcon(c.program);
    EXPECT_EQ(icon.width, c.side);
    EXPECT_EQ(icon.height, c.side);
    EXPECT_EQ(Centre(icon), c.centre);
  }
}

TEST_F(X11ProgramIcon, BrokenOrOversizedIconsGiveTheDefaultPicture) {
  driver.X().SetImageDecoder(DecodeIconFile);
  WriteText(Icons("hicolor/scalable/apps/tess-broken.svg"), "<svg><rect");
  WriteText(Icons("hicolor/32x32/apps/tess-garbage.png"), "\x89PNG\r\n\x1a\nnot really");
  WritePngFile(Icons("hicolor/32x32/apps/tess-huge.png"), x11::kMaxIconSide + 1, kRed);
  WriteText(data.File("share/pixmaps/tess-claims.xpm"),
            "/* XPM */\nstatic char *t[] = {\n\"1000000 1000000 1 1\",\n\"r c #FF0000\",\n\"r\"};\n");
  const std::string programs[] = {Entry("tess-broken"), Entry("tess-garbage"), Entry("tess-huge"),
                                  Entry("tess-claims"), Entry("tess-missing"), Entry("/nonexistent/x.svg")};
  for (const auto& program : programs) {
    SCOPED_TRACE(program);
    EXPECT_EQ(driver.X().ProgramIcon(program).pixels, x11::DefaultProgramIcon().pixels);
  }
}

TEST_F(X11ProgramIcon, WithoutADecoderOnlyPngIconsAreRead) {
  WriteText(Icons("hicolor/scalable/apps/tess-svg.svg"), kBlueSvg);
  WritePngFile(Icons("hicolor/64x64/apps/tess-svg.png"), 64, kGreen);
  WriteText(data.File("share/pixmaps/tess-xpm.xpm"), kRedXpm);
  std::string svgOrPng = Entry("tess-svg"), xpm = Entry("tess-xpm");
  EXPECT_EQ(Centre(driver.X().ProgramIcon(svgOrPng)), kGreen) << "the PNG, although the SVG fits better";
  EXPECT_EQ(driver.X().ProgramIcon(xpm).pixels, x11::DefaultProgramIcon().pixels);
}

}  // namespace
}  // namespace tess::test
