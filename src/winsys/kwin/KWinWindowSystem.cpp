/*
 * Drives KWin's windows through a script that runs inside KWin and talks back over the session
 * bus. Start offers a bus object and loads the script; the script then reports window facts, which
 * Apply files in windows_ and passes to feed_, and polls for commands, which Run queues and
 * AnswerPoll sends. Nothing runs in the background: bus traffic is handled only while Pump,
 * WaitUntil or a bus call runs. Queries read the last reported facts, and commands wait for
 * doneSeq_ to show that the script has run them. Once lost_ is set, the link stays dead.
 */
#include "winsys/kwin/KWinWindowSystem.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "winsys/TextMarks.h"
#include "winsys/WindowLimits.h"
#include "winsys/x11/Process.h"

namespace tess {

namespace {

// Turns a condition into a flag bit, so that state masks can be built by or-ing the results.
unsigned If(bool on, unsigned flag) { return on ? flag : 0u; }

using Clock = std::chrono::steady_clock;
constexpr const char* kKWin = "org.kde.KWin";
// HandlePing compares this with the age of the held poll, so a poll is let go at the first ping
// after ten seconds, not exactly at ten.
constexpr auto kPollRefresh = std::chrono::seconds(10);

// An unset variable reads as empty, because a std::string must not be built from a null pointer.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// sd-bus calls return a negative errno, so without a message from the peer a result of -113 reads
// "error 113".
std::string BusError(const sd_bus_error& e, int r) {
  if (e.message) return e.message;
  return "error " + std::to_string(-r);
}

// The plugin name: this process and its how-many-th link, so that a test (or the user) can
// tell which script belongs to which program.
std::string NextPluginName() {
  // The count outlives each link object, so a second connection in process 4711 ends in "_4711_2"
  // and cannot clash with the first. A relink does not come here; it keeps its name.
  static int links = 0;
  return "tessellon95_link_" + std::to_string(getpid()) + "_" + std::to_string(++links);
}

// Writes the whole text to a new file that only this user can read. False means the text may be
// missing or cut short; a partial file is left for the caller to remove.
bool WriteFileExclusive(const std::string& path, const std::string& text) {
  ::unlink(path.c_str());
  // A leftover from an earlier run was unlinked just before, so O_EXCL fails only if something
  // stands at the path again. It also refuses a symbolic link there.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take only part of the text, so the loop goes on from the count already written; an
    // error or a write of nothing gives up.
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // A delayed write error can surface at close, so its result counts too.
  return ::close(fd) == 0;
}

// A 32 by 32 square of one opaque grey: the top byte of each pixel, 0xFF, is the alpha.
ArgbImage GreyIcon() {
  ArgbImage image{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFFC0C0C0u)};
  return image;
}

}  // namespace

// Plain functions that sd-bus can call, each turning its void pointer back into the link object.
// Calls on the object pass through Self before a handler runs; the signal callback does not, as it
// comes from the bus itself.
struct KWinLinkThunks {
  static KWinWindowSystem* Self(sd_bus_message* m, void* self) {
    auto* ws = static_cast<KWinWindowSystem*>(self);
    // The bus fills in the sender as a unique name, which is why Start stores KWin's unique name
    // and not org.kde.KWin.
    const char* sender = sd_bus_message_get_sender(m);
    // Only KWin itself may feed the list or take commands.
    if (!sender || ws->kwinOwner_ != sender) return nullptr;
    return ws;
  }
  static int Refuse(sd_bus_error* err) {
    // Returns a negative errno, which sd-bus turns into the error reply to the caller.
    return sd_bus_error_set(err, SD_BUS_ERROR_ACCESS_DENIED, "only KWin may call this object");
  }
  static int Report(sd_bus_message* m, void* self, sd_bus_error* err) {
    auto* ws = Self(m, self);
    return ws ? ws->HandleReport(m) : Refuse(err);
  }
  static int Poll(sd_bus_message* m, void* self, sd_bus_error* err) {
    auto* ws = Self(m, self);
    return ws ? ws->HandlePoll(m) : Refuse(err);
  }
  static int Ping(sd_bus_message* m, void* self, sd_bus_error* err) {
    auto* ws = Self(m, self);
    return ws ? ws->HandlePing(m) : Refuse(err);
  }
  static int OwnerChanged(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* ws = static_cast<KWinWindowSystem*>(self);
    const char *name = nullptr, *from = nullptr, *to = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &from, &to) < 0) return 0;
    // The new owner is empty when KWin leaves the bus and another unique name when it restarts.
    // Either way the loaded script is gone, so the link counts as lost and is not moved to the new
    // owner.
    if (name && std::string(name) == kKWin && to && ws->kwinOwner_ != to) ws->lost_ = true;
    return 0;
  }
  // The unprivileged flag keeps sd-bus from turning callers away by its own rule, which leaves the
  // decision to Self. Poll takes and returns a string, Ping returns a boolean.
  static constexpr sd_bus_vtable kVtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Report", "s", "", Report, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Poll", "s", "s", Poll, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Ping", "", "b", Ping, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};
};

// Asks over a short-lived connection of its own whether KWin's name is taken. No bus, a failed
// call and an unowned name all give false.
bool KWinWindowSystem::OnSessionBus() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  // An int and not a bool, because sd-bus writes a full int for the type "b".
  int owned = 0;
  sd_bus_message* reply = nullptr;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s", kKWin) >= 0)
    sd_bus_message_read(reply, "b", &owned);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return owned != 0;
}

// Returns a link that has already had its first report, or null with the reason in `why` if that
// is given.
std::unique_ptr<KWinWindowSystem> KWinWindowSystem::Connect(const Options& options,
                                                            std::string* why) {
  sd_bus* bus = nullptr;
  int r = 0;
  if (options.busAddress.empty()) {
    r = sd_bus_open_user(&bus);
  } else {
    // A given address needs the connection built by hand. It must be marked as a bus client before
    // the start, or it would not say hello to the bus and would get no unique name.
    r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, options.busAddress.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
  }
  if (r < 0) {
    if (bus) sd_bus_unref(bus);
    if (why) *why = "cannot reach the session bus (error " + std::to_string(-r) + ")";
    return nullptr;
  }
  // From here the object owns the connection, so when Start fails the destructor clears up
  // whatever had been set up: script, file, slots and bus.
  std::unique_ptr<KWinWindowSystem> ws(new KWinWindowSystem(bus, options));
  if (!ws->Start(why)) return nullptr;
  return ws;
}

KWinWindowSystem::KWinWindowSystem(sd_bus* bus, Options options)
    : bus_(bus), options_(std::move(options)) {}

// The order matters: learn who KWin is, offer the object, write the script, then load it. The
// script may call back as soon as it runs, and Self would refuse it if kwinOwner_ were not yet
// known.
bool KWinWindowSystem::Start(std::string* why) {
  sd_bus_error err = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "GetNameOwner", &err, &reply, "s", kKWin);
  const char* owner = nullptr;
  if (r >= 0) r = sd_bus_message_read(reply, "s", &owner);
  // Copied before the reply is released, because `owner` points into that message.
  if (r >= 0 && owner) kwinOwner_ = owner;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&err);
  if (kwinOwner_.empty()) {
    if (why) *why = "KWin is not on the session bus";
    return false;
  }
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus_, &unique) < 0 || !unique) {
    if (why) *why = "the session bus gave no name";
    return false;
  }
  plugin_ = NextPluginName();
  sd_bus_match_signal(bus_, &ownerSlot_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "NameOwnerChanged", KWinLinkThunks::OwnerChanged,
                      this);
  r = sd_bus_add_object_vtable(bus_, &objectSlot_, kwin::kLinkPath, kwin::kLinkInterface,
                               KWinLinkThunks::kVtable, this);
  if (r < 0) {
    if (why) *why = "cannot offer the link object on the bus";
    return false;
  }
  unique_ = unique;
  // Silence is measured from this moment until the first real ping arrives.
  lastPing_ = Clock::now();
  kwin::LinkSettings settings{unique_, plugin_, options_.pingMs, options_.lostMs, 20000};
  std::string dir = options_.scriptDir;
  if (dir.empty()) dir = Env("XDG_RUNTIME_DIR");
  // KWin is another process and opens the file by this path, so a relative directory would be
  // looked up from the wrong place.
  if (dir.empty() || dir[0] != '/') dir = "/tmp";
  // Set before the write, so that the destructor also removes a file that was only partly written.
  scriptPath_ = dir + "/" + plugin_ + ".js";
  if (!WriteFileExclusive(scriptPath_, kwin::ScriptText(settings))) {
    if (why) *why = "cannot write the KWin script to " + scriptPath_;
    return false;
  }
  if (!LoadScript(why)) return false;
  // Loading only proves that KWin took the file; the first report proves that the script runs and
  // can reach this object.
  if (!WaitUntil([this] { return reported_; }, options_.startTimeout)) {
    if (why) *why = "KWin did not run the link script";
    return false;
  }
  return true;
}

// Loads and starts the script file at scriptPath_. Both Start and RelinkIfSilent use it, the
// latter after writing the file again.
bool KWinWindowSystem::LoadScript(std::string* why) {
  sd_bus_error err = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // A KWin that is still starting owns its name before it offers /Scripting.
  const auto until = Clock::now() + options_.startTimeout;
  int r = 0;
  for (;;) {
    r = sd_bus_call_method(bus_, kKWin, "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                           &err, &reply, "ss", scriptPath_.c_str(), plugin_.c_str());
    // Only the error for a missing object is worth another try; success, any other error or a
    // passed deadline ends the loop.
    if (r >= 0 || !sd_bus_error_has_name(&err, SD_BUS_ERROR_UNKNOWN_OBJECT) ||
        Clock::now() > until)
      break;
    // Clears the error as well as freeing it, so the next call can fill it again.
    sd_bus_error_free(&err);
    // A condition that never holds makes this a pause of 100 ms that still handles bus traffic.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
  }
  int32_t id = -1;
  if (r >= 0) r = sd_bus_message_read(reply, "i", &id);
  sd_bus_message_unref(reply);
  // A call that succeeds but hands back a negative id counts as a refusal too.
  if (r < 0 || id < 0) {
    if (why) *why = "KWin refused the link script: " + (r < 0 ? BusError(err, r) : "no id");
    sd_bus_error_free(&err);
    return false;
  }
  // Set before the start call, so that a script which loaded but would not start is still unloaded
  // later.
  scriptLoaded_ = true;
  r = sd_bus_call_method(bus_, kKWin, "/Scripting", "org.kde.kwin.Scripting", "start", &err,
                         nullptr, "");
  if (r < 0 && why) *why = "KWin did not start the link script: " + BusError(err, r);
  sd_bus_error_free(&err);
  return r >= 0;
}

void KWinWindowSystem::UnloadScript() {
  if (!scriptLoaded_) return;
  // Cleared first, so the script is asked to unload once at most per load. The answer is ignored,
  // since the script may have unloaded itself already.
  scriptLoaded_ = false;
  sd_bus_call_method(bus_, kKWin, "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                     nullptr, nullptr, "s", plugin_.c_str());
}

KWinWindowSystem::~KWinWindowSystem() {
  // Only a script that has reported can act on a stop, and a lost link has nobody to send it to.
  // Otherwise the wait below would run out for nothing.
  if (scriptLoaded_ && !lost_ && reported_) {
    // The script gives back the windows it hid to the taskbar, then unloads itself.
    kwin::LinkCommand stop{nextSeq_++, "stop", "", false, {}};
    queued_.push_back(stop);
    // Goes out at once if a poll is held; if not, HandlePoll sends it when the next poll comes in
    // during the wait.
    AnswerPoll();
    WaitUntil([&] { return doneSeq_ >= stop.seq; }, std::chrono::milliseconds(1000));
  }
  if (!lost_) UnloadScript();
  if (heldPoll_) {
    sd_bus_reply_method_return(heldPoll_, "s", "[]");
    sd_bus_message_unref(heldPoll_);
  }
  if (!scriptPath_.empty()) ::unlink(scriptPath_.c_str());
  sd_bus_slot_unref(objectSlot_);
  sd_bus_slot_unref(ownerSlot_);
  sd_bus_flush_close_unref(bus_);
}

// ---- The link -----------------------------------------------------------------------------

int KWinWindowSystem::HandleReport(sd_bus_message* m) {
  const char* text = nullptr;
  // Text that does not parse is dropped and still gets the empty reply, so the script cannot tell
  // from the answer.
  if (sd_bus_message_read(m, "s", &text) >= 0 && text)
    if (auto report = kwin::ParseReport(text)) Apply(*report);
  return sd_bus_reply_method_return(m, "");
}

// Keeps the script's call open until there is a command to give it, because KWin's script asks and
// cannot be called. At most one poll is held: an older one is answered with an empty list before
// the new one takes its place.
int KWinWindowSystem::HandlePoll(sd_bus_message* m) {
  if (heldPoll_) {
    sd_bus_reply_method_return(heldPoll_, "s", "[]");
    sd_bus_message_unref(heldPoll_);
  }
  // The reference keeps the message alive after this handler returns, so it can be answered later.
  heldPoll_ = sd_bus_message_ref(m);
  heldSince_ = Clock::now();
  AnswerPoll();
  // Tells sd-bus that the call is taken, though no reply may have gone out yet; with 0 it would go
  // on looking for a handler.
  return 1;
}

int KWinWindowSystem::HandlePing(sd_bus_message* m) {
  lastPing_ = Clock::now();
  // A poll held too long would time out inside KWin: answer it empty so the script polls anew.
  if (heldPoll_ && Clock::now() - heldSince_ > kPollRefresh) {
    sd_bus_reply_method_return(heldPoll_, "s", "[]");
    // The unref returns null, which also marks that no poll is held.
    heldPoll_ = sd_bus_message_unref(heldPoll_);
  }
  return sd_bus_reply_method_return(m, "b", 1);
}

// Sends the whole queue as the reply to the held poll. It does nothing unless both a poll and a
// command are there, so it may be called whenever either arrives.
void KWinWindowSystem::AnswerPoll() {
  if (!heldPoll_ || queued_.empty()) return;
  std::string text = kwin::CommandsJson(queued_);
  queued_.clear();
  sd_bus_reply_method_return(heldPoll_, "s", text.c_str());
  heldPoll_ = sd_bus_message_unref(heldPoll_);
  sd_bus_flush(bus_);
}

namespace {
// The fields of a window's facts that differ between two reports of it.
unsigned FieldsThatDiffer(const kwin::LinkWindow& a, const kwin::LinkWindow& b) {
  // A change of state can also change the frame, so it is told as both kVisible and kRect. A
  // change in stacking is left out here, as Apply passes it on separately.
  const bool states = a.minimised != b.minimised || a.maxMode != b.maxMode || a.above != b.above ||
                      a.below != b.below || a.fullScreen != b.fullScreen || a.hidden != b.hidden ||
                      a.desktop != b.desktop || a.shaded != b.shaded;
  return (a.title != b.title ? kTitle : 0u) | (a.className != b.className ? kClass : 0u) |
         (states ? kVisible | kRect : 0u) | (a.rect != b.rect ? kRect : 0u) | (a.pid != b.pid ? kPid | kPath : 0u);
}
}  // namespace

// Merges one report into windows_ and tells feed_ what is new. A window keeps its handle as long
// as its id stays in the map, even across a relink.
void KWinWindowSystem::Apply(const kwin::LinkReport& report) {
  if (report.screen.Width() > 0) screen_ = report.screen;
  desktops_ = static_cast<std::uint32_t>(report.desktops);
  current_ = static_cast<std::uint32_t>(report.current);
  active_ = report.active;
  // Never goes back, so a lower count from a freshly loaded script cannot undo what RelinkIfSilent
  // wrote off as done.
  doneSeq_ = std::max(doneSeq_, report.done);
  std::map<std::string, bool> named;
  for (const auto& w : report.windows) {
    named[w.id] = true;
    auto it = windows_.find(w.id);
    if (it == windows_.end()) {
      Entry e{nextHandle_++, w, {}, false};
      it = windows_.emplace(w.id, e).first;
      feed_.Appeared(e.handle);
    } else if (!(it->second.facts == w)) {
      // A reference into the entry, so both comparisons must be made before the new facts
      // overwrite it below.
      const auto& old = it->second.facts;
      bool renamed = old.title != w.title || old.className != w.className;
      if (renamed) feed_.Renamed(it->second.handle);
      feed_.Changed(it->second.handle, old.stack != w.stack || old.hidden != w.hidden, FieldsThatDiffer(old, w));
      it->second.facts = w;
    }
    // Off the shown desktop a client has not drawn a size asked of it: its frame is no news.
    const bool shown = w.desktop < 0 || w.desktop == report.current;
    // Only a plain window's frame is its normal rectangle. If one of 800 by 600 is maximised, the
    // next report has maxMode 3 and `normal` stays 800 by 600. A frame on a desktop not shown is
    // taken only when nothing better is known.
    if (!w.minimised && !w.hidden && w.maxMode == 0 && !w.fullScreen && !w.shaded &&
        (shown || !it->second.normalKnown)) {
      it->second.normal = w.rect;
      it->second.normalKnown = true;
    }
  }
  // Tells the feed while the handle can still be read, then returns the next iterator, which the
  // sweep below needs to go on after an erase.
  auto drop = [&](auto it) {
    feed_.Changed(it->second.handle, true);
    return windows_.erase(it);
  };
  for (const auto& id : report.gone)
    if (auto it = windows_.find(id); it != windows_.end()) drop(it);
  // Only a full report proves anything by leaving a window out; a partial one names its losses in
  // `gone`.
  if (report.full)
    for (auto it = windows_.begin(); it != windows_.end();)
      it = named.count(it->first) ? std::next(it) : drop(it);
  reported_ = true;
}

// Handles everything that has arrived and returns without waiting. Apply may run in here and erase
// entries, so an Entry pointer from before a Pump must be looked up again.
void KWinWindowSystem::Pump() {
  if (lost_) return;
  for (;;) {
    int r = sd_bus_process(bus_, nullptr);
    if (r < 0) {
      lost_ = true;
      return;
    }
    if (r == 0) break;
  }
  RelinkIfSilent();
}

// Loads the script anew when its pings stop while KWin still owns its name.
void KWinWindowSystem::RelinkIfSilent() {
  // With a ping every 2000 ms and lostMs at 5000, the limit is 6000 ms: three missed pings, though
  // lostMs is the floor.
  const auto silence = std::chrono::milliseconds(std::max(3 * options_.pingMs, options_.lostMs));
  if (relinking_ || !reported_ || Clock::now() - lastPing_ < silence) return;
  // LoadScript can wait, and waiting pumps, which leads back here; the flag stops a second relink
  // inside the first.
  relinking_ = true;
  UnloadScript();
  // Dropped without an answer, as the script that asked has been unloaded.
  if (heldPoll_) heldPoll_ = sd_bus_message_unref(heldPoll_);
  queued_.clear();
  // The commands given so far went with the old script. Counting them as done ends a Run that
  // still waits for one, instead of letting it sit out its timeout.
  doneSeq_ = nextSeq_ - 1;
  lastPing_ = Clock::now();
  std::string why;
  if (WriteFileExclusive(scriptPath_, kwin::ScriptText({unique_, plugin_, options_.pingMs,
                                                         options_.lostMs, 20000})))
    LoadScript(&why);
  relinking_ = false;
}

// Handles traffic until the condition holds, the link is lost or the time is up. The condition is
// tested after each Pump and before the other two, so one that already holds succeeds even with a
// zero timeout.
bool KWinWindowSystem::WaitUntil(const std::function<bool()>& pred,
                                 std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    Pump();
    if (pred()) return true;
    if (lost_) return false;
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    // Sleeps until the bus has traffic or the time left has passed; either way the loop tests
    // again.
    if (sd_bus_wait(bus_, static_cast<uint64_t>(left.count())) < 0) lost_ = true;
  }
}

// The script knows windows by id and not by handle. False means that the window is gone, the link
// is lost or the script did not finish in time.
bool KWinWindowSystem::Command(const std::string& op, Handle h, bool on, const Rect& rect) {
  const Entry* e = Find(h);
  if (!e) return false;
  return Run(kwin::LinkCommand{0, op, e->facts.id, on, rect});
}

bool KWinWindowSystem::Run(kwin::LinkCommand c) { return Run(std::vector<kwin::LinkCommand>{std::move(c)}); }

// One answer to the script's poll carries them all; returns once it has run the last.
bool KWinWindowSystem::Run(std::vector<kwin::LinkCommand> batch) {
  if (lost_ || batch.empty()) return !lost_;
  // With nextSeq_ at 7, three commands become 7, 8 and 9, and the wait below is for doneSeq_ to
  // reach 9.
  const uint64_t first = nextSeq_;
  for (auto& c : batch) {
    c.seq = nextSeq_++;
    queued_.push_back(c);
  }
  const uint64_t last = nextSeq_ - 1;
  AnswerPoll();
  if (WaitUntil([&] { return doneSeq_ >= last; }, options_.commandTimeout)) return true;
  // Takes back what no poll has fetched, so that a command reported as failed does not run later.
  // Those already sent cannot be recalled.
  std::erase_if(queued_, [&](const kwin::LinkCommand& q) { return q.seq >= first && q.seq <= last; });
  return false;
}

// A command being done does not mean its effect has been reported, so this waits for the facts
// themselves. A window that vanishes ends the wait as a success.
bool KWinWindowSystem::Settle(Handle h, const std::function<bool(const Entry&)>& pred) {
  return WaitUntil(
      [&] {
        const Entry* e = Find(h);
        return !e || pred(*e);
      },
      options_.commandTimeout);
}

CapabilitySet KWinWindowSystem::Capabilities() const {
  CapabilitySet set;
  set.Deny(Capability::Rename,
           TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin lets no other program rename a window"))
      .Deny(Capability::Icon,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin does not hand its windows' icons to other programs"))
      .Deny(Capability::PointAndAct,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin on Wayland lets no program grab the pointer"))
      .Deny(Capability::Docks,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "Plasma's panels are not windows another program can hide"))
      .Deny(Capability::ScreenSaver,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin on Wayland starts the screen saver itself"))
      .Deny(Capability::StartMenu,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin on Wayland lets no program press keys"))
      .Deny(Capability::DesktopWindow,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "Plasma's desktop is not a window another program can hide"))
      .Deny(Capability::Shade,
            TESS_TRANSLATE_NOOP("tess::Capabilities", "KWin rolls up no Wayland window"));
  return set;
}

// Gives 0 for an unknown id, which Find in turn treats as no window.
Handle KWinWindowSystem::HandleOf(const std::string& id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? 0 : it->second.handle;
}

std::string KWinWindowSystem::IdOf(Handle h) const {
  const Entry* e = Find(h);
  return e ? e->facts.id : std::string();
}

Handle KWinWindowSystem::ActiveWindow() const { return HandleOf(active_); }

bool KWinWindowSystem::KeptAbove(Handle h) const {
  const Entry* e = Find(h);
  return e && e->facts.above;
}

// ---- Queries ------------------------------------------------------------------------------

const KWinWindowSystem::Entry* KWinWindowSystem::Find(Handle h) const {
  if (h == 0) return nullptr;
  for (const auto& [id, e] : windows_)
    if (e.handle == h) return &e;
  return nullptr;
}

WindowFacts KWinWindowSystem::Facts(const Entry& e, unsigned fields) const {
  WindowFacts f;
  f.handle = e.handle;
  f.exists = true;
  const auto& w = e.facts;
  if (fields & kTitle) f.title = w.title;
  if (fields & kClass) f.className = w.className;
  if (fields & kVisible) {
    f.visible = !w.hidden;
    // A hidden window is never also called minimised, even where its facts say both.
    f.minimised = w.minimised && !w.hidden;
    // maxMode has bit 1 for vertical and bit 2 for horizontal, so only 3 is fully maximised; 1
    // sets just kStateMaxVert below.
    f.maximised = w.maxMode == 3;
    f.desktop = w.desktop < 0 ? kAllDesktops : static_cast<std::uint32_t>(w.desktop);
    f.states = If(w.desktop < 0, kStateSticky) | If(w.shaded, kStateShaded) |
               If(w.fullScreen, kStateFullscreen) | If(w.maxMode & 1, kStateMaxVert) |
               If(w.maxMode & 2, kStateMaxHorz) | If(w.above, kStateAbove);
  }
  if (fields & kRect) f.rect = w.rect;
  if (fields & (kPid | kPath)) f.pid = w.pid;
  if (fields & kPath) f.path = x11::ExePathOf(w.pid);
  return f;
}

// Topmost first, by falling stack value; equal values put the newer handle first, so the order
// does not hang on the map's ids.
std::vector<Handle> KWinWindowSystem::TopLevelWindows() {
  Pump();
  std::vector<const Entry*> order;
  for (const auto& [id, e] : windows_) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
    if (a->facts.stack != b->facts.stack) return a->facts.stack > b->facts.stack;
    return a->handle > b->handle;
  });
  std::vector<Handle> out;
  for (const Entry* e : order) out.push_back(e->handle);
  return out;
}

std::vector<WindowFacts> KWinWindowSystem::Snapshot(unsigned fields) {
  return Query(TopLevelWindows(), fields);
}

// Gives one answer per handle, in the order asked. A window no longer known gets default facts
// with only its handle filled in, so callers can match results by position.
std::vector<WindowFacts> KWinWindowSystem::Query(const std::vector<Handle>& handles,
                                                 unsigned fields) {
  Pump();
  std::vector<WindowFacts> out;
  out.reserve(handles.size());
  for (Handle h : handles) {
    const Entry* e = Find(h);
    WindowFacts gone;
    gone.handle = h;
    out.push_back(e ? Facts(*e, fields) : gone);
  }
  return out;
}


Placement KWinWindowSystem::GetPlacement(Handle h) {
  Pump();
  const Entry* e = Find(h);
  if (!e) return {};
  Placement p;
  if (e->facts.minimised && !e->facts.hidden) p.state = ShowState::Minimised;
  else if (e->facts.maxMode == 3) p.state = ShowState::Maximised;
  // Until a plain frame has been seen, the present frame stands in, even if it is a maximised one.
  p.normal = e->normalKnown ? e->normal : e->facts.rect;
  return p;
}

std::uint32_t KWinWindowSystem::DesktopCount() {
  Pump();
  return desktops_;
}

std::uint32_t KWinWindowSystem::CurrentDesktop() {
  Pump();
  return current_;
}

void KWinWindowSystem::ShowDesktop(std::uint32_t desktop) {
  // Desktops count from 0, so with four of them 3 is the last that is accepted.
  if (desktop >= desktops_) return;
  kwin::LinkCommand c;
  c.op = "desktop";
  c.desktop = static_cast<int>(desktop);
  // The script having run the switch is not enough; callers may read CurrentDesktop next, so this
  // waits for the report.
  if (Run(c)) WaitUntil([&] { return current_ == desktop; }, options_.commandTimeout);
}

Rect KWinWindowSystem::ScreenRect() {
  Pump();
  return screen_;
}

Handle KWinWindowSystem::WindowFromPoint(Point p) {
  for (Handle h : TopLevelWindows()) {
    // Cannot be null: nothing pumps between taking the list and this lookup.
    const Entry* e = Find(h);
    const Rect& r = e->facts.rect;
    if (e->facts.hidden || e->facts.minimised) continue;
    // The right and bottom edges lie outside: a window from 0 to 100 has x = 99 but not x = 100.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return h;
  }
  return 0;
}

// The same grey square for each program, whatever the path.
ArgbImage KWinWindowSystem::ProgramIcon(const std::string&) { return GreyIcon(); }

// ---- Commands -----------------------------------------------------------------------------

void KWinWindowSystem::ShowWindow(Handle h, ShowCommand cmd) {
  const Entry* e = Find(h);
  if (!e) return;
  // Both states are copied now, because the commands below bring in reports that change the facts
  // or drop the entry.
  const bool hidden = e->facts.hidden;
  const bool minimised = e->facts.minimised && !hidden;
  if (cmd == ShowCommand::Hide) {
    Command("hide", h);
    return;
  }
  if (hidden) Command("show", h);
  switch (cmd) {
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
      // A minimised or hidden window comes back as it was; any other leaves its zoom.
      if (!minimised && !hidden) LeaveZoom(h, true);
      Command("activate", h);
      break;
    case ShowCommand::ShowMinimized:
      Command("minimise", h, true);
      break;
    case ShowCommand::ShowMaximized:
      Command("activate", h);
      // Leaves full screen but keeps any maximised state, which the next command then completes.
      LeaveZoom(h, false);
      Command("maximise", h, true);
      break;
    default:
      break;
  }
}

// A client draws a new size only where it shows: on a desktop not shown, KWin takes the frame
// when that desktop shows, and waiting for it would only wait out the timeout.
bool KWinWindowSystem::OnShownDesktop(const Entry& e) const {
  return e.facts.desktop < 0 || e.facts.desktop == static_cast<int>(current_);
}

// Full screen, and with `maximised` also maximised (either way), back to the normal rectangle.
void KWinWindowSystem::LeaveZoom(Handle h, bool maximised) {
  const Entry* e = Find(h);
  if (!e || !(e->facts.fullScreen || (maximised && e->facts.maxMode != 0))) return;
  kwin::LinkCommand c{0, "hold", e->facts.id, false, {}};
  c.desktop = e->facts.desktop;
  // Lists the states to keep. For a full-screen window with maxMode 1, `maximised` false holds
  // kStateMaxVert, while true holds neither direction and so drops it.
  c.held = If(e->facts.shaded, kStateShaded) |
           (maximised ? 0 : If(e->facts.maxMode & 1, kStateMaxVert) | If(e->facts.maxMode & 2, kStateMaxHorz));
  if (!Run(c)) return;
  if (const Entry* now = Find(h); !now || !OnShownDesktop(*now)) return;
  Settle(h, [&](const Entry& w) {
    // Leaving full screen into a maximised state is enough by itself, as that frame is not the
    // normal one. Otherwise the frame must also have come back to the normal rectangle, where that
    // is known.
    if (w.facts.fullScreen || (maximised && w.facts.maxMode != 0)) return false;
    return w.facts.maxMode != 0 || !w.normalKnown || w.facts.rect == w.normal;
  });
}

// The desktop and states each window had; the script changes only what differs.
void KWinWindowSystem::SetStates(const std::vector<WindowFacts>& wanted) {
  std::vector<kwin::LinkCommand> batch;
  for (const WindowFacts& f : wanted) {
    const Entry* e = Find(f.handle);
    if (!e || e->facts.hidden) continue;
    kwin::LinkCommand c{0, "hold", e->facts.id, false, {}};
    const bool sticky = (f.states & kStateSticky) || f.desktop == kAllDesktops;
    // With four desktops, a wanted desktop 6 is out of range and the window stays where it is; -1
    // stands for all desktops.
    c.desktop = sticky ? -1 : f.desktop < desktops_ ? static_cast<int>(f.desktop) : e->facts.desktop;
    c.held = f.states;
    batch.push_back(c);
  }
  // Sent as one batch, so that there is a single wait for all windows and not one for each.
  Run(std::move(batch));
}

void KWinWindowSystem::SetWindowPos(Handle h, ZOrder z, bool noActivate) {
  const Entry* e = Find(h);
  if (!e) return;
  if (e->facts.hidden) Command("show", h);
  switch (z) {
    case ZOrder::TopMost: {
      Command("above", h, true);
      // Looked up again, since the wait in Command may have dropped the window. A minimised one is
      // not activated, as that would bring it back up.
      const Entry* now = Find(h);
      if (!noActivate && now && !now->facts.minimised) Command("activate", h);
      break;
    }
    case ZOrder::NoTopMost:
      Command("above", h, false);
      break;
    case ZOrder::Bottom:
      Command("lower", h);
      break;
  }
}

// Sets the normal rectangle together with the state, so that a later restore goes to the right
// place.
void KWinWindowSystem::SetPlacement(Handle h, const Placement& p) {
  const Entry* e = Find(h);
  if (!e) return;
  if (e->facts.hidden) Command("show", h);
  e = Find(h);
  if (!e) return;
  switch (p.state) {
    case ShowState::Maximised:
      // Moving a window that is already maximised would take it out of that state, so it is only
      // brought back from minimised.
      if (e->facts.maxMode == 3) {
        Command("minimise", h, false);
        return;
      }
      // Moved first, so that KWin has this rectangle to return to once the window is maximised.
      MoveWindow(h, p.normal.left, p.normal.top, p.normal.Width(), p.normal.Height());
      Command("minimise", h, false);
      Command("maximise", h, true);
      break;
    case ShowState::Minimised:
      MoveWindow(h, p.normal.left, p.normal.top, p.normal.Width(), p.normal.Height());
      Command("minimise", h, true);
      break;
    case ShowState::Normal:
      Command("minimise", h, false);
      MoveWindow(h, p.normal.left, p.normal.top, p.normal.Width(), p.normal.Height());
      break;
  }
}

// Never beyond the largest size the client takes: KWin would keep the size and move the frame.
void KWinWindowSystem::MoveWindow(Handle h, int x, int y, int width, int height) {
  if (const Entry* e = Find(h)) {
    if (e->facts.maxWidth > 0) width = std::min(width, e->facts.maxWidth);
    if (e->facts.maxHeight > 0) height = std::min(height, e->facts.maxHeight);
  }
  // The settle below compares with this clamped rectangle, because the raw one might never be
  // reported.
  const Rect want = ClampedMove(x, y, width, height);
  if (!Command("move", h, false, want)) return;
  if (const Entry* e = Find(h); e && OnShownDesktop(*e))
    Settle(h, [&](const Entry& w) { return w.facts.rect == want && w.facts.maxMode == 0; });
  // Stored by hand, as Apply does not learn a normal rectangle from a minimised window or from a
  // desktop not shown. The entry is searched for anew because the waits above may have erased it.
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& kv) { return kv.second.handle == h; });
  if (it != windows_.end()) {
    it->second.normal = want;
    it->second.normalKnown = true;
  }
}

void KWinWindowSystem::BringWindowToTop(Handle h) { Command("activate", h); }
void KWinWindowSystem::RequestClose(Handle h) { Command("close", h); }

// ---- Events -------------------------------------------------------------------------------

int KWinWindowSystem::EventFd() { return sd_bus_get_fd(bus_); }

void KWinWindowSystem::ProcessEvents() { Pump(); }

// Messages the bus read while waiting for a reply wait in its queue; reports the script
// sent during a wait wait in the arrivals.
bool KWinWindowSystem::EventsPending() {
  uint64_t queued = 0;
  // If the count cannot be read, only the arrivals decide.
  if (!lost_ && sd_bus_get_n_queued_read(bus_, &queued) >= 0 && queued > 0) return true;
  return feed_.ArrivalsWaiting();
}

// Pumps first, as the calls below do, so that the answer covers reports already waiting on the
// bus.
WindowArrivals KWinWindowSystem::TakeWindowArrivals() {
  Pump();
  return feed_.TakeArrivals();
}

uint64_t KWinWindowSystem::DesktopRevision() {
  Pump();
  return feed_.Revision();
}

DesktopChanges KWinWindowSystem::ChangesSince(uint64_t revision) {
  Pump();
  return feed_.Since(revision);
}

// Pumping first lets a waiting owner change or a broken connection show in this very answer.
bool KWinWindowSystem::ConnectionLost() {
  Pump();
  return lost_;
}

}  // namespace tess
