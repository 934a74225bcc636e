// The program's own windows and controls are measured in twips, 15 to a pixel.
#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace tess {

inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QRect TwipsToPixels(const QRect& t) {
  return {TwipsToPixels(t.x()), TwipsToPixels(t.y()), TwipsToPixels(t.width()),
          TwipsToPixels(t.height())};
}
inline QRect PixelsToTwips(const QRect& p) {
  return {PixelsToTwips(p.x()), PixelsToTwips(p.y()), PixelsToTwips(p.width()),
          PixelsToTwips(p.height())};
}

}  // namespace tess
