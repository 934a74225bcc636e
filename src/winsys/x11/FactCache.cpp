#include "winsys/x11/FactCache.h"

#include <unordered_set>

namespace tess::x11 {

KnownWindow* FactCache::Find(xcb_window_t w) {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

void FactCache::KeepOnly(std::span<const xcb_window_t> windows) {
  std::unordered_set<xcb_window_t> keep(windows.begin(), windows.end());
  std::erase_if(windows_, [&](const auto& entry) { return !keep.count(entry.first); });
}

void FactCache::Apply(const xcb_generic_event_t& ev, const Atoms& a) {
  switch (ev.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(ev);
      KnownWindow* k = Find(e.window);
      if (!k) return;
      if (auto slot = SlotOf(e.atom, a)) k->props[*slot] = {};
      return;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(ev);
      if (KnownWindow* k = Find(e.window)) k->geometry.reset();
      return;
    }
    // A window given to another parent (the manager taking or dropping it). A destroyed one
    // is forgotten with the rest of what is kept of it.
    case XCB_REPARENT_NOTIFY:
      Forget(reinterpret_cast<const xcb_reparent_notify_event_t&>(ev).window);
      return;
    default:
      return;  // map state is never kept: it is asked wherever it counts
  }
}

void FactCache::Select(xcb_connection_t* c, xcb_window_t w) {
  // This replaces the client's earlier event mask on the window, so any further event wanted there
  // must be added to these two.
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace tess::x11
