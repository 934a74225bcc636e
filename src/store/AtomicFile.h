// Whole-file replacement that a crash, a kill or a full disk cannot tear: the new text goes
// to a temporary file in the same folder, is flushed to disk, and is renamed over the old.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tess {

class ErrorLog;

// False when any step failed; the old file is then untouched and no temporary file is left.
// A path that is a symbolic link is never written through: the save is refused. The new file
// gets the old one's owner, group and permissions; when the process may not give it them
// (another user's file), the save is refused too. Both refusals are logged to `log`.
bool ReplaceFileAtomically(const std::string& path, std::string_view content,
                           const ErrorLog* log = nullptr);

// Removes what replacements of `path` that were killed left behind: temporary files of their
// naming in its folder that are a minute old and not locked by a writer still at work.
void RemoveStaleTemporaryFiles(const std::string& path);

// The steps of a replacement, for tests that make one of them fail.
enum class WriteStep { Create, Own, Write, Sync, Close, Rename };
// While set, a step for which `fails` answers true fails as the system call would
// (a failing Write stops half-way, as a full disk does). Pass nullptr to clear.
void SetWriteFaultForTesting(std::function<bool(WriteStep)> fails);

}  // namespace tess
