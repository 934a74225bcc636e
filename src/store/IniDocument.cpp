/*
 * Keeps the text of an INI file together with an index of it: Parse notes the line of each section
 * header and key, look-ups use that index, and an edit builds a whole new text from the old one
 * and hands it to Store. Find and the name lists read only what was last parsed, so Refresh has to
 * run before them; the edits call it themselves. Line numbers and offsets belong to the text they
 * were parsed from, which is why Store parses again after a replacement. Apply gathers many edits
 * into one pass and one Store.
 */
#include "store/IniDocument.h"

#include <algorithm>
#include <unordered_map>

#include "store/AtomicFile.h"

namespace tess {
namespace {

constexpr std::string_view kEscaped = "%~";

// Without the cast, bytes of 0x80 and above would be negative where char is signed, and UTF-8 text
// would count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

bool NeedsEscape(std::string_view t, IniPart part) {
  // Text that already begins with the marker must be escaped, or DecodeIni would take it for an
  // escaped one: "%~a" is stored as "%~%25~a" and decodes back to "%~a".
  if (t.starts_with(kEscaped)) return true;
  if (part == IniPart::Key && !t.empty() && (t.front() == '[' || t.front() == ';')) return true;
  for (char c : t) {
    if (IsControl(c)) return true;
    if (part == IniPart::Section && c == ']') return true;
    if (part == IniPart::Key && c == '=') return true;
  }
  return false;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ascii::Upper(c);
  return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

}  // namespace

std::string EncodeIni(std::string_view text, IniPart part) {
  std::string_view t = ascii::Trimmed(text);
  // A plain value is returned with its outer blanks, so they reach the file although Parse trims
  // them off again; section and key names lose them here, and so does any text that gets escaped.
  if (!NeedsEscape(t, part)) return std::string(part == IniPart::Value ? text : t);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(kEscaped);
  for (char c : t) {
    // One set serves all three parts, wider than what triggers the escape. "%" has to be in it so
    // that DecodeIni can tell a literal one from a code: the key "a=b" becomes "%~a%3Db".
    if (IsControl(c) || c == '%' || c == '[' || c == ']' || c == '=' || c == ';') {
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string DecodeIni(std::string_view stored) {
  if (!stored.starts_with(kEscaped)) return std::string(stored);
  stored.remove_prefix(kEscaped.size());
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    int high = 0, low = 0;
    // A "%" without two hex digits after it is kept as it stands, so a hand-edited "%~50%" reads
    // as "50%". The bound on i + 2 is tested first, which keeps both digit reads inside the text.
    if (stored[i] == '%' && i + 2 < stored.size() && (high = HexValue(stored[i + 1])) >= 0 && (low = HexValue(stored[i + 2])) >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += stored[i];
    }
  }
  return out;
}

IniDocument::IniDocument(std::string path, const ErrorLog* log) : file_(std::move(path), log) {
  // Takes the path from file_, because the parameter has already been moved from.
  RemoveStaleTemporaryFiles(file_.Path());
}

namespace {

// A section or key name as looked up: blanks an escape kept at its ends are trimmed too, as
// every look-up trims the name it is given.
std::string Name(std::string_view stored) { return std::string(ascii::Trimmed(DecodeIni(stored))); }

}  // namespace

// The view points into the file's content, so it must not be used after that content is replaced.
std::string_view IniDocument::LineText(size_t line) const {
  const TextLine& l = lines_[line];
  return ascii::Trimmed(std::string_view(file_.Content()).substr(l.begin, l.end - l.begin));
}

// A new parse rebuilds sections_, so pointers that Find or FindSection gave out earlier must not
// be kept across this call.
void IniDocument::Refresh() {
  if (file_.Refresh()) Parse();
}

void IniDocument::Parse() {
  lines_ = SplitLines(file_.Content());
  eol_ = LineEndOf(file_.Content());
  sections_.clear();
  sectionIndex_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line = LineText(i);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // A section runs up to the next header, so comments and blank lines below its last key
      // belong to it; the last section is closed after the loop.
      if (!sections_.empty()) sections_.back().end = i;
      size_t close = line.find(']');
      // A header without "]" takes the rest of the line as its name. In "[Run] x" the bracket is
      // at 4, so the three characters from 1 on, "Run", are the name and the tail is ignored.
      std::string_view name = ascii::Trimmed(line.substr(1, close == std::string_view::npos ? close : close - 1));
      Section& s = sections_.emplace_back();
      s.name = Name(name);
      // lastKey starts at the header, so the first key added to an empty section lands right below
      // it.
      s.header = s.lastKey = i;
      // try_emplace keeps the first section of a name, while later ones stay in sections_ for the
      // deletions. Positions are stored, not pointers, as sections_ may move its elements when it
      // grows.
      sectionIndex_.try_emplace(s.name, sections_.size() - 1);
      continue;
    }
    // Only the first "=" splits the line: "a=b=c" is the key "a" with the value "b=c".
    size_t eq = line.find('=');
    if (sections_.empty() || eq == std::string_view::npos) continue;
    Section& s = sections_.back();
    Entry& e = s.entries.emplace_back();
    e.key = Name(ascii::Trimmed(line.substr(0, eq)));
    e.value = DecodeIni(ascii::Trimmed(line.substr(eq + 1)));
    e.line = s.lastKey = i;
    s.index.try_emplace(e.key, s.entries.size() - 1);
  }
  if (!sections_.empty()) sections_.back().end = lines_.size();
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
  auto it = sectionIndex_.find(ascii::Trimmed(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  auto it = s->index.find(ascii::Trimmed(key));
  return it == s->index.end() ? nullptr : &s->entries[it->second].value;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  // A section is listed only if the index points at it, which skips later ones of the same name.
  // at() finds every name, since Parse entered them all.
  for (size_t i = 0; i < sections_.size(); ++i)
    if (sectionIndex_.at(sections_[i].name) == i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const Section* s = FindSection(section);
  if (!s) return names;
  for (size_t i = 0; i < s->entries.size(); ++i)
    if (s->index.at(s->entries[i].key) == i) names.push_back(s->entries[i].key);
  return names;
}

bool IniDocument::Store(std::string content) {
  // An edit that changes nothing succeeds without writing the file; deleting a key that is not
  // there ends here.
  if (content == file_.Content()) return true;
  if (!file_.Replace(std::move(content))) return false;
  Parse();
  return true;
}

bool IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  Refresh();
  const std::string& text = file_.Content();
  const std::string storedValue = EncodeIni(value, IniPart::Value);
  const Section* s = FindSection(section);
  if (!s) {
    std::string block = (text.empty() ? "" : eol_) + "[" + EncodeIni(section, IniPart::Section) + "]" +
                        eol_ + EncodeIni(key, IniPart::Key) + "=" + storedValue + eol_;
    return Store(Appended(text, block, eol_));
  }
  auto it = s->index.find(ascii::Trimmed(key));
  if (it == s->index.end()) {
    std::string line = EncodeIni(key, IniPart::Key) + "=" + storedValue + eol_;
    // The new line follows the last key, not the section's end, so it stays ahead of trailing
    // blank lines and comments.
    return Store(InsertAfter(text, lines_, s->lastKey, line, eol_));
  }
  // Keep the key as the file spells it.
  const size_t line = s->entries[it->second].line;
  std::string_view stored = LineText(line);
  // The key is taken from the raw line, so an escaped spelling stays escaped. Its "=" is there, as
  // Parse makes entries only from lines that have one.
  std::string_view storedKey = ascii::Trimmed(stored.substr(0, stored.find('=')));
  return Store(ReplaceLines(text, lines_, line, line, std::string(storedKey) + "=" + storedValue));
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  Refresh();
  const Section* s = FindSection(section);
  if (!s) return true;
  std::string content = file_.Content();
  for (auto e = s->entries.rbegin(); e != s->entries.rend(); ++e)
    if (ascii::EqualNoCase(e->key, ascii::Trimmed(key))) content = RemoveLines(content, lines_, e->line, e->line);
  return Store(std::move(content));
}

bool IniDocument::DeleteSection(std::string_view section) {
  Refresh();
  std::string content = file_.Content();
  const auto named = [&](const Section& s) { return ascii::EqualNoCase(s.name, ascii::Trimmed(section)); };
  // With several sections of the name, the blank line above one may be the last line of another
  // that is removed next; taking it twice would cut with offsets that no longer fit.
  const bool once = std::count_if(sections_.begin(), sections_.end(), named) == 1;
  for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
    if (!named(*s)) continue;
    // The blank line a write put before a section it added at the end goes with it.
    const bool blankBefore = once && s->end == lines_.size() && s->header > 0 &&
                             ascii::Trimmed(LineText(s->header - 1)).empty();
    content = RemoveLines(content, lines_, s->header - (blankBefore ? 1 : 0), s->end - 1);
  }
  return Store(std::move(content));
}

}  // namespace tess

namespace tess {

namespace {

// The keys a batch writes into one section, in the order first written; a later write of a
// key replaces the earlier one's value.
struct PendingKeys {
  std::vector<std::pair<std::string, std::string>> lines;  // stored key, stored value
  ascii::NoCaseMap<size_t> index;
  void Put(std::string_view key, std::string value) {
    // The index decides whether the key is new, and the first spelling is kept: "Size" = 1
    // followed by "size" = 2 gives the single line "Size=2".
    auto [it, added] = index.try_emplace(std::string(ascii::Trimmed(key)), lines.size());
    if (added) lines.emplace_back(EncodeIni(key, IniPart::Key), std::move(value));
    else lines[it->second].second = std::move(value);
  }
};

}  // namespace

const std::string& IniDocument::Text() {
  Refresh();
  return file_.Content();
}

bool IniDocument::Restore(std::string text) {
  // Store skips a text equal to the content it holds, so that content must be current, or a
  // restore that is needed could be taken for done.
  Refresh();
  return Store(std::move(text));
}

bool IniDocument::Apply(const IniBatch& batch) {
  Refresh();
  if (batch.Empty()) return true;
  const std::string& text = file_.Content();
  // The edits are only marked against the old line numbers, and the new text is built in one pass
  // at the end, so no offset goes stale on the way.
  std::vector<bool> removed(lines_.size(), false);
  ascii::NoCaseMap<std::vector<size_t>> named;  // every section of each name
  for (size_t i = 0; i < sections_.size(); ++i) named[sections_[i].name].push_back(i);

  ascii::NoCaseSet droppedSections;
  for (const std::string& name : batch.dropSections) {
    auto it = named.find(ascii::Trimmed(name));
    if (it == named.end()) continue;
    droppedSections.insert(it->first);
    for (size_t s : it->second)
      for (size_t line = sections_[s].header; line < sections_[s].end; ++line) removed[line] = true;
  }
  ascii::NoCaseMap<ascii::NoCaseSet> droppedKeys;
  for (const auto& k : batch.dropKeys) droppedKeys[std::string(ascii::Trimmed(k.section))].insert(std::string(ascii::Trimmed(k.key)));
  for (const auto& [section, keys] : droppedKeys) {
    auto it = named.find(section);
    if (it == named.end()) continue;
    for (size_t s : it->second)
      for (const Entry& e : sections_[s].entries)
        if (keys.contains(e.key)) removed[e.line] = true;
  }

  std::vector<std::string> replaced(lines_.size());
  std::vector<bool> isReplaced(lines_.size(), false);
  std::unordered_map<size_t, PendingKeys> inserted;  // by the line they follow
  std::vector<std::pair<std::string, PendingKeys>> blocks;
  ascii::NoCaseMap<size_t> blockIndex;
  for (const auto& w : batch.writes) {
    std::string value = EncodeIni(w.value, IniPart::Value);
    // A section dropped by this batch counts as missing, so a write to it starts a new block
    // instead of adding to lines about to go.
    const Section* s = droppedSections.contains(ascii::Trimmed(w.section)) ? nullptr : FindSection(w.section);
    if (!s) {
      auto [it, added] = blockIndex.try_emplace(std::string(ascii::Trimmed(w.section)), blocks.size());
      if (added) blocks.emplace_back(EncodeIni(w.section, IniPart::Section), PendingKeys{});
      blocks[it->second].second.Put(w.key, std::move(value));
      continue;
    }
    auto it = s->index.find(ascii::Trimmed(w.key));
    // A key dropped by this batch is written as a new one. All its lines in the section are
    // marked, so no old duplicate can come before it.
    if (it == s->index.end() || removed[s->entries[it->second].line]) {
      inserted[s->lastKey].Put(w.key, std::move(value));
      continue;
    }
    const size_t line = s->entries[it->second].line;  // the key kept as the file spells it
    std::string_view stored = LineText(line);
    replaced[line] = std::string(ascii::Trimmed(stored.substr(0, stored.find('=')))) + "=" + value;
    isReplaced[line] = true;
  }

  std::string out = lines_.empty() ? text : text.substr(0, lines_.front().begin);
  out.reserve(text.size() + text.size() / 4);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TextLine& l = lines_[i];
    if (!removed[i]) {
      // The text from l.end to l.next is the line's own line end, kept so that a file with mixed
      // line ends stays mixed.
      if (isReplaced[i]) out.append(replaced[i]).append(text, l.end, l.next - l.end);
      else out.append(text, l.begin, l.next - l.begin);
    }
    // Looked up even when line i itself was removed, since the section's last key may be dropped
    // while new keys are still to follow its place.
    auto more = inserted.find(i);
    if (more == inserted.end()) continue;
    out += LineEndBefore(out, eol_);
    for (const auto& [key, value] : more->second.lines) out.append(key).append("=").append(value).append(eol_);
  }
  for (const auto& [name, keys] : blocks) {
    // Gives the layout Write gives: a blank line before the new section unless nothing precedes
    // it.
    if (!out.empty()) out.append(LineEndBefore(out, eol_)).append(eol_);
    out.append("[").append(name).append("]").append(eol_);
    for (const auto& [key, value] : keys.lines) out.append(key).append("=").append(value).append(eol_);
  }
  return Store(std::move(out));
}

}  // namespace tess
