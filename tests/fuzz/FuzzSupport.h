// What the fuzz targets share: a private folder for the file under test, whole-file reads and
// writes, the bytes that steer an input's edit, and a check that stops the run on a finding.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tess::fuzz {

#define TESS_FUZZ_CHECK(condition)                                                          \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

// A fresh folder under $TESS_FUZZ_DIR (scripts/test-fuzz sets it and removes it), else in
// memory where there is /dev/shm, else under $TMPDIR; removed at a normal exit.
inline const std::string& Folder() {
  static const std::string folder = [] {
    const char* given = std::getenv("TESS_FUZZ_DIR");
    const char* tmp = std::getenv("TMPDIR");
    std::string base = given && *given ? given
                       : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                       : (tmp && *tmp ? tmp : "/tmp");
    std::string pattern = base + "/tess-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    static const std::string removed = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(removed, ec);
    });
    return pattern;
  }();
  return folder;
}

inline std::string ReadWhole(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

inline void WriteWhole(const std::string& path, std::string_view text) {
  std::filesystem::remove(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  TESS_FUZZ_CHECK(f != nullptr);
  TESS_FUZZ_CHECK(std::fwrite(text.data(), 1, text.size(), f) == text.size());
  std::fclose(f);
}

// An input: the file's text, and its last kSteering bytes, which choose what is edited and
// how (read from the end, so that any text file is a good seed).
class Input {
 public:
  static constexpr size_t kSteering = 8;
  Input(const std::uint8_t* data, size_t size)
      : text(reinterpret_cast<const char*>(data), size),
        steering_(size >= kSteering ? std::string_view(text).substr(size - kSteering) : std::string_view()) {}

  const std::string text;  // the whole input is the file

  std::uint8_t Next() {
    if (used_ >= steering_.size()) return 0;
    return static_cast<std::uint8_t>(steering_[steering_.size() - 1 - used_++]);
  }
  // A piece of the file's own text (names and values that look like the file's).
  std::string Piece() {
    if (text.empty()) return {};
    const size_t at = (size_t(Next()) << 8 | Next()) % text.size();
    return text.substr(at, Next() % 48);
  }

 private:
  std::string_view steering_;
  size_t used_ = 0;
};

}  // namespace tess::fuzz
