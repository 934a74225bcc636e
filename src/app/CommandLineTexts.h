// The command line's messages in the user's language. They are made in English wherever they
// arise, the running copy included (its bus replies go to other programs as they are), and put
// into the user's language here, just before they are printed.
#pragma once

#include <string>
#include <string_view>

namespace tess {

// Each line that begins "tessellon95: " with its message translated; every other line, and a
// message the catalogue does not know, as it is.
std::string MessagesInUserLanguage(std::string_view text);
// One message without the program's name before it.
std::string MessageInUserLanguage(const std::string& message);

}  // namespace tess
