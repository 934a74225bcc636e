// Build tool: renders the program's SVG icon into a square PNG of the given side, for the icon
// theme folders of an installation. Usage: tess-render-icon SOURCE.svg SIDE OUT.png
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE.svg SIDE OUT.png\n", argv[0]);
    return 2;
  }
  const int side = QString(argv[2]).toInt();
  QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
  if (side <= 0 || side > 1024 || !renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot render %s at %s pixels\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
