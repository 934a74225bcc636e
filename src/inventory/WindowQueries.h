// The read-only questions about other windows and about the machine. Stateless: each answer
// comes from the live desktop at the moment of the call. The routines that walk or act on
// other programs' windows trap their own failures and log "<Routine> Error: ".
#pragma once

#include <string>

#include "inventory/Core.h"

namespace tess {

// A picture box of a form: the icon routines draw into it.
class PictureBox {
 public:
  virtual ~PictureBox() = default;
  virtual void Clear() = 0;
  // Keeps the picture, repaints and makes the box visible.
  virtual void SetPicture(const ArgbImage& picture) = 0;
  // The default icon picture of the Window Properties dialog, shown when an icon fails.
  virtual ArgbImage DefaultPicture() const = 0;
};

// The four position boxes of the Window Properties dialog, the Preferences AutoPlace page and
// the AutoPlace Wizard.
class WindowPositionPort {
 public:
  virtual ~WindowPositionPort() = default;
  virtual void SetTxtLeft(const std::string& text) = 0;
  virtual void SetTxtTop(const std::string& text) = 0;
  virtual void SetTxtWidth(const std::string& text) = 0;
  virtual void SetTxtHeight(const std::string& text) = 0;
};

// What GetWindowDetails fills in the Window Properties dialog.
class WindowDetailsPort {
 public:
  virtual ~WindowDetailsPort() = default;
  virtual void SetLblTitle(const std::string& text) = 0;
  virtual void SetTxtClass(const std::string& text) = 0;
  virtual PictureBox& Picture1() = 0;
  virtual void SetTxtEXE(const std::string& text) = 0;
};

// The title as a 255-character buffer reads it: at most 254 bytes, cut at a character boundary.
std::string GetTitle(Core& core, Handle h);
// The class part of WM_CLASS, at most 99 bytes.
std::string GetClass(Core& core, Handle h);
// The owning program's executable; empty when unknown.
void GetPath(Core& core, Handle h, std::string& path);
// The handle, as decimal text, of the first window below the topmost whose title contains
// text (case included); "0" when none does.
std::string Get_Handle(Core& core, const std::string& text);
// Fills box with the titled windows of other programs that are visible (or not), the handle
// as each item's data.
void GetAllTasks(Core& core, ListBox& box, bool visible);
void GetWindowPosition(Core& core, Handle h, WindowPositionPort& dialog);
// For the window selected in lvMain.
void GetWindowDetails(Core& core, WindowDetailsPort& dialog);
// "width*height" of the screen in pixels.
std::string GetResolution(Core& core);
// The folder of the INI file, without a trailing slash; created when missing.
std::string GetWindowsDir();
void GetIconfromPath(Core& core, const std::string& path, PictureBox& box);
void GetIconPath(Core& core, Handle h, PictureBox& box, std::string& path);

}  // namespace tess
