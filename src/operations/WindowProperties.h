// What the Window Properties dialog (frmMove) does to the window it shows: moving and sizing
// it from the four position boxes, the four standard sizes, the lines of its child windows,
// and whether the "Resize Window" frame may act on it at all.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "inventory/Core.h"
#include "inventory/Translate.h"
#include "inventory/WindowQueries.h"
#include "operations/OperationPorts.h"

namespace tess {

enum class RectBox { Left, Top, Width, Height };

// The dialog as its routines see it: the four boxes to read and write, and its messages.
class WindowRectBoxes : public WindowPositionPort, public MessageBoxPort {
 public:
  virtual std::string TxtLeft() const = 0;
  virtual std::string TxtTop() const = 0;
  virtual std::string TxtWidth() const = 0;
  virtual std::string TxtHeight() const = 0;
  // After a refused value: the focus to the box that holds it.
  virtual void FocusBox(RectBox) {}
};

inline constexpr std::string_view kInvalidLeft =
    TESS_TRANSLATE_NOOP("tess::WindowProperties", "Invalid left, please re-enter a new left");
inline constexpr std::string_view kInvalidTop =
    TESS_TRANSLATE_NOOP("tess::WindowProperties", "Invalid top, please re-enter a new top");
inline constexpr std::string_view kInvalidWidth =
    TESS_TRANSLATE_NOOP("tess::WindowProperties", "Invalid width, please re-enter a new width");
inline constexpr std::string_view kInvalidHeight =
    TESS_TRANSLATE_NOOP("tess::WindowProperties", "Invalid height, please re-enter a new height");

// cboDefaults, in order; each is "width x height".
inline constexpr std::array<std::string_view, 4> kStandardSizes = {"640 x 480", "800 x 600",
                                                                   "1024 x 768", "1280 x 1024"};

// The window the dialog was opened for. Ids are reused: a window of another program or class
// under the same id is not it. Once it has been seen gone it stays gone.
class PropertiesTarget {
 public:
  PropertiesTarget(Core& core, Handle handle);
  Core& core() { return core_; }
  Handle handle() const { return handle_; }
  bool Alive();

 private:
  WindowFacts Identity();
  Core& core_;
  Handle handle_;
  WindowFacts identity_;
  bool gone_ = false;
};

// A box's text as a number: blanks around it, an optional '-' and digits; beyond 32 bits it
// is the nearest 32-bit number. Empty when it is not a number.
std::optional<long long> BoxNumber(std::string_view text);

// Moves and sizes the target from the four boxes. Empty left or top become "0"; a left or
// top that is not a number, and a width or height that is empty, not a number or below 1,
// are refused with the box's message (in box order) and the focus goes to that box.
void ApplyWindowRect(PropertiesTarget& target, WindowRectBoxes& boxes);

// Writes a standard size (index into kStandardSizes) into the width and height boxes and
// applies the boxes at once.
void ApplyStandardSize(int index, PropertiesTarget& target, WindowRectBoxes& boxes);

// "&H<hex handle>\t<class><filler>\t<text>": the filler is 120 / the class's length in
// characters blanks, halves to even; none for a class that came back empty.
std::string FormatChildWindow(Core& core, Handle child);
// Clears lstChildren (a sorted box) and adds one line per direct child of `handle`.
void ListChildWindows(Core& core, Handle handle, ListBox& lstChildren);

// The "Resize Window" frame acts only in the "Visible" list mode and never on a minimised,
// maximised or desktop window.
bool MayResize(Core& core, Handle handle);

}  // namespace tess
