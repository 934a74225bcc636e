/*
 * Turns finished English messages into the user's language after the fact, without the code that
 * made them taking part. Each source text in the table becomes a regular expression once; a
 * message is compared with them, the values are cut out of the fitting one, and the translated
 * text is filled with them again. Some values are messages themselves and take the same path one
 * level deeper. Whole output is handled line by line, and only lines carrying the program's prefix
 * are looked up. A message that nothing matches comes out in English, so a gap in the table costs
 * a translation but never the message.
 */
#include "app/CommandLineTexts.h"

#include <QRegularExpression>
#include <QString>
#include <vector>

#include "inventory/Translate.h"

namespace tess {

namespace {

// Both recognised and put back by MessagesInUserLanguage, so it must stay the same, space
// included, as the prefix that Refused in CommandLineRun.cpp and Problem in DBusService.cpp write.
// A line with another prefix is printed untranslated.
constexpr char kPrefix[] = "tessellon95: ";

// An entry works only while its text equals, letter for letter, the English built elsewhere:
// "cannot read \"%1\"" fits what ReadRulesFile reports. Reword one side alone and the message
// stays English, or a looser entry takes it.
struct Message {
  const char* context;
  const char* text;
  // Examples: 1 marks %1, as in "%1 (see --help)", where the fault itself stands before the hint;
  // 2 marks %2, as in "line %1: %2; nothing was changed", where %1 is a mere number and is left
  // alone.
  unsigned nested = 0;  // bit n: placeholder %(n+1) holds a message of its own
};

// Every message the command line prints, as its English source text with %1... where a name,
// a number or another message goes in.
const Message kMessages[] = {
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 (see --help)"), 1},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "-%1: put \"--\" before negative numbers")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "give %1 once")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the display name is empty")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 needs a command")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 is not an option of \"%2\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "give --all or --hidden, not both")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" takes no arguments")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "\"rules\" needs list, apply, export FILE or import FILE")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"rules %1\" needs one FILE")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"rules %1\" takes no arguments")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the FILE name is empty")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "unknown command \"%1\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 needs a non-empty TEXT")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1: \"%2\" is not a number above 0")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" is not a number above 0")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" needs MATCH: --handle, --title, --class or --pid")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "give one MATCH only")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "rename needs one non-empty TEXT")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "move needs X Y or X Y W H")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "move: \"%1\" is not a whole number")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "move: the width and height must be above 0")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "move: X and Y must lie within -32768 and 32767")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "move: the width and height must be at most 32767")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 takes no TEXT or numbers")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 takes no match and no arguments")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "nothing to run")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 needs --handle, --title, --class or --pid")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "no window matches")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 windows match; give --all-matches to act on all:")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "%1 is in effect already: \"undo\" puts its windows back first")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "nothing to undo")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "the running copy's AutoPlace is stopped since its exit was asked; nothing was done")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "line %1: %2; nothing was changed"), 2},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1; nothing was changed"), 1},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "the settings files cannot be written: the rules were not saved and are as they were")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "the settings files cannot be written: the rules were not saved, and some of those "
                         "before may be lost (the error log names the file)")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot read \"%1\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" is larger than a rules file can be")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot write \"%1\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the running copy did not answer: %1")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "a running copy of the program holds its lock but cannot be reached without a session "
                         "bus; give this command in its window")},
    // A rules file's faults.
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "a section line must end with ']'")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "expected \"key=value\" or \"[section]\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "a key before the first section")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "a rule needs a name")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the rule \"%1\" is named twice")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the section [%1] belongs to no rule")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "expected \"%1 %2\" and so on")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "numbers start at %1")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" is given twice")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "number %1 is missing before it")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "expected \"text;0\" (a title) or \"text;1\" (a class)")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" must be a whole number")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "\"%1\" must be a number or empty")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "a rule has no field \"%1\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "not a text file")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the rule's name is longer than the settings file keeps")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "the text is longer than the settings file keeps")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "more than %1 entries")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "no section: this is no rules file (an empty [AutoPlace] section removes every rule)")},
    // A command the desktop cannot carry out: %2 is the desktop's reason.
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "%1: %2; nothing was done"), 2},
    // Before the program starts.
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "HOME is not set and the user has no home folder: there is no private place for the "
                         "settings (set HOME or XDG_CONFIG_HOME)")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot open the X display: DISPLAY is not set")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot open the X display \"%1\"")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot reach KWin: %1")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot list this desktop's windows: %1")},
    {"tess::CommandLine", TESS_TRANSLATE_NOOP("tess::CommandLine", "cannot reach sway at SWAYSOCK \"%1\"")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine", "TESSELLON_BACKEND=\"%1\" is not one of x11, sway, kwin, wlroots, fake")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "this Wayland desktop lets no program manage its windows, and there is no XWayland display "
                         "(DISPLAY is not set)")},
    {"tess::CommandLine",
     TESS_TRANSLATE_NOOP("tess::CommandLine",
                         "no single-instance lock could be taken (%1): a second copy cannot be ruled out")},
    // The parser's own, as Qt words them.
    {"QCommandLineParser", TESS_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'.")},
    {"QCommandLineParser", TESS_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1.")},
    {"QCommandLineParser", TESS_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'.")},
    {"QCommandLineParser", TESS_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'.")},
};

// A table entry made ready for matching. The message pointer leads into kMessages, which lives as
// long as the program, so it stays valid.
struct Compiled {
  const Message* message;
  QRegularExpression pattern;
  std::vector<int> placeholders;  // the number of each capture, in order
  qsizetype literal = 0;          // how much of the text is fixed: the most wins
};

// The list is built at the first call and kept for the rest of the run, so the expressions are put
// together once. It is not changed afterwards, which lets InUserLanguage hold a pointer to an
// element while it searches on.
const std::vector<Compiled>& Patterns() {
  static const std::vector<Compiled> compiled = [] {
    std::vector<Compiled> out;
    // One digit from 1 to 9, which is why InUserLanguage has nine argument slots. A "%10" would be
    // read as %1 followed by a 0.
    static const QRegularExpression mark(QStringLiteral("%([1-9])"));
    for (const Message& m : kMessages) {
      Compiled c{&m, {}, {}, 0};
      const QString text = QString::fromUtf8(m.text);
      QString re = QStringLiteral("^");
      qsizetype at = 0;
      // Each round takes the fixed text before a placeholder and then the placeholder. "line %1:
      // %2; nothing was changed" gives the pieces "line ", ": " and, after the loop, "; nothing
      // was changed": 5 + 2 + 21 = 28 fixed characters, with placeholders 1 and 2.
      for (auto it = mark.globalMatch(text); it.hasNext();) {
        const auto hit = it.next();
        // The fixed text is escaped because messages hold characters with a meaning in
        // expressions, such as the brackets of "[section]" and the parentheses of "(see --help)".
        // The capture is lazy, so %1 in "line %1: %2" ends at the first ": " and later colons fall
        // to %2.
        re += QRegularExpression::escape(text.mid(at, hit.capturedStart() - at)) + QStringLiteral("(.*?)");
        c.literal += hit.capturedStart() - at;
        c.placeholders.push_back(hit.captured(1).toInt());
        at = hit.capturedEnd();
      }
      // The rest after the last placeholder, or the whole text when there is none. The closing
      // anchor matters: in "cannot reach KWin: %1" a lazy capture with nothing after it would
      // otherwise match empty and lose the reason.
      re += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
      c.literal += text.size() - at;
      // Lets a value span line breaks. Such a value can come only through MessageInUserLanguage,
      // since MessagesInUserLanguage splits its text into lines first.
      c.pattern = QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption);
      out.push_back(std::move(c));
    }
    return out;
  }();
  return compiled;
}

// Finds the entry with the most fixed text that matches the whole message, takes its captures as
// arguments and fills the translation with them. The depth counts how far the call is inside other
// messages: 0 is the message as printed, above 0 a placeholder's content.
std::string InUserLanguage(const std::string& english, int depth = 0) {
  const QString text = QString::fromStdString(english);
  const Compiled* best = nullptr;
  QRegularExpressionMatch bestMatch;
  for (const Compiled& c : Patterns()) {
    if (best && c.literal <= best->literal) continue;
    if (auto hit = c.pattern.match(text); hit.hasMatch()) {
      best = &c;
      bestMatch = hit;
    }
  }
  // A nested text no message matches may be a desktop's reason, which has its own catalogue.
  if (!best) return depth > 0 ? Translated("tess::Capabilities", english.c_str()) : english;
  // Indexed by placeholder number less one, not by position in the text. Slots the message does
  // not use stay empty.
  std::string args[9];
  for (size_t i = 0; i < best->placeholders.size(); ++i) {
    // Capture 0 is the whole match, so the i-th placeholder's value is capture i + 1.
    const int n = best->placeholders[i];
    std::string arg = bestMatch.captured(static_cast<int>(i) + 1).toStdString();
    // For %2 the nested value is shifted by one and its lowest bit tested. Only marked arguments
    // are translated, so a window title or file name that happens to read like a message is kept
    // as it is. At depth 3 the arguments are taken as they are, which bounds the recursion.
    args[n - 1] = (best->message->nested >> (n - 1) & 1) && depth < 3 ? InUserLanguage(arg, depth + 1) : arg;
  }
  // The lookup uses the entry's source text with its placeholders, not the message received, and a
  // translation may put %2 before %1 because the values go by number.
  return Fill(Translated(best->message->context, best->message->text),
              {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]});
}

}  // namespace

// Starts at depth 0, so an unknown message comes back unchanged and is not tried as a desktop's
// reason.
std::string MessageInUserLanguage(const std::string& message) { return InUserLanguage(message); }

// Keeps the line structure exactly: empty text gives empty text, blank lines stay, and a last line
// without a line break does not gain one.
std::string MessagesInUserLanguage(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    const size_t end = eol == std::string_view::npos ? text.size() : eol;
    std::string_view line = text.substr(at, end - at);
    // The size of the array counts its terminating zero, so one is taken off to skip just the 13
    // characters of the prefix.
    if (line.starts_with(kPrefix))
      out += kPrefix + InUserLanguage(std::string(line.substr(sizeof kPrefix - 1)));
    else
      out += line;
    if (eol != std::string_view::npos) out += '\n';
    // After a last line without a line break this is one past the size, which ends the loop as
    // well.
    at = end + 1;
  }
  return out;
}

}  // namespace tess
