// Small file routines: whether a file can be read, and the names the
// "Save Icon" command proposes and saves under. Paths are joined with "/".
#pragma once

#include <string>

namespace tess {

// True when the file can be opened for reading.
bool FileExists(const std::string& path);

// The bitmap name proposed for a program: its file name up to the first ".", lower-cased,
// with ".bmp" ("/usr/bin/XTerm.real" gives "xterm.bmp"); "icon.bmp" when that leaves nothing.
std::string ProposedIconName(const std::string& programPath);
// The file a chosen path saves to: its file name cut at the first "." and given ".bmp", in
// lower case; the folder is kept as chosen (folder names are case-sensitive here).
std::string BitmapPathOf(const std::string& chosenPath);

// The entry of `folder` whose name equals `name` when case is ignored; empty when none.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace tess
