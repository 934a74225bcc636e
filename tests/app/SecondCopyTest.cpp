// The real program, started twice on the in-memory desktop: the second copy ends at once.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/TestSupport.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Found beside the test's own executable, so the working directory does not matter. A forked child
// gets the same answer, as its /proc/self/exe stays the test binary until exec.
fs::path ProgramBinary() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "tessellon95";
}

// Runs the program as a child on the fake backend, with its folders inside `dir`. Copies given the
// same `dir` share a runtime folder and so compete for one lock. The destructor kills a child that
// is still running, so a failed ASSERT leaves no process behind.
class Copy {
 public:
  Copy(const test::TempDir& dir, const std::string& name) {
    out_ = dir.File(name + ".out");
    pid_ = fork();
    if (pid_ == 0) {
      (void)!freopen(out_.c_str(), "w", stdout);
      // Both streams land in one file, so an empty Output() means silence on stdout and stderr
      // alike.
      dup2(fileno(stdout), STDERR_FILENO);
      // The environment is changed after the fork, in the child alone; the test process keeps its
      // own.
      setenv("TESSELLON_BACKEND", "fake", 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("XDG_RUNTIME_DIR", dir.File("run").c_str(), 1);
      setenv("TESSELLON_WINDIR", dir.File("windows").c_str(), 1);
      setenv("TESSELLON_PROGRAMDIR", dir.File("program").c_str(), 1);
      setenv("TESSELLON_SYSTEM_REG", dir.File("system.reg").c_str(), 1);
      setenv("HOME", dir.Path().c_str(), 1);
      const std::string bin = ProgramBinary().string();
      execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
      // Reached only if exec fails. _exit skips the exit handlers and stdio buffers inherited from
      // the test, and 127 cannot pass for the expected status 0.
      _exit(127);
    }
  }
  ~Copy() {
    if (Running()) Kill();
  }
  pid_t Pid() const { return pid_; }
  // Polls without blocking and reaps the child once it has ended. The result is kept in exited_,
  // because a reaped pid cannot be waited for again and may be given to another process.
  bool Running() {
    if (exited_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    exited_ = true;
    status_ = status;
    return false;
  }
  // The raw wait status, to be read with WIFEXITED and WEXITSTATUS. It means something only after
  // Running() has returned false or Kill() has returned; until then it is 0.
  int Status() const { return status_; }
  // SIGKILL leaves the program no chance to tidy up, which is how a crash is imitated. The wait
  // makes sure the process is gone, and its flock with it, before the next copy starts. Call it
  // only for a child not yet reaped.
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    exited_ = true;
  }
  std::string Output() const { return test::ReadFile(out_); }

 private:
  std::string out_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// True when the process holds a flock, as the kernel lists them; asking does not take it.
bool HoldsFlock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  // The spaces keep a short pid from matching inside a longer number: " 42 " is not found in a
  // line for process 4242.
  const std::string id = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line))
    if (line.find("FLOCK") != std::string::npos && line.find(id) != std::string::npos) return true;
  return false;
}

TEST(SecondCopy, EndsAtOnceSilentlyAndLeavesTheFirstRunning) {
  ASSERT_TRUE(fs::exists(ProgramBinary())) << "build the tessellon95 target first";
  test::TempDir dir;
  Copy first(dir, "first");
  // The second copy may start only once the first has the lock, or either could win. The wait also
  // stops if the first dies, and the next assertion tells the two outcomes apart.
  ASSERT_TRUE(test::WaitUntil([&] { return HoldsFlock(first.Pid()) || !first.Running(); },
                              std::chrono::seconds(20)));
  ASSERT_TRUE(first.Running()) << first.Output();

  Copy second(dir, "second");
  // Running() reaps the child here, which is what makes Status() valid in the checks below.
  ASSERT_TRUE(test::WaitUntil([&] { return !second.Running(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(WIFEXITED(second.Status()));
  EXPECT_EQ(WEXITSTATUS(second.Status()), 0);
  EXPECT_EQ(second.Output(), "");
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(HoldsFlock(first.Pid()));

  // A copy that crashed never blocks the next start.
  first.Kill();
  // Same folders as the killed copy, so this start meets whatever that one left on disk and must
  // still get the lock.
  Copy third(dir, "third");
  EXPECT_TRUE(test::WaitUntil([&] { return HoldsFlock(third.Pid()) || !third.Running(); },
                              std::chrono::seconds(20)));
  EXPECT_TRUE(third.Running()) << third.Output();
}

// Stands in for a running copy on the bus: answers ShowMainWindow and counts the calls.
class ShowCounter : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // Returning false tells Qt the call was not handled. For ShowMainWindow the empty reply has to
  // be sent by hand, since a virtual object gets none automatically and the caller may be waiting
  // for it.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != "ShowMainWindow") return false;
    ++shown;
    connection.send(message.createReply());
    return true;
  }
  int shown = 0;
};

// Where no lock can be had, a copy the bus knows is still found: the start shows its window
// and ends, rather than run beside it. The lock folders are made unusable in a mount
// namespace of the start's own (another user's folder over /tmp/tessellon95-<uid>).
TEST(SecondCopy, WithoutALockACopyOnTheBusIsAskedToShowItsWindow) {
  // Tries the very operation the test needs, so a system that forbids it skips the test instead of
  // failing it.
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "needs mount namespaces (root)";
  test::TempDir dir;
  // One folder for each place a lock may lie, each unusable in its own way: the runtime folder is
  // open to everyone, the one for /tmp belongs to another user, and the cache folder is writable
  // by all.
  for (const char* sub : {"open", "foreign", "cache/tessellon95"}) fs::create_directories(dir.File(sub));
  ASSERT_EQ(::chmod(dir.File("open").c_str(), 01777), 0);
  ASSERT_EQ(::chown(dir.File("foreign").c_str(), 12345, 12345), 0);
  ASSERT_EQ(::chmod(dir.File("cache/tessellon95").c_str(), 0777), 0);
  test::PrivateBus bus(dir);
  ASSERT_TRUE(bus.Up());
  // QCoreApplication keeps references to argc and argv for its whole life, so they are static like
  // the application itself. It is created only if the process has none yet.
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
  QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "copy");
  ASSERT_TRUE(connection.isConnected());
  ShowCounter copy;
  ASSERT_TRUE(connection.registerVirtualObject("/org/tessellon95/Tessellon95", &copy));
  // The name is claimed after the object is registered, so whoever sees the name finds an object
  // that answers.
  ASSERT_TRUE(connection.registerService("org.tessellon95.Tessellon95"));

  const std::string shared = "/tmp/tessellon95-" + std::to_string(::getuid());
  // The bind mount is seen only inside the new namespace, though the mkdir does reach the real
  // /tmp. exec puts the program in the shell's place, so the status collected below is the
  // program's own.
  const std::string script = "mkdir -p " + shared + " && mount --bind " + dir.File("foreign") + " " + shared +
                             " && exec " + ProgramBinary().string();
  test::Process start({"unshare", "-m", "sh", "-c", script},
                      {"TESSELLON_BACKEND=fake", "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + dir.File("open"),
                       "XDG_CACHE_HOME=" + dir.File("cache"), "TESSELLON_WINDIR=" + dir.File("windows"),
                       "TESSELLON_PROGRAMDIR=" + dir.File("program"), "TESSELLON_SYSTEM_REG=" + dir.File("system.reg"),
                       "HOME=" + dir.Path().string(), "DBUS_SESSION_BUS_ADDRESS=" + bus.Address()},
                      dir.File("start.out"));
  std::optional<int> status;
  EXPECT_TRUE(test::WaitUntil([&] {
    QCoreApplication::processEvents();
    return (status = start.Ended(std::chrono::milliseconds(1))).has_value();
  }, std::chrono::seconds(20))) << "the start ran on: " << test::ReadFile(dir.File("start.out"));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << test::ReadFile(dir.File("start.out"));
  EXPECT_EQ(copy.shown, 1);
  connection.unregisterService("org.tessellon95.Tessellon95");
  QDBusConnection::disconnectFromBus("copy");
}

// With no HOME and no passwd entry there is no private place for the settings: the program
// says so in one line and ends, never falling back on a shared folder such as /tmp.
TEST(SecondCopy, WithoutAHomeTheProgramRefusesToStartInOneLine) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user without a passwd entry";
  test::TempDir dir;
  const std::string out = dir.File("out");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)!freopen(out.c_str(), "w", stderr);
    clearenv();
    setenv("TESSELLON_BACKEND", "fake", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TMPDIR", dir.Path().c_str(), 1);
    // The group goes first, because after setuid the process may no longer change it. The output
    // file was opened while still root and stays writable. Status 126 keeps a failure here apart
    // from the expected 1.
    if (setgid(54321) != 0 || setuid(54321) != 0) _exit(126);
    const std::string bin = ProgramBinary().string();
    execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // The whole output is compared, so one extra line of any kind fails the test.
  EXPECT_EQ(test::ReadFile(out),
            "tessellon95: HOME is not set and the user has no home folder: there is no private place for the "
            "settings (set HOME or XDG_CONFIG_HOME)\n");
  EXPECT_FALSE(fs::exists("/tmp/.config/tessellon95")) << "a shared folder was used";
}

}  // namespace
}  // namespace tess
