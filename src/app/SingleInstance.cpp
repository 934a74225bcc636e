/*
 * Keeps one copy per user by holding an flock on a file in the first folder that will do. The
 * constructor tries folders in order through TryFolder, where an empty reason ends the search,
 * whether this copy got the lock or another has it; if every folder fails, the reasons are joined
 * into problem_. RunningCopyHoldsLock answers from the kernel's list instead, without opening the
 * lock file.
 */
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tess {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Makes the folder's missing parents (0700 as well: nothing of the user's is opened by them).
void MakeParents(const std::string& dir) {
  // The search starts at 1 to skip the root slash: "/a/b/c" makes "/a" and "/a/b", and the caller
  // makes the last part. Failures are ignored here because an existing parent is normal; a folder
  // that is still missing shows up in Untrusted.
  for (auto slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
    ::mkdir(dir.substr(0, slash).c_str(), 0700);
}

// Empty when `dir` is a folder (not a link) of the user's own that nobody else may enter.
std::string Untrusted(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return ErrorText(errno);
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  if (st.st_uid != ::getuid()) return "owned by user " + std::to_string(st.st_uid);
  // Any group or other bit refuses the folder: 0700 passes, 0750 does not.
  if ((st.st_mode & 0077) != 0) return "open to other users";
  return {};
}

}  // namespace

std::vector<std::string> DefaultLockFolders() {
  std::vector<std::string> folders;
  if (const std::string runtime = Env("XDG_RUNTIME_DIR"); runtime.starts_with('/')) folders.push_back(runtime);
  folders.push_back("/tmp/tessellon95-" + std::to_string(::getuid()));
  std::string cache = Env("XDG_CACHE_HOME");
  // A relative or unset value falls back to HOME; if that is not absolute either, the cache folder
  // is left out.
  if (!cache.starts_with('/')) cache = Env("HOME").starts_with('/') ? Env("HOME") + "/.cache" : "";
  if (!cache.empty()) folders.push_back(cache + "/tessellon95");
  return folders;
}

bool RunningCopyHoldsLock(const std::vector<std::string>& folders, const std::string& locksList) {
  std::vector<std::string> files;  // "MAJOR:MINOR:INODE" as the list spells them
  for (const std::string& folder : folders) {
    struct stat st {};
    const std::string path = folder + "/" + kLockFileName;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    char id[64];
    // The ids are compared as text, so the spelling must match the list's: hexadecimal device
    // numbers of at least two digits, decimal inode. Major 0, minor 26, inode 1234 gives
    // "00:1a:1234".
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    files.emplace_back(id);
  }
  if (files.empty()) return false;
  std::ifstream locks(locksList);
  // "1: FLOCK  ADVISORY  WRITE 4242 00:1a:1234 0 EOF"
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, file;
    // A process still waiting for a lock is listed with "->" before the kind, so it fails this
    // test and does not count as a holder.
    if (!(fields >> number >> kind >> mode >> access >> pid >> file) || kind != "FLOCK") continue;
    if (std::find(files.begin(), files.end(), file) != files.end()) return true;
  }
  return false;
}

SingleInstance::SingleInstance(const std::vector<std::string>& folders) {
  std::string reasons;
  for (const std::string& folder : folders) {
    const std::string why = TryFolder(folder);
    if (why.empty()) return;
    reasons += (reasons.empty() ? "" : "; ") + folder + ": " + why;
  }
  problem_ = "no single-instance lock could be taken (" + (reasons.empty() ? "no folder" : reasons) +
             "): a second copy cannot be ruled out";
}

std::string SingleInstance::TryFolder(const std::string& folder) {
  MakeParents(folder);
  ::mkdir(folder.c_str(), 0700);
  if (std::string why = Untrusted(folder); !why.empty()) return why;
  const std::string path = folder + "/" + kLockFileName;
  // O_NONBLOCK keeps the open from hanging on a FIFO. O_CLOEXEC keeps programs started from here
  // from inheriting the descriptor, which would hold the lock after this process ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return kLockFileName + std::string(": ") + ErrorText(errno);
  struct stat st {};
  // Checked on the descriptor, not the path, so the file examined is the very one locked below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    ::close(fd);
    return kLockFileName + std::string(": not a regular file of the user's");
  }
  path_ = path;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return {};
  }
  // Saved first, since close may change errno.
  const int error = errno;
  ::close(fd);
  // The empty result stops the constructor here; going on to the next folder could lock a
  // different file and let two copies run.
  if (error == EWOULDBLOCK) {
    anotherRunning_ = true;
    return {};
  }
  path_.clear();
  return kLockFileName + std::string(": ") + ErrorText(error);
}

SingleInstance::~SingleInstance() {
  // Closing drops the lock. The file stays, as deleting it could let two copies lock different
  // inodes under one path.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tess
