#include "dialogs/frmPreferences.h"
#include "dialogs/PreferencesWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "automation/Automation.h"
#include "dialogs/SpokenName.h"
#include "widgets/Topmost.h"
#include "widgets/Twips.h"

namespace tess {

using namespace prefs;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

QCheckBox* TickBox(const char* name, const char* caption, const char* tooltip) {
  return Named(new QCheckBox(Translated(caption)), name, tooltip);
}

QLineEdit* TimeBox(const char* name, const char* tooltip) {
  auto* box = Named(new QLineEdit, name, tooltip);
  box->setAlignment(Qt::AlignRight);
  // Room for the longest time, 32767, in the box's own font.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  return box;
}

// The pages connect nothing to valueChanged. eventFilter reads the slider when a mouse button or
// key is released on it, so a drag updates the matching time box once, at its end.
QSlider* TimeSlider(const char* name) {
  auto* slider = Named(new QSlider(Qt::Horizontal), name);
  slider->setRange(0, kSliderMax);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  slider->setTickInterval(1000);
  slider->setTickPosition(QSlider::TicksBelow);
  return slider;
}

QPushButton* Button(const char* name, const char* caption, const char* tooltip = nullptr) {
  auto* b = Named(new QPushButton(Translated(caption)), name, tooltip);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// Option buttons of one group of which none may be chosen.
void ChooseOption(QButtonGroup* group, int id) {
  // An exclusive group refuses to uncheck its checked button, so the old choice would survive an
  // id that matches none. Exclusivity is lifted for the loop and restored for the user's later
  // clicks.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) SetChecked(b, group->id(b) == id);
  group->setExclusive(true);
}

}  // namespace

frmPreferences::frmPreferences(PreferencesOwner owner, int& prefsPage)
    : QDialog(&owner.window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(std::move(owner)),
      core_(owner_.core),
      prefsPage_(prefsPage) {
  setObjectName(QStringLiteral("frmPreferences"));
  setWindowTitle(tr("Preferences"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  tools_ = std::make_unique<ToolsPage>(core_.settings, core_.profile, core_.log, *this);
  autoPlace_ = std::make_unique<AutoPlacePage>(core_, owner_.automation.rules, *this);

  SSTab1 = Named(new QTabWidget, "SSTab1");
  SetSpokenName(SSTab1, tr("Preferences"));
  SSTab1->addTab(BuildGeneralPage(), tr("General"));
  SSTab1->addTab(BuildPositionPage(), tr("Position"));
  SSTab1->addTab(BuildToolsPage(), tr("Tools"));
  SSTab1->addTab(BuildAutoPlacePage(), tr("AutoPlace"));
  SSTab1->addTab(BuildAutoFitPage(), tr("AutoFit"));
  SSTab1->setUsesScrollButtons(false);

  cmdOK = Button("cmdOK", QT_TR_NOOP("&OK"));
  cmdApply = Button("cmdApply", QT_TR_NOOP("&Apply"));
  cmdCancel = Button("cmdCancel", QT_TR_NOOP("&Cancel"));
  cmdHelp = Button("cmdHelp", QT_TR_NOOP("&Help"));
  // As the Help menu's items: without a help file there is no help to show.
  cmdHelp->setEnabled(!owner_.helpFile.empty());
  connect(cmdHelp, &QPushButton::clicked, this, [this] { owner_.showHelp(); });
  connect(cmdOK, &QPushButton::clicked, this, &frmPreferences::cmdOK_Click);
  connect(cmdApply, &QPushButton::clicked, this, &frmPreferences::cmdApply_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPreferences::cmdCancel_Click);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdOK, cmdApply, cmdCancel, cmdHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTab1);
  layout->addLayout(buttons);

  autoPlace_->SetOnRulesChanged([this] { ShowAutoPlace(); });
  autoPlace_->SetOnRuleAdded([this] { OfferAutoPlace(); });
  BuildKeys();
  FormLoad();
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmPreferences::TabChanged);
  FixSize(QSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips)));
}

// The design's size is the least the dialog takes; its text in the user's font and scale
// may need more.
void frmPreferences::FixSize(QSize design) {
  layout()->activate();
  setFixedSize(sizeHint().expandedTo(design));
}

// Coming back to the dialog: the rules may have changed meanwhile (the wizard, another copy).
void frmPreferences::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && autoPlace_ && autoPlace_->Sync())
    ShowAutoPlace();
}

void frmPreferences::OfferAutoPlace() {
  if (AutoPlaceIsOn(core_)) return;
  QMessageBox box(QMessageBox::Question, QString::fromLatin1(kProgramTitle),
                  QCoreApplication::translate("tess::Switches", kTurnAutoPlaceOn), QMessageBox::Yes | QMessageBox::No,
                  this);
  box.setObjectName(QStringLiteral("TurnAutoPlaceOn"));
  if (box.exec() != QMessageBox::Yes) return;
  TurnAutoPlaceOn(core_, owner_.panels);
  general_.autoPlace = AutoPlaceIsOn(core_);
  ShowGeneral();
}

frmPreferences::~frmPreferences() = default;

void frmPreferences::FormLoad() {
  {
    QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(std::clamp(prefsPage_, 0, 4));
  }
  general_ = LoadGeneralPage(core_.settings);
  ShowGeneral();
  position_ = LoadPositionPage(core_.settings);
  ShowPosition();
  tools_->ShowDisableList();
  ShowTools();
  autoPlace_->Load();
  ShowAutoPlace();
  autoFit_ = LoadAutoFit(core_.settings);
  ShowAutoFit();
  setWindowIcon(owner_.window.windowIcon());
}

// The dialog sees these keys before its controls.
void frmPreferences::BuildKeys() {
  auto key = [this](QKeySequence seq, auto action) {
    auto* s = new QShortcut(seq, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  key(QKeySequence(Qt::Key_Escape), [this] { cmdCancel_Click(); });
  const Qt::Key pages[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
  for (int i = 0; i < 5; ++i) key(QKeySequence(pages[i]), [this, i] { SSTab1->setCurrentIndex(i); });
  key(QKeySequence(Qt::Key_F10), [this] { owner_.window.close(); });
}

void frmPreferences::TabChanged(int index) {
  // An entry half typed on either list page is dropped on a tab change. The state's copies are
  // cleared along with the boxes, because ShowTools and ShowAutoPlace refill the boxes from them.
  SetText(txtToolbar[0], "");
  SetText(txtToolbar[1], "");
  tools_->State().entryText.clear();
  autoPlace_->State().name.clear();
  // Written through the reference, so the next dialog given the same integer opens on this page.
  prefsPage_ = index;
  // Only AutoPlace is read afresh when its tab is chosen. The other pages keep their state, so
  // unapplied edits on them survive moving between tabs.
  if (index == AutoPlace) {
    autoPlace_->Load();
    ShowAutoPlace();
  }
}

// ---- Buttons ------------------------------------------------------------------------------

bool frmPreferences::cmdApply_Click() {
  switch (SSTab1->currentIndex()) {
    case General: return SaveGeneralPage();
    case Position: SavePositionPage(); return true;
    case AutoFit: return SaveAutoFit();
    default: return true;  // Tools and AutoPlace store each change as it is made
  }
}

void frmPreferences::cmdOK_Click() {
  if (!cmdApply_Click() && SSTab1->currentIndex() == AutoFit) return;
  if (ValidateTime(general_.txtTime, TimeCheck::NoError, *this) &&
      ValidateTime(general_.txtAPTime, TimeCheck::NoError, *this))
    close();
}

void frmPreferences::cmdCancel_Click() { close(); }

// ---- Ports ------------------------------------------------------------------------------

void frmPreferences::ShowStop(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Critical, Q(title), Q(text), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("StopMessage"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void frmPreferences::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), Q(text), QMessageBox::Ok,
                  this);
  box.setObjectName(QStringLiteral("PlainMessage"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool frmPreferences::MainWindowShown() const { return owner_.window.isVisible(); }

void frmPreferences::SetMainWindowTopmost(bool on) {
  if (on) tess::SetTopmost(owner_.window);
  else SetStaysOnTop(owner_.window, false);
}

// ---- General page -----------------------------------------------------------------------

QWidget* frmPreferences::BuildGeneralPage() {
  chkAutoUpdate = TickBox("chkAutoUpdate", QT_TR_NOOP("AutoUpdate Active"), QT_TR_NOOP("Should Tessellon refresh the window list?"));
  txtTime = TimeBox("txtTime", QT_TR_NOOP("How often should the list be refreshed. 1000 is 1 second"));
  sldAutoUpdate = TimeSlider("sldAutoUpdate");
  chkAutoPlace = TickBox("chkAutoPlace", QT_TR_NOOP("AutoPlace Active"),
                         QT_TR_NOOP("Should Tessellon check for windows to be AutoPlaced?"));
  txtAPTime = TimeBox("txtAPTime", QT_TR_NOOP("How often to check for AutoPlaces entries?"));
  sldAutoPlace = TimeSlider("sldAutoPlace");
  chkAutoHide = TickBox("chkAutoHide", QT_TR_NOOP("AutoHide Active"), QT_TR_NOOP("Enable/Disable Hiding"));
  chkAutoTop = TickBox("chkAutoTop", QT_TR_NOOP("AutoTop Active"), QT_TR_NOOP("Enable/Disable Toping"));
  chkIcons = TickBox("chkIcons", QT_TR_NOOP("Display icons"), QT_TR_NOOP("Deselct this to save resources"));

  auto* frame = Named(new QGroupBox(tr("Automatic Functions")), "Frame1");
  auto* grid = new QGridLayout(frame);
  auto timeRow = [&](int row, const char* l1, QLineEdit* box, const char* l2) {
    grid->addWidget(Named(new QLabel(tr("every ")), l1), row, 0, Qt::AlignRight);
    grid->addWidget(box, row, 1);
    grid->addWidget(Named(new QLabel(tr("milliseconds (1/1000 seconds)")), l2), row, 2);
  };
  grid->addWidget(chkAutoUpdate, 0, 0, 1, 3);
  timeRow(1, "Label3", txtTime, "Label4");
  grid->addWidget(sldAutoUpdate, 2, 0, 1, 3);
  grid->addWidget(chkAutoPlace, 3, 0, 1, 3);
  timeRow(4, "Label10", txtAPTime, "Label7");
  grid->addWidget(sldAutoPlace, 5, 0, 1, 3);
  grid->addWidget(chkAutoHide, 6, 1, 1, 2);
  grid->addWidget(chkAutoTop, 7, 1, 1, 2);
  grid->addWidget(chkIcons, 8, 0, 1, 3);

  connect(chkAutoUpdate, &QCheckBox::toggled, this, [this](bool on) {
    general_.autoUpdate = on;
    ShowGeneral();
  });
  connect(chkAutoPlace, &QCheckBox::toggled, this, [this](bool on) {
    general_.autoPlace = on;
    ShowGeneral();
  });
  connect(chkAutoHide, &QCheckBox::toggled, this, [this](bool on) { general_.autoHide = on; });
  connect(chkAutoTop, &QCheckBox::toggled, this, [this](bool on) { general_.autoTop = on; });
  connect(chkIcons, &QCheckBox::toggled, this, [this](bool on) { general_.icons = on; });
  connect(txtTime, &QLineEdit::textChanged, this, [this](const QString& t) { general_.txtTime = S(t); });
  connect(txtAPTime, &QLineEdit::textChanged, this, [this](const QString& t) { general_.txtAPTime = S(t); });
  for (QObject* o : {static_cast<QObject*>(txtTime), static_cast<QObject*>(txtAPTime),
                     static_cast<QObject*>(sldAutoUpdate), static_cast<QObject*>(sldAutoPlace)})
    o->installEventFilter(this);

  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(frame);
  v->addStretch();
  return page;
}

void frmPreferences::ShowGeneral() {
  SetChecked(chkAutoUpdate, general_.autoUpdate);
  SetText(txtTime, general_.txtTime);
  {
    // Only the handle is moved here. The box text and the slider position are separate fields of
    // general_, so they may differ until Enter in the box or a release on the slider brings them
    // together.
    QSignalBlocker block(sldAutoUpdate);
    sldAutoUpdate->setValue(general_.sldAutoUpdate);
  }
  SetChecked(chkAutoPlace, general_.autoPlace);
  SetText(txtAPTime, general_.txtAPTime);
  {
    QSignalBlocker block(sldAutoPlace);
    sldAutoPlace->setValue(general_.sldAutoPlace);
  }
  SetChecked(chkAutoHide, general_.autoHide);
  SetChecked(chkAutoTop, general_.autoTop);
  SetChecked(chkIcons, general_.icons);
  txtTime->setEnabled(general_.TimeEnabled());
  // The AutoPlace interval and its two options share one condition, so they are enabled and
  // disabled together.
  for (QWidget* w : {static_cast<QWidget*>(txtAPTime), static_cast<QWidget*>(chkAutoHide),
                     static_cast<QWidget*>(chkAutoTop)})
    w->setEnabled(general_.AutoPlaceOptionsEnabled());
}

bool frmPreferences::SaveGeneralPage() {
  return tess::SaveGeneralPage(core_, owner_.panels, general_, *this);
}

// Only digits and Backspace reach a time box; Enter moves the box's slider to its number.
bool frmPreferences::TimeBoxKey(QLineEdit* box, QSlider* slider, QKeyEvent* key) {
  if (IsEnter(key)) {
    // Text that yields no slider position leaves both the slider and its field in general_
    // unchanged.
    if (auto at = SliderPositionFor(S(box->text()))) {
      (box == txtTime ? general_.sldAutoUpdate : general_.sldAutoPlace) = *at;
      QSignalBlocker block(slider);
      slider->setValue(*at);
    }
    // Enter is swallowed whether or not the slider moved, so it goes neither to the box nor on to
    // the dialog.
    return true;
  }
  return IsBlockedCharacter(key);
}

// ---- Position page ----------------------------------------------------------------------

QWidget* frmPreferences::BuildPositionPage() {
  chkAOT = TickBox("chkAOT", QT_TR_NOOP("Always on top"), QT_TR_NOOP("Should Tessellon appear on-top of other program windows"));
  chkSize = TickBox("chkSize", QT_TR_NOOP("Remember window size"), QT_TR_NOOP("Should Tessellon remember it's size"));
  chkPos = TickBox("chkPos", QT_TR_NOOP("Remember window position"), QT_TR_NOOP("Should Tessellon remember it's position"));
  Frame3 = Named(new QGroupBox(tr("Start Position")), "Frame3", QT_TR_NOOP("Control how Tessellon should start."));
  cboStartPos[0] = Named(new QRadioButton(tr("Start Normal")), "cboStartPos", QT_TR_NOOP("Start as normal window"));
  cboStartPos[1] = Named(new QRadioButton(tr("Start Shrunken")), "cboStartPos",
                         QT_TR_NOOP("Start as box in corner of screen"));
  cboStartPos[2] = Named(new QRadioButton(tr("Start in Tray")), "cboStartPos", QT_TR_NOOP("Start in the Tray"));
  cboShrinkPos = Named(new QComboBox, "cboShrinkPos");
  SetSpokenName(cboShrinkPos, tr("Shrink Position"));
  cboShrinkPos->setEditable(false);
  chkMinToTray = TickBox("chkMinToTray", QT_TR_NOOP("Minimise to Tray"), QT_TR_NOOP("When minimising, should we instead Tray Tessellon"));
  cmdSavePos = Button("cmdSavePos", QT_TR_NOOP("Save current window position now"));

  startGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) startGroup_->addButton(cboStartPos[i], i);
  auto* start = new QGridLayout(Frame3);
  start->addWidget(cboStartPos[0], 0, 0, 1, 2);
  start->addWidget(cboStartPos[1], 1, 0, 1, 2);
  start->addWidget(Named(new QLabel(tr("Shrink Position")), "Label8"), 2, 0, Qt::AlignRight);
  start->addWidget(cboShrinkPos, 2, 1);
  start->addWidget(cboStartPos[2], 3, 0, 1, 2);

  connect(chkAOT, &QCheckBox::toggled, this, [this](bool on) { position_.alwaysOnTop = on; });
  connect(chkSize, &QCheckBox::toggled, this, [this](bool on) { position_.rememberSize = on; });
  connect(chkPos, &QCheckBox::toggled, this, [this](bool on) { position_.rememberPosition = on; });
  connect(chkMinToTray, &QCheckBox::toggled, this, [this](bool on) { position_.minimiseToTray = on; });
  connect(startGroup_, &QButtonGroup::idClicked, this, [this](int id) { position_.startOption = id; });
  connect(cboShrinkPos, &QComboBox::activated, this, [this](int i) { position_.shrink = i; });
  connect(cmdSavePos, &QPushButton::clicked, this, [this] { owner_.saveWindowPosition(); });

  auto* frame = Named(new QGroupBox(tr("Position")), "Frame4");
  auto* v = new QVBoxLayout(frame);
  for (QWidget* w : std::initializer_list<QWidget*>{chkAOT, chkSize, chkPos, Frame3, chkMinToTray, cmdSavePos})
    v->addWidget(w);
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->addWidget(frame);
  outer->addStretch();
  return page;
}

void frmPreferences::ShowPosition() {
  SetChecked(chkAOT, position_.alwaysOnTop);
  SetChecked(chkSize, position_.rememberSize);
  SetChecked(chkPos, position_.rememberPosition);
  ChooseOption(startGroup_, position_.startOption);
  {
    QSignalBlocker block(cboShrinkPos);
    cboShrinkPos->clear();
    for (auto caption : kShrinkCaptions)
      cboShrinkPos->addItem(QCoreApplication::translate("tess::PreferencesPages", caption.data()));
    cboShrinkPos->setCurrentIndex(position_.shrink);
  }
  SetChecked(chkMinToTray, position_.minimiseToTray);
}

void frmPreferences::SavePositionPage() { tess::SavePositionPage(core_.settings, position_, *this); }

// ---- AutoFit page -------------------------------------------------------------------------

QWidget* frmPreferences::BuildAutoFitPage() {
  chkAutoFit = TickBox("chkAutoFit", QT_TR_NOOP("AutoFit Active (also enables AutoUpdate)"),
                       QT_TR_NOOP("Position all windows to fit inside the viewport"));
  chkTaskbar = TickBox("chkTaskbar", QT_TR_NOOP("Take into account taskbar"),
                       QT_TR_NOOP("If you don't have the Taskbar on AutoHide, you should check this option and set "
                                  "the Offset to the height/width of the Taskbar"));
  frameTaskbar = Named(new QFrame, "frameTaskbar");
  const char* captions[] = {QT_TR_NOOP("Bottom Offset"), QT_TR_NOOP("Top Offset"), QT_TR_NOOP("Left Offset"), QT_TR_NOOP("Right Offset")};
  const char* tips[] = {QT_TR_NOOP("Taskbar width"), QT_TR_NOOP("Taskbar height"), QT_TR_NOOP("Taskbar height"), QT_TR_NOOP("Taskbar width")};
  auto* group = new QButtonGroup(this);
  auto* grid = new QGridLayout(frameTaskbar);
  for (int i = 0; i < 4; ++i) {
    optTaskbar[i] = Named(new QRadioButton(Translated(captions[i])), "optTaskbar");
    txtTaskbar[i] = Named(new QLineEdit, "txtTaskbar", tips[i]);
    SetSpokenName(txtTaskbar[i], Translated(tips[i]));
    txtTaskbar[i]->setMaxLength(3);
    txtTaskbar[i]->setMinimumWidth(txtTaskbar[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    txtTaskbar[i]->setEnabled(false);
    group->addButton(optTaskbar[i], i);
    grid->addWidget(optTaskbar[i], i, 0);
    grid->addWidget(txtTaskbar[i], i, 1);
    connect(txtTaskbar[i], &QLineEdit::textChanged, this,
            [this, i](const QString& t) { autoFit_.offsets[i] = S(t); });
  }
  optTaskbar[0]->setChecked(true);
  // Outside the frame: it is what ticks "Take into account taskbar".
  cmdGetTaskbar = Button("cmdGetTaskbar", QT_TR_NOOP("Get Taskbar Position"), QT_TR_NOOP("Get's current position and size of taskbar"));

  connect(chkAutoFit, &QCheckBox::toggled, this, [this](bool on) { autoFit_.autoFit = on; });
  connect(chkTaskbar, &QCheckBox::toggled, this, [this](bool on) {
    autoFit_.taskbar = on;
    ShowAutoFit();
  });
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    autoFit_.option = id;
    ShowAutoFit();
  });
  connect(cmdGetTaskbar, &QPushButton::clicked, this, &frmPreferences::GetTaskbarPosition);

  auto* frame = Named(new QGroupBox(tr("Fit windows to viewport settings")), "Frame2");
  auto* v = new QVBoxLayout(frame);
  v->addWidget(chkAutoFit);
  v->addWidget(chkTaskbar);
  v->addWidget(frameTaskbar);
  v->addWidget(cmdGetTaskbar, 0, Qt::AlignLeft);
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->addWidget(frame);
  outer->addStretch();
  return page;
}

void frmPreferences::ShowAutoFit() {
  SetChecked(chkAutoFit, autoFit_.autoFit);
  SetChecked(chkTaskbar, autoFit_.taskbar);
  frameTaskbar->setEnabled(autoFit_.FrameEnabled());
  for (int i = 0; i < 4; ++i) {
    // The exclusive group ignores unchecking the current button, but checking another one releases
    // it. Going from 0 to 2, the call for 0 is ignored and the call for 2 then clears 0.
    SetChecked(optTaskbar[i], i == autoFit_.option);
    SetText(txtTaskbar[i], autoFit_.offsets[i]);
    txtTaskbar[i]->setEnabled(autoFit_.OffsetEnabled(i));
  }
}

bool frmPreferences::SaveAutoFit() {
  if (!tess::SaveAutoFit(core_, owner_.panels, autoFit_, general_, *this)) {
    QLineEdit* box = txtTaskbar[std::clamp(autoFit_.option, 0, 3)];
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
  }
  ShowGeneral();
  return true;
}

void frmPreferences::GetTaskbarPosition() {
  autoFit_.taskbar = true;
  ShowAutoFit();
  ApplyTaskbarPosition(autoFit_, owner_.automation.autoFit.GetTaskbarPosition());
  ShowAutoFit();
}

// ---- Events seen before the controls ----------------------------------------------------

bool frmPreferences::eventFilter(QObject* watched, QEvent* event) {
  // Drops and the position boxes' clicks and focus changes come first. A true result ends the
  // event here; otherwise it goes on through the checks below.
  if (DropEvent(watched, event)) return true;
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // For these boxes the result of the key routine is final: true swallows the key and false lets
    // the box handle it.
    if (watched == txtTime) return TimeBoxKey(txtTime, sldAutoUpdate, key);
    if (watched == txtAPTime) return TimeBoxKey(txtAPTime, sldAutoPlace, key);
    if (watched == txtToolbar[0]) return EntryKey(Tools, key);
    if (watched == txtToolbar[1]) return EntryKey(AutoPlace, key);
    if (watched == txtChange) return IsBlockedCharacter(key);
    if (std::find(positionBoxes_.begin(), positionBoxes_.end(), watched) != positionBoxes_.end())
      return PositionBoxKey(key);
    // Delete works on the page object's own selection, not on the widget's current row, and the
    // redraw then brings the widget back in line.
    if (watched == lstTools && key->key() == Qt::Key_Delete) {
      tools_->ToolsDelete();
      ShowTools();
      return true;
    }
    if (watched == lstAutoPlaceSorted && key->key() == Qt::Key_Delete) {
      autoPlace_->DeleteEntry();
      ShowAutoPlace();
      return true;
    }
  }
  // A click on a slider, or a key on it, writes its value into its box.
  if ((type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) &&
      (watched == sldAutoUpdate || watched == sldAutoPlace)) {
    // The value has already changed by the time of the release. A slider at 250 puts "250" in the
    // box text and 250 in the slider field, and ShowGeneral then displays both.
    auto* slider = static_cast<QSlider*>(watched);
    (slider == sldAutoUpdate ? general_.txtTime : general_.txtAPTime) = std::to_string(slider->value());
    (slider == sldAutoUpdate ? general_.sldAutoUpdate : general_.sldAutoPlace) = slider->value();
    ShowGeneral();
  }
  // The release is not swallowed: the slider still needs it to end its own pressed state.
  return QDialog::eventFilter(watched, event);
}

}  // namespace tess
