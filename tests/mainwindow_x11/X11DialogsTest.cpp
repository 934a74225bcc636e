// The program's fixed dialogs as the window manager takes them: no minimise and no maximise
// asked for (a minimised modal box left the user locked out), closing only where the dialog
// can close. Openbox keeps minimise for every dialog whatever the hints say (the tray then
// brings a minimised modal dialog back); the others follow the hints.
#include <gtest/gtest.h>

#include "X11FormFixture.h"
#include "mainwindow/YesAllNoCancel.h"
#include "support/XClients.h"

namespace tess::test {
namespace {

TEST_F(X11FormTest, FixedDialogsAskForNoMinimiseOrMaximise) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ShowForm();
  YesAllNoCancel question(&form);
  question.SetCaption("Restore Windows on Exit");
  question.show();
  form.prompts().ShowAbout(false);
  QWidget* about = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmAbout") about = w;
  ASSERT_NE(about, nullptr);
  const bool openbox = !XProp(0, "_OB_VERSION").empty() && XProp(0, "_OB_VERSION").find("not found") == std::string::npos;
  for (QWidget* dialog : {static_cast<QWidget*>(&question), about}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    const Handle h = static_cast<Handle>(dialog->winId());
    ASSERT_TRUE(Eventually([&] { return WmState(h) == "Normal"; }));
    const bool closes = dialog == &question;
    EXPECT_NE(XProp(h, "_MOTIF_WM_HINTS").find(closes ? "= 0x3, 0x24, 0x1a" : "= 0x3, 0x4, 0xa"),
              std::string::npos)
        << XProp(h, "_MOTIF_WM_HINTS") << ": move (and close) only; border, title (and menu)";
    const std::string allowed = XProp(h, "_NET_WM_ALLOWED_ACTIONS");
    if (!openbox) {
      EXPECT_EQ(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << allowed;
    }
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
  }
  const std::string allowed = XProp(static_cast<Handle>(question.winId()), "_NET_WM_ALLOWED_ACTIONS");
  if (allowed.find("_NET_WM_ACTION_") != std::string::npos) {
    EXPECT_NE(allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << "the question can be closed";
  }
  about->close();
}

}  // namespace
}  // namespace tess::test
