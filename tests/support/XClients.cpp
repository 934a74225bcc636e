/*
 * Runs real X programs as child processes and learns about windows by running xprop and picking
 * apart its text. An XClient looks after one child from spawn to reaping. The query functions all
 * go through XProp, where handle 0 means the root window, and answer with empty text, an empty
 * list or false when the property is missing.
 */
#include "support/XClients.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "support/TestSupport.h"

extern char** environ;

namespace tess::test {

XClient::XClient(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers refer to the caller's strings, which outlive the spawn call. argv must hold at
  // least the program name.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0) pid_ = pid;
}

bool XClient::Exited() {
  // A program that never started counts as exited. A reaped child must not be waited for again, as
  // its process id may be reused.
  if (pid_ <= 0 || reaped_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    reaped_ = true;
    status_ = status;
  }
  return reaped_;
}

XClient::~XClient() {
  if (pid_ <= 0 || Exited()) return;
  kill(pid_, SIGTERM);
  // Polling through Exited also reaps the child. After three seconds it is killed, and the
  // blocking wait keeps it from staying a zombie.
  if (!WaitUntil([&] { return Exited(); }, std::chrono::seconds(3))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

std::string XProp(Handle h, const std::string& property) {
  std::string command = h ? "xprop -id " + std::to_string(h) : std::string("xprop -root");
  // Error messages join the output, so callers look for a marker before taking a value.
  command += " " + property + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 512> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

std::string WmState(Handle h) {
  std::string out = XProp(h, "WM_STATE");
  const std::string marker = "window state: ";
  auto at = out.find(marker);
  if (at == std::string::npos) return {};
  auto end = out.find('\n', at);
  // From "window state: Normal" this takes "Normal"; without a line end it takes the rest.
  return out.substr(at + marker.size(), end - at - marker.size());
}

bool IsWithdrawn(Handle h) {
  std::string state = WmState(h);
  // A window without WM_STATE, such as one never managed, counts as withdrawn too.
  return state.empty() || state == "Withdrawn";
}

bool HasNetState(Handle h, const std::string& state) {
  std::string out = XProp(h, "_NET_WM_STATE");
  for (auto at = out.find(state); at != std::string::npos; at = out.find(state, at + 1)) {
    // The next character must end the name, so a state that is only the start of a longer one,
    // followed by "_", does not match.
    char next = at + state.size() < out.size() ? out[at + state.size()] : '\n';
    if (next == ',' || next == '\n' || next == ' ') return true;
  }
  return false;
}

std::string NetWmName(Handle h) {
  std::string out = XProp(h, "_NET_WM_NAME");
  auto first = out.find('"');
  // Searching from the end keeps quotes inside the title.
  auto last = out.rfind('"');
  if (first == std::string::npos || last <= first) return {};
  return out.substr(first + 1, last - first - 1);
}

namespace {

std::vector<Handle> RootWindowList(const std::string& property) {
  std::string out = XProp(0, property);
  std::vector<Handle> ids;
  auto hash = out.find('#');
  if (hash == std::string::npos) return ids;
  std::istringstream in(out.substr(hash + 1));
  std::string word;
  while (in >> word) ids.push_back(static_cast<Handle>(std::strtoul(word.c_str(), nullptr, 16)));
  return ids;
}

}  // namespace

std::vector<Handle> ClientList() { return RootWindowList("_NET_CLIENT_LIST"); }
std::vector<Handle> ClientStacking() { return RootWindowList("_NET_CLIENT_LIST_STACKING"); }

}  // namespace tess::test
