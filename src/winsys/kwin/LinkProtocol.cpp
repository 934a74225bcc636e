/*
 * Turns the script's JSON reports into LinkReport values, and the program's commands and settings
 * into JSON. Reading is lenient inside a report: a field that is missing or has the wrong type
 * takes a default, so one bad field does not lose the rest; only text that is not a JSON object is
 * refused. Writing replaces invalid UTF-8 instead of throwing. No state is kept between calls.
 */
#include "winsys/kwin/LinkProtocol.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "winsys/TextDecode.h"

namespace tess::kwin {

namespace {

using nlohmann::json;

// Clamps before the cast, since converting a double outside int's range is undefined: 5e9 becomes
// 1000000000, while 2.7 becomes 2. At these bounds the sum of a position and a size still fits a
// 32-bit int.
int Int(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return 0;
  double v = it->get<double>();
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

bool Bool(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::string Text(const json& j, const char* key, std::size_t maxBytes) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return {};
  return DecodeText(it->get_ref<const std::string&>(), TextEncoding::Utf8, maxBytes);
}

Rect Geometry(const json& j) {
  if (!j.is_object()) return {};
  return Rect::FromSize(Int(j, "x"), Int(j, "y"), Int(j, "w"), Int(j, "h"));
}

LinkWindow Window(const json& j) {
  LinkWindow w;
  w.id = Text(j, "id", 200);
  w.title = Text(j, "title", kMaxTitleBytes);
  w.className = Text(j, "cls", kMaxClassBytes);
  w.pid = std::max(0, Int(j, "pid"));
  w.rect = Geometry(j);
  w.minimised = Bool(j, "min");
  w.maxMode = Int(j, "max") & 3;
  w.above = Bool(j, "above");
  w.below = Bool(j, "below");
  w.fullScreen = Bool(j, "full");
  w.hidden = Bool(j, "hidden");
  w.stack = Int(j, "stack");
  // Int gives 0 for a missing key, which would mean the first desktop, so absence is tested apart
  // and becomes -1, every desktop.
  w.desktop = j.contains("desk") ? std::max(-1, Int(j, "desk")) : -1;
  w.shaded = Bool(j, "shade");
  w.maxWidth = std::max(0, Int(j, "maxw"));
  w.maxHeight = std::max(0, Int(j, "maxh"));
  return w;
}

}  // namespace

std::optional<LinkReport> ParseReport(std::string_view text) {
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  LinkReport r;
  r.full = Bool(j, "full");
  r.done = static_cast<uint64_t>(std::max(0, Int(j, "done")));
  r.active = Text(j, "active", 200);
  if (auto s = j.find("screen"); s != j.end()) r.screen = Geometry(*s);
  r.desktops = std::max(1, Int(j, "desktops"));
  r.current = std::max(0, Int(j, "current"));
  if (auto ws = j.find("windows"); ws != j.end() && ws->is_array())
    for (const auto& w : *ws)
      if (w.is_object()) {
        LinkWindow lw = Window(w);
        // A window without an id could not be named by a later command or a gone entry, so it is
        // dropped.
        if (!lw.id.empty()) r.windows.push_back(std::move(lw));
      }
  if (auto g = j.find("gone"); g != j.end() && g->is_array())
    for (const auto& id : *g)
      if (id.is_string()) r.gone.push_back(id.get<std::string>());
  return r;
}

std::string CommandsJson(const std::vector<LinkCommand>& commands) {
  json out = json::array();
  for (const auto& c : commands) {
    json j = {{"seq", c.seq}, {"op", c.op}, {"id", c.id}, {"on", c.on}};
    if (c.op == "move")
      j.update({{"x", c.rect.left}, {"y", c.rect.top}, {"w", c.rect.Width()},
                {"h", c.rect.Height()}});
    if (c.op == "desktop" || c.op == "hold") j["desk"] = c.desktop;
    // The flags in held go out as one boolean each, so the WindowState bit values stay out of the
    // protocol.
    if (c.op == "hold")
      j.update({{"maxv", (c.held & kStateMaxVert) != 0}, {"maxh", (c.held & kStateMaxHorz) != 0},
                {"full", (c.held & kStateFullscreen) != 0}, {"shade", (c.held & kStateShaded) != 0}});
    out.push_back(std::move(j));
  }
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ScriptText(const LinkSettings& s) {
  json link = {{"bus", s.bus}, {"path", kLinkPath}, {"iface", kLinkInterface},
               {"plugin", s.plugin}, {"pingMs", s.pingMs}, {"lostMs", s.lostMs},
               {"pollRetryMs", s.pollRetryMs}};
  std::string text(ScriptTemplate());
  const std::string marker = "@LINK@";
  auto at = text.find(marker);
  // Only the first marker is replaced. The settings are dumped as pure ASCII, with other
  // characters escaped.
  if (at != std::string::npos)
    text.replace(at, marker.size(), link.dump(-1, ' ', true, json::error_handler_t::replace));
  return text;
}

}  // namespace tess::kwin
