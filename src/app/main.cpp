#include <QApplication>
#include <cstdio>
#include <cstring>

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
                  "Lists the windows of the X11 desktop and moves, sizes, hides or places them.\n"
                  "See tessellon95(1) and the built-in help (F1).\n");
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  // Another copy already running: end at once, without a word.
  tess::SingleInstance instance;
  if (!instance.IsFirst()) return 0;

  QApplication app(argc, argv);
  Q_INIT_RESOURCE(resources);  // the pictures live in a static library
  app.setApplicationName("Tessellon95");
  // The program ends through its main window's unload, also while the window is hidden.
  app.setQuitOnLastWindowClosed(false);

  tess::LogindSessionControl session;  // the only real one: nothing else can end the session
  auto program = tess::Program::Create(session);
  if (!program) return 1;
  program->Start();
  return app.exec();
}
