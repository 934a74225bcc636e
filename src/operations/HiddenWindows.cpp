#include "operations/HiddenWindows.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "inventory/Translate.h"
#include "store/AtomicFile.h"

namespace tess {
namespace {

constexpr const char* kHeader = "Tessellon95 hidden windows";
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Tabs separate fields and newlines separate records, so neither may appear raw in a title. The
// backslash is doubled so that a title holding a backslash followed by a t does not come back with
// a tab.
std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The views point into the caller's text, which must outlive them. Empty fields count: two tabs in
// a row give an empty field between them, and an empty line gives one field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// The file's first kMaxFileBytes; nullopt when it is there but cannot be read as a regular
// file: a link, a FIFO, a folder, or a file the user may not read (opened without blocking,
// so a FIFO in its place cannot stop the start). A missing file reads as empty.
std::optional<std::string> ReadCapped(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
  struct stat st;
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.emplace(kMaxFileBytes, '\0');
    std::size_t got = 0;
    while (got < text->size()) {
      const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) text.reset();
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (text) text->resize(got);
  }
  ::close(fd);
  return text;
}

}  // namespace

std::string HiddenListText(const std::vector<HiddenRecord>& records) {
  std::string text = std::string(kHeader) + "\n";
  for (const HiddenRecord& r : records)
    text += std::to_string(r.handle) + "\t" + Escaped(r.className) + "\t" + Escaped(r.title) +
            "\t" + Escaped(r.itemText) + "\n";
  return text;
}

std::vector<HiddenRecord> ParseHiddenList(const std::string& text) {
  std::vector<HiddenRecord> records;
  std::string_view rest = text;
  while (!rest.empty() && static_cast<int>(records.size()) < kMaxHiddenRecords) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto f = Fields(line);
    // This also drops the heading, which has no tab and so is a single field.
    if (f.size() != 4) continue;
    Handle h = 0;
    const auto [p, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), h);
    // The number must fill the whole field: for "12x" from_chars stops at the x without an error,
    // and only the end pointer shows it.
    if (ec != std::errc() || p != f[0].data() + f[0].size() || h == 0) continue;
    // The file holds class, title and item text in that order, the record takes them in reverse.
    HiddenRecord r{h, Unescaped(f[3]), Unescaped(f[2]), Unescaped(f[1])};
    if (r.title.empty()) continue;  // an untitled window is never listed, so never hidden
    records.push_back(std::move(r));
  }
  return records;
}

std::optional<std::vector<HiddenRecord>> ReadHiddenList(const std::string& path) {
  const std::optional<std::string> text = ReadCapped(path);
  if (!text) return std::nullopt;
  return ParseHiddenList(*text);
}

HiddenWindows::HiddenWindows(Core& core, RestoreQuestion& question, std::string path)
    : core_(core), question_(question), path_(std::move(path)) {}

HiddenWindows::~HiddenWindows() {
  // The callback holds a pointer to this object, so it must not outlive it. The hook is cleared
  // only if this object has set it.
  if (keeping_) core_.lstHidden.SetOnChange(nullptr);
}

void HiddenWindows::KeepOnDisk() {
  keeping_ = true;
  core_.lstHidden.SetOnChange([this] { Save(); });
}

// Each window's record is made when it joins the list, while it still has the title and
// class it was hidden with; a record goes when its window leaves the list.
void HiddenWindows::Save() {
  if (path_.empty() || RefusedUnread()) return;
  std::map<Handle, HiddenRecord> kept;
  std::vector<HiddenRecord> records;
  for (const ListBoxItem& item : core_.lstHidden.Items()) {
    auto it = kept.find(item.data);
    if (it == kept.end()) {
      auto known = known_.find(item.data);
      HiddenRecord r;
      if (known != known_.end()) {
        r = known->second;
      } else {
        const WindowFacts f = core_.ws.QueryOne(item.data, kTitle | kClass);
        r = {item.data, item.text, f.title, f.className};
      }
      it = kept.emplace(item.data, r).first;
    }
    HiddenRecord line = it->second;
    line.itemText = item.text;
    records.push_back(std::move(line));
  }
  known_ = std::move(kept);
  bool saved = true;
  errno = 0;
  // Other programs' titles: the file is the user's alone. Whatever else sits at its path (a
  // folder, a link, a FIFO) is neither replaced nor removed.
  if (records.empty())
    saved = RemoveRegularFile(path_);
  else
    saved = ReplaceFileAtomically(path_, HiddenListText(records), nullptr, 0600);
  if (!saved)
    core_.log.LogError("SaveHiddenList Error: " + path_ + " ",
                       Failure{errno ? errno : 5, "the hidden windows could not be written"});
}

bool HiddenWindows::RefusedUnread() {
  if (!unreadable_) return false;
  if (!std::exchange(unreadLogged_, true))
    core_.log.LogError("SaveHiddenList Error: " + path_ + " ",
                       Failure{EACCES, "the file cannot be read as a list of hidden windows, not replaced"});
  return true;
}

void HiddenWindows::Forget() {
  core_.lstHidden.SetOnChange(nullptr);
  keeping_ = false;
  if (path_.empty() || RefusedUnread()) return;
  // Whatever is still listed was never offered (or the offer did not run): it is left too.
  std::map<Handle, HiddenRecord> candidates = atExit_;
  for (const ListBoxItem& item : core_.lstHidden.Items()) {
    auto known = known_.find(item.data);
    if (known != known_.end()) candidates.emplace(item.data, known->second);
  }
  known_.clear();
  std::vector<HiddenRecord> left;
  for (const auto& [h, r] : candidates)
    if (!refused_.count(h)) left.push_back(r);
  std::vector<Handle> handles;
  for (const HiddenRecord& r : left) handles.push_back(r.handle);
  const auto facts = core_.ws.Query(handles, kVisible | kClass);
  std::vector<HiddenRecord> keep;
  for (std::size_t i = 0; i < left.size() && i < facts.size(); ++i)
    if (facts[i].exists && !facts[i].visible &&
        (left[i].className.empty() || facts[i].className == left[i].className))
      keep.push_back(left[i]);
  const bool saved = keep.empty() ? RemoveRegularFile(path_)
                                  : ReplaceFileAtomically(path_, HiddenListText(keep), nullptr, 0600);
  if (!saved)
    core_.log.LogError("SaveHiddenList Error: " + path_ + " ",
                       Failure{errno ? errno : 5, "the hidden windows could not be written"});
}

template <typename Qualifies, typename Shown>
bool HiddenWindows::Offer(const std::vector<ListBoxItem>& items, Qualifies qualifies,
                          Shown shown) {
  answer_ = kAnswerNone;
  std::string title;
  try {
    for (const ListBoxItem& item : items) {
      title = item.text;
      if (!qualifies(item)) continue;
      const char* captions[] = {TESS_TRANSLATE_NOOP("tess::HiddenWindows", "&Yes"),
                                TESS_TRANSLATE_NOOP("tess::HiddenWindows", "Yes To &All"),
                                TESS_TRANSLATE_NOOP("tess::HiddenWindows", "&No"),
                                TESS_TRANSLATE_NOOP("tess::HiddenWindows", "&Cancel")};
      for (int i = 0; i < 4; ++i) question_.SetButtonCaption(i, Translated("tess::HiddenWindows", captions[i]));
      question_.SetCaption(Translated("tess::HiddenWindows", "Restore Windows on Exit"));
      question_.SetMessage(Fill(Translated("tess::HiddenWindows", "Do you want to restore %1?"), {title}));
      if (answer_ != kAnswerYesToAll) {
        const int clicked = question_.Ask();
        if (clicked >= kAnswerYes && clicked <= kAnswerCancel) answer_ = clicked;
      }
      switch (answer_) {
        case kAnswerYes:
        case kAnswerYesToAll:
          core_.ws.ShowWindow(item.data, ShowCommand::Show);
          shown(item);
          break;
        case kAnswerCancel:
          core_.ui.EnableAutoHideMenu(true);
          return false;
        case kAnswerNo:
          refused_.insert(item.data);
          break;
        default:
          break;
      }
    }
  } catch (const std::exception& e) {
    core_.log.LogError("RestoreAutoHide Error: " + title + " ", Failure::From(e));
    return true;
  }
  core_.ui.EnableAutoHideMenu(core_.lstHidden.Count() > 0);
  return true;
}

bool HiddenWindows::RestoreAutoHide() {
  ListBox& hidden = core_.lstHidden;
  if (hidden.Count() == 0) {
    core_.ui.EnableAutoHideMenu(false);
    return true;
  }
  // Taken from a copy, so an item removed on the way never makes the next one passed over.
  const std::vector<ListBoxItem> items = hidden.Items();
  atExit_.clear();
  refused_.clear();
  for (const ListBoxItem& item : items) {
    auto known = known_.find(item.data);
    atExit_[item.data] = known != known_.end() ? known->second : HiddenRecord{item.data, item.text, core_.ws.Title(item.data), core_.ws.ClassName(item.data)};
  }
  return Offer(
      items,
      [&](const ListBoxItem& item) {
        // A window gone since the last refresh is not asked about either, nor one whose id
        // now belongs to a window of another class.
        auto known = known_.find(item.data);
        return InItemData(std::to_string(item.data), core_.lstAll, &core_.log) &&
               core_.ws.IsWindow(item.data) && !core_.ws.IsVisible(item.data) &&
               (known == known_.end() || known->second.className.empty() ||
                core_.ws.ClassName(item.data) == known->second.className);
      },
      [&](const ListBoxItem& item) {
        for (int i = 0; i < hidden.Count(); ++i)
          if (hidden.Item(i).data == item.data && hidden.Item(i).text == item.text) {
            hidden.RemoveItem(i);
            break;
          }
      });
}

void HiddenWindows::OfferLeftOver() {
  if (path_.empty()) return;
  const std::optional<std::vector<HiddenRecord>> read = ReadHiddenList(path_);
  // What cannot be read is never replaced: the windows it names would be lost.
  unreadable_ = !read;
  const std::vector<HiddenRecord> records = read.value_or(std::vector<HiddenRecord>{});
  std::vector<Handle> handles;
  for (const HiddenRecord& r : records) handles.push_back(r.handle);
  const auto facts = core_.ws.Query(handles, kTitle | kClass | kVisible);
  const Handle own = core_.ui.MainWindowHandle();
  // Only a window that is still withdrawn and still what was recorded: ids are reused.
  auto same = [&](const HiddenRecord& r, const WindowFacts& f) {
    return f.exists && !f.visible && r.handle != own && f.title == r.title &&
           f.className == r.className;
  };
  std::vector<ListBoxItem> items;
  std::set<Handle> seen;
  for (std::size_t i = 0; i < records.size() && i < facts.size(); ++i)
    if (same(records[i], facts[i]) && seen.insert(records[i].handle).second) {
      items.push_back({records[i].itemText, records[i].handle});
      known_[records[i].handle] = records[i];
    }
  std::set<Handle> shownBack;
  Offer(
      items, [&](const ListBoxItem& item) { return !core_.ws.IsVisible(item.data); },
      [&](const ListBoxItem& item) { shownBack.insert(item.data); });
  for (const ListBoxItem& item : items)
    if (!shownBack.count(item.data) && !core_.ws.IsVisible(item.data))
      core_.lstHidden.AddItem(item.text, item.data);
  core_.ui.EnableAutoHideMenu(core_.lstHidden.Count() > 0);
  Save();
}

void ShowPickedWindow(WindowSystem& ws, Handle h) {
  ws.ShowWindow(h, ShowCommand::ShowNormal);
  ws.BringWindowToTop(h);
}

}  // namespace tess
