// "Always On Top" on a real desktop: the window manager puts the shown main window above
// the others in place, without it being unmapped, and a second choice changes nothing.
#include <QAction>

#include "X11FormFixture.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

class X11TopmostTest : public X11FormTest {};

TEST_F(X11TopmostTest, AlwaysOnTopAddsTheAboveStateInPlaceAndStaysSo) {
  ShowForm();
  const Handle h = static_cast<Handle>(form.winId());
  ASSERT_FALSE(HasNetState(h, "_NET_WM_STATE_ABOVE"));
  for (int choice = 0; choice < 2; ++choice) {
    form.menus().mnuViewAlwaysOnTop->trigger();
    EXPECT_TRUE(Eventually([&] { return HasNetState(h, "_NET_WM_STATE_ABOVE"); })) << choice;
    EXPECT_EQ(static_cast<Handle>(form.winId()), h);
    EXPECT_EQ(WmState(h), "Normal") << "never withdrawn on the way";
  }
}

}  // namespace
}  // namespace tess::test
