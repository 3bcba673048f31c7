/*
 * Opens a loopback listener and connects fillers to it one by one until a connect stays pending,
 * which marks the port as ready.
 */
#include "tools/platform-sim/BlackHole.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace zg::sim {

namespace {
constexpr int kMaxFillers = 64;
// A loopback handshake takes microseconds; a connect still pending after this is dropped.
constexpr int kProbeWaitMs = 200;
}  // namespace

BlackHole::BlackHole() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The zeroed port lets the system pick a free one; getsockname must read it back before the
  // fillers can connect.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listenFd_, 0) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);

  for (int i = 0; i < kMaxFillers && !ready_; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    // Kept open until destruction, because the waiting connections are what fill the queue.
    fillers_.push_back(fd);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) continue;
    if (errno != EINPROGRESS) return;
    pollfd waitFor{fd, POLLOUT, 0};
    // Zero means the wait ran out. A connect that finishes only takes a slot, and the loop goes
    // on.
    if (::poll(&waitFor, 1, kProbeWaitMs) == 0) ready_ = true;
  }
}

BlackHole::~BlackHole() {
  for (int fd : fillers_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

}  // namespace zg::sim
