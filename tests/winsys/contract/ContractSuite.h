// The facade's contract: one set of cases run on every backend. A backend's test binary
// instantiates them with its driver:
//   INSTANTIATE_TEST_SUITE_P(Name, WindowSystemContract, ::testing::Values(factory), ...);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/contract/DesktopDriver.h"

namespace tess {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const Placement& p, std::ostream* os) {
  *os << "{state " << static_cast<int>(p.state) << ", ";
  PrintTo(p.normal, os);
  *os << "}";
}

}  // namespace tess

namespace tess::test {

class WindowSystemContract : public ::testing::TestWithParam<DriverFactory> {
 protected:
  void SetUp() override;
  void TearDown() override;

  WindowSystem& Ws() { return driver_->System(); }
  DesktopDriver& Driver() { return *driver_; }
  // Opens a window that the fixture destroys at the end of the case.
  Handle Open(const TestWindowSpec& spec = {});
  // Opens a normal window and moves it to the outer rectangle r.
  Handle OpenAt(const Rect& r, const std::string& title);
  bool WaitFor(const std::function<bool()>& pred) { return driver_->WaitFor(pred); }
  // a comes before b in the z-order walk (is above it); both must be in the walk.
  bool Above(Handle a, Handle b);
  bool InWalk(Handle h);
  // A rectangle well inside the screen and clear of panels, different for each n.
  Rect Spot(int n) const;
  void WaitRect(Handle h, const Rect& r);

 private:
  std::unique_ptr<DesktopDriver> driver_;
  std::vector<Handle> opened_;
};

}  // namespace tess::test
