// Helpers shared by the tests: a private temporary folder per test, and recording stand-ins
// for the ports through which the core reaches the screen.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "inventory/Ports.h"

namespace tess::test {

// A fresh folder under $TMPDIR (or /tmp), removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Sets or clears environment variables for one test and puts them back after it.
class EnvChanges {
 public:
  EnvChanges() = default;
  EnvChanges(const EnvChanges&) = delete;
  EnvChanges& operator=(const EnvChanges&) = delete;
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvChanges() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// Polls pred every few milliseconds until it holds or the timeout passes.
bool WaitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
// As WaitUntil, but sleeps in poll() on fd (an X connection) and tries again when it can be
// read. The wake-up is also capped: a predicate's own replies can leave events queued in the
// library that the descriptor no longer shows.
bool WaitOnDescriptor(int fd, const std::function<bool()>& pred,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));

class RecordingLoop : public EventLoop {
 public:
  void Yield() override {
    ++yields;
    if (onYield) onYield();
  }
  int yields = 0;
  std::function<void()> onYield;  // runs inside the yield, as a timer tick or a click would
};

class FakeTimer : public Timer {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool on) override { enabled = on; }
  int Interval() const override { return interval; }
  void SetInterval(int ms) override { interval = ms; }
  bool enabled = false;
  int interval = 0;
};

class RecordingClipboard : public Clipboard {
 public:
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

class RecordingMainWindow : public MainWindowPort {
 public:
  void SetStatusText(const std::string& t) override { status = t; statusHistory.push_back(t); }
  void SetBusy(bool b) override { busy = b; }
  void SetSelectionMenus(bool e) override { selectionMenus = e; }
  void SetSelectionButtons(bool e) override { selectionButtons = e; }
  void SetUndoState(bool e) override { undoEnabled = e; }
  void EnableAutoHideMenu(bool e) override { autoHideMenu = e; }
  Handle MainWindowHandle() const override { return mainWindow; }
  bool IsOwnWindow(Handle h) const override {
    return h != 0 && (h == mainWindow || ownWindows.count(h) > 0);
  }

  std::string status;
  std::vector<std::string> statusHistory;
  bool busy = false;
  bool selectionMenus = false;
  bool selectionButtons = false;
  bool undoEnabled = false;
  bool autoHideMenu = false;
  Handle mainWindow = 0;
  std::set<Handle> ownWindows;  // the program's other windows (dialogs, shrink box)
};

}  // namespace tess::test
