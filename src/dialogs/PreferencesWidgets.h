// Small helpers the Preferences dialog's files share: naming controls, setting them without
// firing their handlers, and the key filters of its number boxes.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <string>

namespace tess::prefs {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The dialog's captions and tooltips are marked where they are written (QT_TR_NOOP) and looked
// up here, in the user's language.
inline QString Translated(const char* text) { return QCoreApplication::translate("tess::frmPreferences", text); }

template <class W>
W* Named(W* widget, const char* name, const char* tooltip = nullptr) {
  widget->setObjectName(QString::fromLatin1(name));
  if (tooltip) widget->setToolTip(Translated(tooltip));
  return widget;
}

inline void SetChecked(QAbstractButton* b, bool on) {
  QSignalBlocker block(b);
  b->setChecked(on);
}

inline void SetText(QLineEdit* box, const std::string& text) {
  if (box->text() == Q(text)) return;
  QSignalBlocker block(box);
  box->setText(Q(text));
}

inline void SetIndex(QComboBox* box, int index) {
  QSignalBlocker block(box);
  box->setCurrentIndex(index);
}

inline bool IsEnter(QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A character key other than a digit or Backspace goes no further; keys without a
// character (arrows, Delete, Enter) are left to the caller.
inline bool IsBlockedCharacter(QKeyEvent* key) {
  if (key->key() == Qt::Key_Backspace) return false;
  const QString text = key->text();
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  return !(text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9');
}

}  // namespace tess::prefs
