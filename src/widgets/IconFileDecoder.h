// Reads the icon files the X11 backend finds for programs: PNG, XPM and anything else
// Qt reads, SVG rendered at the size asked. Bounded, since the files are other programs'.
#pragma once

#include <string>

#include "winsys/WindowSystem.h"

namespace tess {

inline constexpr long long kMaxIconFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDecodedIconSide = 1024;

// Empty when the file is missing, broken, over kMaxIconFileBytes or larger than
// kMaxDecodedIconSide on a side.
ArgbImage DecodeIconFile(const std::string& file, int size);

}  // namespace tess
