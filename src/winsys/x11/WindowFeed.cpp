// The windows that appear or are renamed, from events: the root's PropertyNotify for
// _NET_CLIENT_LIST (read again only then) and the clients' own for their title and class.
#include <algorithm>
#include <unordered_set>

#include "winsys/x11/Property.h"
#include "winsys/x11/State.h"

namespace tess {
namespace {

constexpr uint32_t kMaxClientListLongs = 1u << 16;
constexpr uint32_t kClientEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

std::vector<uint32_t> ReadClientList(x11::Connection& conn) {
  auto cookie = x11::RequestProperty(conn.Raw(), conn.Root(), conn.A()._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 0,
                                     kMaxClientListLongs);
  conn.CountRoundTrip();
  return x11::TakeProperty(conn.Raw(), cookie).LongsCopy();
}

}  // namespace

// The clients in `listed` that the list last read did not have. The manager keeps its list in
// mapping order, so a window taken since is at its end: the old list is then a prefix, and
// only the rest is looked up. Anything else (a window gone, a list reordered) is looked up
// whole in the sorted copy.
std::vector<Handle> XcbWindowSystem::State::NewClients(const std::vector<uint32_t>& listed) {
  auto known = [&](Handle h) { return std::binary_search(feed.clients.begin(), feed.clients.end(), h); };
  const bool appended = !feed.order.empty() && listed.size() >= feed.order.size() &&
                        std::equal(feed.order.begin(), feed.order.end(), listed.begin());
  std::vector<Handle> fresh;
  if (appended) {
    for (std::size_t i = feed.order.size(); i < listed.size(); ++i)
      if (const Handle h = listed[i]; !known(h)) {
        feed.clients.insert(std::upper_bound(feed.clients.begin(), feed.clients.end(), h), h);
        fresh.push_back(h);
      }
  } else {
    std::unordered_set<Handle> seen;
    for (Handle h : listed)
      if (!known(h) && seen.insert(h).second) fresh.push_back(h);
    feed.clients.assign(listed.begin(), listed.end());
    std::sort(feed.clients.begin(), feed.clients.end());
  }
  feed.order = listed;
  return fresh;
}

void XcbWindowSystem::State::NoteForFeed(const xcb_generic_event_t& ev) {
  if (!feed.started || (ev.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return;
  const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(ev);
  const x11::Atoms& a = conn->A();
  if (e.window == conn->Root()) {
    if (e.atom == a._NET_CLIENT_LIST) feed.listChanged = true;
    return;
  }
  if ((e.atom == a._NET_WM_NAME || e.atom == XCB_ATOM_WM_NAME || e.atom == XCB_ATOM_WM_CLASS) &&
      std::find(feed.renamed.begin(), feed.renamed.end(), e.window) == feed.renamed.end())
    feed.renamed.push_back(e.window);
}

WindowArrivals XcbWindowSystem::TakeWindowArrivals() {
  if (ConnectionLost()) return {};
  State::Feed& feed = s_->feed;
  xcb_connection_t* c = s_->C().Raw();
  if (!feed.started) {
    // The root's events first, so that no change after the first read goes unheard.
    s_->SelectRootEvents();
    feed.started = feed.listChanged = true;
  }
  s_->Drain();
  WindowArrivals out;
  if (feed.listChanged) {
    feed.listChanged = false;
    const bool first = !feed.baselined;
    feed.baselined = true;
    for (Handle h : s_->NewClients(ReadClientList(s_->C()))) {
      // Its own title and class changes are heard from now on, walked or not.
      const auto w = static_cast<xcb_window_t>(h);
      xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &kClientEvents);
      if (!first) out.appeared.push_back(h);
    }
    xcb_flush(c);
    // The reply came after every event sent before it: they are in the queue now.
    s_->Drain();
    if (first) feed.renamed.clear();
  }
  for (Handle h : feed.renamed)
    if (std::binary_search(feed.clients.begin(), feed.clients.end(), h) &&
        std::find(out.appeared.begin(), out.appeared.end(), h) == out.appeared.end())
      out.renamed.push_back(h);
  feed.renamed.clear();
  return out;
}

}  // namespace tess
