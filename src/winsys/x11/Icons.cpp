#include "winsys/x11/Icons.h"

#include <png.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "winsys/x11/Property.h"

namespace tess::x11 {
namespace fs = std::filesystem;
namespace {

constexpr uint32_t kIconChunkLongs = 64 * 1024;
constexpr uint32_t kMaxIconLongs = 4 * 1024 * 1024;  // 16 MiB: room for every usual size
constexpr std::uintmax_t kMaxEntryBytes = 256 * 1024;
constexpr std::uintmax_t kMaxPngBytes = 8 * 1024 * 1024;
constexpr int kMaxEntries = 20000;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);)
    if (!part.empty()) out.push_back(part);
  return out;
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out = real;
  std::free(real);
  return out;
}

// The executable a command line starts: its first word (quotes honoured, "env" skipped),
// looked up in $PATH when it has no slash.
std::string ProgramOfExec(const std::string& exec) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char ch : exec) {
    if (ch == '"') { quoted = !quoted; any = true; continue; }
    if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
      continue;
    }
    word += ch;
    any = true;
  }
  if (any) words.push_back(word);
  std::size_t i = 0;
  if (i < words.size() && fs::path(words[i]).filename() == "env") {
    ++i;
    while (i < words.size() && (words[i].find('=') != std::string::npos || words[i][0] == '-')) ++i;
  }
  if (i >= words.size()) return {};
  const std::string& program = words[i];
  if (program.find('/') != std::string::npos) return RealPath(program);
  for (const auto& dir : Split(Env("PATH"), ':')) {
    std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return RealPath(candidate);
  }
  return {};
}

struct Entry {
  std::string exec, tryExec, icon;
};

Entry ReadEntry(const fs::path& file) {
  Entry e;
  std::ifstream in(file);
  bool inMain = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inMain = line == "[Desktop Entry]";
      continue;
    }
    if (!inMain) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (key == "Exec") e.exec = value;
    else if (key == "TryExec") e.tryExec = value;
    else if (key == "Icon") e.icon = value;
  }
  return e;
}

}  // namespace

void ProgramIcons::Index() {
  indexed_ = true;
  int seen = 0;
  std::error_code ec;
  for (const auto& dir : XdgDataDirs()) {
    fs::recursive_directory_iterator it(dir + "/applications", fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (++seen > kMaxEntries) return;
      const fs::path& file = it->path();
      if (file.extension() != ".desktop" || !it->is_regular_file(ec) || it->file_size(ec) > kMaxEntryBytes) continue;
      Entry e = ReadEntry(file);
      if (e.icon.empty()) continue;
      for (const auto& command : {e.exec, e.tryExec}) {
        std::string program = command.empty() ? "" : ProgramOfExec(command);
        if (!program.empty()) iconByProgram_.emplace(program, e.icon);  // the first entry wins
      }
    }
    ec.clear();
  }
}

ArgbImage ProgramIcons::FromDesktopEntry(const std::string& executablePath) {
  if (!indexed_) Index();
  auto it = iconByProgram_.find(RealPath(executablePath));
  if (it == iconByProgram_.end()) return {};
  static const std::vector<std::string> anyFormat{"png", "svg", "xpm"}, pngOnly{"png"};
  std::string file = themes_.Find(it->second, kWantedIconSide, decoder_ ? anyFormat : pngOnly);
  return file.empty() ? ArgbImage{} : Decode(file);
}

// What a decoder gives is checked like any other outside image.
ArgbImage ProgramIcons::Decode(const std::string& file) const {
  ArgbImage image = decoder_ ? decoder_(file, kWantedIconSide) : ReadPng(file);
  bool sound = !image.Empty() && image.width <= kMaxIconSide && image.height <= kMaxIconSide &&
               image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
  return sound ? image : ArgbImage{};
}

ArgbImage ReadPng(const std::string& path) {
  std::error_code ec;
  if (fs::file_size(path, ec) > kMaxPngBytes || ec) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide || image.height > kMaxIconSide) {
    png_image_free(&image);
    return {};
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  ArgbImage out{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<uint32_t>(static_cast<std::size_t>(image.width) * image.height)};
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return out;
}

ArgbImage LargestIconIn(const std::vector<uint32_t>& v) {
  ArgbImage best;
  std::size_t i = 0;
  while (i + 2 <= v.size()) {
    uint32_t w = v[i], h = v[i + 1];
    if (w == 0 || h == 0 || w > kMaxIconSide || h > kMaxIconSide) break;
    std::size_t count = static_cast<std::size_t>(w) * h;
    if (count > v.size() - i - 2) break;  // claims more than it holds
    if (static_cast<long>(w) * h > static_cast<long>(best.width) * best.height)
      best = {static_cast<int>(w), static_cast<int>(h),
              std::vector<uint32_t>(v.begin() + static_cast<long>(i) + 2,
                                    v.begin() + static_cast<long>(i + 2 + count))};
    i += 2 + count;
  }
  return best;
}

ArgbImage LargestNetWmIcon(Connection& conn, xcb_window_t window) {
  std::vector<uint32_t> longs;
  for (uint32_t offset = 0; offset < kMaxIconLongs; offset += kIconChunkLongs) {
    auto cookie = RequestProperty(conn.Raw(), window, conn.A()._NET_WM_ICON, XCB_ATOM_CARDINAL, offset,
                                  kIconChunkLongs);
    conn.CountRoundTrip();
    auto reply = TakeProperty(conn.Raw(), cookie);
    auto chunk = Longs(reply.get());
    longs.insert(longs.end(), chunk.begin(), chunk.end());
    if (!reply || reply->bytes_after == 0 || chunk.empty()) break;
  }
  return LargestIconIn(longs);
}

// A small window: grey frame, blue title bar, white client area.
ArgbImage DefaultProgramIcon() {
  constexpr int kSide = 32;
  ArgbImage icon{kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0)};
  for (int y = 3; y < 29; ++y)
    for (int x = 2; x < 30; ++x) {
      bool edge = x == 2 || x == 29 || y == 3 || y == 28;
      uint32_t colour = edge ? 0xFF404040 : y < 9 ? 0xFF000080 : 0xFFFFFFFF;
      icon.pixels[static_cast<std::size_t>(y * kSide + x)] = colour;
    }
  return icon;
}

}  // namespace tess::x11
