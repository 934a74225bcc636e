// Form1's Help menu, the tray's Help and About, and the toolbar's Help button.
#include <QAction>

#include "mainwindow/Form1.h"
#include "operations/Files.h"

namespace tess {

void Form1::ConnectHelp() {
  MainMenus& m = menus_;
  connect(m.mnuHelpShow, &QAction::triggered, this, &Form1::ShowHelpContents);
  connect(m.mnuTrayHelp, &QAction::triggered, this, &Form1::ShowHelpContents);
  connect(m.mnuHelpSearch, &QAction::triggered, this, &Form1::ShowHelpSearch);
  connect(m.mnuHelpAbout, &QAction::triggered, this, [this] { ShowAbout(true); });
  connect(m.mnuTrayAbout, &QAction::triggered, this, [this] { ShowAbout(false); });
}

// Without a help file path the help items and button have nothing to open: they are
// disabled. Start-up always sets one; until then they keep their enabled state of the design.
void Form1::SetHelpFile(const std::string& path) {
  helpFile_ = path;
  const bool any = !path.empty();
  for (QAction* item : {menus_.mnuHelpShow, menus_.mnuHelpSearch, menus_.mnuTrayHelp})
    item->setEnabled(any);
  Toolbar1->SetEnabled("Help", any);
}

void Form1::ShowHelpContents() {
  if (helpFile_.empty()) return;
  if (!FileExists(helpFile_))
    return prompts().Message(QString::fromStdString("Cannot open the help file " + helpFile_ + "."),
                             UserPrompts::Icon::Error);
  prompts().ShowHelp(QString::fromStdString(helpFile_), false);
}

void Form1::ShowHelpSearch() {
  if (helpFile_.empty()) return;
  if (!FileExists(helpFile_))
    return prompts().Message(QString::fromStdString("Cannot open the help file " + helpFile_ + "."),
                             UserPrompts::Icon::Error);
  prompts().ShowHelp(QString::fromStdString(helpFile_), true);
}

void Form1::ShowAbout(bool modal) { prompts().ShowAbout(modal); }

}  // namespace tess
