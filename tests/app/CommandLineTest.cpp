// The command line as a table: arguments in, the request (or the usage error) out.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tess {
namespace {

using cli::Action;
using cli::MatchBy;
using Kind = CommandLine::Kind;

CommandLine Parse(const std::vector<const char*>& args) {
  QStringList list{"tessellon95"};
  for (const char* a : args) list << QString::fromUtf8(a);
  return ParseCommandLine(list);
}

struct Good {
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
  ASSERT_EQ(c.kind, Kind::Run) << c.text;
  EXPECT_EQ(c.request.action, g.action);
  EXPECT_EQ(c.request.command, g.command);
  EXPECT_EQ(c.request.match.by, g.by);
  EXPECT_EQ(c.request.match.text, g.matchText);
  EXPECT_EQ(c.request.match.number, g.number);
  EXPECT_EQ(c.request.args, g.rest);
}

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

TEST(CommandLine, ANegativeNumberWithoutDashesSaysWhatToDo) {
  EXPECT_EQ(Parse({"move", "--pid", "3", "-10", "20"}).text,
            "tessellon95: -10: put \"--\" before negative numbers (see --help)");
}

TEST(CommandLine, OptionsOfListAndRulesAndTheDisplay) {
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

struct Bad {
  const char* name;
  std::vector<const char*> args;
};

class Refused : public ::testing::TestWithParam<Bad> {};

TEST_P(Refused, IsAUsageErrorInOneLine) {
  const CommandLine c = Parse(GetParam().args);
  EXPECT_EQ(c.kind, Kind::UsageError);
  EXPECT_EQ(c.text.rfind("tessellon95: ", 0), 0u) << c.text;
  EXPECT_EQ(c.text.find('\n'), std::string::npos) << c.text;
}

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

}  // namespace
}  // namespace tess
