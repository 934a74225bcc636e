// tess-test-client: an X client the tests drive over stdin, one command per line.
//
//   open  key=value<TAB>key=value...  -> "window ID"
//         keys: title, class, instance, x, y, w, h, children, pid (0/1), close (accept/refuse),
//               mapped (0/1), override (1: override-redirect, no manager takes it),
//               type (a _NET_WM_WINDOW_TYPE atom name), strut (left,right,top,bottom),
//               maximised (1: asks to open maximised), shadow (N: a client-side shadow of N
//               pixels in _GTK_FRAME_EXTENTS, dropped while maximised and put back after, as
//               GTK does).
//               Values may use \xNN, \t, \n and \\ escapes.
//   title ID TEXT        sets _NET_WM_NAME and WM_NAME            -> "ok"
//   prop8 ID ATOM TYPE VALUE     a raw 8-bit property (escapes)   -> "ok"
//   prop32 ID ATOM TYPE N,N,...  a raw 32-bit property            -> "ok"
//   atoms ID ATOM NAME,NAME,...  an ATOM-list property           -> "ok"
//   delete ID ATOM                                                 -> "ok"
//   map ID                                                         -> "ok"
//   unmap ID             withdraws the window (a plain unmap)      -> "ok"
//   destroy ID                                                     -> "ok"
//   children ID                                                    -> "children ID C1 C2..."
//   quit
// Reported at any time: "close ID" when a polite close arrives (and "closed ID" after it
// destroyed the window because it accepts closes).
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

xcb_connection_t* c;
xcb_screen_t* screen;

xcb_atom_t Atom(const std::string& name) {
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.c_str()), nullptr);
  xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(r);
  return a;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    char n = s[++i];
    if (n == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else if (n == 't') out += '\t';
    else if (n == 'n') out += '\n';
    else out += n;
  }
  return out;
}

void Put8(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, const std::string& v) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, prop, type, 8, v.size(), v.data());
}
void Put32(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, const std::vector<uint32_t>& v) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, prop, type, 32, v.size(), v.data());
}

struct Window {
  bool acceptClose = true;
  uint32_t shadow = 0;
  std::vector<xcb_window_t> children;
};
std::map<xcb_window_t, Window> windows;

void SetTitle(xcb_window_t w, const std::string& title) {
  Put8(w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), title);
  Put8(w, XCB_ATOM_WM_NAME, Atom("UTF8_STRING"), title);
}

std::string HostName() {
  char buf[HOST_NAME_MAX + 1] = {};
  gethostname(buf, sizeof buf - 1);
  return buf;
}

xcb_window_t Open(const std::map<std::string, std::string>& kv) {
  auto get = [&](const char* k, const char* def) {
    auto it = kv.find(k);
    return it == kv.end() ? std::string(def) : it->second;
  };
  int x = std::stoi(get("x", "100")), y = std::stoi(get("y", "100"));
  int w = std::stoi(get("w", "300")), h = std::stoi(get("h", "200"));
  xcb_window_t win = xcb_generate_id(c);
  uint32_t overrideRedirect = get("override", "0") == "1";
  uint32_t values[] = {screen->white_pixel, overrideRedirect,
                       XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, win, screen->root, x, y, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                    values);
  SetTitle(win, get("title", "Test window"));
  std::string cls = get("instance", "tess-test") + '\0' + get("class", "TessTest") + '\0';
  if (kv.count("rawclass")) cls = kv.at("rawclass");
  Put8(win, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, cls);
  Put8(win, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, HostName());
  // USPosition | USSize, so that every manager puts the window where it was asked.
  std::vector<uint32_t> hints(18, 0);
  hints[0] = 1 | 2;
  hints[1] = x, hints[2] = y, hints[3] = w, hints[4] = h;
  Put32(win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
  std::vector<uint32_t> wmHints = {1, 1, 0, 0, 0, 0, 0, 0, 0};  // InputHint, takes the focus
  Put32(win, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, wmHints);
  Put32(win, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, {Atom("WM_DELETE_WINDOW")});
  if (get("pid", "1") == "1")
    Put32(win, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, {static_cast<uint32_t>(getpid())});
  if (kv.count("type")) Put32(win, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, {Atom(kv.at("type"))});
  if (kv.count("strut")) {
    std::vector<uint32_t> strut;
    std::istringstream list(kv.at("strut"));
    for (std::string n; std::getline(list, n, ',');) strut.push_back(static_cast<uint32_t>(std::stoul(n)));
    Put32(win, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, strut);
  }
  Window& record = windows[win];
  record.acceptClose = get("close", "accept") == "accept";
  record.shadow = static_cast<uint32_t>(std::stoul(get("shadow", "0")));
  if (record.shadow)
    Put32(win, Atom("_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, std::vector<uint32_t>(4, record.shadow));
  int kids = std::stoi(get("children", "0"));
  for (int i = 0; i < kids; ++i) {
    xcb_window_t kid = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, kid, win, 10 + 20 * i, 10, 15, 15, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, kid);
    record.children.push_back(kid);
  }
  if (get("maximised", "0") == "1")
    Put32(win, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
          {Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ")});
  if (get("mapped", "1") == "1") xcb_map_window(c, win);
  return win;
}

void Say(const std::string& line) {
  std::cout << line << std::endl;
}

// A shadowed window's shadow follows its maximised state, some time after the manager set it.
void FollowState(xcb_window_t w) {
  auto it = windows.find(w);
  if (it == windows.end() || !it->second.shadow) return;
  auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32), nullptr);
  bool maximised = false;
  if (r) {
    auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
      maximised = maximised || atoms[i] == Atom("_NET_WM_STATE_MAXIMIZED_VERT");
  }
  free(r);
  Put32(w, Atom("_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, std::vector<uint32_t>(4, maximised ? 0 : it->second.shadow));
  xcb_flush(c);
}

void HandleEvent(xcb_generic_event_t* ev, xcb_atom_t protocols, xcb_atom_t deleteWindow) {
  if ((ev->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
    auto* pn = reinterpret_cast<xcb_property_notify_event_t*>(ev);
    if (pn->atom == Atom("_NET_WM_STATE")) FollowState(pn->window);
    return;
  }
  if ((ev->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return;
  auto* cm = reinterpret_cast<xcb_client_message_event_t*>(ev);
  if (cm->type != protocols || cm->data.data32[0] != deleteWindow) return;
  auto it = windows.find(cm->window);
  if (it == windows.end()) return;
  Say("close " + std::to_string(cm->window));
  if (!it->second.acceptClose) return;
  xcb_destroy_window(c, cm->window);
  windows.erase(it);
  xcb_flush(c);
  Say("closed " + std::to_string(cm->window));
}

bool HandleLine(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  if (cmd == "quit") return false;
  if (cmd == "open") {
    std::map<std::string, std::string> kv;
    std::string rest = line.size() > 5 ? line.substr(5) : "";
    std::stringstream fields(rest);
    for (std::string f; std::getline(fields, f, '\t');) {
      auto eq = f.find('=');
      if (eq != std::string::npos) kv[f.substr(0, eq)] = Unescape(f.substr(eq + 1));
    }
    xcb_window_t w = Open(kv);
    xcb_flush(c);
    Say("window " + std::to_string(w));
    return true;
  }
  unsigned long id = 0;
  in >> id;
  auto w = static_cast<xcb_window_t>(id);
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  if (cmd == "title") {
    SetTitle(w, Unescape(rest));
  } else if (cmd == "prop8" || cmd == "prop32") {
    std::istringstream args(rest);
    std::string atom, type, value;
    args >> atom >> type;
    std::getline(args, value);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    xcb_atom_t typeAtom = type == "STRING"     ? xcb_atom_t{XCB_ATOM_STRING}
                          : type == "CARDINAL" ? xcb_atom_t{XCB_ATOM_CARDINAL}
                                               : Atom(type);
    if (cmd == "prop8") {
      Put8(w, Atom(atom), typeAtom, Unescape(value));
    } else {
      std::vector<uint32_t> longs;
      std::stringstream nums(value);
      for (std::string n; std::getline(nums, n, ',');) longs.push_back(static_cast<uint32_t>(std::stoul(n)));
      Put32(w, Atom(atom), typeAtom, longs);
    }
  } else if (cmd == "atoms") {
    std::istringstream args(rest);
    std::string atom, names;
    args >> atom >> names;
    std::vector<uint32_t> atoms;
    std::stringstream list(names);
    for (std::string n; std::getline(list, n, ',');) atoms.push_back(Atom(n));
    Put32(w, Atom(atom), XCB_ATOM_ATOM, atoms);
  } else if (cmd == "map") {
    xcb_map_window(c, w);
  } else if (cmd == "unmap") {
    xcb_unmap_window(c, w);
  } else if (cmd == "delete") {
    xcb_delete_property(c, w, Atom(rest));
  } else if (cmd == "destroy") {
    xcb_destroy_window(c, w);
    windows.erase(w);
  } else if (cmd == "children") {
    std::string out = "children " + std::to_string(w);
    for (xcb_window_t kid : windows[w].children) out += " " + std::to_string(kid);
    xcb_flush(c);
    Say(out);
    return true;
  } else {
    Say("error unknown command");
    return true;
  }
  // A round trip, so that "ok" means the server has done it.
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  Say("ok");
  return true;
}

}  // namespace

int main() {
  c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::cerr << "tess-test-client: cannot open the display\n";
    return 1;
  }
  screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_atom_t protocols = Atom("WM_PROTOCOLS"), deleteWindow = Atom("WM_DELETE_WINDOW");
  Say("ready");
  std::string buffer;
  for (;;) {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
      HandleEvent(ev, protocols, deleteWindow);
      free(ev);
    }
    if (xcb_connection_has_error(c)) return 1;
    pollfd fds[2] = {{0, POLLIN, 0}, {xcb_get_file_descriptor(c), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char chunk[65536];
      ssize_t n = read(0, chunk, sizeof chunk);
      if (n <= 0) return 0;
      buffer.append(chunk, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        if (!HandleLine(line)) return 0;
      }
    }
  }
}
