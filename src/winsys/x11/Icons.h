// Program icons: what the desktop's own lookup finds for the program's desktop entry, the
// largest _NET_WM_ICON of a window, and the default picture drawn in code.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"

namespace tess::x11 {

inline constexpr int kMaxIconSide = 1024;
// The side the list's large icons are drawn at: desktop icons are asked for at this size.
inline constexpr int kWantedIconSide = 32;

// The icon of the desktop entry that starts a program (given by its real path), at `side`.
using DesktopIconLookup = std::function<ArgbImage(const std::string& executablePath, int side)>;

// What an outside lookup gave, when it is a sound image no larger than kMaxIconSide.
bool IsSoundIcon(const ArgbImage& image);
// The largest image of the window's _NET_WM_ICON, read in bounded chunks and checked
// against what the property really holds; empty when there is none or it is malformed.
ArgbImage LargestNetWmIcon(Connection& conn, xcb_window_t window);
// The largest well-formed image in the longs of a _NET_WM_ICON value.
ArgbImage LargestIconIn(const std::vector<uint32_t>& longs);
ArgbImage DefaultProgramIcon();

}  // namespace tess::x11
