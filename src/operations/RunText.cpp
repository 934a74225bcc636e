#include "operations/RunText.h"

#include <glib.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "store/Ascii.h"

namespace tess {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kShell = "/bin/sh";

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// With home /home/u, ~/a becomes /home/u/a, while ~bob/a comes back unchanged.
std::string ExpandHome(const std::string& text, const std::string& home) {
  if (home.empty() || text.empty() || text[0] != '~') return text;
  if (text.size() == 1 || text[1] == '/') return home + text.substr(1);
  return text;
}

// "scheme:" followed by something, the scheme two letters or more ("http://...", "mailto:x").
bool LooksLikeUrl(const std::string& text) {
  std::unique_ptr<char, decltype(&g_free)> scheme(g_uri_parse_scheme(text.c_str()), g_free);
  if (!scheme) return false;
  const std::size_t length = std::strlen(scheme.get());
  if (length < 2 || length + 1 >= text.size() || text.find_first_of(" \t") != std::string::npos) return false;
  const std::string lowered = ascii::Lowered(scheme.get());
  return text.compare(length, 3, "://") == 0 || lowered == "mailto" || lowered == "file";
}

// The tilde counts as shell syntax because PlanRun expands it for the whole-path test alone:
// ~/bin/x -v reaches the shell as typed, and the shell expands it.
bool NeedsShell(const std::string& text) {
  return text.find_first_of("|&;<>()$`\\\"'*?[]#~=%{}!\n") != std::string::npos;
}

// Split as the shell would; the text has no quotes or escapes (those go to the shell itself).
std::vector<std::string> Words(const std::string& text) {
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(text.c_str(), nullptr, &argv, nullptr)) return {};
  std::vector<std::string> words(argv, argv + g_strv_length(argv));
  g_strfreev(argv);
  return words;
}

bool IsExecutableFile(const std::string& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_IS_EXECUTABLE) && !g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

// A path that begins with "-" reaches a program as an option ("-rf", "--help"); spelt from the
// current folder it is the same file and no option.
std::string NeverAnOption(const std::string& path) { return path.starts_with('-') ? "./" + path : path; }

RunPlan OpenWithOpener(const std::string& target) {
  const std::string opener = FindOnPath(kOpener);
  if (opener.empty()) return {RunPlan::Kind::NotFound, {}, kOpener};
  return {RunPlan::Kind::Start, {opener, target}, ""};
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  std::unique_ptr<char, decltype(&g_free)> found(g_find_program_in_path(name.c_str()), g_free);
  return found ? found.get() : "";
}

RunPlan PlanRun(const std::string& typed, const std::string& home) {
  const std::string text(ascii::Trimmed(typed));
  if (text.empty()) return {};

  // A whole text naming something that exists wins, spaces and all.
  const std::string asPath = ExpandHome(text, home);
  if (Exists(asPath)) {
    if (IsExecutableFile(asPath)) return {RunPlan::Kind::Start, {NeverAnOption(asPath)}, ""};
    return OpenWithOpener(NeverAnOption(asPath));
  }
  if (LooksLikeUrl(text)) return OpenWithOpener(text);
  // "--": a command line that starts with "-" is the shell's command, not its options.
  if (NeedsShell(text)) return {RunPlan::Kind::Start, {kShell, "-c", "--", text}, ""};

  std::vector<std::string> words = Words(text);
  if (words.empty()) return {RunPlan::Kind::Start, {kShell, "-c", "--", text}, ""};
  const std::string program = words.front();
  const std::string found = program.find('/') != std::string::npos
                                ? (IsExecutableFile(program) ? program : "")
                                : FindOnPath(program);
  if (found.empty()) return {RunPlan::Kind::NotFound, {}, program};
  words.front() = found;
  return {RunPlan::Kind::Start, std::move(words), ""};
}

}  // namespace tess
