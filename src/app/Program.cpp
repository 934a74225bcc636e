#include "app/Program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/CommandLineTexts.h"
#include "app/DesktopEntryIcons.h"
#include "app/SwayOwnWindows.h"
#include "dialogs/SplashScreen.h"
#include "store/Paths.h"
#include "widgets/DevicePixels.h"
#include "widgets/Pictures.h"
#include "winsys/BackendChoice.h"
#include "winsys/Heads.h"
#include "winsys/fake/FakeDesktop.h"
#include "winsys/kwin/KWinWindowSystem.h"
#include "winsys/sway/SwayWindowSystem.h"
#include "winsys/wlr/WlrWindowSystem.h"
#include "winsys/x11/XcbWindowSystem.h"

namespace tess {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A line on standard error, in the user's language.
void Say(const std::string& message) { std::fprintf(stderr, "%s\n", MessagesInUserLanguage(message).c_str()); }

std::unique_ptr<WindowSystem> OpenX11(const ErrorLog& log, const std::string& chosen) {
  auto x11 = XcbWindowSystem::Connect(chosen, [log](long code, const std::string& description) {
    log.LogError("X11 Error: ", Failure{code, description});
  });
  if (x11) x11->SetDesktopIconLookup(DesktopEntryIcons());
  if (x11) return x11;
  const std::string display = chosen.empty() ? Env("DISPLAY") : chosen;
  if (display.empty())
    Say("tessellon95: cannot open the X display: DISPLAY is not set");
  else
    Say("tessellon95: cannot open the X display \"" + display + "\"");
  return nullptr;
}

sway::Options SwayOptions() {
  sway::Options options;
  options.desktopIcons = DesktopEntryIcons();
  options.fullscreenAsMaximise = Env("TESSELLON_SWAY_FULLSCREEN") == "1";
  return options;
}

std::unique_ptr<WindowSystem> OpenKWin() {
  std::string why;
  auto kwin = KWinWindowSystem::Connect({}, &why);
  if (!kwin) Say("tessellon95: cannot reach KWin: " + why);
  return kwin;
}

std::unique_ptr<WindowSystem> OpenWlr() {
  std::string why;
  auto wlr = WlrWindowSystem::Connect("", &why);
  if (!wlr) Say("tessellon95: cannot list this desktop's windows: " + why);
  return wlr;
}

}  // namespace

std::string Program::OwnExecutable() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

BackendChoice Program::ChooseBackend() {
  return tess::ChooseBackend(ProcessEnvironment(), [] { return WlrWindowSystem::Offered(); },
                             [] { return KWinWindowSystem::OnSessionBus(); });
}

// The one place where a backend kind becomes a backend.
std::unique_ptr<WindowSystem> Program::OpenWindowSystem(BackendChoice& choice,
                                                        const std::string& display) {
  const ErrorLog log(ErrorLogPath());
  switch (choice.kind) {
    case BackendKind::Fake: return FakeDesktop::Demo();
    case BackendKind::X11: return OpenX11(log, display);
    case BackendKind::Sway:
      if (auto sway = sway::SwayWindowSystem::Connect("", SwayOptions())) return sway;
      Say("tessellon95: cannot reach sway at SWAYSOCK \"" + Env("SWAYSOCK") + "\"");
      return nullptr;
    case BackendKind::KWin:
      if (auto kwin = OpenKWin()) return kwin;
      choice = XWaylandFallback(ProcessEnvironment());
      return OpenWindowSystem(choice, display);
    case BackendKind::Wlroots:
      if (auto wlr = OpenWlr()) return wlr;
      choice = XWaylandFallback(ProcessEnvironment());
      return OpenWindowSystem(choice, display);
    case BackendKind::Refused: break;
  }
  Say(choice.error);
  return nullptr;
}

std::unique_ptr<WindowSystem> Program::OpenWindowSystem(const std::string& display) {
  BackendChoice choice = ChooseBackend();
  return OpenWindowSystem(choice, display);
}

std::unique_ptr<Program> Program::Create(SessionControl& session, std::unique_ptr<WindowSystem> ws,
                                         std::string notice) {
  if (!ws) return nullptr;
  return std::unique_ptr<Program>(new Program(std::move(ws), session, std::move(notice)));
}

Program::Program(std::unique_ptr<WindowSystem> ws, SessionControl& session, std::string notice)
    : ws_(std::move(ws)),
      session_(session),
      log_(ErrorLogPath()),
      store_(UserRegPath(), SystemRegPath(), &log_),
      profile_(store_, INIFilePath()),
      core_{*ws_, settings_, profile_, log_, loop_, form_, timerAutoUpdate_, timerAutoPlace_,
            clipboard_, Program::OwnExecutable(), ListView{}, ListBox{false}, ListBox{true}, "Visible",
            0, nullptr},
      icons_(*ws_, log_),
      tasks_(core_, icons_),
      formPort_(form_),
      placement_(settings_, formPort_, [this] { return LogicalFromDevice(PrimaryHead(*ws_)); },
                 [this] { automation_->StartTimers(); }),
      hidden_(core_, question_, WindowsDir() + "/hidden.lst") {
  if (auto* sway = dynamic_cast<sway::SwayWindowSystem*>(ws_.get())) {
    ownWindows_ = std::make_unique<SwayOwnWindows>(*sway);
    SetOwnWindowPlacer(ownWindows_.get());
  }
  notice_ = std::move(notice);
  state_.INIFile = profile_.INIFile();
  state_.ScreenResolution = ResolutionText(ws_->ScreenRect());
  state_.HelpFile = HelpFilePath(HelpFileDir());
}

namespace {
Program* running = nullptr;  // for the exit handler
}

// The window is destroyed after the core it shows: let go of the core first.
Program::~Program() {
  running = nullptr;
  SetOwnWindowPlacer(nullptr);
  form_.Detach();
}

StartupHooks Program::Hooks() {
  StartupHooks h;
  h.startTimers = [this] {
    if (automation_) automation_->StartTimers();
  };
  h.layoutMainWindow = [this] { form_.LayoutMainWindow(); };
  h.resetCursors = [this] { form_.ResetCursors(); };
  h.addTrayIcon = [this] { return tray_ && tray_->AddTrayIcon(); };
  h.loadShrunkenBox = [this] {
    if (shrink_) shrink_->Load();
    return true;
  };
  h.removeTrayIcon = [this] {
    if (tray_) tray_->RemoveTrayIcon();
  };
  // Without a display nothing can be asked: the windows stay in hidden.lst for the next start.
  h.restoreAutoHide = [this](AppState& s) {
    if (!unloaded_) s.ExitCancelled = !hidden_.RestoreAutoHide();
  };
  h.stopTimers = [this] {
    if (automation_) automation_->Stop();
    else StopAutomation(core_);
  };
  return h;
}

void Program::Start() {
  startup_ = std::make_unique<Startup>(state_, settings_, placement_, Hooks());
  // From here on, losing the display ends the program through the unload (windows appear
  // while it loads).
  running = this;
  static const bool handlerInstalled = std::atexit(&Program::AtProcessExit) == 0;
  (void)handlerInstalled;
  store_.CreateSettingsKey(RegRoot::CurrentUser, kRootKey);

  automation_ = std::make_unique<Automation>(core_, tasks_,
                                             ParseScreenResolution(state_.ScreenResolution));
  QObject::connect(&timerAutoUpdate_.Qt(), &QTimer::timeout,
                   [this] { automation_->OnAutoUpdateTick(); });
  QObject::connect(&timerAutoPlace_.Qt(), &QTimer::timeout,
                   [this] { automation_->OnAutoPlaceTick(); });

  QApplication::setWindowIcon(ProgramPicture());
  tray_ = std::make_unique<TrayIcon>(form_, settings_, [this] { automation_->StartTimers(); });
  form_.SetTrayHandler([this] { return tray_->AddTrayIcon(); });
  shrink_ = std::make_unique<ShrinkBox>(form_);

  form_.SetUnloadHandler([this] { return Unload(); });

  // Up while the main window loads and fills its list for the first time.
  SplashScreen splash;
  splash.ShowNow();
  // Loading the main window fills the list before it is shown.
  form_.Attach(core_, tasks_, icons_);
  form_.SetSessionControl(&session_);
  form_.SetHelpFile(state_.HelpFile);
  form_.AttachAutomation(*automation_);
  form_.FormLoad();
  if (!notice_.empty()) form_.SetDesktopNotice(notice_);
  WatchWindowSystem();
  // Windows that appear from now on are placed as they come; those here already are the
  // AutoPlace timer's.
  automation_->OnDesktopEvents();
  // Windows a previous run hid and never offered back come first, before the window opens.
  hidden_.KeepOnDisk();
  hidden_.OfferLeftOver();
  startup_->StartInMode();
  splash.close();
  bus_ = DBusService::Publish({core_, tasks_, form_.commands(), form_.allWindows(), *automation_},
                              [this] { ShowMainWindowFromAnyFace(); });
}

// A second start asked for the main window: from the tray, the shrink box or minimised.
// While a modal dialog is up only the dialog can be used, so it is what comes forward.
void Program::ShowMainWindowFromAnyFace() {
  if (unloaded_) return;
  if (tray_->BringModalDialogForward()) return;
  if (tray_->Shown()) tray_->RestoreFromTray();
  else if (shrink_->isVisible()) shrink_->Unload();
  else placement_.ShowMainWindow();
  form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
  form_.raise();
  form_.activateWindow();
}

bool Program::Unload() {
  if (startup_->UnloadMainWindow()) {
    hidden_.Forget();
    QCoreApplication::quit();
    return true;
  }
  // Cancelled: the tray icon is gone already, so a window that was hidden behind it comes
  // back rather than leave the program running out of the user's reach.
  if (!form_.isVisible() && !shrink_->isVisible()) {
    placement_.ShowMainWindow();
    form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
  }
  return false;
}

// Losing the display ends the program through the main window's normal unload.
void Program::WatchWindowSystem() {
  wsEvents_ = std::make_unique<WindowSystemEvents>(*ws_, form_, automation_.get(),
                                                   [this] { EndWithoutDisplay(); });
}

// Qt's X11 platform ends the process with exit(1) as soon as its own connection breaks,
// which often comes before our connection's notifier: the exit handler then ends the
// program the same way.
void Program::AtProcessExit() {
  if (!running) return;
  // Our connection may hear of the end a moment after Qt's: a round trip is answered, or
  // ends in the end of the stream.
  running->ws_->ScreenRect();
  if (running->ws_->ConnectionLost()) running->EndWithoutDisplay();
}

void Program::DisplayGone() {
  if (running) running->EndWithoutDisplay();
}

// The display has gone: the main window's unload runs (its settings are stored), then the
// process ends at once. Nothing that needs the display can run any more, Qt's teardown
// included.
void Program::EndWithoutDisplay() {
  if (!unloaded_) {
    unloaded_ = true;
    if (wsEvents_) wsEvents_->Stop();
    startup_->UnloadMainWindow();
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace tess
