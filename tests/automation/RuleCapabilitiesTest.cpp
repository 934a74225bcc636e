// Rules on a desktop that cannot do all they ask: which part it cannot do, said once in the
// log and on the AutoPlace page; what it can do is still done.
#include "AutomationFixture.h"
#include "automation/PreferencesPages.h"

namespace tess::test {
namespace {

// The page needs a port to be constructed, but this test looks at the log and the page's own text.
class NoStops : public StopMessagePort {
 public:
  void ShowStop(const std::string&, const std::string&) override {}
};

// The reason given with each denial is the text that later turns up in the log and on the page, so
// the tests can search for it.
CapabilitySet NoMinimiseNoTop() {
  CapabilitySet caps;
  caps.Deny(Capability::Minimise, "no minimised state").Deny(Capability::OnTop, "no on top");
  return caps;
}

TEST(UnavailableAction, NamesThePartOfTheRuleTheDesktopCannotDo) {
  struct Case {
    const char* what;
    AutoPlaceEntry rule;
    bool autoTop;
    const char* reason;
  };
  // The rules build on one another: topped adds one field to placed, and toppedClass one field to
  // topped. A different result therefore comes from that field alone.
  AutoPlaceEntry minimised;
  minimised.state = kStateMinimised;
  AutoPlaceEntry placed;
  placed.left = "10";
  AutoPlaceEntry topped = placed;
  topped.topped = 1;
  AutoPlaceEntry toppedClass = topped;
  toppedClass.kind = 1;
  const Case cases[] = {
      {"minimised", minimised, true, "no minimised state"},
      {"placed", placed, true, ""},
      {"topped", topped, true, "no on top"},
      {"topped while AutoTop is off", topped, false, ""},
      {"a class rule is never topped", toppedClass, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Topping counts as unavailable when the rule asks for it, AutoTop is on and it is a title
    // rule. Take away either of the last two and the reason is empty.
    EXPECT_EQ(UnavailableAction(c.rule, NoMinimiseNoTop(), true, c.autoTop), c.reason);
    EXPECT_EQ(UnavailableAction(c.rule, CapabilitySet::Everything()), "");
  }
}

class RuleCapabilitiesTest : public AutomationTest {};

// State 1 minimises, which this desktop denies, while the second rule needs just a move and a
// resize.
TEST_F(RuleCapabilitiesTest, TheLogSaysOnceAndThePageSaysWhyWhileTheRestIsDone) {
  desk.SetCapabilities(NoMinimiseNoTop());
  const Handle w = AddWindow("Editor", "Gedit", Rect::FromSize(100, 100, 300, 200));
  AddRule("Editor", {{"State", "1"}});
  AddRule("Placed", {{"Left", "40"}, {"Top", "50"}, {"Width", "200"}, {"Height", "100"}});
  const Handle placed = AddWindow("Placed", "Gedit", Rect::FromSize(100, 100, 300, 200));
  tasks.RefreshTaskList();
  engine.RunAutoPlace();
  // The second pass meets the same refusal again and must not repeat it in the log.
  engine.RunAutoPlace();
  const std::string log = Log();
  EXPECT_NE(log.find("Editor"), std::string::npos) << log;
  EXPECT_NE(log.find("no minimised state"), std::string::npos) << log;
  // The first and the last match are at the same place, so the text occurs once.
  EXPECT_EQ(log.find("no minimised state"), log.rfind("no minimised state")) << "said once";
  EXPECT_EQ(log.find("Placed"), std::string::npos) << "a rule it can do is not reported";
  // One rule's refusal must not stop the others in the pass.
  EXPECT_EQ(desk.WindowRect(placed), Rect::FromSize(40, 50, 200, 100));
  (void)w;

  NoStops stops;
  AutoPlacePage page{core, rules, stops};
  page.Load();
  const ListBox& sorted = rules.lstAutoPlaceSorted();
  for (int i = 0; i < sorted.Count(); ++i)
    if (sorted.Item(i).text == "Editor") page.SortedItemClicked(i);
  EXPECT_EQ(page.State().unavailable, "This desktop cannot do all of this rule: no minimised state");
  // The notice follows the choice at once, without loading the rule again; a normal state needs
  // nothing this desktop lacks.
  page.ChooseState(kStateNormal);
  EXPECT_EQ(page.State().unavailable, "");
}

}  // namespace
}  // namespace tess::test
