#include "mainwindow/YesAllNoCancel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

constexpr int kWidth = 5760, kHeight = 1335;  // twips
constexpr int kButtonLeft[] = {120, 1560, 3000, 4440};
constexpr int kButtonTop = 840, kButtonWidth = 1200, kButtonHeight = 375;
constexpr int kButtonGap = kButtonLeft[1] - kButtonLeft[0] - kButtonWidth;
const QRect kMessage(240, 120, 5295, 615);

}  // namespace

YesAllNoCancel::YesAllNoCancel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmYesAllNoCancel");
  setModal(true);
  setWindowIcon(ProgramPicture());
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  lblMessage = new QLabel(this);
  lblMessage->setObjectName("lblMessage");
  QFont regular = bold;
  regular.setBold(false);
  lblMessage->setFont(regular);
  lblMessage->setWordWrap(true);
  lblMessage->setTextFormat(Qt::PlainText);  // a title is text, never markup

  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("cmdYes%1").arg(i));
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] {
      clicked_ = i;
      accept();
    });
    buttons_[i] = button;
  }
  FitToTexts();
}

// The design's places and sizes, grown where a larger font or a longer translation needs room.
void YesAllNoCancel::FitToTexts() {
  int height = TwipsToPixels(kButtonHeight);
  for (QPushButton* button : buttons_) height = std::max(height, button->sizeHint().height());
  int right = TwipsToPixels(kButtonLeft[0]);
  std::array<int, 4> widths{};
  for (int i = 0; i < 4; ++i) {
    widths[i] = std::max(TwipsToPixels(kButtonWidth), buttons_[i]->sizeHint().width());
    right += widths[i] + (i < 3 ? TwipsToPixels(kButtonGap) : 0);
  }
  const int width = std::max(TwipsToPixels(kWidth), right + TwipsToPixels(kButtonLeft[0]));
  const QRect design = TwipsToPixels(kMessage);
  const int textWidth = width - design.left() - (TwipsToPixels(kWidth) - design.right() - 1);
  const int textHeight = std::max(design.height(), lblMessage->heightForWidth(textWidth));
  lblMessage->setGeometry(design.left(), design.top(), textWidth, textHeight);
  const int below = TwipsToPixels(kButtonTop - kMessage.bottom() - 1);
  const int top = std::max(TwipsToPixels(kButtonTop), design.top() + textHeight + below);
  for (int i = 0, x = TwipsToPixels(kButtonLeft[0]); i < 4; x += widths[i] + TwipsToPixels(kButtonGap), ++i)
    buttons_[i]->setGeometry(x, top, widths[i], height);
  const int margin = TwipsToPixels(kHeight - kButtonTop - kButtonHeight);
  setFixedSize(width, std::max(TwipsToPixels(kHeight), top + height + margin));
}

void YesAllNoCancel::SetButtonCaption(int index, const std::string& caption) {
  QPushButton* button = buttons_.at(index);
  button->setText(QString::fromStdString(caption));
  button->setVisible(!caption.empty());
  FitToTexts();
}

void YesAllNoCancel::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void YesAllNoCancel::SetMessage(const std::string& text) {
  lblMessage->setText(QString::fromStdString(text));
  FitToTexts();
}

int YesAllNoCancel::Ask() {
  // The dialog can be asked repeatedly, so the previous click must not be returned when this one
  // is closed without a click.
  clicked_ = kAnswerNone;
  buttons_[0]->setFocus();
  exec();
  return clicked_;
}

void YesAllNoCancel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero timer puts the callback off until the event loop runs; a direct call would happen
  // while the dialog is still being shown.
  if (onShown_) QTimer::singleShot(0, this, onShown_);
}

}  // namespace tess
