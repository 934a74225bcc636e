#include "app/CommandLineRun.h"

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/CommandLineTexts.h"
#include "app/DBusService.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "cli/HeadlessProgram.h"
#include "store/AtomicFile.h"

namespace tess {

namespace {

constexpr std::streamsize kLargestRulesFile = 16 << 20;

int Print(const cli::Outcome& o) {
  std::fwrite(o.out.data(), 1, o.out.size(), stdout);
  const std::string err = MessagesInUserLanguage(o.err);
  std::fwrite(err.data(), 1, err.size(), stderr);
  std::fflush(nullptr);
  return o.status;
}

cli::Outcome Refused(const std::string& message) { return {cli::kRefused, "", "tessellon95: " + message + "\n"}; }

// The rules file's text (standard input for "-"), read by the caller's own process and
// bounded, so that no device or endless stream can make it grow without end.
bool ReadRulesFile(const std::string& file, std::string& text, cli::Outcome& failure) {
  std::ifstream opened;
  std::istream* in = &std::cin;
  if (file != "-") {
    opened.open(file, std::ios::binary);
    if (!opened) {
      failure = Refused("cannot read \"" + file + "\"");
      return false;
    }
    in = &opened;
  }
  text.resize(kLargestRulesFile + 1);
  in->read(text.data(), kLargestRulesFile + 1);
  text.resize(static_cast<size_t>(in->gcount()));
  if (in->bad()) {  // a folder opens, then fails its read
    failure = Refused("cannot read \"" + file + "\"");
    return false;
  }
  if (static_cast<std::streamsize>(text.size()) > kLargestRulesFile) {
    failure = Refused("\"" + file + "\" is larger than a rules file can be");
    return false;
  }
  return true;
}

cli::Outcome WriteRulesFile(const std::string& file, cli::Outcome o) {
  if (o.status != cli::kDone) return o;
  if (file == "-") return o;
  if (!ReplaceFileAtomically(file, o.out)) return Refused("cannot write \"" + file + "\"");
  o.out.clear();
  return o;
}

// What the running copy keeps of a command: its undo, the undo of its Hide All and Minimise
// All, the hidden windows it offers back and writes to hidden.lst. Run beside it, the copy
// could undo nothing of it and would lose the windows it hid.
bool KeptByTheRunningCopy(const cli::Request& r) {
  switch (r.action) {
    case cli::Action::Undo:
    case cli::Action::HideAll:
    case cli::Action::MinimiseAll: return true;
    case cli::Action::RulesApply: return !r.dryRun;
    case cli::Action::Window: return r.command == "hide";
    default: return false;
  }
}

cli::Outcome RunHere(const CommandLine& line, const std::string& content) {
  auto ws = Program::OpenWindowSystem(line.display);
  if (!ws) return {cli::kRefused, "", ""};  // the line naming the display is out already
  cli::HeadlessProgram program(*ws, Program::OwnExecutable());
  return program.Run(line.request, content);
}

}  // namespace

std::optional<int> AnswerWithoutStarting(const CommandLine& line, const char* version) {
  switch (line.kind) {
    case CommandLine::Kind::Help: std::printf("%s", line.text.c_str()); return 0;
    case CommandLine::Kind::Version: std::printf("tessellon95 %s\n", version); return 0;
    case CommandLine::Kind::UsageError:
      std::fprintf(stderr, "%s\n", MessagesInUserLanguage(line.text).c_str());
      return cli::kUsage;
    case CommandLine::Kind::Run: break;
  }
  return std::nullopt;
}

int RunCommand(const CommandLine& line, const char* argv0) {
  const cli::Request& r = line.request;
  std::string content;
  cli::Outcome failure;
  if (r.action == cli::Action::RulesImport && !ReadRulesFile(r.file, content, failure)) return Print(failure);
  // The running copy is the one that owns the name on the bus; the single-instance lock is
  // not taken, so that a start of the program at this moment is never turned away. A copy
  // that holds it unreached keeps its own undo and hidden windows: what would change them is
  // refused; everything else acts here.
  std::optional<cli::Outcome> outcome;
  {
    int argc = 1;
    char* argv[] = {const_cast<char*>(argv0), nullptr};
    QCoreApplication app(argc, argv);
    outcome = RunInRunningCopy(r, content);
  }
  if (!outcome && KeptByTheRunningCopy(r) && RunningCopyHoldsLock())
    outcome = Refused("a running copy of the program holds its lock but cannot be reached without a session "
                      "bus; give this command in its window");
  if (!outcome) outcome = RunHere(line, content);
  if (r.action == cli::Action::RulesExport) outcome = WriteRulesFile(r.file, *outcome);
  return Print(*outcome);
}

int ShowRunningCopy(const char* argv0) {
  int argc = 1;
  char* argv[] = {const_cast<char*>(argv0), nullptr};
  QCoreApplication app(argc, argv);
  AskRunningCopyToShow();
  return 0;
}

ToolkitArguments::ToolkitArguments(const char* argv0, const std::string& display) {
  strings_.emplace_back(argv0);
  if (!display.empty()) {
    strings_.emplace_back("-display");
    strings_.push_back(display);
  }
  for (auto& s : strings_) pointers_.push_back(s.data());
  argc_ = static_cast<int>(strings_.size());
  pointers_.push_back(nullptr);
}

}  // namespace tess
