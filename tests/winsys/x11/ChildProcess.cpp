/*
 * Runs a program with its stdin and stdout on two pipes, while a reader thread cuts its output
 * into lines. Each finished line goes under mutex_ into lines_, from which WaitLine takes matches,
 * and into history_, which only grows, so CountLines still counts lines already taken. Destruction
 * kills the child before joining, because the reader normally ends when the child's stdout closes.
 */
#include "winsys/x11/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tess::test {

ChildProcess::ChildProcess(std::vector<std::string> argv) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // The parent drops the child's ends: while it held fromChild[1] open, read would never report
  // end of file.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  reader_ = std::thread([this] { ReadLoop(); });
}

ChildProcess::~ChildProcess() {
  Kill();
  if (reader_.joinable()) reader_.join();
  if (out_ >= 0) close(out_);
}

void ChildProcess::Kill() {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

bool ChildProcess::Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

void ChildProcess::Send(const std::string& line) {
  std::string data = line + "\n";
  for (std::size_t done = 0; in_ >= 0 && done < data.size();) {
    ssize_t n = write(in_, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void ChildProcess::ReadLoop() {
  std::string buffer;
  char chunk[4096];
  for (;;) {
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return;
    buffer.append(chunk, static_cast<std::size_t>(n));
    std::lock_guard lock(mutex_);
    // An unfinished line waits for the next read: "ab\ncd" yields "ab" and leaves "cd" in buffer.
    for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
      lines_.push_back(buffer.substr(0, nl));
      history_.push_back(lines_.back());
      buffer.erase(0, nl + 1);
    }
    arrived_.notify_all();
  }
}

std::string ChildProcess::WaitLine(const std::function<bool(const std::string&)>& accept,
                                   std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::string found;
  // The predicate runs before any waiting, so a line that arrived earlier is found at once.
  arrived_.wait_for(lock, timeout, [&] {
    auto it = std::find_if(lines_.begin(), lines_.end(), accept);
    if (it == lines_.end()) return false;
    found = *it;
    lines_.erase(it);
    return true;
  });
  return found;
}

int ChildProcess::CountLines(const std::function<bool(const std::string&)>& accept) {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(history_.begin(), history_.end(), accept));
}

}  // namespace tess::test
