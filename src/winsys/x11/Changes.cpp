// ChangesSince: every event the backend reads is taken as a change of one window, or of the
// set and order of the top-level windows. The root's children are followed between walks:
// the sibling below each one tells a restack from a move, and which window the walk lists
// for each tells whose rectangle or map state a frame's event changed. A window created,
// reparented or restacked sends the tree to be read again (Settle): windows that joined are
// reported in their places; any other change of the listed windows' set or order asks for a
// walk.
#include <algorithm>
#include <cstdio>
#include <string>

#include "winsys/x11/State.h"

namespace tess {
namespace {

// a came no earlier than b in the server's sequence of requests (sequence numbers wrap).
bool NotBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }

// The fields of a window's facts that a change of one of its properties may change; none for
// a property the walk does not read (the user time, the icon, ...).
unsigned FieldsOf(xcb_atom_t atom, const x11::Atoms& a) {
  if (atom == a._NET_WM_NAME || atom == XCB_ATOM_WM_NAME) return kTitle;
  if (atom == XCB_ATOM_WM_CLASS) return kClass;
  // Whether the manager has it (WM_STATE) decides whether its frame counts in its rectangle.
  if (atom == a.WM_STATE || atom == a._NET_WM_STATE) return kVisible | kRect;
  if (atom == a._NET_WM_DESKTOP) return kVisible;
  if (atom == a._NET_FRAME_EXTENTS || atom == a._GTK_FRAME_EXTENTS || atom == XCB_ATOM_WM_NORMAL_HINTS) return kRect;
  if (atom == a._NET_WM_PID || atom == a.WM_CLIENT_MACHINE) return kPid | kPath;
  return 0;
}

// A map or unmap: whether it is shown, and with it whether its frame counts.
constexpr unsigned kMapFields = kVisible | kRect;

}  // namespace

void XcbWindowSystem::State::Walked(const x11::TreeSeen& tree) {
  Stack seen;
  seen.known = true;
  seen.sequence = tree.sequence;
  xcb_window_t below = XCB_WINDOW_NONE;
  for (xcb_window_t child : tree.bottomUp) {
    seen.below[child] = below;
    below = child;
  }
  seen.listedAs = tree.listedAs;
  seen.bottomUp = tree.bottomUp;
  newStack = std::move(seen);
}

void XcbWindowSystem::State::NoteChange(const xcb_generic_event_t& ev) {
  // Events from before the last walk's tree are in it; from its request on, they follow it.
  if (newStack && NotBefore(ev.full_sequence, newStack->sequence)) TakeNewStack();
  const uint8_t type = ev.response_type & 0x7F;
  const xcb_window_t root = conn->Root();
  const x11::Atoms& a = conn->A();
  switch (type) {
    case XCB_PROPERTY_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(ev);
      if (e.window != root) {
        // A window that becomes a dock, or stops being one, joins or leaves the walk.
        if (e.atom == a._NET_WM_WINDOW_TYPE) changes.Everything(revision);
        else changes.Window(revision, e.window, FieldsOf(e.atom, a));
      } else if (e.atom == a._NET_CLIENT_LIST) {
        Unsettled();  // which clients the frames hold
      } else if (e.atom == a._NET_SUPPORTING_WM_CHECK) {
        changes.Everything(revision);  // which windows are the manager's
      }
      return;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(ev);
      if (e.event == root) NoteRootChild(type, e.window, e.above_sibling);
      else changes.Window(revision, e.window, kRect);  // a client inside its frame
      return;
    }
    case XCB_MAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(ev);
      if (e.event == root) NoteRootChild(type, e.window, XCB_WINDOW_NONE);
      else changes.Window(revision, e.window, kMapFields);
      return;
    }
    case XCB_UNMAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(ev);
      if (e.event == root) NoteRootChild(type, e.window, XCB_WINDOW_NONE);
      else changes.Window(revision, e.window, kMapFields);
      return;
    }
    case XCB_CLIENT_MESSAGE:
      return;  // a request to the manager, not a change: what it does is heard of
    case XCB_DESTROY_NOTIFY: {
      // A window gone asks for a walk; its id may come back on another one in its place.
      const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t&>(ev).window;
      auto as = stack.listedAs.find(w);
      if (listed.count(w) || (as != stack.listedAs.end() && listed.count(as->second))) break;
      Unsettled();
      return;
    }
    case XCB_CREATE_NOTIFY:
    case XCB_REPARENT_NOTIFY:
      Unsettled();
      return;
    default:
      break;
  }
  // Circulated, a window gone, and anything else. One from before a walk's tree leaves that
  // tree as it is: the tree has it.
  stack.known = false;
  changes.Everything(revision);
}

void XcbWindowSystem::State::Unsettled() {
  if (newStack) {
    // From before a tree still to be put in place. A settle's tree has it; a walk's does too,
    // but those who asked before the walk are told.
    if (!settling) changes.Everything(revision);
    return;
  }
  if (!stack.known) changes.Everything(revision);
  else unsettled = true;
}

void XcbWindowSystem::State::Settle() {
  if (!unsettled) return;
  unsettled = false;
  if (!stack.known) return;  // the change of everything is logged already
  std::vector<Handle> before;             // listed, top first
  std::unordered_set<Handle> treeBefore;  // every window the tree gave
  for (auto it = stack.bottomUp.rbegin(); it != stack.bottomUp.rend(); ++it) {
    const xcb_window_t w = stack.listedAs[*it];
    if (w == XCB_WINDOW_NONE) continue;
    treeBefore.insert(w);
    if (listed.count(w)) before.push_back(w);
  }
  std::vector<int> known;
  x11::TreeSeen tree;
  auto windows = x11::TopLevels(*conn, &frames, &known, &tree);
  Walked(tree);
  settling = true;
  Drain();
  settling = false;
  TakeNewStack();
  std::vector<Handle> fresh;
  std::vector<int> freshKnown;
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (!treeBefore.count(windows[i])) {
      fresh.push_back(windows[i]);
      freshKnown.push_back(known[i]);
    }
  std::unordered_set<Handle> joined;
  for (const x11::RawFacts& f : x11::FetchFacts(*conn, fresh, x11::kWindowType, freshKnown, &facts))
    if (f.exists && !f.dock) joined.insert(f.handle);
  // The windows listed before keep their order, and none is gone.
  std::vector<AppearedWindow> appeared;
  std::size_t kept = 0;
  Handle above = 0;
  for (Handle w : windows) {
    if (joined.count(w)) {
      appeared.push_back({w, above});
    } else if (!listed.count(w)) {
      continue;
    } else if (kept < before.size() && before[kept] == w) {
      ++kept;
    } else {
      break;
    }
    above = w;
  }
  // At the revision now: those who took it read after, and this read is theirs.
  if (kept != before.size()) {
    changes.Everything(revision);
    return;
  }
  for (const AppearedWindow& w : appeared) {
    changes.Appeared(revision, w.handle, w.after);
    listed.insert(w.handle);
  }
}

void XcbWindowSystem::State::NoteRootChild(uint8_t type, xcb_window_t child, xcb_window_t below) {
  if (!stack.known) {
    changes.Everything(revision);
    return;
  }
  auto listedAs = stack.listedAs.find(child);
  auto wasBelow = stack.below.find(child);
  if (listedAs == stack.listedAs.end() || wasBelow == stack.below.end()) {
    Unsettled();  // a child the last tree did not have
    return;
  }
  // A restack moves its siblings too, without events of their own, and a frame of the
  // manager's that is mapped may hold a client now: Settle reads the tree again, and asks for
  // a walk if the listed windows' order changed.
  const bool restacked = type == XCB_CONFIGURE_NOTIFY && wasBelow->second != below;
  if (restacked || (type == XCB_MAP_NOTIFY && listedAs->second == XCB_WINDOW_NONE)) Unsettled();
  // A frame moved or resized moves its client; mapped or unmapped, it shows or hides it.
  const unsigned fields = type == XCB_CONFIGURE_NOTIFY ? kRect : kMapFields;
  if (listedAs->second != XCB_WINDOW_NONE) changes.Window(revision, listedAs->second, fields);
}

DesktopChanges XcbWindowSystem::ChangesSince(uint64_t since) {
  if (ConnectionLost()) return {};
  s_->SelectRootEvents();
  s_->Drain();
  if (!s_->walked) return {};
  s_->Settle();
  DesktopChanges out = s_->changes.Since(since, s_->revision);
  std::erase_if(out.windows, [&](const ChangedWindow& w) { return !s_->listed.count(w.handle); });
  return out;
}

}  // namespace tess

namespace tess {
namespace {

std::string Hex(uint32_t w) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", w);
  return text;
}

std::string Describe(const WindowFacts& f) {
  return "'" + f.title + "' class '" + f.className + "'" + (f.visible ? " visible" : "") +
         (f.minimised ? " minimised" : "") + (f.maximised ? " maximised" : "") + " at " +
         std::to_string(f.rect.left) + "," + std::to_string(f.rect.top) + " " +
         std::to_string(f.rect.Width()) + "x" + std::to_string(f.rect.Height()) + " pid " + std::to_string(f.pid);
}

bool SameFacts(const WindowFacts& a, const WindowFacts& b) {
  return a.exists == b.exists && a.title == b.title && a.className == b.className && a.visible == b.visible &&
         a.minimised == b.minimised && a.maximised == b.maximised && a.rect == b.rect && a.pid == b.pid;
}

}  // namespace

std::vector<std::string> XcbWindowSystem::MirrorDrift() {
  if (ConnectionLost()) return {"the display is gone"};
  std::vector<std::string> drift;
  s_->SelectRootEvents();
  s_->Drain();
  s_->Settle();
  x11::Connection& conn = s_->C();
  std::vector<int> known;
  x11::TreeSeen tree;
  auto windows = x11::TopLevels(conn, &s_->frames, &known, &tree);
  s_->Drain();
  const State::Stack& stack = s_->stack;
  if (stack.known) {
    xcb_window_t below = XCB_WINDOW_NONE;
    for (xcb_window_t child : tree.bottomUp) {
      auto kept = stack.below.find(child);
      if (kept == stack.below.end()) drift.push_back("root child " + Hex(child) + " not followed");
      else if (kept->second != below) drift.push_back("root child " + Hex(child) + " kept above " + Hex(kept->second) + ", is above " + Hex(below));
      auto as = stack.listedAs.find(child);
      if (as != stack.listedAs.end() && as->second != tree.listedAs[child])
        drift.push_back("root child " + Hex(child) + " kept as " + Hex(as->second) + ", walks as " + Hex(tree.listedAs[child]));
      below = child;
    }
    if (stack.below.size() != tree.bottomUp.size()) drift.push_back("the root's children went unheard");
  }
  std::vector<Handle> handles(windows.begin(), windows.end());
  const unsigned fields = kTitle | kClass | kVisible | kRect | kPid | x11::kWindowType;
  auto kept = x11::FetchFacts(conn, handles, fields, known, &s_->facts);
  auto fresh = x11::FetchFacts(conn, handles, fields, known);
  s_->Drain();
  for (std::size_t i = 0; i < handles.size(); ++i) {
    WindowFacts k = kept[i].ToFacts(), f = fresh[i].ToFacts();
    if (!SameFacts(k, f)) drift.push_back("window " + Hex(handles[i]) + " kept " + Describe(k) + ", is " + Describe(f));
    if (kept[i].dock != fresh[i].dock) drift.push_back("window " + Hex(handles[i]) + " dock kept " + std::to_string(kept[i].dock));
  }
  return drift;
}

}  // namespace tess
