#include "app/SwayOwnWindows.h"

#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace tess {

namespace {
constexpr int kRetryMs = 50;
constexpr int kTries = 60;  // three seconds for the compositor to show a new window
}  // namespace

std::optional<sway::TreeWindow> SwayOwnWindows::Find(const QWidget& window) {
  const std::string title = window.windowTitle().toStdString();
  std::optional<sway::TreeWindow> best;
  long bestDistance = 0;
  for (sway::TreeWindow& w : sway_.OwnWindows()) {
    if (w.title != title) continue;
    // Windows of one title (the splash screen and the main window) differ in size.
    const long distance = std::labs(w.clientWidth - window.width()) +
                          std::labs(w.clientHeight - window.height());
    if (!best || distance < bestDistance) {
      best = std::move(w);
      bestDistance = distance;
    }
  }
  return best;
}

void SwayOwnWindows::Place(QWidget& window, const QRect& outer) {
  pending_[&window] = outer;
  Retry(QPointer<QWidget>(&window), kTries);
}

void SwayOwnWindows::Retry(QPointer<QWidget> window, int triesLeft) {
  if (!window) return;
  auto it = pending_.find(window.data());
  if (it == pending_.end()) return;
  if (window->isVisible()) {
    if (auto con = Find(*window)) {
      const QRect r = it->second;
      pending_.erase(it);
      sway_.Command("[con_id=" + std::to_string(con->id) + "] floating enable, resize set " +
                    std::to_string(r.width()) + " " + std::to_string(r.height()) +
                    ", move absolute position " + std::to_string(r.x()) + " " + std::to_string(r.y()));
      return;
    }
  }
  if (triesLeft <= 0) {
    pending_.erase(it);
    return;
  }
  QTimer::singleShot(kRetryMs, this, [this, window, triesLeft] { Retry(window, triesLeft - 1); });
}

std::optional<QRect> SwayOwnWindows::Outer(const QWidget& window) {
  if (auto it = pending_.find(&window); it != pending_.end()) return it->second;
  if (!window.isVisible()) return std::nullopt;
  const auto con = Find(window);
  if (!con) return std::nullopt;
  return QRect(con->outer.left, con->outer.top, con->outer.Width(), con->outer.Height());
}

}  // namespace tess
