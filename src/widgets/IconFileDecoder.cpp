/*
 * Turns an icon file into ARGB pixels, with limits checked before the costly work. DecodeIconFile
 * tests the file's kind and byte count, then sends SVG suffixes to the renderer and the rest to
 * Qt's image reader. Both paths end in FittingImage, which makes a failed or oversized picture an
 * empty one.
 */
#include "widgets/IconFileDecoder.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "widgets/Pictures.h"

namespace tess {
namespace {

constexpr int kAllocationLimitMiB = 8;  // above what a 1024 x 1024 ARGB image takes

bool Fits(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxDecodedIconSide &&
         size.height() <= kMaxDecodedIconSide;
}

ArgbImage FittingImage(const QImage& source) {
  return source.isNull() || !Fits(source.size()) ? ArgbImage{} : FromQImage(source);
}

ArgbImage RenderSvg(const QString& file, int size) {
  QSvgRenderer renderer;
  // The side is checked before the image is allocated, so 0 or 1025 ends here.
  if (!Fits(QSize(size, size)) || !renderer.load(file) || !renderer.isValid()) return {};
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and a drawing that is not square leaves some
  // uncovered.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return FittingImage(image);
}

ArgbImage ReadRaster(const QString& file) {
  QImageReader reader(file);
  reader.setAllocationLimit(kAllocationLimitMiB);
  // A format that cannot tell its size in advance is still held by the allocation limit.
  if (reader.supportsOption(QImageIOHandler::Size) && !Fits(reader.size())) return {};
  return FittingImage(reader.read());
}

}  // namespace

ArgbImage DecodeIconFile(const std::string& file, int size) {
  QFileInfo info(QString::fromStdString(file));
  if (!info.isFile() || info.size() > kMaxIconFileBytes) return {};
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz")) return RenderSvg(info.filePath(), size);
  // The size asked plays no part here: a raster picture keeps its own dimensions.
  return ReadRaster(info.filePath());
}

}  // namespace tess
