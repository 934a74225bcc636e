// Where a dialog goes beside the main window: plain arithmetic on outer rectangles in screen
// pixels, the screen's top-left corner at (0, 0). ShowBesideMainWindow applies it with Qt.
#pragma once

#include "winsys/WindowSystem.h"

namespace tess {

// The dialog sits against the main window's right edge at the same top, or against its left
// edge when the right has no room; it is pulled up to fit the screen's height, and centred
// when it still leaves the screen or when the main window is not shown.
Rect BesideMainWindow(const Rect& mainWindow, bool mainVisible, int dialogWidth, int dialogHeight,
                      int screenWidth, int screenHeight);

// The outer rectangle of a window of that size centred on the screen.
Rect CentredOnScreen(int width, int height, int screenWidth, int screenHeight);

}  // namespace tess
