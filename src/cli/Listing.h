// The windows the command line lists and acts on: the titled top-level windows of other
// programs, as the main list shows them, with their state, outer rectangle and head.
#pragma once

#include <string>
#include <vector>

#include "cli/Request.h"
#include "winsys/WindowSystem.h"

namespace tess::cli {

struct ListedWindow {
  Handle handle = 0;
  std::string title;
  std::string className;
  std::string path;
  int pid = 0;
  std::string state;  // "normal", "minimised", "maximised" or "hidden"
  Rect rect;
  int head = 0;  // index into WindowSystem::Monitors() of the head holding most of rect
};

// One walk of the desktop; windows of `ownExecutable` (the program's own) are left out.
std::vector<ListedWindow> ListWindows(WindowSystem& ws, const std::string& ownExecutable, Which which);

// One line per window, tab-separated: handle, state, x, y, width, height, head, class,
// path, title. Control characters and backslashes are escaped, so a line stays one line.
std::string ListingText(const std::vector<ListedWindow>& windows);
// One field of such a line: backslashes, tabs, line breaks and other control characters escaped.
std::string ListingField(const std::string& text);
// A JSON array of objects with the same fields ("rect" holds x, y, width, height).
std::string ListingJson(const std::vector<ListedWindow>& windows);
// A string as a JSON string literal (quotes included).
std::string JsonString(const std::string& text);
// One window for a message: handle and title.
std::string Describe(const ListedWindow& w);

}  // namespace tess::cli
