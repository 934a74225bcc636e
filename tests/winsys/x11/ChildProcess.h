// A program the X11 tests start and talk to over its stdin and stdout, one line at a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tess::test {

class ChildProcess {
 public:
  // Starts argv[0] with the given arguments; the process is killed with the object.
  explicit ChildProcess(std::vector<std::string> argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  void Send(const std::string& line);
  // The first line that satisfies accept, removed from what was read; empty on timeout.
  std::string WaitLine(const std::function<bool(const std::string&)>& accept,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // How many lines read so far satisfy accept (they stay where they are).
  int CountLines(const std::function<bool(const std::string&)>& accept);
  void Kill();

 private:
  void ReadLoop();
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
  std::vector<std::string> history_;
};

}  // namespace tess::test
