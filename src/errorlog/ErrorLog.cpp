#include "errorlog/ErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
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

std::function<int()>& FaultHook() {
  static std::function<int()> hook;
  return hook;
}

// Bytes of a character that could end, break or hide a line in a viewer: C0 controls and
// DEL, the C1 controls (U+0080 to U+009F, NEL among them) and the line and paragraph
// separators U+2028 and U+2029, all as UTF-8; 0 for any other character.
size_t LineBreakerAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  if (byte(i) < 0x20 || byte(i) == 0x7F) return 1;
  if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
  if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) return 3;
  return 0;
}

// A window title inside a message must not start, break or hide a line.
void AppendOneLine(std::string& line, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (size_t n = LineBreakerAt(text, i)) {
      line += ' ';
      i += n - 1;
    } else {
      line += text[i];
    }
  }
}

bool WriteAll(int fd, std::string_view rest) {
  if (int error = FaultHook() ? FaultHook()() : 0) {
    (void)!::write(fd, rest.data(), rest.size() / 2);
    errno = error;  // as the write that failed would leave it
    return false;
  }
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(size_t(n));
  }
  return true;
}

enum class Append { Done, CannotOpen, Failed };

int OpenForAppend(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
}

// The log's folder is made by its first line, so that a run with nothing to log leaves no trace.
int OpenMakingFolder(const std::string& path) {
  int fd = OpenForAppend(path);
  if (fd >= 0 || errno != ENOENT) return fd;
  std::error_code ec;
  if (!std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec)) return fd;
  return OpenForAppend(path);
}

Append AppendToFile(const std::string& path, const std::string& line) {
  int fd = OpenMakingFolder(path);
  if (fd < 0) return Append::CannotOpen;
  struct stat before;
  const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  const bool written = WriteAll(fd, line);
  // A line cut short by a full disk is taken back, so the next one starts a line.
  if (!written && regular) (void)!::ftruncate(fd, before.st_size);
  const bool closed = ::close(fd) == 0;
  return written && closed ? Append::Done : Append::Failed;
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

void SetLogWriteFaultForTesting(std::function<int()> fails) { FaultHook() = std::move(fails); }

void ErrorLog::LogError(std::string_view message, const Failure& failure) const noexcept {
  try {
    std::string line;
    AppendOneLine(line, message);
    line += (failure.number < 0 ? "" : " ") + std::to_string(failure.number) + ":  ";
    AppendOneLine(line, failure.description);
    line += " at " + LocalDateTime() + "\r\n";
    // Only a log that cannot be written at all goes; a failed write (a full disk, an I/O
    // error) loses this line and keeps the lines before it.
    if (AppendToFile(path_, line) == Append::CannotOpen) ::unlink(path_.c_str());
  } catch (...) {
  }
}

}  // namespace tess
