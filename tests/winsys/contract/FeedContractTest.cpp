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
  Ws().TakeNewOrRenamedWindows();  // starts the count

  TestWindowSpec spec;
  spec.title = "Feed new";
  const Handle fresh = Open(spec);
  std::vector<Handle> seen;
  EXPECT_TRUE(WaitFor([&] {
    for (Handle h : Ws().TakeNewOrRenamedWindows()) seen.push_back(h);
    return Has(seen, fresh);
  }));
  EXPECT_FALSE(Has(seen, old)) << "a window that was there before is not new";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), fresh), 1);

  Driver().ClientSetsTitle(old, "Feed renamed");
  seen.clear();
  EXPECT_TRUE(WaitFor([&] {
    for (Handle h : Ws().TakeNewOrRenamedWindows()) seen.push_back(h);
    return Has(seen, old);
  }));
  EXPECT_FALSE(Has(seen, fresh));

  // A window that never reaches the manager is not reported: by the time a later one is,
  // its turn has passed.
  TestWindowSpec unmapped;
  unmapped.mapped = false;
  const Handle withdrawn = Open(unmapped);
  spec.title = "Feed later";
  const Handle later = Open(spec);
  seen.clear();
  EXPECT_TRUE(WaitFor([&] {
    for (Handle h : Ws().TakeNewOrRenamedWindows()) seen.push_back(h);
    return Has(seen, later);
  }));
  EXPECT_FALSE(Has(seen, withdrawn));
}

}  // namespace
}  // namespace tess::test
