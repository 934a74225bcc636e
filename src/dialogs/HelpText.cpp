#include "dialogs/HelpText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tess {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string LowerName(std::string_view s) {
  std::string out;
  for (char c : s) out += Lower(c);
  return out;
}

bool IsVoid(std::string_view name) {
  static constexpr std::array<std::string_view, 15> kVoid = {"area", "base", "br",   "col",   "embed",
                                                             "hr",   "img",  "input", "link", "meta",
                                                             "param", "source", "track", "wbr", "basefont"};
  return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
}

// Elements a new one of their kind ends without a closing tag ("<li>a<li>b").
bool EndsItsKind(std::string_view name) {
  return name == "p" || name == "li" || name == "dt" || name == "dd" || name == "td" || name == "th" ||
         name == "tr" || name == "option";
}

bool SameKind(std::string_view a, std::string_view b) {
  const auto cell = [](std::string_view n) { return n == "td" || n == "th"; };
  const auto term = [](std::string_view n) { return n == "dt" || n == "dd"; };
  return a == b || (cell(a) && cell(b)) || (term(a) && term(b));
}

// The open elements, and how many of them are tables.
class OpenElements {
 public:
  void Open(const std::string& name) {
    if (EndsItsKind(name)) {
      if (name == "tr")
        while (!stack_.empty() && (stack_.back() == "td" || stack_.back() == "th")) Pop();
      if (!stack_.empty() && SameKind(stack_.back(), name)) Pop();
    }
    stack_.push_back(name);
    if (name == "table") ++tables_;
  }
  // Up to and with the nearest open element of that name; nothing when none is open.
  void Close(const std::string& name) {
    const auto it = std::find(stack_.rbegin(), stack_.rend(), name);
    if (it == stack_.rend()) return;
    const std::size_t keep = stack_.size() - std::size_t(it - stack_.rbegin()) - 1;
    while (stack_.size() > keep) Pop();
  }
  std::size_t Depth() const { return stack_.size(); }
  std::size_t Tables() const { return tables_; }

 private:
  void Pop() {
    if (stack_.back() == "table") --tables_;
    stack_.pop_back();
  }
  std::vector<std::string> stack_;
  std::size_t tables_ = 0;
};

std::string TooMany(const char* what, std::size_t limit) {
  return std::string("it holds ") + what + " beyond the viewer's limit of " + std::to_string(limit);
}

// The end of a tag starting at `at` ('<'): one past its '>', quotes honoured; npos if none.
std::size_t TagEnd(std::string_view html, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::string_view TagName(std::string_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>' && tag[end] != '/') ++end;
  return tag.substr(0, end);
}

}  // namespace

std::string HelpTextProblem(std::string_view html) {
  if (html.size() > HelpLimits::kMaxBytes)
    return "it is larger than the viewer's limit of " + std::to_string(HelpLimits::kMaxBytes) + " bytes";
  OpenElements open;
  std::size_t elements = 0, images = 0, entities = 0, word = 0;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c != '<') {
      if (c == '&') ++entities;
      const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;  // inside a UTF-8 character
      word = IsBlank(c) ? 0 : word + !continuation;
      if (entities > HelpLimits::kMaxEntities) return TooMany("character references", HelpLimits::kMaxEntities);
      if (word > HelpLimits::kMaxWord)
        return "it holds a word longer than the viewer's limit of " + std::to_string(HelpLimits::kMaxWord) +
               " characters";
      ++i;
      continue;
    }
    word = 0;
    if (html.substr(i, 4) == "<!--") {
      const std::size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t end = TagEnd(html, i);
    if (end == std::string_view::npos) break;  // the rest is one unfinished tag: shown as text
    const std::string_view tag = html.substr(i + 1, end - i - 2);
    i = end;
    if (tag.empty() || tag.front() == '!' || tag.front() == '?') continue;
    const bool closing = tag.front() == '/';
    const std::string name = LowerName(TagName(closing ? tag.substr(1) : tag));
    if (name.empty()) continue;
    if (closing) {
      open.Close(name);
      continue;
    }
    if (++elements > HelpLimits::kMaxElements) return TooMany("elements", HelpLimits::kMaxElements);
    if (name == "img" && ++images > HelpLimits::kMaxImages) return TooMany("pictures", HelpLimits::kMaxImages);
    if (IsVoid(name) || tag.back() == '/') continue;
    open.Open(name);
    if (open.Depth() > HelpLimits::kMaxDepth) return TooMany("elements inside each other", HelpLimits::kMaxDepth);
    if (open.Tables() > HelpLimits::kMaxTableDepth)
      return TooMany("tables inside each other", HelpLimits::kMaxTableDepth);
  }
  return {};
}

std::string ReadHelpFile(const std::string& path, std::string& problem) {
  problem.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    problem = std::string("it cannot be opened: ") + std::strerror(errno);
    return {};
  }
  struct stat st;
  std::string text;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "it is not a regular file";
  } else {
    text.resize(HelpLimits::kMaxBytes + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = std::string("it cannot be read: ") + std::strerror(errno);
      if (n <= 0) break;
      got += std::size_t(n);
    }
    text.resize(got);
    if (problem.empty()) problem = HelpTextProblem(text);
  }
  ::close(fd);
  if (!problem.empty()) text.clear();
  return text;
}

}  // namespace tess
