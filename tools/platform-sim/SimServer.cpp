/*
 * Runs a scripted TCP server on the loopback address, with one acceptor thread and one reader
 * thread per connection. A reader cuts the byte stream into packets, decrypts them and passes each
 * to SimServer::deliver, which records it for expect and runs the answer registered for its ids.
 * Sending goes through the Session, which encodes and writes under its sendLock_ so that packets
 * from several threads do not mix. The server's lock_ guards the sessions, the answers and the
 * received packets, and changed_ wakes those who wait on them. Code holding lock_ must not send or
 * close, since close takes lock_ itself.
 */
#include "tools/platform-sim/SimServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zg::sim {

namespace {

#ifdef MSG_NOSIGNAL
// A write to a connection the peer has closed then fails with an error instead of raising SIGPIPE,
// which would end the process by default.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Room behind a packet for the cipher, and for a key the server side never writes.
constexpr size_t kEncodeRoom = kPacketMaxSize + kCipherSlack + kPacketKeySize;
// Between the writes of a packet sent split, so the client reads them one by one.
constexpr auto kSplitPause = std::chrono::milliseconds(30);
// The longest the acceptor waits before it looks at stopping_ again, and so about the delay a
// server's destruction can see.
constexpr int kAcceptSliceMs = 50;

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

const char* RoleName(Role role) {
  switch (role) {
    case Role::kLogon:
      return "logon";
    case Role::kPlaza:
      return "plaza";
    case Role::kRoom:
      return "room";
  }
  return "?";
}

// Binds a socket to a port the kernel picks, notes the number and closes the socket without ever
// listening, so a connection there should be refused as long as nobody else takes the port. Port 1
// is the fallback when a call fails.
uint16_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  uint16_t port = 1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

Answer Reply(uint16_t main, uint16_t sub, Bytes body) {
  return [main, sub, body = std::move(body)](Session& session, const Packet&) { session.send(main, sub, body); };
}

// Sends packet by packet and lets go of the send lock in between, so packets from another thread
// can fall among these. Session::sendAll puts them into one buffer instead.
Answer ReplyAll(std::vector<Packet> packets) {
  return [packets = std::move(packets)](Session& session, const Packet&) {
    for (const Packet& p : packets) session.send(p.main, p.sub, p.body);
  };
}

Answer HangUp() {
  return [](Session& session, const Packet&) { session.close(); };
}

// ---- Session ----

Session::Session(SimServer& server, int fd) : server_(server), fd_(fd) {
  // Without TCP_NODELAY the kernel may hold back small writes and join them, which would undo the
  // deliberate splits in inject.
  int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// The order matters: close wakes the reader out of recv, the join waits for it, and only then is
// the descriptor given back, so its number cannot be reused under a running reader. A thread
// cannot join itself, so the last owner must not be the reader.
Session::~Session() {
  close();
  if (reader_.joinable()) reader_.join();
  ::close(fd_);
}

// Kept apart from the constructor so that the acceptor can list the session first; an answer to
// the very first packet then already finds it through latestSession.
void Session::start() { reader_ = std::thread(&Session::readLoop, this); }

void Session::close() {
  // shutdown, not close: the reader still waits on this descriptor.
  if (closed_.exchange(true)) return;
  ::shutdown(fd_, SHUT_RDWR);
  // Reached once per session, whichever thread closes first, and wakes those waiting for closed()
  // to turn true.
  server_.sessionClosed();
}

// The caller holds sendLock_. send may take only part of the data, so the loop goes on from where
// it stopped and retries after a signal. On false a part may already have gone out.
bool Session::writeLocked(const uint8_t* data, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    const ssize_t n = ::send(fd_, data + sent, size - sent, kSendFlags);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

// The caller holds sendLock_ until the bytes are written, so packets go out in the order they were
// encoded. The ids are stored low byte first: main 1000 gives 232 and 3. The packet is added to
// out only on success; a body over the limit or a cipher failure leaves out as it was.
bool Session::encodeLocked(uint16_t main, uint16_t sub, const Bytes& body, Bytes& out) {
  if (body.size() > static_cast<size_t>(kPacketMaxPayload)) return false;
  uint8_t buffer[kEncodeRoom] = {};
  buffer[4] = static_cast<uint8_t>(main);
  buffer[5] = static_cast<uint8_t>(main >> 8);
  buffer[6] = static_cast<uint8_t>(sub);
  buffer[7] = static_cast<uint8_t>(sub >> 8);
  if (!body.empty()) std::memcpy(buffer + kPacketHeaderSize, body.data(), body.size());
  const int length = cipher_.EncryptBuffer(buffer, kPacketHeaderSize + static_cast<int>(body.size()),
                                           static_cast<int>(sizeof(buffer)));
  if (length <= 0) return false;
  out.insert(out.end(), buffer, buffer + length);
  return true;
}

bool Session::send(uint16_t main, uint16_t sub, const Bytes& body) { return sendBurst(main, sub, body, 1); }

// Gives the bytes of count packets without sending them, for instance to be cut up and passed to
// sendBytes. An empty result means a failure, or a count of 0 or less.
Bytes Session::encode(uint16_t main, uint16_t sub, const Bytes& body, int count) {
  std::lock_guard<std::mutex> guard(sendLock_);
  Bytes wire;
  for (int i = 0; i < count; ++i)
    if (!encodeLocked(main, sub, body, wire)) return {};
  return wire;
}

// All packets are encoded before the first byte is written, so one that cannot be encoded keeps
// the whole list from being sent.
bool Session::sendAll(const std::vector<Packet>& packets) {
  std::lock_guard<std::mutex> guard(sendLock_);
  Bytes wire;
  for (const Packet& p : packets)
    if (!encodeLocked(p.main, p.sub, p.body, wire)) return false;
  return writeLocked(wire.data(), wire.size());
}

bool Session::sendBurst(uint16_t main, uint16_t sub, const Bytes& body, int count) {
  std::lock_guard<std::mutex> guard(sendLock_);
  Bytes wire;
  // A negative count would turn into a huge size_t, hence the clamp to 0. Such a call writes
  // nothing and returns true.
  wire.reserve((kPacketHeaderSize + body.size()) * static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i)
    if (!encodeLocked(main, sub, body, wire)) return false;
  return writeLocked(wire.data(), wire.size());
}

bool Session::sendBytes(const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> guard(sendLock_);
  return writeLocked(data, size);
}

// Sends packets that are malformed or oddly cut, to see how the client takes them. The send lock
// is held throughout, pauses included, so nothing else lands between the pieces.
bool Session::inject(Raw kind, uint16_t main, uint16_t sub, const Bytes& body) {
  std::lock_guard<std::mutex> guard(sendLock_);
  Bytes wire;
  switch (kind) {
    case Raw::kShortBody: {
      // Still a well-formed packet, just one byte shorter than its ids call for; an empty body
      // stays empty.
      Bytes shorter(body.begin(), body.empty() ? body.end() : body.end() - 1);
      return encodeLocked(main, sub, shorter, wire) && writeLocked(wire.data(), wire.size());
    }
    case Raw::kBadCheckByte:
      if (!encodeLocked(main, sub, body, wire)) return false;
      // Changed after encoding, so the check byte no longer fits the rest of the packet; 255 wraps
      // to 0.
      wire[1] = static_cast<uint8_t>(wire[1] + 1);
      return writeLocked(wire.data(), wire.size());
    case Raw::kBadKind:
      if (!encodeLocked(main, sub, body, wire)) return false;
      wire[0] = 1;
      return writeLocked(wire.data(), wire.size());
    case Raw::kOversize: {
      // Only a plain header goes out, announcing one byte more than the maximum. No body follows,
      // so the client has to judge by the length alone.
      const uint16_t size = kPacketMaxSize + 1;
      const uint8_t header[kPacketHeaderSize] = {kPacketDataKind,
                                                 0,
                                                 static_cast<uint8_t>(size),
                                                 static_cast<uint8_t>(size >> 8),
                                                 static_cast<uint8_t>(main),
                                                 static_cast<uint8_t>(main >> 8),
                                                 static_cast<uint8_t>(sub),
                                                 static_cast<uint8_t>(sub >> 8)};
      return writeLocked(header, sizeof(header));
    }
    case Raw::kTwoInOneWrite:
      return encodeLocked(main, sub, body, wire) && encodeLocked(main, sub, body, wire) &&
             writeLocked(wire.data(), wire.size());
    case Raw::kOverThreeWrites: {
      if (!encodeLocked(main, sub, body, wire)) return false;
      // The first write stops inside the header, the second inside the body.
      const size_t first = 3;
      // Halves what is left after the first 3 bytes: a 43-byte packet goes out as 3, 20 and 20.
      // With 4 bytes or fewer the second slice is 0 and is skipped.
      const size_t second = wire.size() > first + 1 ? (wire.size() - first) / 2 : 0;
      const size_t cuts[3] = {first, second, wire.size() - first - second};
      size_t at = 0;
      for (size_t slice : cuts) {
        if (slice == 0) continue;
        if (at > 0) std::this_thread::sleep_for(kSplitPause);
        if (!writeLocked(wire.data() + at, slice)) return false;
        at += slice;
      }
      return true;
    }
    case Raw::kCloseMidPacket:
      if (!encodeLocked(main, sub, body, wire)) return false;
      // Half the encoded bytes, rounded down, go out before the shutdown, so the client sees the
      // connection end inside a packet.
      if (!writeLocked(wire.data(), wire.size() / 2)) return false;
      close();
      return true;
  }
  return false;
}

// Bytes are gathered in held because a recv may end inside a packet or bring several. The loop
// ends when the peer closes, on an error, on a broken packet or when the session is closed.
void Session::readLoop() {
  std::vector<uint8_t> held;
  uint8_t chunk[16384];
  uint8_t packet[kEncodeRoom];
  for (;;) {
    // The pause is checked only before a recv. A recv already waiting still takes one more chunk,
    // and the packets in it are delivered.
    if (!server_.waitUntilReading(*this)) break;
    const ssize_t n = ::recv(fd_, chunk, sizeof(chunk), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    held.insert(held.end(), chunk, chunk + n);
    size_t consumed = 0;
    bool broken = false;
    for (;;) {
      // 0 means the packet is not complete yet, so its bytes stay in held for the next recv; a
      // negative length means the stream cannot be followed any further.
      const int length = FramedPacketLength(held.data() + consumed, held.size() - consumed);
      if (length == 0) break;
      if (length < 0) {
        broken = true;
        break;
      }
      // Decoding works in place and is told the size of the buffer, so the packet is copied out
      // rather than changed inside held, where the next packet follows directly.
      std::memcpy(packet, held.data() + consumed, static_cast<size_t>(length));
      consumed += static_cast<size_t>(length);
      const int plain = cipher_.CrevasseBuffer(packet, length, static_cast<int>(sizeof(packet)));
      if (plain < kPacketHeaderSize) {
        broken = true;
        break;
      }
      Packet p;
      p.main = ReadWord(packet + 4);
      p.sub = ReadWord(packet + 6);
      p.body.assign(packet + kPacketHeaderSize, packet + plain);
      // The answer runs on this thread, so the next packet of this client waits until it returns.
      server_.deliver(*this, std::move(p));
    }
    if (broken) {
      server_.protocolError();
      break;
    }
    // Removed once per chunk and not per packet, so the remaining bytes are moved down a single
    // time.
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(consumed));
  }
  close();
}

// ---- SimServer ----

SimServer::SimServer(Role role) : role_(role) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("platform-sim: socket failed");
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back, so several servers can
  // run side by side.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("platform-sim: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, since the thread uses listenFd_ and a constructor that throws must not leave it
  // running.
  acceptor_ = std::thread(&SimServer::acceptLoop, this);
}

// The acceptor is joined first so that no session is added afterwards. The list is swapped out
// under lock_ but closed and destroyed outside it, because close and the readers being joined need
// that lock. Callers must have dropped their own Session pointers by then: a session kept alive is
// not joined here, and it refers to this server.
SimServer::~SimServer() {
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  ::close(listenFd_);
  std::vector<std::shared_ptr<Session>> sessions;
  {
    std::lock_guard<std::mutex> guard(lock_);
    sessions.swap(sessions_);
  }
  for (auto& s : sessions) s->close();
  sessions.clear();  // joins each reader
}

void SimServer::acceptLoop() {
  pollfd waitFor{listenFd_, POLLIN, 0};
  while (!stopping_) {
    if (::poll(&waitFor, 1, kAcceptSliceMs) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    auto session = std::make_shared<Session>(*this, fd);
    {
      std::lock_guard<std::mutex> guard(lock_);
      sessions_.push_back(session);
    }
    session->start();
    changed_.notify_all();
  }
}

// The answer is copied under lock_ and called without it, so it may broadcast, close or register
// answers. The packet is recorded first, answered or not; a test can therefore get it from expect
// before the reply has been sent.
void SimServer::deliver(Session& session, Packet packet) {
  Answer answer;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = answers_.find({packet.main, packet.sub});
    if (it != answers_.end()) answer = it->second;
    received_.push_back(packet);
  }
  changed_.notify_all();
  if (answer) answer(session, packet);
}

// closed_ is set without lock_. Taking the lock for a moment makes sure that a waiter which just
// saw the old value is asleep before the notification, which it would otherwise miss.
void SimServer::sessionClosed() {
  { std::lock_guard<std::mutex> guard(lock_); }
  changed_.notify_all();
}

void SimServer::protocolError() { ++protocolErrors_; }

bool SimServer::waitUntilReading(const Session& session) {
  std::unique_lock<std::mutex> guard(lock_);
  changed_.wait(guard, [&] { return !readingPaused_ || session.closed() || stopping_; });
  return !session.closed();
}

void SimServer::pauseReading(bool paused) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    readingPaused_ = paused;
  }
  changed_.notify_all();
}

void SimServer::on(uint16_t main, uint16_t sub, Answer answer) {
  std::lock_guard<std::mutex> guard(lock_);
  answers_[{main, sub}] = std::move(answer);
}

// Closing does not take a session off the list, so this counts connections made so far, not those
// still open.
bool SimServer::waitForSessions(size_t count, Clock::duration within) {
  std::unique_lock<std::mutex> guard(lock_);
  return changed_.wait_for(guard, within, [&] { return sessions_.size() >= count; });
}

// Takes the oldest packet with these ids out of received_, including one that came before the
// call, and leaves the others. With 1/2, 3/3, 3/3 recorded, expect for 3/3 takes the second entry,
// and a repeat takes the third. Nothing is returned once the deadline passes.
std::optional<Packet> SimServer::expect(uint16_t main, uint16_t sub, Clock::time_point deadline) {
  std::unique_lock<std::mutex> guard(lock_);
  std::optional<Packet> found;
  changed_.wait_until(guard, deadline, [&] {
    for (auto it = received_.begin(); it != received_.end(); ++it) {
      if (it->main != main || it->sub != sub) continue;
      found = std::move(*it);
      received_.erase(it);
      return true;
    }
    return false;
  });
  return found;
}

// Looks at the newest session only, and holds whichever side ended it, since closeClient sets the
// same flag.
bool SimServer::waitForClientClose(Clock::duration within) {
  std::unique_lock<std::mutex> guard(lock_);
  return changed_.wait_for(guard, within, [&] { return !sessions_.empty() && sessions_.back()->closed(); });
}

// Returns a shared owner, so the session can be used after lock_ is released. It is null before
// the first connection and may already be closed.
std::shared_ptr<Session> SimServer::latestSession() const {
  std::lock_guard<std::mutex> guard(lock_);
  return sessions_.empty() ? nullptr : sessions_.back();
}

size_t SimServer::sessionCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return sessions_.size();
}

bool SimServer::send(uint16_t main, uint16_t sub, const Bytes& body) {
  auto s = latestSession();
  return s && s->send(main, sub, body);
}

size_t SimServer::broadcast(uint16_t main, uint16_t sub, const Bytes& body) {
  std::vector<std::shared_ptr<Session>> sessions;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // A copy, so lock_ is free during the sends; a slow client then does not block deliver for the
    // others.
    sessions = sessions_;
  }
  size_t sent = 0;
  for (const auto& s : sessions)
    if (!s->closed() && s->send(main, sub, body)) ++sent;
  return sent;
}

bool SimServer::sendBurst(uint16_t main, uint16_t sub, const Bytes& body, int count) {
  auto s = latestSession();
  return s && s->sendBurst(main, sub, body, count);
}

bool SimServer::sendAll(const std::vector<Packet>& packets) {
  auto s = latestSession();
  return s && s->sendAll(packets);
}

bool SimServer::inject(Raw kind, uint16_t main, uint16_t sub, const Bytes& body) {
  auto s = latestSession();
  return s && s->inject(kind, main, sub, body);
}

bool SimServer::sendBytes(const Bytes& bytes) {
  auto s = latestSession();
  return s && s->sendBytes(bytes.data(), bytes.size());
}

void SimServer::closeClient() {
  if (auto s = latestSession()) s->close();
}

bool SimServer::sendKeepAlive(const Bytes& body) { return send(0, 1, body); }

// The body has to match exactly. Keep-alives with another body stay recorded for a later call.
bool SimServer::expectKeepAliveEcho(const Bytes& body, Clock::duration within) {
  const Clock::time_point deadline = Clock::now() + within;
  std::unique_lock<std::mutex> guard(lock_);
  return changed_.wait_until(guard, deadline, [&] {
    for (auto it = received_.begin(); it != received_.end(); ++it) {
      if (it->main != 0 || it->sub != 1 || it->body != body) continue;
      received_.erase(it);
      return true;
    }
    return false;
  });
}

}  // namespace zg::sim
