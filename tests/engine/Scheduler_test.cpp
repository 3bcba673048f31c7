/*
 * Checks when the director's scheduler calls its timed, per-frame and one-shot entries. An entry
 * is identified by an owner address and a key, so many tests use a local int merely for its
 * address. Calls are logged with the scheduler's own time in whole microseconds, which lets the
 * tests compare times exactly. Entries of a node also follow its place on the stage: they pause
 * when it leaves and end when it is cleaned up.
 */
#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Micros;
using engine::Scheduler;

class SchedulerTest : public testsupport::EngineFixture {
 protected:
  Scheduler& sched() { return director().scheduler(); }
  // (what, when in microseconds) in call order.
  std::vector<std::pair<std::string, Micros>> calls;
  // Inside a timed callback, now() is the moment the entry was due and not the end of the frame,
  // so one long frame still logs separate times.
  void note(const std::string& what) { calls.emplace_back(what, sched().now()); }
};

// A countdown shown once a second, the way the table clocks use it.
class Countdown : public engine::Node {
 public:
  static Countdown* create(int seconds) {
    auto* c = engine::createAndInit<Countdown>();
    c->left = seconds;
    return c;
  }
  void start() { schedule(&Countdown::onSecond, 1.0f); }
  void onSecond(float) {
    --left;
    // Only an exact zero ends the schedule, so the countdown has to start at 1 or more.
    if (left == 0) {
      reachedZeroAt = Director::instance().scheduler().now();
      unschedule(&Countdown::onSecond);
    }
  }
  int left = 0;
  Micros reachedZeroAt = -1;
};

TEST_F(SchedulerTest, OneSecondCountdownTicksOnTheSecondAndStopsAtZero) {
  auto* scene = engine::Scene::create();
  runScene(scene);
  auto* c = Countdown::create(3);
  scene->addChild(c);
  c->start();

  clock.advance(0.999);
  EXPECT_EQ(c->left, 3);
  clock.advance(0.001);
  EXPECT_EQ(c->left, 2);
  // Covers the calls at 2 s and 3 s; the second one brings left to 0 and unschedules itself from
  // inside its own callback.
  clock.advance(2.0);
  EXPECT_EQ(c->left, 0);
  EXPECT_EQ(c->reachedZeroAt, 3000000);
  EXPECT_FALSE(c->isScheduled(&Countdown::onSecond));
  clock.advance(5.0);
  EXPECT_EQ(c->left, 0);
}

TEST_F(SchedulerTest, LongFrameFiresEveryElapsedIntervalInTimeOrder) {
  int a = 0, b = 0;
  sched().every(&a, "a", [&](float dt) {
    // A timed callback gets its interval, not the length of the 2 s frame.
    EXPECT_FLOAT_EQ(dt, 1.0f);
    note("a");
  }, 1.0f);
  sched().every(&b, "b", [&](float) { note("b"); }, 0.4f);

  clock.longFrame(2.0);

  const std::vector<std::pair<std::string, Micros>> expected = {
      {"b", 400000}, {"b", 800000}, {"a", 1000000}, {"b", 1200000},
      {"b", 1600000}, {"a", 2000000}, {"b", 2000000}};  // a tie goes to the older entry
  EXPECT_EQ(calls, expected);
}

TEST_F(SchedulerTest, CallsAndDelayLimitTheEntry) {
  int t = 0;
  // Three calls with a delay of 1 s. The delay takes the place of the first interval instead of
  // adding to it, so the calls fall at 1.0, 1.5 and 2.0 s.
  sched().every(&t, "k", [&](float) { note("k"); }, 0.5f, 3, 1.0f);
  clock.advance(5.0);
  const std::vector<std::pair<std::string, Micros>> expected = {
      {"k", 1000000}, {"k", 1500000}, {"k", 2000000}};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(sched().isScheduled(&t, "k"));
}

TEST_F(SchedulerTest, OnceAfterDelayGetsTheDelay) {
  int t = 0;
  float got = 0;
  sched().once(&t, "later", [&](float dt) {
    got = dt;
    note("later");
  }, 2.5f);
  clock.advance(2.4);
  EXPECT_TRUE(calls.empty());
  clock.advance(0.2);
  ASSERT_EQ(calls.size(), 1u);
  // The frames have run to 2.6 s, but the call is logged at its due time of 2.5 s.
  EXPECT_EQ(calls[0].second, 2500000);
  EXPECT_FLOAT_EQ(got, 2.5f);
  clock.advance(10);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, PerFrameCallbacksRunByPriorityBeforeTimedOnes) {
  int x = 0, y = 0, z = 0;
  std::vector<float> dts;
  // The entries are added in the reverse of their expected order, so kind and priority must
  // decide, not arrival. An interval of zero means one call per frame, however long the frame is.
  sched().every(&z, "timed", [&](float) { note("timed"); }, 0.0f);
  sched().everyFrame(&x, [&](float dt) {
    dts.push_back(dt);
    note("late");
  }, 5);
  sched().everyFrame(&y, [&](float) { note("early"); }, -5);
  clock.longFrame(0.05);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, "early");
  EXPECT_EQ(calls[1].first, "late");
  EXPECT_EQ(calls[2].first, "timed");
  EXPECT_FLOAT_EQ(dts[0], 0.05f);
}

TEST_F(SchedulerTest, PauseKeepsProgressAndResumeContinues) {
  int t = 0;
  sched().every(&t, "k", [&](float) { note("k"); }, 1.0f);
  clock.advance(0.6);
  sched().pause(&t);
  clock.advance(5.0);
  EXPECT_TRUE(calls.empty());
  sched().resume(&t);
  clock.advance(0.4);
  ASSERT_EQ(calls.size(), 1u);
  // 0.6 s before the pause and 0.4 s after it make up the interval, and the 5 s between them
  // merely shift the clock: 0.6 + 5.0 + 0.4 = 6.0.
  EXPECT_EQ(calls[0].second, 6000000);
}

TEST_F(SchedulerTest, EntriesFollowTheNodesRunningState) {
  auto* scene = engine::Scene::create();
  runScene(scene);
  engine::Retained<engine::Node> keep(engine::Node::create());  // lives across frames off stage
  engine::Node* node = keep.get();
  int fired = 0;
  node->scheduleKeyed("tick", [&](float) { ++fired; }, 0.5f);

  clock.advance(2.0);
  EXPECT_EQ(fired, 0) << "off the stage: paused";

  scene->addChild(node);
  clock.advance(1.0);
  // The two seconds off the stage count for nothing; the calls come 0.5 and 1.0 s after joining.
  EXPECT_EQ(fired, 2);

  node->removeFromParent(false);  // no clean-up: paused, not stopped
  clock.advance(3.0);
  EXPECT_EQ(fired, 2);
  scene->addChild(node);
  clock.advance(0.5);
  EXPECT_EQ(fired, 3);

  node->removeFromParent(true);
  EXPECT_FALSE(node->isScheduledKeyed("tick"));
  scene->addChild(node);
  clock.advance(3.0);
  EXPECT_EQ(fired, 3);
}

// The notification drain is a plain object, not a node.
struct Drain {
  void drain(float) { ++runs; }
  int runs = 0;
};

TEST_F(SchedulerTest, MemberCallbackOnAPlainObject) {
  Drain drain;
  // Rounded to 16667 us, which puts the 59th call at 983353 us and the 60th at 1000020, just past
  // the first second.
  sched().every(&drain, &Drain::drain, 0.016666668f);
  EXPECT_TRUE(sched().isScheduled(&drain, &Drain::drain));
  clock.advance(1.0);
  EXPECT_EQ(drain.runs, 59) << "16 667 us: 59 whole intervals in one second";
  // Drain has no destructor that stops its entries, so they must be stopped while it is still
  // alive.
  sched().stop(&drain, &Drain::drain);
  clock.advance(1.0);
  EXPECT_EQ(drain.runs, 59);
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleWhileItRuns) {
  int t = 0;
  int selfStops = 0, zeroDelayRuns = 0;
  sched().every(&t, "once-then-stop", [&](float) {
    ++selfStops;
    // Takes effect at once: the long frame spans ten intervals, and the nine that remain are
    // dropped.
    sched().stop(&t, "once-then-stop");
    // A zero-delay entry made here waits for the next frame instead of spinning.
    sched().every(&t, "again", [&](float) { ++zeroDelayRuns; }, 0.0f);
  }, 0.1f);
  clock.longFrame(1.0);
  EXPECT_EQ(selfStops, 1);
  EXPECT_EQ(zeroDelayRuns, 0);
  clock.frame();
  EXPECT_EQ(zeroDelayRuns, 1);
  clock.frames(3);
  EXPECT_EQ(zeroDelayRuns, 4);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
  int t = 0;
  int first = 0, second = 0;
  sched().every(&t, "k", [&](float) { ++first; }, 1.0f);
  // Same owner and key, so the first callback and its timing are discarded, leaving one entry that
  // fires at 0.5 and 1.0 s.
  sched().every(&t, "k", [&](float) { ++second; }, 0.5f);
  EXPECT_EQ(sched().timedCount(), 1u);
  clock.advance(1.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, StopAllForgetsPausedStateOfTheAddress) {
  int t = 0;
  int runs = 0;
  sched().pause(&t);
  // Pausing is remembered by address, even with no entries. Without this reset, a new object at a
  // reused address would start out paused.
  sched().stopAll(&t);
  sched().every(&t, "k", [&](float) { ++runs; }, 0.5f);
  clock.advance(0.5);
  EXPECT_EQ(runs, 1);
}

TEST(SchedulerTime, SecondsBecomeWholeMicroseconds) {
  EXPECT_EQ(engine::toMicros(1.0), 1000000);
  // 16666.668 us goes to the nearest whole number, just as 0.4 us below becomes 0; negative times
  // are clamped to 0.
  EXPECT_EQ(engine::toMicros(0.016666668f), 16667);
  EXPECT_EQ(engine::toMicros(-1.0), 0);
  EXPECT_EQ(engine::toMicros(0.0000004), 0);
}

}  // namespace

namespace {

// The last count of a node sits in a callback: stopping the entry destroys the node,
// whose destructor stops its own entries on the same scheduler.
TEST_F(SchedulerTest, StoppingAnEntryThatHoldsTheLastCountOfANodeIsSafe) {
  int t = 0;
  {
    engine::Retained<engine::Node> held(engine::Node::create());
    held->scheduleKeyed("own", [](float) {}, 1.0f);
    // Captured by value, so the stored callback keeps a count of its own after held leaves the
    // block.
    sched().every(&t, "holder", [held](float) {}, 1.0f);
  }
  clock.frame();  // the pool lets go; only the callback holds the node now
  // The node's own entry is listed although it is paused off the stage.
  EXPECT_EQ(sched().timedCount(), 2u);
  sched().stop(&t, "holder");
  // One stop has removed two entries, the second while the scheduler was still busy with the
  // first.
  EXPECT_EQ(sched().timedCount(), 0u);
}

}  // namespace
