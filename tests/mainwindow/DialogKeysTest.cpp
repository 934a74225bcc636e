// Enter presses the focused button in every dialog of the program, reached through the main
// window's own routes; a focused button that is not the default gets the press, not the default.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "UiFixture.h"
#include "mainwindow/YesAllNoCancel.h"
#include "support/TestSupport.h"
#include "winsys/fake/FakeSessionControl.h"

namespace tess::test {
namespace {

struct Pressed {
  bool found = false;
  int clicks = 0;  // of the focused button
  int others = 0;  // of any other button of the dialog
};

// Runs `open`; once a dialog titled `title` is up, focuses its button `button`, presses `key`
// on it, and closes the dialog if it is still there.
Pressed PressOnButton(const std::function<void()>& open, const QString& title,
                      const QString& button, Qt::Key key = Qt::Key_Return) {
  Pressed p;
  QTimer poll;
  poll.setInterval(5);
  int ticks = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (++ticks > 400) {  // never came: whatever modal dialog is up goes, so the test ends
      poll.stop();
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "came instead: " << modal->windowTitle().toStdString();
        modal->reject();
      }
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (!dialog || !dialog->isVisible() || dialog->windowTitle() != title) continue;
      poll.stop();
      p.found = true;
      QPointer<QDialog> guard(dialog);
      QPushButton* target = nullptr;
      std::vector<QMetaObject::Connection> counted;
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (!b->isVisible()) continue;
        if (b->text() == button) target = b;
        else counted.push_back(QObject::connect(b, &QPushButton::clicked, [&p] { ++p.others; }));
      }
      if (target) {
        counted.push_back(QObject::connect(target, &QPushButton::clicked, [&p] { ++p.clicks; }));
        QApplication::setActiveWindow(dialog);
        target->setFocus();
        QTest::keyClick(target, key);
      }
      for (auto& c : counted) QObject::disconnect(c);
      if (guard && guard->isVisible()) guard->reject();
      return;
    }
  });
  poll.start();
  open();
  WaitUntil([&] {
    QCoreApplication::processEvents();
    return p.found || !poll.isActive();
  });
  return p;
}

class DialogKeysTest : public ::testing::Test, public UiFixture {
 protected:
  DialogKeysTest() {
    form.AttachAutomation(automation);
    Load(true);
    form.SetSessionControl(&session);
    form.SetUnloadHandler([] { return false; });
  }
  // The window lets go of the automation before it goes.
  ~DialogKeysTest() override {
    form.Detach();
    core.fitWindow = nullptr;
  }
  FakeSessionControl session;
  Automation automation{core, tasks, ScreenSize{1024, 768}};
};

TEST_F(DialogKeysTest, EnterPressesTheFocusedButtonInEveryDialog) {
  const MainMenus& m = form.menus();
  Open("Some window");
  tasks.RefreshTaskList();
  form.lvMain_ItemClick(RowOf("Some window"));
  struct Case {
    QAction* route;
    const char* title;
    const char* button;
  };
  const Case cases[] = {
      {m.mnuHelpAbout, "About Tessellon", "OK"},
      {m.mnuFileRun, "Run...", "Cancel"},  // OK is the default
      {m.mnuFileProperties, "Window Properties", "OK"},
      {m.mnuToolsShutDown, "Tessellon95", "&No"},
      {m.mnuViewPref[0], "Preferences", "&Cancel"},  // OK is the default
      {m.mnuFileNew, "Tessellon Wizard", "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      const Pressed p = PressOnButton([&] { c.route->trigger(); }, c.title, c.button, key);
      EXPECT_TRUE(p.found);
      EXPECT_EQ(p.clicks, 1);
      EXPECT_EQ(p.others, 0);
    }
  }
  EXPECT_TRUE(session.calls.empty()) << "Enter on No powers nothing off";
  const Pressed yes = PressOnButton([&] { m.mnuToolsShutDown->trigger(); }, "Tessellon95", "&Yes");
  EXPECT_EQ(yes.clicks, 1);
  EXPECT_EQ(session.calls, std::vector<std::string>{"PowerOff"});
}

// The question offering hidden windows back has no default button: only the focused one
// answers, by Enter as by Space.
TEST_F(DialogKeysTest, EnterAnswersTheRestoreQuestionWithTheFocusedButtonOnly) {
  YesAllNoCancel question(&form);
  const char* captions[] = {"&Yes", "Yes To &All", "&No", "&Cancel"};
  for (int i = 0; i < 4; ++i) question.SetButtonCaption(i, captions[i]);
  question.SetCaption("Restore Windows on Exit");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(captions[i]);
    int answer = kAnswerNone;
    const Pressed p = PressOnButton([&] { answer = question.Ask(); }, "Restore Windows on Exit", captions[i]);
    EXPECT_EQ(p.clicks, 1);
    EXPECT_EQ(p.others, 0);
    EXPECT_EQ(answer, i);
  }
}

}  // namespace
}  // namespace tess::test
