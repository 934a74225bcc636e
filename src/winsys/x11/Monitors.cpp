/*
 * Keeps the last list of heads and asks the server again only when that list is stale or a second
 * old. The first read runs Start, which finds the extensions and selects RandR's screen change
 * event; Apply later matches that event and marks the list stale. Get sends its questions as one
 * batch, chooses between the answers and puts primary heads first.
 */
#include "winsys/x11/Monitors.h"

#include <algorithm>
#include <cstdlib>

#include <xcb/randr.h>
#include <xcb/xinerama.h>

#include "winsys/x11/XcbWindowSystem.h"

namespace tess::x11 {

namespace {

std::vector<Monitor> RandrHeads(xcb_randr_get_monitors_reply_t* reply) {
  std::vector<Monitor> heads;
  if (!reply) return heads;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it))
    if (it.data->width > 0 && it.data->height > 0)
      heads.push_back({Rect::FromSize(it.data->x, it.data->y, it.data->width, it.data->height),
                       it.data->primary != 0});
  return heads;
}

std::vector<Monitor> XineramaHeads(xcb_xinerama_query_screens_reply_t* reply) {
  std::vector<Monitor> heads;
  if (!reply) return heads;
  for (auto it = xcb_xinerama_query_screens_screen_info_iterator(reply); it.rem;
       xcb_xinerama_screen_info_next(&it))
    if (it.data->width > 0 && it.data->height > 0)
      heads.push_back({Rect::FromSize(it.data->x_org, it.data->y_org, it.data->width, it.data->height), false});
  return heads;
}

}  // namespace

void MonitorCache::Start(Connection& conn) {
  started_ = true;
  xcb_connection_t* c = conn.Raw();
  // Both queries are sent before either answer is awaited, so they share one round trip.
  xcb_prefetch_extension_data(c, &xcb_randr_id);
  xcb_prefetch_extension_data(c, &xcb_xinerama_id);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  const xcb_query_extension_reply_t* xinerama = xcb_get_extension_data(c, &xcb_xinerama_id);
  conn.CountRoundTrip();
  randr_ = randr && randr->present;
  xinerama_ = xinerama && xinerama->present;
  if (!randr_) return;
  // The server assigns each extension's event numbers, so the event is recognised by RandR's base
  // plus its offset.
  screenChangeEvent_ = randr->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY;
  // Monitors are a 1.5 request: the server must hear that this client speaks it.
  free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
  xcb_randr_select_input(c, conn.Root(), XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
}

// Sequence numbers have 16 bits and wrap, so the signed difference tells older from newer: with
// readSequence_ at 65530, an event at 4 is 10 later and marks the list stale, while one at 65520
// is 10 earlier and is ignored.
void MonitorCache::Apply(const xcb_generic_event_t& ev) {
  // Selecting the event sends one at once, older than the read that follows.
  if (randr_ && (ev.response_type & 0x7F) == screenChangeEvent_ &&
      static_cast<int16_t>(static_cast<uint16_t>(ev.sequence - readSequence_)) >= 0)
    stale_ = true;
}

std::vector<Monitor> MonitorCache::Get(Connection& conn) {
  if (conn.Lost()) return {};
  constexpr auto kUnannouncedChanges = std::chrono::seconds(1);
  const auto now = std::chrono::steady_clock::now();
  if (!stale_ && now < readAt_ + kUnannouncedChanges) return heads_;
  // Must come before readSequence_ is taken, so that the event caused by selecting counts as older
  // than this read.
  if (!started_) Start(conn);
  xcb_connection_t* c = conn.Raw();
  // The requests are unchecked: a failure shows here as a null reply, and its error arrives among
  // the queued events.
  auto geometry = xcb_get_geometry_unchecked(c, conn.Root());
  readSequence_ = static_cast<uint16_t>(geometry.sequence);
  xcb_randr_get_monitors_cookie_t monitors{};
  xcb_xinerama_query_screens_cookie_t screens{};
  if (randr_) monitors = xcb_randr_get_monitors_unchecked(c, conn.Root(), 1);
  if (xinerama_) screens = xcb_xinerama_query_screens_unchecked(c);
  conn.CountRoundTrip();
  Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, geometry, nullptr));
  std::vector<Monitor> byRandr, byXinerama;
  if (randr_) byRandr = RandrHeads(Reply<xcb_randr_get_monitors_reply_t>(
                                       xcb_randr_get_monitors_reply(c, monitors, nullptr)).get());
  if (xinerama_) byXinerama = XineramaHeads(Reply<xcb_xinerama_query_screens_reply_t>(
                                                xcb_xinerama_query_screens_reply(c, screens, nullptr)).get());
  // heads_, stale_ and readAt_ are left as they were, so the next call asks again.
  if (!root) return {};
  // Xinerama wins only with several heads against fewer than two from RandR. With none from RandR
  // and one from Xinerama, the list is empty and the whole root becomes the single head.
  std::vector<Monitor>& heads = byRandr.size() < 2 && byXinerama.size() > 1 ? byXinerama : byRandr;
  if (heads.empty()) heads.push_back({Rect::FromSize(0, 0, root->width, root->height), true});
  if (heads.size() == 1) heads.front().primary = true;
  // Stable, so the other heads keep the server's order; without a primary nothing moves.
  std::stable_partition(heads.begin(), heads.end(), [](const Monitor& m) { return m.primary; });
  heads_ = std::move(heads);
  stale_ = false;
  readAt_ = now;
  return heads_;
}

}  // namespace tess::x11
