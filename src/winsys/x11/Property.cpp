/*
 * Reads GetProperty replies as checked views, copies and decoded text. RequestProperty only sends
 * and TakeProperty waits, so a caller can send many requests before taking the first answer. The
 * views turn a missing reply, a missing property or a wrong format into an empty result, and the
 * text functions rely on that.
 */
#include "winsys/x11/Property.h"

#include <cstdlib>

#include "winsys/TextDecode.h"
#include "winsys/x11/CompoundText.h"

namespace tess::x11 {

void PropertyReply::Free::operator()(xcb_get_property_reply_t* r) const { std::free(r); }

std::string_view PropertyReply::Bytes() const& {
  // Type() is XCB_ATOM_NONE for a null reply too, so this test must come before reply_ is
  // dereferenced.
  if (Type() == XCB_ATOM_NONE || reply_->format != 8) return {};
  int len = xcb_get_property_value_length(reply_.get());
  if (len <= 0) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply_.get())), static_cast<std::size_t>(len)};
}

std::span<const uint32_t> PropertyReply::Longs() const& {
  if (Type() == XCB_ATOM_NONE || reply_->format != 32) return {};
  int len = xcb_get_property_value_length(reply_.get());
  if (len <= 0) return {};
  // xcb gives the length in bytes: 16 bytes are 4 longs.
  return {static_cast<const uint32_t*>(xcb_get_property_value(reply_.get())), static_cast<std::size_t>(len) / 4};
}

std::vector<uint32_t> PropertyReply::LongsCopy() const {
  auto v = Longs();
  return {v.begin(), v.end()};
}

std::optional<uint32_t> PropertyReply::FirstLong() const {
  auto v = Longs();
  if (v.empty()) return std::nullopt;
  return v[0];
}

xcb_get_property_cookie_t RequestProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                          xcb_atom_t type, uint32_t offsetLongs,
                                          uint32_t maxLongs) {
  // The 0 leaves the property in place after the read. Offset and length count 4-byte units, so
  // 256 asks for at most 1024 bytes.
  return xcb_get_property_unchecked(c, 0, w, property, type, offsetLongs, maxLongs);
}

PropertyReply TakeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
  return PropertyReply(xcb_get_property_reply(c, cookie, nullptr));
}

std::string DecodeTextProperty(const PropertyReply& r, const Atoms& atoms, std::size_t maxBytes) {
  std::string_view bytes = r.Bytes();
  if (bytes.empty()) return {};
  if (r.Type() == XCB_ATOM_STRING) return DecodeText(bytes, TextEncoding::Latin1, maxBytes);
  if (r.Type() == atoms.COMPOUND_TEXT) {
    // Only the part before the first NUL is converted; without one, find returns npos and substr
    // takes it all.
    const std::string utf8 = CompoundTextToUtf8(bytes.substr(0, bytes.find('\0')));
    return DecodeText(utf8, TextEncoding::Utf8, maxBytes);
  }
  return DecodeText(bytes, TextEncoding::Utf8, maxBytes);
}

std::string TitleFrom(const PropertyReply& netName, const PropertyReply& wmName, const Atoms& atoms) {
  // A _NET_WM_NAME of another type, or one that decodes to nothing, falls through to WM_NAME.
  if (netName.Type() == atoms.UTF8_STRING) {
    std::string title = DecodeTextProperty(netName, atoms, kMaxTitleBytes);
    if (!title.empty()) return title;
  }
  return DecodeTextProperty(wmName, atoms, kMaxTitleBytes);
}

}  // namespace tess::x11
