#include "mainwindow/YesAllNoCancel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

constexpr int kWidth = 5760, kHeight = 1335;  // twips
constexpr int kButtonLeft[] = {120, 1560, 3000, 4440};
constexpr int kButtonTop = 840, kButtonWidth = 1200, kButtonHeight = 375;

}  // namespace

YesAllNoCancel::YesAllNoCancel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmYesAllNoCancel");
  setModal(true);
  setWindowIcon(ProgramPicture());
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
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
  lblMessage->setGeometry(TwipsToPixels(QRect(240, 120, 5295, 615)));

  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("cmdYes%1").arg(i));
    button->setGeometry(
        TwipsToPixels(QRect(kButtonLeft[i], kButtonTop, kButtonWidth, kButtonHeight)));
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] {
      clicked_ = i;
      accept();
    });
    buttons_[i] = button;
  }
}

void YesAllNoCancel::SetButtonCaption(int index, const std::string& caption) {
  QPushButton* button = buttons_.at(index);
  button->setText(QString::fromStdString(caption));
  button->setVisible(!caption.empty());
}

void YesAllNoCancel::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void YesAllNoCancel::SetMessage(const std::string& text) {
  lblMessage->setText(QString::fromStdString(text));
}

int YesAllNoCancel::Ask() {
  clicked_ = kAnswerNone;
  buttons_[0]->setFocus();
  exec();
  return clicked_;
}

void YesAllNoCancel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (onShown_) QTimer::singleShot(0, this, onShown_);
}

}  // namespace tess
