// Bounded property reads: every request names the most it will take, every reply is
// checked for format and size before its contents are used.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "winsys/x11/Atoms.h"

namespace tess::x11 {

struct PropertyDeleter {
  void operator()(xcb_get_property_reply_t* r) const;
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, PropertyDeleter>;

// Sent unchecked: an error goes to the event queue, where the error policy deals with it.
xcb_get_property_cookie_t RequestProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                          xcb_atom_t type, uint32_t offsetLongs,
                                          uint32_t maxLongs);
// Null when the window is gone (or the property could not be read).
PropertyReply TakeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie);

// Empty unless the property exists with the given format.
std::string_view Bytes(const xcb_get_property_reply_t* r);
std::span<const uint32_t> Longs(const xcb_get_property_reply_t* r);

// A text property decoded by its type (UTF8_STRING, STRING as Latin-1, COMPOUND_TEXT).
std::string DecodeTextProperty(const xcb_get_property_reply_t* r, const Atoms& atoms,
                               std::size_t maxBytes);
// The title: _NET_WM_NAME when it is UTF8_STRING, else WM_NAME by its type.
std::string TitleFrom(const xcb_get_property_reply_t* netName, const xcb_get_property_reply_t* wmName,
                      const Atoms& atoms);

}  // namespace tess::x11
