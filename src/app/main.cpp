#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramVersionNumber.h"
#include "app/CommandLine.h"
#include "app/CommandLineRun.h"
#include "app/CommandLineTexts.h"
#include "app/DBusService.h"
#include "app/LogindSessionControl.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/ToolkitStart.h"
#include "app/Translations.h"
#include "errorlog/ErrorLog.h"
#include "store/Paths.h"

// Last: Xlib defines words such as None as macros.
#include <X11/Xlib.h>

namespace {

QStringList Arguments(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

// Without a session bus address, Qt's D-Bus starts a session bus daemon of its own (autolaunch)
// that outlives the program. A user bus at $XDG_RUNTIME_DIR/bus is used as it is; without one
// no session bus is used. The system bus (logind) has an address of its own and is not affected.
void KeepDbusFromStartingADaemon() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string bus = std::string(runtime) + "/bus";
    struct stat st {};
    if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid()) {
      setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 1);
      return;
    }
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// The display's loss is handled by the program's own unload; Qt's own word on it is dropped.
QtMessageHandler qtHandler = nullptr;
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("The X11 connection broke"))) return;
  if (qtHandler) qtHandler(type, context, text);
}

// Qt's X11 platform talks through Xlib too, whose I/O error handler ends the process with
// exit(1) before any exit handler of ours is sure to run.
int OnXlibIOError(Display*) {
  tess::Program::DisplayGone();
  tess::ToolkitStart::DisplayLost();  // not running yet: the start ends in one line
}

}  // namespace

int main(int argc, char** argv) {
  // Only what the command line documents goes on; Qt is given nothing else.
  tess::InstallCommandLineTranslations();  // the help and the messages in the user's language
  const tess::CommandLine line = tess::ParseCommandLine(Arguments(argc, argv));
  if (auto status = tess::AnswerWithoutStarting(line, TESS_VERSION)) return *status;
  if (const std::string problem = tess::SettingsFolderProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", tess::MessagesInUserLanguage("tessellon95: " + problem).c_str());
    return 1;
  }
  if (!line.display.empty()) setenv("DISPLAY", line.display.c_str(), 1);  // for programs it starts
  KeepDbusFromStartingADaemon();
  if (line.request.action != tess::cli::Action::ShowMainWindow) return tess::RunCommand(line, argv[0]);
  // Another copy already running: it shows its main window.
  tess::SingleInstance instance;
  if (!instance.IsFirst()) return tess::ShowRunningCopy(argv[0]);
  if (!instance.Problem().empty()) {
    std::fprintf(stderr, "tessellon95: %s\n", tess::MessageInUserLanguage(instance.Problem()).c_str());
    tess::ErrorLog(tess::ErrorLogPath()).LogError("SingleInstance Error: ", {EAGAIN, instance.Problem()});
  }

  // Before the QApplication: without a display, its X11 platform aborts the process.
  tess::BackendChoice backend = tess::Program::ChooseBackend();
  auto windowSystem = tess::Program::OpenWindowSystem(backend, line.display);
  if (!windowSystem) return 1;
  // Qt's own windows on the platform the backend serves, unless the user chose one.
  if (!std::getenv("QT_QPA_PLATFORM") && !backend.qtPlatform.empty())
    setenv("QT_QPA_PLATFORM", backend.qtPlatform.c_str(), 1);
  qtHandler = qInstallMessageHandler(FilterMessages);
  XSetIOErrorHandler(OnXlibIOError);  // Qt's start may meet a server that is gone

  tess::ToolkitArguments qtArgs(argv[0], line.display);
  auto qtStart = std::make_unique<tess::ToolkitStart>(line.display, windowSystem->EventFd());
  QApplication app(qtArgs.argc(), qtArgs.argv());
  XSetIOErrorHandler(OnXlibIOError);  // after the platform set its own
  Q_INIT_RESOURCE(resources);  // the pictures live in a static library
  app.setApplicationName("Tessellon95");
  tess::InstallTranslations();
  // The program ends through its main window's unload, also while the window is hidden.
  app.setQuitOnLastWindowClosed(false);

  tess::LogindSessionControl session;  // the only real one: nothing else can end the session
  // Without a lock the bus still knows a copy that runs: it shows its window, as a second
  // start does.
  if (!instance.Problem().empty() && tess::RunningCopyOnBus() && tess::AskRunningCopyToShow()) return 0;
  if (!instance.Problem().empty())
    QMessageBox::warning(nullptr, "Tessellon95",
                         QCoreApplication::translate("tess::main",
                                                     "Tessellon95 could not make sure that it runs only once: another "
                                                     "copy may be running and acting on the same windows and "
                                                     "settings.\n\n%1")
                             .arg(QString::fromStdString(tess::MessageInUserLanguage(instance.Problem()))));
  auto program = tess::Program::Create(session, std::move(windowSystem), backend.notice);
  if (!program) return 1;
  qtStart.reset();
  program->Start();
  return app.exec();
}
