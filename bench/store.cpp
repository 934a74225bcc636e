// Reads of the settings store on a full-sized INI file: 200 AutoPlace rules of ten keys each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "store/IniDocument.h"
#include "store/ProfileFile.h"
#include "store/SettingsStore.h"
#include "store/WatchedFile.h"

namespace {

using namespace tess;

constexpr int kRules = 200;

std::string RuleName(int i) { return "Rule " + std::to_string(i) + " - Untitled Document - Editor"; }

// A folder with user.reg and a 200-rule INI file, both settled: ageing sets the modification
// time back but moves the change time to now, so setting up waits out the racy window once.
struct Files {
  std::string dir, userReg, ini;
  Files() {
    char pattern[] = "/tmp/tess-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    userReg = dir + "/user.reg";
    ini = dir + "/TESSELON.INI";
    std::ofstream reg(userReg, std::ios::binary);
    reg << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Tessellon]\r\n";
    const char* names[] = {"StartPosition", "AutoUpdate", "AutoPlace", "AutoHide", "AutoTop", "AutoFit"};
    for (const char* n : names) reg << "\"" << n << "\"=\"OFF\"\r\n";
    reg << "\"AutoUpdateTime\"=dword:000003e8\r\n\"TotalToAutoPlace\"=dword:000000c8\r\n";
    reg.close();
    std::ofstream out(ini, std::ios::binary);
    out << "[AutoPlace]\r\n";
    for (int i = 1; i <= kRules; ++i) out << "Window " << i << "=" << RuleName(i) << "\r\n";
    for (int i = 1; i <= kRules; ++i) {
      out << "\r\n[" << RuleName(i) << "]\r\nClass= 0\r\nState= 0\r\nVisible= 0\r\nTopped= 0\r\n"
          << "Left=" << 10 * i << "\r\nTop=" << 5 * i << "\r\nWidth=640\r\nHeight=480\r\nChange= 20\r\n";
    }
    out.close();
    Age(userReg);
    Age(ini);
    WaitUntilSettled(userReg);
    WaitUntilSettled(ini);
  }
  ~Files() { std::filesystem::remove_all(dir); }
  static void Age(const std::string& path) {
    struct timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, 0);
  }
  static void WaitUntilSettled(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return;
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec));
    std::this_thread::sleep_until(changed + WatchedFile::kRacyWindow + std::chrono::milliseconds(10));
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ReadSetting(benchmark::State& state) {
  SettingsStore store(TheFiles().userReg, TheFiles().dir + "/system.reg");
  for (auto _ : state)
    benchmark::DoNotOptimize(store.ReadSetting(RegRoot::CurrentUser, kRootKey, "AutoUpdateTime"));
}
BENCHMARK(BM_ReadSetting);

void BM_GetINIString(benchmark::State& state) {
  SettingsStore store(TheFiles().userReg, TheFiles().dir + "/system.reg");
  ProfileFile profile(store, TheFiles().ini);
  const std::string section = RuleName(137);
  for (auto _ : state) benchmark::DoNotOptimize(profile.GetINIString(section, "Left", "", TheFiles().ini));
}
BENCHMARK(BM_GetINIString);

void BM_GetINIInt(benchmark::State& state) {
  SettingsStore store(TheFiles().userReg, TheFiles().dir + "/system.reg");
  ProfileFile profile(store, TheFiles().ini);
  const std::string section = RuleName(137);
  for (auto _ : state) benchmark::DoNotOptimize(profile.GetINIInt(section, "State", 0, TheFiles().ini));
}
BENCHMARK(BM_GetINIInt);

// The same read within two seconds of a change, while the file's text is compared on each look.
void BM_GetINIStringYoungFile(benchmark::State& state) {
  const std::string young = TheFiles().dir + "/young.ini";
  std::filesystem::copy_file(TheFiles().ini, young, std::filesystem::copy_options::overwrite_existing);
  SettingsStore store(TheFiles().userReg, TheFiles().dir + "/system.reg");
  ProfileFile profile(store, young);
  const std::string section = RuleName(137);
  for (auto _ : state) {
    if (state.iterations() % 1024 == 0) ::utimensat(AT_FDCWD, young.c_str(), nullptr, 0);  // keep it young
    benchmark::DoNotOptimize(profile.GetINIString(section, "Left", "", young));
  }
}
BENCHMARK(BM_GetINIStringYoungFile)->Unit(benchmark::kMicrosecond);

// Reading and parsing the whole 2,000-key file, as after an editor changed it.
void BM_LoadIniFile(benchmark::State& state) {
  for (auto _ : state) {
    IniDocument doc(TheFiles().ini);
    doc.Refresh();
    benchmark::DoNotOptimize(doc.Find("AutoPlace", "Window 1"));
  }
}
BENCHMARK(BM_LoadIniFile)->Unit(benchmark::kMicrosecond);

// One atomic replacement of the INI file (write, fsync, rename).
void BM_WriteINIString(benchmark::State& state) {
  SettingsStore store(TheFiles().userReg, TheFiles().dir + "/system.reg");
  ProfileFile profile(store, TheFiles().dir + "/write.ini");
  std::filesystem::copy_file(TheFiles().ini, TheFiles().dir + "/write.ini",
                             std::filesystem::copy_options::overwrite_existing);
  int i = 0;
  for (auto _ : state) profile.WriteINIString(RuleName(50), "Left", std::to_string(++i), TheFiles().dir + "/write.ini");
}
BENCHMARK(BM_WriteINIString)->Unit(benchmark::kMicrosecond);

}  // namespace
