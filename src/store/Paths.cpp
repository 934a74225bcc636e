#include "store/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tess {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/tmp";
}

}  // namespace

std::string WindowsDir() {
  std::string dir = Env("TESSELLON_WINDIR");
  if (dir.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    dir = (config.empty() ? HomeDir() + "/.config" : config) + "/tessellon95";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string UserRegPath() { return WindowsDir() + "/user.reg"; }
std::string INIFilePath() { return WindowsDir() + "/TESSELON.INI"; }

std::string SystemRegPath() {
  std::string path = Env("TESSELLON_SYSTEM_REG");
  return path.empty() ? "/etc/tessellon95/system.reg" : path;
}

std::string ProgramDir() {
  std::string dir = Env("TESSELLON_PROGRAMDIR");
  if (!dir.empty()) return dir;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "." : exe.parent_path().string();
}

}  // namespace tess
