// DesktopRevision: still while nothing happens (asking is not a change), moved by every
// change a walk would see, whoever makes it.
#include <functional>

#include "winsys/contract/ContractSuite.h"

namespace tess::test {
namespace {

TEST_P(WindowSystemContract, DesktopRevisionMovesOnlyWhenTheDesktopChanges) {
  TestWindowSpec spec;
  spec.title = "Revision one";
  const Handle one = Open(spec);
  spec.title = "Revision two";
  const Handle two = Open(spec);
  // Settled once the managing of the new windows is over: a walk and its questions leave
  // the number as it is.
  uint64_t still = 0;
  ASSERT_TRUE(WaitFor([&] {
    still = Ws().DesktopRevision();
    Ws().Snapshot(kTitle | kVisible | kRect | kClass | kPath);
    Ws().Query({one, two}, kTitle | kVisible | kRect);
    return Ws().DesktopRevision() == still;
  }));
  EXPECT_EQ(Ws().DesktopRevision(), still);

  auto movesAfter = [&](const char* what, const std::function<void()>& change) {
    const uint64_t before = Ws().DesktopRevision();
    change();
    EXPECT_TRUE(WaitFor([&] { return Ws().DesktopRevision() != before; })) << what;
  };
  movesAfter("retitled", [&] { Driver().ClientSetsTitle(one, "Revision renamed"); });
  movesAfter("moved by the user", [&] { Driver().UserMoves(one, Rect::FromSize(60, 70, 300, 200)); });
  movesAfter("unmapped", [&] { Driver().ClientWithdraws(two); });
  movesAfter("mapped", [&] {
    spec.title = "Revision three";
    Open(spec);
  });
  movesAfter("destroyed", [&] { Driver().ClientDestroys(one); });
}

}  // namespace
}  // namespace tess::test
