// The INI reader: any text parses, and every section and key it lists can be looked up.
// With TESS_FUZZ_ROUND_TRIP, also one edit steered by the input (a write, possibly of the
// value already there, a key or a section deleted): afterwards the file reads as before with
// only that entry changed, and an edit that fails leaves the file as it was.
#include <map>

#include "FuzzSupport.h"
#include "store/IniDocument.h"

#ifndef TESS_FUZZ_ROUND_TRIP
#define TESS_FUZZ_ROUND_TRIP 0
#endif

namespace tess::fuzz {
namespace {

using Meaning = std::map<std::pair<std::string, std::string>, std::string>;  // lower-cased names

Meaning MeaningOf(const IniDocument& doc) {
  Meaning m;
  for (const std::string& section : doc.SectionNames()) {
    const std::vector<std::string> keys = doc.KeyNames(section);
    for (const std::string& key : keys) {
      const std::string* value = doc.Find(section, key);
      TESS_FUZZ_CHECK(value != nullptr);
      TESS_FUZZ_CHECK(m.try_emplace({ascii::Lowered(section), ascii::Lowered(key)}, *value).second);
    }
  }
  return m;
}

std::string Name(std::string_view s) { return ascii::Lowered(ascii::Trimmed(s)); }

void RoundTrip(Input& in, const std::string& path) {
  IniDocument before(path);
  before.Refresh();
  const Meaning was = MeaningOf(before);
  const std::vector<std::string> sections = before.SectionNames();

  std::string section = sections.empty() || in.Next() % 4 == 0 ? in.Piece() : sections[in.Next() % sections.size()];
  const std::vector<std::string> keys = before.KeyNames(section);
  std::string key = keys.empty() || in.Next() % 4 == 0 ? in.Piece() : keys[in.Next() % keys.size()];
  std::string value = in.Piece();
  const int op = in.Next() % 5;
  if (op == 1)
    if (const std::string* old = before.Find(section, key)) value = *old;  // rewritten as it is

  IniDocument edit(path);
  bool ok = false;
  if (op <= 2) ok = edit.Write(section, key, value);
  else if (op == 3) ok = edit.DeleteKey(section, key);
  else ok = edit.DeleteSection(section);

  IniDocument after(path);
  after.Refresh();
  const Meaning now = MeaningOf(after);
  if (!ok) {
    TESS_FUZZ_CHECK(ReadWhole(path) == in.text);
    return;
  }
  Meaning expected = was;
  const std::pair<std::string, std::string> entry{Name(section), Name(key)};
  if (op <= 2) {
    expected[entry] = std::string(ascii::Trimmed(value));
    const std::string* read = after.Find(section, key);
    TESS_FUZZ_CHECK(read && *read == ascii::Trimmed(value));
  } else if (op == 3) {
    expected.erase(entry);
  } else {
    std::erase_if(expected, [&](const auto& e) { return e.first.first == entry.first; });
  }
  TESS_FUZZ_CHECK(now == expected);
}

}  // namespace
}  // namespace tess::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace tess;
  using namespace tess::fuzz;
  Input in(data, size);
  const std::string path = Folder() + "/TESSELON.INI";
  WriteWhole(path, in.text);
  IniDocument doc(path);
  doc.Refresh();
  MeaningOf(doc);
  if (TESS_FUZZ_ROUND_TRIP) RoundTrip(in, path);
  return 0;
}
