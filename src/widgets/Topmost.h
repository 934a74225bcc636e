// Keeping one of the program's own windows above every other: the main window, the shrink
// box and its list, and the dialogs (by the "AlwaysOnTop" setting).
#pragma once

class QWidget;

namespace tess {

class Settings;

// Sets or clears the "above" state without hiding the window: a shown window keeps its
// native window and the window manager is asked to change the state in place.
void SetStaysOnTop(QWidget& form, bool on);
// Topmost, raised and shown.
void SetTopmost(QWidget& form);
// Topmost when "AlwaysOnTop" is "YES" (any case), else not topmost; shown either way.
void ApplyAlwaysOnTop(QWidget& form, Settings& settings);

}  // namespace tess
