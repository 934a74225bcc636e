// Every key path of a registry file and each of its parents, looked up without case.
// Linear in the length of the paths, however many segments they have: a parent is kept as a
// view into its stored path with its hash, never as a copy of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/Ascii.h"

namespace tess {

class KeyPathSet {
 public:
  KeyPathSet() { Clear(); }

  // Only the root, "".
  void Clear() {
    paths_.clear();
    known_.clear();
    Insert(Hash(""), "");
  }

  // Adds `path` and each of its parents: every prefix that ends before a backslash, without
  // the backslashes and blanks it ends in (as a look-up normalises the path it is given).
  void Add(std::string_view path) {
    std::vector<std::uint64_t> hashes(path.size() + 1);  // of each prefix, by its length
    hashes[0] = kSeed;
    for (size_t i = 0; i < path.size(); ++i) hashes[i + 1] = Step(hashes[i], path[i]);
    std::vector<size_t> ends;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] != '\\') continue;
      size_t end = i;
      while (end > 0 && (path[end - 1] == '\\' || ascii::IsBlank(path[end - 1]))) --end;
      if (ends.empty() || ends.back() != end) ends.push_back(end);
    }
    if (ends.empty() || ends.back() != path.size()) ends.push_back(path.size());
    // The longest prefix already known has all its own prefixes known too.
    const std::string_view stored = paths_.emplace_back(path);
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
      const std::string_view prefix = stored.substr(0, *end);
      if (Find(hashes[*end], prefix)) break;
      Insert(hashes[*end], prefix);
    }
  }

  bool Contains(std::string_view path) const { return Find(Hash(path), path); }

 private:
  static constexpr std::uint64_t kSeed = 1469598103934665603ull;
  static std::uint64_t Step(std::uint64_t h, char c) {
    return (h ^ static_cast<unsigned char>(ascii::Lower(c))) * 1099511628211ull;
  }
  static std::uint64_t Hash(std::string_view s) {
    std::uint64_t h = kSeed;
    for (char c : s) h = Step(h, c);
    return h;
  }
  bool Find(std::uint64_t hash, std::string_view path) const {
    auto [first, last] = known_.equal_range(hash);
    for (auto it = first; it != last; ++it)
      if (ascii::EqualNoCase(it->second, path)) return true;
    return false;
  }
  void Insert(std::uint64_t hash, std::string_view path) { known_.emplace(hash, path); }

  std::deque<std::string> paths_;  // a deque never moves what it holds
  std::unordered_multimap<std::uint64_t, std::string_view> known_;
};

}  // namespace tess
