/*
 * Builds a prompt, a one-line box and OK and Cancel, with OK enabled only while the box holds more
 * than blanks. It runs nothing itself: the caller reads Text() once the dialog is accepted.
 */
#include "dialogs/RunDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tess {

RunDialog::RunDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmRun");
  setWindowTitle(tr(kTitle));
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
  auto* prompt = new QLabel(tr(kPrompt), this);
  prompt->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(prompt, 1);

  auto* openLabel = new QLabel(tr("&Open:"), this);
  txtRun = new QLineEdit(this);
  txtRun->setObjectName("txtRun");
  openLabel->setBuddy(txtRun);
  auto* line = new QHBoxLayout;
  line->addWidget(openLabel);
  line->addWidget(txtRun, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  cmdOK = buttons->button(QDialogButtonBox::Ok);
  // The box starts empty and textChanged fires only on a change, so OK has to be turned off here.
  cmdOK->setEnabled(false);
  // Three spaces trim to nothing and keep OK off; " a " turns it on.
  connect(txtRun, &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdOK->setEnabled(!t.trimmed().isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(line);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

// Returned as typed: blanks around the text are still there.
QString RunDialog::Text() const { return txtRun->text(); }

}  // namespace tess
