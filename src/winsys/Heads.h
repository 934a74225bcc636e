// Which head of the desktop a rectangle or the pointer is on: plain arithmetic over
// WindowSystem::Monitors().
#pragma once

#include <vector>

#include "winsys/WindowSystem.h"

namespace tess {

// The area two rectangles share; 0 when they do not meet.
long long OverlapArea(const Rect& a, const Rect& b);

// The head that holds most of r (the first of equals); a rectangle on no head belongs to the
// head nearest its centre. Empty only when there are no heads.
Rect HeadHolding(const std::vector<Monitor>& heads, const Rect& r);

// The primary head; with none flagged, the head holding the pointer, else the first.
Rect PrimaryHead(const std::vector<Monitor>& heads, Point pointer);

// The same, asked of the desktop (the pointer is read only when no head is primary).
Rect HeadHolding(WindowSystem& ws, const Rect& r);
Rect PrimaryHead(WindowSystem& ws);

}  // namespace tess
