// The main window's sizes are outer sizes, frame included: the design size, the 570 x 270
// pixel minimum, centring and the stored geometry. The window manager tells the frame only
// through _NET_FRAME_EXTENTS; it is asked for them before the first map where it supports
// _NET_REQUEST_FRAME_EXTENTS, and the size is corrected once after the map otherwise.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace tess {

inline constexpr int kMinOuterWidth = 570;  // pixels, frame included
inline constexpr int kMinOuterHeight = 270;

class MainWindowFrame : public QObject {
 public:
  // designOuter: the window's outer size before anyone sets one, in pixels.
  MainWindowFrame(QWidget& window, QSize designOuter);

  QRect Outer() const;
  // Moves and sizes the window by its outer rectangle, never below the minimum.
  void SetOuter(const QRect& outer);
  // The client size that gives at least the minimum outer size, and room for the bars.
  QSize MinimumClient() const;

  // From the window's showEvent: before the first map, learn the frame and size the window.
  void BeforeMap();
  // A resize that went below the minimum (a manager or client that ignored the hints).
  void EnforceMinimum();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Learn(const QMargins& frame);
  QWidget& window_;
  QMargins frame_;
  QRect intended_;  // the outer rectangle last asked for, kept until the frame is verified
  bool asked_ = false;
  bool verified_ = false;
};

}  // namespace tess
