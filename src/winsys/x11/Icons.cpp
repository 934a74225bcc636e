/*
 * Picks one picture out of a window's _NET_WM_ICON and can draw a default one. LargestNetWmIcon
 * joins the property's chunks into one vector, and LargestIconIn walks it as width, height and
 * pixels, image after image. The sizes are the client's own claims, so they are checked before
 * pixels are copied.
 */
#include "winsys/x11/Icons.h"

#include "winsys/x11/Property.h"

namespace tess::x11 {
namespace {

constexpr uint32_t kIconChunkLongs = 64 * 1024;
constexpr uint32_t kMaxIconLongs = 4 * 1024 * 1024;  // 16 MiB: room for every usual size

}  // namespace

bool IsSoundIcon(const ArgbImage& image) {
  return !image.Empty() && image.width > 0 && image.height > 0 && image.width <= kMaxIconSide &&
         image.height <= kMaxIconSide &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

ArgbImage LargestIconIn(const std::vector<uint32_t>& v) {
  ArgbImage best;
  std::size_t i = 0;
  while (i + 2 <= v.size()) {
    uint32_t w = v[i], h = v[i + 1];
    if (w == 0 || h == 0 || w > kMaxIconSide || h > kMaxIconSide) break;
    std::size_t count = static_cast<std::size_t>(w) * h;
    // The subtraction cannot wrap, as the loop condition guarantees both header longs. Leaving
    // here keeps the best image so far: {1, 1, p, 9, 9, q} still gives the 1x1 picture.
    if (count > v.size() - i - 2) break;  // claims more than it holds
    if (static_cast<long>(w) * h > static_cast<long>(best.width) * best.height)
      best = {static_cast<int>(w), static_cast<int>(h),
              std::vector<uint32_t>(v.begin() + static_cast<long>(i) + 2,
                                    v.begin() + static_cast<long>(i + 2 + count))};
    i += 2 + count;
  }
  return best;
}

ArgbImage LargestNetWmIcon(Connection& conn, xcb_window_t window) {
  std::vector<uint32_t> longs;
  // Offsets count 32-bit units. A 256x256 icon with its header takes 65538 of them, two more than
  // a chunk, so it needs a second round trip; the bound allows 64.
  for (uint32_t offset = 0; offset < kMaxIconLongs; offset += kIconChunkLongs) {
    auto cookie = RequestProperty(conn.Raw(), window, conn.A()._NET_WM_ICON, XCB_ATOM_CARDINAL, offset,
                                  kIconChunkLongs);
    conn.CountRoundTrip();
    auto reply = TakeProperty(conn.Raw(), cookie);
    auto chunk = reply.Longs();
    longs.insert(longs.end(), chunk.begin(), chunk.end());
    if (reply.BytesAfter() == 0 || chunk.empty()) break;
  }
  return LargestIconIn(longs);
}

// A small window: grey frame, blue title bar, white client area.
ArgbImage DefaultProgramIcon() {
  constexpr int kSide = 32;
  ArgbImage icon{kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0)};
  for (int y = 3; y < 29; ++y)
    for (int x = 2; x < 30; ++x) {
      // These edges must follow the loop bounds; pixels outside the bounds stay 0, fully
      // transparent.
      bool edge = x == 2 || x == 29 || y == 3 || y == 28;
      uint32_t colour = edge ? 0xFF404040 : y < 9 ? 0xFF000080 : 0xFFFFFFFF;
      icon.pixels[static_cast<std::size_t>(y * kSide + x)] = colour;
    }
  return icon;
}

}  // namespace tess::x11
