// Runs one command-line request on the program's own objects: the running copy's (so that
// undo and the hidden list stay one) or those of a run without a window (HeadlessProgram).
// Files are read and written by the caller (RequestFiles.h): the runner only takes and gives text.
#pragma once

#include <string>
#include <vector>

#include "automation/Automation.h"
#include "cli/Listing.h"
#include "cli/Request.h"
#include "inventory/Core.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "operations/WindowCommands.h"

namespace tess::cli {

struct Targets {
  Core& core;
  TaskList& tasks;
  WindowCommands& commands;
  AllWindows& allWindows;
  Automation& automation;
};

class CommandRunner {
 public:
  explicit CommandRunner(Targets targets) : t_(targets) {}

  // `content`: the file's text for RulesImport. RulesExport gives the file's text as `out`.
  Outcome Run(const Request& request, const std::string& content = "");

 private:
  Outcome List(const Request& r);
  Outcome Window(const Request& r);
  Outcome AllCommandRun(AllCommand which);
  Outcome Undo();
  Outcome RulesList();
  Outcome RulesApply(bool dryRun);
  Outcome RulesImport(const std::string& content);
  void Perform(const std::string& command, const std::vector<std::string>& args, const ListedWindow& w);
  std::string PreviewRules();

  Targets t_;
};

// Empty when the single-window command takes these arguments, else what is wrong.
std::string ArgumentsProblem(const std::string& command, const std::vector<std::string>& args);

// The windows a MATCH names among `windows`.
std::vector<ListedWindow> Matching(const std::vector<ListedWindow>& windows, const Match& match);

}  // namespace tess::cli
