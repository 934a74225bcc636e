// The KWin and wlroots entries of the backend choice, beside the other desktops' rows.
#include <gtest/gtest.h>

#include <map>

#include "winsys/BackendChoice.h"

namespace tess {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
// A missing name reads as an empty string.
EnvLookup From(std::map<std::string, std::string> env) {
  return [env](const std::string& name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
  };
}

TEST(BackendChoiceKWin, KWinOnTheBusOrAKdeSessionGetsKWinAndTheWlrGlobalTheWlrootsBackend) {
  struct Row {
    const char* what;
    std::map<std::string, std::string> env;
    bool wlr, kwin;
    BackendKind kind;
  };
  // Where both probes answer true, KWin wins over wlroots on Wayland, and neither counts in an X11
  // session. The sway socket and the forced name win even though the KWin probe would say yes.
  const Row rows[] = {
      {"KWin on the bus, no KDE marks", {{"WAYLAND_DISPLAY", "w"}}, false, true, BackendKind::KWin},
      {"KWin on the bus beats the wlr global", {{"WAYLAND_DISPLAY", "w"}}, true, true, BackendKind::KWin},
      {"sway's socket beats KWin on the bus", {{"WAYLAND_DISPLAY", "w"}, {"SWAYSOCK", "/s"}}, false, true,
       BackendKind::Sway},
      {"the wlr global alone", {{"WAYLAND_DISPLAY", "w"}}, true, false, BackendKind::Wlroots},
      {"an X11 session never asks the bus", {{"DISPLAY", ":0"}}, true, true, BackendKind::X11},
      {"forced wlroots", {{"WAYLAND_DISPLAY", "w"}, {"TESSELLON_BACKEND", "wlroots"}}, false, true,
       BackendKind::Wlroots},
  };
  for (const Row& r : rows) {
    // Fresh for each row, so the flag shows whether this choice alone called the KWin probe.
    bool askedBus = false;
    BackendChoice c = ChooseBackend(From(r.env), [&] { return r.wlr; }, [&] {
      askedBus = true;
      return r.kwin;
    });
    EXPECT_EQ(c.kind, r.kind) << r.what;
    // Other rows do not check the flag, since a forced backend or a sway socket may settle the
    // choice without the bus.
    if (r.kind == BackendKind::X11) {
      EXPECT_FALSE(askedBus) << r.what;
    } else {
      EXPECT_EQ(c.qtPlatform, "wayland") << r.what;
    }
  }
}

}  // namespace
}  // namespace tess
