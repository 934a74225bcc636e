// The program's own windows on sway: placed through the IPC socket, found among the
// compositor's windows by this process's id, their title and their size.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <map>
#include <set>

#include "widgets/OwnWindowPlacer.h"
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
  void Forget(const QWidget* window);
  Rect Reachable(const QRect& asked, const sway::TreeWindow& con);

  sway::SwayWindowSystem& sway_;
  std::map<const QWidget*, QRect> pending_;  // placed before the compositor showed them
  std::map<const QWidget*, Handle> found_;   // each window's container, once found
  std::map<const QWidget*, int> settled_;    // checks it has passed at its place
  std::set<const QWidget*> sent_;            // placed once: sway's own size is known
};

}  // namespace tess
