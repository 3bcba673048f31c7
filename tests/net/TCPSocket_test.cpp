#include "net/TCPSocket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/PacketCipher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/BlackHole.h"
#include "tools/platform-sim/SimServer.h"

namespace {

using namespace std::chrono_literals;
using zg::sim::Bytes;
using zg::sim::Raw;
using zg::sim::SimServer;

constexpr auto kWait = 10s;
constexpr WORD kSocketId = 7;

Bytes Pattern(size_t size, uint8_t seed) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 31);
  return b;
}

// Records every sink call; tests wait on it with deadlines. Hooks let a test act from
// inside a sink call, on the socket's own thread.
class RecordingSink : public ITCPSocketSink {
 public:
  enum Kind { kLink, kShut, kRead };
  struct Event {
    Kind kind;
    WORD socketId;
    int code;  // link error or shut reason
    TCP_Command command;
    Bytes body;
  };

  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<ITCPSocketSink>(this, IID_ITCPSocketSink, iid, version);
  }

  // A hook runs before its event is recorded, so a test that has seen the event also sees
  // what the hook did.
  bool OnEventTCPSocketLink(WORD id, int code) override {
    if (onLink) onLink(code);
    record({kLink, id, code, {}, {}});
    return true;
  }
  bool OnEventTCPSocketShut(WORD id, BYTE reason) override {
    if (onShut) onShut(reason);
    record({kShut, id, reason, {}, {}});
    return true;
  }
  bool OnEventTCPSocketRead(WORD id, TCP_Command command, void* data, WORD size) override {
    const auto* p = static_cast<const uint8_t*>(data);
    Bytes body(p, p + size);
    const bool accepted = onRead ? onRead(command) : acceptReads.load();
    record({kRead, id, 0, command, std::move(body)});
    return accepted;
  }

  std::vector<Event> events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  std::vector<Event> of(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  // The first event of that kind, waiting for it until the deadline.
  std::optional<Event> waitFor(Kind kind, std::chrono::steady_clock::duration within = kWait) {
    return waitForCount(kind, 1, within) ? std::optional<Event>(of(kind).front()) : std::nullopt;
  }
  bool waitForCount(Kind kind, size_t count, std::chrono::steady_clock::duration within = kWait) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, within, [&] {
      size_t n = 0;
      for (const Event& e : events_) n += e.kind == kind;
      return n >= count;
    });
  }

  std::atomic<bool> acceptReads{true};
  std::function<void(int)> onLink;
  std::function<void(int)> onShut;
  std::function<bool(TCP_Command)> onRead;

 private:
  void record(Event e) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      events_.push_back(std::move(e));
    }
    changed_.notify_all();
  }
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

// Releases a socket a test case made itself, also when an assertion leaves the case early
// (before the sink it reports to goes away).
struct ReleaseAtExit {
  CTCPSocket*& socket;
  ~ReleaseAtExit() {
    if (socket) socket->Release();
    socket = nullptr;
  }
};

CTCPSocket* NewSocket() {
  auto* socket = static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE));
  return static_cast<CTCPSocket*>(socket);
}

// Waits until every thread the socket attached to the "VM" has detached again, so a
// thread that outlives its socket is done before the stand-in VM goes away.
bool WaitForDetaches(testsupport::CountingJavaHost& host) {
  return testsupport::waitUntil([&] { return host.detaches.load() == host.attaches.load(); }, kWait);
}

// A port on 127.0.0.1 where nothing listens.
uint16_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class TCPSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    socket_ = NewSocket();
    ASSERT_NE(socket_, nullptr);
    socket_->SetSocketID(kSocketId);
    ASSERT_TRUE(socket_->SetTCPSocketSink(&sink_));
  }
  void TearDown() override {
    if (socket_) socket_->Release();
    socket_ = nullptr;
    EXPECT_TRUE(WaitForDetaches(java_.host()));
  }

  // Connects to the sim and waits until both ends see the connection.
  void ConnectToSim() {
    ASSERT_EQ(socket_->Connect("127.0.0.1", sim_.port()), CONNECT_SUCCESS);
    auto link = sink_.waitFor(RecordingSink::kLink);
    ASSERT_TRUE(link);
    ASSERT_EQ(link->code, 0);
    ASSERT_EQ(link->socketId, kSocketId);
    ASSERT_TRUE(sim_.waitForClient(kWait));
    ASSERT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_CONNECT);
  }

  // Releases the socket now (joining its threads), so nothing more can reach the sink.
  void ReleaseSocket() {
    socket_->Release();
    socket_ = nullptr;
  }

  testsupport::ScopedJavaHost java_;
  SimServer sim_;
  RecordingSink sink_;
  CTCPSocket* socket_ = nullptr;
};

// ---- component ----

TEST(TCPSocketFactory, AnswersItsInterfacesOnly) {
  testsupport::LogCapture log;
  void* socket = CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE);
  ASSERT_NE(socket, nullptr);
  auto* itf = static_cast<ITCPSocket*>(socket);
  EXPECT_EQ(itf->QueryInterface(IID_IUnknownEx, VER_KERNEL_INTERFACE), static_cast<IUnknownEx*>(itf));
  EXPECT_EQ(itf->QueryInterface(IID_ITCPSocketSink, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(itf->GetSocketStatus(), SOCKET_STATUS_IDLE);
  itf->Release();

  EXPECT_EQ(CreateTCPSocket(IID_ITimerEngine, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_TRUE(log.contains("Query interface failure"));
}

TEST(TCPSocketText, ConnectErrorTexts) {
  struct Case {
    int code;
    const char* text;
  } const cases[] = {
      {0, "The operation of the implementation success"},
      {10049, "The target server address format is incorrect, please try again after checking"},
      {10060,
       "Connection timed out, may be the target server does not exist or the address of the server is not in the "
       "correct format"},
      {10061, "The target server is busy or not start"},
      {10065, "Network connection failed, please check whether it has successfully dial and connect to the Internet"},
      {111, "Connection error number: 111, detailed error information please refer to the help manual operation"},
  };
  CTCPSocket socket;
  for (const Case& c : cases) {
    char buffer[256];
    EXPECT_EQ(socket.GetConnectError(c.code, buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, c.text) << c.code;
  }
  char small[8];
  socket.GetConnectError(10061, small, sizeof(small));
  EXPECT_STREQ(small, "The tar");
  EXPECT_EQ(socket.GetConnectError(0, nullptr, 10), nullptr);
}

TEST(TCPSocketText, Base64Encode) {
  struct Case {
    std::string in;
    std::string out;
  } const cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},  // a multiple of 3 ends without "="
      {"foobar", "Zm9vYmFy"},
  };
  CTCPSocket socket;
  char out[512];
  for (const Case& c : cases) {
    EXPECT_EQ(socket.Base64Encode(c.in.data(), static_cast<int>(c.in.size()), out), 1);
    EXPECT_EQ(std::string(out), c.out) << c.in;
  }
  // 54 bytes make exactly one 72-character line; 57 bytes spill 4 characters onto a second.
  const std::string line(54, '\xFF');
  socket.Base64Encode(line.data(), static_cast<int>(line.size()), out);
  EXPECT_EQ(std::string(out), std::string(72, '/'));
  const std::string more(57, '\xFF');
  socket.Base64Encode(more.data(), static_cast<int>(more.size()), out);
  EXPECT_EQ(std::string(out), std::string(72, '/') + "\r\n" + "////");
}

// ---- connect ----

TEST_F(TCPSocketTest, ConnectRefusesBadArguments) {
  struct Case {
    const char* host;
    WORD port;
  } const cases[] = {
      {nullptr, 80},
      {"1.2.", 80},  // 4 characters
      {"127.0.0.1", 0},
      {"a-host-name-that-is-far-too-long.example.tests", 80},  // 46 characters would be cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(socket_->Connect(c.host, c.port), CONNECT_BAD_ADDRESS) << c.port;
  }
  EXPECT_EQ(socket_->Connect(0xFFFFFFFFu, 80), CONNECT_BAD_ADDRESS);
  EXPECT_EQ(socket_->Connect(0x0100007Fu, 0), CONNECT_BAD_ADDRESS);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_IDLE);
  EXPECT_TRUE(sink_.events().empty());
}

TEST_F(TCPSocketTest, ConnectsByAddressLowestByteFirst) {
  ASSERT_EQ(socket_->Connect(0x0100007Fu, sim_.port()), CONNECT_SUCCESS);
  auto link = sink_.waitFor(RecordingSink::kLink);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->code, 0);
  EXPECT_TRUE(sim_.waitForClient(kWait));
}

TEST_F(TCPSocketTest, SecondConnectWhileConnectingOrConnected) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  ASSERT_EQ(socket_->Connect("127.0.0.1", hole.port()), CONNECT_SUCCESS);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_WAIT);
  EXPECT_EQ(socket_->Connect("127.0.0.1", sim_.port()), CONNECT_UNDER_WAY);
  // Nothing can be sent before the connection stands.
  const Bytes body = Pattern(16, 1);
  EXPECT_EQ(socket_->SendData(200, 1, const_cast<uint8_t*>(body.data()), 16), 0);
  socket_->CloseSocket(true);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_IDLE);

  ConnectToSim();
  EXPECT_EQ(socket_->Connect("127.0.0.1", sim_.port()), CONNECT_ALREADY_OPEN);
  ReleaseSocket();
  // Closing while connecting tells nobody; the connected socket's release does.
  const auto shuts = sink_.of(RecordingSink::kShut);
  ASSERT_EQ(shuts.size(), 1u);
  EXPECT_EQ(shuts[0].code, SHUT_REASON_NORMAL);
  EXPECT_EQ(sink_.of(RecordingSink::kLink).size(), 1u);
}

TEST_F(TCPSocketTest, LinkFailures) {
  testsupport::LogCapture log;
  struct Case {
    const char* name;
    std::string host;
    uint16_t port;
    int code;
  } const cases[] = {
      // The empty label makes the resolver refuse the name without asking any server.
      {"unresolvable host", "no..such.host", 80, CONNECT_ERROR_NO_ADDRESS},
      {"nobody listening", "127.0.0.1", ClosedPort(), ECONNREFUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    CTCPSocket* socket = NewSocket();
    ReleaseAtExit releaseAtExit{socket};
    socket->SetSocketID(kSocketId);
    socket->SetTCPSocketSink(&sink);
    ASSERT_EQ(socket->Connect(c.host.c_str(), c.port), CONNECT_SUCCESS);
    auto link = sink.waitFor(RecordingSink::kLink);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->code, c.code);
    EXPECT_EQ(socket->GetSocketStatus(), SOCKET_STATUS_IDLE);
    socket->Release();
    socket = nullptr;
    EXPECT_TRUE(sink.of(RecordingSink::kShut).empty());
  }
  EXPECT_TRUE(log.contains("qlog: socket ccc  no..such.host:80"));
}

TEST_F(TCPSocketTest, UnansweredConnectEndsAtTheTimeOut) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  socket_->SetConnectTimeout(300);
  ASSERT_EQ(socket_->Connect("127.0.0.1", hole.port()), CONNECT_SUCCESS);
  auto link = sink_.waitFor(RecordingSink::kLink);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->code, ETIMEDOUT);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_IDLE);
  ReleaseSocket();
  EXPECT_TRUE(sink_.of(RecordingSink::kShut).empty());
}

TEST_F(TCPSocketTest, CloseWhileConnectingEndsTheAttemptQuietly) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  ASSERT_EQ(socket_->Connect("127.0.0.1", hole.port()), CONNECT_SUCCESS);
  socket_->CloseSocket(false);
  // The default time-out is long; the release returns as soon as the worker sees the close.
  ReleaseSocket();
  EXPECT_TRUE(sink_.events().empty());
}

TEST(TCPSocketWithoutVm, ConnectReportsAFailure) {
  ASSERT_EQ(platform::jni::javaHost(), nullptr);
  testsupport::LogCapture log;
  SimServer sim;
  RecordingSink sink;
  CTCPSocket* socket = NewSocket();
  socket->SetTCPSocketSink(&sink);
  ASSERT_EQ(socket->Connect("127.0.0.1", sim.port()), CONNECT_SUCCESS);
  auto link = sink.waitFor(RecordingSink::kLink);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->code, CONNECT_ERROR_UNKNOWN);
  EXPECT_EQ(socket->GetSocketStatus(), SOCKET_STATUS_IDLE);
  EXPECT_TRUE(log.contains("log: not init android env"));
  socket->Release();
  EXPECT_EQ(sim.sessionCount(), 0u);
}

// ---- receiving ----

TEST_F(TCPSocketTest, FramingAcrossWrites) {
  struct Case {
    Raw how;
    size_t reads;
  } const cases[] = {
      {Raw::kOverThreeWrites, 1},
      {Raw::kTwoInOneWrite, 2},
  };
  ConnectToSim();
  size_t expected = 0;
  uint8_t seed = 0;
  for (const Case& c : cases) {
    const Bytes body = Pattern(100, ++seed);
    ASSERT_TRUE(sim_.inject(c.how, 200, seed, body));
    expected += c.reads;
    ASSERT_TRUE(sink_.waitForCount(RecordingSink::kRead, expected));
  }
  // The stream is still in step after them.
  ASSERT_TRUE(sim_.send(200, 9, Pattern(3, 9)));
  ASSERT_TRUE(sink_.waitForCount(RecordingSink::kRead, expected + 1));

  const auto reads = sink_.of(RecordingSink::kRead);
  ASSERT_EQ(reads.size(), 4u);
  const WORD subs[] = {1, 2, 2, 9};
  for (size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].socketId, kSocketId);
    EXPECT_EQ(reads[i].command.wMainCmdID, 200);
    EXPECT_EQ(reads[i].command.wSubCmdID, subs[i]);
    EXPECT_EQ(reads[i].body, Pattern(i == 3 ? 3 : 100, static_cast<uint8_t>(subs[i])));
  }
}

TEST_F(TCPSocketTest, BurstLargerThanSixtyFiveKilobytesArrivesWhole) {
  ConnectToSim();
  std::vector<zg::sim::Packet> burst;
  for (int i = 0; i < 12; ++i) burst.push_back({200, static_cast<uint16_t>(i), Pattern(7000, static_cast<uint8_t>(i))});
  burst.push_back({200, 99, Pattern(16376, 99)});  // the largest payload there is
  ASSERT_TRUE(sim_.sendAll(burst));  // about 100 KB in one write
  ASSERT_TRUE(sink_.waitForCount(RecordingSink::kRead, burst.size()));
  const auto reads = sink_.of(RecordingSink::kRead);
  ASSERT_EQ(reads.size(), burst.size());
  for (size_t i = 0; i < burst.size(); ++i) {
    EXPECT_EQ(reads[i].command.wSubCmdID, burst[i].sub);
    EXPECT_TRUE(reads[i].body == burst[i].body) << i;
  }
  EXPECT_TRUE(sink_.of(RecordingSink::kShut).empty());
}

TEST_F(TCPSocketTest, ShortBodyIsDeliveredAsItCame) {
  ConnectToSim();
  ASSERT_TRUE(sim_.inject(Raw::kShortBody, 3, 405, Pattern(78, 5)));
  auto read = sink_.waitFor(RecordingSink::kRead);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, Pattern(77, 5));
}

TEST_F(TCPSocketTest, KeepAliveIsEchoedAndNeverDelivered) {
  ConnectToSim();
  const Bytes probe = {0x11, 0x22, 0x33, 0x44};
  ASSERT_TRUE(sim_.sendKeepAlive(probe));
  EXPECT_TRUE(sim_.expectKeepAliveEcho(probe, kWait));
  // Other transport packets are dropped; the next real packet comes through.
  ASSERT_TRUE(sim_.send(0, 2, Pattern(5, 0)));
  ASSERT_TRUE(sim_.sendKeepAlive({}));
  EXPECT_TRUE(sim_.expectKeepAliveEcho({}, kWait));
  ASSERT_TRUE(sim_.send(200, 1, Pattern(5, 1)));
  ASSERT_TRUE(sink_.waitFor(RecordingSink::kRead));
  const auto reads = sink_.of(RecordingSink::kRead);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].command.wMainCmdID, 200);
  EXPECT_GT(socket_->GetLastSendTick(), 0u);
  EXPECT_GT(socket_->GetLastRecvTick(), 0u);
}

TEST_F(TCPSocketTest, BadPacketsCloseWithReasonFour) {
  struct Case {
    const char* name;
    Raw how;
    bool refuse;  // the sink refuses a good packet
    const char* logged;
  } const cases[] = {
      {"bad kind", Raw::kBadKind, false, "qlog: err  Packet type is error"},
      {"size over the limit", Raw::kOversize, false, "qlog: err  Packet too big"},
      {"bad check byte", Raw::kBadCheckByte, false, "qlog: err  The packet check code error"},
      {"refused by the sink", Raw::kTwoInOneWrite, true, "qlog: err  Network packet processing failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    SimServer sim;
    RecordingSink sink;
    sink.acceptReads = !c.refuse;
    CTCPSocket* socket = NewSocket();
    ReleaseAtExit releaseAtExit{socket};
    socket->SetSocketID(kSocketId);
    socket->SetTCPSocketSink(&sink);
    ASSERT_EQ(socket->Connect("127.0.0.1", sim.port()), CONNECT_SUCCESS);
    ASSERT_TRUE(sink.waitFor(RecordingSink::kLink));
    ASSERT_TRUE(sim.waitForClient(kWait));
    ASSERT_TRUE(sim.inject(c.how, 200, 1, Pattern(40, 1)));
    auto shut = sink.waitFor(RecordingSink::kShut);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->code, SHUT_REASON_EXCEPTION);
    EXPECT_EQ(socket->GetSocketStatus(), SOCKET_STATUS_IDLE);
    EXPECT_TRUE(sim.waitForClientClose(kWait));
    socket->Release();
    socket = nullptr;
    // A refusing sink saw the one packet it refused, never the one behind it.
    EXPECT_EQ(sink.of(RecordingSink::kRead).size(), c.refuse ? 1u : 0u);
    EXPECT_EQ(sink.of(RecordingSink::kShut).size(), 1u);
    EXPECT_TRUE(log.contains(c.logged));
  }
}

TEST_F(TCPSocketTest, ShutReasons) {
  struct Case {
    const char* name;
    std::function<void(CTCPSocket*& socket, SimServer& sim)> close;
    std::optional<int> reason;  // none: no notice
  };
  const Case cases[] = {
      {"peer closes", [](CTCPSocket*&, SimServer& sim) { sim.closeClient(); }, SHUT_REASON_REMOTE},
      {"peer closes mid-packet",
       [](CTCPSocket*&, SimServer& sim) { sim.inject(Raw::kCloseMidPacket, 200, 1, Pattern(50, 1)); },
       SHUT_REASON_REMOTE},
      {"owner closes with notice", [](CTCPSocket*& s, SimServer&) { s->CloseSocket(true); }, SHUT_REASON_NORMAL},
      {"owner closes quietly", [](CTCPSocket*& s, SimServer&) { s->CloseSocket(false); }, std::nullopt},
      {"owner releases",
       [](CTCPSocket*& s, SimServer&) {
         s->Release();
         s = nullptr;
       },
       SHUT_REASON_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    CTCPSocket* socket = NewSocket();
    ReleaseAtExit releaseAtExit{socket};
    socket->SetSocketID(kSocketId);
    socket->SetTCPSocketSink(&sink);
    const size_t before = sim_.sessionCount();
    ASSERT_EQ(socket->Connect("127.0.0.1", sim_.port()), CONNECT_SUCCESS);
    ASSERT_TRUE(sink.waitFor(RecordingSink::kLink));
    ASSERT_TRUE(sim_.waitForSessions(before + 1, kWait));
    ASSERT_TRUE(sim_.send(200, 1, Pattern(8, 1)));  // the stream works before the close
    ASSERT_TRUE(sink.waitFor(RecordingSink::kRead));

    c.close(socket, sim_);
    if (c.reason) {
      auto shut = sink.waitFor(RecordingSink::kShut);
      ASSERT_TRUE(shut);
      EXPECT_EQ(shut->code, *c.reason);
      EXPECT_EQ(shut->socketId, kSocketId);
    }
    if (socket) {
      EXPECT_EQ(socket->GetSocketStatus(), SOCKET_STATUS_IDLE);
      EXPECT_EQ(socket->SendData(200, 2), 0);
      // Once released, no sink call can still be on its way.
      socket->Release();
      socket = nullptr;
    }
    EXPECT_EQ(sink.of(RecordingSink::kShut).size(), c.reason ? 1u : 0u);
    EXPECT_EQ(sink.of(RecordingSink::kRead).size(), 1u);
  }
}

TEST_F(TCPSocketTest, SignalsDuringTheWaitDoNotEndTheConnection) {
  static std::atomic<int> handled{0};
  struct sigaction action {};
  action.sa_handler = [](int) { ++handled; };
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);

  static std::atomic<long> workerTid;
  workerTid = 0;
  sink_.onLink = [](int) { workerTid = ::syscall(SYS_gettid); };
  ConnectToSim();
  ASSERT_NE(workerTid.load(), 0);
  // The worker spends its idle time in the 500 ms wait: each signal interrupts it.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(::syscall(SYS_tgkill, ::getpid(), workerTid.load(), SIGUSR1), 0);
    std::this_thread::yield();
  }
  ASSERT_TRUE(sim_.send(200, 1, Pattern(10, 1)));
  auto read = sink_.waitFor(RecordingSink::kRead);
  ::sigaction(SIGUSR1, &previous, nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, Pattern(10, 1));
  EXPECT_GT(handled.load(), 0);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_CONNECT);
  EXPECT_TRUE(sink_.of(RecordingSink::kShut).empty());
  ReleaseSocket();
}

TEST_F(TCPSocketTest, ReconnectFromInsideTheShutNotice) {
  // Outlives the test body: a failed assertion leaves the release's notice to TearDown.
  static std::atomic<int> reconnect;
  reconnect = -1;
  sink_.onShut = [&](int) {
    if (reconnect < 0) reconnect = socket_->Connect("127.0.0.1", sim_.port());
  };
  ConnectToSim();
  sim_.closeClient();
  ASSERT_TRUE(sink_.waitForCount(RecordingSink::kLink, 2));
  EXPECT_EQ(reconnect.load(), CONNECT_SUCCESS);
  const auto links = sink_.of(RecordingSink::kLink);
  EXPECT_EQ(links[1].code, 0);
  ASSERT_TRUE(sim_.waitForClient(kWait));
  EXPECT_EQ(socket_->SendData(100, 1), 12);
  // The second connection is the sim's second session.
  EXPECT_TRUE(sim_.expect(100, 1, kWait));
  EXPECT_EQ(sim_.sessionCount(), 2u);
  // The release's own shut notice still reaches the hook, while its locals live.
  ReleaseSocket();
}

TEST_F(TCPSocketTest, CloseWhileReceivingNeverTouchesTheNextConnection) {
  // The owner closes while the worker reads a stream, and the next socket opens at once:
  // were the descriptor closed under the worker, its number could come back to the new
  // connection and the old worker would eat the new one's bytes.
  SimServer other;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    RecordingSink first;
    CTCPSocket* a = NewSocket();
    ReleaseAtExit releaseA{a};
    a->SetTCPSocketSink(&first);
    ASSERT_EQ(a->Connect("127.0.0.1", sim_.port()), CONNECT_SUCCESS);
    ASSERT_TRUE(first.waitFor(RecordingSink::kLink));
    ASSERT_TRUE(sim_.waitForSessions(static_cast<size_t>(round) + 1, kWait));
    ASSERT_TRUE(sim_.sendBurst(200, 1, Pattern(200, 1), 300));
    a->CloseSocket(false);

    RecordingSink second;
    CTCPSocket* b = NewSocket();
    ReleaseAtExit releaseB{b};
    b->SetTCPSocketSink(&second);
    ASSERT_EQ(b->Connect("127.0.0.1", other.port()), CONNECT_SUCCESS);
    ASSERT_TRUE(second.waitFor(RecordingSink::kLink));
    ASSERT_TRUE(other.waitForSessions(static_cast<size_t>(round) + 1, kWait));
    ASSERT_TRUE(other.sendBurst(200, 2, Pattern(100, 2), 50));
    ASSERT_TRUE(second.waitForCount(RecordingSink::kRead, 50));
    EXPECT_EQ(b->GetSocketStatus(), SOCKET_STATUS_CONNECT);
    b->Release();
    b = nullptr;
    a->Release();
    a = nullptr;
    EXPECT_EQ(second.of(RecordingSink::kRead).size(), 50u);
    // Only the release's own notice: the stream never broke.
    const auto shuts = second.of(RecordingSink::kShut);
    ASSERT_EQ(shuts.size(), 1u);
    EXPECT_EQ(shuts[0].code, SHUT_REASON_NORMAL);
    EXPECT_TRUE(first.of(RecordingSink::kShut).empty());
  }
}

TEST_F(TCPSocketTest, ConnectTwiceFromInsideALinkFailure) {
  // Retrying from the failure callback, giving up on the first retry at once and making a
  // second one: the sink runs on the worker that the first retry's starter waits for.
  static std::atomic<int> retries;
  retries = 0;
  sink_.onLink = [this](int code) {
    if (code == 0 || retries++ > 0) return;
    socket_->Connect("127.0.0.1", sim_.port());
    socket_->CloseSocket(false);
    socket_->Connect("127.0.0.1", sim_.port());
  };
  ASSERT_EQ(socket_->Connect("127.0.0.1", ClosedPort()), CONNECT_SUCCESS);
  ASSERT_TRUE(sink_.waitForCount(RecordingSink::kLink, 2));
  const auto links = sink_.of(RecordingSink::kLink);
  EXPECT_EQ(links[0].code, ECONNREFUSED);
  EXPECT_EQ(links[1].code, 0);
  // The retry given up on never got as far as connecting.
  EXPECT_EQ(socket_->SendData(100, 1), 12);
  ASSERT_TRUE(sim_.expect(100, 1, kWait));
  EXPECT_EQ(sim_.sessionCount(), 1u);
  ReleaseSocket();
}

// ---- sending ----

TEST_F(TCPSocketTest, SendsReachTheServerInOrder) {
  ConnectToSim();
  // The first packet of a connection carries the key: 4 bytes more on the wire.
  Bytes first = Pattern(20, 1);
  EXPECT_EQ(socket_->SendData(100, 2, first.data(), 20), 8 + 4 + 20);
  EXPECT_EQ(socket_->SendData(100, 3), 8);
  Bytes largest = Pattern(zg::kPacketMaxPayload, 3);
  EXPECT_EQ(socket_->SendData(3, 400, largest.data(), static_cast<WORD>(largest.size())), zg::kPacketMaxSize);

  auto a = sim_.expect(100, 2, kWait);
  auto b = sim_.expect(100, 3, kWait);
  auto c = sim_.expect(3, 400, kWait);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->body, first);
  EXPECT_TRUE(b->body.empty());
  EXPECT_TRUE(c->body == largest);
  EXPECT_EQ(sim_.protocolErrors(), 0);
}

TEST_F(TCPSocketTest, SendRefusesAPayloadOverTheLimit) {
  ConnectToSim();
  Bytes tooLarge(zg::kPacketMaxPayload + 1, 0xAB);
  EXPECT_EQ(socket_->SendData(3, 400, tooLarge.data(), static_cast<WORD>(tooLarge.size())), 0);
  // The client's first packet loses room to its key.
  Bytes firstTooLarge(zg::kPacketMaxFirstPayload + 1, 0xCD);
  EXPECT_EQ(socket_->SendData(3, 400, firstTooLarge.data(), static_cast<WORD>(firstTooLarge.size())), 0);
  // Nothing went out and the connection still works.
  EXPECT_EQ(socket_->SendData(100, 9), 12);
  ASSERT_TRUE(sim_.expect(100, 9, kWait));
  EXPECT_FALSE(sim_.expect(3, 400, 50ms));
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_CONNECT);
}

TEST_F(TCPSocketTest, BlockedSendsFinishOnceThePeerReads) {
  ConnectToSim();
  constexpr int kPackets = 600;  // about 9.6 MB, more than the loopback buffers hold
  sim_.pauseReading(true);
  std::atomic<int> done{0};
  std::atomic<int> wrong{0};
  std::thread sender([&] {
    for (int i = 0; i < kPackets; ++i) {
      Bytes body = Pattern(16000, static_cast<uint8_t>(i));
      const WORD sent = socket_->SendData(200, static_cast<WORD>(i), body.data(), 16000);
      if (sent != (i == 0 ? 16012 : 16008)) ++wrong;
      ++done;
    }
  });
  // Let the sender run into the full buffers, then drain.
  const auto until = std::chrono::steady_clock::now() + 2s;
  int last = -1;
  while (std::chrono::steady_clock::now() < until && done.load() < kPackets) {
    if (done.load() == last) break;
    last = done.load();
    std::this_thread::sleep_for(50ms);
  }
  sim_.pauseReading(false);
  sender.join();
  EXPECT_EQ(wrong.load(), 0);
  for (int i = 0; i < kPackets; ++i) {
    auto p = sim_.expect(200, static_cast<uint16_t>(i), kWait);
    ASSERT_TRUE(p) << i;
    ASSERT_TRUE(p->body == Pattern(16000, static_cast<uint8_t>(i))) << i;
  }
  EXPECT_EQ(sim_.protocolErrors(), 0);
  EXPECT_TRUE(sink_.of(RecordingSink::kShut).empty());
}

TEST_F(TCPSocketTest, SendThatCannotDrainClosesWithReasonTwo) {
  ConnectToSim();
  socket_->SetSendTimeout(200);
  sim_.pauseReading(true);
  Bytes body = Pattern(16000, 1);
  WORD sent = 1;
  for (int i = 0; i < 2000 && sent != 0; ++i) sent = socket_->SendData(200, 1, body.data(), 16000);
  EXPECT_EQ(sent, 0);
  auto shut = sink_.waitFor(RecordingSink::kShut);
  ASSERT_TRUE(shut);
  EXPECT_EQ(shut->code, SHUT_REASON_REMOTE);
  EXPECT_EQ(socket_->GetSocketStatus(), SOCKET_STATUS_IDLE);
  EXPECT_EQ(socket_->SendData(200, 1, body.data(), 16000), 0);
  sim_.pauseReading(false);
}

TEST_F(TCPSocketTest, ReconnectStartsAFreshCipher) {
  ConnectToSim();
  EXPECT_EQ(socket_->SendData(100, 1), 12);
  ASSERT_TRUE(sim_.expect(100, 1, kWait));
  socket_->CloseSocket(false);
  ASSERT_TRUE(sim_.waitForClientClose(kWait));

  ASSERT_EQ(socket_->Connect("127.0.0.1", sim_.port()), CONNECT_SUCCESS);
  ASSERT_TRUE(sink_.waitForCount(RecordingSink::kLink, 2));
  // The first packet of the new connection carries a key again.
  EXPECT_EQ(socket_->SendData(100, 2), 12);
  ASSERT_TRUE(sim_.expect(100, 2, kWait));
  ASSERT_TRUE(sim_.send(200, 5, Pattern(9, 5)));
  auto read = sink_.waitFor(RecordingSink::kRead);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, Pattern(9, 5));
  EXPECT_EQ(sim_.protocolErrors(), 0);
}

TEST_F(TCPSocketTest, SendsFromTwoThreadsWithKeepAlivesInBetween) {
  ConnectToSim();
  // As on every real connection the client speaks first: the server's packets use the key
  // of the client's first packet from then on.
  EXPECT_EQ(socket_->SendData(0, 1), 12);
  ASSERT_TRUE(sim_.expect(0, 1, kWait));
  constexpr int kEach = 200;
  auto send = [&](WORD main) {
    for (int i = 0; i < kEach; ++i) {
      Bytes body = Pattern(64, static_cast<uint8_t>(i));
      socket_->SendData(main, static_cast<WORD>(i), body.data(), 64);
    }
  };
  std::thread a(send, 201);
  std::thread b(send, 202);
  for (int i = 0; i < 20; ++i) sim_.sendKeepAlive({static_cast<uint8_t>(i)});
  a.join();
  b.join();
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(sim_.expectKeepAliveEcho({static_cast<uint8_t>(i)}, kWait)) << i;
  }
  for (int i = 0; i < kEach; ++i) {
    EXPECT_TRUE(sim_.expect(201, static_cast<uint16_t>(i), kWait)) << i;
    EXPECT_TRUE(sim_.expect(202, static_cast<uint16_t>(i), kWait)) << i;
  }
  EXPECT_EQ(sim_.protocolErrors(), 0);
  EXPECT_TRUE(sink_.of(RecordingSink::kShut).empty());
}

// ---- releasing from inside a sink call ----

TEST_F(TCPSocketTest, ReleaseFromInsideItsOwnSinkCall) {
  enum When { kInLink, kInRead, kInShut };
  struct Case {
    const char* name;
    When when;
  } const cases[] = {{"link", kInLink}, {"read", kInRead}, {"shut", kInShut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimServer sim;
    RecordingSink sink;
    CTCPSocket* socket = NewSocket();
    std::atomic<bool> released{false};
    std::mutex m;
    std::condition_variable cv;
    auto release = [&] {
      if (released) return;
      socket->Release();
      {
        std::lock_guard<std::mutex> guard(m);
        released = true;
      }
      cv.notify_all();
    };
    if (c.when == kInLink) sink.onLink = [&](int) { release(); };
    if (c.when == kInRead)
      sink.onRead = [&](TCP_Command) {
        release();
        return true;
      };
    if (c.when == kInShut) sink.onShut = [&](int) { release(); };
    socket->SetTCPSocketSink(&sink);
    ASSERT_EQ(socket->Connect("127.0.0.1", sim.port()), CONNECT_SUCCESS);
    ASSERT_TRUE(sim.waitForClient(kWait));
    if (c.when == kInRead) {
      ASSERT_TRUE(sim.sendAll({{200, 1, Pattern(4, 1)}, {200, 2, Pattern(4, 2)}}));
    }
    if (c.when == kInShut) {
      ASSERT_TRUE(sink.waitFor(RecordingSink::kLink));
      sim.closeClient();
    }
    std::unique_lock<std::mutex> guard(m);
    ASSERT_TRUE(cv.wait_for(guard, kWait, [&] { return released.load(); }));
    guard.unlock();
    EXPECT_TRUE(sim.waitForClientClose(kWait));
    EXPECT_TRUE(WaitForDetaches(java_.host()));
    // Nothing after the release: the second packet of the read case never arrives.
    EXPECT_LE(sink.of(RecordingSink::kRead).size(), 1u);
  }
}

}  // namespace
