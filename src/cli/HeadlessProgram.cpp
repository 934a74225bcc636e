/*
 * Builds the program's core around a window, timers, an event loop and a clipboard that do
 * nothing, and runs requests on it. Run takes in waiting events, notes the desktop's revision,
 * lets the command runner act and then saves the windows that were hidden. After a successful
 * change it waits briefly for the desktop to react. The parts refer to one another, so one struct
 * owns them all and the order of its members matters.
 */
#include "cli/HeadlessProgram.h"

#include <poll.h>

#include <cerrno>

#include <chrono>
#include <map>

#include "errorlog/ErrorLog.h"
#include "inventory/IconCache.h"
#include "operations/HiddenWindows.h"
#include "store/AtomicFile.h"
#include "store/Paths.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"


namespace tess::cli {

namespace {

class NoLoop : public EventLoop {
 public:
  void Yield() override {}
};

// Keeps its interval but reports itself as off whatever SetEnabled is given, so rules act here
// only when a request asks for it.
class IdleTimer : public Timer {
 public:
  bool Enabled() const override { return false; }
  void SetEnabled(bool) override {}
  int Interval() const override { return interval_; }
  void SetInterval(int ms) override { interval_ = ms; }

 private:
  int interval_ = 0;
};

class NoClipboard : public Clipboard {
 public:
  void SetText(const std::string&) override {}
};

// One object serves as the main window for Core and as the menus for AllWindows. Its window handle
// is 0.
class NoWindow : public MainWindowPort, public AllCommandMenus {
 public:
  void SetStatusText(const std::string&) override {}
  void SetBusy(bool) override {}
  void SetSelectionMenus(bool) override {}
  void SetSelectionButtons(bool) override {}
  void SetUndoState(bool) override {}
  void EnableAutoHideMenu(bool) override {}
  Handle MainWindowHandle() const override { return 0; }
  void SetToolsCaption(AllCommand, const std::string&) override {}
  void SetTrayCaption(AllCommand, const std::string&) override {}
};

}  // namespace

struct HeadlessProgram::Parts {
  Parts(WindowSystem& ws, std::string ownExecutable)
      : log(ErrorLogPath()),
        store(UserRegPath(), SystemRegPath(), &log),
        profile(store, INIFilePath()),
        core{ws,        settings,     profile,         log, loop, window, timerAutoUpdate, timerAutoPlace,
             clipboard, std::move(ownExecutable), ListView{}, ListBox{false}, ListBox{true}, "Visible", 0, nullptr},
        icons(ws, log),
        tasks(core, icons),
        commands(core, tasks),
        allWindows(core, tasks, window),
        automation(core, tasks, ScreenSize{ws.ScreenRect().Width(), ws.ScreenRect().Height()}),
        runner(Targets{core, tasks, commands, allWindows, automation}) {
    store.CreateSettingsKey(RegRoot::CurrentUser, kRootKey);
  }

  // Windows a rule hid in this run join those the file keeps.
  void KeepHiddenWindows() {
    if (core.lstHidden.Count() == 0) return;
    const std::string path = WindowsDir() + "/hidden.lst";
    std::optional<std::vector<HiddenRecord>> read = ReadHiddenList(path);
    // A list that cannot be read ends the save here, since replacing the file would drop the
    // records it holds.
    if (!read) {
      log.LogError("SaveHiddenList Error: " + path + " ",
                   Failure{EACCES, "the file cannot be read as a list of hidden windows, not replaced"});
      return;
    }
    std::vector<HiddenRecord> records = std::move(*read);
    std::vector<Handle> handles;
    for (const auto& item : core.lstHidden.Items()) handles.push_back(item.data);
    const auto facts = core.ws.Query(handles, kTitle | kClass);
    // The facts are paired with the handles by position. Stopping at the shorter list keeps both
    // from being read past their end.
    for (size_t i = 0; i < handles.size() && i < facts.size(); ++i)
      records.push_back({handles[i], core.lstHidden.Item(static_cast<int>(i)).text, facts[i].title,
                         facts[i].className});
    ReplaceFileAtomically(path, HiddenListText(records), &log, 0600);  // other programs' titles
  }

  // Members are constructed in this order, whatever the initialiser list says. The log comes
  // before the store that takes its address, the store before the settings and the profile, and
  // core before the parts built on it. Moving one up could hand out a reference to an object not
  // yet constructed.
  ErrorLog log;
  SettingsStore store;
  Settings settings{store};
  ProfileFile profile;
  NoLoop loop;
  NoWindow window;
  IdleTimer timerAutoUpdate, timerAutoPlace;
  NoClipboard clipboard;
  Core core;
  IconCache icons;
  TaskList tasks;
  WindowCommands commands;
  AllWindows allWindows;
  Automation automation;
  CommandRunner runner;
};

HeadlessProgram::HeadlessProgram(WindowSystem& ws, std::string ownExecutable)
    : parts_(std::make_unique<Parts>(ws, std::move(ownExecutable))) {}

// Defined here because unique_ptr can destroy Parts only where the type is complete.
HeadlessProgram::~HeadlessProgram() = default;

namespace {

bool ChangesWindows(const Request& r) {
  switch (r.action) {
    case Action::Window: case Action::MinimiseAll: case Action::HideAll: case Action::Undo: return true;
    case Action::RulesApply: return !r.dryRun;
    default: return false;
  }
}

// A run that ends at once after asking loses some requests with some managers (Openbox lets
// an iconify go when its sender has gone before it got to it): the run waits until the
// desktop has answered with a change, a second at most.
void GiveTheManagerItsTurn(WindowSystem& ws, uint64_t before) {
  const int fd = ws.EventFd();
  if (fd < 0) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until && !ws.ConnectionLost()) {
    pollfd p{fd, POLLIN, 0};
    // Waits 20 ms at most, so the deadline and the connection are checked again soon; without an
    // answer that makes about fifty turns.
    poll(&p, 1, 20);
    ws.ProcessEvents();
    if (ws.DesktopRevision() != before) return;
  }
}

}  // namespace

Outcome HeadlessProgram::Run(const Request& request, const std::string& content) {
  WindowSystem& ws = parts_->core.ws;
  // Waiting events are taken in before the revision is read. Otherwise an older change would pass
  // for the answer to this request and end the wait too early.
  ws.ProcessEvents();
  const uint64_t before = ws.DesktopRevision();
  Outcome o = parts_->runner.Run(request, content);
  parts_->KeepHiddenWindows();
  if (o.status == kDone && ChangesWindows(request)) GiveTheManagerItsTurn(ws, before);
  return o;
}

}  // namespace tess::cli
