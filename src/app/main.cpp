#include <QApplication>

#include "app/LogindSessionControl.h"
#include "app/Program.h"
#include "app/SingleInstance.h"

int main(int argc, char** argv) {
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
