/*
 * Works out where settings, registry files, help and error log live, from environment variables
 * first and fixed or home-based places after them. The paths are worked out anew on each call, so
 * a change of the environment takes effect at once. An empty result means there is no place, and
 * callers have to check for it.
 */
#include "store/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tess {
namespace {

// An unset variable and an empty one both give "", so setting one to nothing is the same as
// leaving it out.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $HOME, else the passwd entry's folder; empty when neither names one. Never a shared folder
// such as /tmp in their place: other users could read or plant the settings there.
std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : "";
}

std::string ExecutableDir() {
  std::error_code ec;
  // The error_code form returns a failure instead of throwing, and the current folder then stands
  // in.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "." : exe.parent_path().string();
}

}  // namespace

std::string SettingsFolderProblem() {
  // Tests the same sources as WindowsDir; a source added there has to be added here too.
  if (!Env("TESSELLON_WINDIR").empty() || !Env("XDG_CONFIG_HOME").empty() || !HomeDir().empty()) return {};
  return "HOME is not set and the user has no home folder: there is no private place for the settings "
         "(set HOME or XDG_CONFIG_HOME)";
}

std::string WindowsDir() {
  std::string dir = Env("TESSELLON_WINDIR");
  if (dir.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && HomeDir().empty()) return {};
    dir = (config.empty() ? HomeDir() + "/.config" : config) + "/tessellon95";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string UserRegPath() {
  const std::string dir = WindowsDir();
  // An empty folder must stay empty, or the result would be "/user.reg" in the root folder.
  return dir.empty() ? "" : dir + "/user.reg";
}
std::string INIFilePath() {
  const std::string dir = WindowsDir();
  return dir.empty() ? "" : dir + "/TESSELON.INI";
}

std::string SystemRegPath() {
  std::string path = Env("TESSELLON_SYSTEM_REG");
  return path.empty() ? "/etc/tessellon95/system.reg" : path;
}

std::string ProgramDir() {
  std::string dir = Env("TESSELLON_PROGRAMDIR");
  return dir.empty() ? ExecutableDir() : dir;
}

namespace {

bool HoldsProgramFiles(const std::string& dir) {
  std::error_code ec;
  // Write access matters because the error log goes into the same folder.
  return std::filesystem::is_regular_file(dir + "/" + kHelpFileName, ec) && ::access(dir.c_str(), W_OK) == 0;
}

std::string StateHome() {
  std::string state = Env("XDG_STATE_HOME");
  if (!state.empty() && state.front() == '/') return state;  // the XDG rules ignore a relative one
  const std::string home = HomeDir();
  return home.empty() ? "" : home + "/.local/state";
}

}  // namespace

ProgramFiles ProgramFilesFor(const std::string& executableDir) {
  std::string moved = Env("TESSELLON_PROGRAMDIR");
  if (!moved.empty()) return {moved, moved + "/" + kErrorLogName};
  if (HoldsProgramFiles(executableDir)) return {executableDir, executableDir + "/" + kErrorLogName};
  // For an executable in /usr/bin this gives /usr/share/tessellon95.
  const std::string share = (std::filesystem::path(executableDir).parent_path() / "share/tessellon95").string();
  if (StateHome().empty()) return {share, ""};  // no private place: no log
  return {share, StateHome() + "/tessellon95/" + kErrorLogName};
}

std::string HelpFileDir() { return ProgramFilesFor(ExecutableDir()).helpDir; }
std::string ErrorLogPath() { return ProgramFilesFor(ExecutableDir()).errorLog; }

}  // namespace tess
