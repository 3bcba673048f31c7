#include "net/SocketIo.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "net/LvLog.h"
#include "tools/platform-sim/BlackHole.h"

namespace {

const std::function<bool()> kAlwaysWanted = [] { return true; };

// A listener on 127.0.0.1 with a small receive buffer, so a peer that never reads stops
// taking bytes soon.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  uint16_t port() const { return port_; }
  int accept() { return ::accept(fd_, nullptr, nullptr); }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// Both ends of one loopback connection, the client's made by ConnectStream.
struct Pair {
  int client = -1;
  int server = -1;
  ~Pair() {
    if (client >= 0) ::close(client);
    if (server >= 0) ::close(server);
  }
};

bool Connect(Listener& listener, Pair& pair) {
  zg::io::ConnectFailure failure;
  pair.client = zg::io::ConnectStream("127.0.0.1", listener.port(), 5000, kAlwaysWanted, failure);
  if (pair.client < 0) return false;
  pair.server = listener.accept();
  return pair.server >= 0;
}

uint16_t ClosedPort() {
  Listener gone;
  return gone.port();  // closed again as it goes
}

TEST(SocketIoConnect, Failures) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  struct Case {
    const char* name;
    const char* host;
    uint16_t port;
    uint32_t timeoutMs;
    bool wanted;
    const char* text;  // null: ended quietly
    int code;
  } const cases[] = {
      {"no address", "no..such.host", 80, 5000, true, "get addr info failure", zg::io::kErrorNoAddress},
      {"refused", "127.0.0.1", ClosedPort(), 5000, true, "SOCKET Connect to server failure", ECONNREFUSED},
      {"unanswered", "127.0.0.1", hole.port(), 0, true, "SOCKET Connect to server failure", ETIMEDOUT},
      {"no longer wanted", "127.0.0.1", hole.port(), 5000, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zg::io::ConnectFailure failure;
    const bool wanted = c.wanted;
    EXPECT_LT(zg::io::ConnectStream(c.host, c.port, c.timeoutMs, [wanted] { return wanted; }, failure), 0);
    if (c.text)
      EXPECT_STREQ(failure.text, c.text);
    else
      EXPECT_EQ(failure.text, nullptr);
    EXPECT_EQ(failure.code, c.code);
  }
}

TEST(SocketIoWait, EndsAsTheOwnerAndTheDescriptorSay) {
  Listener listener;
  Pair pair;
  ASSERT_TRUE(Connect(listener, pair));
  using zg::io::SlicedWait;
  const auto started = GetTickCount();
  EXPECT_EQ(zg::io::WaitInSlices(pair.client, POLLIN, started, 5000, [] { return false; }), SlicedWait::kUnwanted);
  EXPECT_EQ(zg::io::WaitInSlices(pair.client, POLLIN, started, 0, kAlwaysWanted), SlicedWait::kTimedOut);
  ASSERT_EQ(::send(pair.server, "x", 1, 0), 1);
  EXPECT_EQ(zg::io::WaitInSlices(pair.client, POLLIN, GetTickCount(), 5000, kAlwaysWanted), SlicedWait::kReady);
  short revents = 0;
  EXPECT_EQ(zg::io::WaitFor(pair.client, POLLIN, 0, &revents), 1);
  EXPECT_TRUE(revents & POLLIN);
}

TEST(SocketIoSend, EveryByteOrAFailureWithWhatWentOut) {
  Listener listener;
  Pair pair;
  ASSERT_TRUE(Connect(listener, pair));
  const int fd = pair.client;
  const auto plain = [fd](const uint8_t* data, size_t size) { return zg::io::PlainWrite(fd, data, size); };

  // Written in pieces of at most 3 bytes: all of it arrives, in order.
  const std::string text = "every byte goes out";
  size_t sent = 0;
  ASSERT_TRUE(zg::io::SendAll(
      fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 1000,
      [&](const uint8_t* data, size_t size) { return plain(data, size < 3 ? size : 3); }, sent));
  EXPECT_EQ(sent, text.size());
  std::string received(text.size(), '\0');
  ASSERT_EQ(::recv(pair.server, &received[0], received.size(), MSG_WAITALL), static_cast<ssize_t>(text.size()));
  EXPECT_EQ(received, text);

  // A write that fails after the first piece: false, and sent says what went out.
  int calls = 0;
  EXPECT_FALSE(zg::io::SendAll(
      fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 1000,
      [&](const uint8_t* data, size_t) { return ++calls == 1 ? plain(data, 5) : zg::io::WriteStep{-1, 0}; }, sent));
  EXPECT_EQ(sent, 5u);

  // A peer that never reads: the send ends at its deadline with part of the buffer out.
  const std::vector<uint8_t> large(8 << 20, 0x5A);
  EXPECT_FALSE(zg::io::SendAll(fd, large.data(), large.size(), 100, plain, sent));
  EXPECT_GT(sent, 0u);
  EXPECT_LT(sent, large.size());
}

}  // namespace
