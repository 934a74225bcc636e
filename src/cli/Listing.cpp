/*
 * Turns a snapshot of the desktop into plain window records and writes these as tab-separated text
 * or JSON. ListWindows leaves out untitled windows, the program's own and those the visibility
 * filter does not want, and works out a state and a monitor for the rest. Both formats escape
 * control characters, each in its own way.
 */
#include "cli/Listing.h"

#include <cstdio>

#include "winsys/Heads.h"
#include "winsys/TextDecode.h"

namespace tess::cli {

namespace {

// The order decides: a hidden window that is also minimised is "hidden".
std::string StateOf(const WindowFacts& f) {
  if (!f.visible) return "hidden";
  if (f.minimised) return "minimised";
  if (f.maximised) return "maximised";
  return "normal";
}

// The first monitor with the largest overlap wins: overlaps of 0, 300 and 300 give index 1. A
// window outside all monitors gets 0, as does an empty monitor list.
int HeadIndex(const std::vector<Monitor>& heads, const Rect& r) {
  int best = 0;
  long long most = -1;
  for (size_t i = 0; i < heads.size(); ++i) {
    long long area = OverlapArea(heads[i].rect, r);
    if (area > most) {
      most = area;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool Wanted(Which which, bool visible) {
  switch (which) {
    case Which::Visible: return visible;
    case Which::Hidden: return !visible;
    case Which::All: return true;
  }
  return true;
}

std::string Hex2(unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x", c);
  return buf;
}

}  // namespace

std::string ListingField(const std::string& text) {
  std::string out;
  // The bytes are read as unsigned; as negative numbers, the bytes of non-ASCII letters would fall
  // below 0x20 and be escaped. The backslash is doubled so that a real one differs from an escape.
  for (unsigned char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c < 0x20 || c == 0x7f) out += "\\x" + Hex2(c);
    else out += static_cast<char>(c);
  }
  return out;
}

std::vector<ListedWindow> ListWindows(WindowSystem& ws, const std::string& ownExecutable, Which which) {
  std::vector<ListedWindow> out;
  const auto heads = ws.Monitors();
  for (const WindowFacts& f : ws.Snapshot(kTitle | kClass | kVisible | kRect | kPath)) {
    if (f.title.empty() || !Wanted(which, f.visible)) continue;
    // With an empty ownExecutable the filter is off, or each window without a known path would be
    // dropped.
    if (!ownExecutable.empty() && f.path == ownExecutable) continue;
    out.push_back({f.handle, f.title, f.className, f.path, f.pid, StateOf(f), f.rect, HeadIndex(heads, f.rect)});
  }
  return out;
}

std::string ListingText(const std::vector<ListedWindow>& windows) {
  std::string out;
  for (const auto& w : windows) {
    out += std::to_string(w.handle) + '\t' + w.state + '\t' + std::to_string(w.rect.left) + '\t' +
           std::to_string(w.rect.top) + '\t' + std::to_string(w.rect.Width()) + '\t' +
           std::to_string(w.rect.Height()) + '\t' + std::to_string(w.head) + '\t' + ListingField(w.className) +
           '\t' + ListingField(w.path) + '\t' + ListingField(w.title) + '\n';
  }
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : SanitizeUtf8(text)) {
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) out += "\\u00" + Hex2(c);
    else out += static_cast<char>(c);
  }
  return out + '"';
}

std::string ListingJson(const std::vector<ListedWindow>& windows) {
  std::string out = "[";
  for (size_t i = 0; i < windows.size(); ++i) {
    const auto& w = windows[i];
    out += i ? ",\n " : "\n ";
    out += "{\"handle\": " + std::to_string(w.handle) + ", \"title\": " + JsonString(w.title) +
           ", \"class\": " + JsonString(w.className) + ", \"path\": " + JsonString(w.path) +
           ", \"state\": " + JsonString(w.state) + ", \"rect\": {\"x\": " + std::to_string(w.rect.left) +
           ", \"y\": " + std::to_string(w.rect.top) + ", \"width\": " + std::to_string(w.rect.Width()) +
           ", \"height\": " + std::to_string(w.rect.Height()) + "}, \"head\": " + std::to_string(w.head) + "}";
  }
  // No windows give "[]" on a single line.
  return out + (windows.empty() ? "]\n" : "\n]\n");
}

std::string Describe(const ListedWindow& w) {
  return std::to_string(w.handle) + " " + JsonString(w.title);
}

}  // namespace tess::cli
