#include "widgets/Pictures.h"

#include <QFile>
#include <QPixmap>
#include <algorithm>

// The pictures are compiled into the static library, whose resource initialiser the linker
// keeps only when someone calls it.
static void RegisterPictures() { Q_INIT_RESOURCE(resources); }

namespace tess {
namespace {

void EnsurePictures() {
  static const bool registered = (RegisterPictures(), true);
  (void)registered;
}

// Drawn by Qt's SVG icon engine at the size and device pixel ratio each use asks for.
QIcon SvgIcon(const QString& path) {
  EnsurePictures();
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace

QIcon ToolbarImage(const QString& key) { return SvgIcon(QStringLiteral(":/toolbar/%1.svg").arg(key)); }

QIcon ProgramPicture() { return SvgIcon(QStringLiteral(":/tessellon95.svg")); }

QString MenuPicturePath(int number) {
  EnsurePictures();
  return QStringLiteral(":/menu/menu%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

QIcon MenuPicture(int number) { return SvgIcon(MenuPicturePath(number)); }

QPixmap PanelImage(const QString& name, qreal devicePixelRatio) {
  return SvgIcon(QStringLiteral(":/panels/%1.svg").arg(name)).pixmap(QSize(16, 16), devicePixelRatio);
}

QImage ToQImage(const ArgbImage& picture) {
  if (picture.Empty() ||
      picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
    return {};
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    const auto row = picture.pixels.begin() + static_cast<long>(y) * picture.width;
    std::copy(row, row + picture.width, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  return image;
}

ArgbImage FromQImage(const QImage& picture) {
  if (picture.isNull()) return {};
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  ArgbImage out{image.width(), image.height(), {}};
  out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    out.pixels.insert(out.pixels.end(), line, line + image.width());
  }
  return out;
}

}  // namespace tess
