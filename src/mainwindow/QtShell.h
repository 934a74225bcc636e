// The system commands' ShellPort over Qt: the main window's prompts for the dialogs and
// message boxes, QProcess for starting programs, QImage for the bitmap.
#pragma once

#include <functional>

#include "mainwindow/UserPrompts.h"
#include "operations/SystemCommands.h"

namespace tess {

class QtShell : public ShellPort {
 public:
  QtShell(std::function<UserPrompts&()> prompts, std::function<void()> closeMainWindow)
      : prompts_(std::move(prompts)), close_(std::move(closeMainWindow)) {}
  void ShowMessage(const std::string& text, bool error) override;
  bool Start(const std::vector<std::string>& argv, std::string& why) override;
  std::optional<std::string> AskRunText() override;
  std::string ShowSaveDialog(const std::string& filter, const std::string& title,
                             const std::string& folder, const std::string& name) override;
  bool ConfirmReplace(const std::string& path) override;
  bool Confirm(const std::string& question) override;
  bool SaveBitmap(const ArgbImage& picture, const std::string& path, std::string& why) override;
  void CloseMainWindow() override { close_(); }

 private:
  std::function<UserPrompts&()> prompts_;
  std::function<void()> close_;
};

// "Description|pattern|..." pairs as a Qt file-dialog filter; "*.*" matches every file.
QString QtFileFilter(const std::string& pairs);

}  // namespace tess
