/*
 * Indexes icon files in memory and answers lookups from that index. The first Find with a plain
 * name runs Build, which takes the theme chain from the GTK settings and the index.theme files and
 * has ReadTheme list each theme's folders under the base folders. FindInTheme then scores the
 * listed files by size, one theme after another, and the disk is asked again only for absolute
 * paths and the pixmaps folders. The index is built once per object, so themes or theme icons
 * added later are not noticed.
 */
#include "winsys/x11/IconTheme.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

namespace tess::x11 {
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t kMaxIndexBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxFilesPerTheme = 200000;
constexpr std::size_t kMaxThemes = 8;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Pieces are trimmed and empty ones dropped: "a, b,," split at ',' gives "a" and "b".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) {
    while (!part.empty() && part.front() == ' ') part.erase(0, 1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\r')) part.pop_back();
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

std::string Unquoted(std::string value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '"')) value.erase(0, 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '"' || value.back() == '\r')) value.pop_back();
  return value;
}

using IniSections = std::map<std::string, std::map<std::string, std::string>>;

IniSections ReadIni(const std::string& file) {
  IniSections out;
  std::error_code ec;
  // A missing or oversized file reads as no sections at all, which ReadTheme takes as a theme
  // without an index.
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxIndexBytes || ec) return out;
  std::ifstream in(file);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // In "[Icon Theme]" the closing bracket is at 11, so the 10 characters from position 1 are
      // the name.
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    // emplace keeps the first value when a key is repeated within a section.
    out[section].emplace(key, Unquoted(line.substr(eq + 1)));
  }
  return out;
}

std::string Value(const IniSections& ini, const std::string& section, const std::string& key) {
  auto s = ini.find(section);
  if (s == ini.end()) return {};
  auto v = s->second.find(key);
  return v == s->second.end() ? "" : v->second;
}

// Accepts whole decimal numbers from 0 to 100000: "48" gives 48, while "48px", "-1", empty or
// overflowing text gives the fallback. The upper bound also keeps sums such as size + threshold
// far from int's limit.
int Number(const std::string& text, int fallback) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 100000) return fallback;
  return static_cast<int>(n);
}

std::vector<std::string> IconBases() {
  std::vector<std::string> out;
  if (!Env("HOME").empty()) out.push_back(Env("HOME") + "/.icons");
  for (const auto& d : XdgDataDirs()) out.push_back(d + "/icons");
  return out;
}

std::string CurrentTheme() {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() && !Env("HOME").empty()) config = Env("HOME") + "/.config";
  if (config.empty()) return {};
  for (const char* file : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
    std::string name = Value(ReadIni(config + file), "Settings", "gtk-icon-theme-name");
    if (!name.empty()) return name;
  }
  return {};
}

// The name becomes one component of a path, so a name that could lead out of the base folder is
// refused.
bool SafeThemeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string IndexFile(const std::string& theme, const std::vector<std::string>& bases) {
  std::error_code ec;
  for (const auto& base : bases) {
    std::string file = base + "/" + theme + "/index.theme";
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

// The current theme, what it inherits (depth first, each theme once), then hicolor.
std::vector<std::string> ThemeChain(const std::vector<std::string>& bases) {
  std::vector<std::string> chain;
  // hicolor counts as seen from the start, so a theme that inherits it cannot pull it forward; it
  // is added once, at the end. The set also stops themes that inherit each other from looping.
  std::set<std::string> seen{"hicolor"};
  std::vector<std::string> pending;
  if (SafeThemeName(CurrentTheme())) pending.push_back(CurrentTheme());
  // The + 1 keeps a place for hicolor: at most 7 other themes, 8 in all.
  while (!pending.empty() && chain.size() + 1 < kMaxThemes) {
    std::string theme = pending.back();
    pending.pop_back();
    if (!seen.insert(theme).second) continue;
    chain.push_back(theme);
    auto parents = Split(Value(ReadIni(IndexFile(theme, bases)), "Icon Theme", "Inherits"), ',');
    // Pushed in reverse because the stack returns the last one first: with "B,C" inherited, B and
    // B's own parents are visited before C.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
      if (SafeThemeName(*it)) pending.push_back(*it);
  }
  chain.push_back("hicolor");
  return chain;
}

// Accepts square sizes only: "48x48" gives 48, while "48x32" and "apps" are refused and leave
// *size untouched.
bool IsSizeName(const std::string& name, int* size) {
  auto x = name.find('x');
  if (x == std::string::npos) return false;
  int w = Number(name.substr(0, x), -1);
  int h = Number(name.substr(x + 1), -1);
  if (w <= 0 || w != h) return false;
  *size = w;
  return true;
}

}  // namespace

// The order is a priority: through IconBases it becomes the base index that settles ties in
// FindInTheme, so the user's own folders come before the system's.
std::vector<std::string> XdgDataDirs() {
  std::string home = Env("XDG_DATA_HOME");
  if (home.empty() && !Env("HOME").empty()) home = Env("HOME") + "/.local/share";
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  if (!home.empty()) out.push_back(home);
  for (auto& d : Split(dirs, ':')) out.push_back(d);
  return out;
}

bool IconThemeIndex::Dir::Matches(int wanted) const {
  switch (kind) {
    case Kind::Fixed: return wanted == size;
    case Kind::Scalable: return wanted >= minSize && wanted <= maxSize;
    case Kind::Threshold: return wanted >= size - threshold && wanted <= size + threshold;
  }
  return false;
}

// Zero inside the accepted range, else the gap to its nearer end: size 48 with threshold 2 accepts
// 46 to 50, so a wanted 32 is 14 away.
int IconThemeIndex::Dir::Distance(int wanted) const {
  int low = kind == Kind::Fixed ? size : kind == Kind::Scalable ? minSize : size - threshold;
  int high = kind == Kind::Fixed ? size : kind == Kind::Scalable ? maxSize : size + threshold;
  return wanted < low ? low - wanted : wanted > high ? wanted - high : 0;
}

// Fills theme.dirs and names in step, so that one index serves both, then lists the files. The
// index comes from the first base that has one, yet its folders are searched under every base, so
// a user's folder can add icons to a system theme.
IconThemeIndex::Theme IconThemeIndex::ReadTheme(const std::string& name,
                                                const std::vector<std::string>& bases) const {
  Theme theme;
  std::vector<std::string> names;
  std::error_code ec;
  IniSections index = ReadIni(IndexFile(name, bases));
  if (!index.empty()) {
    for (const auto& dirName : Split(Value(index, "Icon Theme", "Directories"), ',')) {
      // Folders meant for scaled displays are left out; a folder without a Scale counts as 1.
      if (Number(Value(index, dirName, "Scale"), 1) != 1) continue;
      Dir d;
      d.size = Number(Value(index, dirName, "Size"), 0);
      if (d.size <= 0) continue;
      std::string type = Value(index, dirName, "Type");
      d.kind = type == "Fixed" ? Kind::Fixed : type == "Scalable" ? Kind::Scalable : Kind::Threshold;
      d.minSize = Number(Value(index, dirName, "MinSize"), d.size);
      d.maxSize = Number(Value(index, dirName, "MaxSize"), d.size);
      d.threshold = Number(Value(index, dirName, "Threshold"), 2);
      theme.dirs.push_back(d);
      names.push_back(dirName);
    }
  } else {
    // No index: read the sizes from the usual folder names (48x48/apps, scalable/apps, apps/48).
    for (const auto& base : bases) {
      fs::directory_iterator top(base + "/" + name, ec);
      for (; !ec && top != fs::directory_iterator(); top.increment(ec)) {
        if (!top->is_directory(ec)) continue;
        std::string first = top->path().filename().string();
        fs::directory_iterator sub(top->path(), ec);
        for (; !ec && sub != fs::directory_iterator(); sub.increment(ec)) {
          if (!sub->is_directory(ec)) continue;
          std::string second = sub->path().filename().string();
          Dir d;
          // When the first level is neither scalable nor a size, the second must be one: apps/48
          // gives 48, apps/extra is skipped.
          if (first == "scalable") d = {.size = 128, .minSize = 1, .maxSize = 1024, .kind = Kind::Scalable};
          else if (!IsSizeName(first, &d.size) && (d.size = Number(second, 0)) <= 0) continue;
          std::string dirName = first + "/" + second;
          // A folder found under several bases is recorded once; the scan below visits it under
          // each base anyway.
          if (std::find(names.begin(), names.end(), dirName) != names.end()) continue;
          theme.dirs.push_back(d);
          names.push_back(dirName);
        }
        ec.clear();
      }
      ec.clear();
    }
  }
  std::size_t count = 0;
  for (std::size_t b = 0; b < bases.size(); ++b)
    for (std::size_t i = 0; i < names.size(); ++i) {
      fs::directory_iterator it(bases[b] + "/" + name + "/" + names[i], ec);
      // The limit counts files over all folders and bases of the theme; those beyond it stay out
      // of the index.
      for (; !ec && it != fs::directory_iterator() && count < kMaxFilesPerTheme; it.increment(ec)) {
        const fs::path& file = it->path();
        std::string ext = file.extension().string();
        if ((ext != ".png" && ext != ".svg" && ext != ".xpm") || !it->is_regular_file(ec)) continue;
        // Only the last extension is cut off: org.app.svg is filed under org.app.
        theme.files[file.stem().string()].push_back({i, b, ext.substr(1), file.string()});
        ++count;
      }
      ec.clear();
    }
  return theme;
}

void IconThemeIndex::Build() {
  built_ = true;
  std::vector<std::string> bases = IconBases();
  for (const auto& name : ThemeChain(bases)) themes_.push_back(ReadTheme(name, bases));
}

std::string IconThemeIndex::FindInTheme(const Theme& theme, const std::string& name, int size,
                                        const std::vector<std::string>& extensions) const {
  auto it = theme.files.find(name);
  if (it == theme.files.end()) return {};
  auto extRank = [&](const File& f) {
    return std::find(extensions.begin(), extensions.end(), f.extension) - extensions.begin();
  };
  // The first folder that fits the size wins; else the nearest one. Ties go to the theme's
  // own folder order, then the base folders' order, then the extensions' order.
  const File* best = nullptr;
  std::tuple<int, std::size_t, std::size_t, long> bestKey;
  for (const File& f : it->second) {
    long rank = extRank(f);
    if (rank >= static_cast<long>(extensions.size())) continue;
    const Dir& d = theme.dirs[f.dir];
    // Compared from left to right, lowest wins, and a folder that fits scores 0. For a wanted 32,
    // a Fixed 24 folder scores 1 + 8 = 9 and a 48 folder with threshold 2 scores 1 + 14 = 15, so
    // the 24 one is taken.
    auto key = std::make_tuple(d.Matches(size) ? 0 : 1 + d.Distance(size), f.dir, f.base, rank);
    if (!best || key < bestKey) {
      best = &f;
      bestKey = key;
    }
  }
  return best ? best->path : "";
}

std::string IconThemeIndex::Find(const std::string& name, int size,
                                 const std::vector<std::string>& extensions) {
  std::error_code ec;
  if (name.empty()) return {};
  if (name[0] == '/') return fs::is_regular_file(name, ec) ? name : "";
  if (name.find('/') != std::string::npos) return {};
  // Only the three known extensions are cut: editor.png becomes editor, but org.example.Files
  // keeps its last part.
  std::string stem = name;
  for (const auto& ext : {".png", ".svg", ".xpm"})
    if (fs::path(name).extension() == ext) stem = fs::path(name).stem().string();
  if (!built_) Build();
  // The first theme with a usable file ends the search, even when a later theme holds the exact
  // size.
  for (const Theme& theme : themes_) {
    std::string file = FindInTheme(theme, stem, size, extensions);
    if (!file.empty()) return file;
  }
  // Pixmaps are taken whatever their size; the data folder's order counts before the extension's.
  for (const auto& dir : XdgDataDirs())
    for (const auto& ext : extensions) {
      std::string candidate = dir + "/pixmaps/" + stem + "." + ext;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  return {};
}

}  // namespace tess::x11
