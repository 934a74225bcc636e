#include "app/ToolkitStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tess {

namespace {

struct Held {
  QtMsgType type;
  QString text;
};

std::mutex guard;
bool starting = false;
std::string displayName;
QtMessageHandler previous = nullptr;
std::vector<Held> held;  // without their contexts: Qt's start words need none

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg || text.startsWith(QLatin1String("The X11 connection broke"))) ToolkitStart::DisplayLost();
  std::lock_guard lock(guard);
  held.push_back({type, text});
}

}  // namespace

ToolkitStart::ToolkitStart(std::string display) {
  displayName = display.empty() ? (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") : std::move(display);
  starting = true;
  previous = qInstallMessageHandler(Hold);
}

ToolkitStart::~ToolkitStart() {
  qInstallMessageHandler(previous);
  starting = false;
  std::vector<Held> words;
  {
    std::lock_guard lock(guard);
    words.swap(held);
  }
  const QMessageLogContext context;
  for (const Held& h : words) {
    if (previous) previous(h.type, context, h.text);
    else std::fprintf(stderr, "%s\n", qPrintable(h.text));
  }
}

void ToolkitStart::DisplayLost() {
  const std::string line = "tessellon95: lost the X display \"" + displayName + "\" while starting\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
  _exit(1);
}

}  // namespace tess
