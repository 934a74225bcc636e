// What a window's position and size can be: X11 carries a position in 16 signed bits and a
// size in 15, so no desktop this program serves can hold more. A number the user typed outside
// them is refused with a message; one a rule or a computation gave is taken as the nearest a
// window can have; a backend never sends more (no wrapped value, no X error).
#pragma once

#include <algorithm>

#include "winsys/WindowSystem.h"

namespace tess {

inline constexpr int kMinWindowPosition = -32768;
inline constexpr int kMaxWindowPosition = 32767;
inline constexpr int kMinWindowSize = 1;
inline constexpr int kMaxWindowSize = 32767;

constexpr bool PositionFits(long long v) { return v >= kMinWindowPosition && v <= kMaxWindowPosition; }
constexpr bool SizeFits(long long v) { return v >= kMinWindowSize && v <= kMaxWindowSize; }
constexpr int ClampedPosition(long long v) {
  return static_cast<int>(std::clamp<long long>(v, kMinWindowPosition, kMaxWindowPosition));
}
constexpr int ClampedSize(long long v) {
  return static_cast<int>(std::clamp<long long>(v, kMinWindowSize, kMaxWindowSize));
}
// The outer rectangle a move asks for, within the limits (its far edges never overflow).
inline Rect ClampedMove(int x, int y, int width, int height) {
  return Rect::FromSize(ClampedPosition(x), ClampedPosition(y), ClampedSize(width), ClampedSize(height));
}

}  // namespace tess
