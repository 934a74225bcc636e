// The facade's contract, run on the real desktop (under scripts/test-desktop).
#include "winsys/contract/ContractSuite.h"
#include "winsys/x11/X11Driver.h"

namespace tess::test {

INSTANTIATE_TEST_SUITE_P(
    X11, WindowSystemContract,
    ::testing::Values(DriverFactory([] { return std::make_unique<X11Driver>(); })),
    [](const auto&) { return std::string("Xcb"); });

}  // namespace tess::test
