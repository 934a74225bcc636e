/*
 * Turns raw window text into bounded, valid UTF-8 and converts UTF-8 back to Latin-1. DecodeText
 * stops at the first NUL, repairs or converts the bytes, and only then cuts, because CutUtf8 finds
 * boundaries by the byte patterns of valid UTF-8. ClassPart picks the encoding with the same
 * validity check SanitizeUtf8 uses, then hands over to DecodeText.
 */
#include "winsys/TextDecode.h"

#include <cstdint>

namespace tess {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string_view UpToNul(std::string_view bytes) {
  auto nul = bytes.find('\0');
  return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

// Each byte after the first carries six bits, so 0xE9 becomes C3 A9.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is invalid.
std::size_t ValidSequenceAt(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) return 1;
  // Continuation bytes (80 to BF) cannot start a sequence, and C0 and C1 could only start overlong
  // ones, so all give 0.
  std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (len == 0 || b > 0xF4 || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  unsigned char b1 = byte(i + 1);
  if (b == 0xE0 && b1 < 0xA0) return 0;  // overlong
  if (b == 0xED && b1 >= 0xA0) return 0;  // surrogate
  if (b == 0xF0 && b1 < 0x90) return 0;  // overlong
  if (b == 0xF4 && b1 >= 0x90) return 0;  // beyond U+10FFFF
  return len;
}

}  // namespace

std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = ValidSequenceAt(s, i);
    // Skipping just one byte lets decoding resume at the next valid character; a cut-off E2 82
    // yields two replacements.
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

namespace {

std::string Latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) AppendCodePoint(out, c);
  return out;
}

}  // namespace

std::string CutUtf8(std::string text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[cut] is the first byte dropped; while it is a continuation byte the cut would split a
  // character. For 61 C3 A9 and a limit of 2, the cut moves back to 1 and leaves "a".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding, std::size_t maxBytes) {
  std::string_view text = UpToNul(bytes);
  switch (encoding) {
    case TextEncoding::Latin1: return CutUtf8(Latin1ToUtf8(text), maxBytes);
    case TextEncoding::Utf8: break;
  }
  // The limit counts decoded bytes, as a replacement takes three bytes where the bad one took one.
  return CutUtf8(SanitizeUtf8(text), maxBytes);
}

std::string ClassPart(std::string_view wmClass, std::size_t maxBytes) {
  auto nul = wmClass.find('\0');
  if (nul == std::string_view::npos) return {};
  std::string_view part = UpToNul(wmClass.substr(nul + 1));
  // WM_CLASS is Latin-1 by the book, but many programs write UTF-8 there.
  bool utf8 = true;
  // An invalid sequence gives length 0, which also clears utf8 and so ends the loop. A lone E9
  // therefore selects Latin-1.
  for (std::size_t i = 0, len = 0; utf8 && i < part.size(); i += len) {
    len = ValidSequenceAt(part, i);
    utf8 = len != 0;
  }
  return DecodeText(part, utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1, maxBytes);
}

// Only lead bytes C2 and C3 encode U+0080 to U+00FF; C3 A9 gives 0xC0 | 0x29 = 0xE9. The second
// byte is not checked, so the input must be valid UTF-8. On false, latin1 holds the characters
// converted so far.
bool ToLatin1(std::string_view utf8, std::string& latin1) {
  latin1.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      latin1 += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      auto c = static_cast<unsigned char>(utf8[++i]);
      latin1 += static_cast<char>(((b & 0x03) << 6) | (c & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace tess
