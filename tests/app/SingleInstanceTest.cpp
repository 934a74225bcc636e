/*
 * Checks who gets the single-copy lock, where its file lies by default and how its folder is
 * treated. LockHolder keeps the lock in a child process that can be killed like a crashed program,
 * while the tests build SingleInstance objects on the same path and ask whether they are first.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TestSupport.h"

namespace tess {
namespace {

// A child process that takes the lock, says so through a pipe and waits to be killed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& lockPath) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      SingleInstance lock(lockPath);
      const char ok = lock.IsFirst() ? '1' : '0';
      (void)!write(fds[1], &ok, 1);
      // Keeps the lock object alive; SIGKILL then ends the child without running its destructor.
      for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before answering gives end of file, so
    // the read returns 0 instead of blocking forever.
    close(fds[1]);
    char ok = 0;
    held_ = read(fds[0], &ok, 1) == 1 && ok == '1';
    close(fds[0]);
  }
  ~LockHolder() { Kill(); }
  bool Held() const { return held_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Makes a second call, such as the destructor's after an explicit Kill, do nothing.
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstDies) {
  test::TempDir dir;
  const std::string lock = dir.File("tessellon95.lock");
  LockHolder first(lock);
  ASSERT_TRUE(first.Held());
  EXPECT_FALSE(SingleInstance(lock).IsFirst());

  first.Kill();  // a crash leaves the file behind, but not the lock
  EXPECT_TRUE(std::filesystem::exists(lock));
  SingleInstance next(lock);
  EXPECT_TRUE(next.IsFirst());
  // The lock held by next refuses another object even within the same process.
  EXPECT_FALSE(SingleInstance(lock).IsFirst());
}

TEST(SingleInstance, TheLockLiesInTheRuntimeFolder) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // Copied because the pointer from getenv may not survive the setenv below.
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
  EXPECT_EQ(DefaultLockPath(), "/run/user/1234/tessellon95.lock");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(DefaultLockPath(), "/tmp/tessellon95-" + std::to_string(getuid()) + "/tessellon95.lock");
  if (saved) setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
}

TEST(SingleInstance, AMissingFolderIsMadePrivate) {
  test::TempDir dir;
  const std::string folder = dir.File("run");
  SingleInstance lock(folder + "/tessellon95.lock");
  EXPECT_TRUE(lock.IsFirst());
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(SingleInstance, AFolderOthersCanWriteIsNotTrustedButDoesNotStopTheProgram) {
  test::TempDir dir;
  const std::string folder = dir.File("shared");
  std::filesystem::create_directory(folder);
  // Set separately because the umask limits the mode a new directory gets.
  chmod(folder.c_str(), 0777);
  LockHolder other(folder + "/tessellon95.lock");
  // Both copies count as first here, as no lock file is made in such a folder.
  EXPECT_TRUE(SingleInstance(folder + "/tessellon95.lock").IsFirst());
  EXPECT_FALSE(std::filesystem::exists(folder + "/tessellon95.lock"));
}

}  // namespace
}  // namespace tess
