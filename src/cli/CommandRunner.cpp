/*
 * Carries out a parsed request on the window system, the task list, the undo records and the
 * rules, and returns a status with output and error text. Run picks the handler by action. A
 * command on single windows goes through its argument, match and capability checks before the
 * first window is touched, then Perform acts on each match. Hide-all and minimise-all keep their
 * changed windows in placement sets, which Undo compares with the last window command. Rules can
 * be listed, exported, imported, applied or only previewed.
 */
#include "cli/CommandRunner.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "automation/Strings.h"
#include "cli/RulesFile.h"
#include "winsys/WindowLimits.h"

namespace tess::cli {

namespace {

// Both spellings of a command share one number. show, rename and move have no entry because
// Perform handles them itself.
const std::map<std::string, int>& CommandNumbers() {
  static const std::map<std::string, int> numbers = {
      {"top", kCmdOnTop},         {"bottom", kCmdAtBottom},     {"focus", kCmdSetFocus},
      {"restore", kCmdRestore},   {"hide", kCmdHide},           {"centre", kCmdCentre},
      {"center", kCmdCentre},     {"minimise", kCmdMinimise},   {"minimize", kCmdMinimise},
      {"maximise", kCmdMaximise}, {"maximize", kCmdMaximise},   {"close", kCmdClose}};
  return numbers;
}

// Succeeds only when the whole text is a number that fits an int, so "12px", " 12" and "+12" fail.
// After a failure `out` is not to be relied on: "12px" leaves 12 in it.
bool ToInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

Outcome Error(int status, const std::string& message) { return {status, "", "tessellon95: " + message + "\n"}; }

// What each command needs of the desktop, as the menus it stands for are gated; restore is
// left to the backend, which un-minimises where it cannot show a hidden window.
Capability Needed(const std::string& command) {
  static const std::map<std::string, Capability> needs = {
      {"top", Capability::OnTop},         {"bottom", Capability::Bottom},     {"focus", Capability::Focus},
      {"hide", Capability::HideShow},     {"show", Capability::HideShow},
      {"centre", Capability::MoveSize},   {"center", Capability::MoveSize},   {"move", Capability::MoveSize},
      {"minimise", Capability::Minimise}, {"minimize", Capability::Minimise}, {"maximise", Capability::Maximise},
      {"maximize", Capability::Maximise}, {"close", Capability::Close},       {"rename", Capability::Rename}};
  // A command without an entry, such as restore, asks for no more than Capability::List.
  auto it = needs.find(command);
  return it == needs.end() ? Capability::List : it->second;
}

// Empty when the desktop can do it; else the refusal, with the desktop's reason.
std::string Unavailable(const WindowSystem& ws, const std::string& command, Capability needed) {
  const CapabilitySet caps = ws.Capabilities();
  return caps.Has(needed) ? "" : command + ": " + caps.Reason(needed) + "; nothing was done";
}

std::string Quoted(const std::string& text) { return JsonString(text); }

}  // namespace

const std::vector<std::string>& WindowCommandNames() {
  static const std::vector<std::string> names = {"top",      "bottom",   "focus", "restore", "hide",
                                                 "show",     "centre",   "minimise", "maximise",
                                                 "close",    "rename",   "move"};
  return names;
}

// The name list leaves out center, minimize and maximize; the look into CommandNumbers accepts
// them as well.
bool IsWindowCommand(const std::string& name) {
  const auto& names = WindowCommandNames();
  return std::find(names.begin(), names.end(), name) != names.end() || CommandNumbers().count(name);
}

std::vector<ListedWindow> Matching(const std::vector<ListedWindow>& windows, const Match& match) {
  std::vector<ListedWindow> out;
  for (const auto& w : windows) {
    bool hit = false;
    switch (match.by) {
      case MatchBy::Handle: hit = w.handle == match.number; break;
      // The test for a positive pid comes before the cast, because a negative one would turn into
      // a huge unsigned number.
      case MatchBy::Pid: hit = w.pid > 0 && static_cast<unsigned long>(w.pid) == match.number; break;
      case MatchBy::Class: hit = w.className == match.text; break;
      // Equality is tried as well as the wildcard, so a title with a star in its middle can still
      // be named in full. "*Editor" and "Editor*" both match a title that contains Editor.
      case MatchBy::Title: hit = w.title == match.text || MatchWildcard(w.title, match.text); break;
      case MatchBy::None: break;
    }
    if (hit) out.push_back(w);
  }
  return out;
}

Outcome CommandRunner::Run(const Request& r, const std::string& content) {
  switch (r.action) {
    case Action::List: return List(r);
    case Action::Window: return Window(r);
    case Action::MinimiseAll: return AllCommandRun(AllCommand::MinimiseAll);
    case Action::HideAll: return AllCommandRun(AllCommand::HideAll);
    case Action::Undo: return Undo();
    case Action::RulesList: return RulesList();
    case Action::RulesApply: return RulesApply(r.dryRun);
    case Action::RulesExport: return {kDone, RuleSetText(ReadRuleSet(t_.core, t_.automation.rules)), ""};
    case Action::RulesImport: return RulesImport(content);
    // Not carried out here; it ends in the usage error below.
    case Action::ShowMainWindow: break;
  }
  return Error(kUsage, "nothing to run");
}

Outcome CommandRunner::List(const Request& r) {
  auto windows = ListWindows(t_.core.ws, t_.core.ownExecutable, r.which);
  return {kDone, r.json ? ListingJson(windows) : ListingText(windows), ""};
}

// Every refusal comes before the first change: arguments, then a missing match, then what the
// desktop can do, then the number of windows found.
Outcome CommandRunner::Window(const Request& r) {
  if (std::string problem = ArgumentsProblem(r.command, r.args); !problem.empty()) return Error(kUsage, problem);
  if (r.match.by == MatchBy::None) return Error(kUsage, r.command + " needs --handle, --title, --class or --pid");
  if (std::string refused = Unavailable(t_.core.ws, r.command, Needed(r.command)); !refused.empty())
    return Error(kRefused, refused);
  // Hidden windows are included, as show and restore could not find them otherwise.
  auto found = Matching(ListWindows(t_.core.ws, t_.core.ownExecutable, Which::All), r.match);
  if (found.empty()) return Error(kRefused, "no window matches");
  // Several matches need --all-matches. Without it, three matching windows give a usage error
  // followed by three indented lines with handle and title, and none of them is changed.
  if (found.size() > 1 && !r.allMatches) {
    Outcome o = Error(kUsage, std::to_string(found.size()) + " windows match; give --all-matches to act on all:");
    for (const auto& w : found) o.err += "  " + Describe(w) + "\n";
    return o;
  }
  for (const auto& w : found) Perform(r.command, r.args, w);
  return {};
}

// Relies on ArgumentsProblem having passed: rename reads args[0] unchecked, and move fills one
// slot of a four-number array for each argument.
void CommandRunner::Perform(const std::string& command, const std::vector<std::string>& args,
                            const ListedWindow& w) {
  WindowSystem& ws = t_.core.ws;
  if (auto it = CommandNumbers().find(command); it != CommandNumbers().end()) {
    t_.commands.RunOn(it->second, w.handle, w.title);
  } else if (command == "show") {
    ws.ShowWindow(w.handle, ShowCommand::Show);
    t_.tasks.RefreshTaskList();
  } else if (command == "rename") {
    ws.SetTitle(w.handle, args[0]);
    // The title from the listing is recorded as the old one beside the new one, so it must be
    // taken before the task list is refreshed.
    t_.commands.RecordUndo(kUndoRename, w.title, args[0], w.handle);
    t_.tasks.RefreshTaskList();
  } else if (command == "move") {
    // The size starts as the window's present one and only a third and fourth number replace it.
    // "move 10 20" on a 640 by 480 window gives 10, 20, 640, 480.
    int v[4] = {0, 0, w.rect.Width(), w.rect.Height()};
    for (size_t i = 0; i < args.size(); ++i) ToInt(args[i], v[i]);
    ws.MoveWindow(w.handle, v[0], v[1], v[2], v[3]);
  }
}

std::string ArgumentsProblem(const std::string& command, const std::vector<std::string>& args) {
  if (!IsWindowCommand(command)) return "unknown command \"" + command + "\"";
  if (command == "rename") return args.size() == 1 && !args[0].empty() ? "" : "rename needs one non-empty TEXT";
  if (command == "move") {
    // Position and size are taken in pairs, so one or three numbers are refused.
    if (args.size() != 2 && args.size() != 4) return "move needs X Y or X Y W H";
    for (size_t i = 0; i < args.size(); ++i) {
      int v = 0;
      // A number too large for an int fails here too and gets the same message.
      if (!ToInt(args[i], v)) return "move: \"" + args[i] + "\" is not a whole number";
      if (i >= 2 && v < kMinWindowSize) return "move: the width and height must be above 0";
      if (i < 2 && !PositionFits(v))
        return "move: X and Y must lie within " + std::to_string(kMinWindowPosition) + " and " +
               std::to_string(kMaxWindowPosition);
      if (i >= 2 && !SizeFits(v))
        return "move: the width and height must be at most " + std::to_string(kMaxWindowSize);
    }
    return "";
  }
  return args.empty() ? "" : command + " takes no TEXT or numbers";
}

// As the menu item does: a second run would forget the windows the first one changed, so
// while one is in effect only its undo runs. The menus then offer the undo.
Outcome CommandRunner::AllCommandRun(AllCommand which) {
  AllWindows& all = t_.allWindows;
  const bool hide = which == AllCommand::HideAll;
  const std::string command = hide ? "hide-all" : "minimise-all";
  if (std::string refused = Unavailable(t_.core.ws, command, hide ? Capability::HideShow : Capability::Minimise);
      !refused.empty())
    return Error(kRefused, refused);
  if (all.Set(which).Count() > 0)
    return Error(kRefused, command + " is in effect already: \"undo\" puts its windows back first");
  // Windows opened since the last refresh enter the task list before the command runs.
  t_.tasks.RefreshTaskList();
  hide ? all.HideAll() : all.MinimiseAll();
  all.CaptionItemsFromCount(which);
  return {};
}

// Whichever was given last of the window command's undo and the Hide All or Minimise All
// still in effect.
Outcome CommandRunner::Undo() {
  // The latest change is found by step number, starting from the window command's step if there is
  // one. With a window command at step 5, Hide All at 7 and Minimise All at 3, Hide All wins since
  // 7 is above 5, and Minimise All is passed over since 3 is not above 7. An empty set is skipped.
  // While no candidate has been found, the step is not compared, so a set at step 0 can still be
  // chosen.
  const bool windowCommand = t_.commands.Undo().code != kUndoNothing;
  std::optional<AllCommand> all;
  std::uint64_t latest = windowCommand ? t_.commands.UndoStep() : 0;
  for (AllCommand which : {AllCommand::HideAll, AllCommand::MinimiseAll}) {
    const PlacementSet& set = t_.allWindows.Set(which);
    if (set.Count() == 0 || ((windowCommand || all) && set.Step() <= latest)) continue;
    all = which;
    latest = set.Step();
  }
  if (all) {
    t_.allWindows.RestoreAll(*all);
    t_.allWindows.CaptionItemsFromCount(*all);
    return {};
  }
  // Reached only when neither set is newer than the window command, or when there is nothing at
  // all.
  if (!windowCommand) return Error(kRefused, "nothing to undo");
  t_.commands.UndoLastCommand();
  return {};
}

Outcome CommandRunner::RulesList() {
  Outcome o;
  const RuleSet set = ReadRuleSet(t_.core, t_.automation.rules);
  // A number outside the caption list is printed as it is, so a stored -1 shows as "-1" instead of
  // reading outside the array.
  auto caption = [](auto captions, int i) {
    return i >= 0 && i < static_cast<int>(captions.size()) ? std::string(captions[i]) : std::to_string(i);
  };
  for (const auto& e : set.rules) {
    // Each rule is one line of ten tab-separated fields with the name last. The stored texts pass
    // through ListingField, so a tab or line break in a name cannot shift the columns.
    o.out += "rule\t" + std::string(e.IsClassRule() ? "class" : "title") + '\t' + caption(kStateCaptions, e.state) +
             '\t' + caption(kVisibleCaptions, e.visibility) + '\t' + caption(kToppedCaptions, e.topped) + '\t' +
             ListingField(e.left) + '\t' + ListingField(e.top) + '\t' + ListingField(e.width) + '\t' +
             ListingField(e.height) + '\t' + ListingField(e.name) + '\n';
  }
  for (const auto& [word, values] : {std::pair{"minimise-all", &set.minimise}, std::pair{"hide-all", &set.hide}}) {
    for (const auto& value : *values) {
      // An entry of a kind other than kKindClass is listed as a title.
      const DisableEntry e = ParseDisableEntry(value);
      o.out += std::string("exclude\t") + word + '\t' + (e.kind == kKindClass ? "class" : "title") + '\t' + ListingField(e.text) + '\n';
    }
  }
  return o;
}

Outcome CommandRunner::RulesApply(bool dryRun) {
  // The refresh serves both ways on: PreviewRules walks the list of windows as it stands. The
  // preview returns before the check for stopped automation, so it works while rules are not
  // acting.
  t_.tasks.RefreshTaskList();
  if (dryRun) return {kDone, PreviewRules(), ""};
  // The running copy's exit began or was cancelled: its rules act again once its timers start
  // (a switch double-clicked, the window back from the tray).
  if (t_.core.automationStopped)
    return Error(kRefused, "the running copy's AutoPlace is stopped since its exit was asked; nothing was done");
  t_.automation.engine.RunAutoPlace();
  return {};
}

Outcome CommandRunner::RulesImport(const std::string& content) {
  RuleSet set;
  RulesFileError error;
  // The whole text is parsed into a local set before anything is written, so a faulty line leaves
  // the stored rules alone. An error.line of 0 means there is no line to name.
  if (!ParseRuleSet(content, set, error))
    return Error(kRefused, (error.line ? "line " + std::to_string(error.line) + ": " : std::string()) +
                               error.message + "; nothing was changed");
  // The results are told apart for the user: after Refused the earlier rules still stand, while
  // the last case may have lost some of them.
  const RulesWrite written = WriteRuleSet(t_.core, t_.automation.rules, set);
  if (written == RulesWrite::Saved) return {};
  if (written == RulesWrite::Refused)
    return Error(kRefused, "the settings files cannot be written: the rules were not saved and are as they were");
  return Error(kRefused, "the settings files cannot be written: the rules were not saved, and some of those before "
                         "may be lost (the error log names the file)");
}

// What one pass would do, rule by rule, as the engine decides it; nothing is changed.
std::string CommandRunner::PreviewRules() {
  Core& core = t_.core;
  AutoPlaceRules& rules = t_.automation.rules;
  // Loaded before the loop because class rules are checked against AutoPlaceNames below.
  rules.LoadAutoPlaceLists();
  std::vector<Handle> handles;
  for (const auto& item : core.lstAll.Items()) handles.push_back(item.data);
  std::map<Handle, WindowFacts> facts;
  // One query covers all windows and the answers are keyed by handle. For a handle without an
  // answer, the lookup by [] in the loop adds a default entry, so the reference stays valid.
  for (auto& f : core.ws.Query(handles, kClass | kVisible | kRect)) facts.emplace(f.handle, std::move(f));
  const bool autoHide = core.settings.Upper(Setting::AutoHide) == "ON";
  const bool autoTop = core.settings.Upper(Setting::AutoTop) == "ON";
  std::string out;
  const int n = rules.StoredCount();
  for (int k = 1; k <= n; ++k) {
    const std::string name = rules.StoredName(k);
    if (name.empty()) continue;
    const AutoPlaceEntry e = rules.ReadEntry(name);
    // A close rule is not treated as hiding, even when its entry also says hidden.
    const bool hide = e.state != kStateClose && autoHide && e.IsHidden();
    const std::string head = "rule " + Quoted(name) + ": ";
    int acted = 0;
    for (const auto& item : core.lstAll.Items()) {
      const WindowFacts& f = facts[item.data];
      // A class rule passes over a window whose title is found in AutoPlaceNames, leaving it to
      // the rule for that title. A title rule needs an equal title or a wildcard match.
      const bool match = e.IsClassRule() ? f.className == name && !InList(item.text, rules.AutoPlaceNames(), &core.log)
                                         : item.text == name || MatchWildcard(item.text, name);
      // Windows that are not visible matter to close rules only.
      if (!match || (e.state != kStateClose && !f.visible)) continue;
      std::string what;
      // The first case that holds wins: close before hide, hide before the other states. A rule
      // for the normal state moves the window only when at least one of its four fields has text.
      if (e.state == kStateClose) what = "close";
      else if (hide) what = "hide";
      else if (e.state == kStateMinimised) what = "minimise";
      else if (e.state == kStateMaximised) what = "maximise";
      else if (e.state == kStateNormal && !(e.left + e.top + e.width + e.height).empty()) {
        // An empty field stands for the window's present value, and text that cannot be read as a
        // number falls back to it too. With left "100" and the other fields empty, a 640 by 480
        // window at 30,40 gives "move to 100,40 640x480", as long as the clamping leaves these
        // numbers alone.
        auto field = [](const std::string& text, int current, int (*clamped)(long long)) {
          try {
            return clamped(text.empty() ? current : WholeNumber(text));
          } catch (const std::exception&) {
            return current;
          }
        };
        what = "move to " + std::to_string(field(e.left, f.rect.left, ClampedPosition)) + "," +
               std::to_string(field(e.top, f.rect.top, ClampedPosition)) + " " +
               std::to_string(field(e.width, f.rect.Width(), ClampedSize)) + "x" +
               std::to_string(field(e.height, f.rect.Height(), ClampedSize));
      }
      // Topmost comes on top of a move or a change of state, or stands alone. It applies to title
      // rules with AutoTop on, and not to a window the engine has already made topmost.
      if (!hide && e.state != kStateClose && !e.IsClassRule() && autoTop && e.IsTopped() &&
          !t_.automation.engine.IsAutoTopped(item.data))
        what += what.empty() ? "make topmost" : ", make topmost";
      if (what.empty()) what = "leave as it is";
      out += head + what + ": " + std::to_string(item.data) + " " + Quoted(item.text) + "\n";
      ++acted;
    }
    // A rule that matched nothing still gets a line, so every named rule shows up in the preview.
    if (!acted) out += head + "no window\n";
  }
  return out;
}

}  // namespace tess::cli
