/*
 * Converts rectangles and frame margins from device to logical pixels. A rectangle's top left
 * corner picks the screen, and that screen's ratio then scales the size and the corner's offset;
 * margins take the ratio of their window instead.
 */
#include "widgets/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tess {
namespace {

int Scaled(int device, qreal ratio) { return static_cast<int>(std::lround(device / ratio)); }

QRect NativeGeometry(const QScreen& screen) {
  const QRect g = screen.geometry();
  const qreal ratio = screen.devicePixelRatio();
  // The corner stays unscaled while the size grows: a 1920 x 1080 screen at ratio 2 covers 3840 x
  // 2160 here.
  return QRect(g.topLeft(), QSize(static_cast<int>(std::lround(g.width() * ratio)),
                                  static_cast<int>(std::lround(g.height() * ratio))));
}

const QScreen* ScreenAt(QPoint device) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (NativeGeometry(*screen).contains(device)) return screen;
  // A corner outside all screens takes the primary one, which is null when there is no screen.
  return QGuiApplication::primaryScreen();
}

// A Wayland compositor tells its layout in the same logical pixels Qt uses there.
bool AlreadyLogical() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

Rect LogicalFromDevice(const Rect& device) {
  const QPoint corner(device.left, device.top);
  const QScreen* screen = ScreenAt(corner);
  if (!screen || AlreadyLogical()) return device;
  const qreal ratio = screen->devicePixelRatio();
  const QPoint origin = screen->geometry().topLeft();
  // With origin 1920 and ratio 2, device x 2120 becomes 1920 + 200 / 2 = 2020.
  const int left = origin.x() + Scaled(corner.x() - origin.x(), ratio);
  const int top = origin.y() + Scaled(corner.y() - origin.y(), ratio);
  return Rect::FromSize(left, top, Scaled(device.Width(), ratio), Scaled(device.Height(), ratio));
}

QMargins LogicalFromDevice(const QMargins& device, const QWidget& window) {
  const qreal ratio = window.devicePixelRatioF();
  return QMargins(Scaled(device.left(), ratio), Scaled(device.top(), ratio),
                  Scaled(device.right(), ratio), Scaled(device.bottom(), ratio));
}

}  // namespace tess
