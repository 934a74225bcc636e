// Tessellon95's link inside KWin. It reports the windows and every change to them to the
// program's D-Bus object, runs the commands the program hands back in answer to Poll, and
// unloads itself once the program stops answering Ping (ended, killed, or off the bus).
// Runs on KWin 5.27 (clientList, activeClient) and 6 (windowList, activeWindow).
// The program fills in LINK before loading the script.
var LINK = @LINK@;

var api6 = typeof workspace.windowList === "function";
var connections = [];
var hiddenByUs = {};   // id -> the skip flags the window had before this link hid it
var maxModes = {};     // id -> 0 none, 1 vertical, 2 horizontal, 3 both (KWin 5.27 tracking)
var maxAsked = {};     // id -> the mode this link asked for and KWin has not yet reached
var dirty = {};
var gone = [];
var doneSeq = 0;
var lastPong = Date.now();
var pollSentAt = 0;
var stopped = false;
var hiddenWritable = null;

function call(method, args, callback) {
  var argv = [LINK.bus, LINK.path, LINK.iface, method].concat(args);
  if (callback) argv.push(callback);
  callDBus.apply(null, argv);
}

function on(object, signal, handler) {
  if (!object || !object[signal] || typeof object[signal].connect !== "function") return;
  object[signal].connect(handler);
  connections.push([object, signal, handler]);
}

function windows() { return api6 ? workspace.windowList() : workspace.clientList(); }
function activeWindow() { return api6 ? workspace.activeWindow : workspace.activeClient; }
function activate(w) {
  if (api6) workspace.activeWindow = w; else workspace.activeClient = w;
}
function idOf(w) { return String(w.internalId); }
function listed(w) {
  return w && !w.deleted && w.managed !== false &&
         (w.normalWindow || w.dialog || w.utility || w.splash);
}
function findWindow(id) {
  var all = windows();
  for (var i = 0; i < all.length; ++i)
    if (idOf(all[i]) === id) return all[i];
  return null;
}

// Virtual desktops by their place in KWin's list, from 0; -1 is every desktop. 5.27 counts
// them from 1 in numbers, 6 hands out desktop objects.
function desktopCount() {
  var d = workspace.desktops;
  if (api6) return d && d.length ? d.length : 1;
  return typeof d === "number" && d > 0 ? d : 1;
}
function desktopIndex(d) {
  var all = workspace.desktops || [];
  for (var i = 0; i < all.length; ++i)
    if (all[i] === d || (d && all[i].id === d.id)) return i;
  return -1;
}
function currentDesktop() {
  var c = workspace.currentDesktop;
  if (api6) return c ? Math.max(0, desktopIndex(c)) : 0;
  return typeof c === "number" && c > 0 ? c - 1 : 0;
}
function showDesktop(i) {
  if (i < 0 || i >= desktopCount()) return;
  if (api6) workspace.currentDesktop = workspace.desktops[i];
  else workspace.currentDesktop = i + 1;
}
function desktopOf(w) {
  if (w.onAllDesktops) return -1;
  if (!api6) return typeof w.desktop !== "number" ? 0 : w.desktop > 0 ? w.desktop - 1 : -1;
  var ds = w.desktops;
  return ds && ds.length === 1 ? desktopIndex(ds[0]) : ds && ds.length ? -1 : 0;
}
function setDesktop(w, i) {
  if (i < 0) { w.onAllDesktops = true; return; }
  if (i >= desktopCount()) return;
  if (w.onAllDesktops) w.onAllDesktops = false;
  if (api6) w.desktops = [workspace.desktops[i]];
  else w.desktop = i + 1;
}
function onShownDesktop(w) {
  var d = desktopOf(w);
  return d < 0 || d === currentDesktop();
}

// The mode KWin has applied: reports carry it, so that a frame and its mode always match
// (KWin changes the mode once the client has drawn the new size, and a client on a desktop
// not shown may draw it only when that desktop shows).
function maxMode(w) {
  if (typeof w.maximizeMode === "number") return w.maximizeMode;
  var id = idOf(w);
  return maxModes[id] !== undefined ? maxModes[id] : 0;
}

// The mode the window is going to: commands compare with this, or a maximise asked right
// after an unmaximise would look done.
function maxModeAhead(w) {
  var asked = maxAsked[idOf(w)];
  return asked !== undefined ? asked : maxMode(w);
}

// A KWin that tells the mode neither as a property nor by signal has it taken as asked.
function tellsMaxMode(w) {
  return typeof w.maximizeMode === "number" ||
         !!(w.clientMaximizedStateChanged && w.clientMaximizedStateChanged.connect);
}

function askMaximize(w, mode) {
  w.setMaximize(!!(mode & 1), !!(mode & 2));
  if (!tellsMaxMode(w)) maxModes[idOf(w)] = mode;
  if (mode === maxMode(w)) delete maxAsked[idOf(w)]; else maxAsked[idOf(w)] = mode;
}

function maximizeReached(w) {
  var id = idOf(w);
  if (maxAsked[id] === maxMode(w)) delete maxAsked[id];
}

// Without the mode property, a window maximised before this link loaded is told by its frame
// filling the maximise area (a full-screen one fills the screen, maximised or not); windows
// that come later start unmaximised and follow clientMaximizedStateChanged.
function guessMaxMode(w) {
  if (typeof w.maximizeMode === "number" || w.fullScreen) return;
  var area = workspace.clientArea(KWin.MaximizeArea, w);
  var g = w.frameGeometry;
  if (g.x === area.x && g.y === area.y && g.width === area.width && g.height === area.height)
    maxModes[idOf(w)] = 3;
}

function facts(w) {
  var g = w.frameGeometry;
  var hidden = hiddenByUs[idOf(w)] !== undefined;
  return {
    id: idOf(w), title: text(w.caption, 4096), cls: text(w.resourceClass, 99), pid: w.pid || 0,
    x: g.x, y: g.y, w: g.width, h: g.height,
    min: w.minimized && !hidden, max: maxMode(w), above: !!w.keepAbove, below: !!w.keepBelow,
    full: !!w.fullScreen, hidden: hidden, stack: w.stackingOrder || 0,
    desk: desktopOf(w), shade: !!w.shade, maxw: largest(w, "width"), maxh: largest(w, "height")
  };
}

// The largest frame the client takes (its largest size and the decoration), 0 when unbounded.
function largest(w, side) {
  var most = w.maxSize ? w.maxSize[side] : 0;
  if (!most || most <= 0 || most >= 16777215) return 0;
  var frame = w.frameGeometry, client = w.clientGeometry || w.clientSize;  // 5.27: clientSize
  return Math.round(most + (frame && client ? frame[side] - client[side] : 0));
}

// Titles reach the program as UTF-8: a lone surrogate would make the whole report unreadable.
function text(value, limit) {
  var s = String(value === undefined || value === null ? "" : value).substring(0, limit);
  return s.replace(/[\ud800-\udbff][\udc00-\udfff]|[\ud800-\udfff]/g, function(m) {
    return m.length === 2 ? m : "\ufffd";
  });
}

function geometry(r) { return {x: r.x, y: r.y, w: r.width, h: r.height}; }

function report(full) {
  var out = {done: doneSeq, windows: [], gone: gone, full: !!full};
  var active = activeWindow();
  out.active = active && listed(active) ? idOf(active) : "";
  out.screen = geometry(workspace.virtualScreenGeometry);
  out.desktops = desktopCount();
  out.current = currentDesktop();
  var all = windows();
  for (var i = 0; i < all.length; ++i) {
    var w = all[i];
    if (listed(w) && (full || dirty[idOf(w)])) out.windows.push(facts(w));
  }
  dirty = {};
  gone = [];
  call("Report", [JSON.stringify(out)]);
}

var flushTimer = new QTimer();
flushTimer.singleShot = true;
flushTimer.interval = 0;
on(flushTimer, "timeout", function() { report(false); });

function touched(w) {
  if (stopped || !w) return;
  dirty[idOf(w)] = true;
  if (!flushTimer.active) flushTimer.start();
}

function watch(w) {
  var mark = function() { touched(w); };
  var signals = ["captionChanged", "frameGeometryChanged", "minimizedChanged", "keepAboveChanged",
                 "keepBelowChanged", "fullScreenChanged", "stackingOrderChanged",
                 "windowClassChanged", "activeChanged", "hiddenChanged", "maximizedChanged",
                 "skipTaskbarChanged", "desktopChanged", "desktopsChanged", "shadeChanged",
                 "onAllDesktopsChanged"];
  for (var i = 0; i < signals.length; ++i) on(w, signals[i], mark);
  on(w, "clientMaximizedStateChanged", function(c, h, v) {
    maxModes[idOf(w)] = (v ? 1 : 0) | (h ? 2 : 0);
    maximizeReached(w);
    touched(w);
  });
  on(w, "maximizedChanged", function() { maximizeReached(w); });
  on(w, "minimizedChanged", function() {
    var id = idOf(w);
    if (!w.minimized && hiddenByUs[id] !== undefined) restoreSkips(w);
  });
}

function restoreSkips(w) {
  var id = idOf(w);
  var was = hiddenByUs[id];
  delete hiddenByUs[id];
  if (was === undefined) return;
  if (was.viaHidden) { w.hidden = false; return; }
  w.skipTaskbar = was.taskbar;
  w.skipPager = was.pager;
  w.skipSwitcher = was.switcher;
}

// KWin 6 may let a script set "hidden"; 5.27 has it read-only, so hiding there is minimising
// and leaving the taskbar, pager and switcher.
function canSetHidden(w) {
  if (hiddenWritable === null) {
    try { w.hidden = w.hidden; hiddenWritable = true; } catch (e) { hiddenWritable = false; }
  }
  return hiddenWritable;
}

function hide(w) {
  var id = idOf(w);
  if (hiddenByUs[id] !== undefined) return;
  if (canSetHidden(w)) {
    hiddenByUs[id] = {viaHidden: true};
    w.hidden = true;
    return;
  }
  hiddenByUs[id] = {taskbar: !!w.skipTaskbar, pager: !!w.skipPager,
                    switcher: !!w.skipSwitcher};
  w.skipTaskbar = true;
  w.skipPager = true;
  w.skipSwitcher = true;
  w.minimized = true;
}

// Shown again on top, as a window mapped again comes up; KWin raises only what it activates,
// and activating a window on another desktop would show that desktop.
function show(w) {
  var id = idOf(w);
  if (hiddenByUs[id] === undefined) return;
  var viaHidden = hiddenByUs[id].viaHidden;
  restoreSkips(w);
  if (!viaHidden) w.minimized = false;
  if (onShownDesktop(w)) activate(w);
}

// The desktop and the states beyond the show state, each only where it differs.
function hold(w, c) {
  if (c.desk !== desktopOf(w)) setDesktop(w, c.desk);
  var mode = (c.maxv ? 1 : 0) | (c.maxh ? 2 : 0);
  if (!c.full && w.fullScreen) w.fullScreen = false;
  if (mode !== maxModeAhead(w)) askMaximize(w, mode);
  if (c.full && !w.fullScreen) w.fullScreen = true;
  if (!!c.shade !== !!w.shade) w.shade = c.shade;
}

function setMaximised(w, on) { askMaximize(w, on ? 3 : 0); }

function lower(w) {
  if (typeof workspace.lowerWindow === "function") { workspace.lowerWindow(w); return; }
  if (activeWindow() === w) workspace.slotWindowLower();
}

var operations = {
  activate: function(w) {
    show(w);
    if (w.minimized) w.minimized = false;
    if (!onShownDesktop(w)) showDesktop(desktopOf(w));
    activate(w);
  },
  hold: function(w, c) { hold(w, c); },
  minimise: function(w, c) { w.minimized = c.on; },
  maximise: function(w, c) { setMaximised(w, c.on); },
  move: function(w, c) {
    if (maxModeAhead(w) !== 0) setMaximised(w, false);
    if (w.fullScreen) w.fullScreen = false;
    w.frameGeometry = {x: c.x, y: c.y, width: c.w, height: c.h};
  },
  above: function(w, c) { w.keepAbove = c.on; if (c.on) w.keepBelow = false; },
  lower: function(w) { w.keepAbove = false; lower(w); },
  close: function(w) { w.closeWindow(); },
  hide: function(w) { hide(w); },
  show: function(w) { show(w); }
};

function run(commands) {
  for (var i = 0; i < commands.length; ++i) {
    var c = commands[i];
    if (c.op === "report") { doneSeq = c.seq; continue; }
    if (c.op === "desktop") { showDesktop(c.desk); doneSeq = c.seq; continue; }
    if (c.op === "stop") {
      doneSeq = c.seq;
      report(false);
      stop();
      return;
    }
    var w = findWindow(c.id);
    var op = operations[c.op];
    if (w && op) {
      try { op(w, c); } catch (e) { print("tessellon95 link: " + c.op + ": " + e); }
      dirty[c.id] = true;
    }
    doneSeq = c.seq;
  }
}

function poll() {
  if (stopped) return;
  pollSentAt = Date.now();
  call("Poll", [""], function(answer) {
    pollSentAt = 0;
    if (stopped) return;
    var commands = [];
    try { commands = JSON.parse(answer); } catch (e) { commands = []; }
    if (commands.length) {
      run(commands);
      if (stopped) return;
      report(commands.some(function(c) { return c.op === "report"; }));
    }
    poll();
  });
}

function stop() {
  if (stopped) return;
  stopped = true;
  for (var i = 0; i < connections.length; ++i) {
    var c = connections[i];
    try { c[0][c[1]].disconnect(c[2]); } catch (e) {}
  }
  connections = [];
  flushTimer.stop();
  heartbeat.stop();
  // Windows this link hid stay minimised, but back on the taskbar where the user finds them.
  var all = windows();
  for (var j = 0; j < all.length; ++j) {
    var was = hiddenByUs[idOf(all[j])];
    if (was === undefined) continue;
    if (was.viaHidden) all[j].minimized = true;
    restoreSkips(all[j]);
  }
  callDBus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript", LINK.plugin);
}

var heartbeat = new QTimer();
heartbeat.interval = LINK.pingMs;
on(heartbeat, "timeout", function() {
  var now = Date.now();
  if (now - lastPong > LINK.lostMs) { stop(); return; }
  if (pollSentAt !== 0 && now - pollSentAt > LINK.pollRetryMs) poll();
  call("Ping", [], function(alive) {
    lastPong = Date.now();
    if (alive === false) stop();
  });
});

on(workspace, api6 ? "windowAdded" : "clientAdded", function(w) {
  watch(w);
  touched(w);
});
on(workspace, api6 ? "windowRemoved" : "clientRemoved", function(w) {
  var id = idOf(w);
  delete hiddenByUs[id];
  delete maxModes[id];
  delete maxAsked[id];
  delete dirty[id];
  gone.push(id);
  if (!flushTimer.active) flushTimer.start();
});
on(workspace, api6 ? "windowActivated" : "clientActivated", function(w) { if (w) touched(w); });
// The desktops' count and the one shown travel in every report.
var desktopsChanged = function() { if (!stopped && !flushTimer.active) flushTimer.start(); };
on(workspace, "currentDesktopChanged", desktopsChanged);
on(workspace, "numberDesktopsChanged", desktopsChanged);
on(workspace, "desktopsChanged", desktopsChanged);
var existing = windows();
for (var k = 0; k < existing.length; ++k) {
  guessMaxMode(existing[k]);
  watch(existing[k]);
}
heartbeat.start();
report(true);
poll();
