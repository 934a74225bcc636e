/*
 * Reads and writes window properties over the X connection Qt already holds, to pass hints to the
 * window manager and to learn the frame's size. The three public functions begin alike: without a
 * connection they leave at once, otherwise winId() supplies the X window, creating it if the
 * widget has none yet, so they work before the first show.
 */
#include "mainwindow/OwnWindowX11.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "winsys/x11/Atoms.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/Property.h"

namespace tess {
namespace {

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Atoms are the server's: interned once on Qt's connection, in one batch.
const x11::Atoms& AtomsOf(xcb_connection_t* c) {
  // The lambda runs on the first call only; a later call gets the same atoms whatever connection
  // it passes.
  static const x11::Atoms atoms = [c] {
    x11::Atoms interned;
    interned.Intern(c);
    return interned;
  }();
  return atoms;
}

xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

std::vector<uint32_t> Longs(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                            uint32_t most) {
  return x11::TakeProperty(c, x11::RequestProperty(c, w, property, type, 0, most)).LongsCopy();
}

}  // namespace

void SkipTaskbarAndPager(QWidget& window) {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const x11::Atoms& a = AtomsOf(c);
  const uint32_t states[] = {a._NET_WM_STATE_SKIP_TASKBAR, a._NET_WM_STATE_SKIP_PAGER};
  // Appending keeps the states already in the property, which a replace would drop.
  xcb_change_property(c, XCB_PROP_MODE_APPEND, w, a._NET_WM_STATE, XCB_ATOM_ATOM, 32, 2, states);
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
  // Minimise and maximise are refused by leaving their bits out. With a close button and a system
  // menu the first three values are 3, 36, 26; with neither they are 3, 4, 10.
  const uint32_t hints[5] = {kFunctions | kDecorations, kFuncMove | (closes ? kFuncClose : 0u),
                             kDecorBorder | kDecorTitle | (menu ? kDecorMenu : 0u), 0, 0};
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t motif = AtomsOf(c)._MOTIF_WM_HINTS;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, hints);
  xcb_flush(c);
}

std::optional<QMargins> FrameExtents(QWidget& window, int waitMs) {
  xcb_connection_t* c = QtConnection();
  if (!c) return std::nullopt;
  const xcb_window_t w = static_cast<xcb_window_t>(window.winId());
  const x11::Atoms& a = AtomsOf(c);
  auto read = [&]() -> std::optional<QMargins> {
    const auto v = Longs(c, w, a._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
  };
  if (auto known = read()) return known;
  if (window.isVisible()) return std::nullopt;
  // Without this check, a manager that does not know the request would cost the caller the full
  // wait.
  const auto supported = Longs(c, RootOf(c), a._NET_SUPPORTED, XCB_ATOM_ATOM, 1024);
  if (std::find(supported.begin(), supported.end(), a._NET_REQUEST_FRAME_EXTENTS) == supported.end())
    return std::nullopt;

  x11::SendToManager(c, RootOf(c), w, a._NET_REQUEST_FRAME_EXTENTS, {});
  xcb_flush(c);
  // The manager answers with the property; its PropertyNotify goes to Qt's event queue, so
  // the property is read directly here, a few times, for a short while.
  QDeadlineTimer deadline(waitMs);
  // The read comes before the deadline check, so even a wait of 0 tries once. The calling thread
  // sleeps between reads and handles no events meanwhile.
  do {
    if (auto known = read()) return known;
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  return std::nullopt;
}

}  // namespace tess
