// What the benchmarks share: a core over a given desktop with its stores in a folder of its
// own and ports that do nothing, and a client process that opens plain windows on the
// display (a copy of the bench itself, so its windows are another program's).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "inventory/IconCache.h"
#include "inventory/Core.h"
#include "inventory/TaskList.h"
#include "operations/AllWindows.h"
#include "store/ProfileFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess::bench {

// A fresh folder under $TMPDIR (or /tmp).
std::filesystem::path MakeTempDir();

double Median(std::vector<double> v);

class NoYield : public EventLoop {
 public:
  void Yield() override {}
};

// Remembers whether it runs (the list load turns AutoUpdate off and on again); never ticks.
class IdleTimer : public Timer {
 public:
  explicit IdleTimer(bool on) : on_(on) {}
  bool Enabled() const override { return on_; }
  void SetEnabled(bool on) override { on_ = on; }
  int Interval() const override { return 1000; }
  void SetInterval(int) override {}

 private:
  bool on_;
};

class NoClipboard : public Clipboard {
 public:
  void SetText(const std::string&) override {}
};

// A main window that only keeps its status line.
class StatusOnly : public MainWindowPort {
 public:
  void SetStatusText(const std::string& t) override { status = t; }
  void SetBusy(bool) override {}
  void SetSelectionMenus(bool) override {}
  void SetSelectionButtons(bool) override {}
  void SetUndoState(bool) override {}
  void EnableAutoHideMenu(bool) override {}
  Handle MainWindowHandle() const override { return 0; }
  std::string status;
};

// The stores, the error log and a core over `ws`; the folder goes with the object.
struct BenchCore {
  BenchCore(WindowSystem& ws, std::string ownExecutable, bool autoUpdateOn = false);
  ~BenchCore();
  BenchCore(const BenchCore&) = delete;
  BenchCore& operator=(const BenchCore&) = delete;

  std::filesystem::path dir;
  SettingsStore store;
  Settings settings;
  ProfileFile profile;
  ErrorLog log;
  NoYield loop;
  StatusOnly ui;
  IdleTimer autoUpdate;
  IdleTimer autoPlace{false};
  NoClipboard clipboard;
  Core core;
};

// Menus that show nothing.
class FixedMenus : public AllCommandMenus {
 public:
  void SetToolsCaption(AllCommand, const std::string&) override {}
  void SetTrayCaption(AllCommand, const std::string&) override {}
};

// A core with the window list and the Minimise All / Hide All commands over `desktop`.
struct AllWindowsRig : BenchCore {
  explicit AllWindowsRig(WindowSystem& desktop)
      : BenchCore(desktop, "/nonexistent/tessellon95"), icons(desktop, log), tasks(core, icons),
        all(core, tasks, menus) {}
  FixedMenus menus;
  IconCache icons;
  TaskList tasks;
  AllWindows all;
};

// The desktop of $DISPLAY; null without one or when it cannot be opened.
std::unique_ptr<XcbWindowSystem> ConnectToDisplay();

// The windows a client process opens: window i (from 0) is titled "<title> <i + 1>" and put
// at ((i * stepX) % spanX, (i * stepY) % spanY).
struct ClientWindows {
  std::string title;
  std::string_view wmClass;  // instance, NUL, class, NUL
  int width = 200, height = 100;
  int stepX = 7, stepY = 5, spanX = 900, spanY = 700;
  bool ewmhIdentity = false;  // also _NET_WM_NAME, _NET_WM_PID and WM_CLIENT_MACHINE
};

// When $`variable` holds a count, this process is the client: it opens that many windows and
// waits until it is killed. Call it before benchmark's main (from a static initialiser).
void RunClientWhenAsked(const char* variable, const ClientWindows& windows);

// Starts `executable` as the client of `count` windows (it dies with this process).
pid_t StartClient(const std::string& executable, const char* argv0, const char* variable,
                  int count);
// Ends a client started by StartClient and waits for it; sets `pid` to -1.
void StopClient(pid_t& pid);
// Waits until `count` visible windows of class `className` are listed, asking every `poll`;
// false when `timeout` passed first.
bool WaitUntilListed(WindowSystem& ws, std::string_view className, int count, std::chrono::seconds timeout,
                     std::chrono::milliseconds poll);

}  // namespace tess::bench
