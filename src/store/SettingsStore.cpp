/*
 * Routes typed reads and writes to one of two registry files, chosen by root, and converts between
 * text and numbers. OpenKey yields a usable RegKey only for a key that exists, and WriteSetting
 * goes through it, so CreateSettingsKey has to come before the first write to a new key. A RegKey
 * points into a file this store owns and must not outlive the store.
 */
#include "store/SettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "store/RegistryFile.h"

namespace tess {
namespace {

// A number rounded to 32 bits, half to even; false when it does not fit.
bool RoundedToInt32(double number, std::int32_t& out) {
  double r = std::nearbyint(number);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  // Rounding comes first: 2147483647.4 fits, 2147483647.5 does not.
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

}  // namespace

bool IsEmpty(const RegValue& v) { return std::holds_alternative<std::monostate>(v); }

std::string AsText(const RegValue& v) {
  if (auto* text = std::get_if<std::string>(&v)) return *text;
  if (auto* number = std::get_if<std::int32_t>(&v)) return std::to_string(*number);
  return {};
}

std::int32_t AsNumber(const RegValue& v) {
  if (auto* number = std::get_if<std::int32_t>(&v)) return *number;
  auto* text = std::get_if<std::string>(&v);
  if (!text) return 0;
  std::string trimmed(ascii::Trimmed(*text));
  if (trimmed.empty()) return 0;
  char* end = nullptr;
  double d = std::strtod(trimmed.c_str(), &end);
  std::int32_t n = 0;
  // The whole text must be a number: "12abc" gives 0, and so does "3000000000", which exceeds 32
  // bits, while " 2.5 " gives 2 by rounding half to even.
  if (*end != '\0' || !RoundedToInt32(d, n)) return 0;
  return n;
}

SettingsStore::SettingsStore(std::string userRegPath, std::string systemRegPath, const ErrorLog* log)
    : log_(log),
      user_(std::make_unique<RegistryFile>(std::move(userRegPath), "HKEY_CURRENT_USER", false, log)),
      system_(std::make_unique<RegistryFile>(std::move(systemRegPath), "HKEY_LOCAL_MACHINE", true)) {}

// Defined here because deleting a RegistryFile needs its full type, which the header only
// declares.
SettingsStore::~SettingsStore() = default;

RegistryFile& SettingsStore::File(RegRoot root) {
  return root == RegRoot::CurrentUser ? *user_ : *system_;
}

void SettingsStore::CreateSettingsKey(RegRoot root, std::string_view subKey) {
  File(root).CreateKey(subKey);
}

RegKey SettingsStore::OpenKey(RegRoot root, std::string_view subKey) {
  RegistryFile& file = File(root);
  file.Refresh();
  if (!file.KeyExists(subKey)) return {};
  return RegKey(&file, std::string(NormalisedKeyPath(subKey)));
}

RegRead SettingsStore::ReadRegValue(const RegKey& key, std::string_view name) {
  if (!key.IsOpen()) return {kRegBadKey, {}};
  // A key may stay open while the file changes, so each read looks for a newer state first.
  key.file_->Refresh();
  RegRead read;
  read.status = key.file_->Find(key.path_, name, read.value);
  return read;
}

long SettingsStore::WriteRegValue(const RegKey& key, std::string_view name, RegType type,
                                  const RegValue& value) {
  if (!key.IsOpen()) return kRegBadKey;
  RegValue typed;
  if (type == RegType::String) typed = AsText(value);
  else typed = AsNumber(value);
  return key.file_->Write(key.path_, name, typed);
}

RegValue SettingsStore::ReadSetting(RegRoot root, std::string_view subKey, std::string_view name) {
  RegistryFile& file = File(root);
  file.Refresh();
  RegValue value;
  // Any failure becomes an empty value; ReadRegValue keeps the status for callers that need the
  // reason.
  if (file.Find(subKey, name, value) != kRegOk) return {};
  return value;
}

RegValue SettingsStore::ReadSettingOr(RegRoot root, std::string_view subKey, std::string_view name,
                                      const RegValue& fallback) {
  RegValue value = ReadSetting(root, subKey, name);
  return IsEmpty(value) ? fallback : value;
}

bool SettingsStore::WriteSetting(RegRoot root, std::string_view subKey, std::string_view name,
                                 const RegValue& value) {
  // Without this test an empty value would be taken for a number below and stored as 0.
  if (IsEmpty(value)) return false;
  RegKey key = OpenKey(root, subKey);
  return WriteRegValue(key, name, std::holds_alternative<std::string>(value) ? RegType::String : RegType::Number,
                       value) == kRegOk;
}

bool SettingsStore::WriteSetting(RegRoot root, std::string_view subKey, std::string_view name,
                                 double number) {
  std::int32_t n = 0;
  // The RegValue wrapper picks the other overload; a bare n would convert to double and call this
  // one again without end.
  return RoundedToInt32(number, n) && WriteSetting(root, subKey, name, RegValue(n));
}

}  // namespace tess
