// One file's text as last read, re-read only when the file changed. A change is noticed by
// the file's identity (device, inode), size and modification and change times in
// nanoseconds. The file read stays open: a look is one fstat of it while it still has its
// one link (a replacement by rename or a deletion drops that), else one stat of the path. Because file times advance in clock ticks, a file whose times are younger
// than kRacyWindow may still change without its stamp moving; while that holds, each look
// also compares the text itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tess {

class ErrorLog;

struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

class WatchedFile {
 public:
  static constexpr std::chrono::seconds kRacyWindow{2};

  // `log` hears of saves refused for the file's safety (see ReplaceFileAtomically).
  explicit WatchedFile(std::string path, const ErrorLog* log = nullptr) : path_(std::move(path)), log_(log) {}
  ~WatchedFile();
  WatchedFile(const WatchedFile&) = delete;
  WatchedFile& operator=(const WatchedFile&) = delete;
  const std::string& Path() const { return path_; }

  // One stat (plus a read when the file changed or is racy); true when the text changed.
  bool Refresh();
  const std::string& Content() const { return content_; }
  bool Exists() const { return stamp_.exists; }

  // Replaces the file atomically; on success the text held is `content`. A file that is there
  // but could not be read at the last look (no read permission, an I/O error, no file handle
  // left, not a regular file) is never replaced: what it holds is not known, so a save would
  // lose it. That refusal is logged once until the file can be read again.
  bool Replace(std::string content);

 private:
  FileStamp Look() const;
  bool Load(const FileStamp& seen);
  bool IsRacy(const FileStamp& stamp) const;

  std::string path_;
  const ErrorLog* log_;
  int fd_ = -1;  // the file as last read
  FileStamp stamp_;
  bool loaded_ = false;
  bool racy_ = false;
  int readError_ = 0;
  bool readErrorLogged_ = false;
  std::string content_;
};

// While set, opening a file to read it fails with the errno `fails` returns for its path
// (0: no fault). Pass nullptr to clear.
void SetReadFaultForTesting(std::function<int(const std::string&)> fails);

}  // namespace tess
