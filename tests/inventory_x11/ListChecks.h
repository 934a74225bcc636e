// What the window list tests on a real desktop ask of other programs (xdotool, xprop) and of
// the lists, so that a line is checked against the desktop rather than against our backend.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "inventory/Core.h"
#include "support/XClients.h"

namespace tess::test {

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The windows whose name is exactly `title`, as xdotool finds them.
inline std::vector<Handle> WindowsNamed(const std::string& title) {
  std::vector<Handle> ids;
  std::string out = Output("xdotool search --name '^" + title + "$' 2>/dev/null");
  for (std::size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    ids.push_back(static_cast<Handle>(std::stoul(out.substr(at, nl - at))));
  return ids;
}

// The class part of WM_CLASS, as xprop reads it.
inline std::string WmClass(Handle h) {
  std::string out = XProp(h, "WM_CLASS");
  auto last = out.rfind('"');
  auto first = last == std::string::npos || last == 0 ? std::string::npos : out.rfind('"', last - 1);
  return first == std::string::npos ? std::string() : out.substr(first + 1, last - first - 1);
}

// The line of lvMain with this title, if listed.
inline std::optional<int> LineOf(const Core& core, const std::string& title) {
  for (int i = 0; i < core.lvMain.Count(); ++i)
    if (core.lvMain.Item(i).text == title) return i;
  return std::nullopt;
}
inline std::optional<int> LineOf(const Core& core, Handle h) {
  for (int i = 0; i < core.lvMain.Count(); ++i)
    if (core.lvMain.Item(i).handle == std::to_string(h)) return i;
  return std::nullopt;
}

struct Counts {
  int visible = -1, hidden = -1, total = -1;
  bool operator==(const Counts&) const = default;
};

inline std::string CountsLine(const Counts& c) {
  return "Visible windows (" + std::to_string(c.visible) + "), hidden windows (" +
         std::to_string(c.hidden) + "), total windows (" + std::to_string(c.total) + ").";
}

// The numbers of the status bar's counts line; all -1 when the text is not exactly that line.
inline Counts ParseCounts(const std::string& line) {
  Counts c;
  if (std::sscanf(line.c_str(), "Visible windows (%d), hidden windows (%d), total windows (%d)",
                  &c.visible, &c.hidden, &c.total) != 3 || CountsLine(c) != line)
    return Counts{};
  return c;
}

}  // namespace tess::test
