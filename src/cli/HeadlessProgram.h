// The program's core without a window: what a command runs on when no copy of the program
// is running. Its settings, rules and lists are the user's own files; windows a rule hides
// are added to hidden.lst, so the next start offers them back.
#pragma once

#include <memory>
#include <string>

#include "cli/CommandRunner.h"
#include "winsys/WindowSystem.h"

namespace tess::cli {

class HeadlessProgram {
 public:
  // ownExecutable: the program's own executable (its windows are never acted on).
  HeadlessProgram(WindowSystem& ws, std::string ownExecutable);
  ~HeadlessProgram();

  Outcome Run(const Request& request, const std::string& content = "");

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tess::cli
