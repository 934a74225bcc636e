// Places a dialog beside the main window (BesideMainWindow) and shows it, modeless, topmost
// by "AlwaysOnTop"; a caller that wants it modal sets the modality first or runs exec()
// afterwards.
#pragma once

class QWidget;

namespace tess {

class Settings;

void ShowBesideMainWindow(QWidget& dialog, const QWidget& mainWindow, Settings& settings);

}  // namespace tess
