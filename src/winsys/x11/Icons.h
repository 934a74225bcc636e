// Program icons: the desktop entry whose Exec is the program, its icon from the icon
// theme (any format the image decoder reads; PNG only without one), the largest
// _NET_WM_ICON of a window, and the default picture drawn in code.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"
#include "winsys/x11/Connection.h"
#include "winsys/x11/IconTheme.h"

namespace tess::x11 {

inline constexpr int kMaxIconSide = 1024;
// The side the list's large icons are drawn at: theme folders are chosen and scalable
// icons rendered for it.
inline constexpr int kWantedIconSide = 32;

// Reads an image file, rendering scalable ones at `size` pixels; empty when it cannot.
using ImageDecoder = std::function<ArgbImage(const std::string& file, int size)>;

class ProgramIcons {
 public:
  void SetDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }
  // The icon named by the desktop entry of the executable; empty when none is found.
  // The entries are indexed once, on the first call.
  ArgbImage FromDesktopEntry(const std::string& executablePath);

 private:
  void Index();
  ArgbImage Decode(const std::string& file) const;
  bool indexed_ = false;
  std::map<std::string, std::string> iconByProgram_;  // real path of Exec -> Icon
  IconThemeIndex themes_;
  ImageDecoder decoder_;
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
