// The pointer, the window under it, the grab with a cursor picture, the screen saver and
// the Super key.
#include <xcb/render.h>
#include <xcb/xcb_renderutil.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "winsys/x11/State.h"

namespace tess {
namespace {

constexpr uint16_t kCrosshairGlyph = 34;  // in the standard cursor font
// A picture at this limit holds 128 * 128 * 4 = 65536 bytes of pixels, and PictureCursor sends
// them in a single PutImage request.
constexpr int kMaxCursorSide = 128;
constexpr xcb_keysym_t kSuperL = 0xFFEB;

// The fallback shape, which needs only the core protocol. The caller owns the cursor and must free
// it. The font can be closed at once because a cursor does not depend on the font it was made
// from.
xcb_cursor_t FontCursor(xcb_connection_t* c) {
  xcb_font_t font = xcb_generate_id(c);
  xcb_open_font(c, font, 6, "cursor");
  xcb_cursor_t cursor = xcb_generate_id(c);
  // In the cursor font each shape is followed by its mask, so glyph 35 masks glyph 34. The three
  // zeros make the shape black, the three 0xFFFF make its surround white.
  xcb_create_glyph_cursor(c, cursor, font, font, kCrosshairGlyph, kCrosshairGlyph + 1, 0, 0, 0,
                          0xFFFF, 0xFFFF, 0xFFFF);
  xcb_close_font(c, font);
  return cursor;
}

// Premultiplied, as RENDER wants its ARGB32 pictures.
std::vector<uint32_t> Premultiplied(const ArgbImage& image) {
  std::vector<uint32_t> out(image.pixels.begin(), image.pixels.end());
  for (uint32_t& p : out) {
    uint32_t alpha = p >> 24;
    // Rounds down: half-transparent red 0x80FF0000 has alpha 128, its red becomes 255 * 128 / 255
    // = 128, and the pixel becomes 0x80800000. With alpha 255 a channel keeps its value.
    auto scale = [&](uint32_t shift) { return (((p >> shift) & 0xFF) * alpha / 255) << shift; };
    p = (alpha << 24) | scale(16) | scale(8) | scale(0);
  }
  return out;
}

// A full-colour cursor through RENDER; 0 when the server cannot make one.
xcb_cursor_t PictureCursor(xcb_connection_t* c, xcb_window_t root, const ArgbImage& image, Point hotspot) {
  const auto* render = xcb_get_extension_data(c, &xcb_render_id);
  if (!render || !render->present) return 0;
  const auto* formats = xcb_render_util_query_formats(c);
  const auto* argb = formats ? xcb_render_util_find_standard_format(formats, XCB_PICT_STANDARD_ARGB_32) : nullptr;
  // The pixels go out as they lie in memory and nothing here swaps their bytes, so a server that
  // wants the most significant byte first gets the font cursor instead.
  if (!argb || xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return 0;
  auto w = static_cast<uint16_t>(image.width), h = static_cast<uint16_t>(image.height);
  auto pixels = Premultiplied(image);
  xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, 32, pixmap, root, w, h);
  xcb_gcontext_t gc = xcb_generate_id(c);
  // A graphics context works only with drawables of its own depth, so it is made on the 32-bit
  // pixmap and not on the root, whose depth may differ.
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, w, h, 0, 0, 0, 32,
                static_cast<uint32_t>(pixels.size() * 4), reinterpret_cast<const uint8_t*>(pixels.data()));
  xcb_render_picture_t picture = xcb_generate_id(c);
  xcb_render_create_picture(c, picture, pixmap, argb->id, 0, nullptr);
  xcb_cursor_t cursor = xcb_generate_id(c);
  // The server refuses a cursor whose hotspot lies outside its picture. For a picture 32 wide, x =
  // 40 becomes 31 and x = -5 becomes 0.
  xcb_render_create_cursor(c, cursor, picture, static_cast<uint16_t>(std::clamp(hotspot.x, 0, w - 1)),
                           static_cast<uint16_t>(std::clamp(hotspot.y, 0, h - 1)));
  // The server handles requests in order, so the cursor exists by now and no longer needs the
  // picture or the pixmap.
  xcb_render_free_picture(c, picture);
  xcb_free_gc(c, gc);
  xcb_free_pixmap(c, pixmap);
  return cursor;
}

// PictureCursor narrows the sides to 16 bits and sends as many bytes as there are pixels, so the
// sides are bounded and the pixel count must match them exactly. A picture that fails gets the
// crosshair.
bool UsablePicture(const ArgbImage& image) {
  return !image.Empty() && image.width <= kMaxCursorSide && image.height <= kMaxCursorSide &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

// Searches the whole keyboard map, all shift levels included, for the first key that gives the
// keysym. Returns 0 when there is none, which is no real keycode since those start at 8. Waits for
// the server's answer.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  x11::Reply<xcb_get_keyboard_mapping_reply_t> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr));
  if (!map || map->keysyms_per_keycode == 0) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  int total = xcb_get_keyboard_mapping_keysyms_length(map.get());
  // The map is one flat list with a row of keysyms for each keycode. With min_keycode 8 and 7
  // keysyms a row, index 875 lies in row 125, so the keycode is 133.
  for (int i = 0; i < total; ++i)
    if (syms[i] == keysym) return static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
  return 0;
}

}  // namespace

// A lost connection or a missing reply gives an empty Point, so the caller cannot tell a failure
// from a pointer at that position.
Point XcbWindowSystem::PointerPosition() {
  if (ConnectionLost()) return {};
  xcb_connection_t* c = s_->C().Raw();
  s_->C().CountRoundTrip();
  x11::Reply<xcb_query_pointer_reply_t> reply(
      xcb_query_pointer_reply(c, xcb_query_pointer_unchecked(c, s_->C().Root()), nullptr));
  if (!reply) return {};
  return {reply->root_x, reply->root_y};
}

// Translating a point from the root to the root changes no coordinates, but the reply also names
// the root's child at that point. Under a window manager this is often a frame, so ClientsOf is
// asked for the client. Returns 0 over the bare root.
Handle XcbWindowSystem::WindowFromPoint(Point p) {
  if (ConnectionLost()) return 0;
  xcb_connection_t* c = s_->C().Raw();
  xcb_window_t root = s_->C().Root();
  s_->C().CountRoundTrip();
  x11::Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates_unchecked(c, root, root, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)),
      nullptr));
  if (!reply || reply->child == XCB_WINDOW_NONE) return 0;
  Handle client = x11::ClientsOf(s_->C(), {reply->child}).front();
  s_->Drain();
  return client;
}

bool XcbWindowSystem::GrabPointer(const ArgbImage& cursor, Point hotspot) {
  if (ConnectionLost()) return false;
  // An earlier grab is ended first, otherwise its cursor id would be overwritten below and never
  // freed.
  ReleasePointer();
  xcb_connection_t* c = s_->C().Raw();
  xcb_cursor_t shape = UsablePicture(cursor) ? PictureCursor(c, s_->C().Root(), cursor, hotspot) : 0;
  if (!shape) shape = FontCursor(c);
  s_->C().CountRoundTrip();
  // Passing 0 for owner_events has presses reported on the root even over this program's own
  // windows. The asynchronous modes keep pointer and keyboard events flowing during the grab.
  x11::Reply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(
      c,
      xcb_grab_pointer(c, 0, s_->C().Root(), XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                       XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, shape, XCB_CURRENT_TIME),
      nullptr));
  // The server refuses when, for example, another client holds the pointer. The cursor is then
  // freed here, as ReleasePointer acts only on a grab that succeeded.
  if (!reply || reply->status != XCB_GRAB_STATUS_SUCCESS) {
    xcb_free_cursor(c, shape);
    xcb_flush(c);
    return false;
  }
  s_->grabbing = true;
  s_->grabCursor = shape;
  // A press left from an earlier grab must not be taken for the answer to this one.
  s_->press.reset();
  return true;
}

// Does nothing without a grab, so GrabPointer can call it first and callers may repeat it. The
// flush matters: no reply is awaited, and the pointer would stay grabbed while the requests sat in
// the buffer.
void XcbWindowSystem::ReleasePointer() {
  if (!s_->grabbing || ConnectionLost()) return;
  xcb_connection_t* c = s_->C().Raw();
  xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
  xcb_free_cursor(c, s_->grabCursor);
  xcb_flush(c);
  s_->grabbing = false;
  s_->grabCursor = 0;
}

// Meant to be polled: draining the events is what fills s_->press, and the reset hands each press
// out once. Empty when no press has come.
std::optional<Point> XcbWindowSystem::TakeGrabbedPress() {
  if (ConnectionLost()) return std::nullopt;
  s_->Drain();
  auto press = s_->press;
  s_->press.reset();
  return press;
}

void XcbWindowSystem::ActivateScreenSaver() {
  if (ConnectionLost()) return;
  xcb_force_screen_saver(s_->C().Raw(), XCB_SCREEN_SAVER_ACTIVE);
  s_->C().Flush();
}

bool XcbWindowSystem::AnyKeyHeld() {
  if (ConnectionLost()) return false;
  xcb_connection_t* c = s_->C().Raw();
  std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keys(
      xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
  if (!keys) return false;
  // The keymap has one bit for each keycode, 32 bytes for 256 codes, so a nonzero byte means some
  // key is down, modifiers included.
  for (uint8_t bits : keys->keys)
    if (bits) return true;
  return false;
}

void XcbWindowSystem::TapSuperKey() {
  if (ConnectionLost() || !s_->C().HasTestExtension()) return;
  xcb_connection_t* c = s_->C().Raw();
  xcb_keycode_t key = KeycodeOf(c, kSuperL);
  if (!key) return;
  xcb_window_t root = s_->C().Root();
  // For fake input the time is a delay, and XCB_CURRENT_TIME is 0, so both events happen at once.
  // The release must follow the press, or the server would go on treating the key as held.
  xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_flush(c);
}

}  // namespace tess
