#include "winsys/x11/CompoundText.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>
#include <vector>

namespace tess::x11 {
namespace {

struct TextDisplay {
  std::mutex lock;
  std::string name;
  bool tried = false;
  // Kept to the end (the process's exit closes it). Decoding never talks to the server, so
  // it goes on working after that server is gone.
  Display* display = nullptr;
  Atom compoundText = None;
};

TextDisplay& Shared() {
  static TextDisplay shared;
  return shared;
}

// Opened on first use; the atoms Xlib's decoder compares with are interned at once, so that
// decoding itself never talks to the server.
bool Ready(TextDisplay& t) {
  if (!t.tried) {
    t.tried = true;
    t.display = XOpenDisplay(t.name.empty() ? nullptr : t.name.c_str());
    if (t.display) {
      XInternAtom(t.display, "UTF8_STRING", False);
      t.compoundText = XInternAtom(t.display, "COMPOUND_TEXT", False);
    }
  }
  return t.display != nullptr;
}

}  // namespace

void DecodeTextOn(const std::string& display) {
  TextDisplay& t = Shared();
  std::lock_guard hold(t.lock);
  if (t.display || display == t.name) return;
  t.name = display;
  t.tried = false;  // a server that could not be reached before may be another one now
}

std::string CompoundTextToUtf8(std::string_view bytes) {
  TextDisplay& t = Shared();
  std::lock_guard hold(t.lock);
  if (!Ready(t)) return std::string(bytes);
  std::vector<unsigned char> value(bytes.begin(), bytes.end());
  value.push_back(0);
  XTextProperty property{value.data(), t.compoundText, 8, static_cast<unsigned long>(bytes.size())};
  char** list = nullptr;
  int count = 0;
  // A positive result counts the characters it could not convert; they are left out.
  if (Xutf8TextPropertyToTextList(t.display, &property, &list, &count) < Success || !list)
    return std::string(bytes);
  std::string text = count > 0 ? list[0] : "";
  XFreeStringList(list);
  return text;
}

}  // namespace tess::x11
