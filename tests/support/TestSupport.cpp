/*
 * Gives tests a temporary folder that removes itself, whole-file reading and writing, and two
 * waits on a condition. The waits differ in what wakes them: one sleeps in fixed steps, the other
 * can be woken early by a descriptor.
 */
#include "support/TestSupport.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tess::test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tess-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code form does not throw on file errors, which must not escape a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    // Asks once more, since the condition may have come true since the last check.
    if (std::chrono::steady_clock::now() >= deadline) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool WaitOnDescriptor(int fd, const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  using namespace std::chrono;
  // Caps each sleep, so a condition that changes without input is still noticed within about 51
  // ms.
  constexpr milliseconds kLongestSleep{50};
  const auto deadline = steady_clock::now() + timeout;
  while (!pred()) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return pred();
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min(left, kLongestSleep).count()) + 1);
  }
  return true;
}

}  // namespace tess::test
