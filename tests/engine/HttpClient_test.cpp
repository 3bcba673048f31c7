/*
 * Follows HTTP requests from sending to callback. The client carries exchanges on another thread,
 * waitIdle waits until that is done, and a tick on the test's own thread then runs the callbacks,
 * so the tests wait, tick and check in that order. Some install a scripted or a stuck transport;
 * the others leave the client's own one in place, two of them against a one-request server on
 * loopback. TearDown compares the count of live engine objects with the one from SetUp, so a
 * dropped or detached request that leaked would fail its test.
 */
#include "platform/engine/services/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpExchange;
using engine::HttpMethod;
using engine::HttpOutcome;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Answers from a script, in order, and keeps every request exactly as it went out.
class ScriptedTransport : public engine::HttpTransport {
 public:
  // Shared between test and transport, because the client owns the transport and may destroy it
  // while the test still needs the record. perform runs on the client's thread, so the mutex
  // guards these fields once something is sent; the tests fill answers without it before their
  // first send.
  struct Shared {
    std::mutex mutex;
    std::vector<HttpExchange> seen;
    std::deque<HttpOutcome> answers;
    std::vector<std::thread::id> threads;
  };
  explicit ScriptedTransport(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  HttpOutcome perform(const HttpExchange& exchange, const std::atomic<bool>&) override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->seen.push_back(exchange);
    shared_->threads.push_back(std::this_thread::get_id());
    // Running out of answers gives a failed outcome with code 0 instead of blocking, so an
    // unexpected extra request shows up as an error.
    if (shared_->answers.empty()) return HttpOutcome{0, false, {}, {}, "no answer scripted"};
    HttpOutcome out = shared_->answers.front();
    shared_->answers.pop_front();
    return out;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// Holds its exchange until the client cancels it.
class StuckTransport : public engine::HttpTransport {
 public:
  HttpOutcome perform(const HttpExchange&, const std::atomic<bool>& cancel) override {
    // The 10 s limit is an escape: if the cancel flag were not set, the shutdown test would fail
    // its 5 s check instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!cancel.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    return HttpOutcome{0, false, {}, {}, "cancelled"};
  }
};

struct Answer {
  std::string tag;
  long code;
  bool succeeded;
  std::string body;
  std::string error;
  std::thread::id thread;
};

HttpOutcome outcome(long code, const std::string& body, const std::string& error = "") {
  HttpOutcome o;
  o.code = code;
  // Success needs a code from 200 to 299 and no error text, so 200 with an error text would count
  // as failed too.
  o.succeeded = code >= 200 && code < 300 && error.empty();
  o.body.assign(body.begin(), body.end());
  o.error = error;
  return o;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::declareUiThread();
    engine::Director::instance().reset();
    HttpClient::destroyInstance();
    liveBefore = engine::Object::liveObjects();
  }
  void TearDown() override {
    HttpClient::destroyInstance();
    engine::Director::instance().reset();
    EXPECT_EQ(engine::Object::liveObjects(), liveBefore);
  }

  void script() {
    shared = std::make_shared<ScriptedTransport::Shared>();
    HttpClient::instance()->setTransport(std::make_unique<ScriptedTransport>(shared));
  }

  // Sends one request whose answer lands in `answers`.
  HttpRequest* send(HttpMethod method, const std::string& url, const std::string& body,
                    const std::string& tag, std::vector<std::string> headers = {}) {
    auto* request = new HttpRequest();
    request->setMethod(method);
    request->setUrl(url);
    request->setBody(body);
    request->setTag(tag);
    request->setHeaders(headers);
    // Runs inside a tick on the test's thread, so answers needs no lock. The values are copied
    // out, and nothing of the response is used after the callback.
    request->setCallback([this](HttpClient* client, HttpResponse* response) {
      EXPECT_EQ(client, HttpClient::instance());
      answers.push_back({response->tag(), response->responseCode(), response->succeeded(),
                         response->text(), response->errorText(), std::this_thread::get_id()});
    });
    HttpClient::instance()->send(request);
    // Gives up the test's own reference; the client keeps the request alive from here. The
    // returned pointer is good only until the answer is delivered, so the detach test uses it
    // before its tick.
    request->release();
    return request;
  }

  void tick() { engine::Director::instance().tick(1.0f / 60); }

  long liveBefore = 0;
  std::shared_ptr<ScriptedTransport::Shared> shared;
  std::vector<Answer> answers;
};

TEST_F(HttpClientTest, RequestsGoOutByteExactAndAnswersArriveAtTheNextTick) {
  script();
  shared->answers = {outcome(200, "{\"Game\":{}}"), outcome(500, "", "HTTP status 500"),
                     outcome(200, std::string("\x00\xff\x01", 3))};
  const std::string json = "{\"userID\":\"123\",\"gameHall\":\"A\",\"gameCode\":\"B\"}";
  // The explicit length keeps the embedded zero byte, which would otherwise end the string: a,
  // NUL, b, CR, LF and 0xfe make 6.
  const std::string binary("a\0b\r\n\xfe", 6);
  send(HttpMethod::Get, "http://cdn.test/orvexgame-cdn/new/ZelmConfig.Json", "", "Get test");
  send(HttpMethod::Post, "http://slots.test:6487/EnterSlotGame", json, "enter",
       {"Content-Type: application/json"});
  send(HttpMethod::Post, "http://slots.test:6487/raw", binary, "raw");
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));

  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    ASSERT_EQ(shared->seen.size(), 3u);
    EXPECT_EQ(shared->seen[0].method, HttpMethod::Get);
    EXPECT_EQ(shared->seen[0].url, "http://cdn.test/orvexgame-cdn/new/ZelmConfig.Json");
    EXPECT_TRUE(shared->seen[0].body.empty());
    EXPECT_EQ(shared->seen[1].method, HttpMethod::Post);
    EXPECT_EQ(std::string(shared->seen[1].body.begin(), shared->seen[1].body.end()), json);
    EXPECT_EQ(shared->seen[1].headers, (std::vector<std::string>{"Content-Type: application/json"}));
    EXPECT_EQ(std::string(shared->seen[2].body.begin(), shared->seen[2].body.end()), binary);
    for (const auto& id : shared->threads) EXPECT_NE(id, std::this_thread::get_id());
  }

  // Carried, but nobody is called until the UI thread ticks.
  EXPECT_TRUE(answers.empty());
  tick();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].tag, "Get test");
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_TRUE(answers[0].succeeded);
  EXPECT_EQ(answers[0].body, "{\"Game\":{}}");
  EXPECT_EQ(answers[1].tag, "enter");
  EXPECT_EQ(answers[1].code, 500);
  EXPECT_FALSE(answers[1].succeeded);
  EXPECT_EQ(answers[1].error, "HTTP status 500");
  EXPECT_EQ(answers[2].body, std::string("\x00\xff\x01", 3));
  for (const auto& a : answers) EXPECT_EQ(a.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ChangingARequestAfterSendingChangesNothingOnTheWire) {
  script();
  shared->answers = {outcome(200, "ok")};
  auto* request = new HttpRequest();
  request->setMethod(HttpMethod::Post);
  request->setUrl("http://a.test/one");
  request->setBody("first");
  request->setCallback([](HttpClient*, HttpResponse*) {});
  HttpClient::instance()->send(request);
  // send has already taken its copy of URL and body, so it does not matter whether the transport
  // has run by now. The test holds on to its reference until these setters are done.
  request->setUrl("http://a.test/two");
  request->setBody("second");
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    ASSERT_EQ(shared->seen.size(), 1u);
    EXPECT_EQ(shared->seen[0].url, "http://a.test/one");
    EXPECT_EQ(std::string(shared->seen[0].body.begin(), shared->seen[0].body.end()), "first");
  }
  request->release();
  tick();
}

TEST_F(HttpClientTest, DetachedRequestHearsNothingAndIsFreed) {
  script();
  shared->answers = {outcome(200, "late"), outcome(200, "kept")};
  HttpRequest* gone = send(HttpMethod::Get, "http://a.test/1", "", "gone");
  send(HttpMethod::Get, "http://a.test/2", "", "kept");
  gone->detach();  // the dialog that sent it closes before the answer
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  tick();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].tag, "kept");
}

TEST_F(HttpClientTest, AnswersPendingWhenTheClientGoesAreDropped) {
  script();
  shared->answers = {outcome(200, "x")};
  send(HttpMethod::Get, "http://a.test/1", "", "t");
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  HttpClient::destroyInstance();
  tick();
  EXPECT_TRUE(answers.empty());
}

TEST_F(HttpClientTest, ShutdownCancelsTheTransferUnderWayAndDropsTheQueue) {
  HttpClient::instance()->setTransport(std::make_unique<StuckTransport>());
  send(HttpMethod::Get, "http://a.test/stuck", "", "stuck");
  send(HttpMethod::Get, "http://a.test/queued", "", "queued");
  // Times out because the first transfer is stuck. The 20 ms also give the client's thread time to
  // start on it, so the shutdown meets one transfer under way and one waiting.
  EXPECT_FALSE(HttpClient::instance()->waitIdle(20ms));
  const auto start = std::chrono::steady_clock::now();
  HttpClient::destroyInstance();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  tick();
  EXPECT_TRUE(answers.empty());
}

// ---- The real transport against a tiny HTTP server on loopback ----

struct Served {
  std::string request;  // bytes as received
};

class TinyServer {
 public:
  explicit TinyServer(std::string answer) : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back. As listen comes first,
    // a client can connect once the constructor returns, even before the thread reaches accept. If
    // bind or listen fails, port_ stays 0 and no thread starts.
    addr.sin_port = 0;
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 4) != 0)
      return;
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serveOne(); });
  }
  // On Linux, shutting down the listening socket wakes a thread blocked in accept, which lets join
  // return when no client came. The close waits for the join, so the thread does not work on a
  // closed descriptor.
  ~TinyServer() {
    ::shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Waits for the one request to be read, with a deadline.
  bool received(std::string& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, 10s, [this] { return done_; })) return false;
    out = request_;
    return true;
  }

 private:
  void serveOne() {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    timeval tv{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string got;
    char buffer[4096];
    // Stays npos until the blank line after the headers is found, then holds the full request
    // size. With that line at offset 100 and a 46-byte body it is 100 + 4 + 46 = 150; with no
    // Content-Length in the headers it is 104. The 16 below is the length of "Content-Length: ".
    std::size_t want = std::string::npos;
    while (want == std::string::npos || got.size() < want) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
      const std::size_t end = got.find("\r\n\r\n");
      if (want == std::string::npos && end != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = got.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(got.substr(at + 16));
        want = end + 4 + length;
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      request_ = got;
      // Set before the answer goes out, so the test can look at the request without waiting for
      // the reply. A receive timeout or early close gets here too, so received may hand over a
      // partial request.
      done_ = true;
    }
    cv_.notify_all();
    ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    ::shutdown(client, SHUT_WR);
    ::close(client);
  }

  std::string answer_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::string request_;
};

std::string httpAnswer(int code, const std::string& reason, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(code) + " " + reason +
         "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(HttpClientTest, CurlTransportPostsTheBodyByteExactOverLoopback) {
  const std::string json = "{\"userID\":\"123\",\"gameHall\":\"A\",\"gameCode\":\"B\"}";
  // 29 bytes of JSON, 0x00, 0x01 and the literal's own closing zero make 32, so the reply ends in
  // bytes that text handling would cut off.
  const std::string reply("{\"code\":0,\"data\":{\"url\":\"x\"}}\x00\x01", 32);
  TinyServer server(httpAnswer(200, "OK", reply));
  ASSERT_NE(server.port(), 0);
  send(HttpMethod::Post, server.url("/EnterSlotGame"), json, "enter",
       {"Content-Type: application/json"});

  std::string raw;
  ASSERT_TRUE(server.received(raw));
  EXPECT_EQ(raw.rfind("POST /EnterSlotGame HTTP/1.1\r\n", 0), 0u) << raw;
  EXPECT_NE(raw.find("\r\nContent-Length: " + std::to_string(json.size()) + "\r\n"),
            std::string::npos);
  EXPECT_NE(raw.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  // TinyServer sends no 100 Continue, so a request asking for one would be held up.
  EXPECT_EQ(raw.find("Expect:"), std::string::npos);
  EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), json);

  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  EXPECT_TRUE(answers.empty());
  tick();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_TRUE(answers[0].succeeded);
  EXPECT_EQ(answers[0].body, reply);
  EXPECT_TRUE(answers[0].error.empty());
}

TEST_F(HttpClientTest, CurlTransportReportsAServerErrorAndARefusedConnection) {
  {
    TinyServer server(httpAnswer(500, "Internal Server Error", "oops"));
    send(HttpMethod::Get, server.url("/getTotal"), "", "total");
    std::string raw;
    ASSERT_TRUE(server.received(raw));
    EXPECT_EQ(raw.rfind("GET /getTotal HTTP/1.1\r\n", 0), 0u);
    ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  }
  // A port nobody listens on: take one, then close it.
  int port = 0;
  {
    // Leaving the scope closes the socket although no client came; the number is kept, and
    // connecting to it is then refused.
    TinyServer closed(httpAnswer(200, "OK", ""));
    port = closed.port();
  }
  send(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(port) + "/", "", "refused");
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  tick();
  // One tick delivers both, in sending order. A 500 from a server keeps its code and body, while a
  // connection that was not made has code 0 and an error text.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, 500);
  EXPECT_FALSE(answers[0].succeeded);
  EXPECT_EQ(answers[0].body, "oops");
  EXPECT_EQ(answers[0].error, "HTTP status 500");
  EXPECT_EQ(answers[1].code, 0);
  EXPECT_FALSE(answers[1].succeeded);
  EXPECT_FALSE(answers[1].error.empty());
}

TEST_F(HttpClientTest, CurlTransportRefusesOtherSchemes) {
  // On Linux this file usually exists, so an empty body points to the scheme being refused and not
  // to a missing file.
  send(HttpMethod::Get, "file:///etc/hostname", "", "file");
  ASSERT_TRUE(HttpClient::instance()->waitIdle(10s));
  tick();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].succeeded);
  EXPECT_TRUE(answers[0].body.empty());
  EXPECT_FALSE(answers[0].error.empty());
}

}  // namespace
