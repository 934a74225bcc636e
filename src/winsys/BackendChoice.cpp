/*
 * Picks the backend from environment variables and two optional probes. ChooseBackend obeys a
 * forced name first, takes X11 when nothing points to Wayland, then tries Sway, KWin and wlroots
 * in turn before XWayland. The outcome is a kind with its Qt platform, or Refused with an error
 * text.
 */
#include "winsys/BackendChoice.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "winsys/TextMarks.h"

namespace tess {

namespace {

// Names match exactly, case included. A new kind also needs its case in QtPlatformFor and its name
// in the error text of Forced.
constexpr std::array<std::pair<BackendKind, const char*>, 5> kNames{{
    {BackendKind::X11, "x11"},
    {BackendKind::Sway, "sway"},
    {BackendKind::KWin, "kwin"},
    {BackendKind::Wlroots, "wlroots"},
    {BackendKind::Fake, "fake"},
}};

const char* QtPlatformFor(BackendKind kind) {
  switch (kind) {
    case BackendKind::X11: return "xcb";
    case BackendKind::Sway:
    case BackendKind::KWin:
    case BackendKind::Wlroots: return "wayland";
    default: return "";
  }
}

BackendChoice Chosen(BackendKind kind) { return {kind, QtPlatformFor(kind), "", ""}; }

// Compares whole entries of a colon-separated list: in "ubuntu:KDE" the entry at 0 to 6 fails and
// the one at 7 to 10 matches "KDE", whereas "KDE2" would not.
bool Contains(const std::string& list, const std::string& item) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (list.compare(start, end - start, item) == 0) return true;
    start = end + 1;
  }
  return false;
}

BackendChoice Forced(const std::string& name) {
  for (const auto& [kind, known] : kNames)
    if (name == known) return Chosen(kind);
  // The kind keeps its default, Refused, so a misspelt name never falls back to detection.
  BackendChoice refused;
  refused.error = "tessellon95: TESSELLON_BACKEND=\"" + name +
                  "\" is not one of x11, sway, kwin, wlroots, fake";
  return refused;
}

bool IsKde(const EnvLookup& env) {
  return Contains(env("XDG_CURRENT_DESKTOP"), "KDE") || !env("KDE_SESSION_VERSION").empty();
}

}  // namespace

// A compositor that lets no client manage its windows: its X11 programs, through XWayland.
BackendChoice XWaylandFallback(const EnvLookup& env) {
  if (env("DISPLAY").empty()) {
    BackendChoice refused;
    refused.error =
        "tessellon95: this Wayland desktop lets no program manage its windows, and there is no "
        "XWayland display (DISPLAY is not set)";
    return refused;
  }
  BackendChoice x11 = Chosen(BackendKind::X11);
  x11.notice = TESS_TRANSLATE_NOOP("tess::BackendChoice",
                                   "Only X11 programs' windows are listed: this Wayland desktop lets no program "
                                   "manage the others");
  return x11;
}

EnvLookup ProcessEnvironment() {
  return [](const std::string& name) {
    // getenv gives null for an unset variable, from which a std::string must not be built.
    const char* value = std::getenv(name.c_str());
    return std::string(value ? value : "");
  };
}

BackendChoice ChooseBackend(const EnvLookup& env, const std::function<bool()>& hasWlrToplevels,
                            const std::function<bool()>& kwinOnBus) {
  // An empty value counts as unset; a forced name skips the session checks and both probes.
  if (const std::string forced = env("TESSELLON_BACKEND"); !forced.empty()) return Forced(forced);
  const bool wayland = !env("WAYLAND_DISPLAY").empty() || env("XDG_SESSION_TYPE") == "wayland";
  if (!wayland) return Chosen(BackendKind::X11);
  // Reached only in a Wayland session, so a SWAYSOCK set under X11 has no effect.
  if (!env("SWAYSOCK").empty()) return Chosen(BackendKind::Sway);
  if (IsKde(env) || (kwinOnBus && kwinOnBus())) return Chosen(BackendKind::KWin);
  if (hasWlrToplevels && hasWlrToplevels()) return Chosen(BackendKind::Wlroots);
  return XWaylandFallback(env);
}

}  // namespace tess
