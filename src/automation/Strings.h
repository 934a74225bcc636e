// Text routines of the rules: splitting at a separator, the one-star wildcard of rule names,
// and cutting a platform buffer at its NUL. All comparisons are exact and case-sensitive.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tess {

// (the text before the first `separator`, everything after the separator's first
// character); (text, "") when the separator does not occur.
std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view separator);

// A name with a star at its start or its end matches every title that contains the rest of
// the name. Only the first star counts; a star anywhere else matches nothing.
bool MatchWildcard(std::string_view title, std::string_view name);

// True when the name's first star is its first or its last character.
bool IsWildcard(std::string_view name);

// The text up to, not including, its first NUL.
std::string TrimAtNul(std::string_view text);

}  // namespace tess
