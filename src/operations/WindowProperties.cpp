#include "operations/WindowProperties.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "store/Ascii.h"
#include "winsys/WindowLimits.h"

namespace tess {

namespace {

std::size_t Utf8Characters(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string HexUpper(Handle h) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(h), 16);
  return ascii::Uppered(std::string(buf, end));
}

}  // namespace

// Identity() uses core_ and handle_, so both must stay declared before identity_.
PropertiesTarget::PropertiesTarget(Core& core, Handle handle)
    : core_(core), handle_(handle), identity_(Identity()) {
  gone_ = !identity_.exists;
}

WindowFacts PropertiesTarget::Identity() { return core_.ws.QueryOne(handle_, kClass | kPid); }

bool PropertiesTarget::Alive() {
  if (gone_) return false;
  const WindowFacts now = Identity();
  // Once set, gone_ ends the queries, so a later window with the same id, class and process cannot
  // bring the target back.
  gone_ = !now.exists || now.className != identity_.className || now.pid != identity_.pid;
  return !gone_;
}

std::optional<long long> BoxNumber(std::string_view text) {
  std::string_view digits = ascii::TrimmedSpaces(text);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Growth stops at the 32-bit limit, so value never passes 21474836469 and cannot overflow,
    // while the digits left are still checked: "99999999999" ends as 2147483647, "99999999999x" as
    // no number.
    if (value < std::numeric_limits<std::int32_t>::max()) value = value * 10 + (c - '0');
  }
  const long long high = std::numeric_limits<std::int32_t>::max();
  const long long low = std::numeric_limits<std::int32_t>::min();
  if (negative) value = -value;
  return value > high ? high : value < low ? low : value;
}

namespace {

// A position box: empty is 0 (written back), anything else must be a number.
std::optional<long long> PositionOf(const std::string& text, RectBox box, WindowRectBoxes& boxes) {
  if (ascii::TrimmedSpaces(text).empty()) {
    box == RectBox::Left ? boxes.SetTxtLeft("0") : boxes.SetTxtTop("0");
    return 0;
  }
  return BoxNumber(text);
}

bool Refuse(RectBox box, std::string_view message, WindowRectBoxes& boxes) {
  boxes.ShowMessage(Translated("tess::WindowProperties", std::string(message).c_str()));
  boxes.FocusBox(box);
  return false;
}

}  // namespace

// A number beyond what a window can hold is refused like any other the box cannot take:
// the user typed it, and a window put somewhere else would surprise.
void ApplyWindowRect(PropertiesTarget& target, WindowRectBoxes& boxes) {
  if (!target.Alive()) return;
  const auto left = PositionOf(boxes.TxtLeft(), RectBox::Left, boxes);
  if (!left || !PositionFits(*left)) return void(Refuse(RectBox::Left, kInvalidLeft, boxes));
  const auto top = PositionOf(boxes.TxtTop(), RectBox::Top, boxes);
  if (!top || !PositionFits(*top)) return void(Refuse(RectBox::Top, kInvalidTop, boxes));
  const auto width = BoxNumber(boxes.TxtWidth());
  if (!width || !SizeFits(*width)) return void(Refuse(RectBox::Width, kInvalidWidth, boxes));
  const auto height = BoxNumber(boxes.TxtHeight());
  if (!height || !SizeFits(*height)) return void(Refuse(RectBox::Height, kInvalidHeight, boxes));
  target.core().ws.MoveWindow(target.handle(), static_cast<int>(*left), static_cast<int>(*top),
                              static_cast<int>(*width), static_cast<int>(*height));
}

void ApplyStandardSize(int index, PropertiesTarget& target, WindowRectBoxes& boxes) {
  if (index < 0 || index >= static_cast<int>(kStandardSizes.size())) return;
  const std::string_view size = kStandardSizes[index];
  // "640 x 480" has the separator at 3, giving "640" and, from 6 on, "480".
  const std::size_t x = size.find(" x ");
  boxes.SetTxtWidth(std::string(size.substr(0, x)));
  boxes.SetTxtHeight(std::string(size.substr(x + 3)));
  ApplyWindowRect(target, boxes);
}

std::string FormatChildWindow(Core& core, Handle child) {
  const std::string className = GetClass(core, child);
  const std::size_t length = Utf8Characters(className);
  // With the default rounding 16 characters give 7.5 and so 8 blanks, 48 give 2.5 and so 2. Length
  // 0 is taken out first, as the infinite quotient has no size_t value.
  const auto blanks = length == 0 ? 0 : static_cast<std::size_t>(std::nearbyint(120.0 / length));
  return "&H" + HexUpper(child) + "\t" + className + std::string(blanks, ' ') + "\t" +
         GetTitle(core, child);
}

void ListChildWindows(Core& core, Handle handle, ListBox& lstChildren) {
  lstChildren.Clear();
  for (Handle child : core.ws.Children(handle))
    lstChildren.AddItem(FormatChildWindow(core, child), child);
}

bool MayResize(Core& core, Handle handle) {
  if (core.ListMode != "Visible") return false;
  if (core.ws.IsIconic(handle) || core.ws.IsZoomed(handle)) return false;
  return GetClass(core, handle) != "Progman" && !core.ws.IsDesktopWindow(handle);
}

}  // namespace tess
