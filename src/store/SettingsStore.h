// Registry values over REGEDIT4 text files: user.reg (HKEY_CURRENT_USER, read-write) and
// system.reg (HKEY_LOCAL_MACHINE, read-only). Key paths and value names ignore case.
// Every read sees the latest write at once (the parsed file is re-read only when the file
// changed); every write replaces the file atomically.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tess {

enum class RegRoot { CurrentUser, LocalMachine };
enum class RegType { String, Number };

// Empty (missing or of another type), text (REG_SZ) or a 32-bit number (REG_DWORD).
using RegValue = std::variant<std::monostate, std::string, std::int32_t>;

bool IsEmpty(const RegValue& v);
// The value as text: a number as its decimal form, empty as "".
std::string AsText(const RegValue& v);
// The value as a number: text parsed as a decimal number (0 when it is not one), empty as 0.
std::int32_t AsNumber(const RegValue& v);

inline constexpr std::string_view kRootKey = "Software\\Quorvane\\Tessellon";

class RegistryFile;  // one parsed .reg file, defined in RegistryFile.h
class ErrorLog;

// An open key: a sub-key path under one root that existed when it was opened.
class RegKey {
 public:
  RegKey() = default;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  friend class SettingsStore;
  RegKey(RegistryFile* file, std::string path) : file_(file), path_(std::move(path)) {}
  RegistryFile* file_ = nullptr;
  std::string path_;
};

// A read's status (0 success, 2 missing, 6 no such key, -1 a value of another type) and value.
struct RegRead {
  long status = 0;
  RegValue value;
};

class SettingsStore {
 public:
  // `log` hears of saves refused for the files' safety (a link, another user's file).
  SettingsStore(std::string userRegPath, std::string systemRegPath, const ErrorLog* log = nullptr);
  ~SettingsStore();
  const ErrorLog* Log() const { return log_; }

  void CreateSettingsKey(RegRoot root, std::string_view subKey);
  RegValue ReadSetting(RegRoot root, std::string_view subKey, std::string_view name);
  RegValue ReadSettingOr(RegRoot root, std::string_view subKey, std::string_view name,
                         const RegValue& fallback);
  // Writes only when the key exists; a failed write changes nothing. True when stored.
  bool WriteSetting(RegRoot root, std::string_view subKey, std::string_view name,
                    const RegValue& value);
  bool WriteSetting(RegRoot root, std::string_view subKey, std::string_view name, double number);

  // An unopened key when the sub-key does not exist.
  RegKey OpenKey(RegRoot root, std::string_view subKey);
  RegRead ReadRegValue(const RegKey& key, std::string_view name);
  // The value is stored as `type` (a text as its number, a number as its decimal text).
  // 0 on success, else the reason (5 read-only, 6 no such key, 29 the file could not be written).
  long WriteRegValue(const RegKey& key, std::string_view name, RegType type, const RegValue& value);

 private:
  RegistryFile& File(RegRoot root);
  const ErrorLog* log_;
  std::unique_ptr<RegistryFile> user_;
  std::unique_ptr<RegistryFile> system_;
};

}  // namespace tess
