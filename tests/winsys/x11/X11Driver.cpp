/*
 * Runs tests against a live X desktop through two separate X connections and one child process.
 * The child owns the windows and is driven by text lines, each answered by a line such as "window
 * <id>" or "ok". The backend under test reads the desktop on its own connection, while peek_ asks
 * the server directly and sends the client messages that stand for a user's request to the window
 * manager. Opening a window returns once the manager has settled it, or 0 if that takes too long.
 * The user requests only send, so a caller has to wait with WaitFor for their effect.
 */
#include "winsys/x11/X11Driver.h"

#include <stdlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/TestSupport.h"

namespace tess::test {

TestClient::TestClient() : process_({ProgramPath()}) {
  // An empty result means that no "ready" line came. Throwing here stops a test before it sends
  // commands that nobody would answer.
  if (process_.WaitLine([](const std::string& l) { return l == "ready"; }).empty())
    throw std::runtime_error("tess-test-client did not start (is DISPLAY set?)");
}

std::string TestClient::ProgramPath() {
  // Symbolic links are resolved where possible, and the configured path is used as it stands when
  // realpath fails. realpath allocates the result, hence the free, which accepts null too.
  char* real = realpath(TESS_TEST_CLIENT, nullptr);
  std::string path = real ? real : TESS_TEST_CLIENT;
  free(real);
  return path;
}

// Commands are split by newlines and fields by tabs, so control bytes must not appear raw in a
// value; a tab becomes \x09. The backslash is escaped as well, or text that already looks like an
// escape would be changed on the other side. The loop variable is unsigned so that UTF-8 bytes
// from 0x80 up pass through unchanged instead of comparing as negative numbers below 0x20.
std::string TestClient::Escape(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x20 || c == '\\' || c == 0x7F) {
      // Four characters, such as \x1b, and the terminating null.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Sends one tab-separated line and takes the window's id from the reply: "window 4194305" gives
// 4194305, read from index 7, just past the prefix. Returns 0 when no reply came.
Handle TestClient::Open(const TestWindowSpec& spec, const std::vector<std::string>& extra) {
  std::string line = "open";
  auto field = [&](const std::string& key, const std::string& value) {
    line += "\t" + key + "=" + value;
  };
  field("title", Escape(spec.title));
  field("class", Escape(spec.className));
  field("x", std::to_string(spec.rect.left));
  field("y", std::to_string(spec.rect.top));
  field("w", std::to_string(spec.rect.Width()));
  field("h", std::to_string(spec.rect.Height()));
  field("children", std::to_string(spec.children));
  field("pid", spec.setPid ? "1" : "0");
  field("close", spec.acceptClose ? "accept" : "refuse");
  field("mapped", spec.mapped ? "1" : "0");
  if (spec.maximised) field("maximised", "1");
  if (spec.shadow) field("shadow", std::to_string(spec.shadow));
  for (const auto& e : extra) line += "\t" + e;
  process_.Send(line);
  std::string reply = process_.WaitLine([](const std::string& l) { return l.rfind("window ", 0) == 0; });
  Handle h = reply.empty() ? 0 : static_cast<Handle>(std::stoul(reply.substr(7)));
  // The driver's destructor looks for these ids in the manager's list. An id stays here even after
  // its window is destroyed.
  if (h) opened_.push_back(h);
  return h;
}

void TestClient::Command(const std::string& line) {
  process_.Send(line);
  process_.WaitLine([](const std::string& l) { return l == "ok"; });
}

std::vector<Handle> TestClient::Children(Handle h) {
  process_.Send("children " + std::to_string(h));
  std::string reply = process_.WaitLine([](const std::string& l) { return l.rfind("children ", 0) == 0; });
  std::vector<Handle> out;
  // The reply repeats the parent's id before the children, and the search from index 9 starts on
  // that id and so skips it. In "children 50 61 62" the first space found is at 11, which gives
  // 61, then the one at 14 gives 62. An empty reply finds no space and yields no children.
  std::size_t pos = reply.find(' ', 9);
  while (pos != std::string::npos) {
    out.push_back(static_cast<Handle>(std::stoul(reply.substr(pos + 1))));
    pos = reply.find(' ', pos + 1);
  }
  return out;
}

int TestClient::CloseRequestsSeen(Handle h) {
  // The whole line is compared, so a request to window 12 is not counted for window 1.
  std::string wanted = "close " + std::to_string(h);
  return process_.CountLines([&](const std::string& l) { return l == wanted; });
}

namespace {

// Reads a root property that holds window ids. The result is empty if the property is missing, has
// another type or cannot be read. The read length is in 32-bit units, but the value length comes
// back in bytes, hence the division by 4.
std::vector<Handle> ClientList(xcb_connection_t* c, xcb_atom_t atom) {
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr);
  std::vector<Handle> out;
  if (reply) {
    auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    out.assign(v, v + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return out;
}

// Looks the name up without creating it, so XCB_ATOM_NONE also means that no X client has used the
// name yet. Atom() below creates it instead.
xcb_atom_t AtomNamed(xcb_connection_t* c, const std::string& name) {
  auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

}  // namespace

// The next driver's client gets the same resource base, so its windows get the same ids: a
// manager still busy with this client's windows (Metacity moves an unmanaged client back to
// the root at its old place) would act on them.
X11Driver::~X11Driver() {
  // The client has to die first, since its windows go when its connection closes. The members are
  // destroyed only after this body, so both X connections still work for the wait.
  std::vector<Handle> opened = client_.Opened();
  client_.Process().Kill();
  xcb_connection_t* c = peek_.get();
  const char name[] = "_NET_CLIENT_LIST";
  auto* atom = xcb_connection_has_error(c)
                   ? nullptr
                   : xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
  if (atom && atom->atom != XCB_ATOM_NONE) {
    // The outcome is ignored on purpose of the teardown: after two seconds it goes on even if an
    // id is still listed. With no windows opened, or no list on the root, the condition holds at
    // once.
    WaitFor([&] {
      auto listed = ClientList(c, atom->atom);
      return std::none_of(opened.begin(), opened.end(), [&](Handle h) {
        return std::find(listed.begin(), listed.end(), h) != listed.end();
      });
    }, std::chrono::seconds(2));
  }
  free(atom);
}

// Viewable means that the window and all its ancestors are mapped, so inside a manager's frame the
// frame must be mapped too. A window that has gone gives no reply and counts as not viewable.
bool X11Driver::Viewable(Handle h) {
  xcb_connection_t* c = peek_.get();
  auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, h), nullptr);
  bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
  free(attrs);
  return viewable;
}

// The callback holds its own shared pointer to the error list, so the list lives as long as the
// callback does. It relies on errors_ being declared before system_, because members are
// initialised in that order.
X11Driver::X11Driver()
    : system_(XcbWindowSystem::Connect("", [errors = errors_](long, const std::string& d) { errors->push_back(d); })) {
  if (!system_) throw std::runtime_error("cannot open the X display (run under scripts/test-desktop)");
}

// Listed in the manager's _NET_CLIENT_LIST; true where no manager keeps one.
bool X11Driver::Listed(Handle h) {
  xcb_connection_t* c = peek_.get();
  const xcb_atom_t list = AtomNamed(c, "_NET_CLIENT_LIST");
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // Reads zero bytes, as only the type matters: type NONE means that the property does not exist.
  // If the name itself is unknown the request fails and the reply is null, which also counts as no
  // list.
  auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, list, XCB_ATOM_WINDOW, 0, 0), nullptr);
  const bool kept = reply && reply->type != XCB_ATOM_NONE;
  free(reply);
  if (!kept) return true;
  const auto listed = ClientList(c, list);
  return std::find(listed.begin(), listed.end(), h) != listed.end();
}

bool X11Driver::WaitManaged(Handle h, bool mapped) {
  return WaitFor([&] {
    // Asks the backend and the server both: the backend's facts must show a visible window with a
    // width, and the server must agree that it is viewable. For an unmapped window existence is
    // enough, because there is nothing on the screen to wait for.
    WindowFacts f = system_->QueryOne(h, kVisible | kRect);
    // Metacity writes WM_STATE Normal a moment before it maps the window.
    return f.exists && (!mapped || (f.visible && f.rect.Width() > 0 && Viewable(h)));
  }, std::chrono::seconds(5));
}

// A managed window is taken once it is also in the client list: the manager writes WM_STATE and
// the list one after the other, and a case that starts in between sees a window still being
// taken (the feed then reports a window opened before it started as new).
Handle X11Driver::OpenWindow(const TestWindowSpec& spec) {
  if (spec.transientFor) {
    // Told whose dialog it is before it is mapped, as a program does.
    TestWindowSpec unmapped = spec;
    unmapped.mapped = false;
    Handle h = client_.Open(unmapped);
    if (!h) return 0;
    client_.Command("prop32 " + std::to_string(h) + " WM_TRANSIENT_FOR WINDOW " + std::to_string(spec.transientFor));
    client_.Command("map " + std::to_string(h));
    if (!WaitManaged(h, true) || !WaitFor([&] { return Listed(h); }, std::chrono::seconds(5))) return 0;
    return h;
  }
  Handle h = spec.overrideRedirect ? client_.Open(spec, {"override=1"}) : client_.Open(spec);
  if (h && spec.maxSize.x > 0) {
    // USPosition, USSize and PMaxSize, as the client opened it.
    const Rect& r = spec.rect;
    // The 35 is 1 + 2 + 32, the flags for the three hints named above. The property has 18
    // numbers: the flags, position and size, a minimum size left at 0,0, the maximum size, and
    // nine zeros for fields whose flags are not set.
    client_.Command("prop32 " + std::to_string(h) + " WM_NORMAL_HINTS WM_SIZE_HINTS 35," + std::to_string(r.left) + "," +
                    std::to_string(r.top) + "," + std::to_string(r.Width()) + "," + std::to_string(r.Height()) +
                    ",0,0," + std::to_string(spec.maxSize.x) + "," + std::to_string(spec.maxSize.y) + ",0,0,0,0,0,0,0,0,0");
  }
  if (h && !WaitManaged(h, spec.mapped)) return 0;
  // Override-redirect and unmapped windows are left out because the manager does not take them;
  // waiting for them to be listed would use up the five seconds and return 0.
  if (h && spec.mapped && !spec.overrideRedirect && !WaitFor([&] { return Listed(h); }, std::chrono::seconds(5))) return 0;
  return h;
}

Handle X11Driver::OpenDock(const Rect& rect, int strutTop) {
  TestWindowSpec spec;
  spec.title = "Test panel";
  spec.className = "TessPanel";
  spec.rect = rect;
  // The strut's third number is the one set, so a strutTop of 30 sends "strut=0,0,30,0". The wait
  // below asks only for a viewable window, not for an entry in the client list.
  Handle h = client_.Open(spec, {"type=_NET_WM_WINDOW_TYPE_DOCK", "strut=0,0," + std::to_string(strutTop) + ",0"});
  if (h && !WaitFor([&] { return Viewable(h); }, std::chrono::seconds(5))) return 0;
  return h;
}

// Every root child created by the client that created the manager's check window: told by
// the ids' resource base, which X gives each client.
std::vector<Handle> X11Driver::ManagerWindows() {
  xcb_connection_t* c = peek_.get();
  xcb_atom_t check = AtomNamed(c, "_NET_SUPPORTING_WM_CHECK");
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  std::vector<Handle> checkWindow = check ? ClientList(c, check) : std::vector<Handle>{};
  if (checkWindow.empty()) return {};
  // The mask covers the id bits a client chooses itself, and the rest identify the client. With a
  // mask of 0x1FFFFF, 0xA00003 and 0xA00010 both reduce to 0xA00000 and belong together, while
  // 0xC00001 reduces to 0xC00000 and does not.
  const uint32_t base = ~xcb_get_setup(c)->resource_id_mask;
  auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  std::vector<Handle> out;
  if (tree) {
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
      if ((kids[i] & base) == (checkWindow[0] & base)) out.push_back(kids[i]);
  }
  free(tree);
  return out;
}

void X11Driver::ClientSetsTitle(Handle h, const std::string& title) {
  client_.Command("title " + std::to_string(h) + " " + TestClient::Escape(title));
}

void X11Driver::ClientDestroys(Handle h) { client_.Command("destroy " + std::to_string(h)); }

void X11Driver::ClientWithdraws(Handle h) { client_.Command("unmap " + std::to_string(h)); }

void X11Driver::ClientMaps(Handle h) { client_.Command("map " + std::to_string(h)); }

// Creates the atom if it does not exist yet, so NONE is returned only when the request fails.
xcb_atom_t X11Driver::Atom(const char* name) {
  xcb_connection_t* c = peek_.get();
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(r);
  return atom;
}

// Reads at most 64 values. A missing property has format 0 and one of another type comes back
// without data, so both give an empty vector.
std::vector<uint32_t> X11Driver::Longs(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
  xcb_connection_t* c = peek_.get();
  auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 64), nullptr);
  std::vector<uint32_t> out;
  if (r && r->format == 32) {
    auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    out.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  free(r);
  return out;
}

// The message is about h but is delivered to the root, where the manager listens through the two
// substructure masks. It carries exactly five numbers: shorter data is padded with zeros, and
// anything beyond five is cut so that the copy fits. The flush sends it without waiting for the
// manager to act.
void X11Driver::SendToManager(Handle h, xcb_atom_t type, std::vector<uint32_t> data) {
  xcb_connection_t* c = peek_.get();
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = h;
  ev.type = type;
  data.resize(5, 0);
  std::copy(data.begin(), data.end(), ev.data.data32);
  xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

constexpr uint32_t kSourceUser = 2;  // a pager's or the user's own request

void X11Driver::UserMaximises(Handle h, bool maximise) {
  // The first number is the action, 1 to add and 0 to remove. Both directions travel in one
  // message, so the manager can treat them as a single change.
  SendToManager(h, Atom("_NET_WM_STATE"), {maximise ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                           Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kSourceUser});
}

void X11Driver::UserMoves(Handle h, const Rect& outer) {
  // outer includes the frame, but the request takes the size of the client area, so the borders
  // come off. With extents 1, 1, 20, 1 an outer size of 300x200 asks for 298x179. Without the
  // property the extents are zero and the size goes out unchanged.
  auto frame = Longs(h, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  frame.resize(4, 0);  // left, right, top, bottom
  int width = outer.Width() - static_cast<int>(frame[0] + frame[1]);
  int height = outer.Height() - static_cast<int>(frame[2] + frame[3]);
  constexpr uint32_t kNorthWest = 1, kGeometry = 0xFu << 8;
  // The flags come to 0x2F01: gravity 1, four bits saying that x, y, width and height are all
  // given, and the source in bits 12 and up. North-west gravity refers to the frame's corner, so
  // left and top need no correction.
  SendToManager(h, Atom("_NET_MOVERESIZE_WINDOW"),
                {kNorthWest | kGeometry | (kSourceUser << 12), static_cast<uint32_t>(outer.left),
                 static_cast<uint32_t>(outer.top), static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
}

// 3 is IconicState, the one state this message may ask for.
void X11Driver::UserMinimises(Handle h) { SendToManager(h, Atom("WM_CHANGE_STATE"), {3}); }

void X11Driver::UserShowsDesktop(std::uint32_t desktop) {
  xcb_connection_t* c = peek_.get();
  // The request concerns the whole screen, so the root stands where the other requests name a
  // window.
  SendToManager(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, Atom("_NET_CURRENT_DESKTOP"),
                {desktop, XCB_CURRENT_TIME});
}

void X11Driver::UserSetsDesktop(Handle h, std::uint32_t desktop) {
  SendToManager(h, Atom("_NET_WM_DESKTOP"), {desktop, kSourceUser});
}

void X11Driver::UserSetsStates(Handle h, unsigned states, bool on) {
  const std::pair<unsigned, const char*> names[] = {
      {kStateSticky, "_NET_WM_STATE_STICKY"},        {kStateShaded, "_NET_WM_STATE_SHADED"},
      {kStateFullscreen, "_NET_WM_STATE_FULLSCREEN"}, {kStateMaxVert, "_NET_WM_STATE_MAXIMIZED_VERT"},
      {kStateMaxHorz, "_NET_WM_STATE_MAXIMIZED_HORZ"}, {kStateAbove, "_NET_WM_STATE_ABOVE"}};
  // Sticky is also all desktops, which every manager knows (Openbox knows no sticky state).
  if (states & kStateSticky) {
    xcb_connection_t* c = peek_.get();
    // Turning sticky off needs a desktop to put the window on: the one being shown, or 0 if the
    // manager publishes none. 0xFFFFFFFF stands for all desktops.
    uint32_t current = 0;
    auto shown = Longs(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, Atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    if (!shown.empty()) current = shown.front();
    UserSetsDesktop(h, on ? 0xFFFFFFFFu : current);
  }
  // Collected first so that they can be sent in pairs. Three flags make two messages, the second
  // with 0 in place of its second atom.
  std::vector<xcb_atom_t> atoms;
  for (const auto& [flag, name] : names)
    if (states & flag) atoms.push_back(Atom(name));
  // Two to a message, as the manager takes them; both maximised states in one.
  for (std::size_t i = 0; i < atoms.size(); i += 2)
    SendToManager(h, Atom("_NET_WM_STATE"), {on ? 1u : 0u, atoms[i], i + 1 < atoms.size() ? atoms[i + 1] : 0u, kSourceUser});
}

Handle X11Driver::ActiveWindow() {
  xcb_connection_t* c = peek_.get();
  auto active = Longs(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, Atom("_NET_ACTIVE_WINDOW"),
                      XCB_ATOM_WINDOW);
  return active.empty() ? 0 : active.front();
}

// Tells whether the manager has marked the window as kept above, not where it stands in the
// stacking order.
bool X11Driver::IsTopmost(Handle h) {
  auto states = Longs(h, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
  return std::find(states.begin(), states.end(), Atom("_NET_WM_STATE_ABOVE")) != states.end();
}

int X11Driver::CloseRequestsSeen(Handle h) { return client_.CloseRequestsSeen(h); }

std::string X11Driver::ClientProgramPath() { return TestClient::ProgramPath(); }

bool X11Driver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  // The backend's events are processed before each test of pred, so that a pred asking the facade
  // sees current state. Viewable and Listed ask through peek_, a different connection from the one
  // whose descriptor is waited on.
  return WaitOnDescriptor(system_->EventFd(), [&] {
    system_->ProcessEvents();
    return pred();
  }, timeout);
}

}  // namespace tess::test
