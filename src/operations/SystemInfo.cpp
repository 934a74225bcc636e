/*
 * Finds a system-information program to start and words the time since boot for display. The
 * command is sought first in two registry-style settings keys and then among known desktop tools
 * on $PATH; an empty result tells the caller there is none.
 */
#include "operations/SystemInfo.h"

#include <time.h>

#include <cstdio>

#include "inventory/Translate.h"
#include "operations/Files.h"
#include "operations/RunText.h"

namespace tess {
namespace {

constexpr const char* kInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
// Desktop system-information tools, the most complete first.
constexpr const char* kTools[] = {"hardinfo2", "hardinfo", "kinfocenter", "xfce4-about"};

}  // namespace

// Succeeds only for a value that holds text and was read with status 0. Otherwise value is left
// empty, whatever the caller passed in. One trailing NUL, which a stored string may carry, is
// dropped.
bool GetKeyValue(SettingsStore& store, RegRoot root, std::string_view key, std::string_view name,
                 std::string& value) {
  value.clear();
  const RegKey k = store.OpenKey(root, key);
  if (!k.IsOpen()) return false;
  const RegRead read = store.ReadRegValue(k, name);
  const auto* text = std::get_if<std::string>(&read.value);
  if (read.status != 0 || !text) return false;
  value = *text;
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return true;
}

std::vector<std::string> SysInfoCommand(SettingsStore& store, const std::string& home) {
  std::string value;
  // The first setting that can be read decides: if it leads to no program the result is empty, and
  // the later sources are not tried.
  if (GetKeyValue(store, RegRoot::LocalMachine, kInfoKey, "PATH", value)) {
    const RunPlan plan = PlanRun(value, home);
    return plan.kind == RunPlan::Kind::Start ? plan.argv : std::vector<std::string>{};
  }
  if (GetKeyValue(store, RegRoot::LocalMachine, kLocationKey, "MSINFO", value)) {
    const std::string tool = FindFileIgnoringCase(value, "MSINFO32.EXE");
    if (!tool.empty() && FileExists(tool)) return {tool};
    return {};
  }
  for (const char* name : kTools) {
    const std::string tool = FindOnPath(name);
    if (!tool.empty()) return {tool};
  }
  return {};
}

// For example, 93784000 ms is 93784 s: 1 day leaves 7384 s, 2 hours leave 184 s, giving "1 day,
// 02:03:04 hours". Negative input counts as 0.
std::string LoadedTimeText(long long milliseconds) {
  long long s = milliseconds < 0 ? 0 : milliseconds / 1000;
  const long long days = s / 86400;
  s -= days * 86400;
  const long long hours = s / 3600;
  s -= hours * 3600;
  char clock[48];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(hours),
                static_cast<int>(s / 60), static_cast<int>(s % 60));
  if (days == 0) return Fill(Translated("tess::SystemInfo", "%1 hours"), {clock});
  if (days == 1) return Fill(Translated("tess::SystemInfo", "1 day, %1 hours"), {clock});
  return Fill(Translated("tess::SystemInfo", "%1 days, %2"), {std::to_string(days), clock});
}

long long MillisecondsSinceBoot() {
  timespec t{};
  // CLOCK_BOOTTIME also counts time spent suspended, which CLOCK_MONOTONIC leaves out on Linux. A
  // failed read gives 0.
  if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) return 0;
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace tess
