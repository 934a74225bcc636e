// One connection to sway's IPC socket (the i3 IPC protocol: "i3-ipc", payload length and
// type as native 32-bit numbers, then a JSON payload). Requests wait for their reply with a
// bound; a subscribed connection is read without blocking as its events arrive.
#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tess::sway {

enum class MessageType : std::uint32_t {
  RunCommand = 0,
  GetWorkspaces = 1,
  Subscribe = 2,
  GetOutputs = 3,
  GetTree = 4,
  GetVersion = 7,
};

// Events have the high bit set; the rest is the event's number (window: 3, workspace: 0).
inline constexpr std::uint32_t kEventBit = 0x80000000u;
inline constexpr std::uint32_t kWorkspaceEvent = kEventBit | 0;
inline constexpr std::uint32_t kWindowEvent = kEventBit | 3;
inline constexpr std::uint32_t kShutdownEvent = kEventBit | 6;

struct Message {
  std::uint32_t type = 0;
  QJsonDocument body;
};

class Ipc {
 public:
  // Null when the socket cannot be reached.
  static std::unique_ptr<Ipc> Connect(const std::string& socketPath);
  ~Ipc();
  Ipc(const Ipc&) = delete;
  Ipc& operator=(const Ipc&) = delete;

  // The reply, or empty once the connection is lost or no reply came in time. Events that
  // arrive meanwhile are kept for TakeEvents.
  std::optional<QJsonDocument> Request(MessageType type, const QByteArray& payload = {});
  // The events read so far and those waiting on the socket, without blocking.
  std::vector<Message> TakeEvents();
  // True when an event was read already (with a reply, or whole in the buffer): the socket
  // does not tell of it.
  bool EventsRead() const;
  int Fd() const { return fd_; }
  bool Lost() const { return lost_; }

 private:
  explicit Ipc(int fd) : fd_(fd) {}
  bool Send(std::uint32_t type, const QByteArray& payload);
  // Reads what the socket holds; waits up to timeoutMs for something when nothing is buffered.
  void Fill(int timeoutMs);
  std::optional<Message> NextBuffered();

  int fd_ = -1;
  bool lost_ = false;
  QByteArray in_;
  std::vector<Message> events_;
};

}  // namespace tess::sway
