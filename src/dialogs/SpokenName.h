#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace tess {

// The name a screen reader says for a control; a combo box's list and edit box say it too.
inline void SetSpokenName(QWidget* control, const QString& name) {
  control->setAccessibleName(name);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->view()->setAccessibleName(name);
    if (combo->lineEdit()) combo->lineEdit()->setAccessibleName(name);
  }
}

}  // namespace tess
