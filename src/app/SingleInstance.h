// One copy of the program per user: the first copy holds an exclusive flock on a lock file
// in the user's runtime folder for as long as it runs. The kernel drops the lock when the
// process ends in any way, so a crashed copy never blocks the next start.
#pragma once

#include <string>

namespace tess {

// $XDG_RUNTIME_DIR/tessellon95.lock, else /tmp/tessellon95-<uid>/tessellon95.lock.
std::string DefaultLockPath();

class SingleInstance {
 public:
  explicit SingleInstance(const std::string& lockPath = DefaultLockPath());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False only when another running copy holds the lock. When the lock file cannot be made
  // at all, the program runs rather than refusing to start.
  bool IsFirst() const { return !anotherRunning_; }

 private:
  int fd_ = -1;
  bool anotherRunning_ = false;
};

}  // namespace tess
