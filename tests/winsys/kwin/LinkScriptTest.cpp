// link.js run in Qt's JavaScript engine (the engine KWin runs scripts in) against a scripted
// workspace: KWin 5.27's names, its read-only "hidden", callDBus and QTimer as KWin gives them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QString>
#include <memory>

#include "winsys/kwin/LinkProtocol.h"

namespace tess::kwin {
namespace {

const char* const kWorkspace = R"js(
function Signal() { this.handlers = []; }
Signal.prototype.connect = function(f) { this.handlers.push(f); };
Signal.prototype.disconnect = function(f) {
  var i = this.handlers.indexOf(f); if (i >= 0) this.handlers.splice(i, 1); };
Signal.prototype.emit = function() {
  var a = arguments; this.handlers.slice().forEach(function(f) { f.apply(null, a); }); };
var timers = [];
function QTimer() { this.interval = 0; this.singleShot = false; this.active = false;
  this.timeout = new Signal(); timers.push(this); }
QTimer.prototype.start = function() { this.active = true; };
QTimer.prototype.stop = function() { this.active = false; };
function runTimers() {
  timers.forEach(function(t) { if (t.active) { if (t.singleShot) t.active = false; t.timeout.emit(); } }); }
var now = 1000;
Date.now = function() { return now; };
var calls = [];
function callDBus() {
  var a = Array.prototype.slice.call(arguments);
  var cb = typeof a[a.length - 1] === "function" ? a.pop() : null;
  calls.push({service: a[0], method: a[3], args: a.slice(4), cb: cb});
}
function lastCall(method) {
  for (var i = calls.length - 1; i >= 0; --i) if (calls[i].method === method) return calls[i];
  return null;
}
function reports() { return calls.filter(function(c) { return c.method === "Report"; })
                                 .map(function(c) { return JSON.parse(c.args[0]); }); }
var KWin = {MaximizeArea: 2};
var signalNames = ["captionChanged", "frameGeometryChanged", "minimizedChanged", "keepAboveChanged",
  "stackingOrderChanged", "clientMaximizedStateChanged"];
function makeWindow(id, caption, kind) {
  var w = {internalId: id, caption: caption, resourceClass: "cls-" + id, pid: 40,
    frameGeometry: {x: 10, y: 20, width: 300, height: 200}, minimized: false, keepAbove: false,
    keepBelow: false, fullScreen: false, normalWindow: kind !== "dock", dock: kind === "dock",
    managed: true, deleted: false, stackingOrder: 1, skipTaskbar: false, skipPager: false,
    skipSwitcher: false, maximised: null, desktop: 1, onAllDesktops: false, shade: false,
    setMaximize: function(v, h) { this.maximised = v && h; this.maxWays = [v, h]; },
    closeWindow: function() { this.closed = true; }};
  Object.defineProperty(w, "hidden", {configurable: true, get: function() { return false; },
    set: function() { throw new TypeError("Cannot assign to read-only property \"hidden\""); }});
  signalNames.forEach(function(n) { w[n] = new Signal(); });
  return w;
}
// KWin changes the mode once the client has drawn the size that goes with it.
function drawn(w) {
  var v = !!(w.maxWays && w.maxWays[0]), h = !!(w.maxWays && w.maxWays[1]);
  w.clientMaximizedStateChanged.emit(w, h, v);
}
var wins = [makeWindow("a", "First"), makeWindow("b", "Second"), makeWindow("p", "Panel", "dock")];
var workspace = {clientList: function() { return wins; }, activeClient: wins[1],
  desktops: 2, currentDesktop: 1,
  clientAdded: new Signal(), clientRemoved: new Signal(), clientActivated: new Signal(),
  virtualScreenGeometry: {x: 0, y: 0, width: 1280, height: 1024},
  clientArea: function() { return {x: 0, y: 0, width: 1280, height: 1024}; },
  slotWindowLower: function() {}};
)js";

// KWin 6: windowList, activeWindow, windowAdded, "hidden" a script may set, and desktops as
// objects.
const char* const kPlasma6 = R"js(
var desks = [{id: "d1"}, {id: "d2"}];
wins.forEach(function(w) {
  delete w.desktop;
  w.desktops = [desks[0]];
  var hidden = false;
  Object.defineProperty(w, "hidden", {get: function() { return hidden; },
                                      set: function(v) { hidden = v; }});
});
workspace = {windowList: function() { return wins; }, activeWindow: wins[1],
  desktops: desks, currentDesktop: desks[0],
  windowAdded: new Signal(), windowRemoved: new Signal(), windowActivated: new Signal(),
  virtualScreenGeometry: {x: 0, y: 0, width: 1280, height: 1024},
  clientArea: function() { return {x: 0, y: 0, width: 1280, height: 1024}; }};
)js";

// The parameter is the KWin generation, 5 or 6, and each test runs against both. Every test has a
// fresh engine, so windows, calls and clock start over.
class LinkScript : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives,
    // and it outlives this function.
    static int argc = 1;
    static char name[] = "test_winsys_kwin_link";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  // The order matters: the script reads the workspace as soon as it is evaluated, so that has to
  // exist first. The KWin 6 text rebuilds the windows the first one made and replaces its
  // workspace, so it comes in between.
  void SetUp() override {
    engine_->installExtensions(QJSEngine::ConsoleExtension);
    engine_->globalObject().setProperty("print", engine_->evaluate("(function(m) {})"));
    Run(kWorkspace);
    if (GetParam() == 6) Run(kPlasma6);
    Run(ScriptText({":1.9", "tessellon95_link_9", 1000, 4000, 20000}));
  }
  // A script error is a non-fatal failure with the engine's message, and the error value is still
  // returned.
  QJSValue Run(const std::string& js) {
    QJSValue v = engine_->evaluate(QString::fromStdString(js));
    EXPECT_FALSE(v.isError()) << v.toString().toStdString();
    return v;
  }
  int Int(const std::string& js) { return Run(js).toInt(); }
  bool Bool(const std::string& js) { return Run(js).toBool(); }
  std::string Str(const std::string& js) { return Run(js).toString().toStdString(); }
  // Answers the script's outstanding Poll with these commands.
  void Answer(const std::string& commandsJson) {
    Run("lastCall('Poll').cb(" + nlohmannQuote(commandsJson) + ")");
  }
  // Single quotes let the JSON's double quotes stand as they are; only an apostrophe needs
  // escaping.
  static std::string nlohmannQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += (c == '\'' ? std::string("\\'") : std::string(1, c));
    return out + "'";
  }

 private:
  std::unique_ptr<QJSEngine> engine_ = std::make_unique<QJSEngine>();
};

TEST_P(LinkScript, StartsWithEveryListedWindowAndAPoll) {
  EXPECT_EQ(Int("reports().length"), 1);
  EXPECT_TRUE(Bool("reports()[0].full"));
  // The dock "p" is in the workspace but not in the report.
  EXPECT_EQ(Str("reports()[0].windows.map(function(w) { return w.id; }).join()"), "a,b");
  EXPECT_EQ(Str("reports()[0].active"), "b");
  // Compared as text, so it fixes the names, the order and the number of fields. The desk is 0
  // because reports count desktops from 0, whether KWin calls the first one 1 or hands over an
  // object.
  EXPECT_EQ(Str("JSON.stringify(reports()[0].windows[0])"),
            R"({"id":"a","title":"First","cls":"cls-a","pid":40,"x":10,"y":20,"w":300,"h":200,)"
            R"("min":false,"max":0,"above":false,"below":false,"full":false,"hidden":false,"stack":1,)"
            R"("desk":0,"shade":false,"maxw":0,"maxh":0})");
  EXPECT_EQ(Int("reports()[0].desktops"), 2);
  EXPECT_EQ(Int("reports()[0].current"), 0);
  EXPECT_EQ(Str("lastCall('Poll').service"), ":1.9");
}

TEST_P(LinkScript, RunsCommandsThenReportsThemDoneAndPollsAgain) {
  // Command 4 names a window that does not exist. It must neither stop command 5 nor hold back the
  // report, whose done is the last id, 5.
  Answer(CommandsJson({{1, "minimise", "a", true, {}},
                       {2, "move", "b", false, Rect::FromSize(50, 60, 400, 300)},
                       {3, "above", "b", true, {}},
                       {4, "close", "gone-already", false, {}},
                       {5, "maximise", "a", true, {}}}));
  EXPECT_TRUE(Bool("wins[0].minimized && wins[0].maximised"));
  EXPECT_EQ(Str("JSON.stringify(wins[1].frameGeometry)"), R"({"x":50,"y":60,"width":400,"height":300})");
  EXPECT_TRUE(Bool("wins[1].keepAbove"));
  // One report for the whole batch, after the one sent at the start.
  EXPECT_EQ(Int("reports().length"), 2);
  EXPECT_EQ(Int("reports()[1].done"), 5);
  EXPECT_EQ(Int("reports()[1].windows.length"), 2);
  EXPECT_EQ(Int("reports()[1].windows[0].max"), 0);  // not drawn yet
  // Only now does the window's mode change: the signal marks it, the timer sends it, and maximised
  // both ways reads as 3.
  Run("drawn(wins[0]); runTimers();");
  EXPECT_EQ(Int("reports()[2].windows[0].max"), 3);
  // One Poll from the start and one after the commands. Without the second, no further command
  // could reach the script.
  EXPECT_EQ(Int("calls.filter(function(c) { return c.method === 'Poll'; }).length"), 2);
}

TEST_P(LinkScript, HidesAndShowsBackWithWhatTheKWinOffers) {
  // Set beforehand so that hiding and showing can be seen to keep a setting the window already
  // had.
  Run("wins[0].skipPager = true");
  Answer(CommandsJson({{1, "hide", "a", false, {}}}));
  if (GetParam() == 6) {
    EXPECT_TRUE(Bool("wins[0].hidden && !wins[0].minimized && !wins[0].skipTaskbar"));
  } else {  // 5.27's "hidden" is read-only: minimised, off the taskbar, pager and switcher
    EXPECT_TRUE(Bool("wins[0].minimized && wins[0].skipTaskbar && wins[0].skipSwitcher"));
  }
  // The report looks the same for both versions, so the backend need not know which way of hiding
  // was used.
  EXPECT_TRUE(Bool("reports()[1].windows[0].hidden"));
  EXPECT_FALSE(Bool("reports()[1].windows[0].min"));  // a hidden window is not minimised
  Answer(CommandsJson({{2, "show", "a", false, {}}}));
  EXPECT_FALSE(Bool("wins[0].hidden || wins[0].minimized || wins[0].skipTaskbar || wins[0].skipSwitcher"));
  EXPECT_TRUE(Bool("wins[0].skipPager"));  // its own setting comes back
  EXPECT_FALSE(Bool("reports()[2].windows[0].hidden"));
}

TEST_P(LinkScript, ReportsChangesAndNewAndClosedWindowsOncePerTurn) {
  // Two signals for the one window, then a newcomer and a removal, must all fit in a single
  // report. The fallback between the signal names lets one text serve both versions.
  Run("wins[0].caption = 'Renamed'; wins[0].captionChanged.emit(); wins[0].stackingOrderChanged.emit();");
  Run("var c = makeWindow('c', 'Third'); wins.push(c); (workspace.clientAdded || workspace.windowAdded).emit(c);");
  Run("var b = wins.splice(1, 1)[0]; (workspace.clientRemoved || workspace.windowRemoved).emit(b);");
  EXPECT_EQ(Int("reports().length"), 1);  // nothing is sent inside the turn
  Run("runTimers()");
  EXPECT_EQ(Int("reports().length"), 2);
  EXPECT_EQ(Str("reports()[1].windows.map(function(w) { return w.title; }).join()"), "Renamed,Third");
  EXPECT_EQ(Str("reports()[1].gone.join()"), "b");
  // A JavaScript string may hold half a surrogate pair, which ParseReport refuses when escaped in
  // JSON. One such title must not cost the whole report.
  Run("wins[0].caption = 'Bad \\ud800 half'; wins[0].captionChanged.emit(); runTimers();");
  EXPECT_TRUE(ParseReport(Str("lastCall('Report').args[0]")));
}

TEST_P(LinkScript, UnloadsItselfOnceTheProgramStopsAnswering) {
  Answer(CommandsJson({{1, "hide", "a", false, {}}}));
  // The first Ping is answered at 1000. At 4000 only 3000 ms have passed, less than the 4000 the
  // script was given, so it stays and sends the next Ping.
  Run("runTimers(); lastCall('Ping').cb(true); now += 3000; runTimers();");
  EXPECT_EQ(Int("calls.filter(function(c) { return c.method === 'unloadScript'; }).length"), 0);
  // The clock is now at 8500, which is 4500 ms after that unanswered Ping and past the limit of
  // 4000.
  Run("now += 4500; runTimers();");  // the Ping sent 4.5 s ago was never answered
  EXPECT_EQ(Str("lastCall('unloadScript').service"), "org.kde.KWin");
  EXPECT_EQ(Str("lastCall('unloadScript').args[0]"), "tessellon95_link_9");
  // Nothing stays hidden with no program to bring it back, and nothing more is reported.
  EXPECT_FALSE(Bool("wins[0].skipTaskbar"));
  // The window is left minimised rather than hidden, so the user can still reach it from the
  // taskbar.
  EXPECT_TRUE(Bool("wins[0].minimized"));
  const int before = Int("calls.length");
  // Signals and timers still fire in the fake workspace; the script has to have let go of them, so
  // the number of calls stays the same.
  Run("wins[0].captionChanged.emit(); runTimers();");
  EXPECT_EQ(Int("calls.length"), before);
}

TEST_P(LinkScript, StopCommandGivesHiddenWindowsBackAndUnloads) {
  Answer(CommandsJson({{1, "hide", "b", false, {}}}));
  // The stop arrives as an ordinary command in answer to a Poll, so a backend that ends in order
  // need not leave the script to notice its silence.
  Answer(CommandsJson({{2, "stop", "", false, {}}}));
  EXPECT_FALSE(Bool("wins[1].skipTaskbar"));
  EXPECT_EQ(Str("lastCall('unloadScript').args[0]"), "tessellon95_link_9");
}

TEST_P(LinkScript, ActivatesThroughTheVersionsActiveWindow) {
  Answer(CommandsJson({{1, "activate", "a", false, {}}}));
  EXPECT_EQ(Str(GetParam() == 6 ? "workspace.activeWindow.internalId" : "workspace.activeClient.internalId"), "a");
  // The new active window is already in the report that follows the command, with no timer run in
  // between.
  EXPECT_EQ(Str("reports()[1].active"), "a");
}

// Hold puts the desktop and the states exactly (in the version's own terms); activating a
// window on another desktop shows that desktop first.
TEST_P(LinkScript, HoldsDesktopsAndStatesAndActivationShowsTheDesktop) {
  LinkCommand onTwo{1, "hold", "a", false, {}};
  // Commands count desktops from 0, so 1 becomes the number 2 in KWin 5.27 and the second desktop
  // object, d2, in KWin 6.
  onTwo.desktop = 1;
  onTwo.held = kStateMaxVert | kStateFullscreen;
  LinkCommand everywhere{2, "hold", "b", false, {}};
  // Here -1 stands for every desktop, as it does in reports.
  everywhere.desktop = -1;
  Answer(CommandsJson({onTwo, everywhere}));
  EXPECT_EQ(Str(GetParam() == 6 ? "wins[0].desktops[0].id" : "String(wins[0].desktop)"), GetParam() == 6 ? "d2" : "2");
  EXPECT_TRUE(Bool("wins[0].fullScreen && wins[0].maxWays[0] && !wins[0].maxWays[1] && wins[1].onAllDesktops"));
  // Each triple is desk, max and full. max is still 0 for "a", as its client has not drawn the
  // vertical size yet, while full screen shows at once.
  EXPECT_EQ(Str("JSON.stringify(reports()[1].windows.map(function(w) { return [w.desk, w.max, w.full]; }))"),
            "[[1,0,true],[-1,0,false]]");
  // Unmaximised and maximised again before the client drew either: the last ask holds.
  Run("drawn(wins[0]);");
  LinkCommand again{3, "hold", "a", false, {}};
  again.desktop = 1;
  again.held = kStateMaxVert | kStateFullscreen;
  // The move takes the maximising back, but the last mode drawn is still vertical. If the hold
  // were compared with that mode alone, it would look fulfilled already and the window would end
  // up unmaximised.
  Answer(CommandsJson({{2, "move", "a", false, Rect::FromSize(5, 5, 200, 100)}, again}));
  EXPECT_TRUE(Bool("wins[0].maxWays[0] && !wins[0].maxWays[1]"));
  Answer(CommandsJson({{4, "activate", "a", false, {}}}));
  // "a" was held on desktop 1 while desktop 0 was shown, so activating it has to change the
  // current desktop from 0 to 1.
  EXPECT_EQ(Int("JSON.parse(lastCall('Report').args[0]).current"), 1);
  LinkCommand back{5, "desktop", "", false, {}};
  back.desktop = 0;
  // held is left at its default, which asks for no states: the hold clears full screen and
  // maximising as well as setting the desktop.
  LinkCommand plain{6, "hold", "a", false, {}};
  plain.desktop = 0;
  Answer(CommandsJson({back, plain}));
  EXPECT_EQ(Int("JSON.parse(lastCall('Report').args[0]).current"), 0);
  EXPECT_TRUE(Bool("!wins[0].fullScreen && !wins[0].maxWays[0] && !wins[0].onAllDesktops"));
  EXPECT_EQ(Int("JSON.parse(lastCall('Report').args[0]).windows[0].desk"), 0);
}

// The names replace the bare index, so a failure tells which KWin generation it belongs to.
INSTANTIATE_TEST_SUITE_P(KWin, LinkScript, ::testing::Values(5, 6),
                         [](const auto& info) { return info.param == 6 ? "Plasma6" : "Plasma5_27"; });

}  // namespace
}  // namespace tess::kwin
