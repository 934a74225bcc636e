#include "winsys/x11/TreeRead.h"

#include <xcb/res.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "winsys/x11/Process.h"
#include "winsys/x11/Property.h"
#include "winsys/TextDecode.h"

namespace tess::x11 {
namespace {

// IceWM puts the client two levels below the root's child; leave room for one more.
constexpr int kMaxClientDepth = 4;
constexpr uint32_t kMaxClientListLongs = 1u << 16;

std::vector<xcb_window_t> TreeChildren(xcb_connection_t* c, xcb_query_tree_cookie_t cookie) {
  Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookie, nullptr));
  if (!reply) return {};
  const xcb_window_t* kids = xcb_query_tree_children(reply.get());
  return {kids, kids + xcb_query_tree_children_length(reply.get())};
}

struct Cookies {
  bool state = false, attrs = false, geometry = false, origin = false;
  std::array<bool, kSlotCount> asked{};
  xcb_get_window_attributes_cookie_t mapState;
  std::array<xcb_get_property_cookie_t, kSlotCount> props{};
  xcb_get_geometry_cookie_t geometryCookie;
  xcb_translate_coordinates_cookie_t originCookie;
};

// Asked only for the windows whose first answers were not enough.
struct FallbackCookies {
  bool attrs = false, wmName = false, netPid = false;
  // WM_STATE Normal or Iconic on an unmapped window nobody listed: is it framed?
  bool checkFrame = false;
  // No WM_STATE on an unmapped window: a manager that took it onto a desktop not shown may
  // not have written it yet (Openbox), while its client list has it.
  bool checkListed = false;
  std::array<bool, kSlotCount> asked{};
  xcb_get_window_attributes_cookie_t mapState;
  xcb_query_tree_cookie_t tree{};
  std::array<xcb_get_property_cookie_t, kSlotCount> props{};
};

constexpr unsigned kAsksWindow = kTitle | kClass | kVisible | kRect | kMapState;

// A property is asked only when it is not known already.
void Ask(Connection& conn, xcb_window_t w, const KnownWindow& kw, Slot slot, std::array<bool, kSlotCount>& asked,
         std::array<xcb_get_property_cookie_t, kSlotCount>& cookies) {
  if (kw.props[slot]) return;
  const PropertySlot& spec = SlotSpec(slot);
  asked[slot] = true;
  cookies[slot] = RequestProperty(conn.Raw(), w, spec.property.Of(conn.A()), spec.type.Of(conn.A()), 0, spec.longs);
}

// `known` is what the tree read learnt of the window's WM_STATE: where it knows, WM_STATE is not
// asked again (unless nothing else would tell whether the window still exists), and a
// window without WM_STATE gets its map state and WM_NAME at once, sparing a second batch.
Cookies Send(Connection& conn, xcb_window_t w, unsigned fields, int known, const KnownWindow& kw) {
  xcb_connection_t* c = conn.Raw();
  Cookies k{};
  auto ask = [&](Slot slot) { Ask(conn, w, kw, slot, k.asked, k.props); };
  bool unmanaged = known == kNoWmState || known == kWithdrawnState;
  k.state = known == kStateUnknown || !(fields & kAsksWindow);
  // The map state tells whether a WM_STATE not vouched for by the client list may be stale.
  bool unlisted = known != kListedClient && !unmanaged;
  k.attrs = (fields & kMapState) || unmanaged || unlisted;
  if (k.attrs) k.mapState = xcb_get_window_attributes_unchecked(c, w);
  if (k.state) ask(kWmStateSlot);
  const auto& slots = PropertySlots();
  for (int s = 0; s < kSlotCount; ++s)
    if (slots[s].withField && (fields & slots[s].field)) ask(Slot(s));
  if ((fields & kTitle) && unmanaged) ask(kWmNameSlot);
  if (fields & kRect) {
    k.geometry = !kw.geometry;
    if (k.geometry) k.geometryCookie = xcb_get_geometry_unchecked(c, w);
    // Always asked: a frame's move changes it without an event on the client.
    k.origin = true;
    k.originCookie = xcb_translate_coordinates_unchecked(c, w, conn.Root(), 0, 0);
  }
  return k;
}

// The process ids of the clients owning the windows, in one request: X-Resource takes
// many client specs at once and answers per client (by its resource base), and the windows
// of one program share a client.
struct ClientIdsRequest {
  bool sent = false;
  xcb_res_query_client_ids_cookie_t cookie{};
};

uint32_t ClientBits(xcb_connection_t* c) { return ~xcb_get_setup(c)->resource_id_mask; }

ClientIdsRequest SendClientIds(Connection& conn, std::span<const Handle> handles) {
  if (!conn.HasResExtension()) return {};
  uint32_t bits = ClientBits(conn.Raw());
  std::set<uint32_t> clients;
  std::vector<xcb_res_client_id_spec_t> specs;
  for (Handle h : handles)
    if (h && clients.insert(h & bits).second) specs.push_back({h, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
  if (specs.empty()) return {};
  return {true, xcb_res_query_client_ids_unchecked(conn.Raw(), static_cast<uint32_t>(specs.size()), specs.data())};
}

std::map<uint32_t, int> ReceiveClientIds(Connection& conn, const ClientIdsRequest& request) {
  std::map<uint32_t, int> pids;
  if (!request.sent) return pids;
  uint32_t bits = ClientBits(conn.Raw());
  Reply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(conn.Raw(), request.cookie, nullptr));
  if (!reply) return pids;
  for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem; xcb_res_client_id_value_next(&it)) {
    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && it.data->length >= 4)
      pids[it.data->spec.client & bits] = static_cast<int>(*xcb_res_client_id_value_value(it.data));
  }
  return pids;
}

bool SameHost(std::string_view machine, const std::string& host) {
  if (machine.empty() || host.empty()) return false;
  auto shortName = [](std::string_view s) { return s.substr(0, s.find('.')); };
  return machine == host || shortName(machine) == shortName(host);
}

void ReadAttributes(RawFacts& f, const xcb_get_window_attributes_reply_t* attrs) {
  if (!attrs) return;
  f.mapState = attrs->map_state;
  f.overrideRedirect = attrs->override_redirect;
}

// Stores the answers to the properties asked; whether any came back (a vanished window
// answers every request with an error).
bool TakeAsked(xcb_connection_t* c, const std::array<bool, kSlotCount>& asked,
               const std::array<xcb_get_property_cookie_t, kSlotCount>& cookies, KnownWindow& kw) {
  bool answered = false;
  for (int s = 0; s < kSlotCount; ++s) {
    if (!asked[s]) continue;
    kw.props[s] = TakeProperty(c, cookies[s]);
    answered = answered || kw.props[s];
  }
  return answered;
}

std::string TitleOf(const KnownWindow& kw, const Atoms& a) {
  std::string title = TitleFrom(kw.props[kNetNameSlot], kw.props[kWmNameSlot], a);
  if (title.empty() && kw.props[kWmNameSlot]) title = DecodeTextProperty(kw.props[kWmNameSlot], a, kMaxTitleBytes);
  return title;
}

// The first answers; returns what still has to be asked. A window whose every fact was
// known exists (its DestroyNotify would have dropped them).
FallbackCookies Receive(Connection& conn, const Cookies& k, unsigned fields, int known, KnownWindow& kw,
                        RawFacts& f) {
  xcb_connection_t* c = conn.Raw();
  const Atoms& a = conn.A();
  Reply<xcb_get_window_attributes_reply_t> attrs(
      k.attrs ? xcb_get_window_attributes_reply(c, k.mapState, nullptr) : nullptr);
  bool answered = TakeAsked(c, k.asked, k.props, kw) || attrs;
  if (k.geometry) kw.geometry.reset(xcb_get_geometry_reply(c, k.geometryCookie, nullptr));
  Reply<xcb_translate_coordinates_reply_t> at(
      k.origin ? xcb_translate_coordinates_reply(c, k.originCookie, nullptr) : nullptr);
  answered = answered || (k.geometry && kw.geometry) || at;
  bool askedAny = k.attrs || k.geometry || k.origin;
  for (bool asked : k.asked) askedAny = askedAny || asked;
  FallbackCookies more;
  f.exists = askedAny ? answered : true;
  if (!f.exists) return more;

  if (k.state) {
    if (auto state = kw.props[kWmStateSlot].FirstLong()) f.wmState = static_cast<int>(*state);
  } else {
    // A listed client is managed; whether it is iconic _NET_WM_STATE_HIDDEN tells.
    f.wmState = known == kListedClient ? kNormalState : known;
  }
  const auto& slots = PropertySlots();
  for (int s = 0; s < kSlotCount; ++s)
    if (slots[s].read && (fields & slots[s].field)) slots[s].read(kw.props[s], f, a);
  ReadAttributes(f, attrs.get());
  // Otherwise the map state is asked only where WM_STATE does not tell.
  more.attrs = !f.Managed() && !k.attrs;
  more.checkFrame = f.Managed() && known != kListedClient && attrs && f.mapState == XCB_MAP_STATE_UNMAPPED;
  more.checkListed = (fields & kVisible) && !f.Managed() && known != kListedClient && attrs &&
                     f.mapState == XCB_MAP_STATE_UNMAPPED && !f.overrideRedirect;
  if (fields & kTitle) {
    f.title = TitleOf(kw, a);
    more.wmName = f.title.empty() && !kw.props[kWmNameSlot];
  }
  if ((fields & kRect) && kw.geometry && at) {
    f.x = at->dst_x;
    f.y = at->dst_y;
    f.width = kw.geometry->width;
    f.height = kw.geometry->height;
    f.border = kw.geometry->border_width;
  }
  return more;
}

// Whether anything has to be asked at all.
bool SendFallbacks(Connection& conn, xcb_window_t w, const KnownWindow& kw, FallbackCookies& more) {
  xcb_connection_t* c = conn.Raw();
  auto ask = [&](Slot slot) { Ask(conn, w, kw, slot, more.asked, more.props); };
  if (more.attrs) more.mapState = xcb_get_window_attributes_unchecked(c, w);
  if (more.checkFrame) more.tree = xcb_query_tree_unchecked(c, w);
  if (more.wmName) ask(kWmNameSlot);
  if (more.netPid) {
    ask(kNetPidSlot);
    ask(kMachineSlot);
  }
  bool any = more.attrs || more.checkFrame;
  for (bool asked : more.asked) any = any || asked;
  return any;
}

// A client's WM_STATE stays as the last manager left it: one hidden while no manager ran
// keeps Normal. Unmapped, at the root and in no manager's list, it is withdrawn whatever
// WM_STATE says (an iconic window is framed, or listed by a manager that does not frame).
void ReceiveFallbacks(Connection& conn, const FallbackCookies& more, const std::set<xcb_window_t>& listed,
                      KnownWindow& kw, RawFacts& f) {
  xcb_connection_t* c = conn.Raw();
  if (more.checkFrame) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, more.tree, nullptr));
    if (tree && tree->parent == conn.Root() && !listed.count(f.handle)) f.wmState = kWithdrawnState;
  }
  if (more.checkListed && listed.count(f.handle)) f.wmState = kNormalState;
  if (more.attrs) {
    Reply<xcb_get_window_attributes_reply_t> attrs(xcb_get_window_attributes_reply(c, more.mapState, nullptr));
    ReadAttributes(f, attrs.get());
  }
  TakeAsked(c, more.asked, more.props, kw);
  if (more.wmName) f.title = DecodeTextProperty(kw.props[kWmNameSlot], conn.A(), kMaxTitleBytes);
  if (more.netPid) {
    auto pid = kw.props[kNetPidSlot].FirstLong();
    // A remote client's process id means nothing here.
    if (pid && SameHost(kw.props[kMachineSlot].Bytes(), conn.HostName())) f.pid = static_cast<int>(*pid);
  }
}

}  // namespace

Rect RawFacts::Outer() const {
  if (!exists) return {};
  if (frameToCome) {
    int w = width + frame.left + frame.right - gtk.left - gtk.right;
    int h = height + frame.top + frame.bottom - gtk.top - gtk.bottom;
    return Rect::FromSize(x - border + gtk.left, y - border + gtk.top, std::max(w, 0), std::max(h, 0));
  }
  Extents fr = Managed() ? frame : Extents{border, border, border, border};
  int left = x - fr.left + gtk.left;
  int top = y - fr.top + gtk.top;
  int w = width + fr.left + fr.right - gtk.left - gtk.right;
  int h = height + fr.top + fr.bottom - gtk.top - gtk.bottom;
  return Rect::FromSize(left, top, std::max(w, 0), std::max(h, 0));
}

WindowFacts RawFacts::ToFacts() const {
  WindowFacts out;
  out.handle = handle;
  out.exists = exists;
  if (!exists) return out;
  out.title = title;
  out.className = className;
  out.visible = Visible();
  out.minimised = Visible() && Iconic();
  out.maximised = Visible() && maxVert && maxHorz;
  out.desktop = desktop;
  out.states = (sticky ? kStateSticky : 0u) | (shaded ? kStateShaded : 0u) | (fullscreen ? kStateFullscreen : 0u) |
               (maxVert ? kStateMaxVert : 0u) | (maxHorz ? kStateMaxHorz : 0u) | (above ? kStateAbove : 0u);
  out.rect = Outer();
  out.pid = pid;
  out.path = path;
  return out;
}

std::vector<xcb_window_t> ClientsOf(Connection& conn, const std::vector<xcb_window_t>& frames,
                                    std::vector<int>* states) {
  xcb_connection_t* c = conn.Raw();
  const Atoms& a = conn.A();
  std::vector<std::optional<xcb_window_t>> found(frames.size());
  std::vector<int> foundState(frames.size(), kNoWmState);
  struct Node {
    std::size_t top;
    xcb_window_t window;
  };
  std::vector<Node> level;
  for (std::size_t i = 0; i < frames.size(); ++i) level.push_back({i, frames[i]});

  for (int depth = 0; depth <= kMaxClientDepth && !level.empty(); ++depth) {
    bool descend = depth < kMaxClientDepth;
    std::vector<xcb_get_property_cookie_t> states;
    std::vector<xcb_query_tree_cookie_t> trees;
    for (const Node& n : level) {
      states.push_back(RequestProperty(c, n.window, a.WM_STATE, a.WM_STATE, 0, 1));
      // Asked at the same time, so a level costs one round trip.
      if (descend) trees.push_back(xcb_query_tree_unchecked(c, n.window));
    }
    conn.CountRoundTrip();
    std::vector<Node> next;
    for (std::size_t i = 0; i < level.size(); ++i) {
      auto state = TakeProperty(c, states[i]);
      std::size_t top = level[i].top;
      bool hasState = state.Type() == a.WM_STATE;
      if (hasState && !found[top]) {
        found[top] = level[i].window;
        auto value = state.FirstLong();
        foundState[top] = value ? static_cast<int>(*value) : kStateUnknown;
      }
      if (!descend) continue;
      auto kids = TreeChildren(c, trees[i]);
      if (found[top] || hasState) continue;
      for (xcb_window_t kid : kids) next.push_back({top, kid});
    }
    // A client found at this depth ends the search below its top-level window.
    std::erase_if(next, [&](const Node& n) { return found[n.top].has_value(); });
    level = std::move(next);
  }
  std::vector<xcb_window_t> out(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) out[i] = found[i].value_or(frames[i]);
  if (states) *states = std::move(foundState);
  return out;
}

namespace {


// Which root child holds each client the window manager lists: parents are followed up to
// the root, one batch per level. Far fewer requests than searching every frame's subtree.
std::map<xcb_window_t, xcb_window_t> ListedClientsByTop(Connection& conn, const std::vector<uint32_t>& listed,
                                                        const std::vector<xcb_window_t>& rootChildren) {
  xcb_connection_t* c = conn.Raw();
  std::set<xcb_window_t> tops(rootChildren.begin(), rootChildren.end());
  std::map<xcb_window_t, xcb_window_t> clientOf;
  struct Climb {
    xcb_window_t client, window;
  };
  std::vector<Climb> climbing;
  for (uint32_t w : listed) climbing.push_back({w, w});
  for (int depth = 0; depth <= kMaxClientDepth && !climbing.empty(); ++depth) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    for (const Climb& k : climbing) cookies.push_back(xcb_query_tree_unchecked(c, k.window));
    conn.CountRoundTrip();
    std::vector<Climb> next;
    for (std::size_t i = 0; i < climbing.size(); ++i) {
      Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookies[i], nullptr));
      if (!reply) continue;  // gone since the list was written
      if (reply->parent == conn.Root()) {
        if (tops.count(climbing[i].window)) clientOf.emplace(climbing[i].window, climbing[i].client);
      } else if (tops.count(reply->parent)) {
        clientOf.emplace(reply->parent, climbing[i].client);
      } else {
        next.push_back({climbing[i].client, reply->parent});
      }
    }
    climbing = std::move(next);
  }
  return clientOf;
}

}  // namespace

std::vector<xcb_window_t> TopLevels(Connection& conn, FrameCache* cache, std::vector<int>* states, TreeSeen* seen) {
  xcb_connection_t* c = conn.Raw();
  const Atoms& a = conn.A();
  auto tree = xcb_query_tree_unchecked(c, conn.Root());
  auto list = RequestProperty(c, conn.Root(), a._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 0, kMaxClientListLongs);
  auto check = RequestProperty(c, conn.Root(), a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
  conn.CountRoundTrip();
  auto children = TreeChildren(c, tree);
  if (seen) {
    seen->sequence = tree.sequence;
    seen->bottomUp = children;
    seen->listedAs.clear();
  }
  auto listReply = TakeProperty(c, list);
  auto checkReply = TakeProperty(c, check);
  std::reverse(children.begin(), children.end());  // read top to bottom
  auto listed = listReply.Longs();
  // The manager's check window is its own, not a program's. The root's property outlives a
  // manager that died, and its id may have been reused since: the window must point to
  // itself. Asked now, read after the next batch, which costs no round trip of its own.
  xcb_window_t checkWindow = XCB_WINDOW_NONE;
  xcb_get_property_cookie_t checkSelf{};
  if (auto v = checkReply.FirstLong(); v && *v != XCB_WINDOW_NONE) {
    checkWindow = *v;
    checkSelf = RequestProperty(c, checkWindow, a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
  }

  // Remembered frames first: a frame holds its client for as long as it is managed. A
  // frame claimed twice, or a client found again elsewhere, means ids were reused, and
  // those clients are looked up afresh.
  std::set<xcb_window_t> tops(children.begin(), children.end());
  std::map<xcb_window_t, xcb_window_t> clientOf;  // root child -> client
  std::map<xcb_window_t, xcb_window_t> topOf;     // client -> root child
  std::vector<uint32_t> fresh;
  std::map<xcb_window_t, int> claims;
  for (uint32_t client : listed) {
    auto it = cache ? cache->find(client) : FrameCache::iterator{};
    if (cache && it != cache->end() && tops.count(it->second)) {
      topOf[client] = it->second;
      ++claims[it->second];
    } else {
      fresh.push_back(client);
    }
  }
  for (auto it = topOf.begin(); it != topOf.end();) {
    if (claims[it->second] > 1) {
      fresh.push_back(it->first);
      it = topOf.erase(it);
    } else {
      clientOf[it->second] = it->first;
      ++it;
    }
  }
  // Looks the clients up through their parents; a remembered client found to have lost
  // its frame to another one is looked up too.
  auto settle = [&](std::vector<uint32_t> clients) {
    for (int pass = 0; pass < 2 && !clients.empty(); ++pass) {
      std::vector<uint32_t> displaced;
      for (auto [top, client] : ListedClientsByTop(conn, clients, children)) {
        if (auto old = clientOf.find(top); old != clientOf.end() && old->second != client) {
          displaced.push_back(old->second);
          topOf.erase(old->second);
        }
        if (auto old = topOf.find(client); old != topOf.end()) clientOf.erase(old->second);
        clientOf[top] = client;
        topOf[client] = top;
      }
      clients = std::move(displaced);
    }
  };
  if (!fresh.empty()) settle(fresh);

  // Root children without a listed client (unmanaged, withdrawn, override-redirect, or a
  // manager without a client list) are searched the long way.
  std::vector<xcb_window_t> rest;
  for (xcb_window_t w : children)
    if (!clientOf.count(w)) rest.push_back(w);
  std::vector<int> restStates;
  auto restClients = ClientsOf(conn, rest, &restStates);
  std::vector<uint32_t> suspects;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    xcb_window_t found = restClients[i];
    if (found != rest[i] && topOf.count(found)) suspects.push_back(found);
    clientOf[rest[i]] = found;
  }
  if (!suspects.empty()) {
    for (uint32_t client : suspects) clientOf[topOf[client]] = topOf[client];
    settle(suspects);
  }
  if (cache) {
    cache->clear();
    for (uint32_t client : listed)
      if (auto it = topOf.find(client); it != topOf.end()) (*cache)[client] = it->second;
  }
  // Every window the manager's own client created (its check window, bars, edges, frames
  // left without a client) is the manager's, not a program's: the creating client is the
  // id's resource base. The check window must point to itself: the root's property
  // outlives a manager that died, and its id may have been reused since.
  std::optional<uint32_t> managerBase;
  if (checkWindow != XCB_WINDOW_NONE) {
    if (TakeProperty(c, checkSelf).FirstLong() == checkWindow) managerBase = checkWindow & ClientBits(c);
  }
  std::unordered_map<xcb_window_t, int> restState;
  for (std::size_t i = 0; i < rest.size(); ++i) restState.emplace(restClients[i], restStates[i]);
  if (states) states->clear();
  std::vector<xcb_window_t> out;
  out.reserve(children.size());
  for (xcb_window_t top : children) {
    xcb_window_t w = clientOf[top];
    const bool managers = managerBase && (w & ClientBits(c)) == *managerBase;
    if (seen) seen->listedAs[top] = managers ? xcb_window_t{XCB_WINDOW_NONE} : w;
    if (managers) continue;
    out.push_back(w);
    if (!states) continue;
    auto known = restState.find(w);
    states->push_back(topOf.count(w) ? kListedClient : known != restState.end() ? known->second : kStateUnknown);
  }
  return out;
}

std::vector<RawFacts> FetchFacts(Connection& conn, std::span<const Handle> handles, unsigned fields,
                                 std::span<const int> known, FactCache* cache) {
  if (fields & kPath) fields |= kPid;
  auto knownOf = [&](std::size_t i) { return i < known.size() ? known[i] : kStateUnknown; };
  // Without a cache every window's answers live for this call only.
  std::vector<KnownWindow> scratch(handles.size());
  std::vector<KnownWindow*> kws(handles.size());
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (!cache || !handles[i]) {
      kws[i] = &scratch[i];
      continue;
    }
    kws[i] = &cache->Entry(handles[i]);
    if (!kws[i]->selected) {
      FactCache::Select(conn.Raw(), handles[i]);
      kws[i]->selected = true;
    }
  }
  std::vector<Handle> unknownPids;
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (kws[i]->clientPid < 0) unknownPids.push_back(handles[i]);
  std::vector<Cookies> cookies;
  cookies.reserve(handles.size());
  ClientIdsRequest clientIds = (fields & kPid) ? SendClientIds(conn, unknownPids) : ClientIdsRequest{};
  bool anySent = clientIds.sent;
  // Which desktop is shown tells whether a window off it is minimised: read in the same batch.
  const bool desktops = (fields & kVisible) && !handles.empty();
  xcb_get_property_cookie_t current{};
  if (desktops) {
    current = RequestProperty(conn.Raw(), conn.Root(), conn.A()._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 0, 1);
    anySent = true;
  }
  for (std::size_t i = 0; i < handles.size(); ++i) {
    cookies.push_back(handles[i] ? Send(conn, handles[i], fields, knownOf(i), *kws[i]) : Cookies{});
    const Cookies& k = cookies.back();
    for (bool asked : k.asked) anySent = anySent || asked;
    anySent = anySent || k.attrs || k.geometry || k.origin;
  }
  if (anySent) conn.CountRoundTrip();
  std::vector<RawFacts> out(handles.size());
  std::vector<FallbackCookies> more(handles.size());
  uint32_t shown = kAllDesktops;
  if (desktops) shown = TakeProperty(conn.Raw(), current).FirstLong().value_or(kAllDesktops);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    out[i].handle = handles[i];
    out[i].currentDesktop = shown;
    if (handles[i] == 0) continue;
    more[i] = Receive(conn, cookies[i], fields, knownOf(i), *kws[i], out[i]);
  }
  if (fields & kPid) {
    auto pids = ReceiveClientIds(conn, clientIds);
    uint32_t bits = ClientBits(conn.Raw());
    for (std::size_t i = 0; i < handles.size(); ++i) {
      if (!out[i].exists) continue;
      if (kws[i]->clientPid < 0) kws[i]->clientPid = pids[handles[i] & bits];
      out[i].pid = kws[i]->clientPid;
      more[i].netPid = out[i].pid == 0;
    }
  }
  bool anyMore = false, checkFrames = false;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (out[i].exists && SendFallbacks(conn, handles[i], *kws[i], more[i])) anyMore = true;
    checkFrames = checkFrames || (out[i].exists && (more[i].checkFrame || more[i].checkListed));
  }
  xcb_get_property_cookie_t clientList{};
  if (checkFrames)
    clientList = RequestProperty(conn.Raw(), conn.Root(), conn.A()._NET_CLIENT_LIST, XCB_ATOM_WINDOW, 0, kMaxClientListLongs);
  if (anyMore) conn.CountRoundTrip();
  // Which of these windows the manager lists: one pass over its list, no set of all of it.
  std::set<xcb_window_t> listed;
  if (checkFrames) {
    const std::set<xcb_window_t> asked(handles.begin(), handles.end());
    auto list = TakeProperty(conn.Raw(), clientList);
    for (uint32_t w : list.Longs())
      if (asked.count(w)) listed.insert(w);
  }
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (out[i].exists) ReceiveFallbacks(conn, more[i], listed, *kws[i], out[i]);
  if (cache)
    for (std::size_t i = 0; i < handles.size(); ++i)
      if (handles[i] && !out[i].exists) cache->Forget(handles[i]);
  if (fields & kPath) {
    ExePathCache paths;
    for (RawFacts& f : out)
      if (f.pid > 0) f.path = paths.PathOf(f.pid);
  }
  return out;
}

}  // namespace tess::x11
