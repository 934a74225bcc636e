// Reading sway's replies without a compositor: the tree as the facade sees it, and the IPC
// framing against a peer that answers wrongly.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonDocument>
#include <cstring>
#include <map>
#include <thread>

#include "support/TestSupport.h"
#include "winsys/sway/SwayIpc.h"
#include "winsys/sway/SwayTree.h"

namespace tess::sway {
namespace {

// Two outputs; on the first, a tiled foot and a floating XWayland xterm (focused last);
// one window on the scratchpad.
constexpr const char* kTree = R"({
 "id": 1, "type": "root", "name": "root", "focus": [4, 3],
 "nodes": [
  {"id": 2, "type": "output", "name": "__i3", "rect": {"x":0,"y":0,"width":1280,"height":1024},
   "nodes": [{"id": 20, "type": "workspace", "name": "__i3_scratch", "nodes": [],
     "floating_nodes": [{"id": 21, "type": "floating_con", "name": "Hidden", "app_id": "hid",
       "pid": 77, "rect": {"x":10,"y":20,"width":300,"height":200},
       "deco_rect": {"x":0,"y":0,"width":300,"height":25}, "nodes": [], "floating_nodes": []}]}]},
  {"id": 3, "type": "output", "name": "HEADLESS-2", "rect": {"x":1280,"y":0,"width":800,"height":600},
   "focus": [], "nodes": []},
  {"id": 4, "type": "output", "name": "HEADLESS-1", "rect": {"x":0,"y":0,"width":1280,"height":1024},
   "focus": [5],
   "nodes": [{"id": 5, "type": "workspace", "name": "1", "focus": [7, 6],
     "nodes": [{"id": 6, "type": "con", "name": "foot", "app_id": "foot", "pid": 10,
       "rect": {"x":0,"y":27,"width":640,"height":997}, "deco_rect": {"x":0,"y":0,"width":640,"height":27},
       "geometry": {"x":0,"y":0,"width":636,"height":995}, "nodes": [], "floating_nodes": []}],
     "floating_nodes": [{"id": 7, "type": "floating_con", "name": "xterm", "app_id": null,
       "window_properties": {"class": "XTerm", "instance": "xterm"}, "pid": 11, "focused": true,
       "fullscreen_mode": 0, "rect": {"x":100,"y":125,"width":400,"height":300},
       "deco_rect": {"x":0,"y":0,"width":400,"height":25}, "nodes": [], "floating_nodes": []}]}]}
 ]})";

// The order comes from the "focus" lists, not from the order of the nodes: the root names output 4
// before 3, output 4 names workspace 5, and that names window 7 before 6. Window 21 sits under
// "__i3", which the root's focus list leaves out, so it comes last although its node is the first
// in the tree.
TEST(SwayTree, WindowsComeInFocusOrderWithTheirOuterRectanglesAndPlaces) {
  const auto windows = WindowsInTree(QJsonDocument::fromJson(kTree).object());
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[0].id, 7u) << "the focused output's last focused window first";
  EXPECT_EQ(windows[1].id, 6u);
  EXPECT_EQ(windows[2].id, 21u);
  EXPECT_EQ(windows[0].className, "XTerm") << "an XWayland window's class";
  // sway gives the title bar apart from the rectangle: y 125 less the 25 of deco_rect is 100, and
  // height 300 plus 25 is 325. The width stays 400.
  EXPECT_EQ(windows[0].outer, Rect::FromSize(100, 100, 400, 325)) << "the title bar included";
  EXPECT_TRUE(windows[0].floating && windows[0].focused);
  EXPECT_EQ(windows[1].className, "foot");
  // The same sum for a tiled window: y 27 - 27 = 0 and height 997 + 27 = 1024, the full height of
  // the output.
  EXPECT_EQ(windows[1].outer, Rect::FromSize(0, 0, 640, 1024));
  // Taken from "geometry", the client's own size; "rect" would give 640.
  EXPECT_EQ(windows[1].clientWidth, 636);
  EXPECT_FALSE(windows[1].floating || windows[1].scratchpad);
  EXPECT_EQ(windows[1].workspace, "1");
  EXPECT_EQ(windows[1].output, "HEADLESS-1");
  EXPECT_TRUE(windows[2].scratchpad);
  // The tree holds three output nodes, but "__i3" is the scratchpad's and must not count as a
  // screen. HEADLESS-1 is the last node and still comes first, because it has the focus.
  const auto heads = OutputsInTree(QJsonDocument::fromJson(kTree).object());
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads[0].rect, Rect::FromSize(0, 0, 1280, 1024));
  EXPECT_TRUE(heads[0].primary) << "the focused output";
  EXPECT_FALSE(heads[1].primary);
}

// Workspaces "1", "3: mail", "web" (no number) and "12" on two outputs: a window on each,
// one of them sticky, one full screen.
constexpr const char* kWorkspacesTree = R"({
 "id": 1, "type": "root", "focus": [2, 3],
 "nodes": [
  {"id": 2, "type": "output", "name": "A", "rect": {"x":0,"y":0,"width":1280,"height":1024}, "focus": [10, 11, 12],
   "nodes": [
    {"id": 10, "type": "workspace", "name": "3: mail", "num": 3, "nodes": [],
     "floating_nodes": [{"id": 100, "type": "floating_con", "name": "m", "pid": 5, "sticky": true,
       "rect": {"x":10,"y":10,"width":100,"height":100}, "nodes": [], "floating_nodes": []}]},
    {"id": 11, "type": "workspace", "name": "1", "num": 1, "floating_nodes": [],
     "nodes": [{"id": 110, "type": "con", "name": "one", "pid": 5, "fullscreen_mode": 1, "sticky": true,
       "rect": {"x":0,"y":0,"width":400,"height":300}, "nodes": [], "floating_nodes": []}]},
    {"id": 12, "type": "workspace", "name": "web", "num": -1, "floating_nodes": [],
     "nodes": [{"id": 120, "type": "con", "name": "w", "pid": 5,
       "rect": {"x":0,"y":0,"width":400,"height":300}, "nodes": [], "floating_nodes": []}]}]},
  {"id": 3, "type": "output", "name": "B", "rect": {"x":1280,"y":0,"width":800,"height":600}, "focus": [13],
   "nodes": [{"id": 13, "type": "workspace", "name": "12", "num": 12, "floating_nodes": [],
     "nodes": [{"id": 130, "type": "con", "name": "t", "pid": 5,
       "rect": {"x":1280,"y":0,"width":800,"height":600}, "nodes": [], "floating_nodes": []}]}]}
 ]})";

// Desktops count from 0, so a workspace numbered n is desktop n - 1. Workspaces without a number
// follow after the whole numbered range, whether or not each number in it is in use.
TEST(SwayTree, WorkspacesAreDesktopsByTheirNumbersThenTheUnnumberedInOrder) {
  const QJsonObject root = QJsonDocument::fromJson(kWorkspacesTree).object();
  Workspaces ws = WorkspacesInTree(root);
  // The highest number is 12, so desktops 0 to 11 are kept for numbers although just 1, 3 and 12
  // exist. "web" is the one unnumbered workspace and makes the count 13.
  EXPECT_EQ(ws.numbered, 12u) << "up to the highest number, at least ten";
  EXPECT_EQ(ws.Count(), 13u);
  std::map<Handle, std::uint32_t> desktops;
  std::map<Handle, Rect> rects;
  // Collected by id, so that the checks below don't depend on the focus order.
  for (const TreeWindow& w : WindowsInTree(root)) {
    desktops[w.id] = w.desktop;
    rects[w.id] = w.outer;
  }
  // Its workspace is number 3, which would give desktop 2; a sticky floating window is on every
  // desktop instead.
  EXPECT_EQ(desktops[100], kAllDesktops) << "sticky";
  EXPECT_EQ(desktops[110], 0u) << "sticky holds only for floating windows";
  // "web" has num -1, so it takes the first place after the numbered range, index 12.
  EXPECT_EQ(desktops[120], 12u);
  EXPECT_EQ(desktops[130], 11u);
  // The node's own rectangle says 400x300. With fullscreen_mode 1 the rectangle of output A takes
  // its place.
  EXPECT_EQ(rects[110], Rect::FromSize(0, 0, 1280, 1024)) << "full screen covers its output";
  // The tree doesn't tell which workspaces are on screen; that comes from this separate list,
  // which fills in the Workspaces already read. It needs their numbering in place to turn names
  // and numbers into desktops.
  ReadShown(QJsonDocument::fromJson(R"([{"name": "1", "num": 1, "visible": false},
      {"name": "3: mail", "num": 3, "focused": true, "visible": true},
      {"name": "12", "num": 12, "visible": true}, {"name": "web", "num": -1}])").array(), ws);
  EXPECT_EQ(ws.current, 2u);
  // Number 3 gives 2 and number 12 gives 11, one for each output. "1" says it is not visible and
  // "web" says nothing about it, so neither is listed.
  EXPECT_EQ(ws.shown, (std::vector<std::uint32_t>{2, 11}));
  // A workspace that is not in the tree and has no number has no desktop of its own.
  EXPECT_EQ(ws.DesktopOf("gone", -1), kAllDesktops);
}

// Covers a list where an object belongs, a number where a list belongs, text for a pid, and a
// window nested without types. The checks are loose: a window may still come out, but then its pid
// must be above 0, and the two other readers just have to return.
TEST(SwayTree, ATreeOfAnotherShapeGivesNoWindowsAndNoCrash) {
  for (const char* odd : {"{}", "[]", R"({"nodes": 5})", R"({"nodes": [{"type": "con", "pid": "x"}]})",
                          R"({"nodes": [{"nodes": [{"nodes": [{"type": "con", "pid": 3}]}]}]})"}) {
    SCOPED_TRACE(odd);
    const auto doc = QJsonDocument::fromJson(odd);
    for (const auto& w : WindowsInTree(doc.object())) EXPECT_GT(w.pid, 0);
    (void)OutputsInTree(doc.object());
    (void)WorkspacesInTree(doc.object());
  }
}

// A peer on a socket of the test's own that answers one request with `reply` bytes.
class Peer {
 public:
  // The socket is bound and listening before the constructor returns, so a client can connect at
  // once: the backlog holds it until the thread gets to accept.
  explicit Peer(std::string reply) : reply_(std::move(reply)) {
    path_ = dir_.File("ipc.sock");
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // One byte less than the array is copied; addr was zeroed, so the last byte ends the path.
    std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    listen(fd_, 1);
    // Serves a single connection: one read whose content is not looked at, then the reply. The
    // thread uses fd_ and reply_, so both are set before it starts.
    thread_ = std::thread([this] {
      const int c = accept(fd_, nullptr, nullptr);
      char buf[256];
      (void)!read(c, buf, sizeof buf);
      (void)!write(c, reply_.data(), reply_.size());
      // Closing ends the stream, which lets the client see that a reply stopped short instead of
      // waiting for the rest.
      close(c);
    });
  }
  // Joins first, since the thread still uses fd_ and reply_. The thread may be waiting in accept,
  // so each Peer has to be connected to once, or the join waits forever.
  ~Peer() {
    thread_.join();
    close(fd_);
  }
  const std::string& Path() const { return path_; }

 private:
  test::TempDir dir_;
  std::string path_, reply_;
  int fd_ = -1;
  std::thread thread_;
};

// The header is the six magic letters, then length and type as four bytes each in the machine's
// own byte order. The length is a parameter of its own, so a test can claim one that doesn't match
// the payload.
std::string Frame(std::uint32_t type, const std::string& payload, std::uint32_t claimed) {
  std::string out = "i3-ipc";
  out.append(reinterpret_cast<const char*>(&claimed), 4);
  out.append(reinterpret_cast<const char*>(&type), 4);
  return out + payload;
}

TEST(SwayIpc, AWrongOrCutReplyIsALostConnectionNotAHang) {
  const std::string version = R"({"major": 1})";
  struct Case {
    const char* what;
    std::string reply;
    bool answered;
  };
  // The payload is 12 bytes long. The good frame claims 12; the cut one claims 1000 and then the
  // stream ends; the last claims over four billion, which must be turned down rather than
  // allocated or waited for.
  const Case cases[] = {
      {"a good reply", Frame(7, version, static_cast<std::uint32_t>(version.size())), true},
      {"not the protocol", "HTTP/1.1 400 Bad Request\r\n\r\n", false},
      {"cut short", Frame(7, version, 1000), false},
      {"an absurd length", Frame(7, version, 0xFFFFFFF0u), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new peer for each case, because a Peer answers one connection and then closes it.
    Peer peer(c.reply);
    // Connecting sends back no verdict on the peer: it succeeds even for the one that doesn't
    // speak the protocol. The failure shows at the first request.
    auto ipc = Ipc::Connect(peer.Path());
    ASSERT_TRUE(ipc);
    const auto reply = ipc->Request(MessageType::GetVersion);
    EXPECT_EQ(reply.has_value(), c.answered);
    if (c.answered) {
      EXPECT_EQ(reply->object()["major"].toInt(), 1);
    } else {
      // An empty answer alone is not enough. After a bad frame the place in the stream is unknown,
      // so the connection has to count as lost.
      EXPECT_TRUE(ipc->Lost());
    }
  }
  EXPECT_FALSE(Ipc::Connect("/nonexistent/sway.sock"));
  // A Unix socket path has to fit in sun_path, 108 bytes on Linux; 200 characters must be refused,
  // not cut to some other path.
  EXPECT_FALSE(Ipc::Connect(std::string(200, 'x')));
}

}  // namespace
}  // namespace tess::sway
