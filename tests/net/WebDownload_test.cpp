/*
 * Drives CWebDownload, mostly against small HTTP servers on the loopback interface, and compares
 * the sink calls it makes with an expected list. RecordingSink turns the calls into lines such as
 * "status 0", "info 10 [etag] /path", "data 10" or "error 0 404" and writes the body to a
 * temporary file. A typical test starts a transfer, waits until the sink has seen its end,
 * releases the download so that its threads are gone, and then reads the events, the file and the
 * requests the server got. The https tests run the same path with certificates made by TestPki.
 */
#include "net/WebDownload.h"

#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/WaitingJavaHost.h"
#include "tools/platform-sim/BlackHole.h"
#include "tools/platform-sim/http/HttpServer.h"
#include "tools/platform-sim/http/TestPki.h"

namespace {

using zg::sim::http::Answer;
using zg::sim::http::ChunkedAnswer;
using zg::sim::http::HttpServer;
using zg::sim::http::PatternBytes;
using zg::sim::http::Reply;
using zg::sim::http::Request;
using zg::sim::http::TestPki;

// Limit for one wait on the sink. A transfer that hangs makes the wait return false, so the test
// fails instead of blocking the run.
constexpr auto kDeadline = std::chrono::seconds(15);

// Part of the request text that tests compare byte for byte, so even the lack of a blank after the
// colon counts.
const char kUserAgent[] = "User-Agent:Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n";

// The process id keeps test processes that run side by side apart. Within one process the name
// must do it: two sinks alive at once with the same name would remove and overwrite each other's
// file.
std::string TempPath(const std::string& name) {
  return std::string(::testing::TempDir()) + "webdownload_" + std::to_string(::getpid()) + "_" + name;
}

// A file that can't be opened gives "<no file>" and an empty one gives "", so a test can tell a
// body that was never begun from one of zero bytes.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "<no file>";
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// Records every sink call, and writes the body to a file the way the resource updater
// does: opened on the information call, closed when the transfer ends either way.
class RecordingSink : public IWebDownloadSink {
 public:
  // Removes what an earlier run may have left, so that "<no file>" later means that this sink got
  // no information call.
  explicit RecordingSink(std::string path = TempPath("body")) : path_(std::move(path)) { std::remove(path_.c_str()); }
  ~RecordingSink() {
    closeFile();
    std::remove(path_.c_str());
  }

  // Does nothing because the tests own their sinks, on the stack or in the fixture.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
    // The caller gets a void* and casts it back to the interface it asked for, so the pointer must
    // be converted to exactly that type first.
    if (iid == IID_IWebDownloadSink) return static_cast<IWebDownloadSink*>(this);
    if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(this);
    return nullptr;
  }

  void OnDownLoadError(enDownLoadError kind, int code) override {
    // Closed before the event is recorded: the record may wake a test that reads the file at once,
    // and bytes still in the stdio buffer would be missing from it.
    closeFile();
    record("error " + std::to_string(kind) + " " + std::to_string(code), true);
  }
  void OnDownLoadStatus(enDownLoadStatus status) override {
    // Only the concluding status ends a transfer. The file must be closed before record, since
    // onEvent may start the next transfer, which opens the same path again.
    if (status == DownLoadStatus_Conclude) closeFile();
    record("status " + std::to_string(status), status == DownLoadStatus_Conclude);
  }
  void OnDataStream(const void* data, WORD size) override {
    {
      // The guard ends with its block, before record locks the same mutex; locking it twice on one
      // thread would deadlock.
      std::lock_guard<std::mutex> guard(mutex_);
      if (size > maxPiece_) maxPiece_ = size;
      // Data that came before any information call would have no body to go to. It would still
      // show up in the event list.
      if (!bodies_.empty()) bodies_.back().append(static_cast<const char*>(data), size);
      if (file_) std::fwrite(data, 1, size, file_);
    }
    record("data " + std::to_string(size), false);
  }
  void OnDataInformation(DWORD total, const char* etag, const char* path) override {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      // One body for each information call, so chained transfers stay apart here, while the file
      // is cut to zero on each opening and holds just the latest body.
      bodies_.emplace_back();
      if (file_) std::fclose(file_);
      file_ = std::fopen(path_.c_str(), "wb+");
    }
    record("info " + std::to_string(total) + " [" + etag + "] " + path, false);
  }

  // Called on the calling thread of each sink call, after it was recorded.
  std::function<void(const std::string&)> onEvent;

  // Counts from the creation of the sink, not from this call, so events that are already in
  // satisfy it at once. False means that kDeadline passed first.
  bool waitEvents(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] { return events_.size() >= count; });
  }
  // Errors and the concluding status both count as ends, and the count is never reset: a second
  // transfer into the same sink is awaited with 2.
  bool waitEnded(int count = 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] { return ended_ >= count; });
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return events_;
  }
  // The events with each run of data calls folded into one "data <bytes>".
  std::vector<std::string> folded() const {
    // TCP may cut a body anywhere, so the number of data calls isn't fixed. For example "info 5",
    // "data 3", "data 2", "status 2" becomes "info 5", "data 5", "status 2".
    std::vector<std::string> out;
    size_t run = 0;
    bool inRun = false;
    for (const std::string& e : events()) {
      if (e.rfind("data ", 0) == 0) {
        run += std::stoul(e.substr(5));
        inRun = true;
        continue;
      }
      if (inRun) out.push_back("data " + std::to_string(run));
      // A run ends at the first other event. Data delivered after the final call would therefore
      // appear as a line of its own instead of vanishing into the sum.
      run = 0;
      inRun = false;
      out.push_back(e);
    }
    // A list that ends in data has no later event to write out the last run.
    if (inRun) out.push_back("data " + std::to_string(run));
    return out;
  }
  std::vector<std::string> bodies() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return bodies_;
  }
  size_t maxPiece() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return maxPiece_;
  }
  std::string fileBytes() const { return ReadFile(path_); }

 private:
  // Works in three steps: store the event, run onEvent, count the end. A test that waited for the
  // end therefore also knows that onEvent has returned.
  void record(const std::string& event, bool ends) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      events_.push_back(event);
    }
    // Run without the lock, because the callback may start or close a transfer, and the sink calls
    // that follow come back into record.
    if (onEvent) onEvent(event);
    changed_.notify_all();
    // Last, and under the lock: a waiter may destroy the sink as soon as it wakes.
    std::lock_guard<std::mutex> guard(mutex_);
    if (ends) ++ended_;
    changed_.notify_all();
  }
  void closeFile() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (file_) std::fclose(file_);
    // The null makes a second close harmless: the destructor calls this again after a transfer
    // that has already closed the file.
    file_ = nullptr;
  }

  const std::string path_;
  // Guards the events, bodies, largest piece, end count and file handle, which download threads
  // write while the test thread reads. Mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::vector<std::string> bodies_;
  size_t maxPiece_ = 0;
  // Number of final calls whose onEvent has returned; waitEnded compares with it.
  int ended_ = 0;
  FILE* file_ = nullptr;
};

using Events = std::vector<std::string>;

// The complete request as the server must receive it, so field order and blanks count too. The
// host goes in without a port. range is a whole line with its own line end, placed between the
// user agent and the connection field, or empty.
std::string RequestText(const std::string& target, const std::string& host, const std::string& range = "") {
  return "GET " + target + " HTTP/1.1\r\nHost:" + host + "\r\nAccept:*/*\r\n" + kUserAgent + range +
         "Connection:Keep-Alive\r\n\r\n";
}

// A port on 127.0.0.1 that nothing listens on.
uint16_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind lets the system choose a free one. getsockname reads the
  // choice back, and closing the socket leaves the port without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t length = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Holds one download, made on first use, with the sink it reports to. vm_ stands in for the Java
// VM that the download threads need: WebDownloadNoVm shows that without one a transfer ends in a
// connect error.
class WebDownloadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Released first, which joins the threads. Only then can the check tell a thread that failed
    // to detach from one that was still at work.
    ReleaseDownload();
    EXPECT_TRUE(vm_.waitAllDetached()) << "a download thread is still running";
  }

  // Returns the same object until ReleaseDownload, so a test can set time-outs or the CA file on
  // it before Fetch starts the transfer. A call after the release makes a new one with default
  // settings.
  CWebDownload* Download() {
    if (!download_) {
      void* made = CreateWebDownload(IID_IWebDownload, VER_KERNEL_INTERFACE);
      // The factory's void* points at the IWebDownload part. It must become that type again before
      // the step down to the class; a direct cast from void* would skip any pointer adjustment
      // between the two.
      download_ = static_cast<CWebDownload*>(static_cast<IWebDownload*>(made));
    }
    return download_;
  }
  // Joins the download's threads, so nothing more reaches the sink afterwards.
  void ReleaseDownload() {
    if (download_) download_->Release();
    // Lets TearDown call this again after Fetch has already released the download.
    download_ = nullptr;
  }
  // Starts url, waits for its end and releases the download.
  void Fetch(const std::string& url, DWORD rangeStart = 0, DWORD rangeEnd = 0) {
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // and TearDown does the release.
    ASSERT_TRUE(Download()->PerformDownLoad(url.c_str(), &sink_, rangeStart, rangeEnd));
    ASSERT_TRUE(sink_.waitEnded()) << url;
    ReleaseDownload();
  }

  testsupport::WaitingJavaHost vm_;
  RecordingSink sink_;
  CWebDownload* download_ = nullptr;
};

// ---- Reading answers ----

TEST_F(WebDownloadTest, SingleSegmentAnswerIsDeliveredInOrder) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "0123456789", "ETag: \"v1-abc\"\r\n"); });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/packs/lobby.zip"));

  // "status 0" comes when connecting starts and "status 1" only after a usable header, which is
  // why header failures below show "status 0" and then the error. The ETag is passed on without
  // its quotes.
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 10 [v1-abc] /packs/lobby.zip", "data 10", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "0123456789");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].raw, RequestText("/packs/lobby.zip", "127.0.0.1"));
}

TEST_F(WebDownloadTest, HeaderSplitOverSegmentsWithJunkBeforeStatusLine) {
  HttpServer server([](const Request&) {
    Reply reply;
    // The cuts fall inside the status line, inside a field name and inside the blank line that
    // ends the header. The fourth write carries the last byte of the header together with "hel",
    // so body bytes that arrive with the header must not be lost, and the text before "HTTP" must
    // be skipped.
    reply.writes = {"\r\njunk HTTP", "/1.1 200 OK\r\nContent-Le", "ngth: 5\r\n\r", "\nhel", "lo"};
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/a.zip"));

  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 5 [] /a.zip", "data 5", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "hello");
}

TEST_F(WebDownloadTest, LargeBodyArrivesWholeInPiecesOfAtMost4096) {
  // Not a multiple of 4096: 244 full pieces make 999424 bytes and 579 remain, so a short last
  // piece is covered as well.
  constexpr uint64_t kSize = 1000003;
  HttpServer server([](const Request&) {
    Reply reply;
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\n\r\n"};
    reply.patternBytes = kSize;
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/big.zip"));

  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 1000003 [] /big.zip", "data 1000003", "status 2"}));
  EXPECT_LE(sink_.maxPiece(), CWebDownload::kPieceSize);
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print a megabyte of bytes.
  EXPECT_TRUE(sink_.fileBytes() == PatternBytes(0, kSize));
}

struct RangeCase {
  DWORD start;
  DWORD end;
  const char* field;  // the Range line expected in the request, empty for none
};

TEST_F(WebDownloadTest, RangesAskForTheRightBytesAnd206IsTheBody) {
  // An end of 0 with a start above 0 means up to the end of the file. Otherwise the end, which is
  // included, must lie above the start; 0-0, 5-5 and 9-3 send no Range line and fetch the whole
  // file.
  const RangeCase cases[] = {
      {100, 0, "Range:bytes=100-\r\n"},
      {10, 19, "Range:bytes=10-19\r\n"},
      {0, 7, "Range:bytes=0-7\r\n"},
      {0, 0, ""},
      {5, 5, ""},
      {9, 3, ""},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.field);
    const uint64_t from = c.field[0] ? c.start : 0;
    // Both ends are included, so 10 to 19 is 19 - 10 + 1 = 10 bytes. For the open range the server
    // makes up 50 bytes, and 30 when no range is asked for.
    const uint64_t count = c.field[0] ? (c.end ? c.end - c.start + 1 : 50) : 30;
    HttpServer server([&](const Request&) {
      Reply reply;
      reply.writes = {std::string(c.field[0] ? "HTTP/1.1 206 Partial Content" : "HTTP/1.1 200 OK") +
                      "\r\nContent-Length: " + std::to_string(count) + "\r\n\r\n"};
      reply.patternBytes = count;
      reply.patternFrom = from;
      return reply;
    });
    ASSERT_TRUE(server.start());
    // A sink and a download for each case, because events pile up in a sink and would mix the
    // cases.
    RecordingSink sink(TempPath("range"));
    CWebDownload* download = new CWebDownload();
    ASSERT_TRUE(download->PerformDownLoad(server.url("/r.zip").c_str(), &sink, c.start, c.end));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].raw, RequestText("/r.zip", "127.0.0.1", c.field));
    EXPECT_EQ(sink.folded(), (Events{"status 0", "status 1", "info " + std::to_string(count) + " [] /r.zip",
                                     "data " + std::to_string(count), "status 2"}));
    EXPECT_TRUE(sink.fileBytes() == PatternBytes(from, count));
  }
}

// ---- Redirects ----

TEST_F(WebDownloadTest, RedirectToPathIsRequestedOnTheSameConnection) {
  HttpServer server([](const Request& r) {
    if (r.target == "/old.zip") return Answer("HTTP/1.1 302 Found", "", "Location: /new.zip\r\n");
    return Answer("HTTP/1.1 200 OK", "fresh");
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/old.zip"));

  // A single "status 0", because no new connect takes place, and the redirect itself isn't
  // reported. The information call names the path that was finally served, not the one first asked
  // for.
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 5 [] /new.zip", "data 5", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "fresh");
  const std::vector<Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].raw, RequestText("/new.zip", "127.0.0.1"));
  EXPECT_EQ(requests[0].connection, 1);
  EXPECT_EQ(requests[1].connection, 1);
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(WebDownloadTest, RedirectToAbsoluteAddressConnectsToThatHost) {
  HttpServer other([](const Request&) { return Answer("HTTP/1.1 200 OK", "elsewhere"); }, "127.0.0.2");
  ASSERT_TRUE(other.start());
  const std::string target = other.url("/moved/x.zip");
  for (const char* statusLine : {"HTTP/1.1 302 Found", "HTTP/1.1 301 Moved Permanently", "HTTP/1.1 303 See Other"}) {
    SCOPED_TRACE(statusLine);
    HttpServer first([&](const Request&) { return Answer(statusLine, "", "Location: " + target + "\r\n"); });
    ASSERT_TRUE(first.start());
    // This server outlives the loop and collects the requests of all three rounds, so each round
    // checks the increase.
    const size_t before = other.requests().size();
    RecordingSink sink(TempPath("absolute"));
    CWebDownload* download = new CWebDownload();
    ASSERT_TRUE(download->PerformDownLoad(first.url("/x.zip").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();

    // The new address is started like any other, so the sink hears "connecting" again.
    EXPECT_EQ(sink.events(),
              (Events{"status 0", "status 0", "status 1", "info 9 [] /moved/x.zip", "data 9", "status 2"}));
    EXPECT_EQ(sink.fileBytes(), "elsewhere");
    ASSERT_EQ(other.requests().size(), before + 1);
    EXPECT_EQ(other.requests().back().raw, RequestText("/moved/x.zip", "127.0.0.2"));
    EXPECT_EQ(first.requests().size(), 1u);
  }
  // One for each status line; a new download doesn't reuse the connection of the one before.
  EXPECT_EQ(other.connections(), 3);
}

struct BadRedirectCase {
  const char* name;
  std::string fields;
};

TEST_F(WebDownloadTest, RedirectWithoutUsableLocationFailsAndTheDownloaderStaysUsable) {
  // The long location is "/" and 259 letters, 260 characters in all and one more than the longest
  // path that the address tests accept. Relative paths and schemes other than http and https are
  // refused as well.
  const BadRedirectCase cases[] = {
      {"no location", ""},
      {"empty location", "Location: \r\n"},
      {"location of 260 characters", "Location: /" + std::string(259, 'a') + "\r\n"},
      {"path with a blank", "Location: /a b.zip\r\n"},
      {"relative path", "Location: other.zip\r\n"},
      {"other scheme", "Location: ftp://127.0.0.1/x.zip\r\n"},
  };
  HttpServer good([](const Request&) { return Answer("HTTP/1.1 200 OK", "ok"); });
  ASSERT_TRUE(good.start());
  for (const BadRedirectCase& c : cases) {
    SCOPED_TRACE(c.name);
    HttpServer server([&](const Request&) { return Answer("HTTP/1.1 303 See Other", "", c.fields); });
    ASSERT_TRUE(server.start());
    RecordingSink sink(TempPath("redirect"));
    CWebDownload* download = new CWebDownload();
    ASSERT_TRUE(download->PerformDownLoad(server.url("/x.zip").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    // The code is the status of the redirect that couldn't be followed, and no "status 1" is sent
    // for it.
    EXPECT_EQ(sink.events(), (Events{"status 0", "error 0 303"}));
    EXPECT_EQ(download->GetDownLoadStatus(), DOWNLOAD_STATUS_IDLE);

    ASSERT_TRUE(download->PerformDownLoad(good.url("/y.zip").c_str(), &sink, 0, 0));
    // 2, because the failed redirect was the first end this sink saw.
    ASSERT_TRUE(sink.waitEnded(2));
    download->Release();
    EXPECT_EQ(sink.bodies().back(), "ok");
  }
}

TEST_F(WebDownloadTest, TenRedirectsAreFollowedAndTheEleventhFails) {
  // /hop/N sends the client on to /hop/N+1; limit says where the file is.
  for (int limit : {10, 11}) {
    SCOPED_TRACE(limit);
    HttpServer server([limit](const Request& r) {
      // Cuts off "/hop/", so "/hop/10" gives 10.
      const int hop = std::stoi(r.target.substr(5));
      if (hop == limit) return Answer("HTTP/1.1 200 OK", "end");
      return Answer("HTTP/1.1 302 Found", "", "Location: /hop/" + std::to_string(hop + 1) + "\r\n");
    });
    ASSERT_TRUE(server.start());
    RecordingSink sink(TempPath("hops"));
    CWebDownload* download = new CWebDownload();
    ASSERT_TRUE(download->PerformDownLoad(server.url("/hop/0").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();
    if (limit == 10) {
      EXPECT_EQ(sink.events(), (Events{"status 0", "status 1", "info 3 [] /hop/10", "data 3", "status 2"}));
    } else {
      EXPECT_EQ(sink.events(), (Events{"status 0", "error 0 302"}));
    }
    // The same count in both rounds: /hop/0 to /hop/10 are 11 requests with ten redirects between
    // them. With limit 10 the last of them is the file. With limit 11 it is the eleventh redirect,
    // and /hop/11 is not requested.
    EXPECT_EQ(server.requests().size(), 11u);
  }
}

// ---- Unusable answers and failures ----

TEST_F(WebDownloadTest, UnusableStatusIsReported) {
  // The number alone isn't enough for success: a 200 whose reason isn't "OK", or has none, counts
  // as 404. A status that isn't a number is reported as 0.
  const std::pair<const char*, const char*> cases[] = {
      {"HTTP/1.1 404 Not Found", "error 0 404"},
      // The server's own error pages come as 200 with another reason text.
      {"HTTP/1.1 200 Fine", "error 0 404"},
      {"HTTP/1.1 200", "error 0 404"},
      {"HTTP/1.1 500 Internal Server Error", "error 0 500"},
      {"HTTP/1.1 304 Not Modified", "error 0 304"},
      {"HTTP/1.1 abc", "error 0 0"},
  };
  for (const auto& [statusLine, expected] : cases) {
    SCOPED_TRACE(statusLine);
    HttpServer server([&](const Request&) { return Answer(statusLine, "not the file"); });
    ASSERT_TRUE(server.start());
    RecordingSink sink(TempPath("status"));
    CWebDownload* download = new CWebDownload();
    ASSERT_TRUE(download->PerformDownLoad(server.url("/x.zip").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();
    EXPECT_EQ(sink.events(), (Events{"status 0", expected}));
    // No information call was made, so the text of the error page did not reach a file.
    EXPECT_EQ(sink.fileBytes(), "<no file>");
  }
}

TEST_F(WebDownloadTest, HeaderOver1024BytesFails) {
  HttpServer server([](const Request&) {
    return Answer("HTTP/1.1 200 OK", "body", "X-Pad: " + std::string(1100, 'p') + "\r\n");
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 0 0"}));
}

TEST_F(WebDownloadTest, HeaderOfExactly1024BytesIsRead) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nX-Pad: ";
  // The 4 stands for the two line ends that close the header. The head is 43 bytes, so the pad is
  // 1024 - 43 - 4 = 977, and the header fills the limit to the last byte.
  const std::string pad(1024 - head.size() - 4, 'p');
  HttpServer server([&](const Request&) {
    Reply reply;
    // The body is a write of its own, so that the first one can hold the header and nothing else.
    reply.writes = {head + pad + "\r\n\r\n", "body"};
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 4 [] /x.zip", "data 4", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "body");
}

TEST_F(WebDownloadTest, TruncatedBodyFailsAndKeepsWhatArrived) {
  HttpServer server([](const Request&) {
    Reply reply;
    // Announces 100 bytes, sends 40 and closes. The transfer must not conclude, but the 40 bytes
    // were already handed on and stay in the file.
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + PatternBytes(0, 40)};
    reply.end = Reply::End::kClose;
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 100 [] /x.zip", "data 40", "error 0 0"}));
  EXPECT_TRUE(sink_.fileBytes() == PatternBytes(0, 40));
}

TEST_F(WebDownloadTest, AnswerWithoutLengthEndsAsFailureWhenTheServerCloses) {
  HttpServer server([](const Request&) {
    Reply reply;
    reply.writes = {"HTTP/1.1 200 OK\r\n\r\nsome bytes"};
    reply.end = Reply::End::kClose;
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/x.zip"));
  // Without a length the total is given as 0, and the close can't be told from a broken transfer.
  // The 10 bytes are delivered, yet the end is an error.
  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 0 [] /x.zip", "data 10", "error 0 0"}));
}

TEST_F(WebDownloadTest, StalledTransferEndsAtTheIdleTimeout) {
  HttpServer server([](const Request&) {
    Reply reply;
    // The server then holds the connection open without sending, so neither a full body nor a
    // close can end the transfer; only the idle time-out can.
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"};
    reply.end = Reply::End::kStall;
    return reply;
  });
  ASSERT_TRUE(server.start());
  // Set before Fetch, which starts the transfer on this same object.
  Download()->SetIdleTimeout(200);
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 100 [] /x.zip", "data 10", "error 0 0"}));
  EXPECT_EQ(sink_.fileBytes(), "0123456789");
}

TEST_F(WebDownloadTest, ServerThatNeverAnswersEndsAtTheIdleTimeout) {
  HttpServer server([](const Request&) {
    // No writes at all: the time-out must also hold while the header is still awaited, not just
    // during the body.
    Reply reply;
    reply.end = Reply::End::kStall;
    return reply;
  });
  ASSERT_TRUE(server.start());
  Download()->SetIdleTimeout(200);
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 0 0"}));
}

TEST_F(WebDownloadTest, ConnectFailureIsReportedAsConnectError) {
  Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.zip");
  // Error kind 1 stands for a failure to connect. Bad answers, broken transfers and refused
  // addresses come as kind 0.
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 1 0"}));
}

TEST_F(WebDownloadTest, ConnectThatIsNeverAnsweredFailsAtTheConnectTimeout) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  Download()->SetConnectTimeout(200);
  // The port leaves the connect unanswered, so unlike the closed port above there is no refusal,
  // and only the time-out ends the attempt.
  Fetch("http://127.0.0.1:" + std::to_string(hole.port()) + "/x.zip");
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 1 0"}));
}

TEST_F(WebDownloadTest, OwnerCloseWhileConnectingEndsQuietly) {
  zg::sim::BlackHole hole;
  ASSERT_TRUE(hole.ready());
  const std::string url = "http://127.0.0.1:" + std::to_string(hole.port()) + "/x.zip";
  ASSERT_TRUE(Download()->PerformDownLoad(url.c_str(), &sink_, 0, 0));
  // Can be checked without a race, because the connect can't complete and the short time-out isn't
  // set here.
  EXPECT_EQ(Download()->GetDownLoadStatus(), DOWNLOAD_STATUS_CONNECTING);
  EXPECT_TRUE(Download()->CloseDownLoad());
  EXPECT_EQ(Download()->GetSocketStatus(), 0);
  ReleaseDownload();
  // Read after the release has joined the threads, so a late error call would be in the list. A
  // close by the owner is not reported as a failure.
  EXPECT_EQ(sink_.events(), (Events{"status 0"}));
}

TEST_F(WebDownloadTest, OwnerCloseDuringTheBodyEndsWithoutNotice) {
  HttpServer server([](const Request&) {
    Reply reply;
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234"};
    reply.end = Reply::End::kStall;
    return reply;
  });
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(Download()->PerformDownLoad(server.url("/x.zip").c_str(), &sink_, 0, 0));
  // Four events are the two states, the information call and the first data. The server then
  // stalls at 5 of 10 bytes, so the values read below can't change meanwhile.
  ASSERT_TRUE(sink_.waitEvents(4));
  EXPECT_EQ(Download()->GetDownLoadStatus(), DOWNLOAD_STATUS_RECEIVING);
  EXPECT_EQ(Download()->GetTotalSize(), 10u);
  EXPECT_EQ(Download()->GetDownLoadSize(), 5u);
  EXPECT_TRUE(Download()->CloseDownLoad());
  ReleaseDownload();
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 10 [] /x.zip", "data 5"}));
}

// Stands outside the fixture on purpose: the fixture's vm_ would provide the VM that must be
// absent here.
TEST(WebDownloadNoVm, WithoutVmTheTransferEndsInConnectError) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "x"); });
  ASSERT_TRUE(server.start());
  RecordingSink sink(TempPath("novm"));
  CWebDownload* download = new CWebDownload();
  ASSERT_TRUE(download->PerformDownLoad(server.url("/x.zip").c_str(), &sink, 0, 0));
  ASSERT_TRUE(sink.waitEnded());
  download->Release();
  EXPECT_EQ(sink.events(), (Events{"status 0", "error 1 0"}));
  // The failure comes before a request is sent, although the server is up and could answer.
  EXPECT_EQ(server.requests().size(), 0u);
}

// ---- Header fields ----

TEST_F(WebDownloadTest, HeaderNamesMatchInAnyLetterCase) {
  HttpServer server([](const Request& r) {
    // The fields of both answers also have different spacing: no blank after the colon in three of
    // them and one before the ETag, which must not end up in the value.
    if (r.target == "/a") return Answer("HTTP/1.1 302 Found", "", "LOCATION:/b\r\n");
    Reply reply;
    reply.writes = {"HTTP/1.1 200 OK\r\ncontent-length:3\r\netag: \"E1\"\r\n\r\nabc"};
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/a"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 3 [E1] /b", "data 3", "status 2"}));
}

TEST_F(WebDownloadTest, ZeroContentLengthCompletesAfterTheHeader) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", ""); });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/empty.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 0 [] /empty.zip", "status 2"}));
  // Empty and not "<no file>": the information call still opened the file, although no data call
  // followed.
  EXPECT_EQ(sink_.fileBytes(), "");
}

TEST_F(WebDownloadTest, BytesPastTheAnnouncedLengthAreNotWritten) {
  HttpServer server([](const Request&) {
    Reply reply;
    // The first write alone holds 10 body bytes against 5 announced. Delivery must stop inside
    // this write, not just at the next one.
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", "MORE"};
    return reply;
  });
  ASSERT_TRUE(server.start());
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 5 [] /x.zip", "data 5", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "hello");
}

// ---- Chunked bodies ----

// Fetches "/c.zip" from a server answering reply into sink, on a download of its own
// whose idle time-out outlasts the test: a transfer must end by what the answer says.
void FetchPatiently(const Reply& reply, RecordingSink& sink, const char* what) {
  HttpServer server([&](const Request&) { return reply; });
  ASSERT_TRUE(server.start()) << what;
  CWebDownload* download =
      static_cast<CWebDownload*>(static_cast<IWebDownload*>(CreateWebDownload(IID_IWebDownload, VER_KERNEL_INTERFACE)));
  // Far longer than kDeadline. A transfer that only ends by going idle makes waitEnded return
  // false, which fails the test.
  download->SetIdleTimeout(600000);
  // EXPECT and not ASSERT from here on, since leaving early would skip the Release below.
  EXPECT_TRUE(download->PerformDownLoad(server.url("/c.zip").c_str(), &sink, 0, 0)) << what;
  EXPECT_TRUE(sink.waitEnded()) << what;
  download->Release();
}

// The server keeps the connection open after each answer: a chunked body must end with
// its last chunk, not at the idle time-out, whose length here would outlast the test.
TEST_F(WebDownloadTest, ChunkedBodyEndsWithItsLastChunkAndOnlyItsDataIsWritten) {
  const std::string big = PatternBytes(0, 10000);
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    std::string body;
  };
  // In the second case the size "005" is put together from two writes and gives 5 bytes, and "A "
  // is hexadecimal for 10. The field that says 3 is ignored, as the body is chunked. In the third
  // case chunked is the last of two codings; the framing is removed and the data is passed on as
  // it came. In the last case the first chunk of 6000 bytes exceeds one piece of 4096.
  const std::vector<Case> cases = {
      {"a chunk a write", ChunkedAnswer("HTTP/1.1 200 OK", {"hello", ", ", "world"}).writes, "hello, world"},
      {"splits inside sizes, data and line ends; extensions, trailers, and a length that does not count",
       {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\nContent-Length: 3\r\n\r\n0", "05;name=\"v;x\"\r", "\nhel",
        "lo\r", "\nA \r\n0123456789\r\n0\r\nExpires: never\r\nX-Sum: 1\r\n", "\r\n"},
       "hello0123456789"},
      {"the whole answer in one write", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" +
                                         zg::sim::http::ChunkedBytes("abc", 1)},
       "abc"},
      {"chunks larger than a piece", ChunkedAnswer("HTTP/1.1 200 OK", {big.substr(0, 6000), big.substr(6000)}).writes,
       big},
  };
  for (const Case& c : cases) {
    Reply reply;
    reply.writes = c.writes;
    RecordingSink sink(TempPath("chunked"));
    FetchPatiently(reply, sink, c.what);
    // A chunked answer gives a total of 0, because its length isn't known until the last chunk is
    // in.
    EXPECT_EQ(sink.folded(), (Events{"status 0", "status 1", "info 0 [] /c.zip",
                                     "data " + std::to_string(c.body.size()), "status 2"}))
        << c.what;
    EXPECT_TRUE(sink.fileBytes() == c.body) << c.what;
    EXPECT_LE(sink.maxPiece(), CWebDownload::kPieceSize) << c.what;
  }
}

TEST_F(WebDownloadTest, MalformedOrCutChunkedBodyFailsAndWritesNoFraming) {
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    std::string answer;
    Reply::End end;
    std::string written;
  };
  // With kKeepAlive the server doesn't close, so the client must find the bad framing by itself.
  // The last field is the data delivered up to that point: size 3 with "hello" yields "hel", then
  // "lo" stands where the line end belongs. The size 4000001 is hexadecimal, 64 MiB and one byte,
  // and is refused before any of its data is written.
  const std::vector<Case> cases = {
      {"no size", head + "\r\nhello", Reply::End::kKeepAlive, ""},
      {"not a hex size", head + "5\r\nhello\r\nzz\r\n", Reply::End::kKeepAlive, "hello"},
      {"data longer than its size", head + "3\r\nhello\r\n0\r\n\r\n", Reply::End::kKeepAlive, "hel"},
      {"a bare line feed", head + "5\nhello\r\n0\r\n\r\n", Reply::End::kKeepAlive, ""},
      {"a chunk past the size bound", head + "4000001\r\nabc", Reply::End::kKeepAlive, ""},
      {"an endless size line", head + "5;" + std::string(2000, 'x'), Reply::End::kKeepAlive, ""},
      {"endless trailers", head + "0\r\n" + std::string(9000, 'T'), Reply::End::kKeepAlive, ""},
      {"cut inside a chunk", head + "a\r\n01234", Reply::End::kClose, "01234"},
      {"cut before the last chunk", head + "5\r\nhello\r\n", Reply::End::kClose, "hello"},
  };
  for (const Case& c : cases) {
    Reply reply;
    reply.writes = {c.answer};
    reply.end = c.end;
    RecordingSink sink(TempPath("badchunk"));
    FetchPatiently(reply, sink, c.what);
    const std::vector<std::string> events = sink.folded();
    // Needed before back(), which is undefined on an empty list.
    ASSERT_FALSE(events.empty()) << c.what;
    // Only the last event is compared, because some cases deliver data before the error and others
    // don't.
    EXPECT_EQ(events.back(), "error 0 0") << c.what;
    EXPECT_EQ(sink.fileBytes(), c.written) << c.what;
  }
}

// ---- Addresses ----

TEST_F(WebDownloadTest, EmptyPathRequestsTheRoot) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "root"); });
  ASSERT_TRUE(server.start());
  Fetch(server.url(""));
  ASSERT_EQ(server.requests().size(), 1u);
  // The address holds no path, and an empty target would make an invalid request line, so "/" is
  // sent.
  EXPECT_EQ(server.requests()[0].raw, RequestText("/", "127.0.0.1"));
  EXPECT_EQ(sink_.fileBytes(), "root");
}

TEST_F(WebDownloadTest, UnusableAddressesAreRefusedBeforeAnyConnect) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "x"); });
  ASSERT_TRUE(server.start());
  const std::string port = std::to_string(server.port());
  // A line break inside host or path would end its line of the request and let the rest pass as
  // further fields; a blank would split the request line. The ports are empty, 0, 65536, which is
  // one above the largest 16-bit value, and one with the letter o. The last two exceed the longest
  // host of 255 and the longest path of 259 characters.
  const std::string cases[] = {
      "",
      "12345",
      "ftp://127.0.0.1:" + port + "/x.zip",
      "http:/127.0.0.1/x.zip",
      "http://127.0.0.1:" + port + "/a b.zip",
      "http://127.0.0.1:" + port + "/a\r\nX-Injected: 1",
      "http://127.0.0.1:" + port + "/a\nb",
      "http://127.0.\r\n0.1:" + port + "/x.zip",
      "http://127.0 .0.1:" + port + "/x.zip",
      "http://:" + port + "/x.zip",
      "http://127.0.0.1:/x.zip",
      "http://127.0.0.1:0/x.zip",
      "http://127.0.0.1:65536/x.zip",
      "http://127.0.0.1:8o/x.zip",
      "http://" + std::string(256, 'h') + ":" + port + "/x.zip",
      "http://127.0.0.1:" + port + "/" + std::string(259, 'p'),
  };
  for (const std::string& url : cases) {
    SCOPED_TRACE(url);
    RecordingSink sink(TempPath("refused"));
    CWebDownload* download = new CWebDownload();
    EXPECT_FALSE(download->PerformDownLoad(url.c_str(), &sink, 0, 0));
    EXPECT_EQ(download->GetDownLoadStatus(), DOWNLOAD_STATUS_IDLE);
    download->Release();
    // There is no "status 0", since connecting was never begun, but the sink does hear of the
    // refusal.
    EXPECT_EQ(sink.events(), (Events{"error 0 0"}));
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST(DownloadUrl, SplitsSchemeHostPortAndPath) {
  struct Case {
    const char* url;
    bool https;
    WORD port;
    const char* host;
    const char* path;
  };
  // The scheme matches in any letter case and may follow other text. The port defaults to 80 or
  // 443 by scheme. A missing path stays empty here; the "/" only appears in the request.
  const Case cases[] = {
      {"http://cdn.example/orvexgame-cdn/tw/a.zip", false, 80, "cdn.example", "/orvexgame-cdn/tw/a.zip"},
      {"HTTPS://cdn.example/a.zip", true, 443, "cdn.example", "/a.zip"},
      {"  \t1 https://cdn.example:8080/a", true, 8080, "cdn.example", "/a"},
      {"hTtP://h.example:81", false, 81, "h.example", ""},
      {"http://h.example", false, 80, "h.example", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    zg::DownloadUrl url;
    ASSERT_TRUE(zg::ParseDownloadUrl(c.url, url));
    EXPECT_EQ(url.https, c.https);
    EXPECT_EQ(url.port, c.port);
    EXPECT_EQ(url.host, c.host);
    EXPECT_EQ(url.path, c.path);
  }
}

TEST(DownloadUrl, LongHostsAndPathsAreKeptWholeOrRefused) {
  zg::DownloadUrl url;
  // The longest host that is accepted. One more letter is refused as a whole and not cut, since a
  // shortened name would be a different host.
  const std::string host(255, 'h');
  ASSERT_TRUE(zg::ParseDownloadUrl(("http://" + host + "/x").c_str(), url));
  EXPECT_EQ(url.host, host);
  EXPECT_FALSE(zg::ParseDownloadUrl(("http://" + host + "h/x").c_str(), url));

  // With its slash 259 characters, the longest path that is accepted; the same path with one more
  // letter is refused.
  const std::string path = "/" + std::string(258, 'p');
  ASSERT_TRUE(zg::ParseDownloadUrl(("http://h.example" + path).c_str(), url));
  EXPECT_EQ(url.path, path);
  EXPECT_FALSE(zg::ParseDownloadUrl(("http://h.example" + path + "p").c_str(), url));
  EXPECT_FALSE(zg::ParseDownloadUrl(nullptr, url));
}

TEST(DownloadUrl, ConnectTakesHostsLongerThanTheOldFieldWithoutCuttingThem) {
  // Connect is called directly, without a transfer or a sink. All four calls must return 2, among
  // them port 0 and the all-ones address, which is INADDR_NONE.
  CWebDownload download;
  EXPECT_EQ(download.Connect("h.io", 80), 2);
  EXPECT_EQ(download.Connect(std::string(256, 'h').c_str(), 80), 2);
  EXPECT_EQ(download.Connect("127.0.0.1", 0), 2);
  EXPECT_EQ(download.Connect(0xFFFFFFFFu, 80), 2);
}

// ---- One transfer at a time, restarts from inside sink calls ----

TEST_F(WebDownloadTest, SecondPerformWhileRunningIsRefusedAndChangesNothing) {
  HttpServer server([](const Request&) {
    Reply reply;
    reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234"};
    // Keeps the first transfer running for as long as the test needs it.
    reply.end = Reply::End::kStall;
    return reply;
  });
  ASSERT_TRUE(server.start());
  RecordingSink other(TempPath("other"));
  ASSERT_TRUE(Download()->PerformDownLoad(server.url("/x.zip").c_str(), &sink_, 0, 0));
  // Only the return value tells of this refusal. The second sink gets no call, unlike with an
  // unusable address, where the sink gets an error.
  EXPECT_FALSE(Download()->PerformDownLoad(server.url("/y.zip").c_str(), &other, 0, 0));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_NE(Download()->GetDownLoadStatus(), DOWNLOAD_STATUS_IDLE);
  EXPECT_TRUE(Download()->CloseDownLoad());
  EXPECT_EQ(Download()->GetDownLoadStatus(), DOWNLOAD_STATUS_IDLE);
  // Closing also clears the figures of the transfer that was cut off.
  EXPECT_EQ(Download()->GetTotalSize(), 0u);
  ReleaseDownload();
  EXPECT_TRUE(other.events().empty());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/x.zip");
}

TEST_F(WebDownloadTest, NextTransferStartsFromInsideTheCompletionCall) {
  HttpServer server([](const Request& r) {
    if (r.target == "/missing.zip") return Answer("HTTP/1.1 404 Not Found", "");
    return Answer("HTTP/1.1 200 OK", "body of " + r.target);
  });
  ASSERT_TRUE(server.start());
  // The way the resource updater chains its packs: on each end, close and start the next.
  const std::vector<std::string> queue = {server.url("/2.zip"), server.url("/missing.zip"), server.url("/3.zip")};
  size_t next = 0;
  std::vector<bool> started;
  CWebDownload* download = Download();
  sink_.onEvent = [&](const std::string& event) {
    // Lets only the two kinds of end through; acting on other events would close a transfer that
    // is still running.
    if (event != "status 2" && event.rfind("error", 0) != 0) return;
    if (next == queue.size()) return;
    download->CloseDownLoad();
    // Runs inside a sink call, so the download must accept a new transfer before the call that
    // reports the old one has returned. The test reads started only after the release has joined
    // the threads.
    started.push_back(download->PerformDownLoad(queue[next++].c_str(), &sink_, 0, 0));
  };
  ASSERT_TRUE(download->PerformDownLoad(server.url("/1.zip").c_str(), &sink_, 0, 0));
  // Four ends: the first transfer and the three from the queue, of which the missing file ends in
  // an error.
  ASSERT_TRUE(sink_.waitEnded(4));
  ReleaseDownload();

  EXPECT_EQ(started, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(sink_.events(),
            (Events{"status 0", "status 1", "info 14 [] /1.zip", "data 14", "status 2",  //
                    "status 0", "status 1", "info 14 [] /2.zip", "data 14", "status 2",  //
                    "status 0", "error 0 404",                                           //
                    "status 0", "status 1", "info 14 [] /3.zip", "data 14", "status 2"}));
  EXPECT_EQ(sink_.bodies(), (std::vector<std::string>{"body of /1.zip", "body of /2.zip", "body of /3.zip"}));
}

TEST_F(WebDownloadTest, ReleaseFromInsideTheCompletionCallDoesNotWaitForItself) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "bye"); });
  ASSERT_TRUE(server.start());
  CWebDownload* download = Download();
  download_ = nullptr;  // the sink owns it from here
  sink_.onEvent = [&](const std::string& event) {
    // This runs on the download's own thread, where a Release that joined all threads would wait
    // for itself without end.
    if (event == "status 2") download->Release();
  };
  ASSERT_TRUE(download->PerformDownLoad(server.url("/x.zip").c_str(), &sink_, 0, 0));
  // The end is counted after onEvent returns, so success here shows that Release came back.
  // TearDown then still checks that the thread detaches.
  ASSERT_TRUE(sink_.waitEnded());
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 3 [] /x.zip", "data 3", "status 2"}));
}

TEST_F(WebDownloadTest, RestartFromInsideAConnectErrorCall) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "second"); });
  ASSERT_TRUE(server.start());
  CWebDownload* download = Download();
  bool restarted = false;
  sink_.onEvent = [&](const std::string& event) {
    // Restarts once only, so that a second connect error ends the test with a wrong list instead
    // of looping.
    if (event != "error 1 0" || restarted) return;
    restarted = true;
    download->PerformDownLoad(server.url("/x.zip").c_str(), &sink_, 0, 0);
  };
  ASSERT_TRUE(download->PerformDownLoad(("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x").c_str(), &sink_, 0, 0));
  ASSERT_TRUE(sink_.waitEnded(2));
  ReleaseDownload();
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 1 0", "status 0", "status 1", "info 6 [] /x.zip", "data 6",
                                    "status 2"}));
}

TEST_F(WebDownloadTest, NullSinkIsAllowed) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "quiet"); });
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(Download()->PerformDownLoad(server.url("/x.zip").c_str(), nullptr, 0, 0));
  // With no sink there are no events to wait for; the request at the server is the sign that the
  // transfer got under way.
  ASSERT_TRUE(server.waitForRequests(1));
  ReleaseDownload();
}

// ---- https ----

class WebDownloadTlsTest : public WebDownloadTest {
 protected:
  // A failed ASSERT in SetUp makes the framework skip the test body, so no https test runs without
  // its certificates.
  void SetUp() override {
    ASSERT_TRUE(pki_.valid());
    ASSERT_TRUE(pki_.writeCaFile(caFile_));
  }
  void TearDown() override {
    // Comes first because it joins the download threads; the CA file is removed only when no
    // transfer can still read it.
    WebDownloadTest::TearDown();
    std::remove(caFile_.c_str());
  }
  CWebDownload* TrustingDownload() {
    // Must come before the transfer starts. Fetch then picks up this same object through Download.
    Download()->SetCaFile(caFile_.c_str());
    return Download();
  }

  // The authority that signs the server certificates of these tests. Its root goes into caFile_,
  // and a download trusts it only if it is given that file.
  TestPki pki_{"loopback test root"};
  const std::string caFile_ = TempPath("ca.pem");
};

TEST_F(WebDownloadTlsTest, HttpsBodyArrivesOverVerifiedTls) {
  // 73 full pieces of 4096 make 299008 bytes, which leaves 999 for a short last one.
  constexpr uint64_t kSize = 300007;
  HttpServer server(
      [](const Request&) {
        Reply reply;
        reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\nETag: \"t\"\r\n\r\n"};
        reply.patternBytes = kSize;
        return reply;
      },
      "127.0.0.1", pki_.serverContext("IP:127.0.0.1,DNS:localhost"));
  ASSERT_TRUE(server.start());
  TrustingDownload();
  Fetch(server.url("/secure.zip"));

  // The same events as over plain http: the TLS handshake counts as part of connecting and has no
  // call of its own.
  EXPECT_EQ(sink_.folded(), (Events{"status 0", "status 1", "info 300007 [t] /secure.zip", "data 300007", "status 2"}));
  EXPECT_LE(sink_.maxPiece(), CWebDownload::kPieceSize);
  EXPECT_TRUE(sink_.fileBytes() == PatternBytes(0, kSize));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].raw, RequestText("/secure.zip", "127.0.0.1"));
}

TEST_F(WebDownloadTlsTest, RedirectToPathStaysOnTheTlsConnection) {
  HttpServer server(
      [](const Request& r) {
        if (r.target == "/a") return Answer("HTTP/1.1 302 Found", "", "Location: /b\r\n");
        return Answer("HTTP/1.1 200 OK", "bee");
      },
      "127.0.0.1", pki_.serverContext("IP:127.0.0.1"));
  ASSERT_TRUE(server.start());
  TrustingDownload();
  Fetch(server.url("/a"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 1", "info 3 [] /b", "data 3", "status 2"}));
  // The redirect is answered on the connection already set up, so there is no second handshake.
  EXPECT_EQ(server.connections(), 1);
}

// The name form of the check: only where "localhost" is this machine's 127.0.0.1.
bool LocalhostIsLoopbackV4() {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (::getaddrinfo("localhost", "80", &hints, &result) != 0 || !result) return false;
  // Only the first result counts, and its family is tested before the cast, as an IPv6 entry has
  // another layout. Where IPv6 comes first the test that asks is skipped.
  const bool v4 = result->ai_family == AF_INET &&
                  reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
  ::freeaddrinfo(result);
  return v4;
}

TEST_F(WebDownloadTlsTest, HostNameIsCheckedAgainstTheCertificateNames) {
  if (!LocalhostIsLoopbackV4()) GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 first here";
  // The address uses the name, so the name must be in the certificate. The second one lists the
  // right IP address but another name, and the matching IP must not make up for that.
  for (const char* names : {"DNS:localhost", "DNS:other.invalid,IP:127.0.0.1"}) {
    SCOPED_TRACE(names);
    const bool matches = std::string(names) == "DNS:localhost";
    HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "named"); }, "127.0.0.1",
                      pki_.serverContext(names));
    ASSERT_TRUE(server.start());
    RecordingSink sink(TempPath("named"));
    CWebDownload* download = new CWebDownload();
    download->SetCaFile(caFile_.c_str());
    ASSERT_TRUE(download->PerformDownLoad(server.url("/n.zip", "localhost").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();
    if (matches) {
      EXPECT_EQ(sink.events(), (Events{"status 0", "status 1", "info 5 [] /n.zip", "data 5", "status 2"}));
      ASSERT_EQ(server.requests().size(), 1u);
      EXPECT_EQ(server.requests()[0].header("Host"), "localhost");
    } else {
      EXPECT_EQ(sink.events(), (Events{"status 0", "error 1 0"}));
      // The check happens during connecting, before the request goes out, so the server sees none.
      EXPECT_EQ(server.requests().size(), 0u);
    }
  }
}

TEST_F(WebDownloadTlsTest, UntrustedOrMisnamedCertificateIsRefusedBeforeAnyByte) {
  TestPki stranger("someone else's root");
  struct Case {
    const char* name;
    SSL_CTX* context;
  };
  // Each case has one thing wrong: the first has the right names but a root the client doesn't
  // know, the second the known root but neither the right name nor the right address.
  const Case cases[] = {
      {"unknown authority", stranger.serverContext("IP:127.0.0.1,DNS:localhost")},
      {"certificate for another host", pki_.serverContext("DNS:other.invalid,IP:127.0.0.9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a context the connect could fail for some other reason, and the case would show
    // nothing about certificates.
    ASSERT_NE(c.context, nullptr);
    HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "secret"); }, "127.0.0.1", c.context);
    ASSERT_TRUE(server.start());
    RecordingSink sink(TempPath("untrusted"));
    CWebDownload* download = new CWebDownload();
    download->SetCaFile(caFile_.c_str());
    ASSERT_TRUE(download->PerformDownLoad(server.url("/x.zip").c_str(), &sink, 0, 0));
    ASSERT_TRUE(sink.waitEnded());
    download->Release();
    EXPECT_EQ(sink.events(), (Events{"status 0", "error 1 0"}));
    EXPECT_EQ(server.requests().size(), 0u);
  }
}

TEST_F(WebDownloadTlsTest, DefaultTrustStoreDoesNotKnowTheTestRoot) {
  HttpServer server([](const Request&) { return Answer("HTTP/1.1 200 OK", "x"); }, "127.0.0.1",
                    pki_.serverContext("IP:127.0.0.1"));
  ASSERT_TRUE(server.start());
  // Started without TrustingDownload. The certificate names the right address, so it is the lack
  // of trust in its root that makes this fail.
  Fetch(server.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 1 0"}));
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(WebDownloadTlsTest, HttpsAddressAtAPlainServerFailsToConnect) {
  HttpServer plain([](const Request&) { return Answer("HTTP/1.1 200 OK", "x"); });
  ASSERT_TRUE(plain.start());
  // The TCP connect succeeds here; it is the TLS handshake that gets no proper answer. It is
  // reported as a connect error too, and the time-out bounds the wait for it.
  TrustingDownload()->SetConnectTimeout(300);
  Fetch("https://127.0.0.1:" + std::to_string(plain.port()) + "/x.zip");
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 1 0"}));
}

TEST_F(WebDownloadTlsTest, RedirectFromHttpsToHttpIsRefused) {
  HttpServer plain([](const Request&) { return Answer("HTTP/1.1 200 OK", "downgraded"); });
  ASSERT_TRUE(plain.start());
  const std::string target = plain.url("/x.zip");
  HttpServer secure([&](const Request&) { return Answer("HTTP/1.1 302 Found", "", "Location: " + target + "\r\n"); },
                    "127.0.0.1", pki_.serverContext("IP:127.0.0.1"));
  ASSERT_TRUE(secure.start());
  TrustingDownload();
  Fetch(secure.url("/x.zip"));
  // Reported with the status of the redirect, like a location that can't be used. The next check
  // shows that the plain server wasn't even contacted.
  EXPECT_EQ(sink_.events(), (Events{"status 0", "error 0 302"}));
  EXPECT_EQ(plain.connections(), 0);
}

TEST_F(WebDownloadTlsTest, RedirectFromHttpToHttpsIsFollowed) {
  HttpServer secure([](const Request&) { return Answer("HTTP/1.1 200 OK", "upgraded"); }, "127.0.0.2",
                    pki_.serverContext("IP:127.0.0.2"));
  ASSERT_TRUE(secure.start());
  const std::string target = secure.url("/x.zip");
  HttpServer plain([&](const Request&) { return Answer("HTTP/1.1 302 Found", "", "Location: " + target + "\r\n"); });
  ASSERT_TRUE(plain.start());
  // Needed although the first address is plain http: the CA file set now serves the connection
  // that the redirect opens.
  TrustingDownload();
  Fetch(plain.url("/x.zip"));
  EXPECT_EQ(sink_.events(), (Events{"status 0", "status 0", "status 1", "info 8 [] /x.zip", "data 8", "status 2"}));
  EXPECT_EQ(sink_.fileBytes(), "upgraded");
}

}  // namespace
