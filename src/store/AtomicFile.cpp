#include "store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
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

// The old file's owner, group and permission bits (set-id bits dropped), or `newMode` for a
// new file; 0 when done, else the errno of the call that failed.
int GiveOwnerAndMode(int fd, const struct stat* old, mode_t newMode) {
  if (Injected(WriteStep::Own)) return EPERM;
  struct stat mine;
  if (::fstat(fd, &mine) != 0) return errno;
  if (old && (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0)
    return errno;
  return ::fchmod(fd, old ? (old->st_mode & 0777) : newMode) == 0 ? 0 : errno;
}

// Where a writer's file is named from the start (no O_TMPFILE), it locks it at once after
// making it: an empty file this young may be one caught between the two.
constexpr std::chrono::seconds kJustMade{2};
constexpr std::string_view kTempSuffix = ".tmp-";
constexpr size_t kTempRandom = 6;  // mkostemp's XXXXXX

std::string TempPrefix(const std::string& path) {
  return "." + std::filesystem::path(path).filename().string() + std::string(kTempSuffix);
}

bool IsTempOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + kTempRandom) return false;
  for (char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The new text's file, made in the folder without a name where the file system allows it, so
// that a save killed before its end leaves nothing behind; else named at once (mkostemp).
int CreateTemp(const std::string& folder, std::string& temp, bool& named) {
  named = false;
  if (Injected(WriteStep::Create)) return errno = EACCES, -1;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  fd = ::mkostemp(temp.data(), O_CLOEXEC);
  named = fd >= 0;
  return fd;
}

// Gives the finished unnamed file its temporary name (still locked: see IsStale).
bool NameTemp(int fd, std::string& temp, std::size_t prefixEnd) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 64; ++attempt) {
    unsigned char random[kTempRandom];
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return false;
    for (std::size_t i = 0; i < kTempRandom; ++i) temp[prefixEnd + i] = kChars[random[i] % (sizeof kChars - 1)];
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A temporary file that no writer holds locked.
bool IsStale(int folder, const char* name) {
  struct stat st;
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto modified = std::chrono::system_clock::time_point(
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec));
  if (st.st_size == 0 && std::chrono::system_clock::now() - modified < kJustMade) return false;
  int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat opened;
  const bool same = ::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev;
  const bool unlocked = same && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return unlocked;
}

std::string OwnerText(const struct stat* old, mode_t newMode) {
  char text[96];
  if (old)
    std::snprintf(text, sizeof text, "cannot keep owner %u, group %u and mode %03o", unsigned(old->st_uid),
                  unsigned(old->st_gid), unsigned(old->st_mode & 0777));
  else
    std::snprintf(text, sizeof text, "cannot set mode %03o", unsigned(newMode));
  return text;
}

// Why an existing path may not be replaced; empty when it may.
std::string RefusalOf(const struct stat& old, int& number) {
  number = EACCES;
  // Renaming over a link would drop it, writing through it would change a file elsewhere
  // (one another user may have chosen): the user decides what the link should be.
  if (S_ISLNK(old.st_mode)) return number = ELOOP, "a symbolic link";
  // Whatever sits there in place of the file (a folder, a FIFO, a device) is someone's.
  if (!S_ISREG(old.st_mode)) return number = EINVAL, "not a regular file";
  // Nobody may write the file: whoever made it read-only wants it kept as it is.
  if ((old.st_mode & 0222) == 0) return "the file is read-only";
  return {};
}

}  // namespace

void SetWriteFaultForTesting(std::function<bool(WriteStep)> fails) { FaultHook() = std::move(fails); }

unsigned CurrentUmask() {
  // Linux tells the umask in /proc; umask() itself can only be read by changing it, which
  // would race with other threads making files.
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return mask & 0777;
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask & 0777;
}

bool RemoveRegularFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return errno = EINVAL, false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(path).c_str()), ::closedir);
  if (!folder) return;
  const std::string prefix = TempPrefix(path);
  while (const dirent* entry = ::readdir(folder.get())) {
    if (IsTempOf(entry->d_name, prefix) && IsStale(::dirfd(folder.get()), entry->d_name))
      ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
  }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view content, const ErrorLog* log,
                           unsigned newFileMode) {
  struct stat old;
  const bool hasOld = ::lstat(path.c_str(), &old) == 0;
  int number = 0;
  if (const std::string refusal = hasOld ? RefusalOf(old, number) : std::string(); !refusal.empty()) {
    LogRefusal(log, path, number, refusal);
    return false;
  }
  const mode_t newMode = mode_t(newFileMode & 0777 & ~CurrentUmask());
  RemoveStaleTemporaryFiles(path);
  const std::string folder = FolderOf(path);
  std::string temp = folder + "/" + TempPrefix(path) + std::string(kTempRandom, 'X');

  bool named = false;
  int fd = CreateTemp(folder, temp, named);
  if (fd < 0) {
    const int error = errno;
    LogRefusal(log, path, error, std::generic_category().message(error) + ": cannot create a file beside it");
    return false;
  }
  ::flock(fd, LOCK_EX);  // tells RemoveStaleTemporaryFiles that the file is still being written
  if (int error = GiveOwnerAndMode(fd, hasOld ? &old : nullptr, newMode)) {
    ::close(fd);
    if (named) ::unlink(temp.c_str());
    LogRefusal(log, path, error,
               std::generic_category().message(error) + ": " + OwnerText(hasOld ? &old : nullptr, newMode));
    return false;
  }

  // The file stays open, hence locked, until it has replaced the old one: written, flushed and
  // named, nothing a close could still report is lost.
  bool ok = WriteAll(fd, content) && !Injected(WriteStep::Sync) && ::fsync(fd) == 0 && !Injected(WriteStep::Close);
  if (ok && !named) ok = named = NameTemp(fd, temp, temp.size() - kTempRandom);
  ok = ok && !Injected(WriteStep::Rename) && ::rename(temp.c_str(), path.c_str()) == 0;
  const int error = errno;
  ::close(fd);
  if (!ok) {
    if (named) ::unlink(temp.c_str());
    LogRefusal(log, path, error, "cannot write the new text");
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace tess
