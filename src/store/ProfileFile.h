// The INI file with the profile functions' rules: section and key names ignore case, blanks
// around names and values are trimmed, values are read into 255-character buffers, CR LF or
// LF both read and a file keeps its line ends. Every write replaces the file atomically.
// Names that the format cannot hold as written (line breaks, a leading '[' or ';', '=' in
// a key) are stored in an escaped form, so no text can add lines or sections.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/SettingsStore.h"

namespace tess {
struct IniBatch;
}

namespace tess {

class ProfileFile {
 public:
  ProfileFile(SettingsStore& store, std::string iniFile);
  ~ProfileFile();
  const std::string& INIFile() const { return iniFile_; }

  int GetINIInt(std::string_view section, std::string_view key, int fallback,
                const std::string& file);
  std::string GetINIString(std::string_view section, std::string_view key,
                           std::string_view fallback, const std::string& file);
  std::string PeekINIString(std::string_view section, std::string_view key,
                            std::string_view fallback, const std::string& file);
  // Both false when the file could not be written (it is then unchanged).
  bool WriteINIString(std::string_view section, std::string_view key, std::string_view value,
                      const std::string& file);
  bool DeleteINIKey(std::string_view section, std::string_view key);
  // Many edits of the INI file in one replacement of it (see IniBatch); false when it could
  // not be written (it is then unchanged).
  bool ApplyINIBatch(const IniBatch& batch);
  // The INI file's text as read now, and that text put back (undoing a later change).
  std::string INIText();
  bool RestoreINIText(std::string text);
  void SelectINISection(std::string_view section, std::string_view file);
  void DeleteINISection();
  int GetINISection(std::vector<std::pair<std::string, std::string>>& out);
  std::string GetINIValue(std::string_view key, std::string_view fallback);
  // The section's keys as the platform lists them into its 4096-character buffer: names end
  // with a NUL and the list with a second one, so names past the buffer are lost and the last
  // one that starts in it is cut.
  static std::vector<std::string> KeyNameBuffer(const std::vector<std::string>& names);

  // While a OneLook lives, reads look at each file once (writes still re-read it first): a run
  // of reads sees one state of the file, and a file just written, which is compared in full
  // on every look for a while, is not compared once per read.
  class OneLook {
   public:
    explicit OneLook(ProfileFile& profile);
    ~OneLook();
    OneLook(const OneLook&) = delete;
    OneLook& operator=(const OneLook&) = delete;

   private:
    ProfileFile& profile_;
  };

  // The numbered list "<keyWord> 1" .. "<keyWord> N" of `section`, N the registry count
  // `countName`; every text read, empty ones included, in order (the caller fills its boxes).
  std::vector<std::string> LoadINIList(std::string_view countName, std::string_view section,
                                       std::string_view keyWord);

 private:
  struct Impl;
  SettingsStore& store_;
  std::string iniFile_;
  std::string currentSection_;
  std::string currentFile_;
  std::unique_ptr<Impl> impl_;
};

// The number-to-text form that keeps a place for the sign: " 5", "-5", " 0".
std::string NumberText(long n);

}  // namespace tess
