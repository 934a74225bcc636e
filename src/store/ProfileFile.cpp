/*
 * Reads and writes settings in INI files under the limits of fixed-size buffers: values are cut,
 * key lists end when their room is used up, and numbers wrap at 32 bits. Each path gets one
 * IniDocument, opened on first use and kept; Impl::Document hands it out and re-reads it first,
 * unless a OneLook is alive and the file was already looked at. GetINISection, GetINIValue and
 * DeleteINISection work on what SelectINISection chose, so that call comes first.
 */
#include "store/ProfileFile.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "store/Ascii.h"
#include "store/IniDocument.h"

namespace tess {
namespace {

constexpr size_t kValueBuffer = 255;     // characters, the terminating NUL included
constexpr size_t kSectionBuffer = 4096;  // key names with their NULs and the final NUL

std::string Cut(std::string_view value) { return std::string(ascii::CutUtf8(value, kValueBuffer - 1)); }

// The platform's integer read: an optional sign and the digits that follow, wrapping at
// 32 bits; anything else reads as 0.
int ProfileInt(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Unsigned, so that overflow wraps instead of being undefined: "4294967297" reads as 1. Digits
  // stop at the first other character, so "12px" reads as 12.
  std::uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + std::uint32_t(c - '0');
  }
  // Negating while still unsigned lets "-2147483648" through without signed overflow.
  return static_cast<int>(negative ? 0u - n : n);
}

}  // namespace

// A number that is not negative gets a blank where the sign would be, and LoadINIList builds its
// key names with it: "File" and 1 make "File 1".
std::string NumberText(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

struct ProfileFile::Impl {
  const ErrorLog* log = nullptr;
  std::unordered_map<std::string, IniDocument> documents;
  int oneLook = 0;                      // OneLook objects alive
  std::unordered_set<std::string> looked;  // files looked at since the first of them

  IniDocument& Document(const std::string& path) {
    // A document is built only for a new path. References into an unordered_map stay valid when it
    // grows, so the returned one survives later calls.
    IniDocument& doc = documents.try_emplace(path, path, log).first->second;
    // Outside a OneLook the first test settles it and nothing is recorded; inside one, insert
    // succeeds only the first time a path comes up.
    if (oneLook == 0 || looked.insert(path).second) doc.Refresh();
    return doc;
  }
  const std::string* Read(const std::string& path, std::string_view section, std::string_view key) {
    return Document(path).Find(section, key);
  }
};

ProfileFile::ProfileFile(SettingsStore& store, std::string iniFile)
    : store_(store), iniFile_(std::move(iniFile)), impl_(std::make_unique<Impl>()) {
  impl_->log = store.Log();
  impl_->documents.try_emplace(iniFile_, iniFile_, impl_->log);  // opened with the store
}

ProfileFile::~ProfileFile() = default;

int ProfileFile::GetINIInt(std::string_view section, std::string_view key, int fallback,
                           const std::string& file) {
  const std::string* value = impl_->Read(file, section, key);
  int n = (value && !value->empty()) ? ProfileInt(Cut(*value)) : fallback;
  // -1 counts as no number. With a fallback of 5, a stored -1 is replaced by 5 in iniFile_, while
  // a missing key returns 5 and writes nothing.
  if (n != -1) return n;
  WriteINIString(section, key, NumberText(fallback), iniFile_);
  return fallback;
}

std::string ProfileFile::GetINIString(std::string_view section, std::string_view key,
                                      std::string_view fallback, const std::string& file) {
  // Asks with an empty fallback to learn whether anything is stored; an empty value counts as
  // missing, and the fallback is then written to iniFile_.
  std::string text = PeekINIString(section, key, "", file);
  if (!text.empty()) return text;
  if (!fallback.empty()) WriteINIString(section, key, fallback, iniFile_);
  return std::string(fallback);
}

std::string ProfileFile::PeekINIString(std::string_view section, std::string_view key,
                                       std::string_view fallback, const std::string& file) {
  const std::string* value = impl_->Read(file, section, key);
  std::string text = value ? Cut(*value) : std::string();
  return text.empty() ? std::string(fallback) : text;
}

bool ProfileFile::WriteINIString(std::string_view section, std::string_view key, std::string_view value,
                                 const std::string& file) {
  // Write calls Refresh itself, so an edit does not rest on an earlier look even while a OneLook
  // is alive.
  return impl_->Document(file).Write(section, key, value);
}

bool ProfileFile::DeleteINIKey(std::string_view section, std::string_view key) {
  return impl_->Document(iniFile_).DeleteKey(section, key);
}

ProfileFile::OneLook::OneLook(ProfileFile& profile) : profile_(profile) { ++profile_.impl_->oneLook; }

ProfileFile::OneLook::~OneLook() {
  // OneLooks may nest; only the last one to go forgets the files, after which each access
  // refreshes again.
  if (--profile_.impl_->oneLook == 0) profile_.impl_->looked.clear();
}

bool ProfileFile::ApplyINIBatch(const IniBatch& batch) { return impl_->Document(iniFile_).Apply(batch); }

std::string ProfileFile::INIText() { return impl_->Document(iniFile_).Text(); }

bool ProfileFile::RestoreINIText(std::string text) { return impl_->Document(iniFile_).Restore(std::move(text)); }

void ProfileFile::SelectINISection(std::string_view section, std::string_view file) {
  currentSection_ = ascii::Trimmed(section);
  currentFile_ = ascii::Trimmed(file);
}

void ProfileFile::DeleteINISection() { impl_->Document(iniFile_).DeleteSection(currentSection_); }

std::vector<std::string> ProfileFile::KeyNameBuffer(const std::vector<std::string>& names) {
  std::vector<std::string> listed;
  size_t room = kSectionBuffer - 1;  // the list's final NUL
  for (const std::string& name : names) {
    if (name.size() + 1 <= room) {
      listed.push_back(name);
      room -= name.size() + 1;
      continue;
    }
    // The first name that does not fit is cut and ends the list: with room for 6, "Position"
    // becomes "Posit" and its NUL.
    if (room > 1) listed.push_back(name.substr(0, room - 1));
    break;
  }
  return listed;
}

int ProfileFile::GetINISection(std::vector<std::pair<std::string, std::string>>& out) {
  out.clear();
  for (const std::string& name : KeyNameBuffer(impl_->Document(currentFile_).KeyNames(currentSection_))) {
    // In a list of NUL-ended names an empty one marks the end, so a line such as "=x" hides the
    // keys after it.
    if (name.empty()) break;
    out.emplace_back(name, GetINIValue(name, ""));
  }
  return static_cast<int>(out.size());
}

std::string ProfileFile::GetINIValue(std::string_view key, std::string_view fallback) {
  const std::string* value = impl_->Read(currentFile_, currentSection_, key);
  return Cut(value ? std::string_view(*value) : fallback);
}

std::vector<std::string> ProfileFile::LoadINIList(std::string_view countName, std::string_view section,
                                                  std::string_view keyWord) {
  std::int32_t count = AsNumber(store_.ReadSettingOr(RegRoot::CurrentUser, kRootKey, countName, std::int32_t{0}));
  if (count > INT16_MAX) count = 0;  // does not fit the 16-bit count: no list
  // Without this, the file would be looked at again for each item of the list.
  OneLook look(*this);
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i)
    texts.push_back(GetINIString(section, std::string(keyWord) + NumberText(i), "", iniFile_));
  return texts;
}

}  // namespace tess
