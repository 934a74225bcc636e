/*
 * Turns a program path into a 1-based picture index. A path asked for before is answered from a
 * map. For a new one the canonical path is searched among the stored keys, and when that finds
 * nothing a picture is requested and appended to both lists.
 */
#include "inventory/IconCache.h"

#include <filesystem>
#include <string_view>

#include "store/Ascii.h"

namespace tess {

std::string IconCache::KeyOf(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  auto real = std::filesystem::canonical(path, ec);
  if (ec) return {};
  return std::string(ascii::TrimmedSpaces(real.string()));
}

int IconCache::GetIconIndex(const std::string& path) {
  if (auto known = indexByPath_.find(path); known != indexByPath_.end()) return known->second;
  const int index = IconIndexOfKey(KeyOf(path), path);
  indexByPath_.emplace(path, index);
  return index;
}

int IconCache::IconIndexOfKey(const std::string& key, const std::string& path) {
  // Two spellings of one file, such as a symbolic link and its target, share a key and so one
  // entry.
  if (int found = InImageList(key, small_)) return found;

  ArgbImage picture;
  try {
    picture = ws_.ProgramIcon(path);
  } catch (const std::exception& e) {
    log_.LogError("GetIconfromPath Error: ", Failure::From(e));
    // The default picture is stored like a real one, so a failed icon is not tried again for this
    // path.
    picture = defaultPicture_;
  }
  small_.push_back({key, picture});
  large_.push_back({key, std::move(picture)});
  return static_cast<int>(small_.size());
}

int IconCache::InImageList(const std::string& key, const std::vector<ImageEntry>& list) const {
  int found = 0;
  try {
    auto wanted = ascii::TrimmedSpaces(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (ascii::TrimmedSpaces(list[i].key) == wanted) {
        found = static_cast<int>(i) + 1;
        break;
      }
    }
  } catch (const std::exception& e) {
    log_.LogError("InImageList Error: ", Failure::From(e));
  }
  return found;
}

}  // namespace tess
