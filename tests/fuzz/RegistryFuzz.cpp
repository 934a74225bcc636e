// The REGEDIT4 reader: any text parses, and every key and value it finds can be looked up.
// With TESS_FUZZ_ROUND_TRIP, also one write steered by the input: afterwards the file reads
// as before with only the value written changed (or only the key created added), and a write
// that fails leaves the file as it was.
#include <map>
#include <set>

#include "FuzzSupport.h"
#include "store/RegistryFile.h"

#ifndef TESS_FUZZ_ROUND_TRIP
#define TESS_FUZZ_ROUND_TRIP 0
#endif

namespace tess::fuzz {
namespace {

constexpr const char* kRoot = "HKEY_CURRENT_USER";

struct Meaning {
  std::set<std::string> keys;  // lower-cased
  std::map<std::pair<std::string, std::string>, std::pair<long, RegValue>> values;
  bool operator==(const Meaning&) const = default;
};

Meaning MeaningOf(const RegistryFile& file) {
  Meaning m;
  for (const std::string& key : file.KeyPaths()) m.keys.insert(ascii::Lowered(key));
  for (const auto& e : file.Entries())
    m.values[{ascii::Lowered(e.key), ascii::Lowered(e.name)}] = {e.status, e.value};
  return m;
}

void CheckLookUps(const RegistryFile& file) {
  for (const std::string& key : file.KeyPaths()) {
    TESS_FUZZ_CHECK(file.KeyExists(key));
    TESS_FUZZ_CHECK(NormalisedKeyPath(NormalisedKeyPath(key)) == NormalisedKeyPath(key));
    for (size_t slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
      TESS_FUZZ_CHECK(file.KeyExists(key.substr(0, slash)));
  }
  for (const auto& e : file.Entries()) {
    RegValue found;
    const long status = file.Find(e.key, e.name, found);
    // A name with a NUL cannot be asked for: the lookup ends at the NUL.
    if (e.name.find('\0') == std::string::npos) {
      TESS_FUZZ_CHECK(status == e.status);
      if (status == kRegOk) TESS_FUZZ_CHECK(found == e.value);
    }
  }
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

void RoundTrip(Input& in, const std::string& path) {
  RegistryFile before(path, kRoot, false);
  before.Refresh();
  const Meaning was = MeaningOf(before);
  const std::vector<std::string> keys = before.KeyPaths();
  const auto entries = before.Entries();

  std::string key;
  switch (in.Next() % 4) {
    case 0: key = keys.empty() ? in.Piece() : keys[in.Next() % keys.size()]; break;
    case 1: key = keys.empty() ? std::string() : keys[in.Next() % keys.size()];
            key = key.substr(0, key.rfind('\\') == std::string::npos ? 0 : key.rfind('\\')); break;
    case 2: key = in.Piece(); break;
    default: key = std::string(kRootKey);
  }
  std::string name = in.Piece();
  RegValue value = in.Piece();
  const std::uint8_t how = in.Next();
  if (how % 4 == 1) {
    std::uint32_t n = in.Next();
    n = n << 24 | std::uint32_t(in.Next()) << 8 | in.Next();
    value = static_cast<std::int32_t>(n);
  }
  if (how % 4 >= 2 && !entries.empty()) {  // an existing value, often rewritten as it is
    const auto& e = entries[in.Next() % entries.size()];
    key = e.key;
    name = e.name;
    if (how % 4 == 2 && e.status == kRegOk) value = e.value;
  }
  const bool create = in.Next() % 5 == 0;

  RegistryFile edit(path, kRoot, false);
  bool ok = false;
  const bool existed = before.KeyExists(key);
  if (create) ok = edit.CreateKey(key);
  else ok = edit.Write(key, name, value) == kRegOk;

  RegistryFile after(path, kRoot, false);
  after.Refresh();
  const Meaning now = MeaningOf(after);
  CheckLookUps(after);
  if (!ok) {
    TESS_FUZZ_CHECK(ReadWhole(path) == in.text);
    return;
  }
  Meaning expected = was;
  const std::string k = ascii::Lowered(NormalisedKeyPath(key));
  TESS_FUZZ_CHECK(after.KeyExists(key));
  if (create) {
    if (!existed) expected.keys.insert(k);
  } else {
    expected.keys.insert(k);
    if (auto* text = std::get_if<std::string>(&value)) value = Cut(*text);
    expected.values[{k, ascii::Lowered(Cut(name))}] = {kRegOk, value};
    RegValue read;
    TESS_FUZZ_CHECK(after.Find(key, name, read) == kRegOk && read == value);
  }
  TESS_FUZZ_CHECK(now == expected);
}

}  // namespace
}  // namespace tess::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace tess;
  using namespace tess::fuzz;
  Input in(data, size);
  const std::string path = Folder() + "/user.reg";
  WriteWhole(path, in.text);
  RegistryFile file(path, kRoot, true);
  file.Refresh();
  CheckLookUps(file);
  if (TESS_FUZZ_ROUND_TRIP) RoundTrip(in, path);
  return 0;
}
