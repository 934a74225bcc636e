/*
 * Asks core.ws about other windows, the screen and program icons, and hands the answers back as
 * text, list items or dialog fields. Routines with a try block log an exception under their own
 * name and return normally, so the caller sees an empty result, a partly filled one or the default
 * picture. GetTitle, GetClass and GetWindowsDir have no such block and let exceptions through. The
 * two loops over a snapshot yield to the event loop between windows, so other code can run before
 * they finish.
 */
#include "inventory/WindowQueries.h"

#include "store/Ascii.h"
#include "store/Paths.h"

namespace tess {

namespace {

constexpr std::size_t kTitleBytes = 254;  // a 255-character buffer with its terminator

// Cuts UTF-8 text to at most n bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t n) {
  if (text.size() <= n) return text;
  // text[end] is the first byte to be dropped. While it is a continuation byte the cut would split
  // a character, so end moves back: with n = 254 and a two-byte character at 253 and 254, end
  // becomes 253 and the whole character goes.
  std::size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void LogFailure(Core& core, const char* message, const std::exception& e) {
  core.log.LogError(message, Failure::From(e));
}

}  // namespace

std::string GetTitle(Core& core, Handle h) { return CutUtf8(core.ws.Title(h), kTitleBytes); }

std::string GetClass(Core& core, Handle h) { return core.ws.ClassName(h); }

// On failure path keeps the caller's old value.
void GetPath(Core& core, Handle h, std::string& path) {
  try {
    path = core.ws.ProgramPath(h);
  } catch (const std::exception& e) {
    LogFailure(core, "GetPath Error: ", e);
  }
}

std::string Get_Handle(Core& core, const std::string& text) {
  std::string result;
  try {
    auto windows = core.ws.Snapshot(kTitle);
    // The topmost window is never examined.
    for (std::size_t i = 1; i < windows.size(); ++i) {
      // Cut before the search, so text lying beyond byte 254 is not found.
      std::string title = CutUtf8(windows[i].title, kTitleBytes);
      if (!title.empty() && title.find(text) != std::string::npos)
        return std::to_string(windows[i].handle);
      core.loop.Yield();
    }
    // Set only after a full walk without a match; a failure returns empty text instead, which lets
    // a caller tell the two apart.
    result = "0";
  } catch (const std::exception& e) {
    LogFailure(core, "Get_Handle Error: ", e);
  }
  return result;
}

void GetAllTasks(Core& core, ListBox& box, bool visible) {
  try {
    box.Clear();
    const std::string own = ascii::Uppered(core.ownExecutable);
    for (const auto& w : core.ws.Snapshot(kTitle | kVisible | kPath)) {
      // Without the empty test, an unknown own path would match every window whose path is empty.
      bool ours = !own.empty() && ascii::Uppered(w.path) == own;
      if (!w.title.empty() && !ours && w.visible == visible)
        box.AddItem(w.title, w.handle);
      core.loop.Yield();
    }
  } catch (const std::exception& e) {
    LogFailure(core, "GetAllTasks Error: ", e);
  }
}

void GetWindowPosition(Core& core, Handle h, WindowPositionPort& dialog) {
  try {
    Rect r = core.ws.WindowRect(h);
    dialog.SetTxtLeft(std::to_string(r.left));
    dialog.SetTxtTop(std::to_string(r.top));
    dialog.SetTxtWidth(std::to_string(r.Width()));
    dialog.SetTxtHeight(std::to_string(r.Height()));
  } catch (const std::exception& e) {
    LogFailure(core, "GetWindowPosition Error: ", e);
  }
}

void GetWindowDetails(Core& core, WindowDetailsPort& dialog) {
  try {
    int selected = core.lvMain.Selected();
    // Caught below: the lack of a selection is logged and the dialog stays untouched.
    if (selected < 0) throw std::out_of_range("No window is selected");
    const ListViewItem item = core.lvMain.Item(selected);
    dialog.SetLblTitle(item.text);
    dialog.SetTxtClass(GetClass(core, core.SelectedHandle));
    std::string unused;
    GetIconPath(core, core.SelectedHandle, dialog.Picture1(), unused);
    dialog.SetTxtEXE(item.path);
  } catch (const std::exception& e) {
    LogFailure(core, "GetWindowDetails Error: ", e);
  }
}

std::string GetResolution(Core& core) {
  std::string result;
  try {
    Rect screen = core.ws.ScreenRect();
    result = std::to_string(screen.Width()) + "*" + std::to_string(screen.Height());
  } catch (const std::exception& e) {
    LogFailure(core, "GetResolution Error: ", e);
  }
  return result;
}

std::string GetWindowsDir() {
  // The size test keeps a lone "/" as it is.
  std::string dir = WindowsDir();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

void GetIconfromPath(Core& core, const std::string& path, PictureBox& box) {
  try {
    box.Clear();
    box.SetPicture(core.ws.ProgramIcon(path));
  } catch (const std::exception& e) {
    LogFailure(core, "GetIconfromPath Error: ", e);
    box.SetPicture(box.DefaultPicture());
  }
}

void GetIconPath(Core& core, Handle h, PictureBox& box, std::string& path) {
  try {
    std::string found = core.ws.ProgramPath(h);
    box.Clear();
    box.SetPicture(core.ws.ProgramIcon(found));
    // Assigned last, so path changes only when the icon was drawn too.
    path = found;
  } catch (const std::exception& e) {
    LogFailure(core, "GetIconPath Error: ", e);
    box.SetPicture(box.DefaultPicture());
  }
}

}  // namespace tess
