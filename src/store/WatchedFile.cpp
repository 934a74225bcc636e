#include "store/WatchedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <system_error>

#include "errorlog/ErrorLog.h"
#include "store/AtomicFile.h"

namespace tess {
namespace {

std::int64_t Nanoseconds(const struct timespec& t) {
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
  return {true, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
          Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// A path that cannot even be looked at (a folder on the way not searchable) is taken as there:
// the read that follows fails and says why, rather than the file passing for missing.
FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {errno != ENOENT && errno != ENOTDIR};
  return StampOf(st);
}

std::function<int(const std::string&)>& ReadFaultHook() {
  static std::function<int(const std::string&)> hook;
  return hook;
}

std::int64_t NowNs() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// Opens a regular file and takes its stamp; -1 with errno set when it cannot be opened or is
// no regular file (EINVAL). Anything else is never opened: opening a device can act on it.
// Non-blocking, so that a FIFO put in the file's place cannot stop the program.
int OpenRegular(const std::string& path, FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return errno = EINVAL, -1;
  if (int fault = ReadFaultHook() ? ReadFaultHook()(path) : 0) return errno = fault, -1;
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return errno = EINVAL, -1;
  }
  stamp = StampOf(st);
  return fd;
}

bool ReadAll(int fd, size_t sizeHint, std::string& out) {
  out.clear();
  out.reserve(sizeHint);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, size_t(n));
  }
}

// Opens and reads the whole file; -1 with errno set when it cannot be opened or read.
int OpenAndRead(const std::string& path, std::string& out, FileStamp& stamp) {
  int fd = OpenRegular(path, stamp);
  if (fd >= 0 && !ReadAll(fd, size_t(stamp.size), out)) {
    const int error = errno;
    ::close(fd);
    return errno = error, -1;
  }
  return fd;
}

// A file saved as UTF-16 (its byte-order mark, then a character of ASCII) is text a line-wise
// edit in UTF-8 would turn into a mixture neither encoding reads.
bool IsWideText(const std::string& text) {
  if (text.size() < 4) return false;
  return (text.starts_with("\xFF\xFE") && text[2] != '\0' && text[3] == '\0') ||
         (text.starts_with("\xFE\xFF") && text[2] == '\0' && text[3] != '\0');
}

std::string ReadErrorText(int error) {
  if (error == EINVAL) return "not a regular file";
  return std::generic_category().message(error) + ": the file cannot be read";
}

}  // namespace

void SetReadFaultForTesting(std::function<int(const std::string&)> fails) { ReadFaultHook() = std::move(fails); }

bool WatchedFile::IsRacy(const FileStamp& stamp) const {
  const std::int64_t window = std::chrono::nanoseconds(kRacyWindow).count();
  return stamp.exists && NowNs() - std::max(stamp.modifiedNs, stamp.changedNs) < window;
}

WatchedFile::~WatchedFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileStamp WatchedFile::Look() const {
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 1) return StampOf(st);
  return StampOf(path_);
}

bool WatchedFile::Refresh() {
  const FileStamp seen = Look();
  if (loaded_ && seen == stamp_ && !racy_) return false;
  return Load(seen);
}

bool WatchedFile::Load(const FileStamp& seen) {
  std::string text;
  FileStamp stamp = seen;
  int fd = seen.exists ? OpenAndRead(path_, text, stamp) : -1;
  readError_ = seen.exists && fd < 0 ? (errno ? errno : EIO) : 0;
  if (!readError_ && !IsWideText(text)) readErrorLogged_ = false;
  if (readError_) {
    // Unreadable for now (no permission, a FIFO, no file handle left): keep what was read
    // before, else serve nothing (the defaults); the next look tries again.
    if (loaded_) return false;
    stamp = {};
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  racy_ = IsRacy(stamp);
  stamp_ = stamp;
  const bool changed = !loaded_ || text != content_;
  loaded_ = true;
  if (changed) content_ = std::move(text);
  return changed;
}

bool WatchedFile::Replace(std::string content) {
  if (!readError_ && loaded_ && IsWideText(content_)) {
    if (log_ && !readErrorLogged_)
      log_->LogError("ReplaceFile Error: " + path_ + " ", {EILSEQ, "text in UTF-16, not UTF-8 or ANSI: not saved"});
    readErrorLogged_ = true;
    return false;
  }
  if (readError_) {
    if (log_ && !readErrorLogged_)
      log_->LogError("ReplaceFile Error: " + path_ + " ", {readError_, ReadErrorText(readError_) + ", not saved"});
    readErrorLogged_ = true;
    return false;
  }
  if (!ReplaceFileAtomically(path_, content, log_)) return false;
  // The new file is young, hence racy: until it settles each look compares its text, so
  // an editor's change right after this one is not missed.
  FileStamp stamp;
  if (fd_ >= 0) ::close(fd_);
  fd_ = OpenRegular(path_, stamp);
  content_ = std::move(content);
  stamp_ = fd_ >= 0 ? stamp : FileStamp{};
  loaded_ = true;
  racy_ = true;
  return true;
}

}  // namespace tess
