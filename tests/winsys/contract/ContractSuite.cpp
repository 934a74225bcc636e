/*
 * Gives each contract test its own driver, made by the factory that the suite was instantiated
 * with, and the helpers the tests share. Open notes every handle it returns, and TearDown destroys
 * those windows that still exist, so a test is free to close its own. Positions are waited for,
 * since a real window system may answer late.
 */
#include "winsys/contract/ContractSuite.h"

#include <algorithm>

namespace tess::test {

// Without this, gtest reports a failure in a program that links the suite but instantiates it for
// no driver.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowSystemContract);

void WindowSystemContract::SetUp() {
  driver_ = GetParam()();
  ASSERT_TRUE(driver_);
}

void WindowSystemContract::TearDown() {
  for (Handle h : opened_)
    if (Ws().IsWindow(h)) driver_->ClientDestroys(h);
}

Handle WindowSystemContract::Open(const TestWindowSpec& spec) {
  Handle h = driver_->OpenWindow(spec);
  // If the test has been marked as skipped, a handle of 0 is no failure.
  if (!IsSkipped()) {
    EXPECT_NE(h, 0u) << "the driver could not open " << spec.title;
  }
  opened_.push_back(h);
  return h;
}

Handle WindowSystemContract::OpenAt(const Rect& r, const std::string& title) {
  Handle h = Open({.title = title});
  Ws().MoveWindow(h, r.left, r.top, r.Width(), r.Height());
  WaitRect(h, r);
  return h;
}

bool WindowSystemContract::Above(Handle a, Handle b) {
  auto walk = Ws().TopLevelWindows();
  auto ia = std::find(walk.begin(), walk.end(), a);
  auto ib = std::find(walk.begin(), walk.end(), b);
  // The walk runs from front to back, so the earlier position is the higher window. A window
  // missing from it makes the answer false.
  return ia != walk.end() && ib != walk.end() && ia < ib;
}

bool WindowSystemContract::InWalk(Handle h) {
  auto walk = Ws().TopLevelWindows();
  return std::find(walk.begin(), walk.end(), h) != walk.end();
}

Rect WindowSystemContract::Spot(int n) const {
  // Position and size both vary with n, so no two spots are equal: n = 3 gives 231, 197 with a
  // size of 450 by 324.
  return Rect::FromSize(120 + 37 * n, 110 + 29 * n, 420 + 10 * n, 300 + 8 * n);
}

void WindowSystemContract::WaitRect(Handle h, const Rect& r) {
  EXPECT_TRUE(WaitFor([&] { return Ws().WindowRect(h) == r; }))
      << "wanted " << ::testing::PrintToString(r) << ", have "
      << ::testing::PrintToString(Ws().WindowRect(h));
}

}  // namespace tess::test
