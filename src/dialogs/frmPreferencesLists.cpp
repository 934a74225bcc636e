// The Preferences dialog's two list pages: Tools (the exclusion lists) and AutoPlace (the
// rules). Both store every change as it is made, and accept a main-list row dropped on
// their list.
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/PreferencesWidgets.h"
#include "dialogs/SpokenName.h"
#include "dialogs/frmPreferences.h"
#include "widgets/WindowDrag.h"

namespace tess {

using namespace prefs;

namespace {

// The macro only marks this text for extraction under the dialog's context; the array itself stays
// untranslated. Both entry boxes, on the Tools and the AutoPlace page, share it.
constexpr char kEntryTip[] = QT_TRANSLATE_NOOP("tess::frmPreferences", "Press ENTER to Edit, or SHIFT+ENTER to create a new entry");

// N is deduced from the caption table, so tables of different lengths need no size passed. The
// tooltip doubles as the spoken name, since the box has no caption of its own here.
template <size_t N>
QComboBox* DropDown(const char* name, const std::array<std::string_view, N>& items, const char* tooltip) {
  auto* box = Named(new QComboBox, name, tooltip);
  SetSpokenName(box, Translated(tooltip));
  box->setEditable(false);
  for (auto item : items) box->addItem(QString::fromStdString(RuleCaption(item)));
  // Adding the first item to an empty combo box selects it. Going back to -1 leaves the box blank
  // until the page's state supplies an index.
  box->setCurrentIndex(-1);
  return box;
}

QPushButton* ListButton(const char* name, const char* caption, const char* tooltip) {
  auto* b = Named(new QPushButton(Translated(caption)), name, tooltip);
  // Push buttons in a QDialog are auto-default, so Enter could press one of them. On these pages
  // Enter means edit or add, which EntryKey decides.
  b->setAutoDefault(false);
  return b;
}

// The Add, Change and Delete buttons in a column beside a list.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  for (QPushButton* b : buttons) column->addWidget(b);
  column->addStretch();
  return column;
}

// Tells a real move to another control from a focus loss after which the same box gets the focus
// back: another window coming to the front, a popup, the menu bar. The cast needs a focus event,
// so callers test for FocusOut first.
bool LeftForAnotherControl(QEvent* event) {
  switch (static_cast<QFocusEvent*>(event)->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

// Rows go in with the same order and count as the box's items, so a row number in the view is also
// an index into the box. The click handlers rely on this when they pass lstTools->row(item) or its
// AutoPlace counterpart on. A selection of -1 leaves no row current.
void FillList(QListWidget* view, const ListBox& box) {
  QSignalBlocker block(view);
  view->clear();
  for (const ListBoxItem& item : box.Items()) view->addItem(Q(item.text));
  view->setCurrentRow(box.Selected());
}

}  // namespace

// ---- Tools page -------------------------------------------------------------------------

QWidget* frmPreferences::BuildToolsPage() {
  txtToolbar[0] = Named(new QLineEdit, "txtToolbar", kEntryTip);
  lstTools = Named(new QListWidget, "lstTools", QT_TR_NOOP("To delete a entry, press the DELETE key"));
  SetSpokenName(txtToolbar[0], tr("Title or class"));
  SetSpokenName(lstTools, tr("Disable these titles/classes for the chosen action"));
  optMinHide[0] = Named(new QRadioButton(tr("&Minimise All")), "optMinHide", QT_TR_NOOP("Show Minimise All list"));
  optMinHide[1] = Named(new QRadioButton(tr("&Hide All")), "optMinHide", QT_TR_NOOP("Show Hide All list"));
  optMinHide[0]->setChecked(true);
  cboTC = DropDown("cboTC", kKindCaptions, QT_TR_NOOP("Choose if entry should be a Title or a Class"));

  auto* group = new QButtonGroup(this);
  group->addButton(optMinHide[0], 0);
  group->addButton(optMinHide[1], 1);
  // The choice is stored before ShowDisableList runs, because that call takes no argument and has
  // just the state to go by. idClicked comes from the user's clicks alone, so the setChecked in
  // ShowTools does not lead back here.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    tools_->State().chosen = id == 0 ? AllCommand::MinimiseAll : AllCommand::HideAll;
    tools_->ShowDisableList();
    ShowTools();
  });
  connect(lstTools, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    tools_->ItemClicked(lstTools->row(item));
    ShowTools();
  });
  // The state follows each keystroke, so AddToolsEntry and ToolsEdit can run without being handed
  // the text, whether a button or a key started them.
  connect(txtToolbar[0], &QLineEdit::textChanged, this,
          [this](const QString& t) { tools_->State().entryText = t.toStdString(); });
  // activated reports a choice by the user and stays silent when ShowTools sets the index from
  // code.
  connect(cboTC, &QComboBox::activated, this, [this](int i) { tools_->State().kindChoice = i; });
  txtToolbar[0]->installEventFilter(this);
  lstTools->installEventFilter(this);
  lstTools->setAcceptDrops(true);
  // Qt delivers a list's drag and drop events to its viewport, not to the list. DropEvent
  // therefore compares against the viewport, while the filter on the list itself sees the keys.
  lstTools->viewport()->installEventFilter(this);
  cmdToolsAdd = ListButton("cmdToolsAdd", QT_TR_NOOP("A&dd"), QT_TR_NOOP("Add the text above as a new entry (Shift+Enter)"));
  cmdToolsChange = ListButton("cmdToolsChange", QT_TR_NOOP("Chan&ge"), QT_TR_NOOP("Replace the selected entry by the text above (Enter)"));
  cmdToolsDelete = ListButton("cmdToolsDelete", QT_TR_NOOP("De&lete"), QT_TR_NOOP("Delete the selected entry (Delete)"));
  connect(cmdToolsAdd, &QPushButton::clicked, this, [this] { ToolsCommand(0); });
  connect(cmdToolsChange, &QPushButton::clicked, this, [this] { ToolsCommand(1); });
  connect(cmdToolsDelete, &QPushButton::clicked, this, [this] { ToolsCommand(2); });

  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(txtToolbar[0]);
  auto* body = new QHBoxLayout;
  body->addWidget(lstTools, 1);
  body->addLayout(ButtonColumn({cmdToolsAdd, cmdToolsChange, cmdToolsDelete}));
  v->addLayout(body, 1);
  v->addWidget(Named(new QLabel(tr("Disable these titles/classes for the chosen action")), "Label11"));
  auto* row = new QHBoxLayout;
  row->addWidget(optMinHide[0]);
  row->addWidget(optMinHide[1]);
  row->addWidget(cboTC);
  v->addLayout(row);
  return page;
}

// Rewrites the page's widgets from the state. It has to follow each operation on tools_, as the
// operations work on the state and the widgets catch up here.
void frmPreferences::ShowTools() {
  ToolsPageState& s = tools_->State();
  FillList(lstTools, s.lstTools);
  SetText(txtToolbar[0], s.entryText);
  {
    // The index is set last: clear() drops the selection and the first addItem selects row 0, so
    // an index set earlier would be lost.
    QSignalBlocker block(cboTC);
    cboTC->clear();
    for (const auto& item : s.kindItems) cboTC->addItem(Q(item));
    cboTC->setCurrentIndex(s.kindChoice);
  }
  // Checking one option unchecks the other, so both are kept quiet.
  QSignalBlocker block0(optMinHide[0]), block1(optMinHide[1]);
  optMinHide[s.chosen == AllCommand::MinimiseAll ? 0 : 1]->setChecked(true);
}

// Buttons and the Enter key both end here. Any number other than 0 and 1 deletes, so a new command
// needs its own branch. The page is shown again whatever the operation did, so it cannot drift
// from the state.
void frmPreferences::ToolsCommand(int command) {
  if (command == 0) tools_->AddToolsEntry();
  else if (command == 1) tools_->ToolsEdit();
  else tools_->ToolsDelete();
  ShowTools();
}

// The rules' counterpart of ToolsCommand, with the same numbers; 1 renames the selected rule and
// leaves its other fields to the other controls.
void frmPreferences::RuleCommand(int command) {
  if (command == 0) autoPlace_->AddEntry();
  else if (command == 1) autoPlace_->RenameEntry();
  else autoPlace_->DeleteEntry();
  ShowAutoPlace();
}

// Shift+Enter adds, a plain Enter edits; with Ctrl or Alt held Enter does nothing.
bool frmPreferences::EntryKey(int page, QKeyEvent* key) {
  if (!IsEnter(key)) return false;
  // Masking leaves out the keypad flag, so the keypad's Enter counts as a plain one. Shift+Enter
  // gives exactly ShiftModifier and runs command 0; Ctrl+Shift+Enter equals neither accepted value
  // and runs nothing.
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool add = mods == Qt::ShiftModifier;
  if (add || mods == Qt::NoModifier) page == Tools ? ToolsCommand(add ? 0 : 1) : RuleCommand(add ? 0 : 1);
  // True also for the combinations that do nothing, so an Enter is claimed here in each case and
  // does not go on as an ordinary key.
  return true;
}

// A dropped title takes the same path as a typed one: into the state's entry text, then
// AddToolsEntry. The list is then searched for the exact title and the first match is treated as
// clicked. If no row has that text, nothing is clicked.
void frmPreferences::DropOnTools(const std::string& title) {
  tools_->State().entryText = title;
  tools_->AddToolsEntry();
  const ListBox& box = tools_->State().lstTools;
  for (int i = 0; i < box.Count(); ++i)
    if (box.Item(i).text == title) {
      tools_->ItemClicked(i);
      break;
    }
  ShowTools();
}

// An exclusion entry is made from the title alone, so the window's handle is not needed.
void frmPreferences::DropOnTools(Handle, const std::string& title) { DropOnTools(title); }

// ---- AutoPlace page ---------------------------------------------------------------------

QWidget* frmPreferences::BuildAutoPlacePage() {
  txtToolbar[1] = Named(new QLineEdit, "txtToolbar", kEntryTip);
  lstAutoPlaceSorted = Named(new QListWidget, "lstAutoPlaceSorted");
  SetSpokenName(txtToolbar[1], tr("Title or class"));
  SetSpokenName(lstAutoPlaceSorted, tr("AutoPlace"));
  // These arrays share one order: left, top, width, height. The index is also the radio button's
  // id and the index into State().position, and it is the meaning of chosenBox and invalidBox. Box
  // 2 is the width in all of them, so reordering one means reordering the rest.
  const char* captions[] = {QT_TR_NOOP("Left"), QT_TR_NOOP("Top"), QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
  const char* tips[] = {QT_TR_NOOP("Left position"), QT_TR_NOOP("Top position"), QT_TR_NOOP("Window width"), QT_TR_NOOP("Window height")};
  const char* names[] = {"txtLeft", "txtTop", "txtWidth", "txtHeight"};
  auto* options = new QButtonGroup(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    positionBoxes_[i] = Named(new QLineEdit, names[i], tips[i]);
    SetSpokenName(positionBoxes_[i], Translated(tips[i]));
    optPos[i] = Named(new QRadioButton(Translated(captions[i])), "optPos", tips[i]);
    options->addButton(optPos[i], i);
    grid->addWidget(optPos[i], i, 0);
    grid->addWidget(positionBoxes_[i], i, 1);
    positionBoxes_[i]->installEventFilter(this);
    connect(positionBoxes_[i], &QLineEdit::textChanged, this,
            [this, i](const QString& t) { autoPlace_->State().position[i] = t.toStdString(); });
  }
  // The named members point at the same four widgets as positionBoxes_; the array serves the
  // loops.
  txtLeft = positionBoxes_[0];
  txtTop = positionBoxes_[1];
  txtWidth = positionBoxes_[2];
  txtHeight = positionBoxes_[3];
  cmdPlus = Named(new QPushButton(QStringLiteral("+")), "cmdPlus", QT_TR_NOOP("Increment selection by value"));
  cmdMinus = Named(new QPushButton(QStringLiteral("-")), "cmdMinus", QT_TR_NOOP("Decrement selection by change value"));
  for (QPushButton* b : {cmdPlus, cmdMinus}) {
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    b->setAutoDefault(false);
  }
  txtChange = Named(new QLineEdit, "txtChange", QT_TR_NOOP("Amount to alter selection by"));
  SetSpokenName(txtChange, tr("Amount to alter selection by"));
  txtChange->setAlignment(Qt::AlignRight);
  // Four characters allow a step of up to 9999.
  txtChange->setMaxLength(4);
  txtChange->installEventFilter(this);
  cboClasses = DropDown("cboClasses", kKindCaptions, QT_TR_NOOP("Make entry a class or a title"));
  cboState = DropDown("cboState", kStateCaptions, QT_TR_NOOP("Normal/minise or maximise"));
  cboVisible = DropDown("cboVisible", kVisibleCaptions, QT_TR_NOOP("Hide/Show windows"));
  cboTopped = DropDown("cboTopped", kToppedCaptions, QT_TR_NOOP("Top/Untop windows"));

  connect(txtToolbar[1], &QLineEdit::textChanged, this,
          [this](const QString& t) { autoPlace_->State().name = t.toStdString(); });
  connect(txtChange, &QLineEdit::textChanged, this,
          [this](const QString& t) { autoPlace_->State().change = t.toStdString(); });
  connect(lstAutoPlaceSorted, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    autoPlace_->SortedItemClicked(lstAutoPlaceSorted->row(item));
    ShowAutoPlace();
  });
  // Step receives just a direction, +1 or -1, so the field it should alter has to be in the state
  // beforehand. The focus moves along, so the user can type into the chosen field at once.
  connect(options, &QButtonGroup::idClicked, this, [this](int id) {
    autoPlace_->State().chosenBox = id;
    positionBoxes_[id]->setFocus();
  });
  connect(cmdPlus, &QPushButton::clicked, this, [this] {
    autoPlace_->Step(+1);
    ShowAutoPlace();
  });
  connect(cmdMinus, &QPushButton::clicked, this, [this] {
    autoPlace_->Step(-1);
    ShowAutoPlace();
  });
  // Connects one rule combo box to its page method. The method pointer is captured by value
  // because the connection outlives this function. The refresh afterwards brings over what the
  // choice changed in the state, including the enabled flags.
  auto choice = [this](QComboBox* box, void (AutoPlacePage::*choose)(int)) {
    connect(box, &QComboBox::activated, this, [this, choose](int i) {
      (autoPlace_.get()->*choose)(i);
      ShowAutoPlace();
    });
  };
  choice(cboState, &AutoPlacePage::ChooseState);
  choice(cboVisible, &AutoPlacePage::ChooseVisible);
  choice(cboClasses, &AutoPlacePage::ChooseKind);
  choice(cboTopped, &AutoPlacePage::ChooseTopped);
  txtToolbar[1]->installEventFilter(this);
  lstAutoPlaceSorted->installEventFilter(this);
  lstAutoPlaceSorted->setAcceptDrops(true);
  lstAutoPlaceSorted->viewport()->installEventFilter(this);
  cmdRuleAdd = ListButton("cmdRuleAdd", QT_TR_NOOP("A&dd"), QT_TR_NOOP("Add the name above as a new entry (Shift+Enter)"));
  cmdRuleChange = ListButton("cmdRuleChange", QT_TR_NOOP("Chan&ge"), QT_TR_NOOP("Rename the selected entry to the name above (Enter)"));
  cmdRuleDelete = ListButton("cmdRuleDelete", QT_TR_NOOP("De&lete"), QT_TR_NOOP("Delete the selected entry (Delete)"));
  connect(cmdRuleAdd, &QPushButton::clicked, this, [this] { RuleCommand(0); });
  connect(cmdRuleChange, &QPushButton::clicked, this, [this] { RuleCommand(1); });
  connect(cmdRuleDelete, &QPushButton::clicked, this, [this] { RuleCommand(2); });

  auto* step = new QHBoxLayout;
  step->addWidget(cmdPlus);
  step->addWidget(txtChange);
  step->addWidget(cmdMinus);
  auto* choices = new QGridLayout;
  const std::pair<const char*, QComboBox*> labelled[] = {
      {QT_TR_NOOP("Kind"), cboClasses}, {QT_TR_NOOP("State"), cboState}, {QT_TR_NOOP("Visibility"), cboVisible}, {QT_TR_NOOP("Topped"), cboTopped}};
  int row = 0;
  for (auto [caption, box] : labelled) {
    auto* label = new QLabel(Translated(caption));
    label->setBuddy(box);
    choices->addWidget(label, row, 0);
    // The row advances with the second widget, so a caption and its box share a row.
    choices->addWidget(box, row++, 1);
  }
  auto* fields = new QVBoxLayout;
  fields->addLayout(grid);
  fields->addLayout(step);
  fields->addLayout(choices);
  fields->addStretch();
  auto* listAndButtons = new QVBoxLayout;
  listAndButtons->addWidget(lstAutoPlaceSorted, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdRuleAdd, cmdRuleChange, cmdRuleDelete}) buttons->addWidget(b);
  listAndButtons->addLayout(buttons);
  auto* body = new QHBoxLayout;
  body->addLayout(listAndButtons, 1);
  body->addLayout(fields);
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(txtToolbar[1]);
  v->addLayout(body, 1);
  lblUnavailable = new QLabel(page);
  lblUnavailable->setObjectName("lblUnavailable");
  lblUnavailable->setWordWrap(true);
  // Stays out of the layout until ShowAutoPlace has a text for it.
  lblUnavailable->hide();
  v->addWidget(lblUnavailable);
  return page;
}

// Rewrites the page's widgets from two sources: the list comes from the rules, the fields and
// enabled flags from the page's state. Call it after each operation on autoPlace_.
void frmPreferences::ShowAutoPlace() {
  AutoPlacePageState& s = autoPlace_->State();
  AutoPlaceRules& rules = autoPlace_->Rules();
  FillList(lstAutoPlaceSorted, rules.lstAutoPlaceSorted());
  SetText(txtToolbar[1], s.name);
  for (int i = 0; i < 4; ++i) {
    SetText(positionBoxes_[i], s.position[i]);
    QSignalBlocker block(optPos[i]);
    optPos[i]->setAutoExclusive(false);
    optPos[i]->setChecked(i == s.chosenBox);
    optPos[i]->setAutoExclusive(true);
    positionBoxes_[i]->setEnabled(s.positionEnabled);
    optPos[i]->setEnabled(s.positionEnabled);
  }
  SetText(txtChange, s.change);
  SetIndex(cboState, s.state);
  SetIndex(cboVisible, s.visible);
  SetIndex(cboClasses, s.kind);
  SetIndex(cboTopped, s.topped);
  // The visibility choice goes on and off with the four position fields, while the topped choice
  // has a flag of its own.
  cboVisible->setEnabled(s.positionEnabled);
  cboTopped->setEnabled(s.toppedEnabled);
  lblUnavailable->setText(QString::fromStdString(s.unavailable));
  lblUnavailable->setVisible(!s.unavailable.empty());
}

// Only digits, Backspace and Enter reach a position box; Enter stores the fields.
bool frmPreferences::PositionBoxKey(QKeyEvent* key) {
  // Enter is tested first so that it stores the fields and never reaches the character test.
  if (IsEnter(key)) {
    SaveAutoPlaceFields();
    return true;
  }
  return IsBlockedCharacter(key);
}

// A refused field keeps the focus, and the focus it leaves while its message shows, or on
// its way back, stores nothing.
void frmPreferences::SaveAutoPlaceFields() {
  // Moving the focus back below sends a FocusOut to the box that had it, and DropEvent answers
  // that by calling this method again. The flag makes the nested call return at once; without it
  // the fields would be stored a second time in the middle of a refusal.
  if (refusing_) return;
  refusing_ = true;
  if (!autoPlace_->SaveAutoPlaceFields()) {
    const int bad = autoPlace_->State().invalidBox;
    // An invalidBox of 0 to 3 names a position box, so 2 sends the focus to the width. Any other
    // value, such as -1, means the step amount was refused.
    QLineEdit* box = bad >= 0 && bad < 4 ? positionBoxes_[bad] : txtChange;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  }
  refusing_ = false;
}

void frmPreferences::DropOnAutoPlace(Handle handle, const std::string& title) {
  autoPlace_->DropWindow(handle, title);
  ShowAutoPlace();
}

// Drops of a main-list row on the two lists, and the position boxes' clicks and focus.
bool frmPreferences::DropEvent(QObject* watched, QEvent* event) {
  // The pages are built one after another and install filters as they go, so events can arrive
  // before a list exists. The null tests keep viewport() from being called on a missing list.
  const bool onTools = lstTools && watched == lstTools->viewport();
  const bool onRules = lstAutoPlaceSorted && watched == lstAutoPlaceSorted->viewport();
  const QEvent::Type type = event->type();
  if (onTools || onRules) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Returning true keeps
    // the list's own drop handling out, even for a drag that carries no main-list row.
    if (type == QEvent::DragEnter || type == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DraggedWindowOf(drag->mimeData())) drag->acceptProposedAction();
      else drag->ignore();
      return true;
    }
    if (type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (auto w = DraggedWindowOf(drop->mimeData())) {
        drop->acceptProposedAction();
        onTools ? DropOnTools(w->handle, w->title) : DropOnAutoPlace(w->handle, w->title);
      }
      return true;
    }
    return false;
  }
  auto box = std::find(positionBoxes_.begin(), positionBoxes_.end(), watched);
  if (box != positionBoxes_.end()) {
    const int i = static_cast<int>(box - positionBoxes_.begin());
    if (type == QEvent::MouseButtonPress) {
      // Pressing the mouse in a box makes it the one that + and - alter, just as its radio button
      // would. The event still goes on, so the press also places the cursor.
      autoPlace_->State().chosenBox = i;
      QSignalBlocker block(optPos[i]);
      optPos[i]->setChecked(true);
    } else if (type == QEvent::FocusOut && LeftForAnotherControl(event)) {
      SaveAutoPlaceFields();
    }
    return false;
  }
  // The step amount is stored on leaving too. It is not among positionBoxes_, so it needs this
  // test of its own.
  if (watched == txtChange && type == QEvent::FocusOut && LeftForAnotherControl(event)) SaveAutoPlaceFields();
  return false;
}

}  // namespace tess
