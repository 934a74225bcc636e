// The facade's contract on a headless KWin, for the cases its capabilities allow (the rest
// are filtered out where the test is registered).
#include "KWinDriver.h"
#include "winsys/contract/ContractSuite.h"

namespace tess::test {

INSTANTIATE_TEST_SUITE_P(
    KWin, WindowSystemContract,
    ::testing::Values(DriverFactory([]() -> std::unique_ptr<DesktopDriver> {
      if (!KWinRuns()) return nullptr;
      return std::make_unique<KWinDriver>();
    })),
    [](const auto&) { return std::string("KWin"); });

}  // namespace tess::test
