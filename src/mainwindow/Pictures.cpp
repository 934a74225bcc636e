/*
 * Renders SVG pictures from the compiled-in resources at fixed pixel sizes and converts raw ARGB
 * pixels to a QImage. The lookups build a resource path and go through RenderSvg, which registers
 * the resources first and returns a null image for a missing or invalid file, so callers get an
 * empty icon, pixmap or image instead of an error.
 */
#include "mainwindow/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The pictures are compiled into the static library, whose resource initialiser the linker
// keeps only when someone calls it.
static void RegisterPictures() { Q_INIT_RESOURCE(resources); }

namespace tess {
namespace {

void EnsurePictures() {
  static const bool registered = (RegisterPictures(), true);
  (void)registered;
}

// Drawn with the SVG renderer itself, so no icon-engine plug-in is needed.
QImage RenderSvg(const QString& path, QSize size) {
  EnsurePictures();
  if (!QFile::exists(path)) return {};
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

QIcon ToolbarImage(const QString& key) {
  const QImage image = RenderSvg(QStringLiteral(":/toolbar/%1.svg").arg(key), QSize(16, 16));
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon ProgramPicture() {
  QIcon icon;
  // Each size is rendered from the SVG itself, so none is scaled from another bitmap.
  for (int side : {16, 22, 32, 48, 64}) {
    const QImage image = RenderSvg(QStringLiteral(":/tessellon95.svg"), QSize(side, side));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QString MenuPicturePath(int number) {
  EnsurePictures();
  // The number is padded to two digits: 7 gives :/menu/menu07.svg.
  return QStringLiteral(":/menu/menu%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

QImage MenuPicture(int number) { return RenderSvg(MenuPicturePath(number), QSize(16, 13)); }

QPixmap PanelImage(const QString& name) {
  return QPixmap::fromImage(RenderSvg(QStringLiteral(":/panels/%1.svg").arg(name), QSize(16, 16)));
}

QImage ToQImage(const ArgbImage& picture) {
  // Fewer pixels than width x height give a null image, because the loop below would read past
  // their end.
  if (picture.Empty() ||
      picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
    return {};
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  // Pixels are stored row by row: in a picture 16 wide, x 2 of row 1 is pixel 18.
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width; ++x)
      line[x] = picture.pixels[static_cast<size_t>(y) * picture.width + x];
  }
  return image;
}

}  // namespace tess
