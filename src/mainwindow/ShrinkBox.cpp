/*
 * Swaps the hidden main window for a small corner box and back again. Shrink hides Form1 and Load
 * places the box; a key or a press other than the right one goes to Unload, which brings Form1
 * back. A right press runs ShowShrinkList, which places, fills and runs the modal list, where Pick
 * shows the chosen window. Both widgets read the window list and settings through Form1's core, so
 * each use is guarded by Attached().
 */
#include "mainwindow/ShrinkBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "dialogs/SpokenName.h"
#include "mainwindow/Form1.h"
#include "mainwindow/OwnWindowX11.h"
#include "operations/HiddenWindows.h"
#include "widgets/OwnWindowPlacer.h"
#include "widgets/Pictures.h"
#include "widgets/Topmost.h"
#include "widgets/Twips.h"

namespace tess {
namespace {

// The hex value in the note runs blue, green, red, so its E0 is the blue part, the last argument
// here.
const QColor kBoxColour(0xFF, 0xFF, 0xE0);  // &H00E0FFFF&, light yellow

// The head the main window is on (the primary screen while it has none).
QRect MainWindowHead(const QWidget& mainWindow) {
  QScreen* screen = mainWindow.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

}  // namespace

// The result is relative to the head's top left, and Load adds that offset. With a 1920 x 1080
// screen and a 20 x 20 box, corner 0 gives (0, 1060) and corner 1 gives (1900, 1060).
std::optional<QPoint> ShrinkBoxPlace(int corner, QSize screen, QSize box) {
  switch (corner) {
    case 0: return QPoint(0, screen.height() - box.height());
    case 1: return QPoint(screen.width() - box.width(), screen.height() - box.height());
    case 2: return QPoint(0, 0);
    case 3: return QPoint(screen.width() - box.width(), 0);
    default: return std::nullopt;
  }
}

// For corner 0 with the box at (0, 1060), 20 x 20, and a list 142 high, the list goes to (10,
// 928), so its bottom left corner meets the box's centre at (10, 1070).
QPoint ShrinkListPlace(int corner, QRect box, QSize list, QPoint unchanged) {
  const int centreX = box.left() + box.width() / 2;
  const int below = box.height() / 2;
  const int above = box.top() + box.height() / 2 - list.height();
  switch (corner) {
    case 0: return {centreX, above};
    case 1: return {centreX - list.width(), above};
    case 2: return {centreX, below};
    case 3: return {centreX - list.width(), below};
    default: return {box.width() / 2, unchanged.y()};
  }
}

// ---- frmList ----------------------------------------------------------------------------

ShrinkList::ShrinkList(Form1& form)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      form_(form) {
  setObjectName("frmList");
  setModal(true);
  setFixedSize(TwipsToPixels(kShrinkListWidthTwips), TwipsToPixels(kShrinkListHeightTwips));
  List1 = new QListWidget(this);
  SetSpokenName(List1, tr("Windows"));
  List1->setObjectName("List1");
  List1->setGeometry(TwipsToPixels(QRect(60, 60, 3765, 2010)));
  connect(List1, &QListWidget::itemClicked, this, &ShrinkList::Pick);
  // Activation lets the keyboard pick a row as a click does.
  connect(List1, &QListWidget::itemActivated, this, &ShrinkList::Pick);
}

// Clearing first keeps rows from piling up over repeated openings; without a core the list stays
// empty. The handle travels with its title through the sort, so two windows with the same title
// still lead to different handles.
void ShrinkList::Fill() {
  List1->clear();
  if (!form_.Attached()) return;
  ListBox sorted(true);
  for (const ListViewItem& item : form_.core().lvMain.Items())
    sorted.AddItem(item.text, ParseHandle(item.handle));
  for (const ListBoxItem& item : sorted.Items()) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.text), List1);
    row->setData(Qt::UserRole, static_cast<quint32>(item.data));
  }
}

// Accepting ends the exec call in ShowShrinkList. The box is not unloaded here.
void ShrinkList::Pick(QListWidgetItem* item) {
  if (!item || !form_.Attached()) return;
  ShowPickedWindow(form_.core().ws, item->data(Qt::UserRole).toUInt());
  unsetCursor();
  accept();
}

void ShrinkList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F10) return reject();
  QDialog::keyPressEvent(event);
}

void ShrinkList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A zero timer runs the callback from the event loop, so exec is already waiting and the
  // callback may pick or close.
  if (onShown_) QTimer::singleShot(0, this, onShown_);
}

// ---- frmShrink ----------------------------------------------------------------------------

ShrinkBox::ShrinkBox(Form1& form)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      form_(form), list_(form) {
  setObjectName("frmShrink");
  SetSpokenName(this, QStringLiteral("Tessellon95"));
  // Without a focus policy the box would not take the keyboard focus that keyPressEvent relies on.
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(TwipsToPixels(kShrinkBoxTwips), TwipsToPixels(kShrinkBoxTwips));
  connect(form_.menus().mnuViewShrink, &QAction::triggered, this, [this] { Shrink(); });
}

void ShrinkBox::Shrink() {
  form_.hide();
  Load();
}

void ShrinkBox::Load() {
  int corner = 0;
  if (form_.Attached()) corner = form_.core().settings.Number16(Setting::Shrink);
  const QRect head = MainWindowHead(form_);
  // An unknown corner gives no place, and the box keeps its position. Otherwise the placer, if
  // there is one, gets the same rectangle as move.
  if (auto at = ShrinkBoxPlace(corner, head.size(), size())) {
    move(head.topLeft() + *at);
    if (OwnWindowPlacer* placer = CurrentOwnWindowPlacer())
      placer->Place(*this, QRect(head.topLeft() + *at, size()));
  }
  // Done on the first load only: winId forces the native window into being before the taskbar and
  // pager are told to skip it.
  if (!testAttribute(Qt::WA_WState_Created)) {
    winId();
    SkipTaskbarAndPager(*this);
    SkipTaskbarAndPager(list_);
  }
  SetTopmost(*this);
  activateWindow();
}

void ShrinkBox::Unload() {
  // The list runs its own event loop, so it is ended before the box under it is hidden.
  if (list_.isVisible()) list_.reject();
  hide();
  if (form_.Attached()) ApplyAlwaysOnTop(form_, form_.core().settings);
  else form_.show();
}

void ShrinkBox::ShowShrinkList() {
  int corner = 0;
  if (form_.Attached()) corner = form_.core().settings.Number16(Setting::Shrink);
  // The list's size was fixed in its constructor, so it is already right before the first showing.
  list_.move(ShrinkListPlace(corner, geometry(), list_.size(), list_.pos()));
  list_.Fill();
  list_.exec();
}

void ShrinkBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBoxColour);
  ProgramPicture().paint(&painter, rect());
}

void ShrinkBox::keyPressEvent(QKeyEvent*) { Unload(); }

void ShrinkBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return ShowShrinkList();
  Unload();
}

}  // namespace tess
