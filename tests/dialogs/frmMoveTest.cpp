/*
 * Exercises the window properties dialog against a fake desktop that records every call made to
 * it. A test adds a window, loads the main window and clicks the row to select it, then opens the
 * dialog and does its checks in a callback while the dialog is up. The results are read from the
 * window's rectangle on the desktop and from the number of recorded moves, so a test can tell an
 * edit that only changes the dialog from one that moves the window.
 */
#include "dialogs/frmMove.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/DialogFixture.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

// `row` counts in the model, while the view shows its rows sorted, so the index is mapped through
// the sorting proxy first. The point is relative to the viewport, where ClickRow sends its click.
QPoint CentreOfRow(Form1& form, int row) {
  const QModelIndex shown = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(row, 0));
  return form.lvMain->CurrentItemView()->visualRect(shown).center();
}

// A plain click selects the row; with Shift or Ctrl held, it opens the properties dialog as well.
void ClickRow(Form1& form, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(form.lvMain->CurrentItemView()->viewport(), Qt::LeftButton, modifiers,
                    CentreOfRow(form, row));
}

class frmMoveTest : public ::testing::Test, public DialogFixture {
 protected:
  // A window listed and selected in the main window by a click on its line.
  Handle OpenSelected(FakeWindowSpec spec) {
    // The order matters: the window has to exist before the load lists it, and has to be listed
    // before its row can be found and clicked.
    spec.pid = 7000;
    spec.path = Program("client");
    const Handle h = desktop.AddWindow(spec);
    Load(true);
    ClickRow(form, RowOf(spec.title));
    return h;
  }
  // Unless a test says otherwise, the window is at left 10, top 20, 300 wide and 200 high; the
  // expected rectangles below build on these numbers.
  Handle OpenSelected(const std::string& title, Rect rect = Rect::FromSize(10, 20, 300, 200)) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = "Editor";
    spec.rect = rect;
    return OpenSelected(spec);
  }
  // Opens the dialog from File "&Properties..." and runs `act` inside it.
  bool WithDialog(const std::function<void(frmMove&)>& act) {
    return WhileOpen<frmMove>([this] { form.menus().mnuFileProperties->trigger(); }, act);
  }
  // Counts every move since the test began, so a test compares it with zero or with a count taken
  // earlier.
  int Moves() const {
    int n = 0;
    for (const FakeCall& c : desktop.Calls()) n += c.op == "MoveWindow";
    return n;
  }
};

TEST_F(frmMoveTest, EveryRouteOpensTheSelectedWindowWithTheAutoUpdateTimerStopped) {
  const Handle h = OpenSelected("Alpha");
  struct Route {
    const char* name;
    std::function<void()> open;
  };
  const Route routes[] = {
      {"File menu", [&] { form.menus().mnuFileProperties->trigger(); }},
      {"toolbar", [&] { form.Toolbar1->Button("Properties")->click(); }},
      {"shift+click", [&] { ClickRow(form, RowOf("Alpha"), Qt::ShiftModifier); }},
      {"ctrl+click", [&] { ClickRow(form, RowOf("Alpha"), Qt::ControlModifier); }},
  };
  // A running timer has to stop and start again; one that was off has to stay off after the dialog
  // closes.
  for (bool timerOn : {true, false})
    for (const Route& r : routes) {
      autoUpdate.SetEnabled(timerOn);
      // Starts as true, so the check below also fails if the callback never ran.
      bool timerWhileOpen = true;
      const bool opened = WhileOpen<frmMove>(r.open, [&](frmMove& d) {
        timerWhileOpen = autoUpdate.Enabled();
        EXPECT_EQ(d.Target(), h) << r.name;
        EXPECT_EQ(d.windowTitle(), "Window Properties");
        EXPECT_TRUE(d.isModal());
      });
      EXPECT_TRUE(opened) << r.name;
      EXPECT_FALSE(timerWhileOpen) << r.name;
      EXPECT_EQ(autoUpdate.Enabled(), timerOn) << r.name << " puts the timer back as it was";
    }
}

TEST_F(frmMoveTest, NothingOpensWithoutATitledSelection) {
  // The window is listed but its row is not clicked, so there is no selection to open.
  Open("Alpha");
  Load(true);
  EXPECT_FALSE(WithDialog([](frmMove&) {}));
}

TEST_F(frmMoveTest, ShowsTheWindowItsPositionItsProgramAndItsChildren) {
  FakeWindowSpec spec;
  spec.title = "Alpha";
  spec.className = "Editor";
  // The left edge of -4 and the height of 3500 lie outside what the sliders can show. The boxes
  // give the true values, while the sliders stop at 0 and 3000.
  spec.rect = Rect::FromSize(-4, 20, 808, 3500);
  const Handle h = OpenSelected(spec);
  FakeWindowSpec child;
  child.parent = h;
  child.className = "Button";
  child.title = "OK";
  desktop.AddWindow(child);
  WithDialog([&](frmMove& d) {
    EXPECT_EQ(d.lblTitle->text(), "Alpha");
    EXPECT_EQ(d.txtClass->text(), "Editor");
    EXPECT_EQ(d.txtEXE->text().toStdString(), Program("client"));
    EXPECT_TRUE(d.txtClass->isReadOnly());
    EXPECT_FALSE(d.picture1->pixmap().isNull());
    const QLineEdit* boxes[] = {d.txtLeft, d.txtTop, d.txtWidth, d.txtHeight};
    const char* values[] = {"-4", "20", "808", "3500"};
    const int sliders[] = {0, 20, 808, 3000};
    const QSlider* sliderOf[] = {d.sldLeft, d.sldTop, d.sldWidth, d.sldHeight};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(boxes[i]->text(), values[i]);
      EXPECT_EQ(sliderOf[i]->value(), sliders[i]) << "a slider shows the nearest it can";
    }
    ASSERT_EQ(d.cboDefaults->count(), 4);
    EXPECT_EQ(d.cboDefaults->itemText(3), "1280 x 1024");
    ASSERT_EQ(d.lstChildren->count(), 1);
    EXPECT_TRUE(d.lstChildren->item(0)->text().startsWith("&H"));
    EXPECT_TRUE(d.Frame1->isEnabled());
    EXPECT_EQ(Moves(), 0) << "opening moves nothing";
  });
}

TEST_F(frmMoveTest, TypingMovesTheSliderOnlyEnterOrLeavingMovesTheWindow) {
  const Handle h = OpenSelected("Alpha");
  WithDialog([&](frmMove& d) {
    d.txtWidth->setFocus();
    d.txtWidth->selectAll();
    std::vector<int> slider;
    for (char c : std::string("1x0-2.4")) {
      // Traced key by key: 1 gives 1, x changes nothing, 0 makes 10, the minus is dropped, 2 makes
      // 102, the dot is dropped and 4 makes 1024.
      QTest::keyClick(d.txtWidth, c);
      slider.push_back(d.sldWidth->value());
    }
    EXPECT_EQ(d.txtWidth->text(), "1024") << "only digits reach the box";
    EXPECT_THAT(slider, ElementsAre(1, 1, 10, 10, 102, 102, 1024));
    EXPECT_EQ(Moves(), 0);
    QTest::keyClick(d.txtWidth, Qt::Key_Return);
    EXPECT_EQ(desktop.WindowRect(h), Rect::FromSize(10, 20, 1024, 200));
    EXPECT_TRUE(d.isVisible()) << "Enter in a box is not the OK button";

    d.txtHeight->setFocus();
    d.txtHeight->setText("333");
    // Setting the text leaves the window at its old height of 200; the Tab below is what applies
    // the 333.
    EXPECT_EQ(desktop.WindowRect(h).Height(), 200);
    QTest::keyClick(d.txtHeight, Qt::Key_Tab);  // leaving the box applies it
    EXPECT_EQ(desktop.WindowRect(h), Rect::FromSize(10, 20, 1024, 333));
  });
}

TEST_F(frmMoveTest, ClearedBoxesGiveZeroOrTheWidthMessageOnly) {
  const Handle h = OpenSelected("Alpha");
  WithDialog([&](frmMove& d) {
    d.txtLeft->clear();
    d.txtLeft->setFocus();
    QTest::keyClick(d.txtLeft, Qt::Key_Return);
    // An empty left edge counts as 0 and is applied, whereas an empty width is refused.
    EXPECT_EQ(d.txtLeft->text(), "0");
    EXPECT_EQ(desktop.WindowRect(h).left, 0);

    d.txtWidth->clear();
    d.txtHeight->clear();
    const int before = Moves();
    // Enter in the left box checks the other boxes too. Width and height are both empty, but only
    // the first of them gets a message.
    QTest::keyClick(d.txtLeft, Qt::Key_Return);
    EXPECT_THAT(messages, ElementsAre("Invalid width, please re-enter a new width"));
    EXPECT_EQ(Moves(), before);
    EXPECT_TRUE(d.isVisible());
  });
}

// Pasted text passes the key filter: each bad box gets its message, nothing moves, and the
// focus is back on that box when the message has gone.
TEST_F(frmMoveTest, PastedTextGetsItsBoxsMessageAndTheFocus) {
  const Handle h = OpenSelected("Alpha");
  WithDialog([&](frmMove& d) {
    const int before = Moves();
    struct Case {
      QLineEdit* box;
      const char* pasted;
      std::string_view message;
    } cases[] = {{d.txtLeft, "abc", kInvalidLeft},
                 {d.txtTop, "1e2", kInvalidTop},
                 {d.txtWidth, "-300", kInvalidWidth},
                 {d.txtHeight, "0", kInvalidHeight}};
    for (const Case& c : cases) {
      // The good text is put back at the end of each case; otherwise the bad box would still be
      // there to be refused in the next one.
      const QString good = c.box->text();
      c.box->setFocus();
      c.box->selectAll();
      c.box->insert(c.pasted);  // as a paste does: past the key filter
      // Makes sure the whole text got into the box, so that the refusal is the dialog's own and
      // not the work of a key filter.
      ASSERT_EQ(c.box->text(), c.pasted);
      messages.clear();
      QTest::keyClick(c.box, Qt::Key_Return);
      EXPECT_THAT(messages, ElementsAre(std::string(c.message))) << c.pasted;
      EXPECT_EQ(d.focusWidget(), c.box) << c.pasted;
      c.box->setText(good);
    }
    EXPECT_EQ(Moves(), before);
    EXPECT_EQ(desktop.WindowRect(h), Rect::FromSize(10, 20, 300, 200));
  });
}

TEST_F(frmMoveTest, AStandardSizeAndASliderStepApplyAtOnce) {
  const Handle h = OpenSelected("Alpha", Rect::FromSize(30, 40, 300, 200));
  WithDialog([&](frmMove& d) {
    d.cboDefaults->setFocus();
    d.cboDefaults->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's choice.
    // Entry 1 is 800 by 600, and the window keeps its left and top.
    emit d.cboDefaults->activated(1);
    EXPECT_EQ(d.txtWidth->text(), "800");
    EXPECT_EQ(desktop.WindowRect(h), Rect::FromSize(30, 40, 800, 600));

    d.sldLeft->setFocus();
    // One page step takes the slider from 30 to 35, and the window follows without Enter.
    QTest::keyClick(d.sldLeft, Qt::Key_PageUp);
    EXPECT_EQ(d.txtLeft->text(), "35");
    EXPECT_EQ(desktop.WindowRect(h), Rect::FromSize(35, 40, 800, 600));
  });
}

TEST_F(frmMoveTest, TheFrameIsOffForAMinimisedWindowAndOutsideTheVisibleList) {
  FakeWindowSpec spec;
  spec.title = "Alpha";
  spec.minimised = true;
  OpenSelected(spec);
  WithDialog([](frmMove& d) {
    EXPECT_FALSE(d.Frame1->isEnabled());
    // Nothing disables this box by itself: in Qt a disabled frame disables the widgets inside it.
    EXPECT_FALSE(d.txtLeft->isEnabled());
    EXPECT_TRUE(d.lstChildren->isEnabled()) << "the details stay readable";
  });
}

TEST_F(frmMoveTest, EscapeCloses) {
  OpenSelected("Alpha");
  bool closed = false;
  WithDialog([&](frmMove& d) {
    QTest::keyClick(d.txtLeft, Qt::Key_Escape);
    // Noted inside the callback, while the dialog object is still there to be asked.
    closed = !d.isVisible();
  });
  EXPECT_TRUE(closed);
}

TEST_F(frmMoveTest, AWindowThatGoesWhileTheDialogIsOpenIsLeftAlone) {
  const Handle h = OpenSelected("Alpha");
  bool closed = false;
  WithDialog([&](frmMove& d) {
    // From here on the dialog's target no longer exists. Enter, an emptied height and a standard
    // size must then neither move anything nor bring up a message, although an empty height is
    // refused for a living window.
    desktop.Destroy(h);
    d.txtWidth->setText("500");
    QTest::keyClick(d.txtWidth, Qt::Key_Return);
    d.txtHeight->clear();
    QTest::keyClick(d.txtHeight, Qt::Key_Return);
    emit d.cboDefaults->activated(2);
    QTest::mouseClick(d.cmdClose, Qt::LeftButton);
    closed = !d.isVisible();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(Moves(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(frmMoveTest, AHugeOrBrokenTitleIsShownAsFarAsItFits) {
  // The second title is not valid UTF-8: the byte C3 lacks its second half, and FF and FE never
  // occur in that encoding. Its tags must be shown as they are, hence the check for plain text.
  for (const std::string& title : {std::string(100000, 'T'), std::string("caf\xC3 \xFF\xFE<b>x</b>")}) {
    // Each title gets a whole fixture of its own, so its window is the only one added and is found
    // in row 0.
    DialogFixture f;
    FakeWindowSpec spec;
    spec.title = title;
    spec.path = f.Program("client");
    f.desktop.AddWindow(spec);
    f.Load(true);
    ClickRow(f.form, 0);
    f.WhileOpen<frmMove>([&] { f.form.menus().mnuFileProperties->trigger(); }, [&](frmMove& d) {
      // The label's wanted width has to stay within the dialog even for 100000 letters, or the
      // title would stretch the window.
      EXPECT_LE(d.lblTitle->sizeHint().width(), d.width());
      EXPECT_FALSE(d.lblTitle->text().isEmpty());
      EXPECT_EQ(d.lblTitle->textFormat(), Qt::PlainText);
    });
  }
}

}  // namespace
}  // namespace tess::test
