/*
 * Carries out requests made in std::string terms with Qt's means: text is converted on the way in
 * and out, questions are handed to whatever prompts_() returns at that moment, programs are
 * started detached and icons are written as BMP files. Start and SaveBitmap report failure by
 * returning false.
 */
#include "mainwindow/QtShell.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

#include "widgets/Pictures.h"

namespace tess {
namespace {

constexpr int kPictureSide = 32;  // Picture1, the size of a large icon

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Turns description|pattern pairs into Qt's filter list. "Bitmap (*.bmp)|*.bmp|All files
// (*.*)|*.*" becomes "Bitmap (*.bmp);;All files (*)": the pattern is cut from the description so
// that it does not appear twice, and "*.*" becomes "*" because as a glob it needs a dot in the
// name. A last part without a partner is dropped.
QString QtFileFilter(const std::string& pairs) {
  const QStringList parts = Q(pairs).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const QString pattern = parts[i + 1] == "*.*" ? "*" : parts[i + 1];
    description.replace("(" + parts[i + 1] + ")", "").replace("()", "");
    filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), pattern);
  }
  return filters.join(";;");
}

void QtShell::ShowMessage(const std::string& text, bool error) {
  prompts_().Message(Q(text), error ? UserPrompts::Icon::Error : UserPrompts::Icon::Information);
}

bool QtShell::Start(const std::vector<std::string>& argv, std::string& why) {
  if (argv.empty()) return false;
  QProcess process;
  process.setProgram(Q(argv.front()));
  QStringList arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << Q(argv[i]);
  process.setArguments(arguments);
  process.setWorkingDirectory(QDir::homePath());
  process.setStandardInputFile(QProcess::nullDevice());
  // True means only that the program was started; it runs on independently and its exit code is
  // not seen here. The arguments go to it as a list, with no shell to split or expand them.
  if (process.startDetached()) return true;
  why = process.errorString().toStdString();
  return false;
}

std::optional<std::string> QtShell::AskRunText() {
  const std::optional<QString> text = prompts_().AskRunText();
  if (!text) return std::nullopt;
  return text->toStdString();
}

std::string QtShell::ShowSaveDialog(const std::string& filter, const std::string& title,
                                    const std::string& folder, const std::string& name) {
  return prompts_().SaveFileName(Q(title), QtFileFilter(filter), Q(folder), Q(name)).toStdString();
}

bool QtShell::ConfirmReplace(const std::string& path) { return prompts_().ConfirmReplace(Q(path)); }

bool QtShell::Confirm(const std::string& question) { return prompts_().Confirm(Q(question)); }

// The icon drawn into a box of the window's background colour, saved whole or not at all.
bool QtShell::SaveBitmap(const ArgbImage& picture, const std::string& path, std::string& why) {
  QImage box(kPictureSide, kPictureSide, QImage::Format_RGB32);
  // The format has no alpha channel, so transparent parts of the icon show this grey. A null icon
  // still yields a plain grey square.
  box.fill(QColor(0xC0, 0xC0, 0xC0));
  const QImage icon = ToQImage(picture);
  if (!icon.isNull()) {
    QPainter painter(&box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, kPictureSide, kPictureSide), icon);
  }
  QSaveFile file(Q(path));
  if (!file.open(QIODevice::WriteOnly)) {
    why = file.errorString().toStdString();
    return false;
  }
  // QSaveFile writes to a temporary file that replaces the target only in commit(). If the
  // encoding fails, commit() is not reached and a file already at the path stays as it was.
  if (!box.save(&file, "BMP") || !file.commit()) {
    why = file.errorString().toStdString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace tess
