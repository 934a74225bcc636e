// Every atom the backend uses, interned once when the connection opens (one round trip).
#pragma once

#include <xcb/xcb.h>

namespace tess::x11 {

// Names the atoms once as an X-macro: whatever macro is passed as X is applied to each name, so
// the fields of Atoms come from this one list. Predefined atoms such as WM_NAME are absent because
// xcb has constants for them.
#define TESS_X11_ATOMS(X)                                                              \
  X(WM_STATE) X(WM_CHANGE_STATE) X(WM_PROTOCOLS) X(WM_DELETE_WINDOW) X(WM_CLIENT_MACHINE) \
  X(UTF8_STRING) X(COMPOUND_TEXT) X(_NET_WM_NAME) X(_NET_WM_STATE) X(_NET_WM_STATE_HIDDEN) \
  X(_NET_WM_STATE_MAXIMIZED_VERT) X(_NET_WM_STATE_MAXIMIZED_HORZ) X(_NET_WM_STATE_ABOVE)   \
  X(_NET_FRAME_EXTENTS) X(_GTK_FRAME_EXTENTS) X(_NET_WM_PID) X(_NET_WM_ICON)               \
  X(_NET_WM_WINDOW_TYPE) X(_NET_WM_WINDOW_TYPE_DESKTOP) X(_NET_WM_WINDOW_TYPE_DOCK)        \
  X(_NET_WM_STRUT) X(_NET_WM_STRUT_PARTIAL) X(_NET_ACTIVE_WINDOW) X(_NET_CLOSE_WINDOW)     \
  X(_NET_MOVERESIZE_WINDOW) X(_NET_RESTACK_WINDOW) X(_NET_REQUEST_FRAME_EXTENTS) X(_NET_SUPPORTED) X(_NET_CLIENT_LIST) X(_NET_SUPPORTING_WM_CHECK) \
  X(_NET_WORKAREA) X(_NET_CURRENT_DESKTOP)

// Atom numbers are given out by the X server, so a filled Atoms holds only for the server it was
// interned on.
struct Atoms {
// X(WM_STATE) becomes "xcb_atom_t WM_STATE = XCB_ATOM_NONE;", so a field reads as none until it is
// interned.
#define TESS_X11_ATOM_FIELD(name) xcb_atom_t name = XCB_ATOM_NONE;
  TESS_X11_ATOMS(TESS_X11_ATOM_FIELD)
#undef TESS_X11_ATOM_FIELD

  void Intern(xcb_connection_t* c);
};

}  // namespace tess::x11
