#include "app/SwayOwnWindows.h"

#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <QWidget>

namespace tess {

namespace {
bool Exposed(const QWidget& w) { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }
constexpr int kRetryMs = 50;
constexpr int kTries = 60;  // three seconds for the compositor to show a new window
}  // namespace

// The window's container: the one found for it before while it lasts, else the newest of
// this process with its title that has drawn the window's size. (The splash screen shows the
// program's name too; Qt calls a window exposed before sway lists it.)
std::optional<sway::TreeWindow> SwayOwnWindows::Find(const QWidget& window) {
  const std::string title = window.windowTitle().toStdString();
  std::optional<sway::TreeWindow> newest;
  const auto known = found_.find(&window);
  for (sway::TreeWindow& w : sway_.OwnWindows()) {
    if (known != found_.end() && w.id == known->second) return std::move(w);
    const bool drawn = std::abs(w.clientWidth - window.width()) <= 2 &&
                       std::abs(w.clientHeight - window.height()) <= 2;
    if (w.title != title || !drawn) continue;
    bool taken = false;
    for (const auto& [other, id] : found_) taken = taken || (other != &window && id == w.id);
    if (!taken && (!newest || w.id > newest->id)) newest = std::move(w);
  }
  if (newest) found_[&window] = newest->id;
  return newest;
}

void SwayOwnWindows::Place(QWidget& window, const QRect& outer) {
  pending_[&window] = outer;
  Retry(QPointer<QWidget>(&window), kTries);
}

// Until sway shows the window at the rectangle: found, placed, and placed again while the
// client's own resize (Qt's, racing the compositor's) still moves it off.
void SwayOwnWindows::Retry(QPointer<QWidget> window, int triesLeft) {
  if (!window) return;
  auto it = pending_.find(window.data());
  if (it == pending_.end()) return;
  const QRect r = it->second;
  if (Exposed(*window)) {
    if (auto con = Find(*window)) {
      const Rect want = Rect::FromSize(r.x(), r.y(), r.width(), r.height());
      if (con->floating && con->outer == want) {
        if (++settled_[window.data()] >= 3) {  // held for a while: the client has done resizing
          pending_.erase(it);
          settled_.erase(window.data());
          return;
        }
      } else {
        settled_[window.data()] = 0;
        sway_.Command("[con_id=" + std::to_string(con->id) + "] floating enable, resize set " +
                      std::to_string(r.width()) + " " + std::to_string(r.height()) +
                      ", move absolute position " + std::to_string(r.x()) + " " + std::to_string(r.y()));
      }
    }
  }
  if (triesLeft <= 0) {
    pending_.erase(it);
    settled_.erase(window.data());
    return;
  }
  QTimer::singleShot(kRetryMs, this, [this, window, triesLeft] { Retry(window, triesLeft - 1); });
}

std::optional<QRect> SwayOwnWindows::Outer(const QWidget& window) {
  if (auto it = pending_.find(&window); it != pending_.end()) return it->second;
  if (!window.isVisible()) return std::nullopt;
  const auto con = Find(window);
  // A tiled window's place is the layout's, not one anybody chose.
  if (!con || !con->floating) return std::nullopt;
  return QRect(con->outer.left, con->outer.top, con->outer.Width(), con->outer.Height());
}

}  // namespace tess
