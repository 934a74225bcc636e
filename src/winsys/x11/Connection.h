// The connection to the X server: the root, the atoms, what the window manager supports,
// and the one policy for X errors. Every other part of the backend works through this.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winsys/x11/Atoms.h"
#include "winsys/x11/XErrorSink.h"

namespace tess::x11 {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// A client message to the root, as pagers send them to the window manager.
void SendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   std::array<uint32_t, 5> data);

class Connection {
 public:
  // Null when the display cannot be opened.
  static std::unique_ptr<Connection> Open(const std::string& display, XErrorSink sink);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  xcb_connection_t* Raw() const { return c_; }
  xcb_window_t Root() const { return root_; }
  const Atoms& A() const { return atoms_; }
  bool HasResExtension() const { return hasRes_; }
  bool HasTestExtension() const { return hasTest_; }
  bool Lost() const { return xcb_connection_has_error(c_) != 0; }
  const std::string& HostName() const { return hostName_; }

  // Whether the running window manager lists the atom in _NET_SUPPORTED. Read once and read
  // again after the root says the list changed (a manager replaced writes it anew).
  bool Supports(xcb_atom_t atom);
  // Adds to the events this connection hears from the root; a mask already held costs nothing.
  void ListenOnRoot(uint32_t mask);
  // Whether a window manager announces itself on the root.
  bool ManagerRunning();
  // The running manager's name as it announces it ("Openbox", "Xfwm4"); empty when none.
  std::string ManagerName();

  void SendToManager(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) {
    x11::SendToManager(c_, root_, window, type, data);
  }
  void Flush() { xcb_flush(c_); }

  // The error policy: a vanished window's errors are dropped, others go to the sink.
  void HandleError(const xcb_generic_error_t& error);
  // Reads every queued event; errors by the policy, the rest to onEvent (may be empty).
  // fromSocket false: only what xcb has already read (no system call).
  void Drain(const std::function<void(const xcb_generic_event_t&)>& onEvent, bool fromSocket = true);

  // Each pipelined batch that waits for its replies counts as one round trip.
  void CountRoundTrip() { ++roundTrips_; }
  long RoundTrips() const { return roundTrips_; }

 private:
  Connection() = default;
  void NoteRootChange(const xcb_generic_event_t& ev);
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  Atoms atoms_;
  bool hasRes_ = false;
  bool hasTest_ = false;
  std::string hostName_;
  XErrorSink sink_;
  long roundTrips_ = 0;
  uint32_t rootMask_ = 0;
  std::optional<std::vector<uint32_t>> supported_;
};

}  // namespace tess::x11
