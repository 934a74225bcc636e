#include "store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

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
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A link is followed, so that a settings file kept elsewhere through a symbolic link is
// updated where it lives instead of being replaced by a plain file.
std::string ResolvedTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return path;
  return buf;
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

}  // namespace

void SetWriteFaultForTesting(std::function<bool(WriteStep)> fails) { FaultHook() = std::move(fails); }

bool ReplaceFileAtomically(const std::string& path, std::string_view content) {
  const std::string target = ResolvedTarget(path);
  const auto slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string folder = FolderOf(target);
  std::string temp = folder + "/." + base + ".tmp-XXXXXX";

  int fd = Injected(WriteStep::Create) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  bool ok = WriteAll(fd, content) && !Injected(WriteStep::Sync) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0 && !Injected(WriteStep::Close);
  ok = closed && ok;
  ok = ok && !Injected(WriteStep::Rename) && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace tess
