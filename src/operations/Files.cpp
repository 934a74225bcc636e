/*
 * Cuts paths at the last slash and file names at the first dot, and looks files up on disk. The
 * two naming functions share the same cut and the same fallback name, so a proposed name stays as
 * it is when it is chosen for saving.
 */
#include "operations/Files.h"

#include <filesystem>
#include <fstream>

#include "store/Ascii.h"

namespace tess {
namespace {

using ascii::Lowered;

// Without a dot the whole name is returned. A name such as ".profile" leaves nothing, which is why
// the callers fall back to "icon".
std::string StemToFirstDot(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on Linux, so folders are ruled out first.
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.is_open();
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ProposedIconName(const std::string& programPath) {
  const std::string stem = Lowered(StemToFirstDot(FileNameOf(programPath)));
  return (stem.empty() ? std::string("icon") : stem) + ".bmp";
}

std::string BitmapPathOf(const std::string& chosenPath) {
  const auto slash = chosenPath.rfind('/');
  // The slash stays on the folder: "/home/Me/Save.As.BMP" becomes "/home/Me/save.bmp".
  const std::string folder = slash == std::string::npos ? "" : chosenPath.substr(0, slash + 1);
  const std::string stem = Lowered(StemToFirstDot(FileNameOf(chosenPath)));
  return folder + (stem.empty() ? std::string("icon") : stem) + ".bmp";
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = Lowered(name);
  // With the error code a folder that cannot be opened gives no entries. Entries come in no fixed
  // order, so among names differing only in case either may be returned.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (Lowered(entry.path().filename().string()) == wanted) return entry.path().string();
  }
  return "";
}

}  // namespace tess
