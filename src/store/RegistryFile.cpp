/*
 * Keeps a registry text file parsed into keys and values, answers look-ups from them and makes
 * changes in the text itself. Parse notes which lines each value occupies and where each key ends;
 * Write replaces or inserts lines by those numbers, and Store parses again after a replacement so
 * that they fit the new text. CreateKey and Write refresh first, but KeyExists, Find and the
 * listings answer from the last parse, so a caller who needs the file's present state calls
 * Refresh before them.
 */
#include "store/RegistryFile.h"

#include <cstdio>

#include "store/AtomicFile.h"

namespace tess {
namespace {

// The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative there
// and count as control characters.
bool HasControl(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ascii::Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A quoted name or string starting at s[pos]: REGEDIT4's \\ and \" escapes, plus \n and \r
// for line breaks (which REGEDIT4 would otherwise write raw, splitting the line). Any other
// backslash stands for itself. False when the closing quote is missing.
bool ParseQuoted(std::string_view s, size_t& pos, std::string& out) {
  out.clear();
  // Starts past the opening quote. On success pos is left just behind the closing quote, where
  // ParseValueLine goes on to look for '='.
  for (++pos; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end escapes nothing, and no closing quote can follow.
    if (++pos == s.size()) return false;
    switch (s[pos]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: out += '\\'; out += s[pos];
    }
  }
  return false;
}

// The reverse of ParseQuoted. Backslashes must be doubled: C:\new written as it is would come back
// with a line break in place of \n.
std::string Quoted(std::string_view s) {
  s = s.substr(0, s.find('\0'));  // a string value ends at its first NUL when read back
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + '"';
}

bool ParseDword(std::string_view data, std::int32_t& out) {
  if (data.size() < 6 || !ascii::EqualNoCase(data.substr(0, 6), "dword:")) return false;
  std::string_view hex = ascii::Trimmed(data.substr(6));
  // At most eight digits fit 32 bits, so the sum below cannot overflow. "dword:ffffffff" gives -1.
  if (hex.empty() || hex.size() > 8) return false;
  std::uint32_t n = 0;
  for (char c : hex) {
    int d = HexDigit(c);
    if (d < 0) return false;
    n = n * 16 + std::uint32_t(d);
  }
  out = static_cast<std::int32_t>(n);
  return true;
}

// Needs a string or a number, since std::get would throw on an empty value; Write turns that case
// away beforehand. An empty name is the default value, which ParseValueLine likewise reads from
// '@' as an empty name.
std::string ValueLine(std::string_view name, const RegValue& value) {
  std::string line = name.empty() ? std::string("@") : Quoted(name);
  if (auto* text = std::get_if<std::string>(&value)) return line + '=' + Quoted(*text);
  char hex[16];
  // Negative numbers are printed by their 32-bit pattern, so -1 becomes ffffffff and ParseDword
  // restores it.
  std::snprintf(hex, sizeof hex, "%08x", static_cast<std::uint32_t>(std::get<std::int32_t>(value)));
  return line + "=dword:" + hex;
}

}  // namespace

std::string_view NormalisedKeyPath(std::string_view subKey) {
  auto loose = [](char c) { return c == '\\' || ascii::IsBlank(c); };
  while (!subKey.empty() && loose(subKey.front())) subKey.remove_prefix(1);
  while (!subKey.empty() && loose(subKey.back())) subKey.remove_suffix(1);
  return subKey;
}

// A value name as the platform's calls see it: up to its first NUL.
std::string_view ValueName(std::string_view name) { return name.substr(0, name.find('\0')); }

RegistryFile::RegistryFile(std::string path, std::string rootName, bool readOnly, const ErrorLog* log)
    : file_(std::move(path), log), rootName_(std::move(rootName)), readOnly_(readOnly) {
  if (!readOnly_) RemoveStaleTemporaryFiles(file_.Path());
}

void RegistryFile::Refresh() {
  if (file_.Refresh()) Parse();
}

bool RegistryFile::KeyExists(std::string_view subKey) const {
  return existing_.Contains(NormalisedKeyPath(subKey));
}

long RegistryFile::Find(std::string_view subKey, std::string_view name, RegValue& out) const {
  auto key = keys_.find(NormalisedKeyPath(subKey));
  // A key known only as the parent of another has no entry in keys_, so this reports not found
  // although KeyExists says true. Except on kRegOk, out is left untouched.
  if (key == keys_.end()) return kRegNotFound;
  auto value = key->second.values.find(ValueName(name));
  if (value == key->second.values.end()) return kRegNotFound;
  if (value->second.kind == Kind::Other) return kRegOtherType;
  out = value->second.value;
  return kRegOk;
}

std::vector<std::string> RegistryFile::KeyPaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, key] : keys_) paths.push_back(path);
  return paths;
}

std::vector<RegistryFile::Entry> RegistryFile::Entries() const {
  std::vector<Entry> entries;
  for (const auto& [path, key] : keys_)
    for (const auto& [name, value] : key.values)
      entries.push_back({path, value.name, value.kind == Kind::Other ? kRegOtherType : kRegOk, value.value});
  return entries;
}

void RegistryFile::Parse() {
  const std::string& text = file_.Content();
  lines_ = SplitLines(text);
  eol_ = LineEndOf(text);
  keys_.clear();
  existing_.Clear();
  Key* current = nullptr;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line =
        ascii::Trimmed(std::string_view(text).substr(lines_[i].begin, lines_[i].end - lines_[i].begin));
    if (line.empty()) continue;
    if (line.front() == '[') {
      // Cleared before the checks, so that lines below a deletion or another root's key are not
      // credited to the previous key.
      current = nullptr;
      if (line.size() > 1 && line[1] == '-') continue;  // a deletion, not a key
      // The last ']' closes the line, so a path may contain one itself. Without any, the rest of
      // the line is taken as the path.
      size_t close = line.rfind(']');
      std::string_view path = ascii::Trimmed(line.substr(1, close == std::string_view::npos ? close : close - 1));
      if (path.size() < rootName_.size() || !ascii::EqualNoCase(path.substr(0, rootName_.size()), rootName_))
        continue;
      path.remove_prefix(rootName_.size());
      // The root name has to end here or at a backslash; otherwise "[HKEY_CURRENT_USERS]" would
      // pass for a key "S" under HKEY_CURRENT_USER.
      if (!path.empty() && path.front() != '\\') continue;
      path = NormalisedKeyPath(path);
      // A key with several blocks is merged into one entry, and its lastLine moves on to the
      // latest block.
      auto [key, added] = keys_.try_emplace(std::string(path));
      if (added) existing_.Add(path);
      current = &key->second;
      current->continuedAtEnd = false;
    } else if (current && (line.front() == '"' || line.front() == '@')) {
      ParseValueLine(line, i, *current);
    }
    // ParseValueLine may have moved i over continuation lines, so a line inserted after lastLine
    // lands behind the whole hex list. Comments and unreadable lines count too.
    if (current) current->lastLine = i;
  }
}

// A line that cannot be read returns early and leaves the key as it was, including an earlier
// value of the same name.
void RegistryFile::ParseValueLine(std::string_view line, size_t& index, Key& key) {
  size_t pos = 0;
  std::string name;
  if (line.front() == '@') {
    pos = 1;
  } else if (!ParseQuoted(line, pos, name)) {
    return;
  }
  while (pos < line.size() && ascii::IsBlank(line[pos])) ++pos;
  if (pos == line.size() || line[pos] != '=') return;
  std::string_view data = ascii::Trimmed(line.substr(pos + 1));

  Value value;
  value.first = index;
  std::int32_t number = 0;
  std::string text;
  size_t quote = 0;
  // "Name"=- removes what earlier lines set. A later Write finds no old line and inserts after the
  // key's last line, hence after this deletion, where the new value holds.
  if (data == "-") {
    key.values.erase(name);
    return;
  } else if (!data.empty() && data.front() == '"') {
    if (!ParseQuoted(data, quote, text)) return;
    value.kind = Kind::String;
    value.value = text.substr(0, text.find('\0'));
  } else if (ParseDword(data, number)) {
    value.kind = Kind::Number;
    value.value = number;
  } else {
    // Another type: a hex list may go on over lines that end with a backslash.
    const std::string& all = file_.Content();
    auto lineText = [&](size_t i) {
      return ascii::Trimmed(std::string_view(all).substr(lines_[i].begin, lines_[i].end - lines_[i].begin));
    };
    auto continues = [&](size_t i) { return !lineText(i).empty() && lineText(i).back() == '\\'; };
    while (index + 1 < lines_.size() && continues(index)) ++index;
    // index is the caller's loop counter, so Parse resumes behind the continuation lines rather
    // than reading them as lines of their own.
    key.continuedAtEnd = index + 1 == lines_.size() && continues(index);
  }
  value.last = index;
  // When a name occurs twice, the later value and its lines win, but the first spelling is kept.
  // Write therefore replaces the line that decides what is read.
  auto [it, added] = key.values.try_emplace(name);
  if (!added) value.name = std::move(it->second.name);
  else value.name = name;
  it->second = std::move(value);
}

std::string RegistryFile::KeyLine(std::string_view subKey) const {
  return "[" + rootName_ + (subKey.empty() ? "" : "\\") + std::string(subKey) + "]";
}

bool RegistryFile::Store(std::string content) {
  // Text that would not change counts as success without touching the file.
  if (content == file_.Content()) return true;
  if (!file_.Replace(std::move(content))) return false;
  // The line positions and keys belong to the old text, and a further edit made with them would
  // hit the wrong places.
  Parse();
  return true;
}

bool RegistryFile::CreateKey(std::string_view subKey) {
  subKey = NormalisedKeyPath(subKey);
  // A line break in the path would split the key line and put extra lines into the file.
  if (readOnly_ || HasControl(subKey)) return false;
  Refresh();
  // True for a mere parent as well, in which case no block is written for it; Write adds one when
  // it is needed.
  if (KeyExists(subKey)) return true;
  const std::string& text = file_.Content();
  std::string block = (text.empty() ? "REGEDIT4" + eol_ : std::string()) + eol_ + KeyLine(subKey) + eol_;
  return Store(Appended(text, block, eol_));
}

long RegistryFile::Write(std::string_view subKey, std::string_view name, const RegValue& value) {
  if (readOnly_) return kRegAccessDenied;
  // An empty value has no written form. It counts as done, even when the key does not exist.
  if (std::holds_alternative<std::monostate>(value)) return kRegOk;
  subKey = NormalisedKeyPath(subKey);
  name = ValueName(name);
  Refresh();
  // Writing never creates a key: the caller has to call CreateKey first, unless the key is already
  // there as a parent of another.
  if (!KeyExists(subKey)) return kRegBadKey;
  const std::string& text = file_.Content();
  std::string content;
  auto key = keys_.find(subKey);
  // The key exists only through its subkeys, so it gets its own block at the end of the file along
  // with the value.
  if (key == keys_.end()) {
    std::string block = (text.empty() ? "REGEDIT4" + eol_ : std::string()) + eol_ + KeyLine(subKey) +
                        eol_ + ValueLine(name, value) + eol_;
    content = Appended(text, block, eol_);
  } else if (auto old = key->second.values.find(name); old != key->second.values.end()) {
    // Covers all lines of the old value, so no continuation lines of a hex list stay behind. The
    // name keeps the file's spelling, not the caller's.
    content = ReplaceLines(text, lines_, old->second.first, old->second.last,
                           ValueLine(old->second.name, value));
  } else {
    // A blank line first ends a hex list left open at the end of the file, which would
    // otherwise go on into the new line.
    const std::string before = key->second.continuedAtEnd ? eol_ : std::string();
    content = InsertAfter(text, lines_, key->second.lastLine, before + ValueLine(name, value) + eol_, eol_);
  }
  return Store(std::move(content)) ? kRegOk : kRegWriteFault;
}

}  // namespace tess
