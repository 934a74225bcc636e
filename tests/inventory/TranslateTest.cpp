/*
 * Checks how patterns with numbered placeholders are filled, and how a replaced translator changes
 * the status text the core composes. Fill is tested alone on a table of patterns; the fixture then
 * loads a task list and reads the counts line from ui.status. The translator is installed through
 * a free function, so it is state shared beyond one fixture and has to be cleared after use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "inventory/InventoryFixture.h"
#include "inventory/Translate.h"

namespace tess::test {
namespace {

TEST(Fill, PutsEachArgumentAtItsPlaceholderOnce) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {"Visible windows (%1), hidden windows (%2).", {"3", "4"}, "Visible windows (3), hidden windows (4)."},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"x"}, "x and x"},
      {"Cannot run '%1': %2.", {"a %2 b", "%1"}, "Cannot run 'a %2 b': %1."},  // arguments are not read again
      {"%1 of %3", {"a"}, "a of %3"},                                          // no argument: as written
      {"100% sure, %0 and a last %", {"x"}, "100% sure, %0 and a last %"},
      {"", {"x"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, c.args), c.expected) << c.pattern;
}

class TranslateTest : public ::testing::Test, public InventoryFixture {
 protected:
  // An empty function removes the translator, so a test that ends early cannot leave its wording
  // to the next one.
  ~TranslateTest() override { SetTextTranslator({}); }
};

// A translation may put the numbers in another order; the core fills them in after it.
TEST_F(TranslateTest, TheInstalledTranslatorReachesTheTextsTheCoreComposes) {
  // The translator returns a pattern with its placeholders still in it. With one window shown and
  // one not, %3 becomes 2 and moves to the front: "2 in all: 1 shown, 1 not".
  SetTextTranslator([](const char* context, const char* text) -> std::string {
    if (std::strcmp(context, "tess::TaskList") == 0 &&
        std::strcmp(text, "Visible windows (%1), hidden windows (%2), total windows (%3).") == 0)
      return "%3 in all: %1 shown, %2 not";
    return text;
  });
  Open("Shown");
  Open("Withdrawn", "", false);
  tasks.LoadTaskList();
  EXPECT_EQ(ui.status, "2 in all: 1 shown, 1 not");

  SetTextTranslator({});
  // The status is composed during a load, so the list is loaded again before the original wording
  // is expected.
  tasks.LoadTaskList();
  EXPECT_EQ(ui.status, "Visible windows (1), hidden windows (1), total windows (2).");
}

}  // namespace
}  // namespace tess::test
