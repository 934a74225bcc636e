/*
 * Computes dialog positions from plain numbers, with no window touched.
 */
#include "dialogs/ShowBesidePlacement.h"

namespace tess {

Rect CentredOnScreen(int width, int height, int screenWidth, int screenHeight) {
  return Rect::FromSize((screenWidth - width) / 2, (screenHeight - height) / 2, width, height);
}

Rect BesideMainWindow(const Rect& mainWindow, bool mainVisible, int dialogWidth, int dialogHeight,
                      int screenWidth, int screenHeight) {
  const int roomRight = screenWidth - mainWindow.right;
  // With a screen 800 wide and a main window from 100 to 500, a dialog 300 wide just fits at 500.
  // One 350 wide would go to 100 - 350 = -250, which is off the screen, so it is centred at 225.
  int left = dialogWidth <= roomRight ? mainWindow.right : mainWindow.left - dialogWidth;
  int top = mainWindow.top;
  if (top + dialogHeight > screenHeight) top = screenHeight - dialogHeight;
  const bool offScreen = left + dialogWidth > screenWidth || top + dialogHeight > screenHeight ||
                         left < 0 || top < 0;
  if (offScreen || !mainVisible)
    return CentredOnScreen(dialogWidth, dialogHeight, screenWidth, screenHeight);
  return Rect::FromSize(left, top, dialogWidth, dialogHeight);
}

}  // namespace tess
