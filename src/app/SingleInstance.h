// One copy of the program per user: the first copy holds an exclusive flock on a lock file
// in a folder of the user's own for as long as it runs. The kernel drops the lock when the
// process ends in any way, so a crashed copy never blocks the next start.
#pragma once

#include <string>
#include <vector>

namespace tess {

inline constexpr const char* kLockFileName = "tessellon95.lock";

// The folders the lock may lie in, in order: $XDG_RUNTIME_DIR, /tmp/tessellon95-<uid>, then
// $XDG_CACHE_HOME/tessellon95 (else ~/.cache/tessellon95). Each copy takes the first that
// works, so all of one user's copies meet at the same file.
std::vector<std::string> DefaultLockFolders();

// Whether a running copy holds the lock in one of these folders, told without taking it (so
// that a start at this very moment is never turned away): the kernel's list of locks
// (/proc/locks) names the file each flock is on. False when that list cannot be read.
bool RunningCopyHoldsLock(const std::vector<std::string>& folders = DefaultLockFolders(),
                          const std::string& locksList = "/proc/locks");

class SingleInstance {
 public:
  // Only a folder (not a link) of the user's own that is closed to everybody else is used, made
  // 0700 when missing; in it only a regular file of the user's own, never followed through a
  // link. A folder that fails is passed over for the next one.
  explicit SingleInstance(const std::vector<std::string>& folders = DefaultLockFolders());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False only when another running copy holds the lock.
  bool IsFirst() const { return !anotherRunning_; }
  // True while this copy holds the lock.
  bool Held() const { return fd_ >= 0; }
  // The lock file held, or the one another copy holds.
  const std::string& LockPath() const { return path_; }
  // Why no lock could be had anywhere, in one line; empty when held or another copy holds it.
  const std::string& Problem() const { return problem_; }

 private:
  // Empty when taken or held by another copy; else why this folder cannot hold the lock.
  std::string TryFolder(const std::string& folder);

  int fd_ = -1;
  bool anotherRunning_ = false;
  std::string path_;
  std::string problem_;
};

}  // namespace tess
