// The error log: routines that touch other programs' windows trap their own failures and
// append one line here instead of showing anything. Plain text, CR LF line ends, appended.
#pragma once

#include <exception>
#include <functional>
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
  explicit ErrorLog(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Appends: message, the number with a blank before a non-negative one, ":  ",
  // the description, " at ", the local date and time, CR LF; makes the log's folder when it
  // is missing. Never throws. Control
  // characters and line separators in the texts become blanks. A log that cannot be opened
  // is deleted; when only the write fails (a full disk), the log stays as it was and only
  // this line is lost.
  void LogError(std::string_view message, const Failure& failure) const noexcept;

 private:
  std::string path_;
};

// While set, each append writes half its line and then fails with the errno `fails` returns
// (0: no fault). Pass nullptr to clear.
void SetLogWriteFaultForTesting(std::function<int()> fails);

}  // namespace tess
