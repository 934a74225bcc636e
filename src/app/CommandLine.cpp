/*
 * Turns the program's arguments into a CommandLine: help, version, a usage error, or a request for
 * the command runner; nothing is carried out here. ParseCommandLine leads: Parsed sets up Qt's
 * parser from the Options table, ReadCommand fills the request from the positional words, Allowed
 * says which options that command takes, and ReadMatch reads the window selection. The helpers
 * report a problem as text, empty when there is none, and the first problem found goes through
 * Usage and ends the parse.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cctype>
#include <map>
#include <set>

#include "cli/CommandRunner.h"
#include "inventory/Translate.h"

namespace tess {

namespace {

using cli::Action;
using cli::MatchBy;

// Each TESS_TRANSLATE_NOOP below repeats this context as a literal, so a change here has to be
// made there too.
constexpr char kContext[] = "tess::CommandLine";

QString Text(const char* english) { return QString::fromStdString(Translated(kContext, english)); }

// Written by hand: a command added to ReadCommand appears in the help only when it is added here
// as well. The text is only marked here and gets translated each time a Parsed is built.
const char kDescription[] = TESS_TRANSLATE_NOOP(
    "tess::CommandLine",
    "Lists the windows of the desktop and moves, sizes, hides or places them.\n"
    "Without a command the program starts, or shows the main window of the copy already running.\n"
    "\n"
    "Commands (they run in the running copy when there is one, else directly, without a window):\n"
    "  list [--all|--hidden] [--json]   the windows: handle, state, x, y, width, height, head, class,\n"
    "                                   path, title (tab-separated), or a JSON array\n"
    "  top|bottom|focus|restore|hide|show|centre|minimise|maximise|close MATCH\n"
    "  rename MATCH TEXT\n"
    "  move MATCH X Y [W H]             the outer rectangle; put \"--\" before negative numbers\n"
    "  minimise-all | hide-all | undo   undo: the last window command, else the Hide All or\n"
    "                                   Minimise All in effect\n"
    "  rules list | apply [--dry-run] | export FILE | import FILE   (FILE \"-\": standard output/input)\n"
    "\n"
    "MATCH is one of --handle N, --title TEXT (exact, or with a '*' at its start or end),\n"
    "--class TEXT or --pid N; several matching windows need --all-matches.\n"
    "Exit status: 0 done, 1 nothing matched or refused, 2 usage error.");

// The order matters: it is the key order of Options::byId, so it sets the order of the options in
// the help and which misplaced option is reported first. With list --dry-run --pid 3 the message
// is about --pid.
enum Opt { kHelp, kVersion, kDisplay, kAll, kHidden, kJson, kHandle, kTitle, kClass, kPid, kAllMatches, kDryRun };

struct Options {
  Options() {
    add(kHelp, {"h", "help"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "Shows this help."));
    add(kVersion, {"version"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "Shows the version."));
    add(kDisplay, {"display"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "The X display to use (also -display NAME)."),
        "NAME");
    add(kAll, {"all"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "list: visible and hidden windows."));
    add(kHidden, {"hidden"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "list: only hidden (withdrawn) windows."));
    add(kJson, {"json"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "list: a JSON array."));
    add(kHandle, {"handle"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "MATCH: the window with this handle."), "N");
    add(kTitle, {"title"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "MATCH: windows with this title."), "TEXT");
    add(kClass, {"class"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "MATCH: windows of this class."), "TEXT");
    add(kPid, {"pid"}, TESS_TRANSLATE_NOOP("tess::CommandLine", "MATCH: windows of this process."), "N");
    add(kAllMatches, {"all-matches"},
        TESS_TRANSLATE_NOOP("tess::CommandLine", "Acts on every window MATCH names."));
    add(kDryRun, {"dry-run"},
        TESS_TRANSLATE_NOOP("tess::CommandLine", "rules apply: prints what each rule would do, changing nothing."));
  }
  // A non-empty value name makes the option take a value; without one it is a plain switch. The
  // long name must come last in names, since Parsed::name shows the last one in messages.
  void add(Opt id, const QStringList& names, const char* about, const QString& value = {}) {
    byId.emplace(id, QCommandLineOption(names, Text(about), value));
  }
  // Parsed looks options up with at(), which throws for an Opt the constructor did not add.
  std::map<Opt, QCommandLineOption> byId;
};

struct Parsed {
  QCommandLineParser parser;
  Options options;
  Parsed() {
    // Lets -display NAME work like --display NAME instead of being split into one-letter options.
    // It also keeps -120 together as one unknown option, which ParseCommandLine relies on for its
    // hint about negative numbers.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Text(kDescription));
    for (auto& [id, option] : options.byId) parser.addOption(option);
    parser.addPositionalArgument(
        "command", Text(TESS_TRANSLATE_NOOP("tess::CommandLine", "A command (above) and its arguments.")),
        "[command [args...]]");
  }
  bool set(Opt id) const { return parser.isSet(options.byId.at(id)); }
  int count(Opt id) const { return static_cast<int>(parser.values(options.byId.at(id)).size()); }
  std::string value(Opt id) const { return parser.value(options.byId.at(id)).toStdString(); }
  std::string name(Opt id) const { return "--" + options.byId.at(id).names().last().toStdString(); }
};

// Starts from a fresh CommandLine, so whatever was parsed before the error is dropped. The message
// comes without the program name, which is added here.
CommandLine Usage(const std::string& message) {
  CommandLine c;
  c.kind = CommandLine::Kind::UsageError;
  c.text = "tessellon95: " + message + " (see --help)";
  return c;
}

// The options each command takes beyond --display.
const std::set<Opt>& Allowed(Action action) {
  static const std::set<Opt> none, list{kAll, kHidden, kJson}, window{kHandle, kTitle, kClass, kPid, kAllMatches},
      apply{kDryRun};
  switch (action) {
    case Action::List: return list;
    case Action::Window: return window;
    case Action::RulesApply: return apply;
    // An action without a case of its own takes no options, so a new command's options are refused
    // until it gets a set here.
    default: return none;
  }
}

// Reads a whole string as decimal, or as hex after 0x: 0x1F gives 31 and 010 gives 10. Signs,
// blanks and trailing characters are refused, and numbers too large for unsigned long make stoul
// throw, which also ends in false. On false, out may already have been overwritten.
bool Number(const std::string& text, unsigned long& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  try {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    size_t used = 0;
    out = std::stoul(hex ? text.substr(2) : text, &used, hex ? 16 : 10);  // never octal
    // stoul stops quietly at the first bad character, so 12ab uses 2 of 4 characters and fails the
    // length test. It also skips leading blanks and takes a sign after the prefix; the digit test
    // on the first character refuses " 5" and 0x-5.
    return used == text.size() - (hex ? 2 : 0) && std::isxdigit(static_cast<unsigned char>(text[hex ? 2 : 0]));
  } catch (const std::exception&) {
    return false;
  }
}

// The command and its own arguments; empty text when they fit.
std::string ReadCommand(const QStringList& positional, cli::Request& r) {
  const std::string command = positional.value(0).toStdString();
  std::vector<std::string> rest;
  for (qsizetype i = 1; i < positional.size(); ++i) rest.push_back(positional[i].toStdString());
  static const std::map<std::string, Action> simple = {{"list", Action::List},
                                                       {"minimise-all", Action::MinimiseAll},
                                                       {"minimize-all", Action::MinimiseAll},
                                                       {"hide-all", Action::HideAll},
                                                       {"undo", Action::Undo}};
  if (auto it = simple.find(command); it != simple.end()) {
    r.action = it->second;
    return rest.empty() ? "" : "\"" + command + "\" takes no arguments";
  }
  if (command == "rules") {
    static const std::map<std::string, Action> sub = {{"list", Action::RulesList},
                                                      {"apply", Action::RulesApply},
                                                      {"export", Action::RulesExport},
                                                      {"import", Action::RulesImport}};
    auto it = sub.find(rest.empty() ? "" : rest[0]);
    if (it == sub.end()) return "\"rules\" needs list, apply, export FILE or import FILE";
    r.action = it->second;
    const bool takesFile = r.action == Action::RulesExport || r.action == Action::RulesImport;
    // The sizes include the subcommand itself: rules export FILE leaves two words in rest, rules
    // list one. This check must precede the read of rest[1].
    if (rest.size() != (takesFile ? 2u : 1u)) return "\"rules " + rest[0] + "\"" + (takesFile ? " needs one FILE" : " takes no arguments");
    if (takesFile) r.file = rest[1];
    if (takesFile && r.file.empty()) return "the FILE name is empty";
    return "";
  }
  // Tried after the fixed words above, so those win over a window command of the same name. The
  // arguments are checked by cli, while the windows to act on come from options and are left to
  // ReadMatch.
  if (cli::IsWindowCommand(command)) {
    r.action = Action::Window;
    r.command = command;
    r.args = rest;
    return cli::ArgumentsProblem(command, rest);
  }
  return "unknown command \"" + command + "\"";
}

// Reads the one option that selects windows. Each option found overwrites r.match, which does no
// harm because more than one is refused at the end; a bad value is reported before that.
std::string ReadMatch(const Parsed& p, cli::Request& r) {
  int given = 0;
  for (Opt id : {kHandle, kTitle, kClass, kPid}) {
    if (!p.set(id)) continue;
    // Counts values, not just kinds of option: --title A --title B adds 2 and is refused, where
    // value() alone would quietly take B.
    given += p.count(id);
    const std::string value = p.value(id);
    if (id == kTitle || id == kClass) {
      r.match = {id == kTitle ? MatchBy::Title : MatchBy::Class, value, 0};
      if (value.empty()) return p.name(id) + " needs a non-empty TEXT";
    } else {
      r.match.by = id == kHandle ? MatchBy::Handle : MatchBy::Pid;
      // Where unsigned long has 64 bits, Number accepts more than the 32 bits of an X window id,
      // so 0x100000000 is turned away here. The same limit applies to --pid.
      if (!Number(value, r.match.number) || r.match.number == 0 || r.match.number > 0xFFFFFFFFul)
        return p.name(id) + ": \"" + value + "\" is not a number above 0";
    }
  }
  if (given == 0) return "\"" + r.command + "\" needs MATCH: --handle, --title, --class or --pid";
  if (given > 1) return "give one MATCH only";
  r.allMatches = p.set(kAllMatches);
  return "";
}

}  // namespace

std::string HelpText() {
  Parsed p;
  QString text = p.parser.helpText();
  // Qt's headings, in the same language as the rest.
  text.replace(QStringLiteral("\nOptions:\n"),
               "\n" + Text(TESS_TRANSLATE_NOOP("tess::CommandLine", "Options:")) + "\n");
  // The line breaks around the heading keep the match off the same word inside other text. A
  // heading that is not found leaves the text unchanged.
  text.replace(QStringLiteral("\nArguments:\n"),
               "\n" + Text(TESS_TRANSLATE_NOOP("tess::CommandLine", "Arguments:")) + "\n");
  // Qt's first line is its own usage line. Everything before its line break is replaced by the
  // translated usage, and the break itself is kept to end the new line.
  const auto eol = text.indexOf('\n');
  return Translated(kContext,
                    TESS_TRANSLATE_NOOP("tess::CommandLine", "Usage: tessellon95 [options] [command [args...]]")) +
         text.mid(eol).toStdString();
}

// The first argument must be the program name, as in QCoreApplication::arguments(), because Qt's
// parser skips it. The checks run in a fixed order, and the first that fails decides the message.
CommandLine ParseCommandLine(const QStringList& arguments) {
  Parsed p;
  // parse() hands errors back, where process() would print them and end the program itself.
  if (!p.parser.parse(arguments)) {
    const QStringList unknown = p.parser.unknownOptionNames();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // An unquoted negative coordinate such as -120 arrives as the unknown option 120, so an
    // all-digit name gets advice instead of Qt's error.
    if (!unknown.isEmpty() && digits.match(unknown.first()).hasMatch())
      return Usage("-" + unknown.first().toStdString() + ": put \"--\" before negative numbers");
    return Usage(p.parser.errorText().toStdString());
  }
  CommandLine c;
  // Comes before the command is checked, so list foo --help still shows the help although list
  // takes no arguments. Options that Qt cannot parse have already failed above.
  if (p.set(kHelp)) {
    c.kind = CommandLine::Kind::Help;
    c.text = HelpText();
    return c;
  }
  if (p.set(kVersion)) {
    c.kind = CommandLine::Kind::Version;
    return c;
  }
  if (p.count(kDisplay) > 1) return Usage("give --display once");
  if (p.set(kDisplay)) {
    c.display = p.value(kDisplay);
    // --display= with nothing after it is an error, not the same as leaving the option out.
    if (c.display.empty()) return Usage("the display name is empty");
  }
  const QStringList positional = p.parser.positionalArguments();
  // A reference into the result, so what ReadCommand and ReadMatch fill in is returned with c.
  cli::Request& r = c.request;
  if (!positional.isEmpty()) {
    if (std::string problem = ReadCommand(positional, r); !problem.empty()) return Usage(problem);
  }
  // Needs the action that ReadCommand has just set. For top --json the set of window options lacks
  // kJson, so --json is refused; the message names only the first word, so rules list --dry-run
  // speaks of "rules".
  for (auto& [id, option] : p.options.byId) {
    if (id == kHelp || id == kVersion || id == kDisplay || !p.set(id) || Allowed(r.action).count(id)) continue;
    return Usage(p.name(id) + (positional.isEmpty() ? " needs a command"
                                                    : " is not an option of \"" + positional[0].toStdString() + "\""));
  }
  for (Opt id : {kAll, kHidden, kJson, kAllMatches, kDryRun})
    if (p.count(id) > 1) return Usage("give " + p.name(id) + " once");
  if (r.action == Action::List) {
    if (p.set(kAll) && p.set(kHidden)) return Usage("give --all or --hidden, not both");
    r.which = p.set(kAll) ? cli::Which::All : p.set(kHidden) ? cli::Which::Hidden : cli::Which::Visible;
    r.json = p.set(kJson);
  }
  // Only window commands select windows; for the others the loop above has already refused the
  // MATCH options.
  if (r.action == Action::Window) {
    if (std::string problem = ReadMatch(p, r); !problem.empty()) return Usage(problem);
  }
  // Needs no test of the action: a command other than rules apply that came with --dry-run was
  // refused above.
  r.dryRun = p.set(kDryRun);
  return c;
}

}  // namespace tess
