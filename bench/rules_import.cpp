// Importing a rules file: N AutoPlace rules of nine fields each and N/4 entries in each
// exclusion list, written into an empty store and over a store that holds N other rules
// already. The files are written as the command does (parsed and checked first, then stored).
#include <benchmark/benchmark.h>

#include <string>

#include "automation/AutoPlaceRules.h"
#include "cli/RulesFile.h"
#include "operations/DisableList.h"
#include "support/BenchCore.h"
#include "winsys/fake/FakeDesktop.h"

namespace tess {
namespace {

cli::RuleSet Rules(int n, const std::string& word) {
  cli::RuleSet set;
  for (int i = 1; i <= n; ++i) {
    AutoPlaceEntry e;
    e.name = word + " " + std::to_string(i) + " - Untitled Document - Editor";
    e.kind = i % 3 == 0;
    e.state = i % 4;
    e.left = std::to_string(10 * i);
    e.top = std::to_string(5 * i);
    e.width = "640";
    set.rules.push_back(e);
  }
  for (int i = 0; i < n / 4; ++i) {
    set.minimise.push_back(word + " shell " + std::to_string(i) + ";0");
    set.hide.push_back(word + "Class" + std::to_string(i) + ";1");
  }
  return set;
}

void Import(benchmark::State& state, bool replace) {
  const int n = static_cast<int>(state.range(0));
  const cli::RuleSet wanted = Rules(n, "Rule"), other = Rules(n, "Other");
  for (auto _ : state) {
    state.PauseTiming();
    FakeDesktop desktop;
    bench::BenchCore rig(desktop, "");
    AutoPlaceRules rules(rig.core);
    if (replace && cli::WriteRuleSet(rig.core, rules, other) != cli::RulesWrite::Saved) state.SkipWithError("setting up failed");
    state.ResumeTiming();
    if (cli::WriteRuleSet(rig.core, rules, wanted) != cli::RulesWrite::Saved) state.SkipWithError("the import was refused");
  }
  state.SetComplexityN(n);
}

void BM_ImportIntoEmptyStore(benchmark::State& state) { Import(state, false); }
void BM_ImportOverRules(benchmark::State& state) { Import(state, true); }

// Exporting just after an import, as a second command right after the first does: the files
// are younger than the store's racy window. N rules, each list full (32767 entries).
void BM_ExportAfterImport(benchmark::State& state) {
  cli::RuleSet wanted = Rules(static_cast<int>(state.range(0)), "Rule");
  wanted.minimise.clear();
  wanted.hide.clear();
  for (int i = 0; i < 32767; ++i) {
    wanted.minimise.push_back("shell " + std::to_string(i) + ";0");
    wanted.hide.push_back("Class" + std::to_string(i) + ";1");
  }
  FakeDesktop desktop;
  bench::BenchCore rig(desktop, "");
  AutoPlaceRules rules(rig.core);
  if (cli::WriteRuleSet(rig.core, rules, wanted) != cli::RulesWrite::Saved) state.SkipWithError("the import was refused");
  for (auto _ : state)
    if (cli::ReadRuleSet(rig.core, rules) != wanted) state.SkipWithError("the export lost entries");
}

// One entry added to and removed from a list of 30000 (the Tools page's Add and Delete), and one
// rule added to and removed from 5000, just after an import wrote them.
void BM_AddAndRemoveInLongLists(benchmark::State& state) {
  cli::RuleSet wanted = Rules(5000, "Rule");
  wanted.minimise.clear();
  for (int i = 0; i < 30000; ++i) wanted.minimise.push_back("shell " + std::to_string(i) + ";0");
  FakeDesktop desktop;
  bench::BenchCore rig(desktop, "");
  AutoPlaceRules rules(rig.core);
  if (cli::WriteRuleSet(rig.core, rules, wanted) != cli::RulesWrite::Saved) state.SkipWithError("the import was refused");
  DisableList list(rig.settings, rig.profile, AllCommand::MinimiseAll);
  for (auto _ : state) {
    if (!list.Append("one more", kKindTitle) || !list.RemoveAt(list.Find("one more")))
      state.SkipWithError("the list refused");
    if (!rules.AddAutoPlaceEntry("one more rule")) state.SkipWithError("the rules refused");
    rules.lstAutoPlace().Select(rules.lstAutoPlace().Count() - 1);
    rules.DeleteAutoPlaceEntry();
  }
}

BENCHMARK(BM_ImportIntoEmptyStore)->Arg(100)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportOverRules)->Arg(100)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportAfterImport)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AddAndRemoveInLongLists)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tess
