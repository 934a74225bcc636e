#include "mainwindow/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

#include "mainwindow/Form1.h"
#include "widgets/Pictures.h"
#include "widgets/Topmost.h"

namespace tess {
namespace {

// QObject::receivers is protected; a pointer to it taken through a derived class may be
// applied to any object.
struct ReceiverCount : QObject {
  static int Of(const QObject* o, const char* signal) {
    return (o->*(&ReceiverCount::receivers))(signal);
  }
};

}  // namespace

TrayPress TrayPressOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return TrayPress::Restore;     // left button down
    case QSystemTrayIcon::Context: return TrayPress::PopUpMenu;  // right button down
    default: return TrayPress::Nothing;  // double-click, middle button, unknown
  }
}

bool IsRouted(const QAction* item) {
  return item && ReceiverCount::Of(item, SIGNAL(triggered(bool))) > 0;
}

TrayIcon::TrayIcon(Form1& form, Settings& settings, std::function<void()> startTimers)
    : form_(form), settings_(settings), startTimers_(std::move(startTimers)),
      trayAvailable_([] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
  trayCheck_.setInterval(kTrayCheckMs);
  connect(&trayCheck_, &QTimer::timeout, this, [this] { CheckTrayStillThere(); });
  connect(form_.menus().mnuTrayShow, &QAction::triggered, this, [this] { mnuTrayShow_Click(); });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::AddTrayIcon() {
  if (!trayAvailable_()) return false;
  form_.hide();
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>(ProgramPicture());
    icon_->setToolTip(QStringLiteral("Tessellon"));
    connect(icon_.get(), &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
  }
  icon_->show();
  trayCheck_.start();
  return true;
}

void TrayIcon::RemoveTrayIcon() {
  trayCheck_.stop();
  if (!icon_) return;
  icon_->hide();
  icon_.reset();
}

// While a modal dialog is up it is the only window the user can use: any press on the icon
// brings it forward, de-minimised (a manager may minimise it with the main window).
bool TrayIcon::BringModalDialogForward() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
  modal->show();
  modal->raise();
  modal->activateWindow();
  return true;
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  if (TrayPressOf(reason) != TrayPress::Nothing && BringModalDialogForward()) return;
  switch (TrayPressOf(reason)) {
    case TrayPress::Restore: return RestoreFromTray();
    case TrayPress::PopUpMenu: return PopUpTrayMenu();
    case TrayPress::Nothing: return;
  }
}

// The stored setting, not whatever the window had when it went into the tray: the user may
// have changed it meanwhile.
void TrayIcon::ShowMainWindow() { ApplyAlwaysOnTop(form_, settings_); }

void TrayIcon::RestoreFromTray() {
  if (startTimers_) startTimers_();
  ShowMainWindow();
  form_.setWindowState(form_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  form_.LayoutMainWindow();
  RemoveTrayIcon();
}

// A window minimised before it went into the tray comes back normal: where the desktop has
// no taskbar a minimised window with no tray icon could not be reached again.
void TrayIcon::mnuTrayShow_Click() {
  ShowMainWindow();
  form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
  form_.activateWindow();
  RemoveTrayIcon();
}

// Items whose command is not part of the program yet stay disabled rather than silent.
void TrayIcon::PopUpTrayMenu() {
  QMenu* menu = form_.menus().mnuTray;
  for (QAction* item : menu->actions())
    if (!item->isSeparator()) item->setEnabled(IsRouted(item));
  menu->popup(QCursor::pos());
}

// A tray that went away (its program ended) took the icon with it: the window comes back.
void TrayIcon::CheckTrayStillThere() {
  if (!icon_ || trayAvailable_()) return;
  RestoreFromTray();
}

}  // namespace tess
