#include "app/ToolkitStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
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
std::vector<Held> held;
int server = -1;
struct sigaction oldSegv {}, oldAbort {};

// Async-signal-safe: whether the server has closed the program's own connection.
bool ServerHungUp() {
  if (server < 0) return false;
  pollfd p{server, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR)) return true;
  char byte;
  return recv(server, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void OnFault(int signal) {
  if (ServerHungUp()) ToolkitStart::DisplayLost();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);  // a fault of another kind: crash as it would have
}  // without their contexts: Qt's start words need none

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg || text.startsWith(QLatin1String("The X11 connection broke"))) ToolkitStart::DisplayLost();
  std::lock_guard lock(guard);
  held.push_back({type, text});
}

}  // namespace

ToolkitStart::ToolkitStart(std::string display, int serverFd) {
  server = serverFd;
  struct sigaction onFault {};
  onFault.sa_handler = OnFault;
  sigemptyset(&onFault.sa_mask);
  sigaction(SIGSEGV, &onFault, &oldSegv);
  sigaction(SIGABRT, &onFault, &oldAbort);
  displayName = display.empty() ? (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") : std::move(display);
  starting = true;
  previous = qInstallMessageHandler(Hold);
}

ToolkitStart::~ToolkitStart() {
  sigaction(SIGSEGV, &oldSegv, nullptr);
  sigaction(SIGABRT, &oldAbort, nullptr);
  server = -1;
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
