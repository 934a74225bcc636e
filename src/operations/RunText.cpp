#include "operations/RunText.h"

#include <unistd.h>

#include <filesystem>

#include "store/Ascii.h"

namespace tess {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kShell = "/bin/sh";

bool IsExecutableFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string ExpandHome(const std::string& text, const std::string& home) {
  if (home.empty() || text.empty() || text[0] != '~') return text;
  if (text.size() == 1 || text[1] == '/') return home + text.substr(1);
  return text;
}

// "scheme:" followed by something, the scheme as URLs spell it ("http://...", "mailto:x").
bool LooksLikeUrl(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon < 2 || colon + 1 >= text.size()) return false;
  if (!((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '-' || c == '.';
    if (!ok) return false;
  }
  if (text.find_first_of(" \t") != std::string::npos) return false;
  const std::string scheme = ascii::Lowered(text.substr(0, colon));
  return text.compare(colon, 3, "://") == 0 || scheme == "mailto" || scheme == "file";
}

bool NeedsShell(const std::string& text) {
  return text.find_first_of("|&;<>()$`\\\"'*?[]#~=%{}!\n") != std::string::npos;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A path that begins with "-" reaches a program as an option ("-rf", "--help"); spelt from the
// current folder it is the same file and no option.
std::string NeverAnOption(const std::string& path) { return path.starts_with('-') ? "./" + path : path; }

RunPlan OpenWithOpener(const std::string& pathEnv, const std::string& target) {
  const std::string opener = FindOnPath(kOpener, pathEnv);
  if (opener.empty()) return {RunPlan::Kind::NotFound, {}, kOpener};
  return {RunPlan::Kind::Start, {opener, target}, ""};
}

}  // namespace

std::string FindOnPath(const std::string& name, const std::string& pathEnv) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  std::size_t start = 0;
  while (start <= pathEnv.size()) {
    std::size_t end = pathEnv.find(':', start);
    if (end == std::string::npos) end = pathEnv.size();
    const std::string dir = end > start ? pathEnv.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

RunPlan PlanRun(const std::string& typed, const std::string& pathEnv, const std::string& home) {
  const std::string text(ascii::Trimmed(typed));
  if (text.empty()) return {};

  // A whole text naming something that exists wins, spaces and all.
  const std::string asPath = ExpandHome(text, home);
  if (Exists(asPath)) {
    if (IsExecutableFile(asPath)) return {RunPlan::Kind::Start, {NeverAnOption(asPath)}, ""};
    return OpenWithOpener(pathEnv, NeverAnOption(asPath));
  }
  if (LooksLikeUrl(text)) return OpenWithOpener(pathEnv, text);
  // "--": a command line that starts with "-" is the shell's command, not its options.
  if (NeedsShell(text)) return {RunPlan::Kind::Start, {kShell, "-c", "--", text}, ""};

  std::vector<std::string> words = Words(text);
  const std::string program = words.front();
  const std::string found = program.find('/') != std::string::npos
                                ? (IsExecutableFile(program) ? program : "")
                                : FindOnPath(program, pathEnv);
  if (found.empty()) return {RunPlan::Kind::NotFound, {}, program};
  words.front() = found;
  return {RunPlan::Kind::Start, std::move(words), ""};
}

}  // namespace tess
