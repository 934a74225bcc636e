#include "mainwindow/DialogConventions.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "mainwindow/OwnWindowX11.h"

namespace tess {
namespace {

bool IsEnterPress(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// A framed dialog of fixed size; frameless windows (the shrink box's list) ask for no frame.
bool IsFixedDialog(const QWidget* widget) {
  const auto* dialog = qobject_cast<const QDialog*>(widget);
  return dialog && dialog->isWindow() && dialog->windowType() == Qt::Dialog &&
         !dialog->windowFlags().testFlag(Qt::FramelessWindowHint) &&
         dialog->minimumSize() == dialog->maximumSize();
}

}  // namespace

DialogConventions::DialogConventions() {
  if (qApp) qApp->installEventFilter(this);
}

DialogConventions::~DialogConventions() {
  if (qApp) qApp->removeEventFilter(this);
}

bool DialogConventions::eventFilter(QObject* watched, QEvent* event) {
  if (IsEnterPress(event)) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && button->hasFocus() && button->isEnabled() && button->isVisible()) {
      button->click();
      return true;
    }
  } else if (event->type() == QEvent::Show) {
    // Sent before the window is mapped: the manager reads the hints when it takes it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && IsFixedDialog(widget)) AskNoMinimiseOrMaximise(*widget);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tess
