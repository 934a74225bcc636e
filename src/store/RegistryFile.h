// One REGEDIT4 text file standing in for one registry root. Key lines carry the full path
// ("[HKEY_CURRENT_USER\Software\...]"); "Name"="text" is a string, "Name"=dword:0000002a a
// 32-bit number, @ the key's default value. Any other value type reads as missing. Lines
// this parser does not understand are kept as they are when the file is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/Ascii.h"
#include "store/KeyPaths.h"
#include "store/SettingsStore.h"
#include "store/TextLines.h"
#include "store/WatchedFile.h"

namespace tess {

// Status codes of the registry layer, the platform's where it has one.
inline constexpr long kRegOk = 0;
inline constexpr long kRegNotFound = 2;
inline constexpr long kRegAccessDenied = 5;
inline constexpr long kRegBadKey = 6;
inline constexpr long kRegWriteFault = 29;
inline constexpr long kRegOtherType = -1;

class RegistryFile {
 public:
  RegistryFile(std::string path, std::string rootName, bool readOnly, const ErrorLog* log = nullptr);

  void Refresh();
  // Key paths are relative to the root ("" is the root itself) and ignore case.
  bool KeyExists(std::string_view subKey) const;
  long Find(std::string_view subKey, std::string_view name, RegValue& out) const;
  // Both re-read the file first and leave it untouched when they fail.
  bool CreateKey(std::string_view subKey);
  long Write(std::string_view subKey, std::string_view name, const RegValue& value);


  // Every key path with a block of its own and every value as Find reads it, in no order:
  // what the file means, for checks that compare whole files.
  struct Entry {
    std::string key, name;
    long status = kRegOk;  // kRegOk or kRegOtherType
    RegValue value;
  };
  std::vector<std::string> KeyPaths() const;
  std::vector<Entry> Entries() const;

 private:
  enum class Kind { String, Number, Other };
  struct Value {
    std::string name;            // as first spelt in the file
    size_t first = 0, last = 0;  // its lines (a hex value may continue over several)
    Kind kind = Kind::Other;
    RegValue value;
  };
  struct Key {
    size_t lastLine = 0;  // last non-blank line of the key's last block
    bool continuedAtEnd = false;  // that line is a hex line ending in a backslash, at the end of the file
    ascii::NoCaseMap<Value> values;
  };

  void Parse();
  void ParseValueLine(std::string_view text, size_t& index, Key& key);
  std::string KeyLine(std::string_view subKey) const;
  bool Store(std::string content);

  WatchedFile file_;
  std::string rootName_;
  bool readOnly_;
  std::vector<TextLine> lines_;
  ascii::NoCaseMap<Key> keys_;
  KeyPathSet existing_;  // every key path and each of its parents
  std::string eol_ = "\r\n";
};

// Key paths the program passes, without leading or trailing backslashes and blanks.
std::string_view NormalisedKeyPath(std::string_view subKey);

}  // namespace tess
