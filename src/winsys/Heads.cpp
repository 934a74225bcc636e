/*
 * Picks a head by shared area first and turns to distance only when no head overlaps the
 * rectangle. The overloads taking a WindowSystem fetch the monitors and hand them to the plain
 * ones, which work on their arguments alone.
 */
#include "winsys/Heads.h"

#include <algorithm>

namespace tess {

namespace {

// Right and bottom are exclusive, so a point on the border of two adjoining heads is on one of
// them.
bool Holds(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// How far p lies outside r, squared; 0 inside.
long long DistanceSquared(const Rect& r, Point p) {
  // The last pixel inside is right - 1: for a head spanning 0 to 1920, x = 2000 lies 81 outside.
  long long dx = std::max({r.left - p.x, 0, p.x - (r.right - 1)});
  long long dy = std::max({r.top - p.y, 0, p.y - (r.bottom - 1)});
  return dx * dx + dy * dy;
}

}  // namespace

long long OverlapArea(const Rect& a, const Rect& b) {
  // A gap makes a side negative. Both signs are tested because two negative sides would multiply
  // to a positive area.
  long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

Rect HeadHolding(const std::vector<Monitor>& heads, const Rect& r) {
  if (heads.empty()) return {};
  const Monitor* best = &heads.front();
  long long most = 0;
  for (const Monitor& m : heads)
    if (long long area = OverlapArea(m.rect, r); area > most) most = area, best = &m;
  if (most > 0) return best->rect;
  const Point centre{r.left + r.Width() / 2, r.top + r.Height() / 2};
  // The list is not empty here, so the iterator can be dereferenced; of equally near heads the
  // first wins.
  return std::min_element(heads.begin(), heads.end(), [&](const Monitor& a, const Monitor& b) {
           return DistanceSquared(a.rect, centre) < DistanceSquared(b.rect, centre);
         })->rect;
}

Rect PrimaryHead(const std::vector<Monitor>& heads, Point pointer) {
  if (heads.empty()) return {};
  auto primary = std::find_if(heads.begin(), heads.end(), [](const Monitor& m) { return m.primary; });
  if (primary != heads.end()) return primary->rect;
  auto under = std::find_if(heads.begin(), heads.end(), [&](const Monitor& m) { return Holds(m.rect, pointer); });
  return (under != heads.end() ? *under : heads.front()).rect;
}

Rect HeadHolding(WindowSystem& ws, const Rect& r) { return HeadHolding(ws.Monitors(), r); }

Rect PrimaryHead(WindowSystem& ws) {
  std::vector<Monitor> heads = ws.Monitors();
  const bool flagged = std::any_of(heads.begin(), heads.end(), [](const Monitor& m) { return m.primary; });
  // With one head the answer is the same wherever the pointer is, so that query is skipped as
  // well.
  return PrimaryHead(heads, flagged || heads.size() < 2 ? Point{} : ws.PointerPosition());
}

}  // namespace tess
