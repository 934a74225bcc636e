// Whether KWin has a script loaded under a plugin name (asked on a connection of its own).
#pragma once

#include <systemd/sd-bus.h>

#include <string>

namespace tess::test {

inline bool ScriptLoaded(const std::string& plugin) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  sd_bus_message* reply = nullptr;
  int loaded = 0;
  if (sd_bus_call_method(bus, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting",
                         "isScriptLoaded", nullptr, &reply, "s", plugin.c_str()) >= 0)
    sd_bus_message_read(reply, "b", &loaded);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return loaded != 0;
}

}  // namespace tess::test
