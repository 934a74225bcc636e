// Turning the bytes of window texts (X text properties; the fake desktop's titles and classes)
// into the program's UTF-8, without trusting them: text ends at the first NUL, invalid UTF-8
// becomes U+FFFD, and every result is bounded. Both backends decode alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess {

// Compound text is the X11 backend's own: libX11 decodes it.
enum class TextEncoding { Utf8, Latin1 };

// The longest title the backend reports, in bytes. Longer titles are cut at a character.
inline constexpr std::size_t kMaxTitleBytes = 4096;
inline constexpr std::size_t kMaxClassBytes = 99;

// Up to the first NUL, decoded, cut to maxBytes without splitting a character.
std::string DecodeText(std::string_view bytes, TextEncoding encoding, std::size_t maxBytes);
// The second NUL-separated string of WM_CLASS (empty when it is missing), cut to maxBytes;
// read as UTF-8 when it is valid UTF-8, else as Latin-1.
std::string ClassPart(std::string_view wmClass, std::size_t maxBytes = kMaxClassBytes);
// The text with every byte that is not part of valid UTF-8 as U+FFFD (NULs kept).
std::string SanitizeUtf8(std::string_view s);
// Cuts valid UTF-8 to at most maxBytes at a character boundary.
std::string CutUtf8(std::string text, std::size_t maxBytes);
// True when every character of valid UTF-8 text is in Latin-1; fills latin1 with its bytes.
bool ToLatin1(std::string_view utf8, std::string& latin1);

}  // namespace tess
