/*
 * Builds a table pairing each listed name with its field's address, sends all the intern requests,
 * then reads the replies in the same order.
 */
#include "winsys/x11/Atoms.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace tess::x11 {

void Atoms::Intern(xcb_connection_t* c) {
  struct Entry {
    const char* name;
    xcb_atom_t* slot;
  };
  const Entry entries[] = {
#define TESS_X11_ATOM_ENTRY(name) {#name, &name},
      TESS_X11_ATOMS(TESS_X11_ATOM_ENTRY)
#undef TESS_X11_ATOM_ENTRY
  };
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const auto& e : entries)
    cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(e.name)), e.name));
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    auto* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
    // Without a reply the field keeps its earlier value, XCB_ATOM_NONE in a fresh Atoms.
    if (reply) *entries[i].slot = reply->atom;
    std::free(reply);
  }
}

}  // namespace tess::x11
