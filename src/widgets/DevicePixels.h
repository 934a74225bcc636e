// The window system (X11 and the facade) counts device pixels; Qt's widgets count logical
// pixels, a screen's devicePixelRatio device pixels to each. Every rectangle of the program's
// own windows (and their twips) is reckoned in logical pixels: what comes from the window
// system crosses over here, and only here.
#pragma once

#include <QMargins>
#include <QRect>

#include "winsys/WindowSystem.h"

class QWidget;

namespace tess {

// A head or window rectangle of the window system, in the logical pixels of the screen that
// holds its top left corner (Qt keeps each screen's corner where it is and scales from there).
Rect LogicalFromDevice(const Rect& device);
// A frame's extents as the manager gives them for `window`.
QMargins LogicalFromDevice(const QMargins& device, const QWidget& window);

}  // namespace tess
