/*
 * Runs CTimerEngine's timer thread under test control. A ManualTickSource lets 30 ms ticks through
 * on demand, a RecordingSink notes each fire with the tick it came on, and an installed Java host
 * counts the threads that attach and detach. TimerEngineTest ties these together: timers are set,
 * Tick() lets time pass and waits for the thread, and then the recorded fires are compared. Later
 * tests call the engine's static walk and credit functions directly, with no thread at all, and
 * one test runs the default engine in real time.
 */
#include "net/TimerEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/jni/JavaHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualTickSource.h"
#include "tests/support/RecordingJavaHost.h"

namespace {

using std::chrono::seconds;

// A stand-in VM that lets a test wait until every attached thread has detached, so no
// engine thread outlives the test (also the ones that had to detach themselves).
class WaitingJavaHost : public testsupport::RecordingJavaHost {
 public:
  // Engine threads change the counters while the test thread reads them, hence the lock here and
  // in the getters.
  bool attachCurrentThread() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++attaches_;
    return true;
  }
  void detachCurrentThread() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++detaches_;
    changed_.notify_all();
  }
  // Gives false when the deadline passes. With no attached thread the counts are equal at 0, so a
  // test that never started the service does not wait.
  bool WaitAllDetached(std::chrono::milliseconds deadline = seconds(10)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return detaches_ == attaches_; });
  }
  int Attaches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return attaches_;
  }
  int Detaches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return detaches_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int attaches_ = 0;
  int detaches_ = 0;
};

class InstalledHost {
 public:
  // host_ is declared before previous_, so it is fully built by the time its address is handed
  // out.
  InstalledHost() : previous_(platform::jni::setJavaHost(&host_)) {}
  ~InstalledHost() {
    // Has to come before the old host is put back and host_ is destroyed, because a thread still
    // running would detach through it.
    EXPECT_TRUE(host_.WaitAllDetached()) << "an engine thread is still attached";
    platform::jni::setJavaHost(previous_);
  }
  WaitingJavaHost& host() { return host_; }

 private:
  WaitingJavaHost host_;
  platform::jni::JavaHost* previous_;
};

// tick is the number of ticks taken from the source when the fire arrived, which lets a test state
// the exact moment of a fire.
struct Fired {
  DWORD id;
  DWORD parameter;
  int tick;
  bool operator==(const Fired& o) const { return id == o.id && parameter == o.parameter && tick == o.tick; }
};

// gtest uses this to print the fires when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Fired& f) {
  return os << "{id " << f.id << ", param " << f.parameter << ", tick " << f.tick << "}";
}

// The tick source may be null, for an engine that ticks on its own. Its fires are then recorded
// with tick 0.
class RecordingSink : public ITimerEngineSink {
 public:
  explicit RecordingSink(const testsupport::ManualTickSource* ticks) : ticks_(ticks) {}
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<ITimerEngineSink>(this, IID_ITimerEngineSink, iid, version);
  }
  bool OnEventTimer(DWORD timerId, DWORD bindParameter) override {
    {
      // The lock ends with this block, before onTimer runs. A callback that read the fires, or a
      // test thread waiting for them, would otherwise be blocked by the callback itself.
      std::lock_guard<std::mutex> lock(mutex_);
      fired_.push_back({timerId, bindParameter, ticks_ ? ticks_->TicksTaken() : 0});
      changed_.notify_all();
    }
    if (onTimer) onTimer(timerId, bindParameter);
    return true;
  }
  // Returns a copy, since the timer thread may add fires while the caller looks at them.
  std::vector<Fired> Fires() {
    std::lock_guard<std::mutex> lock(mutex_);
    return fired_;
  }
  std::vector<DWORD> Ids() {
    std::vector<DWORD> ids;
    for (const Fired& f : Fires()) ids.push_back(f.id);
    return ids;
  }
  bool WaitFires(size_t n, std::chrono::milliseconds deadline = seconds(10)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return fired_.size() >= n; });
  }

  // Set before the service starts; runs on the timer thread after the fire is recorded.
  std::function<void(DWORD, DWORD)> onTimer;

 private:
  const testsupport::ManualTickSource* ticks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Fired> fired_;
};

// An object that answers IUnknownEx but has no timer sink.
class NotASink : public IUnknownEx {
 public:
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    // Only the base interface is answered, so a request for the timer sink gets null.
    if (iid == IID_IUnknownEx && InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return this;
    return nullptr;
  }
};

class TimerEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine shares the tick source with the fixture and ends through Release(), not delete. A
    // test that releases it itself must set the pointer to null, or TearDown would release it a
    // second time.
    engine = new CTimerEngine(ticks);
    ASSERT_TRUE(engine->SetTimerEngineSink(&sink));
  }
  void TearDown() override {
    if (engine) engine->Release();
  }
  // A failed ASSERT in a helper leaves only the helper. The test body goes on, with the failure
  // already recorded. The same holds for Tick().
  void Start() { ASSERT_TRUE(engine->StartTimerService()); }
  // Lets n ticks through and waits until the timer thread is done with them.
  void Tick(int n) {
    ticks->Release(n);
    ASSERT_TRUE(ticks->WaitProcessed()) << "timer thread did not process " << n << " ticks";
  }
  // Every item is in one of the two lists, so the sum is the number of items made so far. It stays
  // the same when items are reused.
  int Items() { return engine->GetActiveCount() + engine->GetFreeCount(); }

  // Declared first and so destroyed last: by then TearDown has released the engine, and the
  // destructor waits for its threads to detach.
  InstalledHost java;
  std::shared_ptr<testsupport::ManualTickSource> ticks = std::make_shared<testsupport::ManualTickSource>();
  RecordingSink sink{ticks.get()};
  CTimerEngine* engine = nullptr;
};

}  // namespace

TEST_F(TimerEngineTest, OneShotFiresOnceOnItsThirtyFourthTickAndIsRecycled) {
  Start();
  // 1000 ms is rounded up to 1020, which is 34 ticks of 30 ms, so nothing may fire on tick 33.
  engine->SetTimer(7, 1000, 1, 0xBEEF);
  Tick(33);
  EXPECT_TRUE(sink.Fires().empty());
  Tick(1);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{7, 0xBEEF, 34}}));
  EXPECT_EQ(engine->GetActiveCount(), 0);
  EXPECT_EQ(engine->GetFreeCount(), 1);
  // This value means that no walk is pending because no timer is active.
  EXPECT_EQ(engine->GetTimeLeave(), TIMER_NO_WALK);
  Tick(40);
  EXPECT_EQ(sink.Fires().size(), 1u);
}

TEST_F(TimerEngineTest, RepeatForeverFiresOnEveryTickUntilKilled) {
  Start();
  engine->SetTimer(7, 30, TIMER_REPEAT_FOREVER, 5);
  Tick(10);
  std::vector<Fired> expected;
  for (int t = 1; t <= 10; ++t) expected.push_back({7, 5, t});
  EXPECT_EQ(sink.Fires(), expected);
  EXPECT_TRUE(engine->KillTimer(7));
  Tick(5);
  EXPECT_EQ(sink.Fires().size(), 10u);
}

TEST_F(TimerEngineTest, RepeatThreeFiresThreeTimesFourTicksApart) {
  Start();
  // 100 ms becomes 120, or 4 ticks. Each repeat counts the full rounded time again, which gives
  // ticks 4, 8 and 12 before the item is retired.
  engine->SetTimer(7, 100, 3, 9);
  Tick(20);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{7, 9, 4}, {7, 9, 8}, {7, 9, 12}}));
  EXPECT_EQ(engine->GetActiveCount(), 0);
  EXPECT_EQ(engine->GetFreeCount(), 1);
}

TEST_F(TimerEngineTest, FirstFireComesOnTheTickOfTheRoundedElapse) {
  struct Case {
    DWORD id;
    DWORD elapse;
    int tick;
  };
  // An elapse of 0 still takes one tick, and a single millisecond over a multiple of 30 costs a
  // whole further tick: 30 fires on tick 1, 31 on tick 2.
  const Case cases[] = {
      {1, 0, 1}, {2, 1, 1}, {3, 29, 1}, {4, 30, 1}, {5, 31, 2}, {6, 59, 2}, {7, 60, 2}, {8, 61, 3}, {9, 90, 3},
  };
  Start();
  for (const Case& c : cases) engine->SetTimer(c.id, c.elapse, 1, c.id * 10);
  Tick(5);
  std::vector<Fired> fires = sink.Fires();
  ASSERT_EQ(fires.size(), std::size(cases));
  // Looks each timer up by id, so the order of timers due on the same tick plays no part.
  for (const Case& c : cases) {
    bool found = false;
    for (const Fired& f : fires)
      if (f.id == c.id) {
        found = true;
        EXPECT_EQ(f.tick, c.tick) << "elapse " << c.elapse;
        EXPECT_EQ(f.parameter, c.id * 10);
      }
    EXPECT_TRUE(found) << "elapse " << c.elapse;
  }
}

TEST(TimerEngineRounding, ElapseBecomesWholeTicks) {
  struct Case {
    DWORD elapse;
    DWORD rounded;
  };
  // kMaxElapse is a multiple of 30, so kMaxElapse - 29 is one above the multiple before it and
  // rounds up to the maximum. Larger values are cut to the maximum.
  const Case cases[] = {
      {0, 30},
      {1, 30},
      {30, 30},
      {31, 60},
      {100, 120},
      {1000, 1020},
      {CTimerEngine::kMaxElapse - 29, CTimerEngine::kMaxElapse},
      {CTimerEngine::kMaxElapse, CTimerEngine::kMaxElapse},
      // Would wrap round to a single tick in 32-bit arithmetic.
      {0xFFFFFFF0u, CTimerEngine::kMaxElapse},
      {0xFFFFFFFFu, CTimerEngine::kMaxElapse},
  };
  for (const Case& c : cases) EXPECT_EQ(CTimerEngine::RoundElapse(c.elapse), c.rounded) << c.elapse;
  // The limit must itself be a whole number of ticks, or a timer cut to it would leave the grid.
  EXPECT_EQ(CTimerEngine::kMaxElapse % 30, 0u);
}

TEST_F(TimerEngineTest, SettingAnActiveIdAgainRestartsItWithTheNewValues) {
  Start();
  engine->SetTimer(7, 300, TIMER_REPEAT_FOREVER, 1);
  Tick(5);
  // Replaces elapse, repeat count and parameter in the same item and starts the count afresh: set
  // after tick 5 with 60 ms, it fires on 7 and 9. The old setting would have fired on tick 10.
  engine->SetTimer(7, 60, 2, 2);
  EXPECT_EQ(engine->GetActiveCount(), 1);
  EXPECT_EQ(Items(), 1);
  Tick(20);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{7, 2, 7}, {7, 2, 9}}));
}

TEST_F(TimerEngineTest, TimersSetBeforeTheStartCountFromTheStart) {
  engine->SetTimer(1, 60, 1, 0);
  engine->SetTimer(2, 90, 2, 0);
  Start();
  // Fires are compared relative to this count, so the time between setting the timers and starting
  // does not matter.
  const int startedAt = ticks->TicksTaken();
  Tick(8);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{1, 0, startedAt + 2}, {2, 0, startedAt + 3}, {2, 0, startedAt + 6}}));
}

TEST_F(TimerEngineTest, AnElapseTooLongForTheCounterDoesNotFireEarly) {
  Start();
  engine->SetTimer(7, 0xFFFFFFF0u, 1, 0);
  engine->SetTimer(8, 60, 1, 0);
  // Five ticks are 150 ms, enough for timer 8 only. Timer 7 has been cut to the longest elapse and
  // must stay active.
  Tick(5);
  EXPECT_EQ(sink.Ids(), std::vector<DWORD>{8});
  EXPECT_EQ(engine->GetActiveCount(), 1);
}

TEST_F(TimerEngineTest, RepeatZeroSetsNothing) {
  Start();
  // Refused before an item is taken: neither list grows and no walk is scheduled.
  EXPECT_FALSE(engine->SetTimer(7, 30, 0, 0));
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(engine->GetTimeLeave(), TIMER_NO_WALK);
  EXPECT_TRUE(engine->SetTimer(7, 30, 1, 0));
}

TEST_F(TimerEngineTest, ASinkMayKillAndSetTimersFromInsideTheCallback) {
  std::vector<bool> killed;
  sink.onTimer = [&](DWORD id, DWORD) {
    if (id == 7) {
      // Gives true because the walk has already rearmed the repeating timer when the callback
      // runs, so it is still in the active list. Timer 8 is set during tick 1 and with 60 ms fires
      // on tick 3.
      killed.push_back(engine->KillTimer(7));
      engine->SetTimer(8, 60, 1, 80);
    }
  };
  Start();
  engine->SetTimer(7, 30, TIMER_REPEAT_FOREVER, 70);
  Tick(1);  // would time out here if the callback held the engine's lock
  EXPECT_EQ(killed, std::vector<bool>{true});
  Tick(5);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{7, 70, 1}, {8, 80, 3}}));
}

TEST_F(TimerEngineTest, KillRangeIncludesBothEndsAndKeepsTheOthersInOrder) {
  Start();
  for (DWORD id : {6000u, 3000u, 2999u, 5999u, 4500u}) engine->SetTimer(id, 60, 1, id);
  // Removes 3000, 4500 and 5999. The two ids just outside the range stay and later fire in the
  // order they were set.
  EXPECT_TRUE(engine->KillTimer(3000, 5999));
  EXPECT_EQ(engine->GetActiveCount(), 2);
  EXPECT_EQ(engine->GetFreeCount(), 3);
  Tick(2);
  EXPECT_EQ(sink.Ids(), (std::vector<DWORD>{6000, 2999}));
}

TEST_F(TimerEngineTest, KillOfAnUnknownIdReportsIt) {
  // The service is never started here: setting and killing work on the lists without a timer
  // thread.
  engine->SetTimer(7, 60, 1, 0);
  EXPECT_FALSE(engine->KillTimer(8));
  EXPECT_TRUE(engine->KillTimer(7));
  EXPECT_FALSE(engine->KillTimer(7));
  EXPECT_TRUE(engine->KillTimer(100, 200));  // the range form always reports success
}

TEST_F(TimerEngineTest, KillingTheLastTimerStopsWalksUntilTheNextSetTimer) {
  struct Case {
    const char* name;
    std::function<void(CTimerEngine*)> kill;
  };
  // The three ways to remove the last timer must leave the same state behind.
  const Case cases[] = {
      {"KillTimer(id)", [](CTimerEngine* e) { e->KillTimer(7); }},
      {"KillTimer(range)", [](CTimerEngine* e) { e->KillTimer(0, 2999); }},
      {"KillAllTimer", [](CTimerEngine* e) { e->KillAllTimer(); }},
  };
  Start();
  for (const Case& c : cases) {
    // The sink keeps its fires from case to case, so each case compares against its own starting
    // count.
    const size_t before = sink.Fires().size();
    engine->SetTimer(7, 90, 1, 0);
    // One tick is credited to the pending walk. The elapsed time reads 30, and the kill has to
    // clear it.
    Tick(1);
    EXPECT_EQ(engine->GetTimePass(), 30u) << c.name;
    c.kill(engine);
    EXPECT_EQ(engine->GetTimeLeave(), TIMER_NO_WALK) << c.name;
    EXPECT_EQ(engine->GetTimePass(), 0u) << c.name;
    // Idle ticks must not be credited. If these 150 ms were kept, the next timer would be charged
    // for them and fire too early.
    Tick(5);
    EXPECT_EQ(engine->GetTimeLeave(), TIMER_NO_WALK) << c.name;
    EXPECT_EQ(engine->GetTimePass(), 0u) << c.name;
    // A new timer counts from its own setting, with nothing left over.
    const int setAt = ticks->TicksTaken();
    engine->SetTimer(8, 60, 1, 0);
    Tick(1);
    EXPECT_EQ(sink.Fires().size(), before) << c.name;
    Tick(1);
    ASSERT_EQ(sink.Fires().size(), before + 1) << c.name;
    EXPECT_EQ(sink.Fires().back(), (Fired{8, 0, setAt + 2})) << c.name;
  }
}

TEST_F(TimerEngineTest, KillingOneOfSeveralKeepsTheOthersOnTime) {
  Start();
  engine->SetTimer(1, 60, 1, 0);
  engine->SetTimer(2, 150, 1, 0);
  // Timer 1 would have been due first, on tick 2. Its removal must neither delay nor hasten timer
  // 2, which is due after 150 ms on tick 5.
  EXPECT_TRUE(engine->KillTimer(1));
  Tick(10);
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{2, 0, 5}}));
}

TEST_F(TimerEngineTest, ItemsAreRecycledThroughTheFreeList) {
  Start();
  for (int round = 0; round < 50; ++round) {
    engine->SetTimer(static_cast<DWORD>(round), 60, 1, 0);
    engine->KillTimer(static_cast<DWORD>(round));
  }
  // Each round takes back the item that the kill before it has freed, so fifty rounds need one.
  // Two timers at once need a second, and once both have fired timers 3 and 4 reuse the pair.
  EXPECT_EQ(Items(), 1);
  engine->SetTimer(1, 30, 1, 0);
  engine->SetTimer(2, 30, 1, 0);
  Tick(1);
  EXPECT_EQ(Items(), 2);
  engine->SetTimer(3, 30, 1, 0);
  engine->SetTimer(4, 30, 1, 0);
  EXPECT_EQ(Items(), 2);
}

TEST_F(TimerEngineTest, SinkCannotBeChangedWhileRunning) {
  RecordingSink other(ticks.get());
  Start();
  EXPECT_FALSE(engine->SetTimerEngineSink(&other));
  engine->SetTimer(7, 30, 1, 0);
  Tick(1);
  EXPECT_EQ(sink.Fires().size(), 1u);
  EXPECT_TRUE(other.Fires().empty());

  // Once the thread has ended no callback can be under way, so the sink may be changed.
  ASSERT_TRUE(engine->ConcludeTimerService());
  EXPECT_TRUE(engine->SetTimerEngineSink(&other));
  Start();
  engine->SetTimer(7, 30, 1, 0);
  Tick(1);
  EXPECT_EQ(sink.Fires().size(), 1u);
  EXPECT_EQ(other.Fires().size(), 1u);
}

TEST_F(TimerEngineTest, SinkBindingRefusesNullAndObjectsWithoutTheSinkInterface) {
  testsupport::LogCapture log;
  EXPECT_FALSE(engine->SetTimerEngineSink(nullptr));
  Start();  // the null was refused: the old sink is still bound
  ASSERT_TRUE(engine->ConcludeTimerService());

  NotASink notASink;
  EXPECT_FALSE(engine->SetTimerEngineSink(&notASink));
  // The answer (null) is the sink from then on.
  EXPECT_FALSE(engine->StartTimerService());
  EXPECT_TRUE(log.contains("timer engine not with sink binding."));
}

TEST(TimerEngineService, StartWithoutSinkIsRefused) {
  InstalledHost java;
  testsupport::LogCapture log;
  CTimerEngine engine(std::make_shared<testsupport::ManualTickSource>());
  EXPECT_FALSE(engine.StartTimerService());
  EXPECT_FALSE(engine.IsServiceRunning());
  EXPECT_TRUE(log.contains("timer engine not with sink binding."));
  // The sink is checked before a thread is made, so nothing ever attaches.
  EXPECT_EQ(java.host().Attaches(), 0);
}

TEST_F(TimerEngineTest, SecondStartIsIgnored) {
  testsupport::LogCapture log;
  Start();
  // A second start succeeds but makes no second thread, which the attach count of 1 confirms.
  EXPECT_TRUE(engine->StartTimerService());
  EXPECT_TRUE(log.contains("timer engine servicing, ignore."));
  EXPECT_EQ(java.host().Attaches(), 1);
}

TEST_F(TimerEngineTest, ConcludeDropsEveryTimerAndTheServiceStartsAgain) {
  Start();
  engine->SetTimer(1, 60, TIMER_REPEAT_FOREVER, 0);
  engine->SetTimer(2, 90, 1, 0);
  Tick(1);
  // Called from outside the timer thread, this returns only after that thread has detached. Both
  // timers move to the free list, and the pending walk and the elapsed time are cleared.
  ASSERT_TRUE(engine->ConcludeTimerService());
  EXPECT_FALSE(engine->IsServiceRunning());
  EXPECT_EQ(java.host().Detaches(), 1);  // joined
  EXPECT_EQ(engine->GetActiveCount(), 0);
  EXPECT_EQ(engine->GetFreeCount(), 2);
  EXPECT_EQ(engine->GetTimeLeave(), TIMER_NO_WALK);
  EXPECT_EQ(engine->GetTimePass(), 0u);
  EXPECT_TRUE(engine->ConcludeTimerService());  // again: harmless

  Start();
  EXPECT_TRUE(engine->IsServiceRunning());
  const int startedAt = ticks->TicksTaken();
  engine->SetTimer(3, 60, 1, 3);
  EXPECT_EQ(Items(), 2);  // reused, not made
  Tick(4);
  // Timer 1 repeated forever before the stop. A single fire here shows that nothing of it was
  // carried over.
  EXPECT_EQ(sink.Fires(), (std::vector<Fired>{{3, 3, startedAt + 2}}));
}

TEST_F(TimerEngineTest, ReleaseFromInsideTheCallbackNeitherBlocksNorCrashes) {
  std::promise<void> released;
  sink.onTimer = [&](DWORD id, DWORD) {
    if (id != 1) return;
    // Runs on the timer thread, which cannot wait for its own end. The call has to return, and the
    // thread must finish afterwards without touching the engine again.
    engine->Release();
    // Keeps TearDown from releasing the engine a second time.
    engine = nullptr;
    released.set_value();
  };
  Start();
  engine->SetTimer(1, 30, 1, 0);
  engine->SetTimer(2, 30, 1, 0);  // due in the same walk, after the engine is gone
  // Not Tick(): the thread ends during this tick, so the test waits for the promise and the detach
  // and not for the tick to be processed.
  ticks->Release(1);
  ASSERT_EQ(released.get_future().wait_for(seconds(10)), std::future_status::ready);
  EXPECT_TRUE(java.host().WaitAllDetached());
  EXPECT_EQ(sink.Ids(), std::vector<DWORD>{1});
}

TEST_F(TimerEngineTest, ConcludeFromInsideTheCallbackEndsTheThread) {
  std::promise<bool> concluded;
  sink.onTimer = [&](DWORD id, DWORD) {
    if (id == 1) concluded.set_value(engine->ConcludeTimerService());
  };
  Start();
  engine->SetTimer(1, 30, TIMER_REPEAT_FOREVER, 0);
  engine->SetTimer(2, 30, 1, 0);
  ticks->Release(1);
  auto result = concluded.get_future();
  ASSERT_EQ(result.wait_for(seconds(10)), std::future_status::ready);
  EXPECT_TRUE(result.get());
  // The thread leaves on its own after the callback returns, so its end has to be awaited before
  // the lists are checked.
  EXPECT_TRUE(java.host().WaitAllDetached());
  EXPECT_FALSE(engine->IsServiceRunning());
  EXPECT_EQ(sink.Ids(), std::vector<DWORD>{1});  // nothing delivered after the conclusion
  EXPECT_EQ(engine->GetActiveCount(), 0);
  // Timer 1 was still repeating and is dropped by the conclusion, while timer 2 had fallen due and
  // is not delivered. Both items end up free.
  EXPECT_EQ(engine->GetFreeCount(), 2);

  // onTimer is read on the timer thread without a lock, so it is changed only while no such thread
  // runs.
  sink.onTimer = nullptr;
  Start();
  engine->SetTimer(5, 30, 1, 0);
  Tick(1);
  EXPECT_EQ(sink.Ids(), (std::vector<DWORD>{1, 5}));
}

TEST_F(TimerEngineTest, ConcludeAndStartFromInsideTheCallbackHandsOverToANewThread) {
  // What the plaza does when it initialises its timers from a timer.
  std::promise<bool> restarted;
  sink.onTimer = [&](DWORD id, DWORD) {
    if (id != 1) return;
    // The old thread is still inside this callback when the new one starts. It has to leave on its
    // return, even though the service is running again by then.
    engine->ConcludeTimerService();
    const bool started = engine->StartTimerService();
    engine->SetTimer(8, 30, 1, 0);
    restarted.set_value(started);
  };
  Start();
  engine->SetTimer(1, 30, 1, 0);
  ticks->Release(1);
  auto result = restarted.get_future();
  ASSERT_EQ(result.wait_for(seconds(10)), std::future_status::ready);
  EXPECT_TRUE(result.get());
  EXPECT_TRUE(engine->IsServiceRunning());
  // Timer 8 was set after the restart, so it belongs to the new thread and fires on the first tick
  // that thread takes.
  Tick(1);
  EXPECT_EQ(sink.Ids(), (std::vector<DWORD>{1, 8}));
  // Each of the two threads attaches for itself.
  EXPECT_EQ(java.host().Attaches(), 2);
}

TEST_F(TimerEngineTest, ExceptionFromTheSinkIsLoggedAndTheThreadGoesOn) {
  testsupport::LogCapture log;
  // One sink call throws a standard exception and the other a plain text, so the engine has to
  // catch more than std::exception.
  sink.onTimer = [](DWORD id, DWORD) {
    if (id == 1) throw std::runtime_error("sink failure");
    if (id == 3) throw "a raised text";
  };
  Start();
  engine->SetTimer(1, 30, TIMER_REPEAT_FOREVER, 0);
  engine->SetTimer(2, 30, 1, 0);
  engine->SetTimer(3, 60, 1, 0);
  Tick(3);
  EXPECT_TRUE(log.contains("log: timer engine exception."));
  // The due timer behind the failing one still fired, and the thread kept ticking.
  EXPECT_EQ(sink.Fires(),
            (std::vector<Fired>{{1, 0, 1}, {2, 0, 1}, {1, 0, 2}, {3, 0, 2}, {1, 0, 3}}));
}

TEST_F(TimerEngineTest, SetAndKillFromOtherThreadsWhileTheTimerThreadWalks) {
  Start();
  engine->SetTimer(1, 30, TIMER_REPEAT_FOREVER, 0);
  std::atomic<bool> done{false};
  std::vector<std::thread> callers;
  // Each caller has ten ids of its own, so the callers compete for the lists but never for the
  // same timer.
  for (DWORD base : {100u, 3100u, 6100u}) {
    callers.emplace_back([&, base] {
      for (DWORD i = 0; i < 300; ++i) {
        // The longest elapse is 30 + 2 * 30 = 90 ms with at most two repeats, so a timer left over
        // needs up to 6 ticks. The ten ticks after the joins cover that.
        engine->SetTimer(base + i % 10, 30 + (i % 3) * 30, 1 + i % 2, i);
        if (i % 3 == 0) engine->KillTimer(base + (i + 5) % 10);
        if (i % 50 == 0) engine->KillTimer(base, base + 4);
      }
    });
  }
  // Ticks run while the callers work, so walks and changes to the lists overlap. It stops after
  // 200 ticks or once the callers are done, and is joined before the test ticks by hand.
  std::thread ticker([&] {
    for (int i = 0; i < 200 && !done; ++i) {
      ticks->Release(1);
      ticks->WaitProcessed();
    }
  });
  for (auto& t : callers) t.join();
  done = true;
  ticker.join();
  Tick(10);  // whatever was left fires out (at most 2 repeats of 60 ms)
  EXPECT_EQ(engine->GetActiveCount(), 1);  // only the repeating timer 1
  // Three callers with ten ids each and timer 1 make 31 timers that can be active at once. More
  // items would mean that free ones were not reused.
  EXPECT_LE(Items(), 31);
}

TEST(TimerEngineService, WithoutJavaVmStartFailsAndTheEngineStaysStopped) {
  // Relies on InstalledHost having put the earlier host back after the tests before this one.
  ASSERT_EQ(platform::jni::javaHost(), nullptr);
  testsupport::LogCapture log;
  auto ticks = std::make_shared<testsupport::ManualTickSource>();
  RecordingSink sink(ticks.get());
  CTimerEngine engine(ticks);
  ASSERT_TRUE(engine.SetTimerEngineSink(&sink));
  EXPECT_FALSE(engine.StartTimerService());
  EXPECT_FALSE(engine.IsServiceRunning());
  EXPECT_TRUE(log.contains("log: not init android env"));
  // Timers are kept; they wait for a service that runs.
  EXPECT_TRUE(engine.SetTimer(7, 30, 1, 0));
  EXPECT_TRUE(engine.SetTimerEngineSink(&sink));  // not running: the sink may change

  // Declared after the engine, so it is destroyed before it. That is why the service is concluded
  // by hand below: otherwise the host would wait for a thread that nobody has told to stop.
  InstalledHost java;
  ASSERT_TRUE(engine.StartTimerService());
  ticks->Release(1);
  ASSERT_TRUE(ticks->WaitProcessed());
  EXPECT_EQ(sink.Ids(), std::vector<DWORD>{7});
  engine.ConcludeTimerService();
}

TEST(TimerEngineService, DefaultEngineTicksOnItsOwn) {
  InstalledHost java;
  RecordingSink sink(nullptr);
  auto* engine = static_cast<ITimerEngine*>(CreateTimerEngine(IID_ITimerEngine, VER_KERNEL_INTERFACE));
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(engine->SetTimerEngineSink(&sink));
  ASSERT_TRUE(engine->StartTimerService());
  engine->SetTimer(7, 30, 2, 4);
  // This engine runs in real time, so the test waits for the fires and does not count ticks.
  // Exactly two may come, since the repeat count is 2.
  EXPECT_TRUE(sink.WaitFires(2));
  EXPECT_EQ(sink.Ids(), (std::vector<DWORD>{7, 7}));
  engine->Release();  // concludes; the sleeping tick is cut short
}

TEST(TimerEngineFactory, AnswersItsInterfaceAndIUnknownExOnly) {
  testsupport::LogCapture log;
  void* engine = CreateTimerEngine(IID_ITimerEngine, VER_KERNEL_INTERFACE);
  ASSERT_NE(engine, nullptr);
  static_cast<ITimerEngine*>(engine)->Release();

  void* unknown = CreateTimerEngine(IID_IUnknownEx, 0x07010000);
  ASSERT_NE(unknown, nullptr);
  // The factory returns a void pointer to the interface that was asked for. It must be cast back
  // to that same type before QueryInterface can lead to the other one.
  auto* asEngine = static_cast<ITimerEngine*>(static_cast<IUnknownEx*>(unknown)->QueryInterface(
      IID_ITimerEngine, VER_KERNEL_INTERFACE));
  ASSERT_NE(asEngine, nullptr);
  asEngine->Release();

  EXPECT_EQ(CreateTimerEngine(IID_ITCPSocket, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_TRUE(log.contains("Query interface failure"));
  // The right interface with a version it does not accept is refused just like a foreign
  // interface.
  EXPECT_EQ(CreateTimerEngine(IID_ITimerEngine, 0x07010200), nullptr);
}

TEST(TimerEngineWalk, DueAtZeroOrBelowAndRearmedOrRetired) {
  struct Case {
    const char* name;
    DWORD timeLeave;
    DWORD repeat;
    bool due;
    bool stillActive;
    DWORD timeLeaveAfter;
    DWORD repeatAfter;
  };
  constexpr DWORD kPassed = 90;
  // A due item that repeats starts again from its full 120 ms, and the overshoot is not carried
  // over: 30 - 90 is 60 too late, yet 120 is left afterwards. The far-off row needs an unsigned
  // comparison, because 0xFFFFFF00 taken as a signed number would look overdue.
  const Case cases[] = {
      {"exactly zero, once", 90, 1, true, false, 0, 0},
      {"below zero, once", 60, 1, true, false, 0, 0},
      {"below zero, forever", 30, TIMER_REPEAT_FOREVER, true, true, 120, TIMER_REPEAT_FOREVER},
      {"zero, three times", 90, 3, true, true, 120, 2},
      {"not yet", 150, 3, false, true, 60, 3},
      {"far off", 0xFFFFFF00u, 1, false, true, 0xFFFFFF00u - kPassed, 1},
  };
  for (const Case& c : cases) {
    CTimerItemArray active, free;
    // Filled by position: the id, the rounded elapse, the time left, the repeats left and the
    // parameter.
    tagTimerItem item{7, 120, c.timeLeave, c.repeat, 77};
    active.Add(&item);
    CTimerEngine::DueList due;
    // Returns the smallest time left among the items still active, which becomes the wait until
    // the next walk, or TIMER_NO_WALK when none is left.
    const DWORD nearest = CTimerEngine::WalkActiveItems(active, free, kPassed, due);
    EXPECT_EQ(due.size(), c.due ? 1u : 0u) << c.name;
    if (c.due && due.size() == 1) {
      EXPECT_EQ(due[0], (std::pair<DWORD, DWORD>{7, 77})) << c.name;
    }
    EXPECT_EQ(active.GetCount(), c.stillActive ? 1 : 0) << c.name;
    EXPECT_EQ(free.GetCount(), c.stillActive ? 0 : 1) << c.name;
    if (c.stillActive) {
      EXPECT_EQ(item.dwTimeLeave, c.timeLeaveAfter) << c.name;
      EXPECT_EQ(item.dwRepeatTimes, c.repeatAfter) << c.name;
      // With a single item its own time left is the nearest, after rearming where it was due.
      EXPECT_EQ(nearest, c.timeLeaveAfter) << c.name;
    } else {
      EXPECT_EQ(nearest, TIMER_NO_WALK) << c.name;
    }
  }
}

TEST(TimerEngineWalk, ATickIsCreditedOnlyWhileAWalkIsPending) {
  struct Case {
    DWORD timeLeave, timePass;
    bool walk;
    DWORD timeLeaveAfter, timePassAfter;
  };
  const Case cases[] = {
      {TIMER_NO_WALK, 0, false, TIMER_NO_WALK, 0},
      {90, 0, false, 60, 30},
      {60, 30, false, 30, 60},
      {30, 60, true, 0, 90},
      {20, 60, true, 0, 90},  // off the tick grid: walks instead of wrapping round
      {0, 90, true, 0, 120},
  };
  for (const Case& c : cases) {
    // Both values are changed in place. A tick moves 30 from the time left to the time passed, and
    // the call gives true once nothing is left and a walk is due. With no walk pending neither
    // value moves.
    DWORD left = c.timeLeave, pass = c.timePass;
    EXPECT_EQ(CTimerEngine::CreditTick(left, pass, 30), c.walk) << c.timeLeave;
    EXPECT_EQ(left, c.timeLeaveAfter) << c.timeLeave;
    EXPECT_EQ(pass, c.timePassAfter) << c.timeLeave;
  }
}

TEST(TimerEngineWalk, RetiringAnItemDoesNotSkipTheOneMovedIntoItsPlace) {
  // a and b are due after 30 ms and c has 90 left, so c must come out with 60.
  tagTimerItem a{1, 30, 30, 1, 0}, b{2, 30, 30, 1, 0}, c{3, 60, 90, 1, 0};
  CTimerItemArray active, free;
  active.Add(&a);
  active.Add(&b);
  active.Add(&c);
  CTimerEngine::DueList due;
  // Removing a moves b to index 0. A loop that stepped on after the removal would pass over b, and
  // its fire would come late.
  EXPECT_EQ(CTimerEngine::WalkActiveItems(active, free, 30, due), 60u);
  EXPECT_EQ(due, (CTimerEngine::DueList{{1, 0}, {2, 0}}));
  ASSERT_EQ(active.GetCount(), 1);
  EXPECT_EQ(active[0], &c);
  EXPECT_EQ(free.GetCount(), 2);
}

TEST(SleepingTickSource, AStopCutsTheWaitShort) {
  // A wait of a minute, far longer than the ten seconds the test allows, so only a wait that is
  // cut short can pass.
  SleepingTickSource source(60000);
  std::atomic<bool> stop{true};
  EXPECT_FALSE(source.WaitTick(stop));  // already stopped: no wait at all

  stop = false;
  auto waited = std::async(std::launch::async, [&] { return source.WaitTick(stop); });
  // The flag is set before the wake-up, since a waiter woken first would find it clear and could
  // go back to sleep. If the other thread has not begun to wait yet, it sees the flag and returns
  // at once.
  stop = true;
  source.Wake();
  ASSERT_EQ(waited.wait_for(seconds(10)), std::future_status::ready);
  EXPECT_FALSE(waited.get());
}
