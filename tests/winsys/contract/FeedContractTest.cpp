// The feed of windows that appear or are renamed, on both backends.
#include <algorithm>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

bool Has(const std::vector<Handle>& v, Handle h) { return std::find(v.begin(), v.end(), h) != v.end(); }

TEST_P(WindowSystemContract, NewAndRenamedWindowsAreReportedOnceAndOldOnesNot) {
  TestWindowSpec before;
  before.title = "Feed before";
  const Handle old = Open(before);
  Ws().TakeWindowArrivals();  // starts the count
  std::vector<Handle> appeared, renamed;
  auto take = [&] {
    WindowArrivals a = Ws().TakeWindowArrivals();
    appeared.insert(appeared.end(), a.appeared.begin(), a.appeared.end());
    renamed.insert(renamed.end(), a.renamed.begin(), a.renamed.end());
  };

  TestWindowSpec spec;
  spec.title = "Feed new";
  const Handle fresh = Open(spec);
  // Once heard, an arrival is pending (though the descriptor may not tell) until taken.
  EXPECT_TRUE(WaitFor([&] {
    Ws().ProcessEvents();
    return Ws().EventsPending();
  }));
  EXPECT_TRUE(WaitFor([&] {
    take();
    return Has(appeared, fresh);
  }));
  EXPECT_FALSE(Ws().EventsPending());
  EXPECT_FALSE(Has(appeared, old)) << "a window that was there before is not new";
  EXPECT_EQ(std::count(appeared.begin(), appeared.end(), fresh), 1);

  Driver().ClientSetsTitle(old, "Feed renamed");
  EXPECT_TRUE(WaitFor([&] {
    take();
    return Has(renamed, old);
  }));
  EXPECT_FALSE(Has(appeared, old));

  // A window that never reaches the manager is not reported: by the time a later one is,
  // its turn has passed.
  TestWindowSpec unmapped;
  unmapped.mapped = false;
  const Handle withdrawn = Open(unmapped);
  spec.title = "Feed later";
  const Handle later = Open(spec);
  EXPECT_TRUE(WaitFor([&] {
    take();
    return Has(appeared, later);
  }));
  EXPECT_FALSE(Has(appeared, withdrawn) || Has(renamed, withdrawn));
}

}  // namespace
}  // namespace tess::test
