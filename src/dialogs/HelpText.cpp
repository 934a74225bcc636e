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

bool IsTablePart(std::string_view name) {
  return name == "td" || name == "th" || name == "tr" || name == "thead" || name == "tbody" || name == "tfoot" ||
         name == "caption";
}

// The open elements, and how many of them are tables.
class OpenElements {
 public:
  // A table ends with only its own parts (and paragraphs and items) open inside it: a lenient
  // parser reading anything else may nest what follows into the table, and the layout's time
  // grows steeply with nested tables. False for such an end.
  bool EndsTableCleanly() const {
    for (auto it = stack_.rbegin(); it != stack_.rend() && *it != "table"; ++it)
      if (!IsTablePart(*it) && *it != "p" && *it != "li") return false;
    return true;
  }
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

// Letters and digits: "<table<br>" is a table to a lenient parser, so it is one here too.
std::string_view TagName(std::string_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && ((tag[end] >= 'a' && tag[end] <= 'z') || (tag[end] >= 'A' && tag[end] <= 'Z') ||
                              (tag[end] >= '0' && tag[end] <= '9')))
    ++end;
  return tag.substr(0, end);
}

// The number an attribute value starts with (blanks and a sign skipped); -1 when none.
long LeadingNumber(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && (IsBlank(value[i]) || value[i] == '+')) ++i;
  if (i == value.size() || value[i] < '0' || value[i] > '9') return -1;
  long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) n = std::min(n * 10 + (value[i] - '0'), 1L << 40);
  return n;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One declaration's value: every number with a unit is a length (or a percentage) within the
// limits; so are unit-less font sizes and line heights (a factor of the font size). Colours
// ("#800000") are no numbers.
std::string CssValueProblem(std::string_view property, std::string_view value) {
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] == '#' || IsLetter(value[i])) {  // a colour or a word: its digits are no length
      while (i < value.size() && (value[i] == '#' || value[i] == '-' || IsLetter(value[i]) || IsDigit(value[i]))) ++i;
      continue;
    }
    if (!IsDigit(value[i])) {
      ++i;
      continue;
    }
    long n = 0;
    for (; i < value.size() && IsDigit(value[i]); ++i) n = std::min(n * 10 + (value[i] - '0'), 1L << 40);
    while (i < value.size() && (value[i] == '.' || IsDigit(value[i]))) ++i;
    std::size_t end = i;
    while (end < value.size() && IsLetter(value[end])) ++end;
    const std::string unit = LowerName(value.substr(i, end - i));
    const bool percent = end < value.size() && value[end] == '%';
    i = end;
    long limit = -1;
    if (percent) limit = HelpLimits::kMaxPercent;
    else if (unit == "em" || unit == "ex" || unit == "rem" || unit == "ch") limit = HelpLimits::kMaxFactor;
    else if (!unit.empty()) limit = HelpLimits::kMaxLength;
    else if (property == "line-height") limit = HelpLimits::kMaxFactor;
    else if (property == "font-size") limit = HelpLimits::kMaxLength;
    if (limit >= 0 && n > limit)
      return "it holds a style length beyond the viewer's limits (" + std::to_string(HelpLimits::kMaxLength) +
             " points or pixels, " + std::to_string(HelpLimits::kMaxFactor) + " font sizes, " +
             std::to_string(HelpLimits::kMaxPercent) + "%)";
  }
  return {};
}

// Declarations "name: value; ..." (a style attribute, or the inside of a rule's braces).
std::string DeclarationsProblem(std::string_view css) {
  for (std::size_t start = 0; start <= css.size();) {
    std::size_t end = css.find(';', start);
    if (end == std::string_view::npos) end = css.size();
    const std::string_view declaration = css.substr(start, end - start);
    if (const std::size_t colon = declaration.find(':'); colon != std::string_view::npos) {
      std::string_view name = declaration.substr(0, colon);
      while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
      while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
      if (std::string why = CssValueProblem(LowerName(name), declaration.substr(colon + 1)); !why.empty()) return why;
    }
    start = end + 1;
  }
  return {};
}

// A style sheet: the declarations inside each pair of braces (selectors may hold ':' and digits).
std::string StyleSheetProblem(std::string_view css) {
  for (std::size_t open = css.find('{'); open != std::string_view::npos; open = css.find('{', open + 1)) {
    const std::size_t close = css.find('}', open);
    const std::string_view body = css.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    if (std::string why = DeclarationsProblem(body); !why.empty()) return why;
    if (close == std::string_view::npos) break;
    open = close;
  }
  return {};
}

// Spans and sizes the layout would take far beyond any help page (pictures of 100,000
// pixels without a height take it minutes); "" when the tag's attributes are fine.
std::string AttributeProblem(std::string_view attributes) {
  std::size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && (IsBlank(attributes[i]) || attributes[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < attributes.size() && !IsBlank(attributes[i]) && attributes[i] != '=' && attributes[i] != '/') ++i;
    const std::string name = LowerName(attributes.substr(nameStart, i - nameStart));
    while (i < attributes.size() && IsBlank(attributes[i])) ++i;
    std::string_view value;
    if (i < attributes.size() && attributes[i] == '=') {
      ++i;
      while (i < attributes.size() && IsBlank(attributes[i])) ++i;
      const char quote = i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\'') ? attributes[i] : 0;
      const std::size_t valueStart = quote ? ++i : i;
      while (i < attributes.size() && (quote ? attributes[i] != quote : !IsBlank(attributes[i]))) ++i;
      value = attributes.substr(valueStart, i - valueStart);
      if (quote && i < attributes.size()) ++i;
    }
    if (name.empty()) {
      if (i == nameStart) ++i;  // a stray '=' or quote
      continue;
    }
    if (name == "style") {
      if (std::string why = DeclarationsProblem(value); !why.empty()) return why;
      continue;
    }
    const long n = LeadingNumber(value);
    if ((name == "colspan" || name == "rowspan") && n > HelpLimits::kMaxSpan)
      return "it holds a table cell spanning more than " + std::to_string(HelpLimits::kMaxSpan) + " rows or columns";
    if (n > HelpLimits::kMaxSize)
      return "it holds a size beyond the viewer's limit of " + std::to_string(HelpLimits::kMaxSize) + " pixels";
  }
  return {};
}

}  // namespace

std::string HelpTextProblem(std::string_view html) {
  if (html.size() > HelpLimits::kMaxBytes)
    return "it is larger than the viewer's limit of " + std::to_string(HelpLimits::kMaxBytes) + " bytes";
  OpenElements open;
  std::size_t elements = 0, images = 0, entities = 0, word = 0, lines = 0;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c != '<') {
      if (c == '&') ++entities;
      if (c == '\n' && ++lines > HelpLimits::kMaxLines) return TooMany("lines", HelpLimits::kMaxLines);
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
      if (name == "table" && open.Tables() > 0 && !open.EndsTableCleanly())
        return "a table ends while elements inside it are still open";
      open.Close(name);
      continue;
    }
    if (++elements > HelpLimits::kMaxElements) return TooMany("elements", HelpLimits::kMaxElements);
    if (std::string why = AttributeProblem(tag.substr(TagName(tag).size())); !why.empty()) return why;
    if (name == "img" && ++images > HelpLimits::kMaxImages) return TooMany("pictures", HelpLimits::kMaxImages);
    if (IsVoid(name) || tag.back() == '/') continue;
    if (IsTablePart(name) && open.Tables() == 0) return "it holds a table cell or row outside a table";
    if (name == "style") {  // its text is a style sheet up to the closing tag
      std::size_t close = i;
      while ((close = html.find("</", close)) != std::string_view::npos && LowerName(html.substr(close + 2, 5)) != "style")
        close += 2;
      const std::string_view sheet = html.substr(i, close == std::string_view::npos ? close : close - i);
      if (std::string why = StyleSheetProblem(sheet); !why.empty()) return why;
      i = close == std::string_view::npos ? html.size() : close;
      continue;
    }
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
