// The restore question as the user meets it: captions, and every answer by the keyboard.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "UiFixture.h"
#include "mainwindow/YesAllNoCancel.h"

namespace tess::test {
namespace {

// Shows the question modally and presses the keys once it waits; the answer it gave.
int AnswerWith(YesAllNoCancel& d, std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  d.SetOnShown([&d, keys] {
    QApplication::setActiveWindow(&d);  // mnemonics are shortcuts of the active window
    for (auto [key, modifiers] : keys) {
      if (!d.isVisible()) return;
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
      QTest::keyClick(target, key, modifiers);
    }
    if (d.isVisible()) d.reject();  // nothing answered: closed without a button
  });
  return d.Ask();
}

TEST(YesAllNoCancel, EveryAnswerByTheKeyboardAndNoneByReturnWithoutAFocusedButtonOrByEscape) {
  TestApp();
  YesAllNoCancel d;
  const char* captions[] = {"&Yes", "Yes To &All", "&No", "&Cancel"};
  for (int i = 0; i < 4; ++i) d.SetButtonCaption(i, captions[i]);
  d.SetCaption("Restore Windows on Exit");
  d.SetMessage("Do you want to restore <b>Rule*</b>?");
  EXPECT_EQ(d.windowTitle(), "Restore Windows on Exit");
  EXPECT_EQ(d.lblMessage->textFormat(), Qt::PlainText);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(d.cmdYes(i)->isDefault());
    EXPECT_FALSE(d.cmdYes(i)->autoDefault());
  }
  const Qt::Key letters[] = {Qt::Key_Y, Qt::Key_A, Qt::Key_N, Qt::Key_C};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.cmdYes(i)->shortcut(), QKeySequence(Qt::ALT | letters[i])) << captions[i];
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys(i, {Qt::Key_Tab, Qt::NoModifier});
    keys.push_back({Qt::Key_Space, Qt::NoModifier});
    EXPECT_EQ(AnswerWith(d, keys), i) << captions[i];
  }
  d.SetOnShown([&d] {
    d.setFocus();  // no button has the focus
    QTest::keyClick(&d, Qt::Key_Return);
    if (d.isVisible()) d.reject();
  });
  EXPECT_EQ(d.Ask(), kAnswerNone);
  EXPECT_EQ(AnswerWith(d, {{Qt::Key_Escape, Qt::NoModifier}}), kAnswerNone);
}

TEST(YesAllNoCancel, AnEmptyCaptionHidesItsButton) {
  TestApp();
  YesAllNoCancel d;
  d.SetButtonCaption(1, "Yes To &All");
  d.SetButtonCaption(3, "");
  d.show();
  EXPECT_TRUE(d.cmdYes(1)->isVisible());
  EXPECT_FALSE(d.cmdYes(3)->isVisible());
  EXPECT_EQ(d.cmdYes(1)->text(), "Yes To &All");
}

}  // namespace
}  // namespace tess::test
