#include "dialogs/frmMove.h"

#include <QComboBox>
#include <algorithm>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "dialogs/PlainText.h"
#include "dialogs/ShowBesideMainWindow.h"
#include "dialogs/SpokenName.h"
#include "widgets/IconFileDecoder.h"
#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {

namespace {

constexpr int kPictureTwips = 495;
constexpr int kIconSide = 32;
constexpr int kMaxTooltipCharacters = 4096;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Room for any position or size a window can have, in the box's own font.
int NumberBoxWidth(const QLineEdit& box) {
  return box.fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12;
}

// Giving the base the window's colour marks the box as read-only, while its text can still be
// selected and copied.
QLineEdit* GreyTextBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFrame(false);
  QPalette grey = box->palette();
  grey.setColor(QPalette::Base, grey.color(QPalette::Window));
  box->setPalette(grey);
  return box;
}

// The focus left for another control of the dialog, not for a message box or another window.
bool LeftForAnotherControl(const QFocusEvent& e) {
  // A box loses the focus with ActiveWindowFocusReason when ShowMessage puts up its message. If
  // that counted as leaving, the rectangle would be applied again while the message is still open.
  switch (e.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Picture1, with Picture2's default icon for when reading the program's icon fails.
class frmMove::Picture : public PictureBox {
 public:
  explicit Picture(QLabel& label) : label_(label) {}
  void Clear() override { label_.clear(); }
  void SetPicture(const ArgbImage& picture) override {
    const QImage image = ToQImage(picture);
    // Keeps the proportions: a 64 by 48 picture becomes 32 by 24.
    label_.setPixmap(QPixmap::fromImage(
        image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label_.show();
  }
  ArgbImage DefaultPicture() const override {
    return DecodeIconFile(":/tessellon95.svg", kIconSide);
  }

 private:
  // Belongs to the dialog as a child widget. The dialog's members are destroyed before its child
  // widgets, so the reference outlives its use.
  QLabel& label_;
};

void frmMove::Open(Core& core, QWidget& mainWindow) {
  const int row = core.lvMain.Selected();
  // No selection, a row past the end and a row without text all return here, before the timer is
  // touched.
  if (row < 0 || row >= core.lvMain.Count() || core.lvMain.Item(row).text.empty()) return;
  const Handle handle = ParseHandle(core.lvMain.Item(row).handle);
  Timer& timer = core.timerAutoUpdate;
  // The old state is kept so that a timer that was off stays off afterwards.
  const bool timerWasOn = timer.Enabled();
  timer.SetEnabled(false);
  {
    frmMove dialog(core, handle, &mainWindow);
    // Modality must be set while the dialog is hidden, since it doesn't take effect on a window
    // that is already visible.
    dialog.setWindowModality(Qt::ApplicationModal);
    ShowBesideMainWindow(dialog, mainWindow, core.settings);
    // Blocks until the dialog closes. The inner braces then destroy the dialog before the timer
    // can run again.
    dialog.exec();
  }
  timer.SetEnabled(timerWasOn);
}

frmMove::frmMove(Core& core, Handle handle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      core_(core), target_(core, handle) {
  setObjectName("frmMove");
  setWindowTitle(tr("Window Properties"));
  BuildControls();
  // The design's size is the least; the text in the user's font may need more.
  layout()->activate();
  setFixedSize(sizeHint().expandedTo(QSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight))));
  picture_ = std::make_unique<Picture>(*picture1);

  // Load.
  cboDefaults->clear();
  for (std::string_view size : kStandardSizes) cboDefaults->addItem(Text(std::string(size)));
  cboDefaults->setCurrentIndex(-1);
  Frame1->setEnabled(core.ListMode == "Visible");

  GetWindowPosition(core, handle, *this);
  GetWindowDetails(core, *this);
  ListChildWindows();
  if (!MayResize(core, handle)) Frame1->setEnabled(false);
}

frmMove::~frmMove() = default;

void frmMove::BuildControls() {
  picture1 = new QLabel(this);
  picture1->setObjectName("Picture1");
  picture1->setFixedSize(TwipsToPixels(kPictureTwips), TwipsToPixels(kPictureTwips));
  picture2 = new QLabel(this);
  picture2->setObjectName("Picture2");
  picture2->setPixmap(ProgramPicture().pixmap(QSize(kIconSide, kIconSide), devicePixelRatioF()));
  picture2->hide();
  lblTitle = new QLabel(this);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setTextFormat(Qt::PlainText);
  QFont bold = lblTitle->font();
  bold.setPointSizeF(9.75);
  bold.setBold(true);
  lblTitle->setFont(bold);
  txtClass = GreyTextBox(this, "txtClass");
  txtEXE = GreyTextBox(this, "txtEXE");

  Frame1 = new QGroupBox(tr("Resize Window"), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QGridLayout(Frame1);
  auto addRow = [&](int row, const char* caption, const char* boxName, const char* sliderName,
                    QLineEdit*& box, QSlider*& slider) {
    auto* label = new QLabel(tr(caption), Frame1);
    box = new QLineEdit(Frame1);
    label->setBuddy(box);
    box->setObjectName(boxName);
    box->setMinimumWidth(NumberBoxWidth(*box));
    slider = new QSlider(Qt::Horizontal, Frame1);
    slider->setObjectName(sliderName);
    slider->setRange(0, kSliderMax);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::NoTicks);
    SetSpokenName(slider, tr(caption));
    frame->addWidget(label, row, 0);
    frame->addWidget(box, row, 1);
    frame->addWidget(slider, row, 2);
    PairBoxWithSlider(box, slider);
  };
  addRow(0, QT_TR_NOOP("Left"), "txtLeft", "sldLeft", txtLeft, sldLeft);
  addRow(1, QT_TR_NOOP("Top"), "txtTop", "sldTop", txtTop, sldTop);
  addRow(2, QT_TR_NOOP("Width"), "txtWidth", "sldWidth", txtWidth, sldWidth);
  addRow(3, QT_TR_NOOP("Height"), "txtHeight", "sldHeight", txtHeight, sldHeight);
  frame->addWidget(new QLabel(tr("Select a windows default value"), Frame1), 4, 0, 1, 2);
  cboDefaults = new QComboBox(Frame1);
  cboDefaults->setObjectName("cboDefaults");
  cboDefaults->setEditable(false);
  SetSpokenName(cboDefaults, tr("Select a windows default value"));
  frame->addWidget(cboDefaults, 5, 0, 1, 3);
  frame->setColumnStretch(2, 1);
  connect(cboDefaults, &QComboBox::activated, this,
          [this](int index) { ApplyStandardSize(index, target_, *this); });

  lstChildren = new QListWidget(this);
  lstChildren->setObjectName("lstChildren");
  connect(lstChildren, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lstChildren->setToolTip(PlainToolTip(item->text())); });
  cmdClose = new QPushButton("OK", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setAutoDefault(false);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(picture1);
  head->addWidget(lblTitle, 1);
  layout->addLayout(head);
  auto* facts = new QGridLayout;
  auto* classLabel = new QLabel(tr("Class"), this);
  auto* pathLabel = new QLabel(tr("Path"), this);
  classLabel->setBuddy(txtClass);
  pathLabel->setBuddy(txtEXE);
  facts->addWidget(classLabel, 0, 0);
  facts->addWidget(txtClass, 0, 1);
  facts->addWidget(pathLabel, 1, 0);
  facts->addWidget(txtEXE, 1, 1);
  layout->addLayout(facts);
  layout->addWidget(Frame1);
  auto* childrenLabel = new QLabel(tr("Controls of this window"), this);
  SetSpokenName(lstChildren, childrenLabel->text());
  layout->addWidget(childrenLabel);
  layout->addWidget(lstChildren, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
}

// Ties a box and its slider together in both directions. The box may hold a number outside the
// slider's range: at -8 the slider stands at 0 and the box keeps -8.
void frmMove::PairBoxWithSlider(QLineEdit* box, QSlider* slider) {
  box->installEventFilter(this);
  connect(box, &QLineEdit::textChanged, this, [this, slider](const QString& text) {
    const auto value = BoxNumber(text.toStdString()).value_or(0);
    // While this is set, the slider's handler ignores the change. Otherwise typing 120 would apply
    // 1, then 12, then 120 to the window, and a clamped value would overwrite the text.
    mirroring_ = true;
    slider->setValue(static_cast<int>(std::clamp<long long>(value, 0, kSliderMax)));
    mirroring_ = false;
  });
  // A click or a key on the slider writes its value into the box and applies it; a drag
  // applies where it ends.
  connect(slider, &QSlider::valueChanged, this, [this, box, slider](int value) {
    if (mirroring_) return;
    // This fires textChanged, which sets the slider to the value it already has, so the round trip
    // ends there.
    box->setText(QString::number(value));
    // During a drag the box follows the slider, but the window waits for sliderReleased.
    if (!slider->isSliderDown()) ApplyWindowRect();
  });
  connect(slider, &QSlider::sliderReleased, this, [this] { ApplyWindowRect(); });
}

void frmMove::ListChildWindows() {
  // The member of the same name hides the free function; the tess:: prefix is what reaches it,
  // here and in ApplyWindowRect.
  tess::ListChildWindows(core_, target_.handle(), children_);
  lstChildren->clear();
  for (const ListBoxItem& item : children_.Items()) lstChildren->addItem(Text(item.text));
}

void frmMove::ApplyWindowRect() { tess::ApplyWindowRect(target_, *this); }

// The four boxes take digits, Backspace and Enter; Enter applies, and so does leaving.
bool frmMove::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ApplyWindowRect();
      // Swallowed, so Enter doesn't travel on to the dialog.
      return true;
    }
    const QString text = key->text();
    // Blocks "a", "-" and a space. Arrows, Delete and shortcuts such as Ctrl+C carry no printable
    // character and pass. Pasted text does not come through here, which is why the number is
    // parsed with a fallback of 0.
    if (key->key() != Qt::Key_Backspace && text.size() == 1 && text[0].isPrint() &&
        !(text[0] >= '0' && text[0] <= '9'))
      return true;
  } else if (event->type() == QEvent::FocusOut &&
             LeftForAnotherControl(*static_cast<QFocusEvent*>(event))) {
    ApplyWindowRect();
  }
  // A FocusOut goes on to the box even after it was applied, since the box has its own work to do
  // on losing the focus.
  return QDialog::eventFilter(watched, event);
}

void frmMove::keyPressEvent(QKeyEvent* event) {
  // Closes the dialog as OK does. Changes already applied to the window stay; Escape doesn't undo
  // them.
  if (event->key() == Qt::Key_Escape) return accept();
  QDialog::keyPressEvent(event);
}

std::string frmMove::TxtLeft() const { return txtLeft->text().toStdString(); }
std::string frmMove::TxtTop() const { return txtTop->text().toStdString(); }
std::string frmMove::TxtWidth() const { return txtWidth->text().toStdString(); }
std::string frmMove::TxtHeight() const { return txtHeight->text().toStdString(); }
// Setting a box from code also fires textChanged, so its slider follows without the rectangle
// being applied.
void frmMove::SetTxtLeft(const std::string& text) { txtLeft->setText(Text(text)); }
void frmMove::SetTxtTop(const std::string& text) { txtTop->setText(Text(text)); }
void frmMove::SetTxtWidth(const std::string& text) { txtWidth->setText(Text(text)); }
void frmMove::SetTxtHeight(const std::string& text) { txtHeight->setText(Text(text)); }

void frmMove::FocusBox(RectBox box) {
  QLineEdit* boxes[] = {txtLeft, txtTop, txtWidth, txtHeight};
  QLineEdit* wrong = boxes[static_cast<int>(box)];
  wrong->setFocus(Qt::OtherFocusReason);
  wrong->selectAll();
}

void frmMove::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, "Tessellon95", Text(text), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// A title can be of any length: the label shows what fits, the tooltip the rest.
void frmMove::SetLblTitle(const std::string& text) {
  const QString title = Text(text);
  const int room = width() - picture1->width() - 3 * layout()->spacing() - 20;
  lblTitle->setText(lblTitle->fontMetrics().elidedText(title, Qt::ElideRight, room));
  lblTitle->setToolTip(PlainToolTip(title.left(kMaxTooltipCharacters)));
}

void frmMove::SetTxtClass(const std::string& text) { txtClass->setText(Text(text)); }
PictureBox& frmMove::Picture1() { return *picture_; }
void frmMove::SetTxtEXE(const std::string& text) {
  txtEXE->setText(Text(text));
  // setText leaves the cursor at the end, which would scroll a long path to its tail; position 0
  // shows its beginning.
  txtEXE->setCursorPosition(0);
}

}  // namespace tess
