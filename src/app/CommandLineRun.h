// What main() does with a parsed command line before (or instead of) starting the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tess {

// The status to end with at once for --help, --version and usage errors (their text
// printed); empty when the program goes on.
std::optional<int> AnswerWithoutStarting(const CommandLine& line, const char* version);

// A command: run by the running copy (the owner of the bus name) when there is one, else
// here on the window system, without a window. The exit status.
int RunCommand(const CommandLine& line, const char* argv0);

// A second start without a command: the running copy is asked to show its main window.
int ShowRunningCopy(const char* argv0);

// The arguments Qt is given: the program's name, and -display NAME when one was chosen.
class ToolkitArguments {
 public:
  ToolkitArguments(const char* argv0, const std::string& display);
  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int argc_ = 0;
};

}  // namespace tess
