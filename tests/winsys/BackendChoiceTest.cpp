/*
 * Checks which backend is chosen for a given environment, and how a capability set records what a
 * backend cannot do. The environment is a plain map behind a lookup function and the compositor
 * probe is a lambda, so no case depends on the desktop the tests run on. Each row of the main
 * table is one session with its expected kind, Qt platform and messages.
 */
#include "winsys/BackendChoice.h"

#include <gtest/gtest.h>

#include <map>

#include "winsys/WindowSystem.h"

namespace tess {
namespace {

using Env = std::map<std::string, std::string>;

// Unset and empty variables look the same to the chooser, as both come back as an empty string.
// The map is captured by value, so a temporary may be passed.
EnvLookup Lookup(const Env& env) {
  return [env](const std::string& name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
  };
}

// The wlrToplevels field is what the probe will answer, not a variable of the session. The notice
// field only says whether some notice is expected, not its text.
struct Row {
  const char* what;
  Env env;
  bool wlrToplevels;
  BackendKind kind;
  const char* qtPlatform;
  bool notice;
};

TEST(BackendChoiceTest, EachSessionGetsItsBackend) {
  // DISPLAY decides between the two GNOME rows: with it the choice falls back to X11 and gives a
  // notice, without it the choice is refused. SWAYSOCK counts only in a Wayland session, so a
  // leftover one beside DISPLAY alone still gives X11.
  const Row rows[] = {
      {"X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, false, BackendKind::X11,
       "xcb", false},
      {"nothing set: X11 says why it cannot open", {}, false, BackendKind::X11, "xcb", false},
      {"sway", {{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", "/run/s.sock"}, {"DISPLAY", ":1"}},
       true, BackendKind::Sway, "wayland", false},
      {"sway known by the session type alone",
       {{"XDG_SESSION_TYPE", "wayland"}, {"SWAYSOCK", "/run/s.sock"}}, false, BackendKind::Sway,
       "wayland", false},
      {"a stale SWAYSOCK in an X11 session", {{"DISPLAY", ":0"}, {"SWAYSOCK", "/run/s.sock"}},
       false, BackendKind::X11, "xcb", false},
      {"Plasma", {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, true,
       BackendKind::KWin, "wayland", false},
      {"Plasma among other names",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "foo:KDE"}}, false,
       BackendKind::KWin, "wayland", false},
      {"KDE_SESSION_VERSION", {{"WAYLAND_DISPLAY", "w"}, {"KDE_SESSION_VERSION", "6"}}, false,
       BackendKind::KWin, "wayland", false},
      {"a wlroots compositor", {{"WAYLAND_DISPLAY", "wayland-0"}}, true, BackendKind::Wlroots,
       "wayland", false},
      {"GNOME with XWayland",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"DISPLAY", ":0"}},
       false, BackendKind::X11, "xcb", true},
      {"GNOME without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, BackendKind::Refused, "",
       false},
      {"forced x11 under sway",
       {{"TESSELLON_BACKEND", "x11"}, {"WAYLAND_DISPLAY", "w"}, {"SWAYSOCK", "/s"}}, false,
       BackendKind::X11, "xcb", false},
      {"forced sway", {{"TESSELLON_BACKEND", "sway"}}, false, BackendKind::Sway, "wayland", false},
      {"forced fake", {{"TESSELLON_BACKEND", "fake"}, {"WAYLAND_DISPLAY", "w"}}, false,
       BackendKind::Fake, "", false},
      {"forced unknown", {{"TESSELLON_BACKEND", "mir"}, {"DISPLAY", ":0"}}, false,
       BackendKind::Refused, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int probes = 0;
    // No KWin probe is passed, so the Plasma rows must be recognised from the environment alone.
    const BackendChoice c = ChooseBackend(Lookup(row.env), [&] {
      ++probes;
      return row.wlrToplevels;
    });
    EXPECT_EQ(c.kind, row.kind);
    EXPECT_EQ(c.qtPlatform, row.qtPlatform);
    EXPECT_EQ(!c.notice.empty(), row.notice);
    // An error text and a refusal go together: neither may appear without the other.
    EXPECT_EQ(!c.error.empty(), c.kind == BackendKind::Refused);
    // The probe may be skipped when the environment already decides, but it must not run twice.
    EXPECT_LE(probes, 1);
  }
}

TEST(BackendChoiceTest, RefusalsSayWhatWasMissing) {
  EXPECT_NE(ChooseBackend(Lookup({{"WAYLAND_DISPLAY", "w"}})).error.find("DISPLAY is not set"),
            std::string::npos);
  // The refusal quotes the unknown name, so a mistyped setting can be seen in the message.
  EXPECT_NE(ChooseBackend(Lookup({{"TESSELLON_BACKEND", "mir"}})).error.find("\"mir\""),
            std::string::npos);
  // Without a probe a compositor that is none of the known ones is not taken for wlroots.
  EXPECT_EQ(ChooseBackend(Lookup({{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}})).kind,
            BackendKind::X11);
}

TEST(CapabilitySetTest, DeniedCapabilitiesCarryTheirReason) {
  CapabilitySet caps;
  // A new set allows what has not been denied, so a backend lists just its gaps.
  EXPECT_TRUE(caps.Has(Capability::Minimise));
  // Deny returns the set, which lets calls be chained. The empty reason given for OnTop must still
  // be reported as some non-empty text.
  caps.Deny(Capability::Minimise, "sway has no minimised state").Deny(Capability::OnTop, "");
  EXPECT_FALSE(caps.Has(Capability::Minimise));
  EXPECT_EQ(caps.Reason(Capability::Minimise), "sway has no minimised state");
  EXPECT_FALSE(caps.Has(Capability::OnTop));
  EXPECT_FALSE(caps.Reason(Capability::OnTop).empty());
  EXPECT_TRUE(caps.Has(Capability::Close));
  // Allowing again also clears the stored reason, so an old explanation cannot linger on a working
  // capability.
  caps.Allow(Capability::Minimise);
  EXPECT_TRUE(caps.Has(Capability::Minimise));
  EXPECT_EQ(caps.Reason(Capability::Minimise), "");
}

}  // namespace
}  // namespace tess
