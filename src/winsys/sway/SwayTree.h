// The windows in a get_tree reply, as the facade sees them. A plain function of the JSON,
// so that the reading is tested on stored replies without a compositor.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess::sway {

struct TreeWindow {
  Handle id = 0;            // the container's id
  std::string title;        // "name"
  std::string className;    // "app_id", or the X11 class of an XWayland window
  int pid = 0;
  Rect outer;               // "rect" with the title bar ("deco_rect") above it
  int clientWidth = 0;      // the size the client drew ("geometry")
  int clientHeight = 0;
  bool floating = false;
  bool scratchpad = false;  // hidden: on the scratchpad and not shown
  bool fullscreen = false;
  bool sticky = false;      // floating on every workspace of its output
  bool focused = false;
  std::string workspace;
  int workspaceNum = -1;    // the workspace's number, -1 when its name has none
  std::string output;
  std::uint32_t desktop = kAllDesktops;  // as Workspaces numbers it; every one when sticky
};

// Workspaces as the facade's desktops. The workspace numbered N is desktop N-1, whether it
// exists yet or not (sway makes a workspace when a window is moved to it and drops an empty
// one when it is left); there are at least ten, as far as sway's own keys reach. Workspaces
// whose name has no number follow the numbered ones, in the order sway lists them.
struct Workspaces {
  std::uint32_t numbered = 10;
  std::vector<std::string> unnamed;  // the names without a number, in sway's order
  std::uint32_t current = 0;         // the desktop of the focused workspace
  std::vector<std::uint32_t> shown;  // the desktops an output shows, the focused one's too
  std::uint32_t Count() const { return numbered + static_cast<std::uint32_t>(unnamed.size()); }
  std::uint32_t DesktopOf(const std::string& name, int num) const;
};

// The numbering from the tree; `current` and `shown` from a get_workspaces reply (the tree
// tells neither: its focus lists also hold workspaces sway has just made).
Workspaces WorkspacesInTree(const QJsonObject& root);
void ReadShown(const QJsonArray& getWorkspaces, Workspaces& ws);

// Every window, most recently focused first (sway keeps no stacking order across
// workspaces: the focus order stands in for it, and a new window is focused).
std::vector<TreeWindow> WindowsInTree(const QJsonObject& root);

// The outputs in the tree with their rectangles, the focused one first.
std::vector<Monitor> OutputsInTree(const QJsonObject& root);

}  // namespace tess::sway
