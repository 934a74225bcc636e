// One INI file in the profile format: "[section]" lines, then "key=value" lines; ';' starts
// a comment; section and key names ignore case; blanks around names and values are trimmed;
// the first of two equal sections or keys is the one read. Edits replace, insert or remove
// single lines, so everything else in the file (comments, junk, line ends) stays as it was.
//
// Text the format cannot hold as written is stored escaped: "%~" followed by the text with
// each byte below 0x20 and each of % [ ] = ; written as %XX (two upper-case hex digits). It is
// used only when needed: a section name with a control character or "]", a key with a control
// character or "=", or starting with "[" or ";", a value with a control character; and any
// text that itself starts with "%~". Everything else is stored exactly as given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/Ascii.h"
#include "store/TextLines.h"
#include "store/WatchedFile.h"

namespace tess {

enum class IniPart { Section, Key, Value };

// Many edits of one file made in a single replacement of it, as if made one after the other
// in this order: the whole sections of `dropSections` go (every section of each name), then
// the keys of `dropKeys` (every line of that key in every section of that name), then each
// write as IniDocument::Write makes it.
struct IniBatch {
  struct Key {
    std::string section, key;
  };
  struct Value {
    std::string section, key, value;
  };
  std::vector<std::string> dropSections;
  std::vector<Key> dropKeys;
  std::vector<Value> writes;
  bool Empty() const { return dropSections.empty() && dropKeys.empty() && writes.empty(); }
};
// The stored form of `text` as the given part of a line (trimmed first, as reading trims).
std::string EncodeIni(std::string_view text, IniPart part);
// The text a stored (trimmed) name or value stands for.
std::string DecodeIni(std::string_view stored);

class IniDocument {
 public:
  // Removes what killed saves of the file left behind (RemoveStaleTemporaryFiles).
  explicit IniDocument(std::string path, const ErrorLog* log = nullptr);

  void Refresh();
  // The value, nullptr when the section or key is missing. Names are trimmed before use.
  const std::string* Find(std::string_view section, std::string_view key) const;
  // The section names in file order, each once, as first spelt.
  std::vector<std::string> SectionNames() const;
  // The section's key names in file order, each once.
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Each re-reads the file first; false when the file could not be written (it is unchanged).
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);
  // The batch in one replacement; false when the file could not be written (it is unchanged).
  bool Apply(const IniBatch& batch);
  // The file's text as read now, and that text put back as it was (undoing a later change).
  const std::string& Text();
  bool Restore(std::string text);

 private:
  struct Entry {
    std::string key, value;
    size_t line = 0;
  };
  struct Section {
    std::string name;
    size_t header = 0, lastKey = 0, end = 0;  // end: one past its last line
    std::vector<Entry> entries;
    ascii::NoCaseMap<size_t> index;  // first entry of each key
  };

  void Parse();
  const Section* FindSection(std::string_view name) const;
  std::string_view LineText(size_t line) const;
  bool Store(std::string content);

  WatchedFile file_;
  std::vector<TextLine> lines_;
  std::vector<Section> sections_;
  ascii::NoCaseMap<size_t> sectionIndex_;  // first section of each name
  std::string eol_ = "\r\n";
};

}  // namespace tess
