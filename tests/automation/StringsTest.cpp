/*
 * Pins down small text helpers with tables of literal cases: splitting at a separator, recognising
 * and matching names with a star, and cutting at a NUL. The tests share no state. Edge rows such
 * as empty text and repeated stars record exact behaviour that callers may lean on.
 */
#include <gtest/gtest.h>

#include "automation/Strings.h"

namespace tess {
namespace {

// Without a separator the whole text goes left and right stays empty, the same pair a trailing
// separator gives, so the result cannot tell "Right" from "Right;".
TEST(SplitAt, SplitsAtTheFirstSeparator) {
  struct Case { std::string text, separator, left, right; } cases[] = {
      {"Bottom;28", ";", "Bottom", "28"},
      {"Right;", ";", "Right", ""},
      {";28", ";", "", "28"},
      {"a;b;c", ";", "a", "b;c"},
      {"1024*768", "*", "1024", "768"},
      {"no separator", ";", "no separator", ""},
      {"", ";", "", ""},
      {"AutoPlace On", " ", "AutoPlace", "On"},
      {"file.tar.gz", ".", "file", "tar.gz"},
      {"Case;x", "C", "", "ase;x"},
      {"a;;b", ";;", "a", ";b"},  // only the separator's first character is skipped
      {"abc", "", "", "bc"},
  };
  for (const auto& c : cases) {
    auto [left, right] = SplitAt(c.text, c.separator);
    EXPECT_EQ(left, c.left) << c.text;
    EXPECT_EQ(right, c.right) << c.text;
  }
}

// The first star is dropped and the remainder is sought as plain text, so "**" looks for a literal
// "*": present in "a*b", absent from "Notepad".
TEST(MatchWildcard, AStarAtOneEndMatchesTheRestAnywhere) {
  struct Case { const char* title; const char* name; bool match; } cases[] = {
      {"Notepad", "*pad", true},
      {"Scratchpad", "*pad", true},
      {"Notepad", "pad*", true},
      {"Scratchpad editor", "pad*", true},
      {"Notepad", "*Pad", false},  // case-sensitive
      {"Notepad", "Notepad", false},  // no star: not a wildcard match
      {"Notepad", "No*pad", false},  // a star inside matches nothing
      {"anything", "*", true},
      {"", "*", true},
      {"Notepad", "*pad*", false},  // only the first star counts: "pad*" must occur
      {"a pad* b", "*pad*", true},
      {"Notepad", "**", false},
      {"a*b", "**", true},
      {"Untitled - Notepad", "*Untitled - Notepad", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchWildcard(c.title, c.name), c.match) << c.title << " / " << c.name;
}

// "a*b*" ends in a star yet is no wildcard, because its first star is inside.
TEST(IsWildcard, WhenTheFirstStarIsAtAnEnd) {
  struct Case { const char* name; bool wildcard; } cases[] = {
      {"Notepad", false}, {"*pad", true}, {"pad*", true}, {"*", true},
      {"No*pad", false},  {"*a*", true},  {"a*b*", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWildcard(c.name), c.wildcard) << c.name;
}

TEST(TrimAtNul, CutsAtTheFirstNul) {
  // The explicit lengths keep the embedded NULs; a string built from the bare literal would
  // already end at the first.
  EXPECT_EQ(TrimAtNul(std::string("abc\0def\0", 8)), "abc");
  EXPECT_EQ(TrimAtNul(std::string("\0x", 2)), "");
  EXPECT_EQ(TrimAtNul("whole"), "whole");
  EXPECT_EQ(TrimAtNul(""), "");
}

}  // namespace
}  // namespace tess
