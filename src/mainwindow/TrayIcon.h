// The tray icon: the main window hidden behind an icon in the desktop's notification area
// (QSystemTrayIcon, tip "Tessellon"). A left press brings the window back, a right press
// pops up the Tray menu at the pointer. Where no tray exists nothing is added, so the
// window never vanishes; a tray that goes away while the icon is shown gives the window back.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;

namespace tess {

class Form1;
class Settings;

// What a press on the icon does.
enum class TrayPress { Restore, PopUpMenu, Nothing };
TrayPress TrayPressOf(QSystemTrayIcon::ActivationReason reason);

// True when something carries out the item's command (a receiver of its triggered signal).
bool IsRouted(const QAction* item);

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  // startTimers: the automation's StartTimers, the first step of a left press.
  TrayIcon(Form1& form, Settings& settings, std::function<void()> startTimers);
  ~TrayIcon() override;

  // AddTrayIcon: hides the main window and adds the icon. False, and nothing changes, when
  // there is no tray to take it.
  bool AddTrayIcon();
  // Deletes the icon; harmless when there is none.
  void RemoveTrayIcon();
  bool Shown() const { return icon_ != nullptr; }
  QSystemTrayIcon* Icon() const { return icon_.get(); }

  // The icon's callback (QSystemTrayIcon::activated). While a modal dialog is up, a left or
  // right press brings that dialog forward instead.
  void OnActivated(QSystemTrayIcon::ActivationReason reason);
  // "&Show Main Window": shown normally (topmost or not by "AlwaysOnTop"), the icon deleted.
  void mnuTrayShow_Click();
  // The left press's steps: timers set again, shown (topmost or not by "AlwaysOnTop"), normal
  // state, layout, the icon deleted.
  void RestoreFromTray();
  void PopUpTrayMenu();
  // The modal dialog that is up, de-minimised and activated; false when there is none.
  bool BringModalDialogForward();

  // Whether a tray exists; QSystemTrayIcon::isSystemTrayAvailable unless a test replaces it.
  void SetTrayProbe(std::function<bool()> probe) { trayAvailable_ = std::move(probe); }
  // How often a shown icon checks that its tray is still there.
  static constexpr int kTrayCheckMs = 500;

 private:
  void CheckTrayStillThere();
  void ShowMainWindow();

  Form1& form_;
  Settings& settings_;
  std::function<void()> startTimers_;
  std::function<bool()> trayAvailable_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  QTimer trayCheck_;
};

}  // namespace tess
