// Many posting threads against one draining UI thread: every item arrives once, each
// thread's items in the order it posted them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/UiThread.h"

namespace {

constexpr int kThreads = 8;
constexpr int kPerThread = 10000;

class Counter {
 public:
  void onItem(engine::Object* object) {
    CUINotificationHold hold(object);
    CUINotificationBuffer* b = hold.buffer();
    if (b == nullptr || b->type < 0 || b->type >= kThreads) {
      ++bad;
      return;
    }
    // Each thread numbers its posts 0, 1, 2, ...: the next one must be exactly next.
    if (b->value != next[b->type]) ++outOfOrder;
    next[b->type] = b->value + 1;
    ++received;
  }
  long long next[kThreads] = {};
  long received = 0;
  long outOfOrder = 0;
  long bad = 0;
};

TEST(NotificationThreads, EightThreadsOfNumberedPostsArriveOnceInOrder) {
  engine::declareUiThread();
  CUINotificationCenter::destroyInstance();
  CUINotificationCenter* center = CUINotificationCenter::getInstance();
  Counter counter;
  center->addObserver(&counter, &Counter::onItem, "numbered");

  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      ++ready;
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        long long payload = i;  // also in the bytes, to race the copy too
        CUINotificationCenter::getInstance()->postNotification(
            "numbered", CUINotificationBuffer::create(t, i, &payload, sizeof payload));
      }
    });
  }
  while (ready.load() < kThreads) std::this_thread::yield();
  go = true;

  // The UI thread drains frame after frame while the posters run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const long total = static_cast<long>(kThreads) * kPerThread;
  while (counter.received + counter.bad < total && std::chrono::steady_clock::now() < deadline)
    center->scheduleSelector(CUINotificationCenter::kDrainInterval);
  for (auto& p : posters) p.join();
  center->scheduleSelector(CUINotificationCenter::kDrainInterval);

  EXPECT_EQ(counter.received, total);
  EXPECT_EQ(counter.outOfOrder, 0);
  EXPECT_EQ(counter.bad, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counter.next[t], kPerThread) << t;
  EXPECT_EQ(center->pendingCount(), 0u);
  center->removeAllObservers(&counter);
  CUINotificationCenter::destroyInstance();
}

}  // namespace
