#include "winsys/x11/X11Driver.h"

#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace tess::test {

TestClient::TestClient() : process_({ProgramPath()}) {
  if (process_.WaitLine([](const std::string& l) { return l == "ready"; }).empty())
    throw std::runtime_error("tess-test-client did not start (is DISPLAY set?)");
}

std::string TestClient::ProgramPath() {
  char* real = realpath(TESS_TEST_CLIENT, nullptr);
  std::string path = real ? real : TESS_TEST_CLIENT;
  free(real);
  return path;
}

std::string TestClient::Escape(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x20 || c == '\\' || c == 0x7F) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

Handle TestClient::Open(const TestWindowSpec& spec, const std::vector<std::string>& extra) {
  std::string line = "open";
  auto field = [&](const std::string& key, const std::string& value) {
    line += "\t" + key + "=" + value;
  };
  field("title", Escape(spec.title));
  field("class", Escape(spec.className));
  field("x", std::to_string(spec.rect.left));
  field("y", std::to_string(spec.rect.top));
  field("w", std::to_string(spec.rect.Width()));
  field("h", std::to_string(spec.rect.Height()));
  field("children", std::to_string(spec.children));
  field("pid", spec.setPid ? "1" : "0");
  field("close", spec.acceptClose ? "accept" : "refuse");
  field("mapped", spec.mapped ? "1" : "0");
  for (const auto& e : extra) line += "\t" + e;
  process_.Send(line);
  std::string reply = process_.WaitLine([](const std::string& l) { return l.rfind("window ", 0) == 0; });
  return reply.empty() ? 0 : static_cast<Handle>(std::stoul(reply.substr(7)));
}

void TestClient::Command(const std::string& line) {
  process_.Send(line);
  process_.WaitLine([](const std::string& l) { return l == "ok"; });
}

std::vector<Handle> TestClient::Children(Handle h) {
  process_.Send("children " + std::to_string(h));
  std::string reply = process_.WaitLine([](const std::string& l) { return l.rfind("children ", 0) == 0; });
  std::vector<Handle> out;
  std::size_t pos = reply.find(' ', 9);
  while (pos != std::string::npos) {
    out.push_back(static_cast<Handle>(std::stoul(reply.substr(pos + 1))));
    pos = reply.find(' ', pos + 1);
  }
  return out;
}

int TestClient::CloseRequestsSeen(Handle h) {
  std::string wanted = "close " + std::to_string(h);
  return process_.CountLines([&](const std::string& l) { return l == wanted; });
}

X11Driver::X11Driver()
    : system_(XcbWindowSystem::Connect("", [errors = errors_](long, const std::string& d) { errors->push_back(d); })) {
  if (!system_) throw std::runtime_error("cannot open the X display (run under scripts/test-desktop)");
}

bool X11Driver::WaitManaged(Handle h, bool mapped) {
  return WaitFor([&] {
    WindowFacts f = system_->QueryOne(h, kVisible | kRect);
    return f.exists && (!mapped || (f.visible && f.rect.Width() > 0));
  }, std::chrono::seconds(5));
}

Handle X11Driver::OpenWindow(const TestWindowSpec& spec) {
  Handle h = client_.Open(spec);
  if (h && !WaitManaged(h, spec.mapped)) return 0;
  return h;
}

void X11Driver::ClientSetsTitle(Handle h, const std::string& title) {
  client_.Command("title " + std::to_string(h) + " " + TestClient::Escape(title));
}

void X11Driver::ClientDestroys(Handle h) { client_.Command("destroy " + std::to_string(h)); }

int X11Driver::CloseRequestsSeen(Handle h) { return client_.CloseRequestsSeen(h); }

std::string X11Driver::ClientProgramPath() { return TestClient::ProgramPath(); }

bool X11Driver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    system_->ProcessEvents();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace tess::test
