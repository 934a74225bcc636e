// COMPOUND_TEXT (every charset X knows: Latin, CJK, UTF-8 segments...) decoded by libX11.
#pragma once

#include <string>
#include <string_view>

namespace tess::x11 {

// The display whose Xlib connection decodes (any server will do: the atoms are its own).
// The first name given wins; an empty name means $DISPLAY.
void DecodeTextOn(const std::string& display);
// UTF-8, not yet checked or cut; what cannot be decoded comes back as the bytes given.
std::string CompoundTextToUtf8(std::string_view bytes);

}  // namespace tess::x11
