#include "mainwindow/OwnWindowX11.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tess {
namespace {

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

std::vector<xcb_atom_t> Atoms(xcb_connection_t* c, std::initializer_list<const char*> names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const char* n : names)
    cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(n)), n));
  std::vector<xcb_atom_t> atoms;
  for (auto cookie : cookies) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr));
    atoms.push_back(r ? r->atom : xcb_atom_t{XCB_ATOM_NONE});
  }
  return atoms;
}

xcb_window_t RootOf(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  return xcb_setup_roots_iterator(setup).data->root;
}

// The 32-bit values of a property, empty when it is missing or of another shape.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                xcb_atom_t type, uint32_t longs) {
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, longs), nullptr));
  if (!r || r->format != 32 || r->type != type) return {};
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

bool Supported(xcb_connection_t* c, xcb_atom_t supported, xcb_atom_t wanted) {
  for (uint32_t a : Cardinals(c, RootOf(c), supported, XCB_ATOM_ATOM, 1024))
    if (a == wanted) return true;
  return false;
}

}  // namespace

void SkipTaskbarAndPager(QWidget& window) {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const auto a = Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  const uint32_t states[] = {a[1], a[2]};
  xcb_change_property(c, XCB_PROP_MODE_APPEND, w, a[0], XCB_ATOM_ATOM, 32, 2, states);
  xcb_flush(c);
}

void AskNoMinimiseOrMaximise(QWidget& window) {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  // The Motif hints: flags, functions, decorations, input mode, status.
  enum : uint32_t { kFunctions = 1, kDecorations = 2 };
  enum : uint32_t { kFuncMove = 4, kFuncClose = 32 };
  enum : uint32_t { kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16 };
  const bool closes = window.windowFlags().testFlag(Qt::WindowCloseButtonHint);
  const bool menu = window.windowFlags().testFlag(Qt::WindowSystemMenuHint);
  const uint32_t hints[5] = {kFunctions | kDecorations, kFuncMove | (closes ? kFuncClose : 0u),
                             kDecorBorder | kDecorTitle | (menu ? kDecorMenu : 0u), 0, 0};
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const auto a = Atoms(c, {"_MOTIF_WM_HINTS"});
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a[0], a[0], 32, 5, hints);
  xcb_flush(c);
}

std::optional<QMargins> FrameExtents(QWidget& window, int waitMs) {
  xcb_connection_t* c = QtConnection();
  if (!c) return std::nullopt;
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const auto a = Atoms(c, {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED"});
  auto read = [&]() -> std::optional<QMargins> {
    const auto v = Cardinals(c, w, a[0], XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
  };
  if (auto known = read()) return known;
  if (window.isVisible() || !Supported(c, a[2], a[1])) return std::nullopt;

  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = w;
  request.type = a[1];
  xcb_send_event(c, 0, RootOf(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  // The manager answers with the property; its PropertyNotify goes to Qt's event queue, so
  // the property is read directly here, a few times, for a short while.
  QDeadlineTimer deadline(waitMs);
  do {
    if (auto known = read()) return known;
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  return std::nullopt;
}

}  // namespace tess
