/*
 * Takes an exclusive, non-blocking flock on a file whose folder must belong to this user alone,
 * and keeps the descriptor open for the object's life. A lock held elsewhere marks another copy;
 * other failures leave IsFirst true.
 */
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tess {

namespace {

// The lock's folder, made when missing; refused when another user could replace the file.
bool PrivateFolder(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0077) == 0;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string DefaultLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/tessellon95.lock";
  return "/tmp/tessellon95-" + std::to_string(getuid()) + "/tessellon95.lock";
}

SingleInstance::SingleInstance(const std::string& lockPath) {
  const std::string folder = FolderOf(lockPath);
  if (!PrivateFolder(folder)) return;
  // An flock belongs to the open file, not to the process: a child program that inherited the
  // descriptor would hold the lock after this one ended, hence O_CLOEXEC.
  fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    anotherRunning_ = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tess
