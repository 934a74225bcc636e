/*
 * Measures both windows with their frames, has BesideMainWindow choose the spot in coordinates
 * relative to the main window's screen, then moves the dialog there and applies the always-on-top
 * setting.
 */
#include "dialogs/ShowBesideMainWindow.h"

#include <QScreen>
#include <QWidget>

#include "dialogs/ShowBesidePlacement.h"
#include "store/Settings.h"
#include "widgets/OwnWindowPlacer.h"
#include "widgets/Topmost.h"

namespace tess {

void ShowBesideMainWindow(QWidget& dialog, const QWidget& mainWindow, Settings& settings) {
  dialog.hide();
  const QRect screen = mainWindow.screen()->geometry();
  OwnWindowPlacer* placer = CurrentOwnWindowPlacer();
  // Without a placer, or when it has no rectangle for the window, Qt's own frame geometry is used.
  std::optional<QRect> shown = placer ? placer->Outer(mainWindow) : std::nullopt;
  const QRect main = shown.value_or(mainWindow.frameGeometry()).translated(-screen.topLeft());
  // Before its first showing a dialog has no frame yet: take the main window's.
  const QSize ownFrame = dialog.frameGeometry().size() - dialog.size();
  // A 300x200 dialog with no frame yet and a main window frame adding 8x30 counts as 308x230.
  const QSize frame = ownFrame.isNull() ? mainWindow.frameGeometry().size() - mainWindow.size()
                                         : ownFrame;
  const QSize outer = dialog.size() + frame;
  const Rect placed = BesideMainWindow(Rect::FromSize(main.x(), main.y(), main.width(), main.height()),
                                       mainWindow.isVisible(), outer.width(), outer.height(),
                                       screen.width(), screen.height());
  // Adds back the screen's corner taken off above; the placer then reads the new pos(), so the
  // move comes first.
  dialog.move(screen.topLeft() + QPoint(placed.left, placed.top));
  if (placer) placer->Place(dialog, QRect(dialog.pos(), outer));
  ApplyAlwaysOnTop(dialog, settings);
}

}  // namespace tess
