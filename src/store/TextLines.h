// A text file seen as lines, each remembered by its offsets so that an edit can replace or
// insert lines and leave every other byte of the file, line ends included, as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

struct TextLine {
  size_t begin = 0;  // first byte
  size_t end = 0;    // end of the text, before CR LF or LF
  size_t next = 0;   // start of the following line
};

inline std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark before the first line
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    // CR LF, and a lone CR at the very end, which a later line makes CR LF.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

// The line end new lines get: the file's first one, CR LF for a file without any.
inline std::string LineEndOf(std::string_view text) {
  size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return "\r\n";
  return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

// What ends the last line of `head` before more is added: nothing after LF, LF after a lone
// CR, else `eol`.
inline std::string_view LineEndBefore(std::string_view head, std::string_view eol) {
  if (head.empty() || head.back() == '\n') return {};
  return head.back() == '\r' ? "\n" : eol;
}

// `text` with `insert` placed after line `after` (at the top when there is none), the line
// given a line end first when it had none.
inline std::string InsertAfter(const std::string& text, const std::vector<TextLine>& lines,
                               size_t after, std::string_view insert, std::string_view eol) {
  if (lines.empty() || after >= lines.size()) {
    std::string out(insert);
    return out + text;
  }
  const TextLine& line = lines[after];
  std::string out = text.substr(0, line.next);
  out += LineEndBefore(out, eol);
  out += insert;
  out.append(text, line.next);
  return out;
}

// `text` with lines first..last (inclusive) replaced by one line, `replacement`, which
// keeps the line end the last of them had.
inline std::string ReplaceLines(const std::string& text, const std::vector<TextLine>& lines,
                                size_t first, size_t last, std::string_view replacement) {
  std::string out = text.substr(0, lines[first].begin);
  out += replacement;
  out.append(text, lines[last].end);
  return out;
}

// `text` without lines first..last (inclusive).
inline std::string RemoveLines(const std::string& text, const std::vector<TextLine>& lines,
                               size_t first, size_t last) {
  std::string out = text.substr(0, lines[first].begin);
  out.append(text, lines[last].next);
  return out;
}

// `text` with `block` appended on lines of its own.
inline std::string Appended(const std::string& text, std::string_view block, std::string_view eol) {
  std::string out = text;
  out += LineEndBefore(out, eol);
  out += block;
  return out;
}

}  // namespace tess
