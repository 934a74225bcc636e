// The command line as a table: arguments in, the request (or the usage error) out.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/CommandLineTexts.h"
#include "inventory/Translate.h"

namespace tess {
namespace {

using cli::Action;
using cli::MatchBy;
using Kind = CommandLine::Kind;

// Checks the parsing of arguments and the translation of messages inside the test process, without
// starting the program. Parse puts the program name first, as in argv, and hands the list to
// ParseCommandLine; one table holds argument lists that must give a request, the other those that
// must give a one-line usage error. The translation tests install a translator that puts angle
// brackets round each text it is asked for, so the result shows which source texts were
// recognised. That translator outlives the call that sets it, so whoever installs it must clear it
// again.
CommandLine Parse(const std::vector<const char*>& args) {
  QStringList list{"tessellon95"};
  for (const char* a : args) list << QString::fromUtf8(a);
  return ParseCommandLine(list);
}

// The defaults are expectations too: a row that leaves a field out demands that the parser left it
// empty, zero or None. Values are given by position, so a row with a number must write "" for the
// match text before it.
struct Good {
  // Becomes the end of the test's name, so it must be unique within the table and made of letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<const char*> args;
  Action action;
  std::string command = {};
  MatchBy by = MatchBy::None;
  std::string matchText = {};
  unsigned long number = 0;
  std::vector<std::string> rest = {};
};

class Accepted : public ::testing::TestWithParam<Good> {};

TEST_P(Accepted, GivesTheRequest) {
  const Good& g = GetParam();
  const CommandLine c = Parse(g.args);
  // Fatal, because the request means nothing unless the kind is Run; the text shows the usage
  // error that came instead.
  ASSERT_EQ(c.kind, Kind::Run) << c.text;
  EXPECT_EQ(c.request.action, g.action);
  EXPECT_EQ(c.request.command, g.command);
  EXPECT_EQ(c.request.match.by, g.by);
  EXPECT_EQ(c.request.match.text, g.matchText);
  // A title or class match must leave this at 0, just as a handle or pid match must leave the text
  // empty, so a value stored in the wrong field is caught.
  EXPECT_EQ(c.request.match.number, g.number);
  EXPECT_EQ(c.request.args, g.rest);
}

// Some rows pin down easily broken readings: "010" is decimal 10, not octal 8; a handle may be
// written in hex; the option may come before the command; and "--" itself does not appear among
// the remaining arguments, so MoveNegative expects four values.
INSTANTIATE_TEST_SUITE_P(
    Table, Accepted,
    ::testing::Values(Good{"Nothing", {}, Action::ShowMainWindow},
                      Good{"List", {"list"}, Action::List},
                      Good{"Top", {"top", "--title", "a b"}, Action::Window, "top", MatchBy::Title, "a b"},
                      Good{"OptionFirst", {"--class", "XTerm", "minimise"}, Action::Window, "minimise", MatchBy::Class,
                           "XTerm"},
                      Good{"HexHandle", {"close", "--handle", "0x1a00007"}, Action::Window, "close", MatchBy::Handle, "",
                           0x1a00007},
                      Good{"Pid", {"hide", "--pid", "42"}, Action::Window, "hide", MatchBy::Pid, "", 42},
                      Good{"LeadingZeroIsDecimal", {"hide", "--pid", "010"}, Action::Window, "hide", MatchBy::Pid, "", 10},
                      Good{"Rename", {"rename", "--handle", "5", "new title"}, Action::Window, "rename", MatchBy::Handle,
                           "", 5, {"new title"}},
                      Good{"MoveNegative", {"move", "--handle", "5", "--", "-10", "20", "300", "200"}, Action::Window,
                           "move", MatchBy::Handle, "", 5, {"-10", "20", "300", "200"}},
                      Good{"MinimiseAll", {"minimise-all"}, Action::MinimiseAll},
                      Good{"Undo", {"undo"}, Action::Undo},
                      Good{"RulesApply", {"rules", "apply", "--dry-run"}, Action::RulesApply},
                      Good{"RulesImport", {"rules", "import", "-"}, Action::RulesImport}),
    [](const auto& info) { return std::string(info.param.name); });

// The Refused table has the same mistake but checks the general form; here the exact advice
// matters, since the user needs it to correct the command.
TEST(CommandLine, ANegativeNumberWithoutDashesSaysWhatToDo) {
  EXPECT_EQ(Parse({"move", "--pid", "3", "-10", "20"}).text,
            "tessellon95: -10: put \"--\" before negative numbers (see --help)");
}

TEST(CommandLine, OptionsOfListAndRulesAndTheDisplay) {
  // The display is accepted with one dash and a separate value here, and with two dashes and "="
  // below, where no command is given at all.
  CommandLine c = Parse({"list", "--hidden", "--json", "-display", ":5"});
  ASSERT_EQ(c.kind, Kind::Run) << c.text;
  EXPECT_EQ(c.request.which, cli::Which::Hidden);
  EXPECT_TRUE(c.request.json);
  EXPECT_EQ(c.display, ":5");
  EXPECT_EQ(Parse({"--display=:7"}).display, ":7");
  EXPECT_EQ(Parse({"list", "--all"}).request.which, cli::Which::All);
  EXPECT_EQ(Parse({"rules", "export", "out.ini"}).request.file, "out.ini");
  EXPECT_TRUE(Parse({"top", "--title", "x", "--all-matches"}).request.allMatches);
  EXPECT_EQ(Parse({"--help"}).kind, Kind::Help);
  EXPECT_EQ(Parse({"-h"}).kind, Kind::Help);
  EXPECT_EQ(Parse({"--version"}).kind, Kind::Version);
}

// Holds no expected result, since all rows must meet the same conditions: a usage error, the
// program's prefix, a single line, and a text the catalogue knows.
struct Bad {
  const char* name;
  std::vector<const char*> args;
};

class Refused : public ::testing::TestWithParam<Bad> {};

TEST_P(Refused, IsAUsageErrorInOneLine) {
  const CommandLine c = Parse(GetParam().args);
  EXPECT_EQ(c.kind, Kind::UsageError);
  EXPECT_EQ(c.text.rfind("tessellon95: ", 0), 0u) << c.text;
  // Not even a final newline is allowed in the text.
  EXPECT_EQ(c.text.find('\n'), std::string::npos) << c.text;
  // The catalogue knows it: a marking translator is asked for the whole of it.
  SetTextTranslator([](const char*, const char* text) { return "<" + std::string(text) + ">"; });
  // Two nested texts must be recognised: the frame ending in "(see --help)" and the message inside
  // it, as in "<<unknown command "frob"> (see --help)>". A message missing from the catalogue
  // would leave a single "<" after the prefix and fail.
  const std::string shown = MessagesInUserLanguage(c.text);
  // Cleared before the checks, so that later tests in the same process do not get marked texts.
  SetTextTranslator({});
  EXPECT_EQ(shown.rfind("tessellon95: <<", 0), 0u) << shown;
  EXPECT_TRUE(shown.ends_with("> (see --help)>")) << shown;
}

// Several rows stand one step outside a limit: 32768 and -32769 just miss the signed 16-bit range,
// and 0x100000000 needs a 33rd bit. MoveBelowTheScreenRange includes "--" so that the range is
// what refuses it, not the missing dashes. The size 2147483647 fits a 32-bit int and must still be
// refused. The rows named after Qt make sure that Qt's own options are turned down like any
// unknown one.
INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    ::testing::Values(Bad{"UnknownOption", {"--frobnicate"}}, Bad{"QtStyleSheet", {"-stylesheet", "/dev/zero"}},
                      Bad{"QtPlatform", {"-platform", "nosuch"}}, Bad{"QtSession", {"-session", "x"}},
                      Bad{"StrayArgument", {"stray"}}, Bad{"ListWithArgument", {"list", "x"}},
                      Bad{"ListBothFilters", {"list", "--all", "--hidden"}},
                      Bad{"OptionOfAnotherCommand", {"list", "--title", "x"}},
                      Bad{"OptionWithoutCommand", {"--json"}}, Bad{"NoMatch", {"top"}},
                      Bad{"TwoMatches", {"top", "--title", "a", "--class", "b"}},
                      Bad{"SameMatchTwice", {"top", "--title", "a", "--title", "b"}},
                      Bad{"EmptyTitle", {"top", "--title", ""}}, Bad{"HandleNotANumber", {"top", "--handle", "abc"}},
                      Bad{"HandleZero", {"top", "--handle", "0"}}, Bad{"HandleSigned", {"top", "--handle", "-5"}},
                      Bad{"HandleBareHexPrefix", {"top", "--handle", "0x"}}, Bad{"HandleWithSpace", {"top", "--handle", " 5"}}, Bad{"HandleTooBig", {"top", "--handle", "0x100000000"}},
                      Bad{"TopWithText", {"top", "--pid", "3", "extra"}},
                      Bad{"RenameWithoutText", {"rename", "--pid", "3"}},
                      Bad{"MoveOneNumber", {"move", "--pid", "3", "10"}},
                      Bad{"MoveNotANumber", {"move", "--pid", "3", "10", "y"}},
                      Bad{"NegativeWithoutDashes", {"move", "--pid", "3", "-10", "20"}},
                      Bad{"MoveBeyondTheScreenRange", {"move", "--pid", "3", "32768", "0"}},
                      Bad{"MoveBelowTheScreenRange", {"move", "--pid", "3", "--", "-32769", "0"}},
                      Bad{"MoveSizeTooLarge", {"move", "--pid", "3", "0", "0", "2147483647", "10"}},
                      Bad{"RulesAlone", {"rules"}}, Bad{"RulesExportNoFile", {"rules", "export"}},
                      Bad{"RulesListExtra", {"rules", "list", "x"}}, Bad{"DryRunElsewhere", {"list", "--dry-run"}},
                      Bad{"DisplayTwice", {"-display", ":1", "--display", ":2"}},
                      Bad{"DisplayEmpty", {"--display", ""}}, Bad{"DisplayWithoutName", {"-display"}}),
    [](const auto& info) { return std::string(info.param.name); });


// The messages are made in English (also by the running copy) and put into the user's
// language when printed: a translator that marks what it was asked for shows which source
// text each line was taken for and what went into its placeholders.
class MessagesInUserLanguageTest : public ::testing::Test {
 protected:
  // Ignores the context, the first argument, and marks the source text alone, so the expected
  // strings do not depend on how the catalogue is grouped.
  MessagesInUserLanguageTest() {
    SetTextTranslator([](const char*, const char* text) { return "<" + std::string(text) + ">"; });
  }
  // Runs after failed assertions too, so the marking translator cannot leak into another test.
  ~MessagesInUserLanguageTest() override { SetTextTranslator({}); }
};

TEST_F(MessagesInUserLanguageTest, EachPrefixedLineIsFoundAgainWithItsArguments) {
  const std::pair<std::string, std::string> cases[] = {
      {"tessellon95: no window matches\n", "tessellon95: <no window matches>\n"},
      {"tessellon95: unknown command \"frob\" (see --help)",
       "tessellon95: <<unknown command \"frob\"> (see --help)>"},
      // The fullest fit wins: "rules list" is not taken for a command of its own.
      {"tessellon95: \"rules list\" takes no arguments (see --help)",
       "tessellon95: <<\"rules list\" takes no arguments> (see --help)>"},
      {"tessellon95: line 3: a rule has no field \"colour\"; nothing was changed",
       "tessellon95: <line 3: <a rule has no field \"colour\">; nothing was changed>"},
      // Another program's text in a placeholder stays as it is, its own %2 included.
      {"tessellon95: cannot read \"%2 no window matches\"", "tessellon95: <cannot read \"%2 no window matches\">"},
      {"tessellon95: Unknown option 'titel'. (see --help)", "tessellon95: <<Unknown option 'titel'.> (see --help)>"},
      // A desktop's reason comes from its own catalogue.
      {"tessellon95: minimise: sway has no minimised state; nothing was done",
       "tessellon95: <minimise: <sway has no minimised state>; nothing was done>"},
      // Unknown messages and the lines that list windows are left alone.
      {"tessellon95: something new\n  12 \"no window matches\"\n",
       "tessellon95: something new\n  12 \"no window matches\"\n"},
      {"no window matches", "no window matches"},
      {"", ""},
  };
  for (const auto& [english, shown] : cases) EXPECT_EQ(MessagesInUserLanguage(english), shown) << english;
}

TEST_F(MessagesInUserLanguageTest, HelpIsBuiltFromTheCatalogue) {
  const std::string help = HelpText();
  EXPECT_EQ(help.rfind("<Usage: tessellon95 [options] [command [args...]]>\n", 0), 0u) << help;
  // The last two pieces have a bracket at one end only, because they are the beginning and the end
  // of longer texts; the bracket still shows that the text went through the translator.
  for (const char* text : {"\n<Options:>\n", "\n<Arguments:>\n", "<Shows this help.>", "<Lists the windows", "2 usage error.>"})
    EXPECT_NE(help.find(text), std::string::npos) << text << "\n" << help;
}

}  // namespace
}  // namespace tess
