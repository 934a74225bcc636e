// The heads of the desktop. The test desktops have one head, which must be the screen.
#include "winsys/contract/ContractSuite.h"

namespace tess::test {

TEST_P(WindowSystemContract, OneHeadIsTheScreenAndAskingAgainAgrees) {
  const std::vector<Monitor> heads = Ws().Monitors();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads.front().rect, Ws().ScreenRect());
  EXPECT_TRUE(heads.front().primary);
  EXPECT_EQ(Ws().Monitors(), heads);
}

}  // namespace tess::test
