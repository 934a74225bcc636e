// Form1's ways into the Preferences dialog: the View > Options items, the "Options" button,
// the tray's "&Options...", and a list row dragged onto the dialog's pages.
#include <QAction>
#include <QDrag>

#include "dialogs/ShowBesideMainWindow.h"
#include "dialogs/frmPreferences.h"
#include "mainwindow/Form1.h"
#include "mainwindow/QtFormPort.h"
#include "widgets/DevicePixels.h"
#include "widgets/MainWindowPlacement.h"
#include "widgets/WindowDrag.h"

namespace tess {

void Form1::ConnectPreferences() {
  for (int page = 0; page < 5; ++page)
    connect(menus_.mnuViewPref[page], &QAction::triggered, this, [this, page] { ShowPreferences(page); });
  connect(menus_.mnuTrayOptions, &QAction::triggered, this, [this] { ShowPreferences(0); });
  connect(lvMain, &MainListView::LeftDrag, this, &Form1::StartWindowDrag);
}

frmPreferences* Form1::Preferences() const { return preferences_.data(); }

void Form1::ShowPreferences(int page) {
  if (!core_ || !automation_) return;
  ClosePreferences();
  PrefsPage = page;
  PreferencesOwner owner{*this, *core_, *automation_, *this, HelpFile(), [this] { ShowHelpContents(); },
                         [this] { SaveWindowPosition(); }};
  preferences_ = new frmPreferences(std::move(owner), PrefsPage);
  ShowBesideMainWindow(*preferences_, *this, core_->settings);
}

void Form1::SaveWindowPosition() {
  if (!core_) return;
  QtFormPort port(*this);
  MainWindowPlacement(core_->settings, port, [this] { return LogicalFromDevice(core_->ws.ScreenRect()); })
      .SaveMainWindowPosition();
}

void Form1::ClosePreferences() {
  if (preferences_) delete preferences_.data();
}

// The drag starts only while the Preferences dialog shows, whose two lists take the drop.
void Form1::StartWindowDrag() {
  if (!core_ || core_->SelectedHandle == 0 || !preferences_ || !preferences_->isVisible()) return;
  const int row = core_->lvMain.Selected();
  if (row < 0 || row >= core_->lvMain.Count()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(WindowDragData({core_->SelectedHandle, core_->lvMain.Item(row).text}));
  drag->exec(Qt::CopyAction);
}

}  // namespace tess
