// What passes between the program and its script inside KWin (link.js): the script's reports
// of the windows, and the commands the program hands it in answer to Poll. JSON both ways;
// nothing a window's title holds can change what a command does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/WindowSystem.h"

namespace tess::kwin {

struct LinkWindow {
  std::string id;  // KWin's internalId
  std::string title;
  std::string className;
  int pid = 0;
  Rect rect;       // the frame geometry
  bool minimised = false;
  int maxMode = 0; // 0 none, 1 vertical, 2 horizontal, 3 both
  bool above = false;
  bool below = false;
  bool fullScreen = false;
  bool hidden = false;  // hidden by this program's link
  long stack = 0;       // KWin's stacking order: higher is nearer the top
  int desktop = -1;     // its virtual desktop from 0; -1 on every desktop
  bool shaded = false;
  int maxWidth = 0;     // the largest frame the client takes; 0: any
  int maxHeight = 0;
  friend bool operator==(const LinkWindow&, const LinkWindow&) = default;
};

struct LinkReport {
  bool full = false;       // every window: those not named have gone
  uint64_t done = 0;       // the last command the script has run
  std::vector<LinkWindow> windows;
  std::vector<std::string> gone;
  std::string active;      // the active window's id, empty when none is listed
  Rect screen;
  int desktops = 1;        // how many virtual desktops there are
  int current = 0;         // the one shown, from 0
};

// Empty for text that is not a report; titles and classes are cut as the other backends cut them.
std::optional<LinkReport> ParseReport(std::string_view json);

struct LinkCommand {
  uint64_t seq = 0;
  std::string op;  // activate, minimise, maximise, move, above, lower, close, hide, show,
                   // hold (desktop and states as `held` says), desktop (show `desktop`),
                   // report (send every window), stop (restore and unload)
  std::string id;
  bool on = false;
  Rect rect;
  int desktop = -1;   // hold, desktop: from 0; -1 every desktop
  unsigned held = 0;  // hold: WindowState flags (sticky is desktop -1)
};

std::string CommandsJson(const std::vector<LinkCommand>& commands);

struct LinkSettings {
  std::string bus;     // the program's unique name on the session bus
  std::string plugin;  // the name the script is loaded under
  int pingMs = 1000;
  int lostMs = 4000;   // no answer to Ping for this long: the program is gone
  int pollRetryMs = 20000;
};

inline constexpr const char* kLinkPath = "/org/tessellon95/KWinLink";
inline constexpr const char* kLinkInterface = "org.tessellon95.KWinLink";

// link.js with its settings filled in.
std::string ScriptText(const LinkSettings& settings);
// The script as shipped, before the settings are filled in.
std::string_view ScriptTemplate();

}  // namespace tess::kwin
