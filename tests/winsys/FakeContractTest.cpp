// The facade's contract, run on the fake desktop.
#include "winsys/FakeDriver.h"
#include "winsys/contract/ContractSuite.h"

namespace tess::test {

INSTANTIATE_TEST_SUITE_P(
    Fake, WindowSystemContract,
    ::testing::Values(DriverFactory([] { return std::make_unique<FakeDriver>(); })),
    [](const auto&) { return std::string("FakeDesktop"); });

}  // namespace tess::test
