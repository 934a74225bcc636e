/*
 * Builds the About dialog in code and keeps its two time labels current. The constructor creates
 * the widgets, lays them out, starts a one-second timer and fixes the window size last. What
 * reaches outside the dialog goes through the AboutActions callbacks: the links arrive there by
 * way of the event filter and Open, the system-information button calls its own directly, and each
 * timer tick asks for the time since boot.
 */
#include "dialogs/AboutBox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "dialogs/ProgramVersion.h"
#include "operations/SystemInfo.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

// A read-only line edit without a frame stands in for a link, so its text can still be selected
// with the mouse. It stays out of the Tab order, and the parent owns it.
QLineEdit* Link(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* link = new QLineEdit(text, parent);
  link->setObjectName(name);
  link->setReadOnly(true);
  link->setFrame(false);
  link->setToolTip(tip);
  link->setCursor(Qt::PointingHandCursor);
  link->setFocusPolicy(Qt::NoFocus);
  QFont font("Verdana");
  font.setPointSizeF(9.75);
  font.setUnderline(true);
  link->setFont(font);
  // A link's colour on the dialog's own background, both from the palette in use.
  QPalette palette = link->palette();
  palette.setColor(QPalette::Text, palette.color(QPalette::Link));
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  link->setPalette(palette);
  return link;
}

QFrame* Line(QWidget* parent, QPalette::ColorRole role) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  // Without this the widget would not paint its background role and the line would stay invisible.
  line->setAutoFillBackground(true);
  line->setBackgroundRole(role);
  return line;
}

}  // namespace

AboutBox::AboutBox(const QIcon& icon, AboutActions actions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      actions_(std::move(actions)) {
  setObjectName("frmAbout");
  setWindowTitle(tr("About Tessellon"));
  setWindowIcon(icon);
  // Timer1_Timer calls this without a test, and an empty std::function throws when called. The
  // other two actions may stay empty, as they are tested where they are used.
  if (!actions_.millisecondsSinceBoot) actions_.millisecondsSinceBoot = MillisecondsSinceBoot;

  picIcon = new QLabel(this);
  picIcon->setObjectName("picIcon");
  picIcon->setPixmap(icon.pixmap(32, 32));
  lblTitle = new QLabel(QStringLiteral("%1 - %2").arg(kProductTitle, kReleaseDate), this);
  lblTitle->setObjectName("lblTitle");
  QFont bold = lblTitle->font();
  bold.setPointSize(12);
  bold.setBold(true);
  lblTitle->setFont(bold);
  // Room for the whole height of the larger letters, descenders included.
  lblTitle->setMinimumHeight(
      QFontMetrics(bold).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignVCenter, lblTitle->text()).height());
  lblVersion = new QLabel(VersionText(), this);
  lblVersion->setObjectName("lblVersion");

  txtHP = Link(this, "txtHP", kHomePage, tr("Tessellon Home Page"));
  txtEmail = Link(this, "txtEmail", kEmail, tr("Send an email to the author"));
  // A line edit has no clicked signal, so mouse releases on the two links are caught in
  // eventFilter.
  txtHP->installEventFilter(this);
  txtEmail->installEventFilter(this);
  lblLoadedTime = new QLabel(this);
  lblLoadedTime->setObjectName("lblLoadedTime");
  lblTime = new QLabel(this);
  lblTime->setObjectName("lblTime");

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  cmdSysInfo = new QPushButton(tr("&System Info..."), this);
  cmdSysInfo->setObjectName("cmdSysInfo");
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
    if (actions_.startSysInfo) actions_.startSysInfo();
  });

  auto* heading = new QVBoxLayout;
  heading->addWidget(lblTitle);
  heading->addWidget(lblVersion);
  auto* top = new QHBoxLayout;
  top->addWidget(picIcon, 0, Qt::AlignTop);
  top->addLayout(heading, 1);
  auto* facts = new QGridLayout;
  facts->addWidget(new QLabel(tr("Home Page:"), this), 0, 0);
  facts->addWidget(txtHP, 0, 1);
  facts->addWidget(new QLabel(tr("Email Address:"), this), 1, 0);
  facts->addWidget(txtEmail, 1, 1);
  // A Mid line directly above a Light one looks like a single engraved groove across both columns.
  facts->addWidget(Line(this, QPalette::Mid), 2, 0, 1, 2);
  facts->addWidget(Line(this, QPalette::Light), 3, 0, 1, 2);
  facts->addWidget(new QLabel(tr("Time loaded:"), this), 4, 0);
  facts->addWidget(lblLoadedTime, 4, 1);
  facts->addWidget(new QLabel(tr("Current Time:"), this), 5, 0);
  facts->addWidget(lblTime, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdSysInfo);
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(facts);
  layout->addStretch(1);
  layout->addLayout(buttons);

  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &AboutBox::Timer1_Timer);
  Timer1.start();
  // The first timeout comes a second later, so the labels are filled now. This needs the labels
  // and the boot-time fallback to be in place.
  Timer1_Timer();
  // Room for a long time loaded (999 days); the design's size, or more where the font or the
  // language needs it.
  lblLoadedTime->setMinimumWidth(lblLoadedTime->fontMetrics().horizontalAdvance(
      QString::fromStdString(LoadedTimeText(999LL * 86400000 + 86399000))));
  // Comes last because a fixed window cannot grow afterwards: the size hint must already include
  // the minimum width set above, measured for 999 days, 23:59:59.
  setFixedSize(sizeHint().expandedTo(QSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips))));
}

void AboutBox::Timer1_Timer() {
  lblLoadedTime->setText(QString::fromStdString(LoadedTimeText(actions_.millisecondsSinceBoot())));
  lblTime->setText(QTime::currentTime().toString("HH:mm:ss"));
}

void AboutBox::txtHP_Click() { Open(kHomePage); }

void AboutBox::txtEmail_Click() { Open(QStringLiteral("mailto:%1").arg(kEmail)); }

// The wait cursor covers the opener's call and the events handled after it. Override cursors
// stack, so each set needs its restore; an early return between them would leave the wait cursor
// on.
void AboutBox::Open(const QString& url) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (actions_.openUrl) actions_.openUrl(url);
  QApplication::processEvents();
  QApplication::restoreOverrideCursor();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == txtHP) txtHP_Click();
    if (watched == txtEmail) txtEmail_Click();
  }
  // The release is passed on rather than swallowed, so the line edit can still finish its own
  // mouse handling.
  return QDialog::eventFilter(watched, event);
}

}  // namespace tess
