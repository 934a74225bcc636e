// Keeping the program's windows on top: the "AlwaysOnTop" switch for dialogs and the main
// window's own "Always On Top" item.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QEvent>

#include "UiFixture.h"
#include "widgets/Topmost.h"

namespace tess::test {
namespace {

bool OnTop(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Counts the hide events of a widget: a topmost change must not hide a shown window.
struct HideCounter : QObject {
  int hides = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    return false;
  }
};

TEST(AlwaysOnTop, DialogsFollowTheSwitchAfterUpperCasingAndAreShown) {
  struct Case {
    const char* stored;  // nullptr: no value
    bool onTop;
  };
  for (const Case& c : {Case{"yes", true}, Case{"YES", true}, Case{"no", false},
                        Case{"ON", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    UiFixture f;
    if (c.stored) f.settings.Write(Setting::AlwaysOnTop, std::string(c.stored));
    QDialog dialog;
    SetStaysOnTop(dialog, !c.onTop);  // the opposite first: the call must change it
    ApplyAlwaysOnTop(dialog, f.settings);
    EXPECT_EQ(OnTop(dialog), c.onTop);
    EXPECT_TRUE(dialog.isVisible());
  }
}

TEST(AlwaysOnTop, ChangingAShownWindowKeepsItShownAndItsNativeWindow) {
  QApplication& app = TestApp();
  (void)app;
  QWidget w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const WId id = w.winId();
  HideCounter counter;
  w.installEventFilter(&counter);
  SetTopmost(w);
  EXPECT_TRUE(OnTop(w));
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  SetStaysOnTop(w, false);
  EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(counter.hides, 0);
  EXPECT_EQ(w.winId(), id);
  EXPECT_TRUE(w.isVisible());
}

TEST(AlwaysOnTop, TheViewItemIsNoSwitchAndStoresNothing) {
  UiFixture f;
  f.Load(true);
  QAction* item = f.form.menus().mnuViewAlwaysOnTop;
  EXPECT_FALSE(item->isCheckable());
  item->trigger();
  item->trigger();
  EXPECT_TRUE(f.form.Topmost());
  EXPECT_TRUE(f.form.isVisible());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(f.settings.Text(Setting::AlwaysOnTop), "");
}

}  // namespace
}  // namespace tess::test
