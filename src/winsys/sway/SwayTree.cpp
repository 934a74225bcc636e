/*
 * Reads sway's layout tree into flat lists of windows, workspaces and outputs, keeping no state of
 * its own. WindowsInTree walks the tree once, carrying the enclosing output, workspace and
 * floating state down in a Place and giving each window a focus rank, then sorts by rank and fills
 * in desktops from WorkspacesInTree. ReadShown needs a Workspaces that already holds the
 * numbering, since it maps names and numbers through DesktopOf. Missing JSON keys read as Qt's
 * defaults, such as 0, false or empty.
 */
#include "winsys/sway/SwayTree.h"

#include <QJsonArray>

#include <algorithm>

namespace tess::sway {

namespace {

Rect RectOf(const QJsonValue& v) {
  const QJsonObject r = v.toObject();
  return Rect::FromSize(r["x"].toInt(), r["y"].toInt(), r["width"].toInt(), r["height"].toInt());
}

// A workspace's number, -1 when its name has none.
int NumOf(const QJsonObject& workspace) {
  return workspace["num"].isDouble() ? workspace["num"].toInt() : -1;
}

// What a node inherits from its ancestors. Walk takes it by value, so a change made for one branch
// does not reach its siblings.
struct Place {
  Rect outputRect;
  std::string workspace;
  int workspaceNum = -1;
  std::string output;
  bool scratchpad = false;
  bool floating = false;
};

// Split containers have the same types as windows, so a node counts as a window only with a
// positive pid and no children of either kind.
bool IsWindow(const QJsonObject& node) {
  const QString type = node["type"].toString();
  return (type == "con" || type == "floating_con") && !node["pid"].isNull() &&
         node["pid"].toInt() > 0 && node["nodes"].toArray().isEmpty() &&
         node["floating_nodes"].toArray().isEmpty();
}

TreeWindow WindowOf(const QJsonObject& node, const Place& place) {
  TreeWindow w;
  w.id = static_cast<Handle>(node["id"].toInteger());
  w.title = node["name"].toString().toStdString();
  const QJsonValue appId = node["app_id"];
  w.className = appId.isString() ? appId.toString().toStdString()
                                 : node["window_properties"].toObject()["class"].toString().toStdString();
  w.pid = node["pid"].toInt();
  const Rect content = RectOf(node["rect"]);
  const int deco = RectOf(node["deco_rect"]).Height();
  // The title bar is added above the content: a rect at y 50 with a deco_rect 20 high gives top 30
  // and the same bottom.
  w.outer = {content.left, content.top - deco, content.right, content.bottom};
  const Rect drawn = RectOf(node["geometry"]);
  w.clientWidth = drawn.Width();
  w.clientHeight = drawn.Height();
  w.floating = place.floating || node["type"].toString() == "floating_con";
  w.scratchpad = place.scratchpad;
  w.fullscreen = node["fullscreen_mode"].toInt() != 0;
  // A full-screen window covers its output, whatever size its client has drawn so far.
  if (w.fullscreen && !place.scratchpad && place.outputRect.Width() > 0) w.outer = place.outputRect;
  w.sticky = w.floating && node["sticky"].toBool();
  w.focused = node["focused"].toBool();
  w.workspace = place.workspace;
  w.workspaceNum = place.workspaceNum;
  w.output = place.output;
  return w;
}

std::vector<QJsonObject> Children(const QJsonObject& node, const char* key) {
  std::vector<QJsonObject> kids;
  for (const QJsonValue& v : node[key].toArray()) kids.push_back(v.toObject());
  return kids;
}

// Walks the tree; a window's rank is the position of its branch in each level's focus list,
// read as digits, so the most recently focused window comes first on the whole desktop.
void Walk(const QJsonObject& node, Place place, double rank, double scale,
          std::vector<std::pair<double, TreeWindow>>& out) {
  const QString type = node["type"].toString();
  if (type == "output") {
    place.output = node["name"].toString().toStdString();
    place.outputRect = RectOf(node["rect"]);
  }
  if (type == "workspace") {
    place.workspace = node["name"].toString().toStdString();
    place.workspaceNum = NumOf(node);
    place.scratchpad = place.workspace == "__i3_scratch";
  }
  if (IsWindow(node)) {
    out.emplace_back(rank, WindowOf(node, place));
    return;
  }
  // Floating and tiled children share one focus list.
  std::vector<std::pair<QJsonObject, bool>> kids;
  for (const auto& k : Children(node, "nodes")) kids.emplace_back(k, false);
  for (const auto& k : Children(node, "floating_nodes")) kids.emplace_back(k, true);
  std::vector<qint64> focus;
  for (const QJsonValue& v : node["focus"].toArray()) focus.push_back(v.toInteger());
  auto rankOf = [&](const QJsonObject& o) {
    auto it = std::find(focus.begin(), focus.end(), o["id"].toInteger());
    // A child absent from the focus list ranks behind all the listed ones.
    return it == focus.end() ? focus.size() : static_cast<std::size_t>(it - focus.begin());
  };
  // The divisor exceeds the largest multiple used, focus.size() + 1, so a listed child's whole
  // subtree ranks before the next sibling. With two children, both in the focus list, and scale 1,
  // step is 1/6: they rank at 1/6 and 2/6, and everything below the first stays under 2/6.
  const double step = scale / static_cast<double>(kids.size() + focus.size() + 2);
  for (const auto& [kid, floating] : kids) {
    Place childPlace = place;
    childPlace.floating = place.floating || floating;
    const double r = rank + step * static_cast<double>(rankOf(kid) + 1);
    Walk(kid, childPlace, r, step, out);
  }
}

}  // namespace

std::vector<TreeWindow> WindowsInTree(const QJsonObject& root) {
  std::vector<std::pair<double, TreeWindow>> ranked;
  Walk(root, {}, 0.0, 1.0, ranked);
  // Equal ranks, as for siblings missing from the focus list, keep their tree order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const Workspaces desktops = WorkspacesInTree(root);
  std::vector<TreeWindow> windows;
  windows.reserve(ranked.size());
  for (auto& [rank, w] : ranked) {
    // Scratchpad and sticky windows keep the default, kAllDesktops.
    if (!w.scratchpad && !w.sticky) w.desktop = desktops.DesktopOf(w.workspace, w.workspaceNum);
    windows.push_back(std::move(w));
  }
  return windows;
}

// Numbers below 1 go through the name list, as WorkspacesInTree files them there. With numbered at
// 10, workspace number 3 is desktop 2 and the second unnamed one is desktop 11; an unknown name
// gives kAllDesktops.
std::uint32_t Workspaces::DesktopOf(const std::string& name, int num) const {
  if (num >= 1) return static_cast<std::uint32_t>(num - 1);
  auto it = std::find(unnamed.begin(), unnamed.end(), name);
  return it == unnamed.end() ? kAllDesktops : numbered + static_cast<std::uint32_t>(it - unnamed.begin());
}

void ReadShown(const QJsonArray& reply, Workspaces& ws) {
  ws.shown.clear();
  for (const QJsonValue& v : reply) {
    const QJsonObject w = v.toObject();
    if (!w["visible"].toBool() && !w["focused"].toBool()) continue;
    const std::uint32_t d = ws.DesktopOf(w["name"].toString().toStdString(), NumOf(w));
    ws.shown.push_back(d);
    // current keeps its earlier value when the focused workspace is not in the numbering.
    if (w["focused"].toBool() && d != kAllDesktops) ws.current = d;
  }
}

Workspaces WorkspacesInTree(const QJsonObject& root) {
  Workspaces ws;
  for (const QJsonObject& out : Children(root, "nodes")) {
    if (out["name"].toString() == "__i3") continue;
    for (const QJsonObject& w : Children(out, "nodes")) {
      const int num = NumOf(w);
      // A workspace numbered 12 raises the count from 10 to 12, and the unnamed ones then start at
      // desktop 12.
      if (num >= 1) ws.numbered = std::max(ws.numbered, static_cast<std::uint32_t>(num));
      else ws.unnamed.push_back(w["name"].toString().toStdString());
    }
  }
  return ws;
}

std::vector<Monitor> OutputsInTree(const QJsonObject& root) {
  std::vector<Monitor> heads;
  std::vector<qint64> focus;
  for (const QJsonValue& v : root["focus"].toArray()) focus.push_back(v.toInteger());
  const qint64 focused = focus.empty() ? -1 : focus.front();
  for (const QJsonValue& v : root["nodes"].toArray()) {
    const QJsonObject out = v.toObject();
    if (out["name"].toString() == "__i3") continue;
    const bool first = out["id"].toInteger() == focused;
    Monitor m{RectOf(out["rect"]), first};
    if (first) heads.insert(heads.begin(), m);
    else heads.push_back(m);
  }
  // With an empty focus list no output was marked above, so the first one listed becomes primary.
  if (!heads.empty() && focused < 0) heads.front().primary = true;
  return heads;
}

}  // namespace tess::sway
