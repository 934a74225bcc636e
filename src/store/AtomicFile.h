// Whole-file replacement that a crash, a kill or a full disk cannot tear: the new text goes
// to a temporary file in the same folder, is flushed to disk, and is renamed over the old.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tess {

class ErrorLog;

// False when any step failed; the old file is then untouched and no temporary file is left.
// A path that is a symbolic link or anything but a regular file (a folder, a FIFO, a device)
// is never written through or replaced: the save is refused. The new file gets the old one's
// owner, group and permissions; when the process may not give it them (another user's file),
// the save is refused too. A new file gets `newFileMode` less the umask. Refusals are logged
// to `log`. Stale temporary files of the path's naming go first (RemoveStaleTemporaryFiles).
bool ReplaceFileAtomically(const std::string& path, std::string_view content,
                           const ErrorLog* log = nullptr, unsigned newFileMode = 0666);

// Removes what replacements of `path` that were killed left behind: temporary files of their
// naming in its folder that no writer holds locked (an empty one two seconds young may be
// one a writer has just made and not yet locked: it stays).
void RemoveStaleTemporaryFiles(const std::string& path);

// Removes `path` only when it is a regular file (never a folder, a link, a FIFO or a device
// put in its place). True when it is gone or was never there.
bool RemoveRegularFile(const std::string& path);

// The process's umask, read without changing it.
unsigned CurrentUmask();

// The steps of a replacement, for tests that make one of them fail.
enum class WriteStep { Create, Own, Write, Sync, Close, Rename };
// While set, a step for which `fails` answers true fails as the system call would
// (a failing Write stops half-way, as a full disk does). Pass nullptr to clear.
void SetWriteFaultForTesting(std::function<bool(WriteStep)> fails);

}  // namespace tess
