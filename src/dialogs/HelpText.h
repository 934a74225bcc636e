// The help file's text as the viewer may show it. The viewer's HTML layout takes time that
// grows far faster than the file for some shapes (tables inside tables double it at each
// level, long lists, deep nesting), and a page some millions of pixels tall (huge margins,
// fonts, line heights or pictures) can keep it going for ever: the limits keep the page below
// about three million pixels. So the reader first checks, in one
// pass over the text, that the file stays within limits no real help file comes near; beyond
// them the viewer shows why instead of the file. Plain C++: the fuzz target runs it without the UI.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess {

struct HelpLimits {
  static constexpr std::size_t kMaxBytes = 512 * 1024;
  static constexpr std::size_t kMaxElements = 2000;    // opening tags
  static constexpr std::size_t kMaxImages = 200;       // each one a file to load
  static constexpr std::size_t kMaxDepth = 32;         // elements open at once
  static constexpr std::size_t kMaxTableDepth = 1;     // tables inside tables
  static constexpr std::size_t kMaxEntities = 20000;   // "&...;" references
  static constexpr std::size_t kMaxWord = 2048;        // characters (not bytes) without a blank or a tag
  static constexpr std::size_t kMaxLines = 10000;      // line breaks in the text
  static constexpr long kMaxSpan = 32;                 // a cell's colspan or rowspan
  static constexpr long kMaxSize = 512;               // any number attribute (width, cellpadding...)
  static constexpr long kMaxLength = 32;               // a style's length (16pt, 40px)
  static constexpr long kMaxFactor = 2;                // a length in font sizes (2em), a unit-less line height
  static constexpr long kMaxPercent = 100;             // a style's percentage
};

// Why the text cannot be shown ("" when it can). Linear in the text's size.
std::string HelpTextProblem(std::string_view html);

// The file's text, read without blocking (a FIFO in its place is refused) and never more than
// kMaxBytes + 1 bytes of it; `problem` says why it cannot be shown when it cannot.
std::string ReadHelpFile(const std::string& path, std::string& problem);

}  // namespace tess
