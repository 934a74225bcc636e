#include "app/SwayOwnWindows.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <QWidget>

namespace tess {

namespace {
bool Exposed(const QWidget& w) { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }
constexpr int kRetryMs = 50;
constexpr int kTries = 60;  // three seconds for the compositor to show a new window
constexpr int kSmallSide = 100;  // below sway's minimum floating size, as configured at most
}  // namespace

// The window's container: the one found for it before while it lasts, else the newest of
// this process with its title that has drawn the window's size. (The splash screen shows the
// program's name too; Qt calls a window exposed before sway lists it.)
std::optional<sway::TreeWindow> SwayOwnWindows::Find(const QWidget& window) {
  // Qt names an untitled window after the program.
  const QString own = window.windowTitle();
  const std::string title = (own.isEmpty() ? QCoreApplication::applicationName() : own).toStdString();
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
  Forget(&window);
  pending_[&window] = outer;
  Retry(QPointer<QWidget>(&window), kTries);
}

// sway keeps a floating window at least its minimum size (75 x 50 unless configured): a
// smaller window (the shrink box) gets that size, moved to stay on its output, so that a
// corner it was put in is still its corner.
Rect SwayOwnWindows::Reachable(const QRect& asked, const sway::TreeWindow& con) {
  Rect r = Rect::FromSize(asked.x(), asked.y(), asked.width(), asked.height());
  const int width = std::max(r.Width(), con.outer.Width());
  const int height = std::max(r.Height(), con.outer.Height());
  if (width == r.Width() && height == r.Height()) return r;
  r = Rect::FromSize(r.left, r.top, width, height);
  for (const Monitor& m : sway_.Monitors()) {
    if (asked.x() < m.rect.left || asked.x() >= m.rect.right || asked.y() < m.rect.top ||
        asked.y() >= m.rect.bottom)
      continue;
    const int dx = std::max(0, r.right - m.rect.right), dy = std::max(0, r.bottom - m.rect.bottom);
    r = Rect::FromSize(r.left - dx, r.top - dy, width, height);
  }
  return r;
}

// Until sway shows the window at the rectangle: found, placed, and placed again while the
// client's own resize (Qt's, racing the compositor's) still moves it off.
void SwayOwnWindows::Retry(QPointer<QWidget> window, int triesLeft) {
  if (!window) return;
  auto it = pending_.find(window.data());
  if (it == pending_.end()) return;
  if (Exposed(*window)) {
    if (auto con = Find(*window)) {
      const bool small = it->second.width() < kSmallSide || it->second.height() < kSmallSide;
      const Rect want = small && sent_.count(window.data()) ? Reachable(it->second, *con)
                                                            : Rect::FromSize(it->second.x(), it->second.y(),
                                                                             it->second.width(), it->second.height());
      if (con->floating && con->outer == want) {
        if (++settled_[window.data()] >= 3) {  // held for a while: the client has done resizing
          Forget(window.data());
          return;
        }
      } else {
        settled_[window.data()] = 0;
        sent_.insert(window.data());
        // A frameless window (the shrink box) gets no title bar or border from sway either.
        const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        sway_.Command("[con_id=" + std::to_string(con->id) + "] floating enable, " +
                      (frameless ? "border none, " : "") + "resize set " + std::to_string(want.Width()) +
                      " " + std::to_string(want.Height()) + ", move absolute position " +
                      std::to_string(want.left) + " " + std::to_string(want.top));
      }
    }
  }
  if (triesLeft <= 0) {
    Forget(window.data());
    return;
  }
  QTimer::singleShot(kRetryMs, this, [this, window, triesLeft] { Retry(window, triesLeft - 1); });
}

void SwayOwnWindows::Forget(const QWidget* window) {
  pending_.erase(window);
  settled_.erase(window);
  sent_.erase(window);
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
