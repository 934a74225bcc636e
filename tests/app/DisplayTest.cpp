// The real program on a display of its own (a private Xvfb): without a display it says so and
// ends with status 1; when the display goes away it unloads as usual and ends with status 0;
// and it leaves no process of its own behind (no session bus daemon).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/TestSupport.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tessellon95"; }

// Settings, lock and state under the test's folder; a marker in the environment finds every
// process started from the program, however far it wandered from the process tree.
std::vector<std::string> ProgramEnv(const test::TempDir& dir, const std::string& marker) {
  fs::create_directories(dir.File("run"));
  fs::permissions(dir.File("run"), fs::perms::owner_all);
  return {"TESSELLON_WINDIR=" + dir.File("windows"), "TESSELLON_PROGRAMDIR=" + dir.File("program"),
          "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"), "XDG_RUNTIME_DIR=" + dir.File("run"),
          "XDG_CONFIG_HOME=" + dir.File("config"), "XDG_STATE_HOME=" + dir.File("state"),
          "HOME=" + dir.Path().string(), "QT_QPA_PLATFORM=xcb", "TESSELLON_BACKEND", "DBUS_SESSION_BUS_ADDRESS",
          "TESS_TEST_MARKER=" + marker};
}

std::vector<pid_t> ProcessesMarked(const std::string& marker) {
  std::vector<pid_t> out;
  const std::string wanted = "TESS_TEST_MARKER=" + marker;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    std::string var;
    while (std::getline(environ, var, '\0'))
      if (var == wanted) out.push_back(std::stoi(name));
  }
  return out;
}

// A private X server (-noreset: a server that resets when its last client leaves refuses
// connections for that moment); stopped at the end, if the case has not stopped it.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const test::TempDir& dir)
      : server_({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"}, {},
                dir.File("xvfb.number"), dir.File("xvfb.log")),
        numberFile_(dir.File("xvfb.number")) {
    test::WaitUntil([&] { return (!Number().empty() && Connectable()) || !server_.Running(); },
                    std::chrono::seconds(10));
  }
  std::string Name() { return Number().empty() ? "" : ":" + Number(); }
  // Stops the server and waits until it has gone (and removed its socket).
  void Kill() {
    server_.Signal(SIGTERM);
    server_.Ended(std::chrono::seconds(10));
  }
  // A viewable top-level window of the process (its main window is on the screen).
  bool ShowsWindowOf(pid_t pid) {
    xcb_connection_t* c = xcb_connect(Name().c_str(), nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
      xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      const char name[] = "_NET_WM_PID";
      auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
      auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
      for (int i = 0; atom && tree && i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_window_t w = xcb_query_tree_children(tree)[i];
        auto* prop = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        found = prop && xcb_get_property_value_length(prop) == 4 &&
                *static_cast<uint32_t*>(xcb_get_property_value(prop)) == static_cast<uint32_t>(pid) && attrs &&
                attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        free(prop);
        free(attrs);
      }
      free(atom);
      free(tree);
    }
    xcb_disconnect(c);
    return found;
  }

 private:
  bool Connectable() {
    xcb_connection_t* c = xcb_connect(Name().c_str(), nullptr);
    bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
  }
  std::string Number() {
    std::string n = test::ReadFile(numberFile_);
    if (n.empty() || n.back() != '\n') return "";
    n.pop_back();
    return n;
  }
  test::Process server_;
  std::string numberFile_;
};

struct NoDisplayCase {
  const char* name;
  const char* display;  // null: DISPLAY unset
  const char* says;
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysWhichDisplayInOneLineAndEndsWithStatusOne) {
  ASSERT_TRUE(fs::exists(ProgramBinary())) << "build the tessellon95 target first";
  test::TempDir dir;
  auto env = ProgramEnv(dir, "no-display");
  env.push_back(GetParam().display ? std::string("DISPLAY=") + GetParam().display : "DISPLAY");
  test::Process program({ProgramBinary().string()}, env, dir.File("out"));
  auto status = program.Ended();
  ASSERT_TRUE(status.has_value()) << "still running without a display";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(test::ReadFile(dir.File("out")), std::string("tessellon95: cannot open the X display") + GetParam().says + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay,
                         ::testing::Values(NoDisplayCase{"Unset", nullptr, ": DISPLAY is not set"},
                                           NoDisplayCase{"NoServer", ":987", " \":987\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sessions no backend can serve: one line saying why, status 1.
struct NoBackendCase {
  const char* name;
  std::vector<std::string> env;
  const char* says;
};

class NoBackend : public ::testing::TestWithParam<NoBackendCase> {};

TEST_P(NoBackend, SaysWhyInOneLineAndEndsWithStatusOne) {
  test::TempDir dir;
  auto env = ProgramEnv(dir, "no-backend");
  for (const char* unset : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "XDG_SESSION_TYPE",
                            "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION"})
    env.push_back(unset);
  env.insert(env.end(), GetParam().env.begin(), GetParam().env.end());
  test::Process program({ProgramBinary().string()}, env, dir.File("out"));
  auto status = program.Ended();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
  EXPECT_EQ(test::ReadFile(dir.File("out")), std::string("tessellon95: ") + GetParam().says + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoBackend,
    ::testing::Values(
        NoBackendCase{"WaylandWithoutXWayland", {"WAYLAND_DISPLAY=wayland-9", "XDG_CURRENT_DESKTOP=GNOME"},
                      "this Wayland desktop lets no program manage its windows, and there is no "
                      "XWayland display (DISPLAY is not set)"},
        NoBackendCase{"SwayGone", {"WAYLAND_DISPLAY=wayland-9", "SWAYSOCK=/nonexistent/sway.sock"},
                      "cannot reach sway at SWAYSOCK \"/nonexistent/sway.sock\""},
        NoBackendCase{"UnknownBackend", {"TESSELLON_BACKEND=mir", "DISPLAY=:987"},
                      "TESSELLON_BACKEND=\"mir\" is not one of x11, sway, kwin, wlroots, fake"}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's X11 platform has its own connection and its own exit on losing it; whichever notices
// first, the program unloads (the position it stores shows it) and ends with status 0, and
// nothing it started is left (Qt's D-Bus would start a session bus daemon of its own).
TEST(DisplayLoss, EveryRunUnloadsAndEndsWithStatusZeroLeavingNoProcess) {
  ASSERT_TRUE(fs::exists(ProgramBinary())) << "build the tessellon95 target first";
  constexpr int kRuns = 5;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    test::TempDir dir;
    fs::create_directories(dir.File("windows"));
    test::WriteFile(dir.File("windows/user.reg"),
                    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Tessellon]\n\"RememberPosition\"=\"YES\"\n");
    PrivateDisplay display(dir);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string marker = "display-loss-" + std::to_string(getpid()) + "-" + std::to_string(run);
    auto env = ProgramEnv(dir, marker);
    env.push_back("DISPLAY=" + display.Name());
    test::Process program({ProgramBinary().string()}, env, dir.File("out"));
    ASSERT_TRUE(test::WaitUntil([&] { return display.ShowsWindowOf(program.Pid()) || !program.Running(); },
                                std::chrono::seconds(20)));
    ASSERT_TRUE(program.Running()) << test::ReadFile(dir.File("out")) << test::ReadFile(dir.File("xvfb.log"));

    display.Kill();
    auto status = program.Ended();
    ASSERT_TRUE(status.has_value()) << "still running after the display went";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0) << test::ReadFile(dir.File("out"));
    EXPECT_NE(test::ReadFile(dir.File("windows/user.reg")).find("\"XPos\"="), std::string::npos)
        << "the unload did not run";
    auto left = ProcessesMarked(marker);
    for (pid_t pid : left) kill(pid, SIGKILL);
    EXPECT_TRUE(left.empty()) << left.size() << " process(es) left behind, e.g. "
                              << test::ReadFile("/proc/" + std::to_string(left.empty() ? 0 : left[0]) + "/cmdline");
  }
}

}  // namespace
}  // namespace tess
