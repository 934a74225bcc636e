// The Qt reader of program icon files: formats, the size asked, and files that must be refused.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "support/TestSupport.h"
#include "widgets/IconFileDecoder.h"
#include "widgets/TestApp.h"

namespace tess::test {
namespace {

// Opaque blue as 0xAARRGGBB, the same layout the decoded pixels are compared in.
constexpr uint32_t kBlue = 0xFF0000FF;

class IconFileDecoder : public ::testing::Test {
 protected:
  // TestApp builds the application on its first call and returns the same one afterwards, so each
  // case may call it.
  void SetUp() override { TestApp(); }
  std::string Png(const std::string& name, int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    std::string path = dir.File(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
  }
  std::string Text(const std::string& name, const std::string& text) {
    WriteFile(dir.File(name), text);
    return dir.File(name);
  }
  // Pixels lie row by row without padding: (39, 23) in a 40 wide image is index 23 * 40 + 39 =
  // 959. There is no bounds check, so the image must be large enough for the point asked.
  static uint32_t At(const ArgbImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
  }
  TempDir dir;
};

// Three columns, two rows, two colours, one character per pixel. The rows "rbr" and "brb" form a
// chequerboard, so (0, 0) and (1, 1) are red and (1, 0) is transparent.
const char* kXpm =
    "/* XPM */\nstatic char *t[] = {\n\"3 2 2 1\",\n\"r c #FF0000\",\n\"b c None\",\n\"rbr\",\n\"brb\"};\n";
// Twice as wide as high, so a square result must leave transparent bands above and below the blue.
const char* kWideSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10' width='20' height='10'>"
    "<rect x='0' y='0' width='20' height='10' fill='#0000ff'/></svg>";

TEST_F(IconFileDecoder, ReadsPngAndXpmAsTheyAreAndRendersSvgAtTheSizeAsked) {
  // The size asked is 32, yet the picture keeps its 40 by 24 pixels: bitmaps are not scaled by the
  // decoder.
  ArgbImage png = DecodeIconFile(Png("a.png", 40, 24, 0xFFFF0000), 32);
  EXPECT_EQ(png.width, 40);
  EXPECT_EQ(png.height, 24);
  EXPECT_EQ(At(png, 39, 23), 0xFFFF0000u);

  ArgbImage xpm = DecodeIconFile(Text("a.xpm", kXpm), 32);
  ASSERT_EQ(xpm.width, 3);
  ASSERT_EQ(xpm.height, 2);
  EXPECT_EQ(At(xpm, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(At(xpm, 1, 0) >> 24, 0u) << "None is transparent";
  EXPECT_EQ(At(xpm, 1, 1), 0xFFFF0000u);

  // At 32 the drawing fills 32 by 16 pixels in the middle, leaving 8 empty rows above it. The
  // centre is therefore blue while the top row has zero alpha.
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    ArgbImage svg = DecodeIconFile(Text("wide.svg", kWideSvg), size);
    ASSERT_EQ(svg.width, size);
    ASSERT_EQ(svg.height, size);
    EXPECT_EQ(At(svg, size / 2, size / 2), kBlue);
    EXPECT_EQ(At(svg, size / 2, 0) >> 24, 0u) << "the shape keeps its proportions";
  }
}

TEST_F(IconFileDecoder, BrokenMissingAndOversizedFilesGiveNothing) {
  // The comment's padding alone reaches the byte limit, and the markup around it takes the file
  // over. The drawing itself is valid, so only its length can be the reason for refusal.
  std::string padded = std::string(kWideSvg) + "<!--" + std::string(kMaxIconFileBytes, ' ') + "-->";
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing file", dir.File("none.png")},
      {"a folder", dir.Path()},
      {"empty file", Text("empty.png", "")},
      {"garbage PNG", Text("bad.png", "\x89PNG\r\n\x1a\n garbage that is not a PNG")},
      {"garbage SVG", Text("bad.svg", "<svg><rect")},
      {"not XML at all", Text("bin.svg", std::string("\0\1\2\3", 4))},
      {"garbage XPM", Text("bad.xpm", "/* XPM */\nstatic char *t[] = {\n\"3 2\"};\n")},
      {"PNG wider than allowed", Png("wide.png", kMaxDecodedIconSide + 1, 4, 0xFF00FF00)},
      {"XPM claiming a million by a million",
       Text("huge.xpm", "/* XPM */\nstatic char *t[] = {\n\"1000000 1000000 1 1\",\n\"r c #FF0000\",\n\"r\"};\n")},
      {"SVG file over the byte limit", Text("padded.svg", padded)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodeIconFile(c.path, 32).Empty());
  }
  // The same drawing decodes at 16, 32 and 48, so an empty result here comes from the size asked:
  // zero, or one above the largest side.
  EXPECT_TRUE(DecodeIconFile(Text("zero.svg", kWideSvg), 0).Empty()) << "no size, no picture";
  EXPECT_TRUE(DecodeIconFile(Text("big.svg", kWideSvg), kMaxDecodedIconSide + 1).Empty());
}

}  // namespace
}  // namespace tess::test
