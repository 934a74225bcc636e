// The system and shell commands: shutting down, restarting and logging off through the
// session, leaving through the exit-to-DOS file, the desktop's menu key and screen saver,
// hiding and showing the panels and the desktop window, the Run dialog, and saving the
// selected window's program icon as a bitmap.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inventory/Core.h"
#include "winsys/WindowSystem.h"

namespace tess {

// What the commands ask of the desktop and the user; the Qt side implements it.
class ShellPort {
 public:
  virtual ~ShellPort() = default;
  // A message box titled "Tessellon95" with an OK button, with the error or the information icon.
  virtual void ShowMessage(const std::string& text, bool error) = 0;
  // Starts a program detached, without a shell; false (and why) when it cannot start.
  virtual bool Start(const std::vector<std::string>& argv, std::string& why) = 0;
  // The Run dialog: the text typed, or nothing when cancelled.
  virtual std::optional<std::string> AskRunText() = 0;
  // The Save dialog (it asks itself before replacing the file chosen); empty when cancelled.
  virtual std::string ShowSaveDialog(const std::string& filter, const std::string& title,
                                     const std::string& folder, const std::string& name) = 0;
  virtual bool ConfirmReplace(const std::string& path) = 0;
  // A Yes/No question titled "Tessellon95", No the default; true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // Writes the picture as a Windows bitmap; false (and why) when it cannot.
  virtual bool SaveBitmap(const ArgbImage& picture, const std::string& path, std::string& why) = 0;
  // Closes the main window through its whole unload (the hidden-window question included).
  virtual void CloseMainWindow() = 0;
};

// The system items of the Tools menu, numbered by their places in it ("mnuWindows1" 4 to 7).
enum SystemItem : int { kShutDown = 4, kRestart = 5, kExitToDos = 6, kLogOff = 7 };

inline constexpr const char* kExitToDosFile = "Exit To Dos.pif";

class SystemCommands {
 public:
  // session may be null: the three session items then do nothing (and the menu disables them).
  SystemCommands(Core& core, SessionControl* session, ShellPort& shell, std::string windowsDir)
      : core_(core), session_(session), shell_(shell), windowsDir_(std::move(windowsDir)) {}

  void ToolsItem(int index);  // 4 shut down, 5 restart, 6 exit to DOS, 7 log off
  void ExitToDos();
  void StartMenu();
  void ScreenSaver();
  // Each flips what its item does and returns the item's new caption. Hide Taskbar with no
  // dock to withdraw says so in the status bar and keeps its caption.
  std::string HideShowTaskbar();
  std::string HideShowDesktop();
  void Run();
  void RunText(const std::string& text);
  // The system-information tool, or the message that there is none.
  void StartSysInfo();
  // The selected list line's window, by its Handle column; nothing without one.
  void SaveIcon(Handle handle);

 private:
  bool StartOrSay(const std::vector<std::string>& argv, const std::string& what);
  std::string TaskbarCaption() const;
  std::string DesktopCaption() const;

  Core& core_;
  SessionControl* session_;
  ShellPort& shell_;
  std::string windowsDir_;
  bool taskbarHidden_ = false;
  bool desktopHidden_ = false;
};

}  // namespace tess
