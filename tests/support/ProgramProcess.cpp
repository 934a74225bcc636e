/*
 * Starts child processes with an adjusted environment and their output sent to files, and sees
 * that they are stopped. Running does the reaping and records the wait status; Ended, Signal and
 * the destructor go through it, so a child is not signalled once it has been reaped. The private
 * bus holds one such process for the length of a test, and RunToEnd holds one for a single
 * command.
 */
#include "support/ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

extern char** environ;

namespace tess::test {

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out,
                 const std::string& err) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  for (const std::string& change : env) {
    // For a bare NAME the search finds no equals sign and substr yields the whole string.
    const std::string name = change.substr(0, change.find('='));
    // Comparing with the equals sign included keeps HOME from also removing HOMEPATH. Old entries
    // go before the new one is added, so a name occurs once.
    std::erase_if(vars, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) vars.push_back(change);
  }
  // These arrays point into argv and vars, so neither may change until the spawn call is done.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in order, so standard output is already the file here. Duplicating it shares
  // one file offset; opening the file twice would let the streams overwrite each other.
  if (err.empty())
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&files);
}

Process::~Process() {
  if (Running()) {
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie stays behind.
    waitpid(pid_, &status_, 0);
  }
}

bool Process::Running() {
  // The guard matters because waitpid and kill take -1 to mean any child or process. After
  // reaping, the pid may belong to another process.
  if (pid_ <= 0 || done_) return false;
  if (waitpid(pid_, &status_, WNOHANG) != pid_) return true;
  done_ = true;
  return false;
}

std::optional<int> Process::Ended(std::chrono::milliseconds within) {
  if (!WaitUntil([&] { return !Running(); }, within)) return std::nullopt;
  return status_;
}

void Process::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

PrivateBus::PrivateBus(const TempDir& dir) : addressFile_(dir.File("bus.address")) {
  daemon_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                           "--address=unix:path=" + dir.File("bus"), "--print-address=1"},
                  std::vector<std::string>{}, addressFile_, dir.File("bus.log"));
  // The final newline shows that the address was written whole. A daemon that has died ends the
  // wait early.
  WaitUntil([&] {
    const std::string text = ReadFile(addressFile_);
    return !daemon_->Running() || (!text.empty() && text.back() == '\n');
  });
  const std::string text = ReadFile(addressFile_);
  if (daemon_->Running() && !text.empty()) address_ = text.substr(0, text.size() - 1);
}

PrivateBus::~PrivateBus() {
  if (!daemon_) return;
  // A daemon still alive after five seconds is killed when the member is destroyed.
  daemon_->Signal(SIGTERM);
  daemon_->Ended(std::chrono::seconds(5));
}

bool PrivateBus::HasOwner(const std::string& name) const {
  const std::string command = "dbus-send --bus='" + address_ +
                              "' --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "
                              "string:" + name + " 2>/dev/null | grep -q 'boolean true'";
  return std::system(command.c_str()) == 0;
}

Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const TempDir& dir,
                  std::chrono::milliseconds within) {
  // Numbers the output files, so several runs in one folder do not overwrite each other's.
  static std::atomic<int> runs{0};
  const std::string stem = dir.File("command" + std::to_string(++runs));
  Finished f;
  {
    // The inner block destroys the process, killing it if overdue, before its files are read.
    // After such a timeout status stays -1 and signal 0.
    Process p(argv, env, stem + ".out", stem + ".err");
    if (auto status = p.Ended(within)) {
      if (WIFEXITED(*status)) f.status = WEXITSTATUS(*status);
      if (WIFSIGNALED(*status)) f.signal = WTERMSIG(*status);
    }
  }
  f.out = ReadFile(stem + ".out");
  f.err = ReadFile(stem + ".err");
  return f;
}

}  // namespace tess::test
