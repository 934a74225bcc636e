// One picture per program file, kept for the program's whole run in two image lists that
// hold the same entries in the same order (small and large), so one index serves both.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "errorlog/ErrorLog.h"
#include "winsys/WindowSystem.h"

namespace tess {

struct ImageEntry {
  std::string key;    // the normalised path (realpath), trimmed
  ArgbImage picture;
};

class IconCache {
 public:
  IconCache(WindowSystem& ws, const ErrorLog& log) : ws_(ws), log_(log) {}
  // 1-based index of the program's picture, made and added the first time. Each path is
  // resolved once: the windows of one program cost a look-up, not a file-system walk.
  int GetIconIndex(const std::string& path);
  // 1-based index of the entry whose key equals key (both trimmed), 0 when none.
  int InImageList(const std::string& key, const std::vector<ImageEntry>& list) const;
  const std::vector<ImageEntry>& Small() const { return small_; }
  const std::vector<ImageEntry>& Large() const { return large_; }
  // What a program gets when its icon cannot be made: the Properties dialog's default picture.
  void SetDefaultPicture(ArgbImage picture) { defaultPicture_ = std::move(picture); }
  // The key of a program file: its real path, trimmed; empty when the file does not exist.
  static std::string KeyOf(const std::string& path);

 private:
  WindowSystem& ws_;
  const ErrorLog& log_;
  std::vector<ImageEntry> small_;
  std::vector<ImageEntry> large_;
  ArgbImage defaultPicture_;
  int IconIndexOfKey(const std::string& key, const std::string& path);
  std::unordered_map<std::string, int> indexByPath_;
};

}  // namespace tess
