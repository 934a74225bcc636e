// The program behind a process id: the target of /proc/PID/exe.
#pragma once

#include <string>
#include <unordered_map>

namespace tess::x11 {

// Empty when the process is gone or not readable.
std::string ExePathOf(int pid);

// One walk reads each process's link once, however many windows it owns.
class ExePathCache {
 public:
  const std::string& PathOf(int pid);

 private:
  std::unordered_map<int, std::string> paths_;
};

}  // namespace tess::x11
