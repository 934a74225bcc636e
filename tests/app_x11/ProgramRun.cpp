/*
 * Starts the real program in a child process whose environment points it at a temporary folder,
 * and gives the checks their own view of the desktop. A ProgramHome comes first and holds settings
 * and rules; each ProgramRun forks over it, sends its output to a file there, and kills and reaps
 * the child when destroyed. Window checks run command-line tools and parse their text, so a window
 * that has gone yields zeros, not an error.
 */
#include "ProgramRun.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "support/XClients.h"

namespace tess::test {

ProgramHome::ProgramHome() {
  for (const char* sub : {"program", "run"}) std::filesystem::create_directories(dir.File(sub));
  ::chmod(dir.File("run").c_str(), 0700);
}

void ProgramHome::AddHideRule(const std::string& title) {
  rules.AddAutoPlaceEntry(title);
  rules.WriteField(title, "Visible", "1");
}

ProgramRun::ProgramRun(ProgramHome& home, const std::vector<std::string>& environment) {
  static int runs = 0;
  out_ = home.Dir().File("run" + std::to_string(++runs) + ".out");
  pid_ = fork();
  // The parent leaves here, also when fork failed and pid_ is -1, which Running() reports as not
  // running. What follows is the child alone, which ends in execl or _exit.
  if (pid_ != 0) return;
  (void)!freopen(out_.c_str(), "w", stdout);
  dup2(fileno(stdout), STDERR_FILENO);
  const TempDir& dir = home.Dir();
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("XDG_RUNTIME_DIR", dir.File("run").c_str(), 1);
  setenv("TESSELLON_WINDIR", dir.Path().c_str(), 1);
  setenv("TESSELLON_PROGRAMDIR", dir.File("program").c_str(), 1);
  setenv("TESSELLON_SYSTEM_REG", dir.File("system.reg").c_str(), 1);
  setenv("HOME", dir.Path().c_str(), 1);
  // No session bus unless the case has its own: nothing may start a daemon, and the tray is
  // the X11 one.
  setenv("DBUS_SESSION_BUS_ADDRESS", home.bus.empty() ? "unix:path=/nonexistent/bus" : home.bus.c_str(), 1);
  unsetenv("TESSELLON_BACKEND");
  // putenv keeps the pointer it is given, so each string needs a lasting copy. Coming last, these
  // override the values above.
  for (const std::string& variable : environment) putenv(strdup(variable.c_str()));
  execl(TESS_PROGRAM, TESS_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

ProgramRun::~ProgramRun() {
  if (Running()) Kill(SIGKILL);
}

bool ProgramRun::Running() {
  if (exited_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  exited_ = true;
  status_ = status;
  return false;
}

void ProgramRun::Kill(int signal) {
  // Running() may reap the child itself; a process id already reaped must not be signalled, as the
  // system can reuse it.
  if (!Running()) return;
  kill(pid_, signal);
  waitpid(pid_, &status_, 0);
  exited_ = true;
}

std::string ProgramRun::Output() const { return ReadFile(out_); }

WindowSystem& Desktop() {
  static std::unique_ptr<XcbWindowSystem> ws = XcbWindowSystem::Connect("");
  return *ws;
}

std::string Shell(const std::string& command, int* status) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"),
                                             pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 512> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  // Released first so that the deleter does not close the pipe again. rc is a wait status: exit
  // code 1 arrives as 256.
  const int rc = pclose(pipe.release());
  if (status) *status = rc;
  return out;
}

namespace {

std::vector<Handle> Ids(const std::string& text) {
  std::vector<Handle> ids;
  std::istringstream in(text);
  unsigned long id = 0;
  while (in >> id) ids.push_back(static_cast<Handle>(id));
  return ids;
}

}  // namespace

std::vector<Handle> WindowsOf(pid_t pid) {
  return Ids(Shell("xdotool search --pid " + std::to_string(pid)));
}

Handle MainWindowOf(pid_t pid) {
  // --all demands both the process id and the name; by default xdotool accepts either.
  auto ids = Ids(Shell("xdotool search --all --pid " + std::to_string(pid) +
                     " --name '^Tessellon95$'"));
  return ids.empty() ? 0 : ids.front();
}

Geometry WindowGeometry(Handle h) {
  Geometry g;
  std::istringstream in(Shell("xwininfo -id " + std::to_string(h)));
  std::string line;
  auto value = [&](const std::string& key, int& out) {
    if (line.find(key) != std::string::npos) out = std::atoi(line.substr(line.find(':') + 1).c_str());
  };
  while (std::getline(in, line)) {
    value("Absolute upper-left X", g.x);
    value("Absolute upper-left Y", g.y);
    value("Width", g.width);
    value("Height", g.height);
    if (line.find("IsViewable") != std::string::npos) g.viewable = true;
  }
  return g;
}

Outer OuterOf(Handle h) {
  int l = 0, r = 0, t = 0, b = 0;
  const std::string extents = XProp(h, "_NET_FRAME_EXTENTS");
  const auto eq = extents.find('=');
  if (eq != std::string::npos) std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &l, &r, &t, &b);
  const Geometry g = WindowGeometry(h);
  // With extents 1, 1, 20, 5 a 300x200 client at 51,80 becomes 302x225 at 50,60; without the
  // property the client rectangle stands.
  return {g.x - l, g.y - t, g.width + l + r, g.height + t + b};
}

void ClickAt(int x, int y, int button) {
  Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
      std::to_string(button));
}

}  // namespace tess::test
