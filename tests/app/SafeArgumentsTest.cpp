// The program's arguments on a display of its own (private X servers): -display is the one
// window-system option, used by the list as by the interface; Qt's other options, a display
// that cannot be opened and a server lost while the program starts end in one line and a
// status, never a signal or a hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "support/ProgramProcess.h"
#include "support/TestSupport.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tessellon95"; }

std::vector<std::string> ProgramEnv(const test::TempDir& dir, const std::string& bus = "disabled:") {
  fs::create_directories(dir.File("run"));
  fs::permissions(dir.File("run"), fs::perms::owner_all);
  return {"TESSELLON_WINDIR=" + dir.File("windows"), "TESSELLON_PROGRAMDIR=" + dir.File("program"),
          "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"), "XDG_RUNTIME_DIR=" + dir.File("run"),
          "HOME=" + dir.Path().string(), "QT_QPA_PLATFORM=xcb", "TESSELLON_BACKEND", "WAYLAND_DISPLAY",
          "DBUS_SESSION_BUS_ADDRESS=" + bus};
}

// An X server of the test's own, killed at the end (or earlier, as a server that dies).
class Server {
 public:
  explicit Server(const test::TempDir& dir, const std::string& name = "x")
      : number_(dir.File(name + ".number")),
        process_({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"}, {},
                 number_, dir.File(name + ".log")) {
    test::WaitUntil([&] { return !Name().empty() || !process_.Running(); }, 10s);
  }
  std::string Name() const {
    std::string n = test::ReadFile(number_);
    return n.empty() || n.back() != '\n' ? "" : ":" + n.substr(0, n.size() - 1);
  }
  void Kill() {
    process_.Signal(SIGKILL);
    process_.Ended(10s);
  }

 private:
  std::string number_;
  test::Process process_;
};

// A viewable top-level window named `title` on the display, made by the test (no manager).
class TitledWindow {
 public:
  TitledWindow(const std::string& display, const std::string& title) : c_(xcb_connect(display.c_str(), nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    w_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w_, screen->root, 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    xcb_map_window(c_, w_);
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // a round trip: it is there
  }
  ~TitledWindow() { xcb_disconnect(c_); }

 private:
  xcb_connection_t* c_;
  xcb_window_t w_ = 0;
};

// Whether a viewable top-level window named "Tessellon95" is on the display.
bool MainWindowOn(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool found = false;
  if (!xcb_connection_has_error(c)) {
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree) && !found; ++i) {
      xcb_window_t w = xcb_query_tree_children(tree)[i];
      auto* name = xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
      auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
      found = name && attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE &&
              std::string(static_cast<char*>(xcb_get_property_value(name)), xcb_get_property_value_length(name)) ==
                  "Tessellon95";
      free(name);
      free(attrs);
    }
    free(tree);
  }
  xcb_disconnect(c);
  return found;
}

class SafeArguments : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(ProgramBinary())) << "build the tessellon95 target first"; }
  test::TempDir dir;
};

// The interface and the list on the display -display names, not on $DISPLAY.
TEST_F(SafeArguments, DisplayOptionIsTheBackendsDisplayToo) {
  Server chosen(dir, "chosen"), other(dir, "other");
  ASSERT_FALSE(chosen.Name().empty() || other.Name().empty()) << "Xvfb did not start";
  TitledWindow only(chosen.Name(), "only on the chosen display");

  auto env = ProgramEnv(dir);
  env.push_back("DISPLAY");
  auto listed = test::RunToEnd({ProgramBinary().string(), "list", "-display", chosen.Name()}, env, dir);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("\tonly on the chosen display\n"), std::string::npos) << listed.out;

  test::PrivateBus bus(dir);
  ASSERT_TRUE(bus.Up());
  auto withBus = ProgramEnv(dir, bus.Address());
  withBus.push_back("DISPLAY=" + other.Name());
  test::Process copy({ProgramBinary().string(), "-display", chosen.Name()}, withBus, dir.File("copy.out"));
  ASSERT_TRUE(test::WaitUntil([&] { return MainWindowOn(chosen.Name()) || !copy.Running(); }, 20s))
      << test::ReadFile(dir.File("copy.out"));
  ASSERT_TRUE(bus.HasOwner("org.tessellon95.Tessellon95") ||
              test::WaitUntil([&] { return bus.HasOwner("org.tessellon95.Tessellon95"); }, 10s));
  EXPECT_FALSE(MainWindowOn(other.Name()));
  // Asked on the other display, the running copy answers with the windows of its own.
  auto remote = test::RunToEnd({ProgramBinary().string(), "list"}, withBus, dir);
  EXPECT_EQ(remote.status, 0) << remote.err;
  EXPECT_NE(remote.out.find("\tonly on the chosen display\n"), std::string::npos) << remote.out;
  copy.Signal(SIGTERM);
  ASSERT_TRUE(copy.Ended().has_value());

  // Without DISPLAY the option alone is enough.
  test::Process alone({ProgramBinary().string(), "--display=" + chosen.Name()}, env, dir.File("alone.out"));
  EXPECT_TRUE(test::WaitUntil([&] { return MainWindowOn(chosen.Name()) || !alone.Running(); }, 20s));
  EXPECT_TRUE(alone.Running()) << test::ReadFile(dir.File("alone.out"));
  alone.Signal(SIGTERM);
  alone.Ended();
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* says;  // the start of the one line on stderr
  std::vector<std::string> env = {};
};

class QtOptions : public SafeArguments, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(QtOptions, EndInOneLineAndAStatus) {
  Server server(dir);
  ASSERT_FALSE(server.Name().empty());
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> args{ProgramBinary().string()};
  for (const auto& a : GetParam().args) args.push_back(a == "FIFO" ? fifo : a);
  auto env = ProgramEnv(dir);
  env.push_back("DISPLAY=" + server.Name());
  env.insert(env.end(), GetParam().env.begin(), GetParam().env.end());
  auto started = std::chrono::steady_clock::now();
  auto run = test::RunToEnd(args, env, dir, 15s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_EQ(run.err.rfind(GetParam().says, 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, QtOptions,
    ::testing::Values(
        OptionCase{"StyleSheetOnDevZero", {"-stylesheet", "/dev/zero"}, 2, "tessellon95: Unknown option 'stylesheet'"},
        OptionCase{"StyleSheetOnFifo", {"-stylesheet=FIFO"}, 2, "tessellon95: Unknown option 'stylesheet'"},
        OptionCase{"BadPlatform", {"-platform", "nosuch"}, 2, "tessellon95: Unknown option 'platform'"},
        OptionCase{"Geometry", {"-qwindowgeometry", "1x1"}, 2, "tessellon95: Unknown option"},
        OptionCase{"Reverse", {"-reverse"}, 2, "tessellon95: Unknown option 'reverse'"},
        OptionCase{"NoSuchDisplay", {"-display", ":987"}, 1, "tessellon95: cannot open the X display \":987\""},
        OptionCase{"NoSuchDisplayForACommand", {"list", "--display", ":987"}, 1,
                   "tessellon95: cannot open the X display \":987\""},
        OptionCase{"PlatformPluginMissing", {}, 1, "tessellon95: the toolkit cannot start: ", {"QT_QPA_PLATFORM=nosuch"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The server dies at some moment of the first 100 ms of a start: the program ends by exit,
// with status 1 and one line while it starts, or (started already) through its unload.
TEST_F(SafeArguments, ServerLostWhileStartingNeverEndsBySignal) {
  constexpr int kStarts = 100;
  std::mt19937 random(12345);
  int oneLine = 0, unloaded = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    test::TempDir run;
    Server server(run);
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    auto env = ProgramEnv(run);
    env.push_back("DISPLAY=" + server.Name());
    test::Process program({ProgramBinary().string()}, env, run.File("out"), run.File("err"));
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 100));
    server.Kill();
    auto status = program.Ended(20s);
    ASSERT_TRUE(status.has_value()) << "still running after its server died";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ": " << test::ReadFile(run.File("err"));
    const std::string err = test::ReadFile(run.File("err"));
    if (WEXITSTATUS(*status) == 1) {
      ++oneLine;
      EXPECT_EQ(err.rfind("tessellon95: ", 0), 0u) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      ++unloaded;
      EXPECT_EQ(WEXITSTATUS(*status), 0) << err;
    }
  }
  RecordProperty("ended_in_one_line", oneLine);
  RecordProperty("ended_through_unload", unloaded);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 240s);
}

}  // namespace
}  // namespace tess
