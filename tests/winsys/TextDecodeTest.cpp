// Text from X properties is never trusted: NULs end it, invalid UTF-8 is replaced, and it
// is cut at a character boundary.
#include <gtest/gtest.h>

#include "winsys/TextDecode.h"

namespace tess {
namespace {

// Stands for one replaced byte in the expected texts below.
const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(TextDecode, DecodesByEncodingAndRepairsWhatIsBroken) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string expected;
  };
  using std::string_literals::operator""s;
  // Each broken byte is replaced by itself, not each broken sequence: F4 90 80 80 gives four
  // replacements. The s suffix keeps the bytes after a NUL in the input, which a plain literal
  // would lose.
  const Case cases[] = {
      {"Plain", TextEncoding::Utf8, "Plain"},
      {"ab\0cd"s, TextEncoding::Utf8, "ab"},
      {"\0hidden"s, TextEncoding::Utf8, ""},
      {"\xFF\xFE" "ok", TextEncoding::Utf8, kBad + kBad + "ok"},
      {"\xC0\xAF", TextEncoding::Utf8, kBad + kBad},               // overlong '/'
      {"\xED\xA0\x80", TextEncoding::Utf8, kBad + kBad + kBad},    // a surrogate
      {"\xF4\x90\x80\x80", TextEncoding::Utf8, kBad + kBad + kBad + kBad},  // beyond U+10FFFF
      {"abc\xE2\x82", TextEncoding::Utf8, "abc" + kBad + kBad},    // cut short
      {"Gr\xC3\xBC\xC3\x9F" "e", TextEncoding::Utf8, "Grüße"},
      {"Caf\xE9", TextEncoding::Latin1, "Café"},
      {"\xE9t\xE9\0x"s, TextEncoding::Latin1, "été"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The limit of 1000 bytes is beyond every case, so no difference can come from cutting.
    EXPECT_EQ(DecodeText(c.bytes, c.encoding, 1000), c.expected);
  }
}

TEST(TextDecode, CutsWithoutSplittingACharacter) {
  // Five bytes would hold two and a half of these two-byte characters, so four are kept.
  EXPECT_EQ(DecodeText("\xC3\xA9\xC3\xA9\xC3\xA9", TextEncoding::Utf8, 5), "éé");
  EXPECT_EQ(DecodeText(std::string(100000, 'x'), TextEncoding::Utf8, kMaxTitleBytes),
            std::string(kMaxTitleBytes, 'x'));
  // Each of these characters takes three bytes: a limit of 4 has room for one, and a limit of 2
  // for none.
  EXPECT_EQ(CutUtf8("東京", 4), "東");
  EXPECT_EQ(CutUtf8("東京", 2), "");
}

TEST(TextDecode, ClassIsTheSecondStringOrNothing) {
  using std::string_literals::operator""s;
  struct Case {
    std::string wmClass, expected;
  };
  // The class runs from the first NUL to the next one or to the end. With no NUL, or nothing after
  // it, the answer is empty.
  const Case cases[] = {
      {"xterm\0XTerm\0"s, "XTerm"},
      {"xterm\0XTerm"s, "XTerm"},
      {"onlyinstance"s, ""},
      {"inst\0"s, ""},
      {"inst\0Cl\0ass\0"s, "Cl"},
      {"inst\0Cl\xE9ss\0"s, "Cléss"},            // not UTF-8: read as Latin-1
      {"inst\0Gr\xC3\xBC\xC3\x9F" "e\0"s, "Grüße"},  // UTF-8 kept
      {"i\0"s + std::string(150, 'C'), std::string(99, 'C')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wmClass);
    EXPECT_EQ(ClassPart(c.wmClass), c.expected);
  }
}

TEST(TextDecode, Latin1OnlyWhenEveryCharacterFits) {
  std::string latin1;
  EXPECT_TRUE(ToLatin1("Café ÿ", latin1));
  EXPECT_EQ(latin1, "Caf\xE9 \xFF");
  // One character that does not fit is enough to refuse the text, although ü and ß do have Latin-1
  // codes.
  EXPECT_FALSE(ToLatin1("Grüße – 東京", latin1));
}

}  // namespace
}  // namespace tess
