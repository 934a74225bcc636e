/*
 * Speaks the i3 IPC framing over one non-blocking Unix socket. Request sends a frame, then
 * alternates between NextBuffered, which cuts whole messages from in_, and Fill, which appends
 * what the socket holds, until the reply or the deadline comes. Events met on the way go to
 * events_, which TakeEvents hands over. lost_ is set on a socket failure, a closed peer or a bad
 * frame and is not cleared again; Send then refuses at once.
 */
#include "winsys/sway/SwayIpc.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tess::sway {

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr int kHeader = 6 + 4 + 4;
constexpr int kReplyTimeoutMs = 3000;
constexpr std::uint32_t kMaxPayload = 256u << 20;  // a tree of many thousand windows

}  // namespace

std::unique_ptr<Ipc> Ipc::Connect(const std::string& socketPath) {
  sockaddr_un addr{};
  // The path must leave room for a terminating zero, which the zeroed addr supplies, as the memcpy
  // below copies none.
  if (socketPath.empty() || socketPath.size() >= sizeof addr.sun_path) return nullptr;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size());
  // Connecting to a local socket completes at once or fails; it never waits.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<Ipc>(new Ipc(fd));
}

Ipc::~Ipc() {
  if (fd_ >= 0) close(fd_);
}

// Writes one frame, which the socket may take in pieces. Giving up midway would leave a partial
// frame in the stream, so a failure marks the connection lost. The time limit applies to each
// wait, not to the whole send.
bool Ipc::Send(std::uint32_t type, const QByteArray& payload) {
  if (lost_) return false;
  QByteArray out(kMagic, sizeof kMagic);
  const std::uint32_t header[2] = {static_cast<std::uint32_t>(payload.size()), type};
  out.append(reinterpret_cast<const char*>(header), sizeof header);
  out.append(payload);
  const char* p = out.constData();
  qsizetype left = out.size();
  while (left > 0) {
    const ssize_t n = send(fd_, p, static_cast<std::size_t>(left), MSG_NOSIGNAL);
    if (n > 0) {
      p += n;
      left -= n;
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd pfd{fd_, POLLOUT, 0};
      if (poll(&pfd, 1, kReplyTimeoutMs) <= 0) return !(lost_ = true);
    } else {
      return !(lost_ = true);
    }
  }
  return true;
}

void Ipc::Fill(int timeoutMs) {
  pollfd pfd{fd_, POLLIN, 0};
  // With a timeout of 0 the wait is skipped and the reads below take only what is already there.
  if (timeoutMs > 0 && poll(&pfd, 1, timeoutMs) <= 0) return;
  char buf[65536];
  for (;;) {
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      in_.append(buf, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // recv returns 0 when the peer has closed; EAGAIN only means that the socket is drained.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) lost_ = true;
    return;
  }
}

std::optional<Message> Ipc::NextBuffered() {
  if (in_.size() < kHeader) return std::nullopt;
  if (std::memcmp(in_.constData(), kMagic, sizeof kMagic) != 0) {
    lost_ = true;  // not the protocol: nothing after this can be trusted
    in_.clear();
    return std::nullopt;
  }
  std::uint32_t header[2];
  std::memcpy(header, in_.constData() + sizeof kMagic, sizeof header);
  if (header[0] > kMaxPayload) {
    lost_ = true;
    in_.clear();
    return std::nullopt;
  }
  // While the payload is incomplete its bytes stay in in_ until a later Fill adds the rest. With a
  // length of 100, nothing is taken before 114 bytes are there.
  if (in_.size() < kHeader + static_cast<qsizetype>(header[0])) return std::nullopt;
  Message m;
  m.type = header[1];
  m.body = QJsonDocument::fromJson(in_.mid(kHeader, header[0]));
  in_.remove(0, kHeader + header[0]);
  return m;
}

std::optional<QJsonDocument> Ipc::Request(MessageType type, const QByteArray& payload) {
  if (!Send(static_cast<std::uint32_t>(type), payload)) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
  for (;;) {
    while (auto m = NextBuffered()) {
      if (m->type & kEventBit) {
        events_.push_back(std::move(*m));
        continue;
      }
      if (m->type == static_cast<std::uint32_t>(type)) return std::move(m->body);
    }
    // The remaining time is computed afresh on each round, so events arriving in between do not
    // restart the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (lost_ || left.count() <= 0) return std::nullopt;
    Fill(static_cast<int>(left.count()));
  }
}

bool Ipc::EventsRead() const {
  if (!events_.empty()) return true;
  if (in_.size() < kHeader) return false;
  std::uint32_t length = 0;
  std::memcpy(&length, in_.constData() + sizeof kMagic, sizeof length);
  return in_.size() >= kHeader + static_cast<qsizetype>(length);
}

std::vector<Message> Ipc::TakeEvents() {
  Fill(0);
  while (auto m = NextBuffered()) events_.push_back(std::move(*m));
  return std::exchange(events_, {});
}

}  // namespace tess::sway
