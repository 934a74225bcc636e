// What the program's own windows ask of an X11 window manager that Qt has no word for. Each
// call does nothing on another platform (offscreen in tests) and answers "unknown" there.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace tess {

// Keeps a window out of the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER). Call it before the window is first shown; Qt merges the state
// with its own when it maps the window.
void SkipTaskbarAndPager(QWidget& window);

// Asks the manager for a frame without minimise and maximise buttons or functions: moving,
// and closing where the window has a close button (Qt::WindowCloseButtonHint), only. Qt asks
// for every function when a window names none (a dialog without a close button). Call it
// before the window is mapped, after any change of its flags (Qt writes its own hints then).
void AskNoMinimiseOrMaximise(QWidget& window);

// The frame the window manager gives (or will give) the window: _NET_FRAME_EXTENTS. Before
// the first map the manager is asked for them with _NET_REQUEST_FRAME_EXTENTS where it
// supports that, waiting at most `waitMs`. Empty when unknown. In device pixels.
std::optional<QMargins> FrameExtents(QWidget& window, int waitMs = 300);

}  // namespace tess
