// Processes a test starts and always stops: a child with an environment of its own and its
// output in files, a private session bus, and a command run to its end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tess::test {

class Process {
 public:
  // env: NAME=VALUE sets, a bare NAME removes. Standard error goes to `err`, or with the
  // output when empty.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out,
          const std::string& err = "");
  ~Process();  // SIGKILL and reaped when still running
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // The waitpid status once it has ended within `within`.
  std::optional<int> Ended(std::chrono::milliseconds within = std::chrono::seconds(20));
  void Signal(int signal);

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

// A session bus of the test's own (dbus-daemon on a socket in `dir`), stopped at the end.
class PrivateBus {
 public:
  explicit PrivateBus(const TempDir& dir);
  ~PrivateBus();
  const std::string& Address() const { return address_; }
  bool Up() const { return !address_.empty(); }
  // Whether a client owns `name` on this bus.
  bool HasOwner(const std::string& name) const;

 private:
  std::string addressFile_;
  std::optional<Process> daemon_;
  std::string address_;
};

struct Finished {
  int status = -1;  // the exit status; -1 when it did not end by exit
  int signal = 0;   // the signal that ended it
  std::string out, err;
};

// Runs the command to its end (killed after `within`) with its output and errors apart.
Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const TempDir& dir,
                  std::chrono::milliseconds within = std::chrono::seconds(30));

}  // namespace tess::test
