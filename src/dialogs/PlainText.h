#pragma once

#include <QString>
#include <QTextDocument>

namespace tess {

// A tooltip guesses from its text whether it is markup. Text from another program (a title, a
// class, a path) is escaped and wrapped, so that it always shows exactly as written.
inline QString PlainToolTip(const QString& text) {
  return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace tess
