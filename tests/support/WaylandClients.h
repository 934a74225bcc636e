// A real Wayland program's window for the compositor tests (tests/support/wayland-client.py,
// GTK 4): started with a title and size, retitled through its input, stopped by PID.
#pragma once

#include <memory>
#include <string>

namespace tess::test {

class WaylandClient {
 public:
  // Empty when the program could not be started.
  static std::unique_ptr<WaylandClient> Start(const std::string& script, const std::string& title,
                                              const std::string& size = "360x240");
  ~WaylandClient();
  int Pid() const { return pid_; }
  void SetTitle(const std::string& title);
  // True once the program has ended (it is then reaped).
  bool Ended();

 private:
  WaylandClient(int pid, int input) : pid_(pid), input_(input) {}
  int pid_;
  int input_;
  bool reaped_ = false;
};

}  // namespace tess::test
