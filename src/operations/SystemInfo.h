// Finding the system-information tool: the two machine registry values the program was
// made with, else the first such tool installed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/SettingsStore.h"

namespace tess {

// One string value; false (and "") when the key or the value is missing or not a string.
bool GetKeyValue(SettingsStore& store, RegRoot root, std::string_view key, std::string_view name,
                 std::string& value);

// The command that starts the tool, with its arguments, searched along $PATH; empty when
// there is none.
std::vector<std::string> SysInfoCommand(SettingsStore& store, const std::string& home);

// "Time loaded:": time since boot as "hh:mm:ss hours", "1 day, hh:mm:ss hours" or
// "N days, hh:mm:ss".
std::string LoadedTimeText(long long milliseconds);
// Milliseconds since the machine started, time suspended included (CLOCK_BOOTTIME).
long long MillisecondsSinceBoot();

}  // namespace tess
