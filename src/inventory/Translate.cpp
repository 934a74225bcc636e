/*
 * Routes texts through one process-wide translator, looked up on each call, and fills numbered
 * placeholders without needing that translator.
 */
#include "inventory/Translate.h"

#include <utility>
#include <vector>

namespace tess {
namespace {

TextTranslator& Installed() {
  static TextTranslator translator;
  return translator;
}

}  // namespace

void SetTextTranslator(TextTranslator translator) { Installed() = std::move(translator); }

std::string Translated(const char* context, const char* text) {
  const TextTranslator& translator = Installed();
  return translator ? translator(context, text) : std::string(text);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Anything but '1' to '9' after the current character, the pattern's end included, gives
    // values.size() and so fails the test below. With two arguments "%2" gives 1 and is replaced,
    // while "%3" gives 2 and stays.
    const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : values.size();
    if (pattern[i] == '%' && n < values.size()) {
      out += values[n];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace tess
