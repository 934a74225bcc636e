#include "errorlog/ErrorLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <new>
#include <stdexcept>
#include <system_error>

namespace tess {
namespace {

// Numbers for failures that carry none, in the numbering the log has always used.
constexpr long kInvalidCall = 5, kOverflow = 6, kOutOfMemory = 7, kOutOfRange = 9, kTypeMismatch = 13;

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A window title inside a message must not start a line of its own.
void AppendOneLine(std::string& line, std::string_view text) {
  for (char c : text) line += (c == '\r' || c == '\n') ? ' ' : c;
}

bool AppendToFile(const std::string& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  std::string_view rest = line;
  bool ok = true;
  while (ok && !rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) rest.remove_prefix(size_t(n));
  }
  return (::close(fd) == 0) && ok;
}

}  // namespace

Failure Failure::From(const std::exception& e) {
  if (auto* system = dynamic_cast<const std::system_error*>(&e))
    return {system->code().value(), system->code().message()};
  long number = kInvalidCall;
  if (dynamic_cast<const std::bad_alloc*>(&e)) number = kOutOfMemory;
  else if (dynamic_cast<const std::out_of_range*>(&e)) number = kOutOfRange;
  else if (dynamic_cast<const std::overflow_error*>(&e)) number = kOverflow;
  else if (dynamic_cast<const std::invalid_argument*>(&e)) number = kTypeMismatch;
  return {number, e.what()};
}

void ErrorLog::LogError(std::string_view message, const Failure& failure) const noexcept {
  try {
    std::string line;
    AppendOneLine(line, message);
    line += (failure.number < 0 ? "" : " ") + std::to_string(failure.number) + ":  ";
    AppendOneLine(line, failure.description);
    line += " at " + LocalDateTime() + "\r\n";
    if (AppendToFile(path_, line)) return;
  } catch (...) {
  }
  ::unlink(path_.c_str());
}

}  // namespace tess
