/*
 * Restores and saves a form's placement in twips, between Settings and FormPort. Restoring starts
 * the timers and shows the form, then reads the settings, applies the state and moves the form
 * unless it is minimised or maximised. Saving writes the position and the size group separately,
 * each under its own switch.
 */
#include "widgets/MainWindowPlacement.h"

#include <exception>

namespace tess {

namespace {

// Runs one step; a step that fails leaves the others to run.
template <typename F>
void Step(F&& f) {
  // Only exceptions derived from std::exception are held back; others pass through to the caller.
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

void CentreForm(FormPort& form, const Rect& head) {
  FormRect r = form.Geometry();
  // On a head 1920 pixels wide at 0, a form of 6000 twips gets left = (28800 - 6000) / 2 = 11400.
  // A form wider than the head gets a negative offset and overhangs both sides equally.
  r.left = head.left * kTwipsPerScreenPixel + (head.Width() * kTwipsPerScreenPixel - r.width) / 2;
  r.top = head.top * kTwipsPerScreenPixel + (head.Height() * kTwipsPerScreenPixel - r.height) / 2;
  form.Move(r);
}

MainWindowPlacement::MainWindowPlacement(Settings& settings, FormPort& form,
                                         std::function<Rect()> screen,
                                         std::function<void()> startTimers)
    : settings_(settings), form_(form), screen_(std::move(screen)),
      startTimers_(std::move(startTimers)) {}

void MainWindowPlacement::ShowMainWindow() {
  if (settings_.IsOn(Setting::AlwaysOnTop))
    form_.SetTopmost();
  else
    form_.Show();
}

void MainWindowPlacement::RestoreMainWindow(bool show) {
  if (startTimers_) Step(startTimers_);
  if (show) Step([&] { ShowMainWindow(); });

  // A stored number outside the 16-bit range cannot be read: it counts as 0.
  bool rememberPosition = false, rememberSize = false;
  int state = 0, width = 0, height = 0, x = 0, y = 0;
  // Each read has a Step of its own, so one that throws leaves its variable at false or 0 and the
  // others are still read.
  Step([&] { rememberPosition = settings_.IsOn(Setting::RememberPosition); });
  Step([&] { rememberSize = settings_.IsOn(Setting::RememberSize); });
  Step([&] { state = settings_.Number16(Setting::WindowState); });
  Step([&] { width = settings_.Number16(Setting::Width); });
  Step([&] { height = settings_.Number16(Setting::Height); });
  Step([&] { x = settings_.Number16(Setting::XPos); });
  Step([&] { y = settings_.Number16(Setting::YPos); });

  // A form has only these three states; any other number cannot be set.
  if (state >= 0 && state <= 2) Step([&] { form_.SetState(static_cast<FormState>(state)); });
  // The stored rectangle is not applied in these states. A number such as 7 sets no state but
  // still goes on to the placing below.
  if (state == 1 || state == 2) return;

  Step([&] {
    // Taken after SetState, so the half that is not remembered comes from the form as it stands
    // now.
    const FormRect now = form_.Geometry();
    if (rememberPosition && rememberSize)
      form_.Move({x, y, width, height});
    else if (rememberSize)
      form_.Move({now.left, now.top, width, height});
    else if (rememberPosition)
      form_.Move({x, y, now.width, now.height});
    else
      CentreForm(form_, screen_());
  });
}

void MainWindowPlacement::SaveMainWindowPosition() {
  const bool rememberPosition = settings_.IsOn(Setting::RememberPosition);
  const bool rememberSize = settings_.IsOn(Setting::RememberSize);
  const FormRect r = form_.Geometry();
  if (rememberPosition) {
    settings_.Write(Setting::XPos, r.left);
    settings_.Write(Setting::YPos, r.top);
  }
  // Without RememberSize the state and column widths stay unwritten too.
  if (!rememberSize) return;

  const FormState state = form_.State();
  // A minimised form keeps the width and height stored earlier, while its state is still written
  // below.
  if (state != FormState::Minimised) {
    settings_.Write(Setting::Width, r.width);
    settings_.Write(Setting::Height, r.height);
  }
  settings_.Write(Setting::WindowState, static_cast<int>(state));

  const auto widths = form_.ColumnWidths();
  // The order must match that of ColumnWidths, since the two are paired by index.
  const Setting columns[] = {Setting::NameWidth, Setting::HandleWidth, Setting::ClassWidth,
                             Setting::PathWidth};
  for (std::size_t i = 0; i < widths.size(); ++i) settings_.Write(columns[i], widths[i]);
}

}  // namespace tess
