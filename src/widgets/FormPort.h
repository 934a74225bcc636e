// What start-up and shut-down need of a form: its outer rectangle in twips (frame included,
// as a form's Left, Top, Width and Height are), its window state, showing it, and the
// widths of the list's columns. The Qt adapter (QtFormPort) implements it for Form1.
#pragma once

#include <array>

namespace tess {

inline constexpr int kTwipsPerScreenPixel = 15;

// Numbered as the setting "WindowState" stores them.
enum class FormState { Normal = 0, Minimised = 1, Maximised = 2 };

struct FormRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FormRect&, const FormRect&) = default;
};

class FormPort {
 public:
  virtual ~FormPort() = default;
  virtual FormRect Geometry() const = 0;
  virtual void Move(const FormRect& outer) = 0;
  virtual FormState State() const = 0;
  virtual void SetState(FormState state) = 0;
  virtual void Show() = 0;
  virtual void SetTopmost() = 0;  // topmost, and shown
  // Title, Handle, Class and Path, in twips.
  virtual std::array<int, 4> ColumnWidths() const = 0;
};

}  // namespace tess
