// The windows AutoPlace hid (lstHidden): offered back one by one when the program ends
// (RestoreAutoHide), kept in a file beside the settings so that a run that ended without
// offering them (a crash, a kill, a lost display) does not lose them, and offered back at the
// next start. Also ShowPickedWindow, the shrink box list's pick.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "inventory/Core.h"

namespace tess {

// The question dialog frmYesAllNoCancel as the core sees it. Buttons 0..3.
class RestoreQuestion {
 public:
  virtual ~RestoreQuestion() = default;
  // The caption; the button is shown only when the caption is not empty.
  virtual void SetButtonCaption(int index, const std::string& caption) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetMessage(const std::string& text) = 0;
  // Shows the dialog modally: the index of the button clicked, -1 when closed without one.
  virtual int Ask() = 0;
};

// The answers of the unload's question.
enum : int { kAnswerNone = -1, kAnswerYes = 0, kAnswerYesToAll = 1, kAnswerNo = 2, kAnswerCancel = 3 };

// One hidden window as the file keeps it: the list item and what the window was.
struct HiddenRecord {
  Handle handle = 0;
  std::string itemText;   // lstHidden's text: the rule name or the window title
  std::string title;      // the window's title when it was hidden
  std::string className;  // and its class
  friend bool operator==(const HiddenRecord&, const HiddenRecord&) = default;
};

// "hidden.lst": one record a line, fields separated by tabs, \\ \t \n \r escaped.
std::string HiddenListText(const std::vector<HiddenRecord>& records);
// Reads what makes sense: lines that do not parse are passed over; at most kMaxHiddenRecords.
std::vector<HiddenRecord> ParseHiddenList(const std::string& text);
inline constexpr int kMaxHiddenRecords = 4096;
// The records of the file at `path`, none when it is missing; nullopt when it is there but
// cannot be read as a regular file (a link, a FIFO, a file the user may not read; never
// waited on): it must not be replaced.
std::optional<std::vector<HiddenRecord>> ReadHiddenList(const std::string& path);

class HiddenWindows {
 public:
  // path: the file beside the settings; empty keeps nothing on disk.
  HiddenWindows(Core& core, RestoreQuestion& question, std::string path);
  ~HiddenWindows();

  // From now on every change of lstHidden is written to the file.
  void KeepOnDisk();
  // The unload's question. False when the user answered Cancel (ExitCancelled).
  bool RestoreAutoHide();
  // At start, before the main window opens: the windows a previous run hid and never offered
  // back, that still exist withdrawn with the title and class recorded, are offered with the
  // same question. What is not shown joins lstHidden (and is offered again at exit).
  void OfferLeftOver();
  // The program ends normally after RestoreAutoHide. The file goes only when every window it
  // held was shown or refused; a window still hidden that was not refused (never asked, or
  // hidden again meanwhile) stays in it for the next start.
  void Forget();

 private:
  template <typename Qualifies, typename Shown>
  bool Offer(const std::vector<ListBoxItem>& items, Qualifies qualifies, Shown shown);
  void Save();
  // True, logged once, when the file the start found could not be read: it stays as it is.
  bool RefusedUnread();

  Core& core_;
  RestoreQuestion& question_;
  std::string path_;
  int answer_ = kAnswerNone;
  bool keeping_ = false;
  bool unreadable_ = false;
  bool unreadLogged_ = false;
  std::map<Handle, HiddenRecord> known_;  // what each hidden window was when it was hidden
  std::map<Handle, HiddenRecord> atExit_;  // the records when the exit question began
  std::set<Handle> refused_;               // answered No at that question
};

// frmList's pick: the very window chosen comes up, shown normally and on top.
void ShowPickedWindow(WindowSystem& ws, Handle h);

}  // namespace tess
