/*
 * Puts questions, messages, help and the About box on the screen as children of the main window.
 * The questions and messages run in exec(), a nested event loop, so the caller gets the answer as
 * a return value while other events are still handled. Help stays open beside the program, and the
 * About box can be shown either way.
 */
#include "mainwindow/QtPrompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QUrl>

#include "dialogs/AboutBox.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/RunDialog.h"
#include "mainwindow/Form1.h"
#include "widgets/Topmost.h"

namespace tess {

void QtPrompts::Message(const QString& text, Icon icon) {
  QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  "Tessellon95", text, QMessageBox::Ok, &owner_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::optional<QString> QtPrompts::AskRunText() {
  RunDialog dialog(&owner_);
  // An empty optional means cancelled; an accepted but empty text still comes back as a string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

QString QtPrompts::SaveFileName(const QString& title, const QString& filter,
                                const QString& folder, const QString& proposedName) {
  QFileDialog dialog(&owner_, title, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

bool QtPrompts::ConfirmReplace(const QString& path) {
  return Confirm(QCoreApplication::translate("tess::QtPrompts", "%1 already exists.\nDo you want to replace it?").arg(path));
}

// A question can hold a window's title or a path: shown as plain text.
bool QtPrompts::Confirm(const QString& question) {
  QMessageBox box(QMessageBox::Question, "Tessellon95", question, QMessageBox::Yes | QMessageBox::No,
                  &owner_);
  // Enter picks No unless the user moves the focus, and Escape also counts as No, so only a
  // deliberate Yes returns true.
  box.setDefaultButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::OpenUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

void QtPrompts::ShowHelp(const QString& helpFile, bool index) {
  if (!help_) help_ = new HelpViewer(&owner_);
  help_->Open(helpFile, index);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void QtPrompts::ShowAbout(bool modal) {
  if (!about_) {
    AboutActions actions;
    // Goes through the owner's prompts at the time of the click, not straight to this object's
    // OpenUrl. Both callbacks capture this, which must therefore outlive the box.
    actions.openUrl = [this](const QString& url) { return owner_.prompts().OpenUrl(url); };
    actions.startSysInfo = [this] {
      if (owner_.Attached()) owner_.systemCommands().StartSysInfo();
    };
    about_ = new AboutBox(owner_.windowIcon(), std::move(actions), &owner_);
    about_->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Centres on the whole screen: at 1920x1080 the centre is (959, 539), a 400x300 box has its own
  // at (199, 149), so it moves to (760, 390).
  if (const QScreen* screen = owner_.screen())
    about_->move(screen->geometry().center() - about_->rect().center());
  if (owner_.Attached()) {
    ApplyAlwaysOnTop(*about_, owner_.core().settings);
  } else {
    about_->show();
  }
  if (!modal) return about_->raise();
  // A change of modality has no effect on a visible window, so the box is hidden before exec()
  // shows it again as modal. It is deleted once closed, so about_ must not be used after this.
  about_->hide();
  about_->exec();
}

}  // namespace tess
