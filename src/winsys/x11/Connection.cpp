#include "winsys/x11/Connection.h"

#include <xcb/res.h>
#include <xcb/xtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "winsys/x11/CompoundText.h"
#include "winsys/x11/Property.h"

namespace tess::x11 {
namespace {

// The table is indexed by core protocol error code, so the order of entries matters: 3 gives
// BadWindow and 17, the last, BadImplementation. Higher codes fall through to the generic text.
const char* ErrorName(uint8_t code) {
  static const char* const names[] = {
      "Success",   "BadRequest", "BadValue",    "BadWindow",   "BadPixmap",         "BadAtom",
      "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess",         "BadAlloc",
      "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength",         "BadImplementation"};
  return code < sizeof names / sizeof *names ? names[code] : "extension error";
}

const char* RequestName(uint8_t major) {
  // Core requests have major opcodes below 128; the server assigns extensions theirs from 128 up
  // at run time, so those can't be named in a fixed table.
  switch (major) {
    case 1: return "CreateWindow";
    case 2: return "ChangeWindowAttributes";
    case 3: return "GetWindowAttributes";
    case 8: return "MapWindow";
    case 10: return "UnmapWindow";
    case 12: return "ConfigureWindow";
    case 14: return "GetGeometry";
    case 15: return "QueryTree";
    case 16: return "InternAtom";
    case 18: return "ChangeProperty";
    case 19: return "DeleteProperty";
    case 20: return "GetProperty";
    case 25: return "SendEvent";
    case 26: return "GrabPointer";
    case 27: return "UngrabPointer";
    case 38: return "QueryPointer";
    case 40: return "TranslateCoordinates";
    case 53: return "CreatePixmap";
    case 55: return "CreateGC";
    case 72: return "PutImage";
    case 93: return "CreateCursor";
    case 94: return "CreateGlyphCursor";
    case 95: return "FreeCursor";
    case 101: return "GetKeyboardMapping";
    case 115: return "ForceScreenSaver";
    default: return major >= 128 ? "extension request" : "request";
  }
}

std::string LocalHostName() {
  char buf[HOST_NAME_MAX + 1] = {};
  // The last byte is held back and stays zero, so the result is terminated even if the name fills
  // the buffer. Failure gives an empty string.
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  return buf;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(const std::string& display, XErrorSink sink) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;
  }
  DecodeTextOn(display);
  std::unique_ptr<Connection> conn(new Connection);
  conn->c_ = c;
  conn->sink_ = std::move(sink);
  auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  conn->root_ = it.data->root;
  conn->hostName_ = LocalHostName();

  xcb_prefetch_extension_data(c, &xcb_res_id);
  xcb_prefetch_extension_data(c, &xcb_test_id);
  conn->atoms_.Intern(c);
  const auto* res = xcb_get_extension_data(c, &xcb_res_id);
  if (res && res->present) {
    // QueryClientIds needs version 1.2 of the extension.
    Reply<xcb_res_query_version_reply_t> v(
        xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), nullptr));
    conn->hasRes_ = v && (v->server_major > 1 || (v->server_major == 1 && v->server_minor >= 2));
  }
  const auto* test = xcb_get_extension_data(c, &xcb_test_id);
  conn->hasTest_ = test && test->present;
  return conn;
}

Connection::~Connection() {
  if (c_) xcb_disconnect(c_);
}

void Connection::ListenOnRoot(uint32_t mask) {
  if ((rootMask_ | mask) == rootMask_) return;
  rootMask_ |= mask;
  xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask_);
  xcb_flush(c_);
}

bool Connection::Supports(xcb_atom_t atom) {
  if (!supported_) {
    ListenOnRoot(XCB_EVENT_MASK_PROPERTY_CHANGE);  // before the read, so no change slips between
    auto cookie = RequestProperty(c_, root_, atoms_._NET_SUPPORTED, XCB_ATOM_ATOM, 0, 4096);
    CountRoundTrip();
    auto reply = TakeProperty(c_, cookie);
    supported_.emplace(reply.Longs().begin(), reply.Longs().end());
  }
  return std::find(supported_->begin(), supported_->end(), atom) != supported_->end();
}

void Connection::NoteRootChange(const xcb_generic_event_t& ev) {
  if ((ev.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return;
  const auto& pn = reinterpret_cast<const xcb_property_notify_event_t&>(ev);
  if (pn.window == root_ && pn.atom == atoms_._NET_SUPPORTED) supported_.reset();
}

bool Connection::ManagerRunning() {
  auto cookie = RequestProperty(c_, root_, atoms_._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
  CountRoundTrip();
  return TakeProperty(c_, cookie).FirstLong().has_value();
}

std::string Connection::ManagerName() {
  auto check = RequestProperty(c_, root_, atoms_._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
  CountRoundTrip();
  auto window = TakeProperty(c_, check).FirstLong();
  if (!window) return {};
  // This request needs the window from the first reply, so the two can't be sent together and a
  // full lookup costs two round trips.
  auto name = RequestProperty(c_, *window, atoms_._NET_WM_NAME, XCB_ATOM_ANY, 0, 64);
  CountRoundTrip();
  return DecodeTextProperty(TakeProperty(c_, name), atoms_, 256);
}

void SendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   std::array<uint32_t, 5> data) {
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = type;
  for (int i = 0; i < 5; ++i) ev.data.data32[i] = data[i];
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
}

void Connection::HandleError(const xcb_generic_error_t& error) {
  // A window (or its drawable) that went away between two requests is normal on a live
  // desktop, and a BadMatch comes from the same races (e.g. configuring a window just
  // reparented). Everything else is worth a line in the log.
  switch (error.error_code) {
    case XCB_WINDOW:
    case XCB_MATCH:
    case XCB_DRAWABLE:
      return;
    default:
      break;
  }
  if (!sink_) return;
  // A BadValue from ConfigureWindow reads "X error BadValue in ConfigureWindow (request 12.0,
  // resource 5)". The last number is decimal, and for BadValue it is the rejected value, not a
  // resource id.
  sink_(error.error_code, std::string("X error ") + ErrorName(error.error_code) + " in " +
                              RequestName(error.major_code) + " (request " +
                              std::to_string(error.major_code) + "." +
                              std::to_string(error.minor_code) + ", resource " +
                              std::to_string(error.resource_id) + ")");
}

void Connection::Drain(const std::function<void(const xcb_generic_event_t&)>& onEvent, bool fromSocket) {
  while (xcb_generic_event_t* ev = fromSocket ? xcb_poll_for_event(c_) : xcb_poll_for_queued_event(c_)) {
    if (ev->response_type == 0) {
      HandleError(*reinterpret_cast<xcb_generic_error_t*>(ev));
    } else {
      NoteRootChange(*ev);
      if (onEvent) onEvent(*ev);
    }
    std::free(ev);
  }
}

}  // namespace tess::x11
