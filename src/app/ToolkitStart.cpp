#include "app/ToolkitStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <cerrno>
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
std::string displayName;
QtMessageHandler previous = nullptr;
std::vector<Held> held;  // without their contexts: Qt's start words need none
int server = -1;
struct sigaction oldSegv {}, oldAbort {};

// Async-signal-safe: whether the server has closed the program's own connection. What it
// sent before is read and dropped to get to the end: the process ends either way. Qt's
// connection may hear of the end a moment before this one: it waits up to a second for it.
bool ServerHungUp() {
  if (server < 0) return false;
  char scratch[4096];
  for (int waited = 0; waited <= 1000; waited += 50) {
    for (;;) {
      const ssize_t n = recv(server, scratch, sizeof scratch, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n > 0) continue;
      if (errno == EINTR) continue;
      if (errno == ECONNRESET || errno == ENOTCONN || errno == EPIPE) return true;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;  // not a connection
      break;
    }
    pollfd p{server, POLLIN, 0};
    poll(&p, 1, 50);
  }
  return false;
}

void OnFault(int signal) {
  if (ServerHungUp()) ToolkitStart::DisplayLost();
  // A fault of another kind: it happens again under the handler there was before.
  sigaction(signal, signal == SIGSEGV ? &oldSegv : &oldAbort, nullptr);
}

[[noreturn]] void EndInOneLine(const std::string& line) {
  (void)!write(STDERR_FILENO, line.data(), line.size());
  _exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (text.startsWith(QLatin1String("The X11 connection broke"))) ToolkitStart::DisplayLost();
  if (type == QtFatalMsg) {
    if (ServerHungUp()) ToolkitStart::DisplayLost();
    EndInOneLine("tessellon95: the toolkit cannot start: " + text.simplified().toStdString() + "\n");
  }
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
  previous = qInstallMessageHandler(Hold);
}

ToolkitStart::~ToolkitStart() {
  sigaction(SIGSEGV, &oldSegv, nullptr);
  sigaction(SIGABRT, &oldAbort, nullptr);
  server = -1;
  qInstallMessageHandler(previous);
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
  EndInOneLine("tessellon95: lost the X display \"" + displayName + "\" while starting\n");
}

}  // namespace tess
