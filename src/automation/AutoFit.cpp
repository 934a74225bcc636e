#include "automation/AutoFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "automation/AutoPlaceEngine.h"
#include "automation/Strings.h"
#include "store/Ascii.h"
#include "winsys/Heads.h"

namespace tess {

namespace {

int Number16(std::string_view text) {
  text = ascii::TrimmedSpaces(text);
  if (text.empty()) return 0;
  std::int32_t n = WholeNumber(text);
  if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
    throw std::out_of_range("Overflow");
  return n;
}

// One head: the screen as read at start-up, cut to the head there is now. The start-up size
// alone would keep a window on a head removed since, where nothing shows it.
Rect OneHeadArea(ScreenSize atStart, const std::vector<Monitor>& heads) {
  const Rect screen = Rect::FromSize(0, 0, atStart.width, atStart.height);
  if (heads.empty()) return screen;
  const Rect& head = heads.front().rect;
  if (OverlapArea(screen, head) == 0) return head;
  return {std::max(screen.left, head.left), std::max(screen.top, head.top),
          std::min(screen.right, head.right), std::min(screen.bottom, head.bottom)};
}

}  // namespace

TaskbarMargins ParseTaskbarOffset(std::string_view stored) {
  auto [edge, number] = SplitAt(std::string(stored), ";");
  int margin = Number16(number);
  TaskbarMargins m;
  if (edge == "Bottom") m.bottom = margin;
  else if (edge == "Top") m.top = margin;
  else if (edge == "Left") m.left = margin;
  else if (edge == "Right") m.right = margin;
  return m;
}

TaskbarMargins ReadTaskbarMargins(Settings& settings) {
  if (settings.Upper(Setting::TaskbarOn) != "ON") return {};
  return ParseTaskbarOffset(settings.Text(Setting::TaskbarOffset));
}

ScreenSize ParseScreenResolution(std::string_view resolution) {
  auto [width, height] = SplitAt(std::string(resolution), "*");
  return {Number16(width), Number16(height)};
}

AutoFit::AutoFit(Core& core, AutoPlaceRules& rules, ScreenSize screen)
    : core_(core), rules_(rules), screen_(screen) {}

void AutoFit::Install() {
  core_.fitWindow = [this](Handle h, const std::string& title) {
    if (!core_.automationStopped && !core_.ui.IsOwnWindow(h)) FitWindow(h, title);
  };
}

namespace {

// Where a window must go to lie inside area less the margins; nothing when it lies there.
std::optional<Rect> Fitted(const Rect& r, const Rect& area, const TaskbarMargins& m) {
  const int L = r.left - area.left, T = r.top - area.top, Wd = r.Width(), Ht = r.Height();
  const int W = area.Width(), H = area.Height();
  // The right and bottom tests use the screen's edges, the left and top tests the margins.
  bool needsFit = L + Wd > W || Wd < 0 || L < m.left || T < m.top || T + Ht > H || Ht < m.top;
  if (!needsFit) return std::nullopt;
  int width = Wd > W - (m.left + m.right) ? W - (m.left + m.right) : Wd;
  int x = std::max(L, m.left);
  if (L + Wd > W - m.right) x = W - m.right - Wd;  // the former width: a second call ends it
  int height = Ht > H - (m.bottom + m.top) ? H - (m.bottom + m.top) : Ht;
  int y = std::max(T, m.top);
  if (T + Ht > H - m.bottom) y = H - m.bottom - Ht;
  return Rect::FromSize(area.left + x, area.top + y, width, height);
}

}  // namespace

Rect AutoFit::TaskbarHead(const std::vector<Monitor>& heads) {
  auto docks = core_.ws.Docks();
  auto shown = std::find_if(docks.begin(), docks.end(), [](const DockInfo& d) { return d.hasStrut; });
  if (shown == docks.end()) shown = docks.begin();
  return shown != docks.end() ? HeadHolding(heads, shown->rect) : heads.front().rect;
}

void AutoFit::FitWindow(Handle handle, const std::string& title) {
  const TaskbarMargins m = ReadTaskbarMargins(core_.settings);
  WindowSystem& ws = core_.ws;
  const Rect r = ws.WindowRect(handle);
  const std::vector<Monitor> heads = ws.Monitors();
  // More than one head: the head holding most of the window, with the taskbar's margin only
  // on the taskbar's head.
  const bool oneHead = heads.size() < 2;
  const Rect area = oneHead ? OneHeadArea(screen_, heads) : HeadHolding(heads, r);
  std::optional<Rect> fitted = Fitted(r, area, m);
  if (!oneHead && m != TaskbarMargins{}) {
    std::optional<Rect> bare = Fitted(r, area, {});
    if (!fitted && !bare) return;  // fits either way: the docks need not be read
    if (TaskbarHead(heads) != area) fitted = bare;
  }
  // The cheap test first: most windows fit, and the rule lookup reads every rule's name.
  if (!fitted || rules_.IsAutoPlaced(title, handle)) return;
  if (ws.IsIconic(handle) || ws.IsZoomed(handle)) return;
  ws.MoveWindow(handle, fitted->left, fitted->top, fitted->Width(), fitted->Height());
}

// A taskbar the window manager draws itself is no panel: it shows only in what the work
// area leaves out. The widest edge left out is the taskbar's.
TaskbarPosition AutoFit::TaskbarOfTheWorkArea() {
  const Rect screen = core_.ws.ScreenRect();
  const Rect area = core_.ws.WorkArea();
  if (area.Width() <= 0 || area.Height() <= 0) return {};
  const int reserved[] = {screen.bottom - area.bottom, area.top - screen.top, area.left - screen.left,
                          screen.right - area.right};  // in option order
  const int* widest = std::max_element(std::begin(reserved), std::end(reserved));
  if (*widest <= 0) return {};
  return {true, static_cast<int>(widest - std::begin(reserved)), std::to_string(*widest)};
}

TaskbarPosition AutoFit::GetTaskbarPosition() {
  auto docks = core_.ws.Docks();
  auto shown = std::find_if(docks.begin(), docks.end(),
                            [](const DockInfo& d) { return d.hasStrut; });
  if (shown == docks.end()) return TaskbarOfTheWorkArea();
  // A panel may cover only part of its edge, so the edge is the nearer screen edge along
  // the panel's long side, and the offset how far the panel reaches in from it.
  const Rect& r = shown->rect;
  const int W = screen_.width, H = screen_.height;
  TaskbarPosition p;
  p.takeIntoAccount = true;
  if (r.Width() >= r.Height()) {
    bool atTop = r.top <= H - r.bottom;
    p.option = atTop ? 1 : 0;
    p.offset = std::to_string(atTop ? r.bottom : H - r.top);
  } else {
    bool atLeft = r.left <= W - r.right;
    p.option = atLeft ? 2 : 3;
    p.offset = std::to_string(atLeft ? r.right : W - r.left);
  }
  return p;
}

}  // namespace tess
