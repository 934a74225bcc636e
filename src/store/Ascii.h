// Small text helpers shared by the store's parsers. Case rules are ASCII-only, as the
// registry and the profile functions fold case for plain letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tess::ascii {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

inline std::string Uppered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Spaces only, tabs kept: how the window lists and program paths have always been trimmed.
inline std::string_view TrimmedSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
inline std::string_view CutUtf8(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s;
  auto continues = [&](size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  size_t n = limit;
  for (int i = 0; i < 3 && n > 0 && continues(n); ++i) --n;
  return s.substr(0, continues(n) ? limit : n);
}

// Hash and equality that ignore case, usable with string_view keys (no copy per look-up).
struct NoCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
    return size_t(h);
  }
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return EqualNoCase(a, b); }
};
template <class V>
using NoCaseMap = std::unordered_map<std::string, V, NoCaseHash, NoCaseEqual>;
using NoCaseSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;

}  // namespace tess::ascii
