// The error log: routines that touch other programs' windows trap their own failures and
// append one line here instead of showing anything. Plain text, CR LF line ends, appended.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tess {

// A failure's number and description.
struct Failure {
  long number = 0;
  std::string description;
  // The number and text of an exception: a system_error's code, else a generic number.
  static Failure From(const std::exception& e);
};

class ErrorLog {
 public:
  // A log that reaches this size drops its older half.
  static constexpr std::size_t kMaxBytes = 1 << 20;
  // LogRepeatedError writes one failure at most this often.
  static constexpr std::chrono::seconds kRepeatInterval{60};

  explicit ErrorLog(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Appends: message, the number with a blank before a non-negative one, ":  ",
  // the description, " at ", the local date and time, CR LF; makes the log's folder when it
  // is missing. Never throws. Control
  // characters and line separators in the texts become blanks. A link or anything but a
  // regular file in the log's place is never written or removed. A log of the user's own that
  // the user may not write is deleted and made anew; when only the write fails (a full disk),
  // the log stays as it was and only this line is lost. At kMaxBytes the older half of the
  // lines goes (the file is replaced whole).
  void LogError(std::string_view message, const Failure& failure) const noexcept;
  // The same, for a failure that recurs on every tick of a timer: one message with one failure
  // is written at most once per kRepeatInterval.
  void LogRepeatedError(std::string_view message, const Failure& failure) const noexcept;

 private:
  std::string path_;
  mutable std::map<std::string, std::chrono::steady_clock::time_point> lastRepeated_;
};

// While set, each append writes half its line and then fails with the errno `fails` returns
// (0: no fault). Pass nullptr to clear.
void SetLogWriteFaultForTesting(std::function<int()> fails);
// While set, opening the log fails with the errno `fails` returns (0: no fault).
void SetLogOpenFaultForTesting(std::function<int()> fails);
// While set, the clock LogRepeatedError reads. Pass nullptr to clear.
void SetLogClockForTesting(std::function<std::chrono::steady_clock::time_point()> now);

}  // namespace tess
