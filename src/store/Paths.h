// Where the program's files live. Each can be moved through the environment, which is how
// the tests keep every file inside their own temporary folder.
#pragma once

#include <string>

namespace tess {

// $TESSELLON_WINDIR, else $XDG_CONFIG_HOME/tessellon95, else ~/.config/tessellon95;
// created when missing.
std::string WindowsDir();
std::string UserRegPath();    // user.reg in the Windows directory (HKEY_CURRENT_USER)
std::string INIFilePath();    // TESSELON.INI in the Windows directory
std::string SystemRegPath();  // $TESSELLON_SYSTEM_REG, else /etc/tessellon95/system.reg
// $TESSELLON_PROGRAMDIR, else the folder of the running executable (error log, help file).
std::string ProgramDir();

}  // namespace tess
