/*
 * Checks the lock that lets one copy of the program run per user: who gets it, where its file lies
 * and what happens when no folder will do. Most rivalry is played between two processes, with a
 * forked LockHolder owning the lock while the test process tries for it. Folder lists are passed
 * in explicitly and point into temporary folders, so a real running copy does not interfere. The
 * test of the default folders only compares paths and takes no lock.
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
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tess {
namespace {

// A child process that takes the lock, says so through a pipe and waits to be killed.
class LockHolder {
 public:
  // Returns once the child has reported, so Held() is settled and the lock is in place before the
  // test goes on.
  explicit LockHolder(const std::vector<std::string>& folders) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      SingleInstance lock(folders);
      const char ok = lock.Held() ? '1' : '0';
      (void)!write(fds[1], &ok, 1);
      // The child never leaves this block: `lock` stays alive until the kill, and the child does
      // not go on to run the tests a second time.
      for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before reporting gives end of file and
    // held_ stays false. Left open, the read would block forever.
    close(fds[1]);
    char ok = 0;
    held_ = read(fds[0], &ok, 1) == 1 && ok == '1';
    close(fds[0]);
  }
  ~LockHolder() { Kill(); }
  bool Held() const { return held_; }
  // May be called twice: the pid is cleared after the first kill, so the destructor then does
  // nothing. The wait ensures the lock is released on return.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstDies) {
  test::TempDir dir;
  const std::vector<std::string> folders = {dir.File("run")};
  const std::string lock = dir.File("run/tessellon95.lock");
  EXPECT_FALSE(RunningCopyHoldsLock(folders));
  LockHolder first(folders);
  ASSERT_TRUE(first.Held());
  // Told without taking the lock: a copy starting now is not turned away.
  EXPECT_TRUE(RunningCopyHoldsLock(folders));
  // The second argument names the lock list to read. If it does not exist the answer is no, even
  // though the lock is held at this moment.
  EXPECT_FALSE(RunningCopyHoldsLock(folders, dir.File("no such list")));
  SingleInstance second(folders);
  EXPECT_FALSE(second.IsFirst());
  EXPECT_FALSE(second.Held());
  // Being refused is a normal outcome and not a problem to report.
  EXPECT_EQ(second.Problem(), "");

  first.Kill();  // a crash leaves the file behind, but not the lock
  EXPECT_TRUE(std::filesystem::exists(lock));
  EXPECT_FALSE(RunningCopyHoldsLock(folders));
  SingleInstance next(folders);
  EXPECT_TRUE(next.IsFirst());
  EXPECT_EQ(next.LockPath(), lock);
  // `next` is still alive, so a second attempt is refused even within the same process.
  EXPECT_FALSE(SingleInstance(folders).IsFirst());
}

TEST(SingleInstance, TheLockLiesInTheRuntimeFolderElseInTmpElseInTheCache) {
  test::EnvChanges env;
  env.Set("XDG_RUNTIME_DIR", "/run/user/1234");
  env.Set("XDG_CACHE_HOME", "/home/u/.cache");
  const std::string tmp = "/tmp/tessellon95-" + std::to_string(getuid());
  EXPECT_EQ(DefaultLockFolders(), (std::vector<std::string>{"/run/user/1234", tmp, "/home/u/.cache/tessellon95"}));
  // The runtime folder has no substitute, so its entry drops out and two remain; the cache folder
  // falls back to .cache under HOME.
  env.Set("XDG_RUNTIME_DIR", nullptr);
  env.Set("XDG_CACHE_HOME", nullptr);
  env.Set("HOME", "/home/v");
  EXPECT_EQ(DefaultLockFolders(), (std::vector<std::string>{tmp, "/home/v/.cache/tessellon95"}));
}

TEST(SingleInstance, AMissingFolderIsMadePrivate) {
  test::TempDir dir;
  const std::string folder = dir.File("cache/tessellon95");
  // Neither `cache` nor the folder inside it exists yet, so both have to be made.
  SingleInstance lock({folder});
  EXPECT_TRUE(lock.Held());
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Whatever another user (or a mistake) put in the first folder's place, this user's copies
// meet in the next folder: the first copy holds the lock there and a second one is refused.
TEST(SingleInstance, AFolderOrLockFileThatCannotBeTrustedIsPassedOverForTheNext) {
  constexpr uid_t kOther = 12345;
  // `arrange` spoils a folder that is otherwise acceptable; needsRoot marks the cases that must
  // give something to another user.
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> arrange;
    bool needsRoot;
  } cases[] = {
      {"folder open to others", [](const std::string& f) { chmod(f.c_str(), 0777); }, false},
      {"folder readable by the group", [](const std::string& f) { chmod(f.c_str(), 0750); }, false},
      {"another user's folder", [](const std::string& f) { (void)!chown(f.c_str(), kOther, kOther); }, true},
      {"folder is a link", [](const std::string& f) {
         // The real folder keeps its private mode and owner, so the link is the one thing wrong
         // with it.
         std::filesystem::rename(f, f + ".real");
         std::filesystem::create_directory_symlink(f + ".real", f);
       }, false},
      {"lock is a link", [](const std::string& f) {
         // The target does not exist. Opening the lock through the link would create `victim`,
         // which is looked for at the end of each case.
         std::filesystem::create_symlink(f + "/../victim", f + "/tessellon95.lock");
       }, false},
      {"lock is a folder", [](const std::string& f) { std::filesystem::create_directory(f + "/tessellon95.lock"); },
       false},
      {"lock is another user's file", [](const std::string& f) {
         test::WriteFile(f + "/tessellon95.lock", "");
         (void)!chown((f + "/tessellon95.lock").c_str(), kOther, kOther);
       }, true},
  };
  for (const auto& c : cases) {
    if (c.needsRoot && geteuid() != 0) {
      std::printf("skipped \"%s\": needs root to make another user's file\n", c.what);
      continue;
    }
    test::TempDir dir;
    const std::string first = dir.File("first"), second = dir.File("second");
    std::filesystem::create_directory(first);
    // Starts from a folder that would be accepted, so only the change made by `arrange` can cause
    // it to be passed over.
    chmod(first.c_str(), 0700);
    c.arrange(first);
    LockHolder holder({first, second});
    ASSERT_TRUE(holder.Held()) << c.what;
    SingleInstance copy({first, second});
    EXPECT_FALSE(copy.IsFirst()) << c.what;
    // A refused copy also reports the path, which shows that both went past the first folder and
    // met in the second.
    EXPECT_EQ(copy.LockPath(), second + "/tessellon95.lock") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.File("victim"))) << c.what << ": the link was followed";
  }
}

TEST(SingleInstance, WithNoLockAnywhereTheCopyRunsAndSaysWhy) {
  test::TempDir dir;
  const std::string shared = dir.File("shared"), file = dir.File("file");
  std::filesystem::create_directory(shared);
  chmod(shared.c_str(), 0777);
  test::WriteFile(file, "");
  SingleInstance lock({shared, file});
  // IsFirst() and Held() part ways here: the copy may run although it owns no lock, and Problem()
  // gives each folder's reason in the order tried.
  EXPECT_TRUE(lock.IsFirst());
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Problem(), "no single-instance lock could be taken (" + shared + ": open to other users; " + file +
                                ": not a folder): a second copy cannot be ruled out");
  EXPECT_FALSE(std::filesystem::exists(shared + "/tessellon95.lock"));
}

}  // namespace
}  // namespace tess
