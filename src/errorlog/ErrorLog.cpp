#include "errorlog/ErrorLog.h"

#include <fcntl.h>
#include <sys/random.h>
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

std::function<int()>& OpenFaultHook() {
  static std::function<int()> hook;
  return hook;
}

std::function<std::chrono::steady_clock::time_point()>& ClockHook() {
  static std::function<std::chrono::steady_clock::time_point()> hook;
  return hook;
}

// Never through a link (it could point at any file of the user's), never blocking on a FIFO.
int OpenLog(const std::string& path) {
  if (int fault = OpenFaultHook() ? OpenFaultHook()() : 0) return errno = fault, -1;
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The log's folder is made by its first line, so that a run with nothing to log leaves no trace.
int OpenLogMakingFolder(const std::string& path) {
  int fd = OpenLog(path);
  if (fd >= 0 || errno != ENOENT) return fd;
  std::error_code ec;
  if (!std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec)) return fd;
  return OpenLog(path);
}

// What the log has always deleted: a log of the user's own that the user may not write.
// Another user's file, a link, a folder or a FIFO in its place, or a passing failure (no file
// handle left) are not the log's to remove.
bool IsOwnUnwritableLog(const std::string& path, int openError) {
  if (openError != EACCES && openError != EPERM) return false;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool ReadFrom(int fd, off_t offset, std::string& out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, size_t(n));
    offset += n;
  }
}

// Gives an unnamed file (O_TMPFILE) the name `temp` with its XXXXXX made random and free.
bool NameUnnamed(int fd, std::string& temp) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return false;
    for (std::size_t i = 0; i < sizeof random; ++i) temp[temp.size() - sizeof random + i] = kChars[random[i] % 62];
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The newer half of the lines, written beside the log and renamed over it: a crash leaves the
// old log or the new one, never a torn one.
void DropOlderHalf(const std::string& path, const struct stat& log) {
  if (log.st_uid != ::geteuid()) return;  // the new file would be ours, not its owner's
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) return;
  std::string kept;
  const bool read = ReadFrom(in, log.st_size / 2, kept);
  ::close(in);
  const auto lineStart = kept.find('\n');
  if (!read || lineStart == std::string::npos) return;
  kept.erase(0, lineStart + 1);
  std::filesystem::path beside(path);
  beside.replace_filename("." + beside.filename().string() + ".tmp-XXXXXX");
  std::string temp = beside.string();
  const std::string folder = beside.parent_path().empty() ? "." : beside.parent_path().string();
  // Unnamed until complete where the file system allows it: a kill on the way leaves nothing.
  int out = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  bool named = false;
  if (out < 0) named = (out = ::mkostemp(temp.data(), O_CLOEXEC)) >= 0;
  if (out < 0) return;
  bool ok = ::fchmod(out, log.st_mode & 0777) == 0 && WriteAll(out, kept) && ::fsync(out) == 0;
  if (ok && !named) named = ok = NameUnnamed(out, temp);
  if (::close(out) != 0 || !ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    if (named) ::unlink(temp.c_str());
  }
}

enum class Append { Done, CannotOpen, Refused, Failed };

Append AppendOnce(const std::string& path, const std::string& line, bool mayTrim) {
  int fd = OpenLogMakingFolder(path);
  if (fd < 0) return Append::CannotOpen;
  struct stat before;
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    ::close(fd);
    return Append::Refused;
  }
  if (mayTrim && size_t(before.st_size) + line.size() > ErrorLog::kMaxBytes) {
    ::close(fd);
    DropOlderHalf(path, before);
    return AppendOnce(path, line, false);
  }
  const bool written = WriteAll(fd, line);
  // A line cut short by a full disk is taken back, so the next one starts a line.
  if (!written) (void)!::ftruncate(fd, before.st_size);
  const bool closed = ::close(fd) == 0;
  return written && closed ? Append::Done : Append::Failed;
}

void AppendToFile(const std::string& path, const std::string& line) {
  if (AppendOnce(path, line, true) != Append::CannotOpen) return;
  if (IsOwnUnwritableLog(path, errno) && ::unlink(path.c_str()) == 0) AppendOnce(path, line, true);
}

std::chrono::steady_clock::time_point Now() {
  return ClockHook() ? ClockHook()() : std::chrono::steady_clock::now();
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
void SetLogOpenFaultForTesting(std::function<int()> fails) { OpenFaultHook() = std::move(fails); }
void SetLogClockForTesting(std::function<std::chrono::steady_clock::time_point()> now) {
  ClockHook() = std::move(now);
}

void ErrorLog::LogError(std::string_view message, const Failure& failure) const noexcept {
  try {
    std::string line;
    AppendOneLine(line, message);
    line += (failure.number < 0 ? "" : " ") + std::to_string(failure.number) + ":  ";
    AppendOneLine(line, failure.description);
    line += " at " + LocalDateTime() + "\r\n";
    AppendToFile(path_, line);
  } catch (...) {
  }
}

void ErrorLog::LogRepeatedError(std::string_view message, const Failure& failure) const noexcept {
  try {
    const auto now = Now();
    std::string key = std::string(message) + '\n' + std::to_string(failure.number) + '\n' + failure.description;
    auto [it, added] = lastRepeated_.try_emplace(std::move(key), now);
    if (!added) {
      if (now - it->second < kRepeatInterval) return;
      it->second = now;
    }
    // Failures that stopped long ago are forgotten, so that the record stays small.
    if (lastRepeated_.size() > 4096)
      std::erase_if(lastRepeated_, [&](const auto& entry) { return now - entry.second >= kRepeatInterval; });
  } catch (...) {
  }
  LogError(message, failure);
}

}  // namespace tess
