#include "mainwindow/QtPrompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QUrl>

#include "dialogs/RunDialog.h"

namespace tess {

void QtPrompts::Message(const QString& text, Icon icon) {
  QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  "Tessellon95", text, QMessageBox::Ok, &owner_);
  box.exec();
}

std::optional<QString> QtPrompts::AskRunText() {
  RunDialog dialog(&owner_);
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
  return QMessageBox::question(&owner_, "Tessellon95",
                               QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                   .arg(path),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompts::OpenUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

void QtPrompts::ShowHelp(const QString&, bool) {}

void QtPrompts::ShowAbout(bool) {}

}  // namespace tess
