// The pictures of the bars and menus (compiled-in resources) and the conversion of the
// icon cache's pictures for the list. A missing resource gives an empty icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "winsys/WindowSystem.h"

namespace tess {

// Every picture is drawn from its SVG at the size and device pixel ratio it is shown at.
// ":/toolbar/<key>.svg", one of the 21 toolbar images by key.
QIcon ToolbarImage(const QString& key);
// ":/menu/menuNN.svg", NN = 01..29.
QString MenuPicturePath(int number);
QIcon MenuPicture(int number);
// The status bar's switch pictures, ":/panels/<name>.svg", 16 x 16 logical pixels.
QPixmap PanelImage(const QString& name, qreal devicePixelRatio);
// The program's own icon (":/tessellon95.svg"): the windows, the tray and the shrink box.
QIcon ProgramPicture();
// ARGB pixels as _NET_WM_ICON carries them, to and from Qt's images.
QImage ToQImage(const ArgbImage& picture);
ArgbImage FromQImage(const QImage& picture);

}  // namespace tess
