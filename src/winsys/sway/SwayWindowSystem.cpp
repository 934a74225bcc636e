#include "winsys/sway/SwayWindowSystem.h"

#include <QJsonArray>
#include <QJsonObject>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "winsys/TextMarks.h"
#include "winsys/WindowLimits.h"
#include "winsys/x11/Icons.h"
#include "winsys/x11/Process.h"

namespace tess::sway {

namespace {

unsigned If(bool on, unsigned flag) { return on ? flag : 0u; }

// The states sway holds for a window, as its facts tell them and a hidden one keeps them.
unsigned HeldStates(const TreeWindow& w) { return If(w.sticky, kStateSticky) | If(w.fullscreen, kStateFullscreen); }

constexpr std::size_t kMaxClassBytes = 99;

std::string CutTo(std::string s, std::size_t bytes) {
  if (s.size() <= bytes) return s;
  std::size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole characters
  s.resize(n);
  return s;
}

// A text inside a sway command: quoted, with quotes and backslashes escaped and control
// characters dropped, so that no title can end the argument and add a command of its own.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      q += ' ';
      continue;
    }
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// "%title" and its kind are placeholders in a title format: their '%' becomes a lookalike, so
// that a typed title is shown as typed.
std::string WithoutPlaceholders(const std::string& text) {
  static const char* const kPlaceholders[] = {"title", "app_id", "class", "instance", "shell"};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool placeholder = false;
    if (text[i] == '%')
      for (const char* p : kPlaceholders)
        placeholder = placeholder || text.compare(i + 1, std::strlen(p), p) == 0;
    out += placeholder ? std::string("\xEF\xBC\x85") : std::string(1, text[i]);
  }
  return out;
}

bool Succeeded(const std::optional<QJsonDocument>& reply) {
  if (!reply || !reply->isArray()) return false;
  for (const QJsonValue& v : reply->array())
    if (!v.toObject()["success"].toBool()) return false;
  return true;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::unique_ptr<SwayWindowSystem> SwayWindowSystem::Connect(const std::string& socketPath,
                                                            Options options) {
  const std::string path = socketPath.empty() ? Env("SWAYSOCK") : socketPath;
  auto requests = Ipc::Connect(path);
  auto events = Ipc::Connect(path);
  if (!requests || !events) return nullptr;
  const auto version = requests->Request(MessageType::GetVersion);
  if (!version || !version->object().contains("major")) return nullptr;
  const auto subscribed = events->Request(MessageType::Subscribe, R"(["window","workspace","shutdown"])");
  if (!subscribed || !subscribed->object()["success"].toBool()) return nullptr;
  return std::unique_ptr<SwayWindowSystem>(
      new SwayWindowSystem(std::move(requests), std::move(events), std::move(options)));
}

SwayWindowSystem::SwayWindowSystem(std::unique_ptr<Ipc> requests, std::unique_ptr<Ipc> events,
                                   Options options)
    : requests_(std::move(requests)), events_(std::move(events)), options_(std::move(options)) {}

SwayWindowSystem::~SwayWindowSystem() = default;

CapabilitySet SwayWindowSystem::Capabilities() const {
  CapabilitySet caps;
  caps.Deny(Capability::Minimise, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no minimised state"))
      .Deny(Capability::OnTop, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway keeps no window above the others"))
      .Deny(Capability::Bottom,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no stacking order to lower a window in"))
      .Deny(Capability::PointAndAct,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "a Wayland program cannot take the pointer"))
      .Deny(Capability::Docks, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway's bars are not windows"))
      .Deny(Capability::ScreenSaver, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no screen saver to start"))
      .Deny(Capability::StartMenu, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no start menu"))
      .Deny(Capability::DesktopWindow, TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no desktop window"))
      .Deny(Capability::Shade,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no rolled-up windows"))
      .Deny(Capability::MaximiseOneWay,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no maximised state"));
  if (!options_.fullscreenAsMaximise)
    caps.Deny(Capability::Maximise,
              TESS_TRANSLATE_NOOP("tess::Capabilities", "sway has no maximised state (only full screen)"));
  return caps;
}

// ---- Queries ------------------------------------------------------------------------------

std::vector<TreeWindow> SwayWindowSystem::Tree() {
  const auto reply = requests_->Request(MessageType::GetTree);
  if (!reply) return {};
  auto windows = WindowsInTree(reply->object());
  workspaces_ = WorkspacesInTree(reply->object());
  Remember(windows);
  Settle(windows);
  return windows;
}

// A client that commits a size asked for before a newer "resize set" makes sway take that
// older size back: for a moment after a placement, a window found off its rectangle is
// placed again (a few times at most).
void SwayWindowSystem::Settle(const std::vector<TreeWindow>& windows) {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = settling_.begin(); it != settling_.end();) {
    auto w = std::find_if(windows.begin(), windows.end(), [&](const auto& t) { return t.id == it->first; });
    if (w == windows.end() || now > it->second.until || it->second.tries <= 0) {
      it = settling_.erase(it);
      continue;
    }
    if (!w->scratchpad && !w->fullscreen && w->outer != it->second.rect) {
      --it->second.tries;
      Command(PlaceCommand(it->first, it->second.rect, KeepWorkspace(*w)));
    }
    ++it;
  }
}

// A window still settling is remembered at the rectangle it was placed at, not at the older
// size its client may be showing for a moment: hidden now, it comes back where it was put.
void SwayWindowSystem::Remember(const std::vector<TreeWindow>& windows) {
  const auto now = std::chrono::steady_clock::now();
  for (const TreeWindow& w : windows) {
    if (w.scratchpad || w.fullscreen) continue;
    auto settling = settling_.find(w.id);
    const bool placed = settling != settling_.end() && now <= settling->second.until && settling->second.tries > 0;
    lastNormal_[w.id] = placed ? settling->second.rect : w.outer;
  }
}

std::optional<TreeWindow> SwayWindowSystem::Find(Handle h) {
  if (h == 0) return std::nullopt;
  for (TreeWindow& w : Tree())
    if (w.id == h) return std::move(w);
  return std::nullopt;
}

WindowFacts SwayWindowSystem::FactsOf(const TreeWindow& w, unsigned fields, x11::ExePathCache& paths) {
  WindowFacts f;
  f.handle = w.id;
  f.exists = true;
  if (fields & kTitle) {
    auto it = renamed_.find(w.id);
    f.title = it != renamed_.end() ? it->second : w.title;
  }
  if (fields & kClass) f.className = CutTo(w.className, kMaxClassBytes);
  if (fields & kVisible) {
    f.visible = !w.scratchpad;
    f.maximised = options_.fullscreenAsMaximise && w.fullscreen;
    f.desktop = w.desktop;
    f.states = HeldStates(w);
    if (auto held = hiddenHeld_.find(w.id); w.scratchpad && held != hiddenHeld_.end()) {
      f.desktop = held->second.desktop;
      f.states = held->second.states;
    }
  }
  if (fields & kRect) f.rect = w.outer;
  if (fields & (kPid | kPath)) f.pid = w.pid;
  if (fields & kPath) f.path = paths.PathOf(w.pid);
  return f;
}

std::vector<Handle> SwayWindowSystem::TopLevelWindows() {
  std::vector<Handle> ids;
  for (const TreeWindow& w : Tree()) ids.push_back(w.id);
  return ids;
}

std::vector<WindowFacts> SwayWindowSystem::Snapshot(unsigned fields) {
  std::vector<WindowFacts> facts;
  x11::ExePathCache paths;  // one read per process
  for (const TreeWindow& w : Tree()) facts.push_back(FactsOf(w, fields, paths));
  return facts;
}

std::vector<WindowFacts> SwayWindowSystem::Query(const std::vector<Handle>& handles,
                                                 unsigned fields) {
  const auto windows = Tree();
  std::vector<WindowFacts> facts;
  x11::ExePathCache paths;
  for (Handle h : handles) {
    auto it = std::find_if(windows.begin(), windows.end(), [h](const auto& w) { return w.id == h; });
    if (it == windows.end()) {
      WindowFacts gone;
      gone.handle = h;
      facts.push_back(gone);
    } else {
      facts.push_back(FactsOf(*it, fields, paths));
    }
  }
  return facts;
}


Placement SwayWindowSystem::GetPlacement(Handle h) {
  const auto w = Find(h);
  if (!w) return {};
  Placement p;
  p.state = options_.fullscreenAsMaximise && w->fullscreen ? ShowState::Maximised : ShowState::Normal;
  auto pending = pendingRect_.find(h);
  auto normal = lastNormal_.find(h);
  p.normal = pending != pendingRect_.end() ? pending->second
             : normal != lastNormal_.end() ? normal->second
                                           : w->outer;
  return p;
}

std::uint32_t SwayWindowSystem::DesktopCount() {
  Tree();
  return workspaces_.Count();
}

std::uint32_t SwayWindowSystem::CurrentDesktop() {
  Tree();
  ReadShownWorkspaces();
  return workspaces_.current;
}

void SwayWindowSystem::ReadShownWorkspaces() {
  if (const auto reply = requests_->Request(MessageType::GetWorkspaces)) ReadShown(reply->array(), workspaces_);
}

Rect SwayWindowSystem::ScreenRect() {
  Rect box;
  bool first = true;
  for (const Monitor& m : Monitors()) {
    box = first ? m.rect
                : Rect{std::min(box.left, m.rect.left), std::min(box.top, m.rect.top),
                       std::max(box.right, m.rect.right), std::max(box.bottom, m.rect.bottom)};
    first = false;
  }
  return box;
}

std::vector<Monitor> SwayWindowSystem::Monitors() {
  const auto reply = requests_->Request(MessageType::GetTree);
  if (!reply) return {};
  auto heads = OutputsInTree(reply->object());
  if (heads.empty()) heads.push_back({Rect::FromSize(0, 0, 0, 0), true});
  return heads;
}

// sway tells no client where the pointer is.
Point SwayWindowSystem::PointerPosition() { return {}; }

Handle SwayWindowSystem::WindowFromPoint(Point p) {
  const auto reply = requests_->Request(MessageType::GetWorkspaces);
  std::vector<std::string> shown;
  if (reply)
    for (const QJsonValue& v : reply->array())
      if (v.toObject()["visible"].toBool()) shown.push_back(v.toObject()["name"].toString().toStdString());
  for (const TreeWindow& w : Tree()) {
    if (w.scratchpad || std::find(shown.begin(), shown.end(), w.workspace) == shown.end()) continue;
    if (p.x >= w.outer.left && p.x < w.outer.right && p.y >= w.outer.top && p.y < w.outer.bottom)
      return w.id;
  }
  return 0;
}

ArgbImage SwayWindowSystem::ProgramIcon(const std::string& executablePath) {
  char* real = realpath(executablePath.c_str(), nullptr);
  const std::string program = real ? real : executablePath;
  const bool exists = real != nullptr;
  std::free(real);
  ArgbImage icon;
  if (options_.desktopIcons && exists) icon = options_.desktopIcons(program, x11::kWantedIconSide);
  return x11::IsSoundIcon(icon) ? icon : x11::DefaultProgramIcon();
}

// ---- Commands -----------------------------------------------------------------------------

bool SwayWindowSystem::Command(const std::string& command) {
  return Succeeded(requests_->Request(MessageType::RunCommand, QByteArray::fromStdString(command)));
}

bool SwayWindowSystem::On(Handle h, const std::string& what) {
  return h != 0 && Command("[con_id=" + std::to_string(h) + "] " + what);
}

std::string SwayWindowSystem::PlaceCommand(Handle h, const Rect& r, const std::string& after) const {
  // A floating window is resized about its centre: the size first, then the place.
  return "[con_id=" + std::to_string(h) + "] floating enable, resize set " +
         std::to_string(r.Width()) + " " + std::to_string(r.Height()) + ", move absolute position " +
         std::to_string(r.left) + " " + std::to_string(r.top) + (after.empty() ? "" : ", " + after);
}

std::string SwayWindowSystem::WorkspaceArgument(std::uint32_t desktop) const {
  if (desktop < workspaces_.numbered) return "number " + std::to_string(desktop + 1);
  const std::size_t i = desktop - workspaces_.numbered;
  return i < workspaces_.unnamed.size() ? Quoted(workspaces_.unnamed[i]) : std::string();
}

// sway takes a floating window moved within an output to the workspace that output shows.
std::string SwayWindowSystem::KeepWorkspace(const TreeWindow& w) {
  if (w.scratchpad || w.sticky || w.desktop == kAllDesktops) return {};
  ReadShownWorkspaces();
  const auto& shown = workspaces_.shown;
  if (std::find(shown.begin(), shown.end(), w.desktop) != shown.end()) return {};
  const std::string to = WorkspaceArgument(w.desktop);
  return to.empty() ? std::string() : "move container to workspace " + to;
}

void SwayWindowSystem::PlaceAt(const TreeWindow& w, const Rect& r) {
  if (w.id == 0) return;
  const std::string after = KeepWorkspace(w);
  Command(PlaceCommand(w.id, r, after));
  settling_[w.id] = {r, std::chrono::steady_clock::now() + std::chrono::seconds(2), 5};
}

// Sticky holds only for a floating window; a move to another workspace keeps the focus here.
void SwayWindowSystem::Hold(const TreeWindow& w, std::uint32_t desktop, unsigned states) {
  std::vector<std::string> steps;
  const bool sticky = (states & kStateSticky) || desktop == kAllDesktops;
  if (sticky && !w.sticky) steps.push_back("floating enable, sticky enable");
  if (!sticky && w.sticky) steps.push_back("sticky disable");
  if (!sticky && desktop != w.desktop) {
    const std::string to = WorkspaceArgument(desktop);
    // sway drops the workspace left empty and shows the window's: the one shown stays.
    ReadShownWorkspaces();
    const std::string here = WorkspaceArgument(workspaces_.current);
    if (!to.empty()) steps.push_back("move container to workspace " + to + (here.empty() ? "" : ", workspace " + here));
  }
  const bool fullscreen = states & kStateFullscreen;
  if (fullscreen != w.fullscreen) steps.push_back(fullscreen ? "fullscreen enable" : "fullscreen disable");
  if (steps.empty()) return;
  std::string command;
  for (const std::string& step : steps) command += (command.empty() ? "" : ", ") + step;
  On(w.id, command);
}

// A window shown from the scratchpad floats (at `place` when given); one we took from the
// tiling layout goes back. Then its workspace and held states come back; sway shows it on
// the focused workspace, and focusing it shows its own.
void SwayWindowSystem::Show(const TreeWindow& w, bool activate, const Rect* place) {
  if (w.scratchpad) {
    On(w.id, "scratchpad show");
    auto tiled = hiddenTiled_.find(w.id);
    auto pending = pendingRect_.find(w.id);
    if (place) {
      PlaceAt(w, *place);
    } else if (pending != pendingRect_.end()) {
      PlaceAt(w, pending->second);
    } else if (tiled != hiddenTiled_.end() && tiled->second) {
      On(w.id, "floating disable");
    } else if (auto normal = lastNormal_.find(w.id); normal != lastNormal_.end()) {
      PlaceAt(w, normal->second);
    }
    if (pending != pendingRect_.end()) pendingRect_.erase(pending);
    if (tiled != hiddenTiled_.end()) hiddenTiled_.erase(w.id);
    if (auto held = hiddenHeld_.find(w.id); held != hiddenHeld_.end()) {
      const Held h = held->second;
      hiddenHeld_.erase(held);
      if (const auto now = Find(w.id)) Hold(*now, h.desktop, h.states);
    }
  }
  if (activate) On(w.id, "focus");
}

void SwayWindowSystem::Hide(const TreeWindow& w) {
  if (w.scratchpad) return;
  hiddenTiled_[w.id] = !w.floating;
  hiddenHeld_[w.id] = {w.desktop, HeldStates(w)};
  // sway shows the workspace a window leaves for the scratchpad: the one shown stays.
  std::string stay;
  if (w.desktop != kAllDesktops) {
    ReadShownWorkspaces();
    if (w.desktop != workspaces_.current) stay = WorkspaceArgument(workspaces_.current);
  }
  On(w.id, "move scratchpad" + (stay.empty() ? "" : ", workspace " + stay));
}

void SwayWindowSystem::ShowWindow(Handle h, ShowCommand cmd) {
  const auto w = Find(h);
  if (!w) return;
  switch (cmd) {
    case ShowCommand::Hide: Hide(*w); break;
    case ShowCommand::ShowMinimized: break;  // no such state
    case ShowCommand::Show: Show(*w, false); break;
    case ShowCommand::ShowMaximized:
      Show(*w, true);
      if (options_.fullscreenAsMaximise && !w->fullscreen) On(h, "fullscreen enable");
      break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
      // A hidden window comes back as it was; a shown one leaves full screen.
      if (!w->scratchpad && w->fullscreen) On(h, "fullscreen disable");
      Show(*w, true);
      break;
  }
}

void SwayWindowSystem::SetWindowPos(Handle h, ZOrder z, bool noActivate) {
  const auto w = Find(h);
  if (!w) return;
  Show(*w, z == ZOrder::TopMost && !noActivate);
}

void SwayWindowSystem::SetPlacement(Handle h, const Placement& p) {
  const auto w = Find(h);
  if (!w) return;
  if (w->scratchpad) {
    Show(*w, false, &p.normal);
  } else {
    if (w->fullscreen) On(h, "fullscreen disable");
    PlaceAt(*w, p.normal);
  }
  if (p.state == ShowState::Maximised && options_.fullscreenAsMaximise) On(h, "fullscreen enable");
}

void SwayWindowSystem::SetStates(const std::vector<WindowFacts>& wanted) {
  const auto windows = Tree();
  for (const WindowFacts& f : wanted) {
    auto w = std::find_if(windows.begin(), windows.end(), [&](const auto& t) { return t.id == f.handle; });
    if (w != windows.end() && !w->scratchpad) Hold(*w, f.desktop, f.states);
  }
}

// Exact only for a floating window: a tiled one is made floating, as a rule placing it asks.
void SwayWindowSystem::MoveWindow(Handle h, int x, int y, int width, int height) {
  const auto w = Find(h);
  if (!w) return;
  const Rect r = ClampedMove(x, y, width, height);
  if (w->scratchpad) {
    pendingRect_[h] = r;
    return;
  }
  if (w->fullscreen) On(h, "fullscreen disable");
  PlaceAt(*w, r);
}

void SwayWindowSystem::BringWindowToTop(Handle h) {
  if (const auto w = Find(h)) Show(*w, true);
}

void SwayWindowSystem::RequestClose(Handle h) {
  if (IsWindow(h)) On(h, "kill");
}

// sway shows the title it is given in place of the window's own; the window keeps its own.
void SwayWindowSystem::SetTitle(Handle h, const std::string& utf8) {
  if (!IsWindow(h)) return;
  if (On(h, "title_format " + Quoted(WithoutPlaceholders(utf8)))) renamed_[h] = utf8;
}

// ---- Events -------------------------------------------------------------------------------

int SwayWindowSystem::EventFd() { return events_->Fd(); }

// Events name new, closed and retitled windows, never a move or a resize: the revision is
// read from the tree itself (DesktopRevision), the events feed the arrivals.
void SwayWindowSystem::Absorb(const Message& event) {
  // sway says it is ending before its Wayland display goes (whose loss ends Qt at once).
  if (event.type == kShutdownEvent) shuttingDown_ = true;
  if (event.type != kWindowEvent) return;
  const QJsonObject body = event.body.object();
  const QString change = body["change"].toString();
  const Handle h = static_cast<Handle>(body["container"].toObject()["id"].toInteger());
  if (change == "close") {
    lastNormal_.erase(h);
    hiddenTiled_.erase(h);
    hiddenHeld_.erase(h);
    pendingRect_.erase(h);
    renamed_.erase(h);
    settling_.erase(h);
  }
  if (!arrivalsStarted_ || (change != "new" && change != "title")) return;
  auto& list = change == "new" ? arrivals_.appeared : arrivals_.renamed;
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

void SwayWindowSystem::ProcessEvents() {
  for (const Message& m : events_->TakeEvents()) Absorb(m);
  for (const Message& m : requests_->TakeEvents()) Absorb(m);
}

bool SwayWindowSystem::EventsPending() {
  return (arrivalsStarted_ && !arrivals_.Empty()) || events_->EventsRead() || requests_->EventsRead();
}

WindowArrivals SwayWindowSystem::TakeWindowArrivals() {
  ProcessEvents();
  if (!arrivalsStarted_) {
    arrivalsStarted_ = true;
    return {};
  }
  return std::exchange(arrivals_, {});
}

namespace {
// The fields of the facts a walk reads here that differ between a and b.
unsigned FieldsThatDiffer(const WindowFacts& a, const WindowFacts& b) {
  return (a.title != b.title ? kTitle : 0u) | (a.className != b.className ? kClass : 0u) |
         (a.visible != b.visible || a.minimised != b.minimised || a.maximised != b.maximised ||
           a.desktop != b.desktop || a.states != b.states
               ? kVisible : 0u) |
         (a.rect != b.rect ? kRect : 0u);
}
}  // namespace

// One get_tree, compared with the one before: a new revision when anything a walk answers
// differs, with the windows that differ (or everything, when the set or its order did).
uint64_t SwayWindowSystem::DesktopRevision() {
  ProcessEvents();
  std::vector<WindowFacts> now = Snapshot(kTitle | kClass | kVisible | kRect);
  bool orderChanged = now.size() != seen_.size();
  std::vector<ChangedWindow> changed;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (i >= seen_.size() || seen_[i].handle != now[i].handle) {
      orderChanged = true;
      break;
    }
    if (const unsigned fields = FieldsThatDiffer(seen_[i], now[i])) changed.push_back({now[i].handle, fields});
  }
  if (orderChanged || !changed.empty()) {
    ++revision_;
    if (orderChanged) log_.Everything(revision_);
    for (const ChangedWindow& w : changed) log_.Window(revision_, w.handle, w.fields);
  }
  seen_ = std::move(now);
  return revision_;
}

DesktopChanges SwayWindowSystem::ChangesSince(uint64_t revision) {
  const uint64_t now = DesktopRevision();
  return log_.Since(revision, now);
}

bool SwayWindowSystem::ConnectionLost() {
  return shuttingDown_ || requests_->Lost() || events_->Lost();
}

std::vector<TreeWindow> SwayWindowSystem::OwnWindows() {
  std::vector<TreeWindow> own;
  const int self = static_cast<int>(getpid());
  for (TreeWindow& w : Tree())
    if (w.pid == self) own.push_back(std::move(w));
  return own;
}

}  // namespace tess::sway
