// The notification queue's cost per frame: draining 1,000 items while 8 threads keep
// posting, and a frame with nothing queued.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/UiThread.h"

namespace {

constexpr int kPosters = 8;
constexpr int kBatch = 1000;
constexpr int kObservers = 20;

struct View {
  long received = 0;
  void onNote(engine::Object* object) {
    CUINotificationHold hold(object);
    if (hold.buffer() != nullptr) ++received;
  }
};

// A lobby's worth of observers; the items go to the one registered in the middle.
void registerViews(CUINotificationCenter* center, std::vector<View>& views) {
  for (int i = 0; i < kObservers; ++i)
    center->addObserver(&views[static_cast<std::size_t>(i)], &View::onNote,
                        i == kObservers / 2 ? notice::kLobbyMission : "name" + std::to_string(i));
}

void post(CUINotificationCenter* center, int type) {
  const char payload[64] = "a result text copied at post time";
  center->postNotification(notice::kLobbyMission,
                           CUINotificationBuffer::create(type, type, payload, sizeof payload));
}

// Posters that each send their share of a round when told to.
class Posters {
 public:
  explicit Posters(CUINotificationCenter* center) {
    for (int t = 0; t < kPosters; ++t)
      threads_.emplace_back([this, center, t] {
        std::uint64_t seen = 0;
        for (;;) {
          {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
          }
          for (int i = 0; i < kBatch / kPosters; ++i) post(center, t);
        }
      });
  }
  ~Posters() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void startRound() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++round_;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::uint64_t round_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

// One round: 8 threads post 1,000 items between them while the UI thread drains frame
// after frame until all have been handled.
void BM_DrainThousandWhileEightThreadsPost(benchmark::State& state) {
  engine::declareUiThread();
  CUINotificationCenter::destroyInstance();
  CUINotificationCenter* center = CUINotificationCenter::getInstance();
  std::vector<View> views(kObservers);
  registerViews(center, views);
  View& target = views[kObservers / 2];
  long frames = 0;
  {
    Posters posters(center);
    for (auto _ : state) {
      const long goal = target.received + kBatch;
      posters.startRound();
      while (target.received < goal) {
        center->scheduleSelector(CUINotificationCenter::kDrainInterval);
        ++frames;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["frames_per_round"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  CUINotificationCenter::destroyInstance();
}
BENCHMARK(BM_DrainThousandWhileEightThreadsPost)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame that finds 1,000 items queued. With posters, 8 threads keep posting while
// the frame runs; what they post lands in the next frame's queue.
void frameWithThousandQueued(benchmark::State& state, int posters) {
  engine::declareUiThread();
  CUINotificationCenter::destroyInstance();
  CUINotificationCenter* center = CUINotificationCenter::getInstance();
  std::vector<View> views(kObservers);
  registerViews(center, views);
  std::atomic<bool> stop{false};
  std::atomic<bool> quiet{true};
  std::vector<std::thread> noise;
  for (int t = 0; t < posters; ++t)
    noise.emplace_back([&, t] {
      while (!stop.load(std::memory_order_relaxed)) {
        if (!quiet.load(std::memory_order_relaxed) && center->pendingCount() < 2000)
          post(center, t);
        else
          std::this_thread::yield();
      }
    });
  long handled = 0;
  View& target = views[kObservers / 2];
  for (auto _ : state) {
    state.PauseTiming();
    quiet = true;
    center->scheduleSelector(CUINotificationCenter::kDrainInterval);  // start from empty
    for (int i = 0; i < kBatch; ++i) post(center, 99);
    const long before = target.received;
    quiet = false;
    state.ResumeTiming();
    center->scheduleSelector(CUINotificationCenter::kDrainInterval);
    state.PauseTiming();
    handled += target.received - before;
    state.ResumeTiming();
  }
  stop = true;
  for (auto& t : noise) t.join();
  state.counters["items_per_frame"] =
      benchmark::Counter(static_cast<double>(handled) / static_cast<double>(state.iterations()));
  CUINotificationCenter::destroyInstance();
}

void BM_FrameWithThousandQueued(benchmark::State& state) { frameWithThousandQueued(state, 0); }
BENCHMARK(BM_FrameWithThousandQueued)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThousandQueuedWhileEightThreadsPost(benchmark::State& state) {
  frameWithThousandQueued(state, kPosters);
}
BENCHMARK(BM_FrameWithThousandQueuedWhileEightThreadsPost)->Unit(benchmark::kMicrosecond);

// One frame with nothing queued and twenty observers registered.
void BM_EmptyFrame(benchmark::State& state) {
  engine::declareUiThread();
  CUINotificationCenter::destroyInstance();
  CUINotificationCenter* center = CUINotificationCenter::getInstance();
  std::vector<View> views(kObservers);
  registerViews(center, views);
  for (auto _ : state) center->scheduleSelector(CUINotificationCenter::kDrainInterval);
  CUINotificationCenter::destroyInstance();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace
