// The program's own windows on sway: placed through the IPC socket, found among the
// compositor's windows by this process's id, their title and their size.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <map>

#include "mainwindow/OwnWindowPlacer.h"
#include "winsys/sway/SwayWindowSystem.h"

namespace tess {

class SwayOwnWindows : public QObject, public OwnWindowPlacer {
 public:
  explicit SwayOwnWindows(sway::SwayWindowSystem& sway) : sway_(sway) {}
  void Place(QWidget& window, const QRect& outer) override;
  std::optional<QRect> Outer(const QWidget& window) override;

 private:
  std::optional<sway::TreeWindow> Find(const QWidget& window);
  void Retry(QPointer<QWidget> window, int triesLeft);

  sway::SwayWindowSystem& sway_;
  std::map<const QWidget*, QRect> pending_;  // placed before the compositor showed them
};

}  // namespace tess
