/*
 * Turns an icon file on disk into ARGB pixels, or an empty image when a limit or the decoding
 * fails. DecodeIconFile checks the file itself, then picks the SVG or raster path by suffix. Both
 * paths end in FromQImage, which checks the dimensions once more and copies the pixels out.
 */
#include "app/IconFileDecoder.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace tess {
namespace {

constexpr int kAllocationLimitMiB = 8;  // above what a 1024 x 1024 ARGB image takes

bool Fits(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxDecodedIconSide &&
         size.height() <= kMaxDecodedIconSide;
}

// Repeats the size check on the decoded image, which catches formats that could not announce their
// size. The conversion also undoes the premultiplied alpha that RenderSvg paints with.
ArgbImage FromQImage(const QImage& source) {
  if (source.isNull() || !Fits(source.size())) return {};
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  ArgbImage out{image.width(), image.height(),
                std::vector<uint32_t>(static_cast<size_t>(image.width()) * image.height())};
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::copy(line, line + image.width(), out.pixels.begin() + static_cast<long>(y) * image.width());
  }
  return out;
}

ArgbImage RenderSvg(const QString& file, int size) {
  QSvgRenderer renderer;
  if (!Fits(QSize(size, size)) || !renderer.load(file) || !renderer.isValid()) return {};
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  // The painter has to let go of the image before its pixels are read.
  painter.end();
  return FromQImage(image);
}

ArgbImage ReadRaster(const QString& file) {
  QImageReader reader(file);
  reader.setAllocationLimit(kAllocationLimitMiB);
  // A format that cannot tell its size in advance is still held by the allocation limit.
  if (reader.supportsOption(QImageIOHandler::Size) && !Fits(reader.size())) return {};
  return FromQImage(reader.read());
}

}  // namespace

// `size` matters to SVG only: a raster icon comes back at its own dimensions, so the caller must
// read them from the result.
ArgbImage DecodeIconFile(const std::string& file, int size) {
  QFileInfo info(QString::fromStdString(file));
  if (!info.isFile() || info.size() > kMaxIconFileBytes) return {};
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz")) return RenderSvg(info.filePath(), size);
  return ReadRaster(info.filePath());
}

}  // namespace tess
