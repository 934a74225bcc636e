/*
 * Finds out whether a tray runs by asking the X server for the owner of its selection, over a
 * connection opened and closed in each call. The Tray constructor polls that for up to ten
 * seconds.
 */
#include "TrayDesktop.h"

#include <signal.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

#include "support/TestSupport.h"

namespace tess::test {

bool TrayOwned() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  // The length passed below leaves out the closing zero: 19 characters.
  const char name[] = "_NET_SYSTEM_TRAY_S0";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  bool owned = false;
  if (atom) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
  }
  xcb_disconnect(c);
  return owned;
}

Tray::Tray() {
  client_ = std::make_unique<XClient>(std::vector<std::string>{
      "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "100",
      "--height", "24"});
  up_ = client_->Started() && WaitUntil(TrayOwned, std::chrono::seconds(10));
}

void Tray::KillNow() {
  if (client_->Started()) ::kill(client_->Pid(), SIGKILL);
  // Waits so that the caller goes on with the process ended.
  WaitUntil([&] { return client_->Exited(); });
}

}  // namespace tess::test
