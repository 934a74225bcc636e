#include <QApplication>
#include <QByteArray>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/LogindSessionControl.h"
#include "app/Program.h"
#include "app/SingleInstance.h"

namespace {

// --help and --version are answered before anything else starts; other options go to Qt.
bool AnsweredOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("tessellon95 %s\n", TESS_VERSION);
      return true;
    }
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf("Usage: tessellon95 [--help] [--version] [Qt options]\n"
                  "Lists the windows of the desktop (X11, or sway on Wayland) and moves, sizes, hides\n"
                  "or places them.\n"
                  "See tessellon95(1) and the built-in help (F1).\n");
      return true;
    }
  }
  return false;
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
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  // Another copy already running: end at once, without a word.
  tess::SingleInstance instance;
  if (!instance.IsFirst()) return 0;

  // Before the QApplication: without a display, its X11 platform aborts the process.
  tess::BackendChoice backend = tess::Program::ChooseBackend();
  auto windowSystem = tess::Program::OpenWindowSystem(backend);
  if (!windowSystem) return 1;
  // Qt's own windows on the platform the backend serves, unless the user chose one.
  if (!std::getenv("QT_QPA_PLATFORM") && !backend.qtPlatform.empty())
    setenv("QT_QPA_PLATFORM", backend.qtPlatform.c_str(), 1);
  KeepDbusFromStartingADaemon();
  qtHandler = qInstallMessageHandler(FilterMessages);

  QApplication app(argc, argv);
  XSetIOErrorHandler(OnXlibIOError);  // after the platform set its own
  Q_INIT_RESOURCE(resources);  // the pictures live in a static library
  app.setApplicationName("Tessellon95");
  // The program ends through its main window's unload, also while the window is hidden.
  app.setQuitOnLastWindowClosed(false);

  tess::LogindSessionControl session;  // the only real one: nothing else can end the session
  auto program = tess::Program::Create(session, std::move(windowSystem), backend.notice);
  if (!program) return 1;
  program->Start();
  return app.exec();
}
