/*
 * Serves scripted HTTP or HTTPS answers on a loopback port. An accept thread gives each connection
 * a thread of its own, which cuts requests out of the byte stream, records them, calls the handler
 * and plays back the returned reply: its listed writes, then a stretch of a computed byte pattern,
 * then a close, a stall or a wait for the next request. Connections, threads and recorded requests
 * are shared under one mutex, whose condition variable wakes both callers waiting for requests and
 * stalled connections. stop() joins the threads before the connections are released.
 */
#include "tools/platform-sim/http/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zg::sim::http {

namespace {

constexpr auto kSegmentPause = std::chrono::milliseconds(20);
constexpr size_t kPatternChunk = 64 * 1024;
constexpr size_t kRequestLimit = 64 * 1024;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

namespace {
// The body repeats with a prime period, so no piece size of the client lines up with it.
constexpr size_t kPatternPeriod = 65521;

// Each run of 251 bytes is shifted by one against the run before it: index 0 gives 0, index 251
// gives (1757 + 1) % 251 = 1. The table is built on first use, and connection threads arriving
// meanwhile wait for it.
const std::string& PatternTable() {
  static const std::string table = [] {
    std::string t(kPatternPeriod, '\0');
    for (size_t k = 0; k < kPatternPeriod; ++k) t[k] = static_cast<char>((k * 7 + k / 251) % 251);
    return t;
  }();
  return table;
}
}  // namespace

uint8_t PatternByte(uint64_t index) { return static_cast<uint8_t>(PatternTable()[index % kPatternPeriod]); }

std::string PatternBytes(uint64_t from, uint64_t count) {
  std::string bytes(count, '\0');
  for (uint64_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(PatternByte(from + i));
  return bytes;
}

// Starts at the first line break, so the request line is skipped. The name matches in any case,
// the first of repeated fields wins, and a missing field looks the same as an empty value.
std::string Request::header(const std::string& name) const {
  const std::string wanted = Lower(name) + ":";
  size_t start = raw.find("\r\n");
  while (start != std::string::npos && start + 2 < raw.size()) {
    start += 2;
    const size_t end = raw.find("\r\n", start);
    const std::string line = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (Lower(line.substr(0, wanted.size())) == wanted) {
      size_t a = wanted.size();
      while (a < line.size() && (line[a] == ' ' || line[a] == '\t')) ++a;
      size_t b = line.size();
      while (b > a && (line[b - 1] == ' ' || line[b - 1] == '\t')) --b;
      return line.substr(a, b - a);
    }
    start = end;
  }
  return std::string();
}

// Each line in fields must bring its own \r\n, since only the blank line is added after them. Head
// and body go out as one write.
Reply Answer(const std::string& statusLine, const std::string& body, const std::string& fields) {
  Reply reply;
  reply.writes.push_back(statusLine + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + fields +
                         "\r\n" + body);
  return reply;
}

namespace {

// The size is in hex: 26 bytes of data start with 1a. Empty data would give a zero-size chunk,
// which ends the body for the client.
std::string ChunkOf(const std::string& data) {
  char size[24];
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + data + "\r\n";
}

}  // namespace

// Ten bytes with a chunk size of 4 give chunks of 4, 4 and 2 before the closing one. A chunk size
// of 0 gives the closing chunk alone.
std::string ChunkedBytes(const std::string& body, size_t chunkSize, const std::string& trailers) {
  std::string out;
  for (size_t at = 0; at < body.size() && chunkSize > 0; at += chunkSize) out += ChunkOf(body.substr(at, chunkSize));
  return out + "0\r\n" + trailers + "\r\n";
}

Reply ChunkedAnswer(const std::string& statusLine, const std::vector<std::string>& chunks, const std::string& fields,
                    const std::string& trailers) {
  Reply reply;
  reply.writes.push_back(statusLine + "\r\nTransfer-Encoding: chunked\r\n" + fields + "\r\n");
  for (const std::string& chunk : chunks) reply.writes.push_back(ChunkOf(chunk));
  reply.writes.push_back("0\r\n" + trailers + "\r\n");
  return reply;
}

// One accepted connection; stop() shuts it down from outside.
struct HttpServer::Client {
  explicit Client(int descriptor) : fd(descriptor) {}
  ~Client() {
    if (ssl) SSL_free(ssl);
    ::close(fd);
  }
  const int fd;
  SSL* ssl = nullptr;

  // End of stream, an error and a receive timeout all come back as -1, so callers need only one
  // test.
  ssize_t read(char* data, size_t size) {
    if (ssl) {
      const int n = SSL_read(ssl, data, static_cast<int>(size));
      return n > 0 ? n : -1;
    }
    for (;;) {
      const ssize_t n = ::recv(fd, data, size, 0);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 ? n : -1;
    }
  }

  bool write(const char* data, size_t size) {
    while (size > 0) {
      ssize_t n;
      if (ssl) {
        const int w = SSL_write(ssl, data, static_cast<int>(size));
        n = w > 0 ? w : -1;
      } else {
        // Without MSG_NOSIGNAL, a client that has already closed would raise SIGPIPE and end the
        // process instead of failing this call.
        n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
      }
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
};

HttpServer::HttpServer(Handler handler, std::string address, SSL_CTX* tls)
    : handler_(std::move(handler)), address_(std::move(address)), tls_(tls) {}

HttpServer::~HttpServer() {
  stop();
  // The server owns the context passed to it; it is freed after stop() because connection threads
  // use it until they are joined.
  if (tls_) SSL_CTX_free(tls_);
}

bool HttpServer::start() {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 lets the system choose; getsockname below reads back the port it gave.
  addr.sin_port = 0;
  // Loopback only: the content server never listens anywhere else.
  if (inet_pton(AF_INET, address_.c_str(), &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127)
    return false;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return false;
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listenFd_, 64) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  socklen_t length = sizeof(addr);
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread(&HttpServer::acceptLoop, this);
  return true;
}

void HttpServer::stop() {
  if (stopping_.exchange(true)) return;
  // The acceptor goes first, so no connection can be added after the shutdown loop below has run.
  // Its poll times out every 50 ms, which bounds the wait.
  if (acceptor_.joinable()) acceptor_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& client : clients_) ::shutdown(client->fd, SHUT_RDWR);
    // The threads are moved out and joined without the mutex, because serve() takes it to record a
    // request and would otherwise deadlock with the join.
    threads.swap(threads_);
  }
  // stopping_ was set before the mutex was taken above, so a stalled connection has either seen it
  // or is already waiting and gets this wakeup.
  changed_.notify_all();
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> guard(mutex_);
  // Descriptors are closed only now, after the joins, so no thread can be left using a number the
  // system has handed out again.
  clients_.clear();
}

std::string HttpServer::url(const std::string& path, const std::string& host) const {
  return std::string(tls_ ? "https://" : "http://") + (host.empty() ? address_ : host) + ":" +
         std::to_string(port_) + path;
}

std::vector<Request> HttpServer::requests() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return requests_;
}

bool HttpServer::waitForRequests(size_t n, std::chrono::milliseconds deadline) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, deadline, [&] { return requests_.size() >= n; });
}

void HttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd waitFor{listenFd_, POLLIN, 0};
    // The short timeout lets the loop notice stopping_ when nobody connects.
    if (::poll(&waitFor, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    // Nothing the server waits for can hold it longer than this.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    auto client = std::make_shared<Client>(fd);
    const int number = ++connections_;
    std::lock_guard<std::mutex> guard(mutex_);
    clients_.push_back(client);
    threads_.emplace_back(&HttpServer::serve, this, client, number);
  }
}

void HttpServer::serve(std::shared_ptr<Client> client, int number) {
  if (tls_) {
    client->ssl = SSL_new(tls_);
    // The handshake runs on the connection's own thread, so a slow client does not hold up
    // accepting others.
    if (!client->ssl || SSL_set_fd(client->ssl, client->fd) != 1 || SSL_accept(client->ssl) != 1) {
      ++failedHandshakes_;
      return;
    }
  }
  std::string pending;
  char buffer[4096];
  while (!stopping_) {
    size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
      if (pending.size() > kRequestLimit) return;
      const ssize_t n = client->read(buffer, sizeof(buffer));
      if (n <= 0) return;
      pending.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    request.raw = pending.substr(0, end + 4);
    // Bytes past the blank line stay in pending: they are the start of this request's body or of
    // the next request.
    pending.erase(0, end + 4);
    request.connection = number;
    const size_t space = request.raw.find(' ');
    const size_t space2 = request.raw.find(' ', space + 1);
    if (space != std::string::npos) {
      request.method = request.raw.substr(0, space);
      if (space2 != std::string::npos) request.target = request.raw.substr(space + 1, space2 - space - 1);
    }
    // A body (a POST's) is read by its length, so it is not taken for the next request.
    const std::string length = request.header("Content-Length");
    if (!length.empty()) {
      const unsigned long long want = std::strtoull(length.c_str(), nullptr, 10);
      if (want > kRequestLimit) return;
      while (pending.size() < want) {
        const ssize_t n = client->read(buffer, sizeof(buffer));
        if (n <= 0) return;
        pending.append(buffer, static_cast<size_t>(n));
      }
      request.body = pending.substr(0, static_cast<size_t>(want));
      pending.erase(0, static_cast<size_t>(want));
    }
    {
      std::lock_guard<std::mutex> guard(mutex_);
      // Recorded before the handler runs, so waitForRequests() can return while the answer is
      // still unsent.
      requests_.push_back(request);
    }
    changed_.notify_all();

    const Reply reply = handler_(request);
    for (size_t i = 0; i < reply.writes.size(); ++i) {
      // The pause makes it likely that the client receives the writes as separate pieces; three
      // writes take at least 40 ms.
      if (i > 0) std::this_thread::sleep_for(kSegmentPause);
      if (!client->write(reply.writes[i].data(), reply.writes[i].size())) return;
    }
    const std::string& table = PatternTable();
    for (uint64_t done = 0; done < reply.patternBytes && !stopping_;) {
      const size_t at = static_cast<size_t>((reply.patternFrom + done) % kPatternPeriod);
      // A write stops at the end of the table and the next one wraps to its start: from offset
      // 65520, the first write is 1 byte and the second begins at 0.
      const uint64_t n = std::min<uint64_t>({kPatternChunk, reply.patternBytes - done, kPatternPeriod - at});
      if (!client->write(table.data() + at, static_cast<size_t>(n))) return;
      done += n;
    }
    // clients_ keeps the descriptor open after this thread returns, so shutting down the sending
    // side is what shows the client the end of the data.
    if (reply.end == Reply::End::kClose) {
      ::shutdown(client->fd, SHUT_WR);
      return;
    }
    if (reply.end == Reply::End::kStall) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The connection stays open and silent until stop(). A reply with neither ending loops back
      // to read the next request on the same connection.
      changed_.wait(lock, [&] { return stopping_.load(); });
      return;
    }
  }
}

}  // namespace zg::sim::http
