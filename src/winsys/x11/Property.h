// Bounded property reads: every request names the most it will take, every reply is
// checked for format and size before its contents are used.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/x11/Atoms.h"

namespace tess::x11 {

// A property's reply, owned. Its views (`Bytes`, `Longs`) point into the reply, so they are
// refused on a temporary: `TakeProperty(...).Longs()` does not compile, because the reply
// would be freed at the end of the statement while the view is still read. Keep the reply
// in a variable for as long as its view is used, or take a copy (`LongsCopy`, `FirstLong`).
class PropertyReply {
 public:
  PropertyReply() = default;
  explicit PropertyReply(xcb_get_property_reply_t* reply) : reply_(reply) {}

  // False when the window is gone (or the property could not be read).
  explicit operator bool() const { return reply_ != nullptr; }
  // XCB_ATOM_NONE when there is no such property.
  xcb_atom_t Type() const { return reply_ ? reply_->type : xcb_atom_t{XCB_ATOM_NONE}; }
  uint32_t BytesAfter() const { return reply_ ? reply_->bytes_after : 0; }

  // Empty unless the property exists with that format.
  std::string_view Bytes() const&;
  std::span<const uint32_t> Longs() const&;
  std::string_view Bytes() const&& = delete;
  std::span<const uint32_t> Longs() const&& = delete;

  std::vector<uint32_t> LongsCopy() const;
  std::optional<uint32_t> FirstLong() const;

 private:
  struct Free {
    void operator()(xcb_get_property_reply_t* r) const;
  };
  std::unique_ptr<xcb_get_property_reply_t, Free> reply_;
};

// Sent unchecked: an error goes to the event queue, where the error policy deals with it.
xcb_get_property_cookie_t RequestProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                          xcb_atom_t type, uint32_t offsetLongs,
                                          uint32_t maxLongs);
PropertyReply TakeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie);

// A text property decoded by its type (UTF8_STRING, STRING as Latin-1, COMPOUND_TEXT).
std::string DecodeTextProperty(const PropertyReply& r, const Atoms& atoms, std::size_t maxBytes);
// The title: _NET_WM_NAME when it is UTF8_STRING, else WM_NAME by its type.
std::string TitleFrom(const PropertyReply& netName, const PropertyReply& wmName, const Atoms& atoms);

}  // namespace tess::x11
