/*
 * Gives X11 tests a scoped environment, an X client that plays the user, and real programs with
 * their windows. Synthetic input, grabs and key events share one connection, opened on the display
 * DISPLAY names at that moment, so an override must come first.
 */
#include "winsys/x11/X11TestSupport.h"

#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/TestSupport.h"

namespace tess::test {

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // An unset variable leaves old_ empty, so the destructor unsets it again instead of leaving an
  // empty string.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (old_) setenv(name_.c_str(), old_->c_str(), 1);
  else unsetenv(name_.c_str());
}

User::User() : c_(xcb_connect(nullptr, nullptr)) {
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

User::~User() { xcb_disconnect(c_); }

void User::Click(Point at) {
  xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(at.x),
                      static_cast<int16_t>(at.y), 0);
  xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  // Waiting for a reply flushes the queued requests and returns only once the server has handled
  // them.
  free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// Nothing here ungrabs: a successful grab lasts until the connection closes with this object.
bool User::GrabPointer() {
  auto* r = xcb_grab_pointer_reply(
      c_, xcb_grab_pointer(c_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                           XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
      nullptr);
  bool ok = r && r->status == XCB_GRAB_STATUS_SUCCESS;
  free(r);
  return ok;
}

bool User::GrabKeyboard() {
  auto* r = xcb_grab_keyboard_reply(
      c_, xcb_grab_keyboard(c_, 1, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
  bool ok = r && r->status == XCB_GRAB_STATUS_SUCCESS;
  free(r);
  return ok;
}

xcb_keycode_t User::KeycodeOf(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c_);
  auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  auto* map = xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, count), nullptr);
  xcb_keycode_t found = 0;
  if (map && map->keysyms_per_keycode) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    int total = xcb_get_keyboard_mapping_keysyms_length(map);
    // The table holds keysyms_per_keycode entries for each key in turn: with 7 per key and a
    // lowest keycode of 8, index 15 gives 8 + 15 / 7 = 10. No match returns 0.
    for (int i = 0; i < total && !found; ++i)
      if (syms[i] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
  }
  free(map);
  return found;
}

bool User::WaitForKey(uint8_t type, xcb_keycode_t key) {
  return WaitOnDescriptor(xcb_get_file_descriptor(c_), [&] {
    // Empties the queue, as events already read no longer wake the descriptor; those that don't
    // match are dropped. The mask strips the bit marking events sent by SendEvent.
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
      bool match = (ev->response_type & 0x7F) == type &&
                   reinterpret_cast<xcb_key_press_event_t*>(ev)->detail == key;
      free(ev);
      if (match) return true;
    }
    return false;
  }, std::chrono::seconds(5));
}

RealClient::RealClient(X11Driver& driver, std::vector<std::string> argv) : process_(std::move(argv)) {
  // On timeout window_ stays 0, so callers must check Window().
  driver.WaitFor([&] {
    for (const auto& f : driver.System().Snapshot(kPid | kVisible | kTitle))
      if (f.pid == process_.Pid() && f.visible && !f.title.empty()) window_ = f.handle;
    return window_ != 0;
  }, std::chrono::seconds(10));
}

}  // namespace tess::test
