// The facade on KDE Plasma's KWin (5.27 and 6), through a script loaded into KWin (link.js):
// the script reports every window and change to this object on the session bus and runs the
// commands handed to it in answer to its Poll. Queries are answered from what it reported.
// Hide is minimise and leaving the taskbar (KWin 5.27 lets no script set "hidden").
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "winsys/FeedLog.h"
#include "winsys/WindowSystem.h"
#include "winsys/kwin/LinkProtocol.h"

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

namespace tess {

class KWinWindowSystem final : public WindowSystem {
 public:
  struct Options {
    std::string busAddress;  // empty: the session bus
    std::string scriptDir;   // empty: $XDG_RUNTIME_DIR, else /tmp
    int pingMs = 1000;
    int lostMs = 4000;
    std::chrono::milliseconds startTimeout{5000};
    std::chrono::milliseconds commandTimeout{2000};
  };
  // Empty with *why set when KWin is not on the bus or refuses the script.
  static std::unique_ptr<KWinWindowSystem> Connect(const Options& options, std::string* why);
  // Whether org.kde.KWin has an owner on the session bus (one short connection).
  static bool OnSessionBus();
  ~KWinWindowSystem() override;

  // "tessellon95_link_PID_N": the N-th link of process PID (the program has one).
  const std::string& PluginName() const { return plugin_; }
  // This program's unique name on the session bus, where the script calls it.
  const std::string& BusName() const { return unique_; }

  CapabilitySet Capabilities() const override;

  // What KWin reported, for tests and other links: the window KWin names `id`, KWin's id for
  // h, the active window, and whether h is kept above the others (0, empty, false: unknown).
  Handle HandleOf(const std::string& id) const;
  std::string IdOf(Handle h) const;
  Handle ActiveWindow() const;
  bool KeptAbove(Handle h) const;
  // Shows virtual desktop `desktop` (from 0), as the user's pager does.
  void ShowDesktop(std::uint32_t desktop);

  std::vector<Handle> TopLevelWindows() override;
  std::vector<WindowFacts> Snapshot(unsigned fields) override;
  std::vector<WindowFacts> Query(const std::vector<Handle>& handles, unsigned fields) override;
  Placement GetPlacement(Handle h) override;
  std::vector<Handle> Children(Handle) override { return {}; }
  Rect ScreenRect() override;
  Handle DesktopWindow() override { return 0; }
  std::uint32_t DesktopCount() override;
  std::uint32_t CurrentDesktop() override;
  bool IsDesktopWindow(Handle) override { return false; }
  std::vector<DockInfo> Docks() override { return {}; }
  Point PointerPosition() override { return {}; }
  Handle WindowFromPoint(Point p) override;
  ArgbImage ProgramIcon(const std::string& executablePath) override;

  void ShowWindow(Handle h, ShowCommand cmd) override;
  void SetWindowPos(Handle h, ZOrder z, bool noActivate = false) override;
  void SetPlacement(Handle h, const Placement& p) override;
  void SetStates(const std::vector<WindowFacts>& wanted) override;
  void MoveWindow(Handle h, int x, int y, int width, int height) override;
  void BringWindowToTop(Handle h) override;
  void RequestClose(Handle h) override;
  void SetTitle(Handle, const std::string&) override {}
  void ShowDocks(bool) override {}

  bool GrabPointer(const ArgbImage&, Point) override { return false; }
  void ReleasePointer() override {}
  std::optional<Point> TakeGrabbedPress() override { return std::nullopt; }
  void ActivateScreenSaver() override {}
  void TapSuperKey() override {}

  int EventFd() override;
  void ProcessEvents() override;
  bool EventsPending() override;
  WindowArrivals TakeWindowArrivals() override;
  uint64_t DesktopRevision() override;
  DesktopChanges ChangesSince(uint64_t revision) override;
  bool ConnectionLost() override;

  // Waits until pred() holds, handling the bus; false when the time ran out or the link broke.
  bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout);

 private:
  struct Entry {
    Handle handle = 0;
    kwin::LinkWindow facts;
    Rect normal;            // the last rectangle seen neither maximised nor minimised
    bool normalKnown = false;
  };

  KWinWindowSystem(sd_bus* bus, Options options);
  bool Start(std::string* why);
  bool LoadScript(std::string* why);
  void UnloadScript();

  friend struct KWinLinkThunks;
  int HandleReport(sd_bus_message* m);
  int HandlePoll(sd_bus_message* m);
  int HandlePing(sd_bus_message* m);
  void Apply(const kwin::LinkReport& report);
  void AnswerPoll();
  void Pump();
  // The script stopped pinging (this program was too busy to answer it, so it unloaded
  // itself): load it again; its first report brings the list back under the same handles.
  void RelinkIfSilent();

  // Sends a command and waits until the script has run it; false when it did not in time.
  bool Command(const std::string& op, Handle h, bool on = false, const Rect& rect = {});
  bool Run(kwin::LinkCommand c);
  bool Run(std::vector<kwin::LinkCommand> batch);
  void LeaveZoom(Handle h, bool maximised);
  bool OnShownDesktop(const Entry& e) const;
  const Entry* Find(Handle h) const;
  WindowFacts Facts(const Entry& e, unsigned fields) const;
  bool Settle(Handle h, const std::function<bool(const Entry&)>& pred);

  sd_bus* bus_;
  Options options_;
  sd_bus_slot* objectSlot_ = nullptr;
  sd_bus_slot* ownerSlot_ = nullptr;
  std::string kwinOwner_;
  std::string unique_;  // this connection's name on the bus
  std::string plugin_;
  std::string scriptPath_;
  bool scriptLoaded_ = false;
  bool lost_ = false;
  bool reported_ = false;

  std::chrono::steady_clock::time_point lastPing_;
  bool relinking_ = false;
  sd_bus_message* heldPoll_ = nullptr;
  std::chrono::steady_clock::time_point heldSince_;
  std::vector<kwin::LinkCommand> queued_;
  uint64_t nextSeq_ = 1;
  uint64_t doneSeq_ = 0;

  std::map<std::string, Entry> windows_;
  Handle nextHandle_ = 1;
  std::string active_;
  Rect screen_;
  std::uint32_t desktops_ = 1;
  std::uint32_t current_ = 0;
  FeedLog feed_;
};

}  // namespace tess
