#pragma once
// A stand-in platform server on loopback: one listener (127.0.0.1, a port of the system's
// choosing) speaking the server side of the wire protocol with the client's own framing
// and cipher code. Answers are scripted per (main, sub); tests can also wait for what the
// client sent and inject broken or oddly cut packets.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "net/PacketCipher.h"

namespace zg::sim {

enum class Role { kLogon, kPlaza, kRoom };
const char* RoleName(Role role);

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

struct Packet {
  uint16_t main = 0;
  uint16_t sub = 0;
  Bytes body;
};

// Packets cut or broken on purpose.
enum class Raw {
  kShortBody,        // the packet with the last byte of its body left out
  kBadCheckByte,     // check code off by one
  kBadKind,          // data kind 1 instead of 2
  kOversize,         // a bare header whose size field says 16385
  kTwoInOneWrite,    // the packet twice, both in one write
  kOverThreeWrites,  // the packet in three writes, the first cutting the header
  kCloseMidPacket,   // half the packet, then the connection closes
};

class SimServer;

// One accepted client connection.
class Session {
 public:
  Session(SimServer& server, int fd);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Enciphers and sends one packet in one write; false when the connection is gone.
  bool send(uint16_t main, uint16_t sub, const Bytes& body = {});
  // count copies of one packet, enciphered back to back and written at once.
  bool sendBurst(uint16_t main, uint16_t sub, const Bytes& body, int count);
  // Several packets, enciphered back to back and written at once.
  bool sendAll(const std::vector<Packet>& packets);
  // count copies of one packet enciphered for this connection but not sent: the bytes are
  // for sendBytes, in the order they were made (the cipher state has moved on).
  Bytes encode(uint16_t main, uint16_t sub, const Bytes& body, int count = 1);
  bool inject(Raw kind, uint16_t main, uint16_t sub, const Bytes& body = {});
  // Bytes exactly as given (no framing, no cipher).
  bool sendBytes(const uint8_t* data, size_t size);
  // Ends the connection from the server's side.
  void close();
  bool closed() const { return closed_; }
  // The server that accepted it (an answer that speaks to every client goes through it).
  SimServer& server() const { return server_; }

 private:
  friend class SimServer;
  void start();
  void readLoop();
  // Enciphers one packet onto out; false when the cipher refuses it. Under sendLock_.
  bool encodeLocked(uint16_t main, uint16_t sub, const Bytes& body, Bytes& out);
  bool writeLocked(const uint8_t* data, size_t size);

  SimServer& server_;
  const int fd_;
  std::thread reader_;
  std::atomic<bool> closed_{false};
  std::mutex sendLock_;
  PacketCipher cipher_{PacketCipher::kServer};
};

// What a scripted answer does with the request that triggered it.
using Answer = std::function<void(Session& session, const Packet& request)>;

// Sends one fixed packet back.
Answer Reply(uint16_t main, uint16_t sub, Bytes body = {});
// Sends several packets back, in order.
Answer ReplyAll(std::vector<Packet> packets);
// Closes the connection.
Answer HangUp();

// A port on 127.0.0.1 where nothing listens (a room that is down): taken from the system
// and let go at once.
uint16_t ClosedPort();

class SimServer {
 public:
  explicit SimServer(Role role = Role::kLogon);
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  Role role() const { return role_; }
  uint16_t port() const { return port_; }

  // The answer to every packet (main, sub) a client sends; replaces an earlier one.
  //   sim.on(100, 2, Reply(100, 100, logonSuccess));
  void on(uint16_t main, uint16_t sub, Answer answer);

  // Waits for a client to connect (counting those already connected).
  bool waitForClient(Clock::duration within) { return waitForSessions(1, within); }
  // Waits until count connections in all have been accepted.
  bool waitForSessions(size_t count, Clock::duration within);
  // Waits for the next unclaimed packet (main, sub) from any client and claims it.
  std::optional<Packet> expect(uint16_t main, uint16_t sub, Clock::time_point deadline);
  std::optional<Packet> expect(uint16_t main, uint16_t sub, Clock::duration within) {
    return expect(main, sub, Clock::now() + within);
  }
  // Waits until the latest client's connection is closed (by either side).
  bool waitForClientClose(Clock::duration within);

  // The same on the latest client's connection (false when there is none).
  bool send(uint16_t main, uint16_t sub, const Bytes& body = {});
  bool sendBurst(uint16_t main, uint16_t sub, const Bytes& body, int count);
  bool sendAll(const std::vector<Packet>& packets);
  bool inject(Raw kind, uint16_t main, uint16_t sub, const Bytes& body = {});
  bool sendBytes(const Bytes& bytes);
  void closeClient();
  // One packet to every open connection; how many took it.
  size_t broadcast(uint16_t main, uint16_t sub, const Bytes& body = {});

  // While paused, no session reads from its client: the client's sends back up.
  void pauseReading(bool paused);

  // Keep-alive: the probe (main 0, sub 1) and the wait for the client's echo of it. The
  // client's own header-only hello on (0, 1) is never answered.
  bool sendKeepAlive(const Bytes& body);
  bool expectKeepAliveEcho(const Bytes& body, Clock::duration within);

  std::shared_ptr<Session> latestSession() const;
  size_t sessionCount() const;
  // Headers the sim could not frame or decipher (the session is then closed).
  int protocolErrors() const { return protocolErrors_; }

 private:
  friend class Session;
  void acceptLoop();
  // From a session's reader: record the packet and run its answer.
  void deliver(Session& session, Packet packet);
  void sessionClosed();
  // Blocks a session's reader while reading is paused; false once the session closes.
  bool waitUntilReading(const Session& session);
  void protocolError();

  const Role role_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Session>> sessions_;
  std::deque<Packet> received_;
  std::map<std::pair<uint16_t, uint16_t>, Answer> answers_;
  bool readingPaused_ = false;
  std::atomic<int> protocolErrors_{0};
};

}  // namespace zg::sim
