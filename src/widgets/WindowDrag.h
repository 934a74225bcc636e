// A main-list row dragged onto the Preferences pages: the window's handle and title.
#pragma once

#include <QMimeData>
#include <QString>
#include <optional>
#include <string>

#include "winsys/WindowSystem.h"

namespace tess {

inline constexpr char kWindowDragMime[] = "application/x-tessellon95-window";

struct DraggedWindow {
  Handle handle = 0;
  std::string title;
};

// The payload is the decimal handle, a newline and the title's bytes: handle 42 titled Notes
// travels as 42, newline, Notes. The caller receives a new object and must see to its ownership.
inline QMimeData* WindowDragData(const DraggedWindow& w) {
  auto* data = new QMimeData;
  data->setData(kWindowDragMime, (QString::number(w.handle) + '\n').toUtf8() +
                                     QByteArray::fromStdString(w.title));
  return data;
}

inline std::optional<DraggedWindow> DraggedWindowOf(const QMimeData* data) {
  if (!data || !data->hasFormat(kWindowDragMime)) return std::nullopt;
  const QByteArray bytes = data->data(kWindowDragMime);
  // The first newline ends the handle, so a title may contain newlines itself.
  const qsizetype eol = bytes.indexOf('\n');
  if (eol < 0) return std::nullopt;
  bool ok = false;
  const qulonglong handle = bytes.left(eol).toULongLong(&ok);
  // Zero is the default of an unset handle, so it is refused like text that is no number.
  if (!ok || handle == 0) return std::nullopt;
  return DraggedWindow{static_cast<Handle>(handle), bytes.mid(eol + 1).toStdString()};
}

}  // namespace tess
