/*
 * Drives the preferences dialog with simulated clicks, key presses, drops and menu actions, then
 * checks both what its widgets show and what the settings and the INI file hold. Every test starts
 * from a fresh fixture with the main window loaded; the dialog is opened from that window's menu
 * and made active, since typing and focus depend on it. The rule tests add helpers that click a
 * name in the sorted list and read rules back from storage. Messages shown to the user collect in
 * one list, so a test that expects a later message clears that list first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <filesystem>

#include "DialogFixture.h"
#include "cli/CommandRunner.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmWizard.h"
#include "operations/ToolsPage.h"
#include "store/AtomicFile.h"
#include "widgets/WindowDrag.h"

namespace tess::test {
namespace {

class PreferencesDialogTest : public ::testing::Test, public DialogFixture {
 protected:
  // Loading happens before the test body runs, so a test that opens another window afterwards has
  // to call tasks.LoadTaskList() before that window can be dropped on a page.
  PreferencesDialogTest() { Load(true); }
  // `page` counts from 0 in tab order: 0 General, 1 Position, 2 Tools, 3 AutoPlace, 4 AutoFit. The
  // reference dies with the dialog, which goes when it is closed or opened again by another route;
  // tests that go that far watch it through a QPointer.
  frmPreferences& OpenPage(int page) {
    form.menus().mnuViewPref[page]->trigger();
    frmPreferences* d = form.Preferences();
    EXPECT_TRUE(d && d->isVisible());
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    return *d;
  }
  std::string Raw(Setting s) { return IsEmpty(settings.Raw(s)) ? "<none>" : AsText(settings.Raw(s)); }
  void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
  }
  // A main-list row dropped on `list`, as the list view's drag carries it.
  void Drop(QListWidget* list, Handle h, const std::string& title) {
    // The events keep only a raw pointer to the data, so this owner has to outlive both sends.
    // They go to the viewport because that is the widget of an item view which receives drags, and
    // the drop comes only after an accepted enter, as in a real drag.
    std::unique_ptr<QMimeData> data(WindowDragData({h, title}));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
  }
};

const std::string kTimeMessage = kInvalidTime;

// The rule pages as the user works them: a click on a listed name, and what storage holds.
class RulePagesTest : public PreferencesDialogTest {
 protected:
  // Exactly one match is required, so a name listed twice fails here as well as a missing one. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  void ClickRule(frmPreferences& d, const std::string& name) {
    const auto found = d.lstAutoPlaceSorted->findItems(Q(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    QListWidget* list = d.lstAutoPlaceSorted;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  }
  // A list can have a current item that is not selected, so both are checked before a name counts
  // as highlighted.
  std::string Highlighted(frmPreferences& d) {
    QListWidgetItem* item = d.lstAutoPlaceSorted->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : "<none>";
  }
  // A rule's section as "Key=value" lines joined by ';', "<none>" when it has none.
  std::string Section(const std::string& name) {
    std::vector<std::pair<std::string, std::string>> keys;
    // The section has to be selected first, because GetINISection takes no name and reads the one
    // chosen here.
    profile.SelectINISection(name, profile.INIFile());
    profile.GetINISection(keys);
    std::string out;
    for (const auto& [k, v] : keys) {
      // Only the position keys are listed, in stored order. A rule given just a Left of 10 reads
      // "Left=10;", and once the page has stored it all four keys appear, the blank ones as
      // "Top=;".
      if (k == "Left" || k == "Top" || k == "Width" || k == "Height") out += k + "=" + v + ";";
    }
    return keys.empty() ? "<none>" : out;
  }
  // Slots are numbered from 1 and give the order in storage, which differs from the sorted order
  // on the page.
  std::vector<std::string> Slots() {
    std::vector<std::string> out;
    for (int k = 1; k <= automation.rules.StoredCount(); ++k) out.push_back(automation.rules.StoredName(k));
    return out;
  }
  // The old text is selected first so that the typing replaces it. Plain Enter then changes the
  // highlighted entry, while Shift+Enter adds a new one. The text arrives key by key and so passes
  // the box's key filter, unlike setText or insert.
  void Type(QLineEdit* box, const std::string& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, Q(text));
    QTest::keyClick(box, Qt::Key_Return, mods);
  }
  static QString Q(const std::string& s) { return QString::fromStdString(s); }
};

// Another part of the program (here the Wizard) and another copy's save change the rules
// while the page shows one: the page goes on editing and deleting the rule it highlights.
TEST_F(RulePagesTest, ThePageEditsOnlyTheRuleItShowsWhateverChangesUnderIt) {
  // With AutoPlace off, adding a rule on the page would bring up the question whether to turn it
  // on.
  settings.Write(Setting::AutoPlace, "ON");
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("xclock"));
  automation.rules.WriteField("xclock", "Left", "10");
  frmPreferences& d = OpenPage(3);
  ClickRule(d, "xclock");
  ASSERT_EQ(d.txtToolbar[1]->text(), "xclock");

  // The Wizard adds a rule that sorts before the one shown.
  QPointer<frmPreferences> prefs(&d);
  // WhileOpen triggers the menu entry and runs the second lambda on the Wizard it opens. The first
  // Next leads to the page with the name, the second leaves it, and Finish stores the rule.
  ASSERT_TRUE(WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [](frmWizard& w) {
    w.cmdNext->click();
    w.Combo1->setEditText("aaa");
    w.cmdNext->click();
    w.cmdFinish->click();
  }));
  // Had the Wizard's rule caused the dialog to be replaced, `d` would refer to a deleted object
  // from here on.
  ASSERT_FALSE(prefs.isNull());
  // The Wizard took the activation, and the typing below needs it back on the preferences dialog.
  QApplication::setActiveWindow(&d);
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 2) << "the page lists the Wizard's rule";
  // "aaa" sorts first and pushes "xclock" from row 0 to row 1. A page that remembered the row
  // instead of the rule would now highlight and edit "aaa".
  EXPECT_EQ(Highlighted(d), "xclock");
  EXPECT_EQ(d.txtToolbar[1]->text(), "xclock");

  // Enter in one position box stores all four fields, so the section grows from Left alone to four
  // keys. The section of "aaa" must stay blank, which shows that the 55 went to the right rule.
  Type(d.txtLeft, "55");
  EXPECT_EQ(Section("xclock"), "Left=55;Top=;Width=;Height=;");
  EXPECT_EQ(Section("aaa"), "Left=;Top=;Width=;Height=;");

  // Another copy saves a rule behind the page's back; a rule added here takes the next slot.
  settings.Write(Setting::TotalToAutoPlace, 3.0);
  // Two rules were stored, so the other copy's rule belongs in slot 3, and the count has already
  // been raised to match. If the page still worked with a count of 2, adding "ccc" would overwrite
  // "bbb" instead of taking slot 4.
  profile.WriteINIString("AutoPlace", "Window 3", "bbb", profile.INIFile());
  Type(d.txtToolbar[1], "ccc", Qt::ShiftModifier);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"xclock", "aaa", "bbb", "ccc"}));
  EXPECT_EQ(Highlighted(d), "ccc") << "the highlight follows the rule being edited";
  EXPECT_EQ(d.txtToolbar[1]->text(), "ccc");

  Key(d.lstAutoPlaceSorted, Qt::Key_Delete);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"xclock", "aaa", "bbb"}));
  ClickRule(d, "xclock");
  Key(d.lstAutoPlaceSorted, Qt::Key_Delete);
  // The last rule fills the gap instead of the others moving up: deleting slot 1 of xclock, aaa,
  // bbb leaves bbb, aaa.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"bbb", "aaa"}));
  // Deleting a rule removes its section too, and leaves the section of the rule beside it as it
  // was.
  EXPECT_EQ(Section("xclock"), "<none>");
  EXPECT_EQ(Section("aaa"), "Left=;Top=;Width=;Height=;");
}

// A refused rename says why and gives the box back its name, so that the next edit still
// goes to the rule it was loaded from.
TEST_F(RulePagesTest, ARefusedRenameSaysWhyAndPutsTheOldNameBack) {
  // Only Left is written, so "two" reads "Left=2;" for as long as the page has not stored anything
  // into it. Extra blank keys there would give away an edit that went to the wrong rule.
  for (auto [name, left] : {std::pair{"one", "1"}, {"two", "2"}}) {
    ASSERT_TRUE(automation.rules.AddAutoPlaceEntry(name));
    automation.rules.WriteField(name, "Left", left);
  }
  frmPreferences& d = OpenPage(3);
  ClickRule(d, "one");
  Type(d.txtToolbar[1], "two");
  EXPECT_EQ(messages, std::vector<std::string>{kNameTaken});
  EXPECT_EQ(d.txtToolbar[1]->text(), "one");
  // The edit after the refusal is a blank Left: it must empty the field of "one" and leave the 2
  // of "two" alone.
  d.txtLeft->clear();
  Key(d.txtLeft, Qt::Key_Return);
  EXPECT_EQ(Section("one"), "Left=;Top=;Width=;Height=;");
  EXPECT_EQ(Section("two"), "Left=2;");

  messages.clear();
  Type(d.txtToolbar[1], "TWO");  // the INI file's sections ignore case
  EXPECT_EQ(messages, std::vector<std::string>{kNameTaken});
  EXPECT_EQ(d.txtToolbar[1]->text(), "one");
  EXPECT_EQ(Section("two"), "Left=2;");

  messages.clear();
  Type(d.txtToolbar[1], std::string(300, 'n'));
  EXPECT_EQ(messages, std::vector<std::string>{kNameTooLong});
  EXPECT_EQ(d.txtToolbar[1]->text(), "one");
  // After three refusals a free name is still accepted, and the renamed rule keeps slot 1 and the
  // highlight.
  Type(d.txtToolbar[1], "uno");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"uno", "two"}));
  EXPECT_EQ(Highlighted(d), "uno");
}

// An entry is stored as its text, a semicolon and its kind, where 1 is "Class". Changing the text
// of such an entry must keep the 1, both on the first Enter and on a repeated one.
TEST_F(RulePagesTest, AnEditedEntryShowsItsOwnKind) {
  frmPreferences& d = OpenPage(2);
  d.cboTC->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it. The same goes for itemClicked after setCurrentRow.
  emit d.cboTC->activated(1);
  Type(d.txtToolbar[0], "XTerm", Qt::ShiftModifier);
  d.lstTools->setCurrentRow(0);
  emit d.lstTools->itemClicked(d.lstTools->item(0));
  Type(d.txtToolbar[0], "XClock");
  EXPECT_EQ(d.cboTC->currentText(), "Class");
  EXPECT_EQ(Ini("Minimise All", "Minimise 0"), "XClock;1");
  Key(d.txtToolbar[0], Qt::Key_Return);
  EXPECT_EQ(Ini("Minimise All", "Minimise 0"), "XClock;1") << "a second Enter keeps the kind";
}

// What the INI file cannot read back whole is refused; blanks alone are no entry.
TEST_F(RulePagesTest, TooLongOrBlankTextsAreNoEntries) {
  frmPreferences& d = OpenPage(2);
  Type(d.txtToolbar[0], std::string(300, 't'), Qt::ShiftModifier);
  EXPECT_EQ(messages, std::vector<std::string>{kEntryTooLong});
  messages.clear();
  Type(d.txtToolbar[0], "   ", Qt::ShiftModifier);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(d.lstTools->count(), 0);
  // The stored count is still missing, so the refused texts did not even write a total of zero.
  EXPECT_EQ(Raw(Setting::MinimiseAllDisableTotal), "<none>");

  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  Type(d.txtToolbar[1], std::string(300, 'r'), Qt::ShiftModifier);
  // The blank name adds no message of its own, so the list still holds just the one from the
  // overlong name before it.
  Type(d.txtToolbar[1], "   ", Qt::ShiftModifier);
  EXPECT_EQ(messages, std::vector<std::string>{kNameTooLong});
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 0);

  messages.clear();
  ASSERT_TRUE(WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [](frmWizard& w) {
    w.cmdNext->click();
    w.Combo1->setEditText(QString(300, 'w'));
    w.cmdNext->click();
    w.cmdFinish->click();
    // A refused Finish leaves the Wizard open, so the user can correct the name.
    EXPECT_TRUE(w.isVisible());
  }));
  EXPECT_EQ(messages, std::vector<std::string>{kNameTooLong});
  EXPECT_EQ(Raw(Setting::TotalToAutoPlace), "<none>");
}

// The command line's import through the running copy, as its bus service runs it, while the
// page shows a rule the import keeps: the page still shows and edits that rule.
TEST_F(RulePagesTest, AnImportThroughTheRunningCopyKeepsThePagesRule) {
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("xclock"));
  automation.rules.WriteField("xclock", "Left", "10");
  frmPreferences& d = OpenPage(3);
  ClickRule(d, "xclock");
  ASSERT_EQ(d.txtToolbar[1]->text(), "xclock");
  // The runner is given the same objects the main window and the page work with, so the import
  // changes the rules under the open page.
  cli::CommandRunner runner({core, tasks, form.commands(), form.allWindows(), automation});
  cli::Request import;
  import.action = cli::Action::RulesImport;
  // The imported text puts "aaa" in slot 1 and moves "xclock" from slot 1 to slot 2, so neither
  // its slot nor its row in the list is the same afterwards. "aaa" comes without a section of its
  // own, yet ends up with four blank position keys.
  ASSERT_EQ(runner.Run(import, "[AutoPlace]\nWindow 1=aaa\nWindow 2=xclock\n[xclock]\nLeft=10\n").status, cli::kDone);
  QApplication::setActiveWindow(&d);
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 2);
  EXPECT_EQ(Highlighted(d), "xclock");
  EXPECT_EQ(d.txtToolbar[1]->text(), "xclock");
  EXPECT_EQ(d.txtLeft->text(), "10");
  Type(d.txtLeft, "55");
  EXPECT_EQ(Section("xclock"), "Left=55;Top=;Width=;Height=;");
  EXPECT_EQ(Section("aaa"), "Left=;Top=;Width=;Height=;");
}

// A Wizard rule the settings files refuse while the page is open: the user hears it once.
TEST_F(RulePagesTest, AWizardRuleThatCannotBeSavedIsToldOnceWithThePageOpen) {
  // With AutoPlace on, no question about turning it on can join the single message counted below.
  settings.Write(Setting::AutoPlace, "ON");
  frmPreferences& d = OpenPage(3);
  ASSERT_TRUE(WhileOpen<frmWizard>([this] { form.menus().mnuFileNew->trigger(); }, [](frmWizard& w) {
    w.cmdNext->click();
    w.Combo1->setEditText("refused");
    w.cmdNext->click();
    // The fault covers only the Finish click: the step that creates the file fails, and the fault
    // is taken away straight after so that no later save meets it.
    SetWriteFaultForTesting([](WriteStep step) { return step == WriteStep::Create; });
    w.cmdFinish->click();
    SetWriteFaultForTesting(nullptr);
    EXPECT_TRUE(w.isVisible());
  }));
  EXPECT_EQ(messages, std::vector<std::string>{kChangeNotSaved});
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 0);
}

// Text pasted past the key filter: each box's text and the message it gets.
TEST_F(RulePagesTest, PastedTextThatIsNoNumberGetsThePagesMessage) {
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("rule"));
  automation.rules.WriteField("rule", "Left", "5");
  frmPreferences& d = OpenPage(3);
  ClickRule(d, "rule");
  // Each case inserts one text into one box. A minus sign is fine for a width but not for the step
  // in txtChange, blanks around a number are dropped, and "1e2" is no number here.
  struct Case {
    QLineEdit* box;
    const char* pasted;
    bool refused;
  } cases[] = {{d.txtLeft, "abc", true},  {d.txtTop, "1e2", true},   {d.txtWidth, "-300", false},
               {d.txtHeight, " 7 ", false}, {d.txtChange, "-5", true}, {d.txtChange, "x", true},
               {d.txtLeft, "", false}};
  for (const Case& c : cases) {
    messages.clear();
    const std::string before = Section("rule") + Ini("rule", "Change");
    // Focus changes reach the boxes only while their window is active.
    QApplication::setActiveWindow(&d);  // the message box of the case before took it
    c.box->setFocus();
    c.box->selectAll();
    c.box->insert(c.pasted);
    d.txtLeft->setFocus();  // leaving the box stores the fields
    // When the box under test is txtLeft itself, the line above moves no focus and so stores
    // nothing; Enter does it instead.
    if (c.box == d.txtLeft) Key(d.txtLeft, Qt::Key_Return);
    if (c.refused) {
      EXPECT_EQ(messages, std::vector<std::string>{kInvalidPosition}) << c.pasted;
      EXPECT_EQ(Section("rule") + Ini("rule", "Change"), before) << c.pasted;
      EXPECT_EQ(d.focusWidget(), c.box) << c.pasted;
      // The refused text is replaced by a valid one, or it would be refused again in every later
      // case.
      c.box->setText(c.box == d.txtChange ? "0" : "1");
      Key(d.txtLeft, Qt::Key_Return);  // stored, so the next case starts from storage
    } else {
      EXPECT_TRUE(messages.empty()) << c.pasted;
    }
  }
  // What the cases leave behind: Top holds the 1 put in after its refusal, Width took -300, Height
  // took 7 without its blanks, and the last case emptied Left.
  EXPECT_EQ(Section("rule"), "Left=;Top=1;Width=-300;Height=7;");
}

TEST_F(RulePagesTest, ButtonsBesideTheListsDoWhatTheKeysDo) {
  frmPreferences& d = OpenPage(2);
  d.txtToolbar[0]->setText("Notes");
  d.cmdToolsAdd->click();
  EXPECT_EQ(Ini("Minimise All", "Minimise 0"), "Notes;0");
  d.lstTools->setCurrentRow(0);
  emit d.lstTools->itemClicked(d.lstTools->item(0));
  d.txtToolbar[0]->setText("Memo");
  d.cmdToolsChange->click();
  EXPECT_EQ(Ini("Minimise All", "Minimise 0"), "Memo;0");
  d.cmdToolsDelete->click();
  EXPECT_EQ(d.lstTools->count(), 0);

  // Turned on before the first rule is added, so that the check for no messages at the end can
  // hold.
  settings.Write(Setting::AutoPlace, "ON");
  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  d.txtToolbar[1]->setText("first");
  d.cmdRuleAdd->click();
  d.txtToolbar[1]->setText("second");
  d.cmdRuleAdd->click();
  EXPECT_EQ(Highlighted(d), "second");
  // Adding "second" left it highlighted, so the change renames that rule in slot 2 and does not
  // make a third one.
  d.txtToolbar[1]->setText("third");
  d.cmdRuleChange->click();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"first", "third"}));
  d.cmdRuleDelete->click();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"first"}));
  for (QComboBox* box : {d.cboClasses, d.cboState, d.cboVisible, d.cboTopped}) {
    bool labelled = false;
    // A label's shortcut key moves the focus to its buddy, so each of these boxes needs a label
    // that names it as such.
    for (QLabel* label : d.findChildren<QLabel*>()) labelled |= label->buddy() == box;
    EXPECT_TRUE(labelled) << box->objectName().toStdString();
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(RulePagesTest, ARuleMadeWhileAutoPlaceIsOffOffersToTurnItOn) {
  frmPreferences& d = OpenPage(3);
  // The reply is set before the rule is typed, because the question comes up while the Enter key
  // is still being handled.
  answer = QMessageBox::Yes;
  Type(d.txtToolbar[1], "rule", Qt::ShiftModifier);
  EXPECT_EQ(messages, std::vector<std::string>{kTurnAutoPlaceOn});
  EXPECT_EQ(settings.Upper(Setting::AutoPlace), "ON");
  // Both sides are compared in upper case, so only the wording of the tooltip counts here.
  EXPECT_EQ(QString::fromStdString(form.Tooltip(kAutoPlacePanel)).toUpper(), "AUTOPLACE ENABLED");
  EXPECT_TRUE(d.chkAutoPlace->isChecked());
  messages.clear();
  Type(d.txtToolbar[1], "another", Qt::ShiftModifier);
  EXPECT_TRUE(messages.empty()) << "AutoPlace is on now";
}

// Apply with nothing touched leaves the files' bytes as they were, on every page it saves.
TEST_F(PreferencesDialogTest, ApplyWithNothingChangedChangesNothing) {
  // A stored time that differs from the default of 1000 would show up if Apply wrote defaults over
  // it.
  settings.Write(Setting::AutoUpdateTime, 900.0);
  // Both stores are joined into one string, so a single comparison covers the settings file and
  // the INI file.
  auto bytes = [&] { return ReadFile(dir.File("user.reg")) + "|" + Ini(); };
  const std::string before = bytes();
  frmPreferences& d = OpenPage(0);
  EXPECT_TRUE(d.chkIcons->isChecked()) << "the list shows icons";
  for (int page : {frmPreferences::General, frmPreferences::Position, frmPreferences::AutoFit}) {
    d.SSTab1->setCurrentIndex(page);
    d.cmdApply->click();
    EXPECT_EQ(bytes(), before) << page;
  }
}

TEST_F(PreferencesDialogTest, GetTaskbarPositionIsAlwaysThereAndTicksTheBox) {
  frmPreferences& d = OpenPage(4);
  ASSERT_FALSE(d.chkTaskbar->isChecked());
  EXPECT_TRUE(d.cmdGetTaskbar->isEnabled());
  // The dock covers the bottom edge from 742 to 768, which gives the offset of 26 expected below,
  // and optTaskbar[0] is the choice for that edge.
  desktop.AddDock(Rect{0, 742, 1024, 768}, Strut{0, 0, 0, 26});
  d.cmdGetTaskbar->click();
  EXPECT_TRUE(d.chkTaskbar->isChecked());
  EXPECT_TRUE(d.optTaskbar[0]->isChecked() && d.txtTaskbar[0]->isEnabled());
  EXPECT_EQ(d.txtTaskbar[0]->text(), "26");

  d.txtTaskbar[0]->setText("x");
  messages.clear();
  d.cmdOK->click();
  EXPECT_EQ(messages, std::vector<std::string>{kInvalidOffset});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.focusWidget(), d.txtTaskbar[0]);
  // The offset of 26 was only put into the box, and the refused OK stored nothing, so the setting
  // is still missing.
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "<none>");
}

TEST_F(PreferencesDialogTest, EveryRouteOpensItsPageAfresh) {
  frmPreferences& tools = OpenPage(2);
  QPointer<frmPreferences> first(&tools);
  EXPECT_EQ(tools.windowTitle(), "Preferences");
  EXPECT_EQ(tools.SSTab1->currentIndex(), frmPreferences::Tools);
  EXPECT_EQ(tools.SSTab1->tabText(3), "AutoPlace");
  tools.SSTab1->setCurrentIndex(frmPreferences::AutoFit);
  EXPECT_EQ(form.PrefsPage, 4);

  form.Toolbar1_ButtonClick("Options");
  // `tools` is a dangling reference from here on, which is why the rest asks the main window for
  // its current dialog each time.
  EXPECT_TRUE(first.isNull()) << "the open dialog is discarded";
  // The toolbar opens General although the main window had just remembered page 4.
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::General);
  form.menus().mnuViewPref[3]->trigger();
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::AutoPlace);
  form.menus().mnuTrayOptions->trigger();
  EXPECT_EQ(form.Preferences()->SSTab1->currentIndex(), frmPreferences::General);
  // In a dialog Enter presses a default or autoDefault button. With neither set, Enter in a text
  // box stays with that box and does not close the dialog.
  for (QPushButton* b : {form.Preferences()->cmdOK, form.Preferences()->cmdCancel})
    EXPECT_FALSE(b->isDefault() || b->autoDefault());
}

TEST_F(PreferencesDialogTest, FunctionKeysChoosePagesEscapeCancelsF10Exits) {
  frmPreferences& d = OpenPage(0);
  // click() does nothing on a disabled box, and this one has to be ticked to show that Escape
  // drops the change.
  d.chkAutoHide->setEnabled(true);
  d.chkAutoHide->click();
  // The keys go to a different child each time, because they must work wherever the focus is. F3
  // gives index 2 and F5 index 4, one less than the key's number.
  Key(d.txtTime, Qt::Key_F3);
  EXPECT_EQ(d.SSTab1->currentIndex(), frmPreferences::Tools);
  Key(d.lstTools, Qt::Key_F5);
  EXPECT_EQ(d.SSTab1->currentIndex(), frmPreferences::AutoFit);
  QPointer<frmPreferences> open(&d);
  Key(d.SSTab1, Qt::Key_Escape);
  // Lets the closed dialog be deleted before the pointer is checked.
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoHide), "<none>");

  frmPreferences& again = OpenPage(1);
  Key(again.chkAOT, Qt::Key_F10);
  EXPECT_FALSE(form.isVisible()) << "F10 closes the main window";
}

TEST_F(PreferencesDialogTest, TimeBoxesTakeDigitsAndEnterMovesTheSlider) {
  frmPreferences& d = OpenPage(0);
  EXPECT_EQ(d.txtTime->text(), "1000");
  EXPECT_EQ(d.sldAutoUpdate->value(), 1000);
  EXPECT_FALSE(d.txtTime->isEnabled()) << "AutoUpdate is off";
  d.chkAutoPlace->click();
  EXPECT_TRUE(d.txtAPTime->isEnabled() && d.chkAutoTop->isEnabled());
  d.txtAPTime->clear();
  // Only the digits get through: 5, 0 and 0 make 500.
  QTest::keyClicks(d.txtAPTime, "5-x0.0");
  EXPECT_EQ(d.txtAPTime->text(), "500");
  Key(d.txtAPTime, Qt::Key_Return);
  EXPECT_EQ(d.sldAutoPlace->value(), 500);

  d.sldAutoUpdate->setValue(2500);
  QTest::mouseClick(d.sldAutoUpdate, Qt::LeftButton);
  // The click may move the slider away from 2500, so the box is compared with wherever the slider
  // ended up.
  EXPECT_EQ(d.txtTime->text().toInt(), d.sldAutoUpdate->value()) << "even while AutoUpdate is off";

  d.txtTime->setText("1000");
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::AutoPlaceTime), "500");
  EXPECT_EQ(autoPlace.interval, 500);
  EXPECT_TRUE(autoPlace.enabled);
  EXPECT_EQ(form.Tooltip(kAutoPlacePanel), "AutoPlace Enabled");
  EXPECT_TRUE(messages.empty());
}

TEST_F(PreferencesDialogTest, OkWithABadTimeWarnsAndStaysOpen) {
  frmPreferences& d = OpenPage(0);
  QPointer<frmPreferences> open(&d);
  // An empty text, zero and a number that is too large all get the same message.
  for (const char* bad : {"", "0", "40000"}) {
    d.txtTime->setText(bad);
    messages.clear();
    d.cmdOK->click();
    EXPECT_EQ(messages, std::vector<std::string>{kTimeMessage}) << bad;
    EXPECT_FALSE(open.isNull());
  }
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>");

  // On another page OK saves that page and stays open without a word.
  d.SSTab1->setCurrentIndex(frmPreferences::Position);
  messages.clear();
  d.cmdOK->click();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(open.isNull());
  EXPECT_EQ(Raw(Setting::MinimiseToTray), "<none>") << "nothing on the page was changed";
  // The time box still holds 40000 from the loop, but OK on the Position page neither judges nor
  // stores it.
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "<none>");

  d.txtTime->setText("800");
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  d.cmdOK->click();
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "800");
}

TEST_F(PreferencesDialogTest, PositionPageAppliesAlwaysOnTopToTheShownMainWindow) {
  frmPreferences& d = OpenPage(1);
  EXPECT_TRUE(d.chkMinToTray->isChecked());
  EXPECT_TRUE(d.cboStartPos[0]->isChecked());
  EXPECT_EQ(d.cboShrinkPos->count(), 4);
  d.chkAOT->click();
  d.cboStartPos[2]->click();
  d.cmdApply->click();
  // The two stored texts are read as one: "YES" for always on top, then "TRAYED" for the third
  // start position.
  EXPECT_EQ(Raw(Setting::AlwaysOnTop) + Raw(Setting::StartPosition), "YESTRAYED");
  EXPECT_TRUE(form.Topmost());
  d.chkAOT->click();
  d.cmdApply->click();
  EXPECT_FALSE(form.Topmost());
}

// "Save current window position now" goes by the stored switches, not by the page's boxes.
TEST_F(PreferencesDialogTest, SavePositionNowFollowsTheStoredSwitches) {
  frmPreferences& d = OpenPage(1);
  d.chkPos->click();
  d.cmdSavePos->click();
  EXPECT_EQ(Raw(Setting::XPos), "<none>") << "the box is not applied yet";
  d.cmdApply->click();
  d.cmdSavePos->click();
  EXPECT_NE(Raw(Setting::XPos), "<none>");
}

TEST_F(PreferencesDialogTest, AutoFitPageFollowsItsEnablingRulesAndTicksAutoUpdate) {
  frmPreferences& d = OpenPage(4);
  EXPECT_FALSE(d.frameTaskbar->isEnabled());
  EXPECT_EQ(d.txtTaskbar[0]->text(), "28");
  d.chkTaskbar->click();
  // The third choice is the left edge. Only the box of the chosen edge is enabled, and its text is
  // stored without the leading blank as "Left;40".
  d.optTaskbar[2]->click();
  EXPECT_TRUE(d.txtTaskbar[2]->isEnabled());
  EXPECT_FALSE(d.txtTaskbar[0]->isEnabled());
  d.txtTaskbar[2]->setText(" 40");
  d.chkAutoFit->click();
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::TaskbarOffset), "Left;40");
  // Nobody ticked AutoUpdate: applying AutoFit turned it on, both in storage and on the General
  // page.
  EXPECT_EQ(Raw(Setting::AutoUpdate), "ON");
  EXPECT_TRUE(d.chkAutoUpdate->isChecked() && d.txtTime->isEnabled());
  EXPECT_EQ(form.Tooltip(kAutoFitPanel), "AutoFit Enabled");

  desktop.AddDock(Rect{0, 738, 1024, 768}, Strut{0, 0, 0, 30});
  // The dock's height, 768 - 738 = 30, replaces the 28 in the first box, and the choice moves from
  // the left edge back to the bottom.
  d.cmdGetTaskbar->click();
  EXPECT_TRUE(d.optTaskbar[0]->isChecked());
  EXPECT_EQ(d.txtTaskbar[0]->text(), "30");
}

TEST_F(PreferencesDialogTest, ToolsPageAddsEditsDeletesAndTakesADroppedRow) {
  frmPreferences& d = OpenPage(2);
  QTest::keyClicks(d.txtToolbar[0], "Notepad");
  Key(d.txtToolbar[0], Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(d.lstTools->count(), 1);
  // Ctrl+Enter must not add a second entry.
  Key(d.txtToolbar[0], Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(d.lstTools->count(), 1);
  d.optMinHide[1]->click();
  EXPECT_EQ(d.lstTools->count(), 0) << "the Hide All list";

  Handle h = UiFixture::Open("Calculator");
  tasks.LoadTaskList();
  // The kind is chosen before the drop, so the dropped row is stored as a class entry, with 1
  // after the semicolon.
  d.cboTC->setCurrentIndex(1);
  emit d.cboTC->activated(1);
  Drop(d.lstTools, h, "Calculator");
  ASSERT_EQ(d.lstTools->count(), 1);
  EXPECT_EQ(d.txtToolbar[0]->text(), "Calculator");
  EXPECT_EQ(d.cboTC->currentText(), "Class");
  EXPECT_EQ(Ini("Hide All", "Hide 0"), "Calculator;1");

  d.lstTools->setCurrentRow(0);
  Key(d.lstTools, Qt::Key_Delete);
  EXPECT_EQ(d.lstTools->count(), 0);
  EXPECT_EQ(d.txtToolbar[0]->text(), "");
}

TEST_F(PreferencesDialogTest, AutoPlacePageMakesARuleFromADroppedRow) {
  Handle h = UiFixture::Open("Terminal");
  // The window is placed before the drop, since the new rule takes its position: left 30 and width
  // 400.
  desktop.MoveWindow(h, 30, 40, 400, 300);
  tasks.LoadTaskList();
  frmPreferences& d = OpenPage(3);
  Drop(d.lstAutoPlaceSorted, h, "Terminal");
  ASSERT_EQ(d.lstAutoPlaceSorted->count(), 1);
  EXPECT_EQ(d.txtToolbar[1]->text(), "Terminal");
  EXPECT_EQ(d.txtLeft->text() + "," + d.txtWidth->text(), "30,400");
  d.cboState->setCurrentIndex(kStateClose);
  emit d.cboState->activated(kStateClose);
  // A rule that closes its window has no use for a position, so those fields go off and come back
  // with the maximised state.
  EXPECT_FALSE(d.txtLeft->isEnabled() || d.optPos[0]->isEnabled() || d.cboVisible->isEnabled());
  d.cboState->setCurrentIndex(kStateMaximised);
  emit d.cboState->activated(kStateMaximised);
  EXPECT_TRUE(d.txtLeft->isEnabled());
  EXPECT_EQ(Ini("Terminal", "State"), "2");

  // Letters never reach a position box; Enter stores it.
  QTest::mouseClick(d.txtTop, Qt::LeftButton);
  // Clicking into a position box also picks its radio button, and that is what makes the minus
  // button below work on Top: 75 - 5 = 70.
  EXPECT_TRUE(d.optPos[1]->isChecked());
  d.txtTop->clear();
  QTest::keyClicks(d.txtTop, "7a-5");
  Key(d.txtTop, Qt::Key_Return);
  EXPECT_EQ(Ini("Terminal", "Top"), "75");
  d.txtChange->setText("5");
  d.cmdMinus->click();
  EXPECT_EQ(Ini("Terminal", "Top"), "70");

  d.lstAutoPlaceSorted->setCurrentRow(0);
  // setCurrentRow from code emits no click, so the page is told directly which row was chosen.
  d.autoPlace().SortedItemClicked(0);
  Key(d.lstAutoPlaceSorted, Qt::Key_Delete);
  EXPECT_EQ(d.lstAutoPlaceSorted->count(), 0);
  EXPECT_EQ(automation.rules.StoredCount(), 0);
  EXPECT_THAT(messages, ::testing::ElementsAre(kTurnAutoPlaceOn)) << "a new rule while AutoPlace is off";
}

// Settings files made read-only while the dialog is open: what they hold stays, each refused
// save is in the error log, and the dialog goes on working.
TEST_F(PreferencesDialogTest, ReadOnlySettingsFilesKeepWhatTheyHoldAndTheDialogGoesOn) {
  // Both files must exist before their modes are changed, because this form of permissions()
  // throws on a missing path. The stored values also give the refused saves something to leave
  // intact.
  settings.Write(Setting::AutoUpdateTime, 700.0);
  ASSERT_TRUE(automation.rules.AddAutoPlaceEntry("Kept"));
  const Handle h = UiFixture::Open("Newcomer");
  tasks.LoadTaskList();
  frmPreferences& d = OpenPage(0);
  QPointer<frmPreferences> open(&d);
  auto setMode = [&](std::filesystem::perms mode) {
    for (const std::string& path : {dir.File("user.reg"), profile.INIFile()})
      std::filesystem::permissions(path, mode);
  };
  // permissions() replaces the whole mode by default, so naming only the read bits takes the write
  // bit away.
  setMode(std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
          std::filesystem::perms::others_read);

  d.txtTime->setText("900");
  d.cmdApply->click();
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "700");
  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  Drop(d.lstAutoPlaceSorted, h, "Newcomer");
  // Leaving the page and coming back makes its list show storage again: the dropped "Newcomer" is
  // gone and "Kept" remains.
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  d.SSTab1->setCurrentIndex(frmPreferences::AutoPlace);
  EXPECT_EQ(automation.rules.StoredCount(), 1);
  ASSERT_EQ(d.lstAutoPlaceSorted->count(), 1) << "the page shows what is stored";
  EXPECT_EQ(d.lstAutoPlaceSorted->item(0)->text(), "Kept");
  EXPECT_NE(Log().find("the file is read-only, not saved"), std::string::npos) << Log();

  setMode(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  d.SSTab1->setCurrentIndex(frmPreferences::General);
  // The same time that was refused above now goes through, in the same dialog, once the files can
  // be written again.
  d.txtTime->setText("900");
  d.cmdOK->click();
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(Raw(Setting::AutoUpdateTime), "900");
}

}  // namespace
}  // namespace tess::test
