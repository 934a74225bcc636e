// Where the program's files live. Each can be moved through the environment, which is how
// the tests keep every file inside their own temporary folder.
#pragma once

#include <string>

namespace tess {

// $TESSELLON_WINDIR, else $XDG_CONFIG_HOME/tessellon95, else ~/.config/tessellon95;
// created when missing. Empty (and so are the settings paths) when none of them is set and the
// user has no home folder (HOME unset, no passwd entry).
std::string WindowsDir();
// Why the settings have no place (the case above), in one line; empty when they have one.
std::string SettingsFolderProblem();
std::string UserRegPath();    // user.reg in the Windows directory (HKEY_CURRENT_USER)
std::string INIFilePath();    // TESSELON.INI in the Windows directory
std::string SystemRegPath();  // $TESSELLON_SYSTEM_REG, else /etc/tessellon95/system.reg
// $TESSELLON_PROGRAMDIR, else the folder of the running executable.
std::string ProgramDir();

// The help file and the error log live in the program's directory when it is moved by
// $TESSELLON_PROGRAMDIR, or when the executable's folder holds the help file and can be written
// (a build folder, a portable copy). An installed program reads its help from
// <prefix>/share/tessellon95 and writes its log to $XDG_STATE_HOME/tessellon95 (an absolute
// $XDG_STATE_HOME only, else ~/.local/state/tessellon95), made by the log's first line.
inline constexpr const char* kHelpFileName = "Tessellon95.hlp";
inline constexpr const char* kErrorLogName = "ERROR.DAT";
struct ProgramFiles {
  std::string helpDir;
  std::string errorLog;
};
// The rule above for an executable in `executableDir`.
ProgramFiles ProgramFilesFor(const std::string& executableDir);
std::string HelpFileDir();   // ProgramFilesFor(the running executable's folder)
std::string ErrorLogPath();

}  // namespace tess
