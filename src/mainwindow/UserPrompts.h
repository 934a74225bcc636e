// What the main window asks of the user and of the desktop's opener: message boxes, the Run
// and Save dialogs, opening a link, the help viewer and the About box. Form1 uses the Qt
// dialogs (QtPrompts) unless a test gives it another.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tess {

class UserPrompts {
 public:
  enum class Icon { Information, Error };
  virtual ~UserPrompts() = default;
  // A message box titled "Tessellon95" with an OK button.
  virtual void Message(const QString& text, Icon icon) = 0;
  // The Run dialog: what the user typed, or nothing when cancelled.
  virtual std::optional<QString> AskRunText() = 0;
  // The Save dialog: the chosen path, empty when cancelled. It asks before replacing a file.
  virtual QString SaveFileName(const QString& title, const QString& filter, const QString& folder,
                               const QString& proposedName) = 0;
  // Replace `path`? Asked when the name the program saves under differs from the chosen one.
  virtual bool ConfirmReplace(const QString& path) = 0;
  // A Yes/No question titled "Tessellon95" with No the default button; true for Yes.
  virtual bool Confirm(const QString& question) = 0;
  // Opens a document, folder or URL with the desktop's opener; false when it cannot.
  virtual bool OpenUrl(const QString& url) = 0;
  // The help viewer on the file's contents or on its index.
  virtual void ShowHelp(const QString& helpFile, bool index) = 0;
  // The About box, modal or not.
  virtual void ShowAbout(bool modal) = 0;
};

}  // namespace tess
