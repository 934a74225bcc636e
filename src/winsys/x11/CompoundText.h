// COMPOUND_TEXT (every charset X knows: Latin, CJK, UTF-8 segments...) decoded by libX11.
#pragma once

#include <string>
#include <string_view>

namespace tess::x11 {

// The display an Xlib connection for decoding is opened on, at the first compound text (any
// server will do: the atoms are its own). Once one is open, later names change nothing; an
// empty name means $DISPLAY.
void DecodeTextOn(const std::string& display);
// UTF-8, not yet checked or cut; what cannot be decoded comes back as the bytes given.
std::string CompoundTextToUtf8(std::string_view bytes);

}  // namespace tess::x11
