// The program's command line: one parser for the commands, their options and the one
// window-system option the program takes (-display). Anything else is a usage error, Qt's own
// options included: the toolkit is handed only what was checked here.
#pragma once

#include <QStringList>
#include <string>

#include "cli/Request.h"

namespace tess {

struct CommandLine {
  enum class Kind { Run, Help, Version, UsageError };
  Kind kind = Kind::Run;
  cli::Request request;
  std::string display;  // -display NAME / --display NAME; empty when not given
  std::string text;     // the help or version text, or the one line of a usage error
};

CommandLine ParseCommandLine(const QStringList& arguments);

// What --help prints.
std::string HelpText();

}  // namespace tess
