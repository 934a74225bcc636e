/*
 * Runs a modal five-page wizard that gathers a window name, the actions for it and a position, and
 * adds them as one AutoPlace rule. WizardStart, WizardNext and WizardBack decide which page and
 * buttons are on; the result is kept in buttons_, and ApplyButtons carries it to the widgets. The
 * user's answers live in the controls themselves, and Choices reads them for the summary and again
 * for Finish. On the position page the four boxes and the small window picture follow each other
 * at scale_: BoxToPicture goes one way, DropWindowPicture the other. The constructor must create
 * the buttons and compute scale_ before it draws the heads and fills the window list.
 */
#include "dialogs/frmWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "automation/PreferencesPages.h"
#include "automation/Strings.h"
#include "dialogs/ShowBesidePlacement.h"
#include "dialogs/SpokenName.h"
#include "widgets/IconFileDecoder.h"
#include "widgets/Pictures.h"
#include "widgets/Topmost.h"
#include "widgets/Twips.h"

namespace tess {

namespace {

// Limits what is typed, in PositionBoxKey. Text set from code is not cut to this length.
constexpr int kBoxCharacters = 4;
// Qt::UserRole already holds the window's handle, so the title takes the next role.
constexpr int kTitleRole = Qt::UserRole + 1;  // Combo1: the title's own bytes
constexpr int kMonitorEdge = 8;
constexpr QRgb kScreenTeal = 0xff008080;
constexpr QRgb kNoHeadGrey = 0xff808080;
constexpr QRgb kHeadEdge = 0xff404040;

// The texts are marked here and looked up by tr() when the pages are built. The lookup key is the
// whole text, CR LF included, so Shown changes the line breaks after translation and not before.
const char* const kLabel0 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Welcome to the Tessellon wizard. This wizard adds new items to the AutoPlace list.\r\n\r\n"
    "From the wizard, you choose a window or class that you want to add to the list. You then "
    "choose what action(s) you want carried for this new entry.");
const char* const kLabel1 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Choose from the drop-down list a program that is currently running, or alternatively type "
    "in your own window name.\r\n\r\n"
    "As well as exact titles, Tessellon accepts * as a wildcard search at either the start or "
    "end of a window caption.\r\n"
    "For example:- 'Microsoft Word - *' or '* - Microsoft Outlook'\r\n\r\n"
    "Class values do not accept the * value.");
const char* const kLabel2 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Do you want all windows of this class to be AutoPlaced, or just windows matching this "
    "caption?");
const char* const kLabel3 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Choose from the items below what actions you want to carry out on the new AutoPlace entry.");
const char* const kLabel4 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Move the window to where you want on the screen, or type in new values. An empty value "
    "means don't change that property for that window.\r\n\r\n"
    "If you cannot see the window, that is because it is either offscreen (negative TOP or LEFT "
    "values) or too small to see (0 HEIGHT and WIDTH). Changing these values manually will make "
    "the window visible.");
const char* const kLabel5 = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Below are the properties for the new Window or Class entry you are making for the "
    "AutoPlace list. If you want to change any of these values, then press the BACK button to "
    "go back and change them. Otherwise, press FINISH to add the new item to the AutoPlace list.");

// Describes one list on the actions page. The position of an item is its value: Choices passes the
// selected row on as a number, so reordering items changes what a rule gets.
struct ActionList {
  const char* name;
  const char* label;
  std::vector<const char*> items;
  const char* tooltip;
};

const ActionList kToppedList{
    "lstTopped", QT_TRANSLATE_NOOP("tess::frmWizard", "Do you want this entry to be topped or untopped?"), {"UnTopped", "Topped"},
    QT_TRANSLATE_NOOP("tess::frmWizard", "Topped means that a window will be placed above all other windows currently running. "
    "Untopped is the default and does not alter the window.")};
const ActionList kVisibleList{
    "lstVisible", QT_TRANSLATE_NOOP("tess::frmWizard", "Do you want this entry to be visible or hidden?"), {"Visible", "Hidden"},
    QT_TRANSLATE_NOOP("tess::frmWizard", "If you specify Hidden, the window will dissapear from view. By defualt, it is not Visible "
    "and therefore not affected.")};
// Rows 0 to 3 become the state of the choices: Minimised is 1, Close is 3.
const ActionList kStateList{
    "lstState",
    QT_TRANSLATE_NOOP("tess::frmWizard", "Do you want this entry to be normal or minimised or maximised? If you choose normal, then "
    "you can alter the window co-ordinates on the next page."),
    {"Normal", "Minimised", "Maximised", "Close"},
    QT_TRANSLATE_NOOP("tess::frmWizard", "Normal will move a window to it's normal position, maximise and minimise carry out those "
    "functiuons on the window")};

const char* const kCaptionTip = QT_TRANSLATE_NOOP("tess::frmWizard",
    "This will AutoPlace all windows with the same caption or with a wildcard search at the "
    "start or the end of a windows' caption");
const char* const kClassTip = QT_TRANSLATE_NOOP("tess::frmWizard",
    "Most window types have a class, for instance, Microsoft Word's class is OpusApp. When you "
    "select this option, the wizard automaitically finds the class if the caption is taken from "
    "the list. Otherwise, you must type the class in yourself.");

// Labels show CR LF as one line break.
QString Shown(const QString& text) { return QString(text).replace("\r\n", "\n"); }

// Plain text matters for the summary label, which shows a window name: a title containing
// something like <b> must appear as it is and not be taken as markup.
QLabel* TextLabel(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(Shown(text), parent);
  if (name) label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QListWidget* ChoiceList(const ActionList& list, QWidget* parent) {
  auto* box = new QListWidget(parent);
  box->setObjectName(list.name);
  for (const char* item : list.items) box->addItem(item);
  // A first row chosen in advance means an untouched list stands for its first item: UnTopped,
  // Visible or Normal.
  box->setCurrentRow(0);
  box->setToolTip(QCoreApplication::translate("tess::frmWizard", list.tooltip));
  return box;
}

// Losing the focus to another window, a popup or the menu bar does not count as leaving the box,
// because the focus then returns to it.
bool LeftForAnotherControl(const QFocusEvent& e) {
  return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason &&
         e.reason() != Qt::MenuBarFocusReason;
}

// A window as the screen picture shows it: a title bar over a white client.
QPixmap WindowPicture() {
  QPixmap picture(64, 48);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.fillRect(0, 0, 64, 8, QColor(0, 0, 128));
  p.setPen(Qt::black);
  // With a one-pixel pen drawRect covers one pixel more than the size it is given, so 63 by 47
  // puts the border on the last column and row of the 64 by 48 picture.
  p.drawRect(0, 0, 63, 47);
  return picture;
}

// Rounds to the nearest pixel, halves away from zero, so positions left of or above the origin
// mirror the positive ones: 12.5 gives 13 and -12.5 gives -13. A plain cast would cut towards
// zero.
int Pixels(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The auto-update timer stands still while the wizard is open and gets its earlier state back, so
// a timer that was off stays off. The inner block destroys the wizard before the timer can run
// again.
void frmWizard::Open(Core& core, AutoPlaceRules& rules, QWidget& mainWindow) {
  Timer& timer = core.timerAutoUpdate;
  const bool timerWasOn = timer.Enabled();
  timer.SetEnabled(false);
  {
    // The cast gives null when the main window has no switch panels; OfferAutoPlace then asks
    // nothing.
    frmWizard wizard(core, rules, &mainWindow, dynamic_cast<SwitchPanels*>(&mainWindow));
    wizard.setWindowIcon(mainWindow.windowIcon());
    wizard.setWindowModality(Qt::ApplicationModal);
    const QRect screen = mainWindow.screen()->geometry();
    const Rect centred = CentredOnScreen(wizard.width(), wizard.height(), screen.width(), screen.height());
    // The centred position is worked out from sizes alone, so the screen's own corner is added. On
    // a second screen starting at 1920,0, a centred left of 600 becomes 2520.
    wizard.move(screen.topLeft() + QPoint(centred.left, centred.top));
    ApplyAlwaysOnTop(wizard, core.settings);
    wizard.exec();
  }
  timer.SetEnabled(timerWasOn);
}

frmWizard::frmWizard(Core& core, AutoPlaceRules& rules, QWidget* parent, SwitchPanels* panels)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      core_(core), rules_(rules), panels_(panels), buttons_(WizardStart(core.settings)) {
  setObjectName("frmWizard");
  setWindowTitle(tr("Tessellon Wizard"));

  pages = new QStackedWidget(this);
  pages->setObjectName("Frame1");
  // The order here is the page order: page 1 of the wizard's state is the first widget added.
  // Inserting a page shifts the numbers that ApplyButtons uses.
  for (QWidget* page : {BuildWelcomePage(), BuildWindowPage(), BuildActionsPage(),
                        BuildPositionPage(), BuildSummaryPage()})
    pages->addWidget(page);

  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  cmdCancel = new QPushButton(tr("Cancel"), this);
  cmdBack = new QPushButton(tr("<< &Back"), this);
  cmdNext = new QPushButton(tr("&Next >>"), this);
  cmdFinish = new QPushButton(tr("&Finish"), this);
  for (auto [button, name] : {std::pair{cmdCancel, "cmdCancel"}, {cmdBack, "cmdBack"},
                              {cmdNext, "cmdNext"}, {cmdFinish, "cmdFinish"}}) {
    button->setObjectName(name);
    // With auto-default on, QDialog would pick a button for Enter itself; keyPressEvent makes that
    // choice here.
    button->setAutoDefault(false);
  }
  // Cancelling adds no rule, since rules_ is first used in Finish. A tick on the welcome page has
  // been stored by then and stays.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdBack, &QPushButton::clicked, this, [this] { Back(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { Next(); });
  connect(cmdFinish, &QPushButton::clicked, this, [this] { Finish(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addWidget(separator);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  for (QPushButton* b : {cmdBack, cmdNext, cmdFinish}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // Needs the pages and all four buttons. The dialog is not visible yet, so no control counts as
  // holding the focus and it goes to the first enabled button.
  ApplyButtons();
  // Picture pixels per desktop pixel. DrawHeads, the boxes and the dragged picture all convert
  // with it, so it comes before them.
  scale_ = ComputeWizardScale(TwipsToPixels(kScreenPictureWidth), GetResolution(core));
  DrawHeads();
  // Filling and clearing the box changes its text, and an empty text makes Combo1Changed call
  // ApplyButtons. The buttons must therefore exist by now.
  FillCombo1();
  // The design's size is the least; the pages' text in the user's font may need more.
  layout->activate();
  setFixedSize(sizeHint().expandedTo(QSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight))));
}

// Enter presses the focused button, else Next, and Finish once there is no Next; Escape
// is Cancel (QDialog's own).
void frmWizard::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the keypad's. An Enter typed in a position box does
  // not arrive here, because the event filter has consumed it.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
    return QDialog::keyPressEvent(event);
  // The focused button wins, so tabbing to Cancel or Back and pressing Enter does what that button
  // says. A disabled one falls through to Next or Finish.
  if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
    return button->click();
  if (cmdNext->isEnabled()) return Next();
  if (cmdFinish->isEnabled()) return Finish();
}

// The focus never stays on a control of a page that went, or on a button that went off.
void frmWizard::KeepFocusVisible() {
  // Runs after the page and the enabled flags have changed. The buttons are tried with Next first
  // and Cancel last; ApplyButtons never turns Cancel off, so the loop finds a button at the latest
  // there.
  QWidget* focused = focusWidget();
  if (focused && focused->isVisible() && focused->isEnabled()) return;
  for (QPushButton* b : {cmdNext, cmdFinish, cmdBack, cmdCancel})
    if (b->isEnabled()) return b->setFocus(Qt::OtherFocusReason);
}

// ---- Pages ----------------------------------------------------------------------------------

QWidget* frmWizard::BuildWelcomePage() {
  auto* page = new QFrame(this);
  page->setObjectName("Frame1_1");
  auto* panel = new QFrame(page);  // Picture2, white
  panel->setObjectName("Picture2");
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::Base);  // white in a light palette
  auto* picture = new QLabel(panel);  // Picture1(5)
  picture->setObjectName("Picture1_5");
  // Asking for the pixmap at the dialog's pixel ratio keeps the icon sharp on scaled screens.
  picture->setPixmap(ProgramPicture().pixmap(QSize(64, 64), devicePixelRatioF()));
  picture->setAlignment(Qt::AlignCenter);
  auto* heading = new QLabel(tr("Tessellon Wizard"), panel);
  QFont font = heading->font();
  font.setPointSize(12);
  font.setBold(true);
  heading->setFont(font);
  heading->setForegroundRole(QPalette::Link);  // blue in a light palette
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(picture, 1);
  panelLayout->addWidget(heading);

  Label0 = TextLabel(tr(kLabel0), page, "Label0");
  Check1 = new QCheckBox(tr("Don't show this screen again"), page);
  Check1->setObjectName("Check1");
  // Stored at the moment of the tick, not on Finish. Unticking writes YES again.
  connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
    core_.settings.Write(Setting::ShowWizardWelcome, ticked ? "NO" : "YES");
  });
  auto* right = new QVBoxLayout;
  right->addWidget(Label0, 1);
  right->addWidget(Check1);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(panel, 2);
  layout->addLayout(right, 3);
  return page;
}

QWidget* frmWizard::BuildWindowPage() {
  auto* page = new QFrame(this);
  page->setObjectName("Frame1_2");
  Label1 = TextLabel(tr(kLabel1), page, "Label1");
  Combo1 = new QComboBox(page);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  // Typed text must not become an item: items carry a handle and the title's bytes, which a typed
  // name does not have.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  // Sizes the box by a minimum of 20 characters and not by its longest item, so a very long window
  // title cannot widen the dialog.
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo1->setMinimumContentsLength(20);
  SetSpokenName(Combo1, tr("Caption or class"));
  // editTextChanged follows typing and picking alike, while activated is the user's pick, so just
  // the latter fetches a window's position.
  connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) { Combo1Changed(t); });
  connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1Picked(index); });
  Label2 = TextLabel(tr(kLabel2), page, "Label2");
  optCaptionClass[0] = new QRadioButton(tr("Match Caption or wildcard"), page);
  optCaptionClass[1] = new QRadioButton(tr("All windows of this class"), page);
  optCaptionClass[0]->setToolTip(tr(kCaptionTip));
  optCaptionClass[1]->setToolTip(tr(kClassTip));
  auto* group = new QButtonGroup(page);
  for (int i = 0; i < 2; ++i) {
    optCaptionClass[i]->setObjectName(QStringLiteral("optCaptionClass_%1").arg(i));
    group->addButton(optCaptionClass[i], i);
  }
  optCaptionClass[0]->setChecked(true);
  // clicked, not toggled: the setChecked calls in code must not replace the name by a class.
  connect(optCaptionClass[1], &QRadioButton::clicked, this, [this] { ClassOptionChosen(); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Label1, 1);
  layout->addWidget(Combo1);
  layout->addWidget(Label2);
  layout->addWidget(optCaptionClass[0]);
  layout->addWidget(optCaptionClass[1]);
  return page;
}

QWidget* frmWizard::BuildActionsPage() {
  auto* page = new QFrame(this);
  page->setObjectName("Frame1_3");
  Label3 = TextLabel(tr(kLabel3), page, "Label3");
  lstTopped = ChoiceList(kToppedList, page);
  lstVisible = ChoiceList(kVisibleList, page);
  lstState = ChoiceList(kStateList, page);
  auto* grid = new QGridLayout;
  int column = 0;
  for (auto [list, box] : {std::pair{&kToppedList, lstTopped}, {&kVisibleList, lstVisible}, {&kStateList, lstState}}) {
    QLabel* label = TextLabel(tr(list->label), page);
    SetSpokenName(box, label->text());
    // The label and its list share a column; the counter moves on after the list is placed.
    grid->addWidget(label, 0, column, Qt::AlignTop);
    grid->addWidget(box, 1, column++);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Label3);
  layout->addLayout(grid, 1);
  return page;
}

QWidget* frmWizard::BuildPositionPage() {
  auto* page = new QFrame(this);
  page->setObjectName("Frame1_4");
  const QSize screen(TwipsToPixels(kScreenPictureWidth), TwipsToPixels(kScreenPictureHeight));
  auto* monitor = new QFrame(page);  // Picture1(0) to (3): the edges around the screen
  monitor->setObjectName("monitor");
  // The edge is 8 pixels at the left, right and top, and twice that at the bottom: 16 are added to
  // the width and 24 to the height.
  monitor->setFixedSize(screen + QSize(2 * kMonitorEdge, 2 * kMonitorEdge + kMonitorEdge));
  monitor->setStyleSheet("#monitor { background: #c0c0c0; border: 1px solid #404040; }");
  screenPicture = new QFrame(monitor);
  screenPicture->setObjectName("Picture1_4");
  screenPicture->setGeometry(QRect(QPoint(kMonitorEdge, kMonitorEdge), screen));
  screenPicture->setAutoFillBackground(true);
  QPalette teal = screenPicture->palette();
  teal.setColor(QPalette::Window, QColor(kScreenTeal));
  screenPicture->setPalette(teal);
  // A child of the screen picture, so its geometry is measured from the picture's corner and
  // scaled numbers can be used directly.
  imgResize = new QLabel(screenPicture);
  imgResize->setObjectName("imgResize");
  imgResize->setPixmap(WindowPicture());
  imgResize->setScaledContents(true);
  // No size, hence nothing to see, until a window is picked or values are entered.
  imgResize->setGeometry(0, 0, 0, 0);
  imgResize->setCursor(Qt::SizeAllCursor);
  imgResize->installEventFilter(this);

  Label4 = TextLabel(tr(kLabel4), page, "Label4");
  auto* boxes = new QGridLayout;
  // Each box takes two grid columns, the caption and then the field. The filter gives it the key
  // rules and updates the picture when the focus leaves. The caption is marked at the call and
  // translated here.
  auto addBox = [&](int row, int column, const char* caption, const char* name) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->installEventFilter(this);
    auto* label = new QLabel(tr(caption), page);
    label->setBuddy(box);
    boxes->addWidget(label, row, column);
    boxes->addWidget(box, row, column + 1);
    return box;
  };
  txtLeft = addBox(0, 0, QT_TR_NOOP("Left:"), "txtLeft");
  txtTop = addBox(0, 2, QT_TR_NOOP("Top:"), "txtTop");
  txtWidth = addBox(1, 0, QT_TR_NOOP("Width"), "txtWidth");
  txtHeight = addBox(1, 2, QT_TR_NOOP("Height"), "txtHeight");
  auto* right = new QVBoxLayout;
  right->addWidget(Label4, 1);
  right->addLayout(boxes);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(monitor, 0, Qt::AlignTop);
  layout->addLayout(right, 1);
  return page;
}

QWidget* frmWizard::BuildSummaryPage() {
  auto* page = new QFrame(this);
  page->setObjectName("Frame1_5");
  Label5 = TextLabel(tr(kLabel5), page, "Label5");
  lblFinish = TextLabel("", page, "lblFinish");
  // The summary keeps its own line breaks, one property after another, instead of being wrapped.
  lblFinish->setWordWrap(false);
  lblFinish->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Label5);
  layout->addWidget(lblFinish, 1);
  return page;
}

// ---- Moving between pages ---------------------------------------------------------------

void frmWizard::ApplyButtons() {
  // The wizard counts pages from 1 and the stack from 0. The focus is checked last, when the new
  // page and the enabled flags are in place.
  pages->setCurrentIndex(buttons_.page - 1);
  cmdBack->setEnabled(buttons_.back);
  cmdNext->setEnabled(buttons_.next);
  cmdFinish->setEnabled(buttons_.finish);
  KeepFocusVisible();
}

void frmWizard::Next() {
  // WizardNext decides from the current state and the name; this method carries out the steps it
  // asks for. The buttons are applied first, so the summary, the message and the focus all meet
  // the page that is now showing.
  const WizardMove move = WizardNext(buttons_, ComboText());
  buttons_ = move.buttons;
  ApplyButtons();
  // Built again on each arrival, so changes made after going back are included.
  if (move.buildSummary) lblFinish->setText(Shown(QString::fromStdString(WizardSummary(Choices()))));
  if (move.askForAWindow) {
    QMessageBox box(QMessageBox::NoIcon, "Tessellon95",
                    QCoreApplication::translate("tess::AutoPlaceWizard", kChooseAWindow.data()),
                    QMessageBox::Ok, this);
    box.exec();
  }
  // Set after the message box has closed, so the box cannot take the focus away again.
  if (move.focus == WizardFocus::Combo1) Combo1->setFocus();
  if (move.focus == WizardFocus::Next) cmdNext->setFocus();
}

void frmWizard::Back() {
  // Resets no answers; the controls keep them for the next time forward.
  buttons_ = WizardBack(buttons_);
  ApplyButtons();
}

void frmWizard::Finish() {
  // Read afresh from the controls, not from the summary text. The length of the name is tested
  // first, so a name that does not fit adds nothing.
  const WizardChoices choices = Choices();
  if (!RuleNameFits(choices.name)) {
    QMessageBox box(QMessageBox::NoIcon, "Tessellon95", QCoreApplication::translate("tess::PreferencesPages", kNameTooLong),
                    QMessageBox::Ok, this);
    box.exec();
    return Combo1->setFocus(Qt::OtherFocusReason);
  }
  // False leaves the wizard open with its answers intact. On success the AutoPlace question comes
  // before accept(), while this dialog is still there as its parent.
  if (!FinishWizard(rules_, choices, *this)) return;
  OfferAutoPlace();
  accept();
}

// A rule does nothing while AutoPlace is off.
void frmWizard::OfferAutoPlace() {
  // Without panels there is nothing for TurnAutoPlaceOn to work with, and with AutoPlace on there
  // is nothing to ask.
  if (!panels_ || AutoPlaceIsOn(core_)) return;
  QMessageBox box(QMessageBox::Question, "Tessellon95", QCoreApplication::translate("tess::Switches", kTurnAutoPlaceOn),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("TurnAutoPlaceOn");
  if (box.exec() == QMessageBox::Yes) TurnAutoPlaceOn(core_, *panels_);
}

void frmWizard::Tell(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, "Tessellon95", QString::fromStdString(text), QMessageBox::Ok, this);
  box.exec();
}

bool frmWizard::AskYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, "Tessellon95", QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, this);
  // Closing the box or pressing Escape counts as No.
  return box.exec() == QMessageBox::Yes;
}

// Gathers the answers without checking them. The position texts go on as typed, so an empty box
// stays empty, which the page explains as leaving that property alone.
WizardChoices frmWizard::Choices() const {
  WizardChoices c;
  c.name = ComboText();
  c.classRule = optCaptionClass[1]->isChecked();
  // currentRow is -1 when no row is current; that counts as the first row, as it does in the two
  // lists below.
  c.state = std::max(0, lstState->currentRow());
  c.topped = std::max(0, lstTopped->currentRow());
  c.visible = std::max(0, lstVisible->currentRow());
  c.left = txtLeft->text().toStdString();
  c.top = txtTop->text().toStdString();
  c.width = txtWidth->text().toStdString();
  c.height = txtHeight->text().toStdString();
  return c;
}

// ---- The window page ----------------------------------------------------------------------

void frmWizard::FillCombo1() {
  // The dialog takes no input while the windows are being listed.
  setEnabled(false);
  ListBox tasks(true);
  GetAllTasks(core_, tasks, true);
  Combo1->clear();
  for (const ListBoxItem& item : tasks.Items()) {
    // Each item holds three things: the text shown, the window's handle for fetching its position,
    // and the title's bytes for ComboText.
    Combo1->addItem(QString::fromStdString(item.text), QVariant::fromValue<quint32>(item.data));
    Combo1->setItemData(Combo1->count() - 1, QByteArray::fromStdString(item.text), kTitleRole);
  }
  // The first item added to an empty combo box becomes the current one. Both calls are there so
  // the box starts empty and no window seems chosen.
  Combo1->setCurrentIndex(-1);
  Combo1->clearEditText();
  setEnabled(true);
}

// The title as the window has it while the box shows a listed one: the box cannot hold a
// title's every byte (invalid UTF-8) or every character (a line edit keeps 32767).
std::string frmWizard::ComboText() const {
  const QString shown = Combo1->currentText();
  const int index = Combo1->currentIndex();
  if (index >= 0) {
    const QString item = Combo1->itemText(index);
    // The index can still point at a picked item after the user has typed over its text, so the
    // shown text is compared with the item. For a title of 40000 characters the box shows 32767;
    // those match the item's beginning, and the stored bytes are returned in full. An edited text
    // fails the comparison and is returned as typed.
    if (item.left(Combo1->lineEdit()->maxLength()) == shown)
      return Combo1->itemData(index, kTitleRole).toByteArray().toStdString();
  }
  return shown.toStdString();
}

void frmWizard::Combo1Changed(const QString& text) {
  // The page text says class values take no *, so the choice between caption and class is switched
  // off while the name is a wildcard.
  const bool wildcard = IsWildcard(text.toStdString());
  for (QRadioButton* option : optCaptionClass) option->setEnabled(!wildcard);
  // Without a name there is nothing to add, so Finish goes off. This happens as soon as the box is
  // emptied, from the first fill onwards.
  if (text.isEmpty()) {
    buttons_.finish = false;
    ApplyButtons();
  }
}

void frmWizard::Combo1Picked(int index) {
  // The items are window captions, so a fresh pick starts as a caption rule. Setting it from code
  // does not trigger ClassOptionChosen.
  optCaptionClass[0]->setChecked(true);
  // Enter on a typed text that names no item comes here too, with no item.
  if (index < 0 || !InList(ComboText(), core_.lstAll, &core_.log)) return;
  const Handle handle = Combo1->itemData(index).value<quint32>();
  // This dialog is passed along to receive the position. Text set from code causes no focus
  // change, so the picture would not follow the boxes without the call after it.
  GetWindowPosition(core_, handle, *this);
  PlaceWindowPicture();
}

void frmWizard::ClassOptionChosen() {
  // A text that is no listed title gives no class, and the box is left as the user typed it.
  // Otherwise the class name replaces the title; it no longer matches the picked item, so
  // ComboText returns the name as shown.
  if (auto className = ClassOfListedTitle(core_, ComboText()))
    Combo1->setEditText(QString::fromStdString(*className));
}

// ---- The position page --------------------------------------------------------------------

void frmWizard::SetTxtLeft(const std::string& text) { txtLeft->setText(QString::fromStdString(text)); }
void frmWizard::SetTxtTop(const std::string& text) { txtTop->setText(QString::fromStdString(text)); }
void frmWizard::SetTxtWidth(const std::string& text) { txtWidth->setText(QString::fromStdString(text)); }
void frmWizard::SetTxtHeight(const std::string& text) { txtHeight->setText(QString::fromStdString(text)); }

// On a desktop of several heads the screen picture is the whole desktop at the one scale:
// each head is drawn where it lies, and what no head shows stays the monitor's grey.
void frmWizard::DrawHeads() {
  std::vector<Monitor> heads;
  try {
    heads = core_.ws.Monitors();
  } catch (const std::exception& e) {
    // A failure here costs just the drawing: the list stays empty, and the test below leaves the
    // plain teal screen in place.
    core_.log.LogError("DrawHeads Error: ", Failure::From(e));
  }
  if (heads.size() < 2 || scale_ <= 0) return;
  QPalette grey = screenPicture->palette();
  grey.setColor(QPalette::Window, QColor(kNoHeadGrey));
  screenPicture->setPalette(grey);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const Rect& r = heads[i].rect;
    auto* head = new QFrame(screenPicture);
    head->setObjectName(QStringLiteral("head_%1").arg(i));
    head->setAutoFillBackground(true);
    QPalette teal = head->palette();
    teal.setColor(QPalette::Window, QColor(kScreenTeal));
    teal.setColor(QPalette::WindowText, QColor(kHeadEdge));
    head->setPalette(teal);
    head->setFrameShape(QFrame::Box);  // side by side, two heads still read as two
    // Both corners are scaled, not a corner and a size, so neighbouring heads meet without a gap.
    // At a scale of 0.1 a head ending at 1920 ends at 192, where the next one begins.
    const QPoint topLeft(Pixels(scale_ * r.left), Pixels(scale_ * r.top));
    const QPoint bottomRight(Pixels(scale_ * r.right), Pixels(scale_ * r.bottom));
    // QRect's second corner is inclusive, hence the step back of one pixel: the head in that
    // example covers columns 0 to 191.
    head->setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
  }
  // The heads are created after the window picture and would otherwise lie on top of it.
  imgResize->raise();
}

void frmWizard::PlaceWindowPicture() {
  for (QLineEdit* box : {txtWidth, txtHeight, txtLeft, txtTop}) BoxToPicture(box);
}

// Starts from the picture's present geometry and changes just the side that belongs to this box,
// so boxes can be applied singly and in any order. A text that gives no value leaves the picture
// as it is.
void frmWizard::BoxToPicture(QLineEdit* box) {
  const std::string text = box->text().toStdString();
  QRect r = imgResize->geometry();
  if (box == txtWidth || box == txtHeight) {
    const auto size = PictureSize(text, scale_);
    if (!size) return;
    box == txtWidth ? r.setWidth(Pixels(*size)) : r.setHeight(Pixels(*size));
  } else {
    const auto at = PicturePosition(text, scale_);
    if (!at) return;
    // Moving keeps the size; setLeft or setTop would stretch the picture instead.
    box == txtLeft ? r.moveLeft(Pixels(*at)) : r.moveTop(Pixels(*at));
  }
  imgResize->setGeometry(r);
}

// Digits, Backspace and Enter; at most four characters typed; the minus key in Left and Top.
bool frmWizard::PositionBoxKey(QLineEdit* box, QKeyEvent* key) {
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    BoxToPicture(box);
    // True stops the key here; passed on, it would reach keyPressEvent and press Next.
    return true;
  }
  if (key->key() == Qt::Key_Backspace) return false;
  const QString text = key->text();
  // Arrows, Tab and key combinations that give no printable character keep their usual effect.
  if (text.size() != 1 || !text[0].isPrint()) return false;
  const bool signedBox = box == txtLeft || box == txtTop;
  if (signedBox && text == "-") {
    // The minus key flips the sign wherever the cursor stands. When there is nothing to flip, the
    // box inserts the character itself.
    if (auto toggled = ToggledSign(box->text().toStdString())) {
      box->setText(QString::fromStdString(*toggled));
      return true;
    }
    return false;
  }
  // Swallows the remaining characters, among them a minus in Width or Height.
  if (text[0] < '0' || text[0] > '9') return true;
  // Selected characters will be replaced, so they do not count. With 1234 in the box a fifth digit
  // is refused, but with 34 selected 4 - 2 = 2 and the digit goes in. A minus sign takes one of
  // the four places.
  return box->text().size() - box->selectedText().size() >= kBoxCharacters;
}

void frmWizard::DropWindowPicture(const QPointF& global) {
  const QPoint overPicture = imgResize->mapFromGlobal(global.toPoint());
  const QPoint overScreen = screenPicture->mapFromGlobal(global.toPoint());
  QPoint corner;
  // The first test also covers a release on a part of the picture that sticks out beyond the
  // screen. With the picture at 10,10, grabbed at 5,3 and released at 15,3 within it, the new
  // corner is 20,10.
  if (imgResize->rect().contains(overPicture))
    corner = imgResize->pos() + overPicture - grab_;
  else if (screenPicture->rect().contains(overScreen))
    corner = overScreen - grab_;
  else
    return;
  // The picture moves first, then the boxes get the corner converted back to desktop values. Width
  // and height are not touched. A release outside both areas has already returned and changes
  // nothing.
  imgResize->move(corner);
  txtLeft->setText(QString::fromStdString(DroppedPosition(corner.x(), scale_)));
  txtTop->setText(QString::fromStdString(DroppedPosition(corner.y(), scale_)));
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgResize) {
    // Only a mouse event may be taken as one: the picture gets paint, move and other events too.
    if (event->type() == QEvent::MouseButtonPress) {
      // The point inside the picture where it was taken; subtracting it on release keeps the
      // picture from jumping its corner to the pointer.
      grab_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      dragging_ = true;
      return true;
    }
    // Qt sends the release to the widget that was pressed, so it arrives here even when the
    // pointer has left the picture. The picture stays put during the drag and moves on release.
    if (event->type() == QEvent::MouseButtonRelease && dragging_) {
      dragging_ = false;
      DropWindowPicture(static_cast<QMouseEvent*>(event)->globalPosition());
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  // The other watched objects are the four position boxes. A key's result decides whether the box
  // sees it, while a FocusOut always goes on to the box after updating the picture.
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::KeyPress)
    return PositionBoxKey(box, static_cast<QKeyEvent*>(event));
  if (box && event->type() == QEvent::FocusOut &&
      LeftForAnotherControl(*static_cast<QFocusEvent*>(event)))
    BoxToPicture(box);
  return QDialog::eventFilter(watched, event);
}

}  // namespace tess
