#include "operations/Files.h"

#include <filesystem>
#include <fstream>

#include "store/Ascii.h"

namespace tess {
namespace {

using ascii::Lowered;

// The file name up to its first ".", lower-cased, with ".bmp"; "icon.bmp" when that leaves nothing.
std::string BitmapName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string stem = Lowered(name.substr(0, name.find('.')));
  return (stem.empty() ? std::string("icon") : stem) + ".bmp";
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on Linux, so folders are ruled out first.
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.is_open();
}

std::string ProposedIconName(const std::string& programPath) { return BitmapName(programPath); }

std::string BitmapPathOf(const std::string& chosenPath) {
  return std::filesystem::path(chosenPath).replace_filename(BitmapName(chosenPath)).string();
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
