#include "store/WatchedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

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

FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampOf(st);
}

std::int64_t NowNs() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// Opens a regular file and takes its stamp; -1 when it cannot be opened or is no such file.
int OpenRegular(const std::string& path, FileStamp& stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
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

// Opens and reads the whole file; -1 when it cannot be opened or read.
int OpenAndRead(const std::string& path, std::string& out, FileStamp& stamp) {
  int fd = OpenRegular(path, stamp);
  if (fd >= 0 && !ReadAll(fd, size_t(stamp.size), out)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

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
  if (seen.exists && fd < 0) {
    // Unreadable for now (a folder, no permission): keep what was read before.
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
