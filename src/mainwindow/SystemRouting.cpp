// Form1's system and shell commands: the Tools menu's system items (and the tray's four that run
// them), the Misc sub-menu, File "&Run..." and "&Save Icon...".
#include <QAction>
#include <QDeadlineTimer>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "mainwindow/Form1.h"
#include "mainwindow/QtShell.h"
#include "operations/Files.h"

namespace tess {

namespace {
constexpr int kKeyReleasePollMs = 20;
constexpr int kKeyReleaseWaitMs = 3000;
}  // namespace

void Form1::ConnectSystemCommands() {
  MainMenus& m = menus_;
  const std::pair<QAction*, SystemItem> items[] = {
      {m.mnuToolsShutDown, kShutDown}, {m.mnuToolsRestart, kRestart},
      {m.mnuToolsExitToDos, kExitToDos}, {m.mnuToolsLogOff, kLogOff},
      {m.mnuTrayShutDown, kShutDown},  {m.mnuTrayRestart, kRestart},
      {m.mnuTrayExitToDos, kExitToDos}, {m.mnuTrayLogOff, kLogOff}};
  for (auto [item, system] : items)
    connect(item, &QAction::triggered, this, [this, system = system] { mnuToolsSystem_Click(system); });
  connect(m.mnuToolsStart, &QAction::triggered, this, &Form1::mnuToolsStart_Click);
  connect(m.mnuToolsScreensaver, &QAction::triggered, this, &Form1::mnuToolsScreensaver_Click);
  connect(m.mnuToolsHideTaskbar, &QAction::triggered, this, &Form1::mnuToolsHideTaskbar_Click);
  connect(m.mnuToolsHideDesktop, &QAction::triggered, this, &Form1::mnuToolsHideDesktop_Click);
  connect(m.mnuFileRun, &QAction::triggered, this, &Form1::mnuFileRun_Click);
  connect(m.mnuFileSaveIcon, &QAction::triggered, this, &Form1::mnuFileSaveIcon_Click);
  SetSessionControl(nullptr);
}

// Without a session nothing can shut down, restart or log off: those items are disabled.
void Form1::SetSessionControl(SessionControl* session) {
  session_ = session;
  system_.reset();
  MainMenus& m = menus_;
  for (QAction* item : {m.mnuToolsShutDown, m.mnuToolsRestart, m.mnuToolsLogOff,
                        m.mnuTrayShutDown, m.mnuTrayRestart, m.mnuTrayLogOff})
    item->setEnabled(session != nullptr);
}

SystemCommands& Form1::systemCommands() {
  if (!system_) {
    if (!shell_)
      shell_ = std::make_unique<QtShell>([this]() -> UserPrompts& { return prompts(); }, [this] { close(); });
    system_ = std::make_unique<SystemCommands>(*core_, session_, *shell_,
                                               std::filesystem::path(core_->profile.INIFile()).parent_path().string());
  }
  return *system_;
}

void Form1::mnuToolsSystem_Click(SystemItem item) {
  if (core_) systemCommands().ToolsItem(item);
}

void Form1::mnuToolsStart_Click() {
  if (core_) systemCommands().StartMenu();
}

// Chosen with the keyboard, the key that chose it is still down: its release would end the
// screen saver at once, so it starts once every key is up (or after a few seconds anyway).
void Form1::mnuToolsScreensaver_Click() {
  if (!core_) return;
  if (!core_->ws.AnyKeyHeld()) return systemCommands().ScreenSaver();
  auto* wait = new QTimer(this);
  wait->setInterval(kKeyReleasePollMs);
  auto deadline = std::make_shared<QDeadlineTimer>(kKeyReleaseWaitMs);
  connect(wait, &QTimer::timeout, this, [this, wait, deadline] {
    if (core_ && core_->ws.AnyKeyHeld() && !deadline->hasExpired()) return;
    wait->deleteLater();
    wait->stop();
    if (core_) systemCommands().ScreenSaver();
  });
  wait->start();
}

void Form1::mnuToolsHideTaskbar_Click() {
  if (!core_) return;
  QAction* item = menus_.mnuToolsHideTaskbar;
  item->setText(QString::fromStdString(systemCommands().HideShowTaskbar()));
}

void Form1::mnuToolsHideDesktop_Click() {
  if (!core_) return;
  QAction* item = menus_.mnuToolsHideDesktop;
  item->setText(QString::fromStdString(systemCommands().HideShowDesktop()));
}

void Form1::mnuFileRun_Click() {
  if (core_) systemCommands().Run();
}

void Form1::mnuFileSaveIcon_Click() {
  if (!core_) return;
  const int row = core_->lvMain.Selected();
  // No selection, or a row past the end of the list, ends here before Item() is asked for it.
  if (row < 0 || row >= core_->lvMain.Count()) return;
  systemCommands().SaveIcon(ParseHandle(core_->lvMain.Item(row).handle));
}

}  // namespace tess
