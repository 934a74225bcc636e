// What one run of the command line asks for, as the parser makes it and as the running copy
// receives it over the session bus. Plain data: the parser, the bus and the runner share it.
#pragma once

#include <string>
#include <vector>

namespace tess::cli {

// Exit statuses of the command line.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;  // nothing matched, nothing to undo, a file refused
inline constexpr int kUsage = 2;    // a usage error, or several matches without --all-matches

enum class Action {
  ShowMainWindow,  // no command: start, or bring the running copy's main window up
  List,
  Window,          // a single-window command on the windows MATCH names
  MinimiseAll,
  HideAll,
  Undo,
  RulesList,
  RulesApply,
  RulesExport,
  RulesImport,
};

enum class Which { Visible, Hidden, All };

enum class MatchBy { None, Handle, Title, Class, Pid };

struct Match {
  MatchBy by = MatchBy::None;
  std::string text;          // the title or class
  unsigned long number = 0;  // the handle or process id
};

struct Request {
  Action action = Action::ShowMainWindow;
  Which which = Which::Visible;  // list
  bool json = false;             // list
  std::string command;           // Window: "top", "bottom", ... "move"
  std::vector<std::string> args; // rename TEXT; move X Y [W H]
  Match match;
  bool allMatches = false;
  bool dryRun = false;           // rules apply
  std::string file;              // rules export / import
};

// What a command printed and how it ended.
struct Outcome {
  int status = kDone;
  std::string out;  // for stdout
  std::string err;  // for stderr, each message one line
};

// The single-window commands by their command-line names, in the order help lists them.
const std::vector<std::string>& WindowCommandNames();
bool IsWindowCommand(const std::string& name);

}  // namespace tess::cli
