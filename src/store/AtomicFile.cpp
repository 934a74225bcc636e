/*
 * Writes a new text to a locked temporary file beside the target and renames it into place, and
 * clears away such files when their writer died. ReplaceFileAtomically looks at the old file
 * first, then creates, locks, sets owner and mode, writes, syncs, closes and renames, in that
 * order. RemoveStaleTemporaryFiles relies on the same naming from TempPrefix and on the lock,
 * which the system drops when a process ends. The fault hook is shared by the whole process.
 */
#include "store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "errorlog/ErrorLog.h"

namespace tess {
namespace {

std::function<bool(WriteStep)>& FaultHook() {
  static std::function<bool(WriteStep)> hook;
  return hook;
}

bool Injected(WriteStep step) {
  auto& hook = FaultHook();
  return hook && hook(step);
}

bool WriteAll(int fd, std::string_view data) {
  if (Injected(WriteStep::Write)) {
    (void)!::write(fd, data.data(), data.size() / 2);
    return false;
  }
  // write may take less than it was given, so the loop goes on with the rest. An interrupted call
  // is repeated; a result of 0 counts as failure, or the loop could spin for ever.
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void LogRefusal(const ErrorLog* log, const std::string& path, int number, const std::string& why) {
  if (log) log->LogError("ReplaceFile Error: " + path + " ", {number, why + ", not saved"});
}

// The old file's owner, group and permission bits (set-id bits dropped), or 0644 for a new
// file; 0 when done, else the errno of the call that failed.
int GiveOwnerAndMode(int fd, const struct stat* old) {
  if (Injected(WriteStep::Own)) return EPERM;
  struct stat mine;
  if (::fstat(fd, &mine) != 0) return errno;
  // Ownership is changed only where it differs, so saving one's own file needs no special right.
  if (old && (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0)
    return errno;
  // mkostemp makes the file private to its owner, so the mode must be set even for a new file;
  // fchmod ignores the umask.
  return ::fchmod(fd, old ? (old->st_mode & 0777) : 0644) == 0 ? 0 : errno;
}

constexpr std::chrono::seconds kStaleAfter{60};
constexpr std::string_view kTempSuffix = ".tmp-";
constexpr size_t kTempRandom = 6;  // mkostemp's XXXXXX

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempPrefix(const std::string& path) { return "." + BaseOf(path) + std::string(kTempSuffix); }

bool IsTempOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + kTempRandom) return false;
  for (char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A temporary file a minute old that no writer holds locked.
bool IsStale(int folder, const char* name) {
  struct stat st;
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto modified = std::chrono::system_clock::time_point(
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec));
  // The age covers the moment between mkostemp and flock, when a new file is not locked yet. A
  // time in the future gives a negative age, so the file is kept.
  if (std::chrono::system_clock::now() - modified < kStaleAfter) return false;
  // The name may have changed hands since fstatat: O_NOFOLLOW refuses a link, O_NONBLOCK keeps a
  // FIFO from blocking the open, and the inode and device comparison below catches another file.
  int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat opened;
  const bool same = ::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev;
  const bool unlocked = same && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return unlocked;
}

std::string OwnerText(const struct stat* old) {
  char text[96];
  if (old)
    std::snprintf(text, sizeof text, "cannot keep owner %u, group %u and mode %03o", unsigned(old->st_uid),
                  unsigned(old->st_gid), unsigned(old->st_mode & 0777));
  else
    std::snprintf(text, sizeof text, "cannot set mode 644");
  return text;
}

}  // namespace

void SetWriteFaultForTesting(std::function<bool(WriteStep)> fails) { FaultHook() = std::move(fails); }

void RemoveStaleTemporaryFiles(const std::string& path) {
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(path).c_str()), ::closedir);
  if (!folder) return;
  const std::string prefix = TempPrefix(path);
  while (const dirent* entry = ::readdir(folder.get())) {
    if (IsTempOf(entry->d_name, prefix) && IsStale(::dirfd(folder.get()), entry->d_name))
      ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
  }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view content, const ErrorLog* log) {
  struct stat old;
  const bool hasOld = ::lstat(path.c_str(), &old) == 0;
  if (hasOld && S_ISLNK(old.st_mode)) {
    // Renaming over the link would drop it, writing through it would change a file elsewhere
    // (one another user may have chosen): the user decides what the link should be.
    LogRefusal(log, path, ELOOP, "a symbolic link");
    return false;
  }
  // rename needs write permission on the folder, not on the file, so without this test a read-only
  // file would be replaced.
  if (hasOld && (old.st_mode & 0222) == 0) {
    // Nobody may write the file: whoever made it read-only wants it kept as it is.
    LogRefusal(log, path, EACCES, "the file is read-only");
    return false;
  }
  const std::string folder = FolderOf(path);
  // mkostemp overwrites the X's in place, so temp afterwards holds the real name for rename and
  // unlink. The same folder keeps both names on one file system, which rename requires.
  std::string temp = folder + "/" + TempPrefix(path) + std::string(kTempRandom, 'X');

  int fd = Injected(WriteStep::Create) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = Injected(WriteStep::Create) ? EACCES : errno;
    LogRefusal(log, path, error, std::generic_category().message(error) + ": cannot create a file beside it");
    return false;
  }
  ::flock(fd, LOCK_EX);  // tells RemoveStaleTemporaryFiles that the file is still being written
  if (int error = GiveOwnerAndMode(fd, hasOld ? &old : nullptr)) {
    ::close(fd);
    ::unlink(temp.c_str());
    LogRefusal(log, path, error, std::generic_category().message(error) + ": " + OwnerText(hasOld ? &old : nullptr));
    return false;
  }

  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = WriteAll(fd, content) && !Injected(WriteStep::Sync) && ::fsync(fd) == 0;
  // Closed outside the && chain so that the descriptor is released after a failed write too; a
  // close error still stops the rename.
  const bool closed = ::close(fd) == 0 && !Injected(WriteStep::Close);
  ok = closed && ok;
  ok = ok && !Injected(WriteStep::Rename) && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    // Taken before unlink can change errno.
    const int error = errno;
    ::unlink(temp.c_str());
    LogRefusal(log, path, error, "cannot write the new text");
    return false;
  }
  // Makes the rename itself last through a crash. The new text is already in place, so a failure
  // here does not turn the result to false.
  SyncFolder(folder);
  return true;
}

}  // namespace tess
