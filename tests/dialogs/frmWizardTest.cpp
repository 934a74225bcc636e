/*
 * Drives the wizard through its real buttons, boxes and keys, over a desktop, settings and rule
 * store that the test base supplies. A test first sets up windows and settings, then opens the
 * wizard and acts on it in a callback while it is open. What the wizard left behind, such as rule
 * names, INI fields and settings, is mostly checked after the callback has ended. Two fixture
 * members carry the talk with the user: `messages` collects what was shown and `answer` decides
 * the reply, so loops set or clear them at the start of each round.
 */
#include "dialogs/frmWizard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <sys/stat.h>

#include "dialogs/DialogFixture.h"
#include "automation/PreferencesPages.h"
#include "store/AtomicFile.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

class frmWizardTest : public ::testing::Test, public DialogFixture {
 protected:
  frmWizardTest() { Load(true); }

  // The window belongs to the program "client", which the wizard's list accepts. With `mapped`
  // false it is a hidden window, which the list leaves out.
  Handle Window(const std::string& title, const std::string& className, Rect rect,
                bool mapped = true) {
    FakeWindowSpec spec;
    spec.title = title;
    spec.className = className;
    spec.rect = rect;
    spec.path = Program("client");
    spec.mapped = mapped;
    const Handle h = desktop.AddWindow(spec);
    tasks.RefreshTaskList();
    return h;
  }
  // File "&New...", and `act` inside the wizard.
  bool WithWizard(const std::function<void(frmWizard&)>& act) {
    // The menu action opens the wizard modally, so `act` runs inside that call. Results leave
    // through captured locals, which the test reads afterwards.
    return WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, act);
  }
  // One key event per character, so that the box's own key filter sees each of them; setText would
  // go round it.
  static void Type(QWidget* box, const std::string& keys) {
    for (char c : keys) QTest::keyClick(box, c);
  }
  // Matches by the start of the title, so "WWWW" finds an entry of thousands of letters. A failed
  // ASSERT here leaves only this helper, and the calling test goes on.
  static void Pick(frmWizard& w, const QString& title) {
    const int index = w.Combo1->findText(title, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << title.left(40).toStdString();
    w.Combo1->setCurrentIndex(index);
    // Qt emits activated() only for a choice by the user, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit w.Combo1->activated(index);
  }
  static std::vector<std::string> Items(const QComboBox* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
    return out;
  }
  std::vector<std::string> Slots() {
    std::vector<std::string> out;
    // Stored rules are numbered from 1 up to and including StoredCount(), and the names come out
    // in that order.
    for (int k = 1; k <= automation.rules.StoredCount(); ++k)
      out.push_back(automation.rules.StoredName(k));
    return out;
  }
};

// Four rounds: both routes, each with the timer on and off. The wizard must put back the state it
// found: a timer that was off stays off afterwards.
TEST_F(frmWizardTest, FileNewAndTheNewButtonOpenItModalWithTheAutoUpdateTimerStopped) {
  const std::function<void()> routes[] = {[&] { form.menus().mnuFileNew->trigger(); },
                                          [&] { form.Toolbar1->Button("New")->click(); }};
  for (bool timerOn : {true, false})
    for (const auto& route : routes) {
      autoUpdate.SetEnabled(timerOn);
      // Starts as false, so a wizard that never opened fails the check below as well.
      bool stopped = false;
      EXPECT_TRUE(WhileOpen<frmWizard>(route, [&](frmWizard& w) {
        stopped = !autoUpdate.Enabled();
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(w.windowTitle(), "Tessellon Wizard");
      }));
      EXPECT_TRUE(stopped);
      EXPECT_EQ(autoUpdate.Enabled(), timerOn);
    }
}

TEST_F(frmWizardTest, OpensOnTheWelcomePageWithItsTextsAndChoices) {
  WithWizard([&](frmWizard& w) {
    EXPECT_EQ(w.CurrentPage(), 1);
    // CurrentPage() counts from 1 and the stacked widget from 0, so page 1 is index 0.
    EXPECT_EQ(w.pages->currentIndex(), 0);
    EXPECT_FALSE(w.cmdBack->isEnabled());
    EXPECT_TRUE(w.cmdNext->isEnabled());
    EXPECT_FALSE(w.cmdFinish->isEnabled());
    EXPECT_TRUE(w.cmdCancel->isEnabled());
    EXPECT_TRUE(w.Label0->text().startsWith(
        "Welcome to the Tessellon wizard. This wizard adds new items to the AutoPlace list.\n\nFrom"));
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_TRUE(w.optCaptionClass[0]->isChecked());
    // The first entry fixes the tuple type and the bare braces after it convert to it. Each row
    // gives a list, the text selected at the start and the number of choices.
    for (auto [list, first, count] : {std::tuple{w.lstTopped, "UnTopped", 2},
                                      {w.lstVisible, "Visible", 2}, {w.lstState, "Normal", 4}}) {
      EXPECT_EQ(list->currentItem()->text(), first);
      EXPECT_EQ(list->count(), count);
      EXPECT_FALSE(list->toolTip().isEmpty());
    }
    EXPECT_EQ(w.lstState->item(3)->text(), "Close");
    EXPECT_TRUE(w.txtLeft->text().isEmpty());
  });
}

// The tick is written when the box is clicked, not at Finish, so Cancel doesn't take it back.
TEST_F(frmWizardTest, TickingTheWelcomeBoxIsStoredEvenOnCancelAndThenThePageIsLeftOut) {
  WithWizard([&](frmWizard& w) {
    w.Check1->click();
    w.cmdCancel->click();
  });
  EXPECT_EQ(settings.Text(Setting::ShowWizardWelcome), "NO");
  EXPECT_TRUE(Slots().empty());
  // monostate means the setting holds no value at all, which is stricter than a stored count of 0.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.Raw(Setting::TotalToAutoPlace)))
      << "nothing else written";

  // Written in small letters this time: the wizard must take "no" just as it takes the "NO" it
  // stores itself.
  settings.Write(Setting::ShowWizardWelcome, "no");
  WithWizard([&](frmWizard& w) {
    EXPECT_EQ(w.CurrentPage(), 2);
    // Page 2 is the first page now, so there is nothing to go back to.
    EXPECT_FALSE(w.cmdBack->isEnabled());
  });
}

TEST_F(frmWizardTest, PagesGoForwardAndBackButNeverBackToTheWelcome) {
  WithWizard([&](frmWizard& w) {
    w.cmdNext->click();
    EXPECT_EQ(w.CurrentPage(), 2);
    // Page 2 is still without a name here, so Next shows a message and stays. Once a name is
    // typed, the same button moves on.
    w.cmdNext->click();
    EXPECT_THAT(messages, ElementsAre("Please choose a window from the list, or type in your own value"));
    EXPECT_EQ(w.CurrentPage(), 2);
    w.Combo1->setEditText("Editor");
    // Starting from page 2, three clicks reach page 5, the last one. Finish is already on at page
    // 3, so the later pages may be skipped.
    for (int page : {3, 4, 5}) {
      w.cmdNext->click();
      EXPECT_EQ(w.CurrentPage(), page);
      EXPECT_TRUE(w.cmdBack->isEnabled());
      EXPECT_TRUE(w.cmdFinish->isEnabled());
    }
    EXPECT_FALSE(w.cmdNext->isEnabled());
    for (int page : {4, 3, 2}) {
      w.cmdBack->click();
      EXPECT_EQ(w.CurrentPage(), page);
      EXPECT_TRUE(w.cmdNext->isEnabled());
    }
    EXPECT_FALSE(w.cmdBack->isEnabled());
    // Finish follows the name as it is edited: emptying the box turns it off at once, without a
    // page change.
    w.Combo1->setEditText("");
    EXPECT_FALSE(w.cmdFinish->isEnabled()) << "no name, no Finish";
  });
}

TEST_F(frmWizardTest, TheListHoldsTheVisibleWindowsOfOtherProgramsAndAStarAtAnEndDisablesTheOptions) {
  Window("Editor", "Edit", Rect::FromSize(0, 0, 100, 100));
  Window("Hidden one", "Edit", Rect::FromSize(0, 0, 100, 100), false);
  // Differs from the other windows by its process and its program, and it is mapped. Being hidden
  // can't be the reason it is missing from the list.
  FakeWindowSpec own;
  own.title = "Our own";
  own.pid = 1;
  own.path = Program("tessellon95");
  desktop.AddWindow(own);
  WithWizard([&](frmWizard& w) {
    EXPECT_THAT(Items(w.Combo1), ElementsAre("Editor"));
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    struct Case {
      const char* text;
      bool enabled;
    };
    // A star counts only as the first or last character. The order matters: the two disabling
    // texts come first, so "Ed*tor" also shows that the options come back on.
    for (const Case& c : {Case{"*Editor", false}, {"Editor*", false}, {"Ed*tor", true}, {"", true}}) {
      w.Combo1->setEditText(c.text);
      EXPECT_EQ(w.optCaptionClass[0]->isEnabled(), c.enabled) << c.text;
      EXPECT_EQ(w.optCaptionClass[1]->isEnabled(), c.enabled) << c.text;
    }
  });
}

// On a desktop 800 wide, a window at 400 starts half way across the picture. Were the picture 200
// pixels wide, the scale would be 0.25, and the 200 by 300 window would be drawn at x 100, 50 wide
// and 75 high.
TEST_F(frmWizardTest, PickingATitleFillsTheBoxesAndThePictureAndTheClassOptionTakesItsClass) {
  desktop.SetScreen(800, 600);
  Window("Editor", "Edit", Rect::FromSize(400, 100, 200, 300));
  Window("On top", "Top", Rect::FromSize(0, 0, 50, 50));  // the class search passes over the topmost
  WithWizard([&](frmWizard& w) {
    Pick(w, "Editor");
    EXPECT_EQ(w.txtLeft->text(), "400");
    EXPECT_EQ(w.txtTop->text(), "100");
    EXPECT_EQ(w.txtWidth->text(), "200");
    EXPECT_EQ(w.txtHeight->text(), "300");
    const double scale = w.Scale();
    EXPECT_DOUBLE_EQ(scale, static_cast<double>(w.screenPicture->width()) / 800);
    EXPECT_NEAR(w.imgResize->x(), w.screenPicture->width() / 2.0, 0.5) << "half way across";
    EXPECT_NEAR(w.imgResize->width(), 200 * scale, 0.5);
    EXPECT_NEAR(w.imgResize->height(), 300 * scale, 0.5);

    // The class option replaces the picked title with the class of its window. The change goes one
    // way, as the next click shows.
    w.optCaptionClass[1]->click();
    EXPECT_EQ(w.Combo1->currentText(), "Edit");
    w.optCaptionClass[0]->click();
    EXPECT_EQ(w.Combo1->currentText(), "Edit") << "the title does not come back";
    // No window has this title, so there is no class to take and the text must stay as typed.
    w.Combo1->setEditText("Typed by hand");
    w.optCaptionClass[1]->click();
    EXPECT_EQ(w.Combo1->currentText(), "Typed by hand");
  });
}

TEST_F(frmWizardTest, TheBoxesKeysAndWhatTheyDoToThePicture) {
  desktop.SetScreen(800, 600);
  WithWizard([&](frmWizard& w) {
    const int middle = w.screenPicture->width() / 2;
    w.txtLeft->setFocus();
    // The letter and the point are refused while typing, so the five keys leave "400". That is
    // half of 800, which puts the picture in the middle after Enter.
    Type(w.txtLeft, "4x0.0");
    EXPECT_EQ(w.txtLeft->text(), "400");
    QTest::keyClick(w.txtLeft, Qt::Key_Return);
    EXPECT_NEAR(w.imgResize->x(), middle, 1);

    // A minus typed into a filled box flips the sign of the whole number, even with the cursor at
    // its end: 120 becomes -120, and a second minus gives 120 again.
    w.txtLeft->setText("120");
    QTest::keyClick(w.txtLeft, '-');
    EXPECT_EQ(w.txtLeft->text(), "-120");
    QTest::keyClick(w.txtLeft, '-');
    EXPECT_EQ(w.txtLeft->text(), "120");
    w.txtTop->clear();
    QTest::keyClick(w.txtTop, '-');
    EXPECT_EQ(w.txtTop->text(), "-") << "typed into an empty box";
    QTest::keyClick(w.txtTop, Qt::Key_Return);  // a lone minus leaves the picture

    w.txtWidth->setFocus();
    Type(w.txtWidth, "300");
    QTest::keyClick(w.txtWidth, Qt::Key_Return);
    const int width = w.imgResize->width();
    EXPECT_NEAR(width, 300 * w.Scale(), 0.5);
    w.txtWidth->clear();
    // The fifth key is dropped, leaving 2500. That is wider than the 800 pixel desktop, so Enter
    // must leave the picture at the width drawn for 300.
    Type(w.txtWidth, "25000");
    EXPECT_EQ(w.txtWidth->text(), "2500") << "four characters at most";
    QTest::keyClick(w.txtWidth, '-');
    EXPECT_EQ(w.txtWidth->text(), "2500") << "no sign in a size";
    QTest::keyClick(w.txtWidth, Qt::Key_Return);
    EXPECT_EQ(w.imgResize->width(), width) << "out of the picture's range";
    EXPECT_TRUE(w.isVisible()) << "Enter in a box presses no button";
  });
}

TEST_F(frmWizardTest, DroppingThePictureOnTheScreenCornerGivesZeroAndZero) {
  desktop.SetScreen(800, 600);
  WithWizard([&](frmWizard& w) {
    w.Combo1->setEditText("Editor");
    // Three clicks lead from the welcome to page 4; the name is typed beforehand because page 2
    // doesn't let go without one.
    w.cmdNext->click();
    w.cmdNext->click();
    w.cmdNext->click();
    ASSERT_EQ(w.CurrentPage(), 4);
    for (auto [box, text] : {std::pair{w.txtLeft, "400"}, {w.txtTop, "300"}, {w.txtWidth, "200"},
                             {w.txtHeight, "100"}})
      box->setText(text);
    // Called directly because setText alone is no key press; it moves the picture to where the
    // boxes say before the drag starts.
    w.PlaceWindowPicture();
    const QPoint grab(3, 2);
    QTest::mousePress(w.imgResize, Qt::LeftButton, {}, grab);
    // The picture's corner lands at the drop point less the grab point: (3, 2) - (3, 2) = (0, 0).
    // A mouse position is relative to the widget that gets the event, so the spot on the screen
    // picture is mapped to the dragged one.
    QTest::mouseRelease(w.imgResize, Qt::LeftButton, {}, w.imgResize->mapFrom(w.screenPicture, grab));
    EXPECT_EQ(w.imgResize->pos(), QPoint(0, 0));
    EXPECT_EQ(w.txtLeft->text(), "0");
    EXPECT_EQ(w.txtTop->text(), "0");
    EXPECT_EQ(w.txtWidth->text(), "200") << "a drag never sizes";

    // Dropped on the picture itself, ten picture pixels further right.
    QTest::mousePress(w.imgResize, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(w.imgResize, Qt::LeftButton, {}, grab + QPoint(10, 0));
    EXPECT_EQ(w.imgResize->x(), 10);
    // Picture pixels are turned back into desktop pixels and rounded to two decimals. At a scale
    // of 0.25, for example, 10 becomes 40; at 0.3 it becomes 33.33.
    EXPECT_DOUBLE_EQ(w.txtLeft->text().toDouble(), std::round(10 / w.Scale() * 100) / 100);
    // Released outside the screen picture: nothing changes.
    QTest::mousePress(w.imgResize, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(w.imgResize, Qt::LeftButton, {}, w.imgResize->mapFrom(w.screenPicture, QPoint(-20, -20)));
    EXPECT_EQ(w.imgResize->x(), 10);
  });
}

TEST_F(frmWizardTest, TheScreenPictureDrawsTheWholeDesktopWithItsHeads) {
  // QRgb is alpha, red, green, blue; the leading ff makes each colour opaque, as the pixels of the
  // grabbed image are.
  const QRgb teal = 0xff008080, grey = 0xff808080, titleBar = 0xff000080;
  auto picture = [](frmWizard& w) { return w.screenPicture->grab().toImage(); };
  // Each head is a child frame whose object name starts with "head_". With a single monitor there
  // are none, and the picture itself stands for the screen.
  auto heads = [](frmWizard& w) { return w.screenPicture->findChildren<QFrame*>(QRegularExpression("^head_")); };
  desktop.SetScreen(800, 600);
  WithWizard([&](frmWizard& w) {
    EXPECT_TRUE(heads(w).isEmpty());
    const QImage one = picture(w);
    EXPECT_EQ(one.pixel(one.width() - 1, one.height() - 1), teal) << "one head: the whole picture is the screen";
  });

  // The heads stand side by side, 1024 + 1280 = 2304 wide, with the right one 256 lower at the
  // bottom. The picture must leave a gap under the left head.
  desktop.SetMonitors({{Rect::FromSize(0, 0, 1024, 768), true}, {Rect::FromSize(1024, 0, 1280, 1024), false}});
  Window("Editor", "Edit", Rect::FromSize(1500, 200, 400, 300));
  WithWizard([&](frmWizard& w) {
    Pick(w, "Editor");
    for (int page = 0; page < 3; ++page) w.cmdNext->click();
    ASSERT_EQ(w.CurrentPage(), 4);
    const double scale = w.Scale();
    EXPECT_DOUBLE_EQ(scale, static_cast<double>(w.screenPicture->width()) / 2304) << "the whole desktop's width";
    // Turns a desktop position into the nearest picture pixel, with one scale for both directions.
    auto at = [&](int x, int y) { return QPoint(std::lround(x * scale), std::lround(y * scale)); };
    EXPECT_EQ(heads(w).size(), 2);
    EXPECT_EQ(w.imgResize->pos(), at(1500, 200));
    const QImage two = picture(w);
    EXPECT_EQ(two.pixel(at(512, 384)), teal) << "the left head";
    EXPECT_EQ(two.pixel(at(1300, 900)), teal) << "the right head, below the left one's bottom";
    // The left head ends at 768 and the desktop at 1024, so y 900 is inside the picture but on no
    // head.
    EXPECT_EQ(two.pixel(at(512, 900)), grey) << "below the left head no head shows";
    EXPECT_NE(two.pixel(at(1024, 384)), teal) << "an edge between the heads";
    // The window spans x 1500 to 1900 and starts at y 200. The point is taken two picture pixels
    // further down, past its top edge.
    EXPECT_EQ(two.pixel(at(1700, 200) + QPoint(0, 2)), titleBar) << "the window's picture lies over the head";
  });
}

TEST_F(frmWizardTest, FinishWritesANewRuleAndTheSummaryShowedIt) {
  WithWizard([&](frmWizard& w) {
    w.cmdNext->click();
    w.Combo1->setEditText("Editor - *");
    w.cmdNext->click();
    // The second row of the list, which is stored as "1" in the Topped field.
    w.lstTopped->setCurrentRow(1);
    w.cmdNext->click();
    w.txtWidth->setText("2500");
    w.cmdNext->click();
    const QString shown = w.lblFinish->text();
    EXPECT_TRUE(shown.startsWith("Window name:-         Editor - *\n\nWindow Attributes:-   Normal\n"));
    // The height was left empty, so its label ends the summary with nothing behind it. The 34
    // blanks are the indent that lines it up with the other values.
    EXPECT_TRUE(shown.endsWith(QString(34, ' ') + "Height: "));
    w.cmdFinish->click();
    EXPECT_FALSE(w.isVisible()) << "Finish closes the wizard";
  });
  EXPECT_THAT(Slots(), ElementsAre("Editor - *"));
  EXPECT_EQ(Ini("Editor - *", "Width"), "2500");
  EXPECT_EQ(Ini("Editor - *", "Topped"), "1");
  // The title option was left as it opened, so the name is stored as a title and not as a class.
  EXPECT_EQ(Ini("Editor - *", "Class"), "0");
  // The list held in memory must have the rule too, not just the stored settings.
  EXPECT_EQ(automation.rules.lstAutoPlace().Count(), 1);
}

TEST_F(frmWizardTest, FinishOnAnExistingNameAsksFirst) {
  // With AutoPlace on, Finish has only the overwrite question to ask, so exactly one message is
  // expected below.
  settings.Write(Setting::AutoPlace, "ON");
  automation.rules.AddAutoPlaceEntry("Editor");
  automation.rules.WriteField("Editor", "Left", "5");
  // No comes first, while the stored Left is still 5; the Yes round then overwrites it with 77.
  for (auto [answer, closes, left] : {std::tuple{QMessageBox::No, false, "5"}, {QMessageBox::Yes, true, "77"}}) {
    // The loop's `answer` hides the fixture's member of that name, hence this->.
    this->answer = answer;
    messages.clear();
    bool open = false;
    WithWizard([&](frmWizard& w) {
      w.cmdNext->click();
      w.Combo1->setEditText("Editor");
      w.cmdNext->click();
      w.cmdNext->click();
      w.txtLeft->setText("77");
      w.cmdFinish->click();
      open = w.isVisible();
      if (open) {
        EXPECT_EQ(w.CurrentPage(), 4) << "No keeps the page";
      }
    });
    EXPECT_EQ(open, !closes);
    EXPECT_THAT(messages, ElementsAre(std::string(kOverwriteRule)));
    EXPECT_EQ(Ini("Editor", "Left"), left);
    // Overwriting reuses the slot: the name is there once after both answers.
    EXPECT_THAT(Slots(), ElementsAre("Editor"));
  }
}

// Enter is Next, and Finish once there is no Next; the buttons have mnemonics; Escape is
// Cancel; the focus is always on a control that shows and takes it.
TEST_F(frmWizardTest, TheKeyboardTakesTheWizardToFinish) {
  // Keeps Finish from offering to turn AutoPlace on, which would put a message box between the
  // keys.
  settings.Write(Setting::AutoPlace, "ON");
  ASSERT_TRUE(WithWizard([&](frmWizard& w) {
    // Joined into one string to check four captions at once. Cancel has no mnemonic, as Escape
    // serves for it.
    EXPECT_EQ(w.cmdBack->text() + w.cmdNext->text() + w.cmdFinish->text() + w.cmdCancel->text(),
              "<< &Back&Next >>&FinishCancel");
    // A focus widget that is hidden or disabled would swallow the next key, and the keyboard user
    // would be stuck.
    auto focusShows = [&] {
      QWidget* f = w.focusWidget();
      return f && f->isVisible() && f->isEnabled() && f->focusPolicy() != Qt::NoFocus;
    };
    QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_EQ(w.CurrentPage(), 2);
    EXPECT_TRUE(focusShows());
    QTest::keyClicks(w.Combo1->lineEdit(), "Typed");
    QTest::keyClick(w.Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), 3);
    EXPECT_TRUE(focusShows());
    // Qt matches shortcuts such as Alt+N only in the active window, so the wizard must be that
    // before mnemonics are tried.
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(QApplication::activeWindow(), &w);
    // A mnemonic clicks its button as the button shows it pressed: a moment later.
    QTest::keyClick(w.focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.CurrentPage() == 4; }));
    QTest::keyClick(w.focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.CurrentPage() == 3; }));
    // Two Enters lead from page 3 to page 5. The focus widget is asked for again each time,
    // because a page change may have moved the focus.
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), 5);
    EXPECT_FALSE(w.cmdNext->isEnabled());
    EXPECT_TRUE(focusShows()) << "not on the Next button that went off";
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible()) << "Enter on the last page is Finish";
  }));
  EXPECT_THAT(Slots(), ElementsAre("Typed"));

  ASSERT_TRUE(WithWizard([&](frmWizard& w) {
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  }));
  EXPECT_THAT(Slots(), ElementsAre("Typed"));
}

// Finish while the settings files refuse the new rule (no Preferences open to say it): the
// user is told, the wizard stays open with what was chosen, and both files are as they were,
// whichever of them refused.
TEST_F(frmWizardTest, FinishThatCannotBeSavedSaysSoAndStaysOpen) {
  settings.Write(Setting::AutoPlace, "ON");
  // Gives the INI file some content, so that a save that emptied or rewrote it would show in the
  // comparison.
  profile.WriteINIString("Kept", "Left", "1", profile.INIFile());
  // Both files are read after the set-up and before the first refusal; every round must end with
  // these same bytes.
  const std::string reg = ReadFile(dir.File("user.reg")), ini = Ini();
  for (const std::string& refusing : {std::string("every write"), dir.File("user.reg"), profile.INIFile()}) {
    SCOPED_TRACE(refusing);
    messages.clear();
    bool open = false;
    WithWizard([&](frmWizard& w) {
      w.cmdNext->click();
      w.Combo1->setEditText("Refused rule");
      w.cmdNext->click();
      // The first round fails each write at its Create step; the other two make just one of the
      // two files read-only.
      if (refusing == "every write") SetWriteFaultForTesting([](WriteStep step) { return step == WriteStep::Create; });
      else ::chmod(refusing.c_str(), 0444);
      w.cmdFinish->click();
      // The fault and the file mode are undone while the wizard is still open, so they can't reach
      // the next round or the clean-up.
      SetWriteFaultForTesting(nullptr);
      if (refusing != "every write") ::chmod(refusing.c_str(), 0644);
      open = w.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_THAT(messages, ElementsAre(std::string(kChangeNotSaved)));
    // Neither the stored rules nor the list in memory may keep the refused rule.
    EXPECT_THAT(Slots(), ElementsAre());
    EXPECT_EQ(automation.rules.lstAutoPlace().Count(), 0);
    EXPECT_EQ(ReadFile(dir.File("user.reg")), reg);
    EXPECT_EQ(Ini(), ini);
  }
}

TEST_F(frmWizardTest, FinishWhileAutoPlaceIsOffOffersToTurnItOn) {
  for (auto [reply, stored] : {std::pair{QMessageBox::No, "<none>"}, {QMessageBox::Yes, "ON"}}) {
    answer = reply;
    messages.clear();
    // Each round has its own name; with the same one, the second would ask about overwriting as
    // well.
    const char* name = reply == QMessageBox::Yes ? "Yes rule" : "No rule";
    WithWizard([&](frmWizard& w) {
      w.cmdNext->click();
      w.Combo1->setEditText(name);
      w.cmdNext->click();
      w.cmdFinish->click();
    });
    EXPECT_THAT(messages, ElementsAre(kTurnAutoPlaceOn));
    EXPECT_EQ(IsEmpty(settings.Raw(Setting::AutoPlace)) ? std::string("<none>") : settings.Upper(Setting::AutoPlace),
              stored);
  }
  EXPECT_TRUE(autoPlace.enabled) << "the AutoPlace timer runs";
}

TEST_F(frmWizardTest, HugeAndBrokenTitlesAreListedAndCanBePicked) {
  const std::string huge(100000, 'W');
  Window(huge, "Big", Rect::FromSize(0, 0, 100, 100));
  // FF and FE never occur in valid UTF-8, so Qt shows replacement characters and the list's text
  // no longer has the window's bytes. Picking must still find the window, which its width of 30
  // proves.
  Window("bad \xFF\xFE title", "Bad", Rect::FromSize(1, 2, 30, 40));
  WithWizard([&](frmWizard& w) {
    ASSERT_EQ(w.Combo1->count(), 2);
    // A list as wide as its longest title would stretch the dialog; its wish must stay within the
    // wizard's width.
    EXPECT_LE(w.Combo1->sizeHint().width(), w.width());
    Pick(w, QString::fromStdString("bad \xFF\xFE title"));
    EXPECT_EQ(w.txtWidth->text(), "30") << "the list's broken title matched the window's";
    Pick(w, "WWWW");  // as long as the desktop lets a title be
    EXPECT_EQ(w.txtWidth->text(), "100");
  });
}

}  // namespace
}  // namespace tess::test
