/*
 * Checks the simulated servers by talking to them over loopback, mostly through the real client
 * socket. A test sets up a SimServer, connects a Client to its port, sends commands, then looks at
 * what the client received and what the server noted. Client takes link, shut and read events
 * through its sink methods, stores them under one lock and wakes the waiting test. Results are
 * read after a wait has succeeded, since the events arrive independently of the test's own steps.
 */
#include "tools/platform-sim/PlatformSim.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "net/TCPSocket.h"
#include "tests/support/ScopedJavaHost.h"

namespace {

using namespace std::chrono_literals;
using zg::sim::Bytes;
using zg::sim::Packet;
using zg::sim::SimServer;

// An upper limit, not a delay: a wait ends as soon as its condition holds, so only a failing test
// spends the full time.
constexpr auto kWait = 10s;

// The client side of these tests is the real socket component.
class Client : public ITCPSocketSink {
 public:
  Client() : socket_(static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE))) {
    socket_->SetTCPSocketSink(this);
  }
  // The destructor body runs before the members are destroyed, so the lock and condition variable
  // still exist while the socket is released.
  ~Client() { socket_->Release(); }

  // Does nothing because a Client is a local of its test, and its scope ends its life.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<ITCPSocketSink>(this, IID_ITCPSocketSink, iid, version);
  }
  bool OnEventTCPSocketLink(WORD, int code) override { return note([&] { link_ = code; }); }
  bool OnEventTCPSocketShut(WORD, BYTE reason) override { return note([&] { shut_ = reason; }); }
  bool OnEventTCPSocketRead(WORD, TCP_Command cmd, void* data, WORD size) override {
    const auto* p = static_cast<const uint8_t*>(data);
    // Copies the body into the packet, so stored reads do not depend on the caller's buffer; a
    // size of 0 gives an empty body.
    return note([&] { reads_.push_back({cmd.wMainCmdID, cmd.wSubCmdID, Bytes(p, p + size)}); });
  }

  bool connect(uint16_t port) {
    if (socket_->Connect("127.0.0.1", port) != CONNECT_SUCCESS) return false;
    std::unique_lock<std::mutex> guard(lock_);
    // The link code starts at -1, so any value from 0 up means the connect was answered. A nonzero
    // code ends the wait at once and returns false. The predicate also covers an answer that came
    // before the wait began.
    return changed_.wait_for(guard, kWait, [&] { return link_ >= 0; }) && link_ == 0;
  }
  ITCPSocket* socket() { return socket_; }
  bool waitForReads(size_t n) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, kWait, [&] { return reads_.size() >= n; });
  }
  int waitForShut() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, kWait, [&] { return shut_ >= 0; });
    // Still -1 when no shut event came in time, which matches no BYTE reason.
    return shut_;
  }
  std::vector<Packet> reads() {
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy made under the lock, so the caller can index it while more packets arrive.
    return reads_;
  }

 private:
  template <typename F>
  bool note(F f) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      f();
    }
    // Notifies after the inner scope has released the lock, so a woken waiter need not block on it
    // again.
    changed_.notify_all();
    return true;
  }
  ITCPSocket* socket_;
  std::mutex lock_;
  std::condition_variable changed_;
  int link_ = -1;
  int shut_ = -1;
  std::vector<Packet> reads_;
};

class PlatformSimTest : public ::testing::Test {
 protected:
  // A fixture member outlives the test body's locals, so the host stays installed until the
  // clients and servers there are gone.
  testsupport::ScopedJavaHost java_;
};

TEST_F(PlatformSimTest, ScriptedAnswersPerCommand) {
  SimServer sim(zg::sim::Role::kPlaza);
  sim.on(100, 4, zg::sim::Reply(100, 100, {1, 2, 3}));
  sim.on(3, 400, zg::sim::ReplyAll({{3, 405, {9}}, {3, 406, {}}}));
  Client client;
  ASSERT_TRUE(client.connect(sim.port()));
  Bytes logon(134, 0x11);
  ASSERT_NE(client.socket()->SendData(100, 4, logon.data(), 134), 0);
  ASSERT_NE(client.socket()->SendData(3, 400), 0);
  // Three packets are due: one for the first command and two for the second, whose ReplyAll sends
  // both in order.
  ASSERT_TRUE(client.waitForReads(3));
  const auto reads = client.reads();
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].sub, 100);
  EXPECT_EQ(reads[0].body, (Bytes{1, 2, 3}));
  EXPECT_EQ(reads[1].sub, 405);
  EXPECT_EQ(reads[2].sub, 406);
  // The requests stay visible to expect, with the key taken out of the first one.
  auto request = sim.expect(100, 4, kWait);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->body, logon);
  EXPECT_TRUE(sim.expect(3, 400, kWait));
  EXPECT_EQ(sim.protocolErrors(), 0);
}

TEST_F(PlatformSimTest, TheClientsHelloIsNotEchoed) {
  SimServer sim;
  Client client;
  ASSERT_TRUE(client.connect(sim.port()));
  ASSERT_EQ(client.socket()->SendData(0, 1), 12);  // header-only, carrying the key
  auto hello = sim.expect(0, 1, kWait);
  ASSERT_TRUE(hello);
  EXPECT_TRUE(hello->body.empty());
  // An echo would have come straight back as the client's keep-alive answer.
  ASSERT_TRUE(sim.send(200, 1));
  ASSERT_TRUE(client.waitForReads(1));
  // The first expect has already taken the hello, so only a second one could match here. The
  // packet waited for above was sent after the hello arrived, so an echo would have had its
  // chance.
  EXPECT_FALSE(sim.expect(0, 1, 100ms));
}

TEST_F(PlatformSimTest, HangUpClosesTheConnection) {
  SimServer sim(zg::sim::Role::kRoom);
  sim.on(1, 1, zg::sim::HangUp());
  Client client;
  ASSERT_TRUE(client.connect(sim.port()));
  ASSERT_NE(client.socket()->SendData(1, 1), 0);
  EXPECT_EQ(client.waitForShut(), SHUT_REASON_REMOTE);
  EXPECT_TRUE(sim.waitForClientClose(kWait));
}

TEST_F(PlatformSimTest, ThreeRolesOnTheirOwnPorts) {
  zg::sim::PlatformSim sim;
  const std::set<uint16_t> ports = {sim.logon().port(), sim.plaza().port(), sim.room().port()};
  // A set drops duplicates, so three entries prove that no two roles share a port.
  EXPECT_EQ(ports.size(), 3u);
  EXPECT_EQ(sim.room().role(), zg::sim::Role::kRoom);
  // Each pass has its own Client, released at the end of the pass before the next server is tried.
  for (SimServer* server : {&sim.logon(), &sim.plaza(), &sim.room()}) {
    Client client;
    EXPECT_TRUE(client.connect(server->port())) << zg::sim::RoleName(server->role());
    EXPECT_TRUE(server->waitForClient(kWait));
  }
}

TEST_F(PlatformSimTest, ABadHeaderFromTheClientClosesItsSession) {
  SimServer sim;
  // The socket component never sends a bad header, so a plain socket plays the broken peer.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(sim.port());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  const uint8_t header[8] = {1, 0, 8, 0, 100, 0, 1, 0};
  ASSERT_EQ(::send(fd, header, sizeof(header), 0), 8);
  EXPECT_TRUE(sim.waitForClientClose(kWait));
  // Read only after the close was seen, so the server has already dealt with the header.
  EXPECT_EQ(sim.protocolErrors(), 1);
  uint8_t byte;
  // A return of 0 means the peer closed in order; an error or a reset would give -1.
  EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);  // the sim hung up
  ::close(fd);
}

}  // namespace

namespace {

// The plaza role's lobby chat: what one client says reaches every plaza connection as
// the 334-byte chat line, its head and text as sent.
TEST_F(PlatformSimTest, TheLobbyChatGoesToEveryPlazaConnection) {
  SimServer sim(zg::sim::Role::kPlaza);
  zg::sim::InstallRoleAnswers(sim);
  Client speaker, listener;
  ASSERT_TRUE(speaker.connect(sim.port()));
  ASSERT_TRUE(listener.connect(sim.port()));
  // A finished connect speaks for the client's side only. Without this wait the line could go out
  // before the server holds the listener's session, and the listener would miss it.
  ASSERT_TRUE(sim.waitForSessions(2, kWait));
  Bytes said(330, 0);
  said[0] = 0x11;    // user id
  said[4] = 'A';     // nick
  said[74] = 'h';    // text
  said[76] = 'i';
  // The text starts at byte 74 and takes 128 units of 2 bytes, so it ends at 74 + 256 - 1 = 329.
  said[329] = 0x7F;  // the last byte of the 128-unit text field
  ASSERT_NE(speaker.socket()->SendData(8, 101, said.data(), static_cast<WORD>(said.size())), 0);
  for (Client* client : {&speaker, &listener}) {
    ASSERT_TRUE(client->waitForReads(1));
    const Packet line = client->reads()[0];
    EXPECT_EQ(line.main, 8);
    EXPECT_EQ(line.sub, 103);
    // Must stop the test on a mismatch, since the comparison below reads 330 bytes of the body
    // without checking its length.
    ASSERT_EQ(line.body.size(), 334u);
    EXPECT_TRUE(std::equal(said.begin(), said.end(), line.body.begin()));
    EXPECT_EQ(line.body[330], 0);
  }
}

}  // namespace
