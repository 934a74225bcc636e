// What the Run dialog does with the text the user typed: an existing folder or document, or
// a URL, goes to the desktop's opener; a command line runs without a shell unless it uses
// the shell's own syntax (pipes, quotes, variables, redirections...), which only the shell
// can read.
#pragma once

#include <string>
#include <vector>

namespace tess {

struct RunPlan {
  enum class Kind {
    Nothing,   // blank text
    Start,     // argv is the program (a full path) and its arguments
    NotFound,  // the program named first is nowhere: `missing` names it
  };
  Kind kind = Kind::Nothing;
  std::vector<std::string> argv;
  std::string missing;
};

// Programs are searched along $PATH; home stands for "~".
RunPlan PlanRun(const std::string& text, const std::string& home);

// The full path of an executable named without a "/", searched along $PATH; empty if none.
std::string FindOnPath(const std::string& name);

}  // namespace tess
