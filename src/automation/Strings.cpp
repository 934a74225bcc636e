/*
 * Cuts and matches text at the first separator, star or NUL; later ones are ordinary characters.
 */
#include "automation/Strings.h"

namespace tess {

std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view separator) {
  size_t at = text.empty() ? std::string_view::npos : text.find(separator);
  if (at == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

// "*pad" matches "Notepad - a", as the rest may stand anywhere. A lone "*" leaves an empty rest,
// which every title contains.
bool MatchWildcard(std::string_view title, std::string_view name) {
  size_t star = name.find('*');
  if (star == std::string_view::npos) return false;
  if (star == 0) return title.find(name.substr(1)) != std::string_view::npos;
  if (star == name.size() - 1) return title.find(name.substr(0, star)) != std::string_view::npos;
  return false;
}

bool IsWildcard(std::string_view name) {
  size_t star = name.find('*');
  return star != std::string_view::npos && (star == 0 || star == name.size() - 1);
}

// Without a NUL, find gives npos and the whole text is kept.
std::string TrimAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace tess
