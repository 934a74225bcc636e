// Where the program's own windows go. On X11 Qt moves them itself; a Wayland client cannot
// place itself, so there the program installs a placer that asks the compositor.
#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace tess {

class OwnWindowPlacer {
 public:
  virtual ~OwnWindowPlacer() = default;
  // Puts the window's outer rectangle (title bar included) at `outer`, now or as soon as the
  // compositor shows the window.
  virtual void Place(QWidget& window, const QRect& outer) = 0;
  // Where the compositor shows the window; empty while it does not, or while the window
  // has no place of its own (tiled).
  virtual std::optional<QRect> Outer(const QWidget& window) = 0;
};

// The placer in use; nullptr (the default) leaves the windows to Qt.
void SetOwnWindowPlacer(OwnWindowPlacer* placer);
OwnWindowPlacer* CurrentOwnWindowPlacer();

}  // namespace tess
