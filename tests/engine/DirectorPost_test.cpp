// Posting from other threads: the one thread-safe way into the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Object.h"
#include "tests/support/EngineFixture.h"

namespace {

class DirectorPostTest : public testsupport::EngineFixture {};

TEST_F(DirectorPostTest, PostsFromOtherThreadsRunOnTheNextTickInPostingOrder) {
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::vector<int>> seen(kThreads);  // touched only on this (the UI) thread
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      // t and i are captured by value, as both have moved on or gone by the time the task runs;
      // only seen is shared.
      for (int i = 0; i < kEach; ++i) director().post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  // With the workers joined, all 4 * 200 = 800 posts are waiting, so the count below is exact.
  for (auto& w : workers) w.join();
  for (const auto& s : seen) EXPECT_TRUE(s.empty()) << "nothing runs before the tick";
  EXPECT_EQ(director().pendingPosts(), static_cast<std::size_t>(kThreads * kEach));

  clock.frame();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    // Order is checked within each thread only; how posts of different threads mix is left open.
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
  EXPECT_EQ(director().pendingPosts(), 0u);
}

TEST_F(DirectorPostTest, WorkersPostWhileTheUiThreadTicks) {
  constexpr int kTotal = 2000;
  std::atomic<bool> go{false};
  int ran = 0;
  // Starting at -1 lets the first task, number 0, pass the "one more than the last" test.
  int lastSeen = -1;
  bool inOrder = true;
  std::thread worker([&] {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < kTotal; ++i) {
      director().post([&, i] {
        // These plain variables need no lock, because the tasks run on the thread that calls
        // clock.frame() and not on the worker.
        inOrder = inOrder && i == lastSeen + 1;
        lastSeen = i;
        ++ran;
      });
    }
  });
  go = true;
  // A lost post would leave ran short for good; the deadline turns that into a failed check and
  // not an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ran < kTotal && std::chrono::steady_clock::now() < deadline) clock.frame();
  worker.join();
  // Picks up posts that came in after the loop's last frame, if the deadline ended it early.
  clock.frame();
  EXPECT_EQ(ran, kTotal);
  EXPECT_TRUE(inOrder);
}

TEST_F(DirectorPostTest, ATaskPostedByATaskWaitsForTheFollowingTick) {
  std::vector<int> order;
  director().post([&] {
    order.push_back(1);
    // Posted while the queue is being run, so it has to wait. Otherwise a task that keeps posting
    // itself would never let the frame end.
    director().post([&] { order.push_back(3); });
  });
  director().post([&] { order.push_back(2); });
  clock.frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  clock.frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DirectorPostTest, AFrameAskedForFromInsideAFrameIsRefused) {
  int runs = 0;
  director().post([&] {
    ++runs;
    director().post([&] { ++runs; });
    director().tick(0.1f);  // would run the task just posted inside this one
  });
  clock.frame();
  EXPECT_EQ(runs, 1);
  // The refused inner tick isn't counted as a frame, and the task posted just before it runs in
  // the next one.
  EXPECT_EQ(director().frames(), 1u);
  clock.frame();
  EXPECT_EQ(runs, 2);
}

// A payload object made on a worker with its first count, handed over and released on
// the UI thread (the notification buffers and the fishing world's fish travel so).
class Payload : public engine::Object {
 public:
  explicit Payload(std::atomic<int>* freed) : freed_(freed) {}
  // Counts destructions, which shows that an object was really freed and not merely let go.
  ~Payload() override { freed_->fetch_add(1); }
  int value = 0;

 private:
  std::atomic<int>* freed_;
};

TEST_F(DirectorPostTest, ObjectsMadeOnWorkersAreReleasedOnTheUiThread) {
  std::atomic<int> freed{0};
  const long before = engine::Object::liveObjects();
  int sum = 0;
  std::thread worker([&] {
    for (int i = 1; i <= 50; ++i) {
      // The object starts with a count of 1, and that count travels with the raw pointer. The
      // task's release is the one that frees it, so a task that never ran would leak its payload.
      auto* p = new Payload(&freed);
      p->value = i;
      director().post([p, &sum] {
        sum += p->value;
        p->release();
      });
    }
  });
  worker.join();
  clock.frame();
  // The sum is 1275 only if each of the 50 payloads arrived once with its value intact.
  EXPECT_EQ(sum, 50 * 51 / 2);
  EXPECT_EQ(freed.load(), 50);
  EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_F(DirectorPostTest, CountsMovedOnTwoThreadsAtOnceStayExact) {
  std::atomic<int> freed{0};
  auto* p = new Payload(&freed);
  std::thread worker([p] {
    for (int i = 0; i < 10000; ++i) {
      // Each retain is paired with a release, and the first count stays untouched until the end,
      // so neither thread can bring the count to zero. A count that isn't atomic would lose steps
      // here.
      p->retain();
      p->release();
    }
  });
  for (int i = 0; i < 10000; ++i) {
    p->retain();
    p->release();
  }
  worker.join();
  EXPECT_EQ(p->retainCount(), 1);
  p->release();
  EXPECT_EQ(freed.load(), 1);
}

}  // namespace
