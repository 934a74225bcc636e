/*
 * Runs a Python script as a child process whose standard input is a pipe held by the object. Start
 * forks and execs, SetTitle writes one command line into the pipe, and the destructor closes it
 * and makes sure the child is reaped.
 */
#include "support/WaylandClients.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tess::test {

std::unique_ptr<WaylandClient> WaylandClient::Start(const std::string& script,
                                                    const std::string& title,
                                                    const std::string& size) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    // The copy on descriptor 0 does not inherit close-on-exec, so it survives execl while both
    // original pipe ends close there.
    dup2(fds[0], 0);
    setenv("GSK_RENDERER", "cairo", 1);
    setenv("GTK_A11Y", "none", 1);
    setenv("GDK_BACKEND", "wayland", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    execl("/usr/bin/python3", "python3", script.c_str(), title.c_str(), size.c_str(), nullptr);
    _exit(127);
  }
  close(fds[0]);
  return std::unique_ptr<WaylandClient>(new WaylandClient(pid, fds[1]));
}

void WaylandClient::SetTitle(const std::string& title) {
  std::string line = "title " + title + "\n";
  (void)!write(input_, line.data(), line.size());
}

// Once waitpid has reaped the child its PID may be reused, so the result is remembered and the PID
// is not waited for or signalled again.
bool WaylandClient::Ended() {
  if (reaped_) return true;
  reaped_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
  return reaped_;
}

WaylandClient::~WaylandClient() {
  close(input_);
  if (Ended()) return;
  kill(pid_, SIGTERM);
  // Up to 100 waits of 20 ms give the program about two seconds to end on SIGTERM before SIGKILL.
  for (int i = 0; i < 100 && !Ended(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!Ended()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace tess::test
