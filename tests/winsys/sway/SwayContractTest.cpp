// The facade's contract on headless sway, for the cases its capabilities allow (the rest are
// filtered out where the test is registered).
#include "winsys/contract/ContractSuite.h"
#include "winsys/sway/SwayDriver.h"

namespace tess::test {

INSTANTIATE_TEST_SUITE_P(
    Sway, WindowSystemContract,
    ::testing::Values(DriverFactory([]() -> std::unique_ptr<DesktopDriver> {
      if (!SwayRuns()) return nullptr;
      return std::make_unique<SwayDriver>();
    })),
    [](const auto&) { return std::string("Sway"); });

}  // namespace tess::test
