/*
 * Resolves a process id through its /proc link and caches the answer, an empty one included.
 */
#include "winsys/x11/Process.h"

#include <unistd.h>

#include <climits>

namespace tess::x11 {

std::string ExePathOf(int pid) {
  if (pid <= 0) return {};
  std::string link = "/proc/" + std::to_string(pid) + "/exe";
  char buf[PATH_MAX];
  ssize_t n = readlink(link.c_str(), buf, sizeof buf);
  // readlink cuts a long target silently, so a full buffer counts as failure.
  if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf)) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

const std::string& ExePathCache::PathOf(int pid) {
  auto it = paths_.find(pid);
  if (it == paths_.end()) it = paths_.emplace(pid, ExePathOf(pid)).first;
  return it->second;
}

}  // namespace tess::x11
