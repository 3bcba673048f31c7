// One download sink and the five-sink queue: reports, the temporary file, failed starts.
#include "app/DownloadManager.h"
#include "app/DownloadSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "tests/app/DownloadTestKit.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/ContentServer.h"

namespace {

using downloadtest::FilesBelow;
using downloadtest::ReadFile;
using downloadtest::ScratchFolder;
using zg::sim::ContentServer;

// The statuses a callback saw, in order.
class StatusLog {
 public:
  DownloadCallback callback() {
    // The callback holds a pointer to this log, so the log must outlive the transfers that report
    // to it.
    return [this](_DownloadInfo* info) {
      std::lock_guard<std::mutex> guard(mutex_);
      // Each status becomes one digit, so a whole run reads as a string: "1224" is a start, two
      // progress reports and a finish.
      statuses_ += static_cast<char>('0' + info->status);
      last_ = *info;
      changed_.notify_all();
    };
  }
  std::string statuses() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return statuses_;
  }
  _DownloadInfo last() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return last_;
  }
  // Re-checked every few milliseconds too: done may look at more than the statuses. It
  // runs outside the log's lock, since the queue calls the log under its own lock.
  bool waitUntil(const std::function<bool(const std::string&)>& done) const {
    const auto end = std::chrono::steady_clock::now() + downloadtest::kDeadline;
    for (;;) {
      // Runs before the lock is taken. statuses() locks the same mutex, which is not recursive,
      // and done may call into the queue.
      if (done(statuses())) return true;
      std::unique_lock<std::mutex> lock(mutex_);
      if (std::chrono::steady_clock::now() >= end) return false;
      // Wakes on a new status or after 5 ms, whichever comes first, so a change in the queue that
      // brings no report is still noticed.
      changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
  }
  bool waitEnd() const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, downloadtest::kDeadline, [this] {
      // 3 (failed) and 4 (finished) are the two statuses that end a transfer. With an empty log
      // back() must not be called, hence the test before it.
      return !statuses_.empty() && (statuses_.back() == '3' || statuses_.back() == '4');
    });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::string statuses_;
  _DownloadInfo last_;
};

class DownloadSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  testsupport::ScopedJavaHost java;
  ScratchFolder scratch{"sink", ScratchFolder::kWritable};
  ContentServer server;
};

TEST_F(DownloadSinkTest, FinishedTransferTakesItsNameOnlyAtTheEnd) {
  const std::string body = downloadtest::Filler("body", 50000);
  server.put("f.bin", body);
  CDownloadSink sink;
  DWORD tick = 0;
  // Each reading is 2001 ticks after the one before, so the sink's sense of time does not depend
  // on how fast the loopback transfer runs.
  sink.SetTickSource([&tick] { return tick += 2001; });
  StatusLog log;
  const DownloadItem item{"f", server.url("f.bin"), scratch.writable() + "f.bin", 7, log.callback()};
  ASSERT_TRUE(sink.PerformDownLoad(&item));
  EXPECT_FALSE(sink.PerformDownLoad(&item)) << "refused while running";
  ASSERT_TRUE(log.waitEnd());
  const std::string statuses = log.statuses();
  EXPECT_EQ(statuses.front(), '1');
  EXPECT_EQ(statuses.back(), '4');
  // Everything between the first and the last status must be progress: in "12224" the first
  // character from index 1 on that is not '2' is at index 4, the last one.
  EXPECT_EQ(statuses.find_first_not_of('2', 1), statuses.size() - 1);
  EXPECT_EQ(log.last().downloaded, body.size());
  EXPECT_EQ(log.last().total, body.size());
  EXPECT_EQ(log.last().id, 7);
  EXPECT_EQ(log.last().name, "f");
  EXPECT_EQ(ReadFile(scratch.writable() + "f.bin"), body);
  // The exact list also shows that no temporary file stayed beside the finished one.
  EXPECT_EQ(FilesBelow(scratch.writable()), std::vector<std::string>{"f.bin"});
}

TEST_F(DownloadSinkTest, FailuresReportOnceAndLeaveNoFile) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"404", server.url("missing.bin")},
      {"refused scheme", "ftp://127.0.0.1/x"},
      {"no address", "nothing"},
  };
  for (const auto& [what, url] : cases) {
    CDownloadSink sink;
    StatusLog log;
    const DownloadItem item{"x", url, scratch.writable() + "x.bin", 0, log.callback()};
    const bool started = sink.PerformDownLoad(&item);
    ASSERT_TRUE(log.waitEnd()) << what;
    // Start and failure are each reported exactly once, even when the transfer never got as far as
    // a connection.
    EXPECT_EQ(log.statuses(), "13") << what;
    // A 404 is known only once the server has answered, after PerformDownLoad may have returned,
    // so its result is checked just for the addresses that cannot be started at all.
    if (what != "404") {
      EXPECT_FALSE(started) << what << ": a start that failed says so";
    }
    EXPECT_TRUE(FilesBelow(scratch.writable()).empty()) << what;
  }
}

TEST_F(DownloadSinkTest, QueueRefusesANameThatWaitsOrRunsAndHandsSinksBack) {
  // With the answers held back, running transfers stay running, which makes the counts below
  // exact: of seven names five run and two, q5 and q6, wait.
  server.hold(".bin");
  for (int i = 0; i < 7; ++i) server.put("q" + std::to_string(i) + ".bin", "body" + std::to_string(i));
  CDownloadManager manager;
  StatusLog log;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "q" + std::to_string(i);
    EXPECT_TRUE(manager.PerformDownLoad(name, server.url(name + ".bin"), scratch.writable() + name + ".bin",
                                        log.callback(), 0));
  }
  ASSERT_TRUE(server.waitHeld(5, downloadtest::kDeadline));
  EXPECT_EQ(manager.WaitingCount(), 2u);
  EXPECT_FALSE(manager.PerformDownLoad("q0", server.url("q0.bin"), scratch.writable() + "q0.bin", log.callback(), 0))
      << "running";
  EXPECT_FALSE(manager.PerformDownLoad("q6", server.url("q6.bin"), scratch.writable() + "q6.bin", log.callback(), 0))
      << "waiting";
  // Closing a name that only waits takes it out of the queue, so it never starts and leaves no
  // report: six finishes are expected, not seven.
  manager.CloseDownload("q6");
  EXPECT_EQ(manager.WaitingCount(), 1u);
  server.release();
  // Six finished reports, not six files: the five first transfers run side by side, so q5
  // can end while another one's temporary file is still being written.
  ASSERT_TRUE(log.waitUntil([&](const std::string& statuses) {
    // q5 can start only on a sink that one of the first five has handed back. Its finished report
    // alone is not the end, so the queue must also be empty and q5 no longer running.
    return std::count(statuses.begin(), statuses.end(), '4') == 6 && manager.WaitingCount() == 0 &&
           !manager.IsRunning("q5");
  })) << log.statuses();
  EXPECT_EQ(log.statuses().find('3'), std::string::npos) << log.statuses();
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) {
    // Built in the order q0 to q5, which is also the sorted order FilesBelow returns, so the two
    // lists can be compared directly.
    expected.push_back("q" + std::to_string(i) + ".bin");
    EXPECT_EQ(ReadFile(scratch.writable() + expected.back()), "body" + std::to_string(i));
  }
  EXPECT_EQ(FilesBelow(scratch.writable()), expected) << "nothing of q6, no temporary file left";
}

}  // namespace
