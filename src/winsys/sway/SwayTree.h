// The windows in a get_tree reply, as the facade sees them. A plain function of the JSON,
// so that the reading is tested on stored replies without a compositor.
#pragma once

#include <QJsonObject>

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
  bool focused = false;
  std::string workspace;
  std::string output;
};

// Every window, most recently focused first (sway keeps no stacking order across
// workspaces: the focus order stands in for it, and a new window is focused).
std::vector<TreeWindow> WindowsInTree(const QJsonObject& root);

// The outputs in the tree with their rectangles, the focused one first.
std::vector<Monitor> OutputsInTree(const QJsonObject& root);

}  // namespace tess::sway
