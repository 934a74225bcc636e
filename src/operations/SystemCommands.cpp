/*
 * Carries out the Tools menu's system items by asking the window system, the session or the shell
 * port, and turns their failures into messages for the user. Program starts for typed text and for
 * the exit file pass through StartOrSay, which reports a failure itself and returns whether the
 * start worked. The main window is closed only after a session request or the exit file's start
 * has succeeded. The taskbar and desktop toggles keep their state in two flags, from which their
 * captions are derived.
 */
#include "operations/SystemCommands.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "inventory/Translate.h"
#include "inventory/WindowQueries.h"
#include "operations/Files.h"
#include "operations/RunText.h"
#include "operations/SystemInfo.h"

namespace tess {
namespace {

// An unset variable becomes an empty string, since building a std::string from a null pointer is
// undefined.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Picture1: the hidden picture box the icon is drawn into before it is saved.
class KeptPicture : public PictureBox {
 public:
  void Clear() override { picture = {}; }
  void SetPicture(const ArgbImage& p) override { picture = p; }
  ArgbImage DefaultPicture() const override { return {}; }
  ArgbImage picture;
};

}  // namespace

namespace {

// One row for each session item: the question asked first, the member function to call on the
// session, and the message used when that call returns a non-empty reason, which fills %1.
struct SessionStep {
  int item;
  const char* question;
  const char* failure;
  std::string (SessionControl::*call)();
};

// The texts are only marked for translation here; ToolsItem looks the translation up when it needs
// it, because a constexpr table cannot hold the result. The exit-to-DOS item has no row, as
// ToolsItem handles it before the table is searched.
constexpr SessionStep kSessionSteps[] = {
    {kShutDown, TESS_TRANSLATE_NOOP("tess::SystemCommands", "Shut down the computer now?"),
     TESS_TRANSLATE_NOOP("tess::SystemCommands", "The computer cannot be shut down: %1."), &SessionControl::PowerOff},
    {kRestart, TESS_TRANSLATE_NOOP("tess::SystemCommands", "Restart the computer now?"),
     TESS_TRANSLATE_NOOP("tess::SystemCommands", "The computer cannot be restarted: %1."), &SessionControl::Reboot},
    {kLogOff, TESS_TRANSLATE_NOOP("tess::SystemCommands", "Log off now?"),
     TESS_TRANSLATE_NOOP("tess::SystemCommands", "You cannot be logged off: %1."), &SessionControl::LogOff},
};

}  // namespace

// Every route to the session asks first: the menu keys put Shut down one Enter away. A
// session that refuses leaves the program open, and says why.
void SystemCommands::ToolsItem(int index) {
  // Tested before session_, so this item works even when there is no session to ask. An index with
  // no row in the table falls out of the loop and does nothing.
  if (index == kExitToDos) return ExitToDos();
  if (!session_) return;
  for (const SessionStep& step : kSessionSteps) {
    if (step.item != index) continue;
    if (!shell_.Confirm(Translated("tess::SystemCommands", step.question))) return;
    const std::string why = (session_->*step.call)();
    if (!why.empty()) return shell_.ShowMessage(Fill(Translated("tess::SystemCommands", step.failure), {why}), true);
    return shell_.CloseMainWindow();
  }
}

void SystemCommands::ExitToDos() {
  // The path as configured, used only to tell the user what was looked for; the file actually
  // found may differ in case and is what gets opened.
  const std::string shown = windowsDir_ + "/" + kExitToDosFile;
  // The name is matched without regard to case, as the file system it was made for does.
  const std::string file = FindFileIgnoringCase(windowsDir_, kExitToDosFile);
  if (file.empty() || !FileExists(file)) {
    const char* missing = TESS_TRANSLATE_NOOP("tess::SystemCommands",
                                              "Cannot find %1\n\nPlease make sure this file is in your Windows directory");
    shell_.ShowMessage(Fill(Translated("tess::SystemCommands", missing), {shown}), true);
    return;
  }
  // A program information file is a document here, unless it was made runnable.
  std::vector<std::string> argv{file};
  // With execute permission argv stays as the file alone and the file is started directly; without
  // it argv becomes the opener followed by the file.
  if (access(file.c_str(), X_OK) != 0) {
    const std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
      const char* noOpener = TESS_TRANSLATE_NOOP(
          "tess::SystemCommands", "Cannot open %1: the program that opens documents (xdg-open) is not installed.");
      shell_.ShowMessage(Fill(Translated("tess::SystemCommands", noOpener), {file}), true);
      return;
    }
    argv = {opener, file};
  }
  // If the start fails, StartOrSay has already told the user and the window stays open.
  if (StartOrSay(argv, file)) shell_.CloseMainWindow();
}

void SystemCommands::StartMenu() { core_.ws.TapSuperKey(); }

void SystemCommands::ScreenSaver() { core_.ws.ActivateScreenSaver(); }

std::string SystemCommands::TaskbarCaption() const {
  return taskbarHidden_ ? Translated("tess::Menus", "Show Taskbar") : Translated("tess::Menus", "Hide Taskbar");
}

std::string SystemCommands::DesktopCaption() const {
  return desktopHidden_ ? Translated("tess::Menus", "Show Desktop") : Translated("tess::Menus", "Hide Desktop");
}

std::string SystemCommands::HideShowTaskbar() {
  // The check for a visible dock is made only when hiding. Docks that were withdrawn are no longer
  // visible, so the same check when showing would block the way back.
  const bool hide = !taskbarHidden_;
  // A manager's own taskbar (IceWM's) is not a dock this program may withdraw.
  if (hide) {
    bool any = false;
    for (const DockInfo& dock : core_.ws.Docks()) any = any || core_.ws.IsVisible(dock.handle);
    if (!any) {
      core_.ui.SetStatusText(
          Translated("tess::SystemCommands", "There is no taskbar that Tessellon95 can hide on this desktop."));
      // Returning before the flag changes leaves the caption as it was, and the next click tries
      // to hide again.
      return TaskbarCaption();
    }
  }
  core_.ws.ShowDocks(!hide);
  taskbarHidden_ = hide;
  return TaskbarCaption();
}

std::string SystemCommands::HideShowDesktop() {
  // The direction comes from the flag, not from the window's actual state, so clicks alternate
  // between hiding and showing.
  const bool hide = !desktopHidden_;
  const Handle desktop = core_.ws.DesktopWindow();
  if (desktop) core_.ws.ShowWindow(desktop, hide ? ShowCommand::Hide : ShowCommand::Restore);
  desktopHidden_ = hide;
  return DesktopCaption();
}

void SystemCommands::Run() {
  const std::optional<std::string> text = shell_.AskRunText();
  // Cancelling gives no value and ends here; an empty text that was confirmed still goes on to
  // PlanRun, which answers Nothing for it.
  if (text) RunText(*text);
}

void SystemCommands::RunText(const std::string& text) {
  const RunPlan plan = PlanRun(text, Env("HOME"));
  if (plan.kind == RunPlan::Kind::NotFound) {
    shell_.ShowMessage(Fill(Translated("tess::SystemCommands",
                                       "Cannot find '%1'. Make sure you typed the name correctly, and then try again."),
                            {plan.missing}),
                       true);
    return;
  }
  // A plan of kind Nothing, from blank text, passes both tests and ends without a message.
  if (plan.kind == RunPlan::Kind::Start) StartOrSay(plan.argv, text);
}

bool SystemCommands::StartOrSay(const std::vector<std::string>& argv, const std::string& what) {
  std::string why;
  // The reason is optional: when Start leaves it empty the message names only what was to be run,
  // otherwise the reason fills %2.
  if (shell_.Start(argv, why)) return true;
  shell_.ShowMessage(why.empty() ? Fill(Translated("tess::SystemCommands", "Cannot run '%1'."), {what})
                                 : Fill(Translated("tess::SystemCommands", "Cannot run '%1': %2."), {what, why}),
                     true);
  return false;
}

void SystemCommands::StartSysInfo() {
  const std::vector<std::string> argv =
      SysInfoCommand(core_.settings.Store(), Env("HOME"));
  std::string why;
  // An empty argv means no tool was found; testing it first keeps Start from being called without
  // a program. Either failure gives the same message, and the reason in why is not shown.
  if (argv.empty() || !shell_.Start(argv, why))
    shell_.ShowMessage(Translated("tess::SystemCommands", "System Information Is Unavailable At This Time"), false);
}

void SystemCommands::SaveIcon(Handle handle) {
  if (handle == 0) return;
  KeptPicture picture1;
  std::string program;
  try {
    // Fills both the picture and the program's path. An exception of any type ends the command
    // before a dialog has opened.
    GetIconPath(core_, handle, picture1, program);
  } catch (...) {
    return;
  }
  // The program's own icon stands in when the window supplied no picture.
  if (picture1.picture.Empty()) picture1.picture = core_.ws.ProgramIcon(program);
  // The dialog opens in the program's folder, so "/usr/bin/app" gives "/usr/bin"; with no program
  // known it opens in the home folder.
  const std::string folder = program.empty() ? Env("HOME") : std::filesystem::path(program).parent_path().string();
  const std::string chosen =
      shell_.ShowSaveDialog(Translated("tess::SystemCommands", "All Files (*.*)|*.*|Picture Files (*.bmp)|*.bmp"),
                            Translated("tess::SystemCommands", "Save icon as bitmap"), folder,
                            ProposedIconName(program));
  if (chosen.empty()) return;
  const std::string target = BitmapPathOf(chosen);
  // The dialog asked about the file it chose; a different name it did not ask about.
  if (target != chosen && FileExists(target) && !shell_.ConfirmReplace(target)) return;
  std::string why;
  if (!shell_.SaveBitmap(picture1.picture, target, why))
    shell_.ShowMessage(why.empty() ? Fill(Translated("tess::SystemCommands", "Cannot save the icon as %1."), {target})
                                   : Fill(Translated("tess::SystemCommands", "Cannot save the icon as %1: %2."),
                                          {target, why}),
                       true);
}

}  // namespace tess
