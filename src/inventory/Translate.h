// Texts the user reads, in the user's language. Each text is written in English with the
// context it belongs to; the program installs its translator (Qt's catalogue) at start, and
// without one a text stays as written. Texts are only ever shown: nothing stored or sent to
// another program goes through here.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "winsys/TextMarks.h"  // TESS_TRANSLATE_NOOP


namespace tess {

using TextTranslator = std::function<std::string(const char* context, const char* text)>;

// An empty translator puts back the identity.
void SetTextTranslator(TextTranslator translator);
std::string Translated(const char* context, const char* text);

// Replaces %1 to %9 by the arguments in one pass, so a translation may reorder them and an
// argument's own "%2" stays as it is; a placeholder with no argument stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace tess
