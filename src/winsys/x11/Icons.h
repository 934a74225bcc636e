// Program icons: the desktop entry whose Exec is the program, its icon from the icon
// theme (PNG files; SVG and XPM icons are skipped), the largest _NET_WM_ICON of a window,
// and the default picture drawn in code.
#pragma once

#include <xcb/xcb.h>

#include <map>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"

namespace tess::x11 {

inline constexpr int kMaxIconSide = 1024;

class ProgramIcons {
 public:
  // The icon named by the desktop entry of the executable; empty when none is found.
  // The entries are indexed once, on the first call.
  ArgbImage FromDesktopEntry(const std::string& executablePath);

 private:
  void Index();
  bool indexed_ = false;
  std::map<std::string, std::string> iconByProgram_;  // real path of Exec -> Icon
};

// The largest image of the window's _NET_WM_ICON, read in bounded chunks and checked
// against what the property really holds; empty when there is none or it is malformed.
ArgbImage LargestNetWmIcon(Connection& conn, xcb_window_t window);
// The largest well-formed image in the longs of a _NET_WM_ICON value.
ArgbImage LargestIconIn(const std::vector<uint32_t>& longs);
ArgbImage DefaultProgramIcon();
// A PNG file as ARGB; empty when it cannot be read or is larger than kMaxIconSide.
ArgbImage ReadPng(const std::string& path);

}  // namespace tess::x11
