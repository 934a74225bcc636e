#include "mainwindow/MainWindowFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "mainwindow/OwnWindowX11.h"
#include "widgets/DevicePixels.h"
#include "widgets/OwnWindowPlacer.h"

namespace tess {

MainWindowFrame::MainWindowFrame(QWidget& window, QSize designOuter)
    : QObject(&window), window_(window) {
  window_.setMinimumSize(MinimumClient());
  const QSize outer = designOuter.expandedTo({kMinOuterWidth, kMinOuterHeight});
  window_.resize(outer);
  intended_ = QRect(window_.pos(), outer);
}

QRect MainWindowFrame::Outer() const {
  // Where the compositor places the window, Qt's own position means nothing: the rectangle
  // the compositor shows, else the one last asked for.
  if (OwnWindowPlacer* placer = CurrentOwnWindowPlacer())
    return placer->Outer(window_).value_or(intended_);
  // pos() is the frame's corner (before the first map: where the frame will go).
  return QRect(window_.pos(), window_.size().grownBy(frame_));
}

// Never less than the bars need: under a tall frame (IceWM's) the side bar would otherwise
// hide a button behind its overflow arrow.
QSize MainWindowFrame::MinimumClient() const {
  return QSize(std::max(1, kMinOuterWidth - frame_.left() - frame_.right()),
               std::max(1, kMinOuterHeight - frame_.top() - frame_.bottom()))
      .expandedTo(window_.minimumSizeHint());
}

void MainWindowFrame::SetOuter(const QRect& outer) {
  const QSize size = outer.size().expandedTo({kMinOuterWidth, kMinOuterHeight});
  intended_ = QRect(outer.topLeft(), size);
  window_.move(outer.topLeft());
  window_.resize(size.shrunkBy(frame_).expandedTo(MinimumClient()));
  if (OwnWindowPlacer* placer = CurrentOwnWindowPlacer()) placer->Place(window_, intended_);
}

void MainWindowFrame::Learn(const QMargins& frame) {
  // The wanted rectangle is used here, not Outer(), which would add the new margins to the old
  // client size and grow the window.
  const QRect outer = intended_;
  frame_ = frame;
  window_.setMinimumSize(MinimumClient());
  SetOuter(outer);
}

void MainWindowFrame::BeforeMap() {
  if (asked_) return;
  asked_ = true;
  intended_ = Outer();
  if (auto frame = FrameExtents(window_)) {
    Learn(LogicalFromDevice(*frame, window_));
    verified_ = true;
  }
  if (!verified_ && window_.windowHandle()) window_.windowHandle()->installEventFilter(this);
}

void MainWindowFrame::EnforceMinimum() {
  // In these states the window does not have its normal size, so the minimum is not applied.
  if (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
    return;
  const QSize min = MinimumClient();
  if (window_.width() < min.width() || window_.height() < min.height())
    window_.resize(window_.size().expandedTo(min));
}

// The manager gave no frame before the map: it has framed the window now, so the size set
// without it is corrected, once.
bool MainWindowFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && !verified_ && window_.windowHandle() == watched &&
      window_.windowHandle()->isExposed()) {
    verified_ = true;
    watched->removeEventFilter(this);
    if (auto device = FrameExtents(window_, 0)) {
      const QMargins frame = LogicalFromDevice(*device, window_);
      if (frame != frame_) Learn(frame);
    } else if (QWindow* w = window_.windowHandle(); w && w->frameMargins() != frame_) {
      Learn(w->frameMargins());
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tess
