// Which backend serves the session the program starts in: a plain function of the
// environment, so that every kind of session is one row of a table test.
#pragma once

#include <functional>
#include <string>

namespace tess {

enum class BackendKind { Refused, X11, Sway, KWin, Wlroots, Fake };

struct BackendChoice {
  BackendKind kind = BackendKind::Refused;
  // Qt's platform plugin for the program's own windows: "wayland" beside a Wayland backend,
  // "xcb" beside X11, empty for the fake (Qt decides).
  std::string qtPlatform;
  // X11 on XWayland under a compositor no backend serves: the status bar says so.
  std::string notice;
  // kind Refused: the one line printed before the program ends with status 1.
  std::string error;
};

// The value of an environment variable, empty when unset.
using EnvLookup = std::function<std::string(const std::string& name)>;
EnvLookup ProcessEnvironment();

// hasWlrToplevels: whether the compositor offers the wlroots foreign-toplevel interface;
// asked only in a Wayland session that no other backend claims (it needs a connection).
// kwinOnBus: whether org.kde.KWin is on the session bus, asked in a Wayland session that is
// neither sway's nor marked KDE (KWin started by hand or by another session manager).
BackendChoice ChooseBackend(const EnvLookup& env,
                            const std::function<bool()>& hasWlrToplevels = {},
                            const std::function<bool()>& kwinOnBus = {});

// X11 on XWayland with the notice, or the refusal when there is no XWayland display: for a
// Wayland compositor no backend serves.
BackendChoice XWaylandFallback(const EnvLookup& env);

}  // namespace tess
