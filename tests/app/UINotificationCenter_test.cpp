/*
 * Exercises the notification centre, which carries posted objects to UI handlers: a post only
 * queues, and a later drain hands the items over in posting order. An item goes to the first
 * registered observer whose name and sender fit, and the handler then owns a reference count,
 * which the listeners here give back through a CUINotificationHold. The centre is a singleton, so
 * the fixture replaces it before and after a test. Many tests drain by hand, while two leave it to
 * a scheduler or the director. Listeners append to one shared log that the expectations read.
 */
#include "app/UINotificationCenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/UINotificationBuffer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UiThread.h"

namespace {

// An object that reports its own end.
class Tracked : public engine::Object {
 public:
  explicit Tracked(int* ends) : ends_(ends) {}
  // The counter belongs to the test and must outlive the object. Counting ends rather than setting
  // a flag lets several objects share one counter and would expose a double free.
  ~Tracked() override { ++*ends_; }

 private:
  int* ends_;
};

// The object pointer is kept for comparison only, since the handler may have released the last
// count by the time the log is read.
struct Delivery {
  std::string who;
  engine::Object* object;
  int type;
  long long value;
};

// A view that observes names and records what it was handed.
class Listener {
 public:
  Listener(std::string who, std::vector<Delivery>* log) : who_(std::move(who)), log_(log) {}
  void onNote(engine::Object* object) {
    // The hold gives back the queue's count when this method returns, so the object stays valid
    // through the logging and the follow-up call below.
    CUINotificationHold hold(object);
    CUINotificationBuffer* buffer = hold.buffer();
    // An object that is not a buffer, or a null one, is logged with type and value -1.
    log_->push_back({who_, object, buffer ? buffer->type : -1, buffer ? buffer->value : -1});
    // Running this after the entry is logged keeps the log in delivery order even when the action
    // changes observers or posts again.
    if (then) then();
  }
  std::function<void()> then;  // something the handler does after recording

 private:
  std::string who_;
  std::vector<Delivery>* log_;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test thread takes the UI role, as it is the one that drains. Destroying any leftover
    // instance first keeps observers and queued items of an earlier test out of this one.
    engine::declareUiThread();
    CUINotificationCenter::destroyInstance();
    center = CUINotificationCenter::getInstance();
  }
  void TearDown() override { CUINotificationCenter::destroyInstance(); }

  void post(const std::string& name, int type, long long value = 0) {
    center->postNotification(name, CUINotificationBuffer::create(type, value, nullptr, 0));
  }
  // Calls the scheduler's callback directly, so one call is one frame and no clock is involved.
  void drain() { center->scheduleSelector(CUINotificationCenter::kDrainInterval); }
  std::vector<int> typesFor(const std::string& who) const {
    std::vector<int> types;
    for (const auto& d : log)
      if (d.who == who) types.push_back(d.type);
    return types;
  }

  CUINotificationCenter* center = nullptr;
  std::vector<Delivery> log;
};

TEST(NotificationBuffer, CopiesThePayloadOrHoldsNone) {
  char source[] = "payload!";
  // The value does not fit in 32 bits, so a narrowing anywhere on the way would show. The size of
  // 8 leaves out the string's terminating zero.
  CUINotificationBuffer* b = CUINotificationBuffer::create(7, -5000000000LL, source, 8);
  source[0] = 'X';  // the poster may reuse its bytes at once
  EXPECT_EQ(b->type, 7);
  EXPECT_EQ(b->value, -5000000000LL);
  ASSERT_EQ(b->size, 8u);
  ASSERT_NE(b->data, nullptr);
  EXPECT_EQ(std::memcmp(b->data, "payload!", 8), 0);
  EXPECT_EQ(b->retainCount(), 1);
  b->release();

  // A payload needs both a pointer and a size. If either is missing, both fields end up empty, so
  // a reader never sees a size without bytes.
  const struct {
    const void* data;
    unsigned size;
  } empty[] = {{nullptr, 8}, {source, 0}, {nullptr, 0}};
  for (const auto& c : empty) {
    CUINotificationBuffer* e = CUINotificationBuffer::create(1, 2, c.data, c.size);
    EXPECT_EQ(e->data, nullptr);
    EXPECT_EQ(e->size, 0u);  // nothing held: nothing to read
    e->release();
  }
}

TEST_F(NotificationCenterTest, FirstRegisteredObserverTakesEachItem) {
  Listener first("first", &log), second("second", &log);
  center->addObserver(&first, &Listener::onNote, "ongameroom");
  center->addObserver(&second, &Listener::onNote, "ongameroom");
  post("ongameroom", 0);
  post("ongameroom", 3);
  drain();
  EXPECT_EQ(typesFor("first"), (std::vector<int>{0, 3}));
  EXPECT_TRUE(typesFor("second").empty());

  // Second was registered all along but shadowed. Once first is gone, it becomes the first match
  // and takes the next item.
  center->removeObserver(&first, "ongameroom");
  post("ongameroom", 4);
  drain();
  EXPECT_EQ(typesFor("second"), (std::vector<int>{4}));
}

TEST_F(NotificationCenterTest, SenderFilterPicksTheObserver) {
  int ends = 0;
  auto* mine = new Tracked(&ends);
  auto* other = new Tracked(&ends);
  Listener picky("picky", &log), any("any", &log);
  // The filter is compared with the posted object itself. Without a sender, as in the next
  // registration, an observer accepts any object of that name.
  center->addObserver(&picky, &Listener::onNote, "n", mine);
  center->addObserver(&any, &Listener::onNote, "n");

  other->retain();  // keep it past the handler to compare pointers
  mine->retain();
  center->postNotification("n", other);  // picky's sender is not this object
  center->postNotification("n", mine);   // this one is
  drain();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].who, "any");
  EXPECT_EQ(log[0].object, other);
  EXPECT_EQ(log[1].who, "picky");
  EXPECT_EQ(log[1].object, mine);
  // Each object starts at 1, rises to 2 with the retain above, and drops to 1 when the handler's
  // hold ends. Picky is still registered here, so a registration adds no count to its sender.
  EXPECT_EQ(other->retainCount(), 1);  // the handlers gave back the queue's count
  EXPECT_EQ(mine->retainCount(), 1);
  // Unregister before the last release, because the registration still names mine as its sender.
  center->removeAllObservers(&picky);
  other->release();
  mine->release();
  EXPECT_EQ(ends, 2);
}

// A null item goes to the first observer of its name whatever its sender, and the
// handler gets the sender, which it must not free.
TEST_F(NotificationCenterTest, NullItemGetsTheSenderWhichSurvivesTheHandler) {
  int ends = 0;
  auto* sender = new Tracked(&ends);
  Listener chat("chat", &log), later("later", &log);
  center->addObserver(&chat, &Listener::onNote, "openChatGame", sender);
  center->addObserver(&later, &Listener::onNote, "openChatGame");
  center->postNotification("openChatGame");
  center->postNotification("openChatGame");
  drain();
  // Both items went to chat, which was registered first. Its sender filter did not shut out an
  // item without an object.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].who, "chat");
  EXPECT_EQ(log[0].object, sender);
  EXPECT_EQ(log[0].type, -1);  // not a buffer
  EXPECT_EQ(ends, 0);
  // Two handlers have wrapped the sender in a hold by now. A count still at 1 shows that the hold
  // leaves a sender alone and releases only a delivered item.
  EXPECT_EQ(sender->retainCount(), 1);

  // With no sender the handler gets null.
  center->removeAllObservers(&chat);
  center->postNotification("openChatGame");
  drain();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].who, "later");
  EXPECT_EQ(log[2].object, nullptr);
  sender->release();
  EXPECT_EQ(ends, 1);
}

TEST_F(NotificationCenterTest, RegistrationIsUniqueByTargetNameAndSender) {
  int ends = 0;
  auto* a = new Tracked(&ends);
  Listener view("view", &log);
  center->addObserver(&view, &Listener::onNote, "n");
  center->addObserver(&view, &Listener::onNote, "n");
  EXPECT_EQ(center->observerCount(), 1u);
  center->addObserver(&view, &Listener::onNote, "n", a);
  // Target, name and sender together form the key: the exact repeat above was ignored, while a new
  // sender or a new name adds an entry.
  EXPECT_EQ(center->observerCount(), 2u);
  center->addObserver(&view, &Listener::onNote, "m");
  EXPECT_EQ(center->observerCount(), 3u);
  EXPECT_TRUE(center->observerExisted(&view, "n", a));
  EXPECT_FALSE(center->observerExisted(&view, "m", a));

  // removeObserver ignores the sender and takes the first match only.
  center->removeObserver(&view, "n");
  EXPECT_FALSE(center->observerExisted(&view, "n", nullptr));
  EXPECT_TRUE(center->observerExisted(&view, "n", a));
  // What remains is the entry for "n" with sender a and the one for "m", hence 2.
  EXPECT_EQ(center->removeAllObservers(&view), 2);
  EXPECT_EQ(center->removeAllObservers(&view), 0);
  EXPECT_EQ(center->observerCount(), 0u);
  a->release();
}

TEST_F(NotificationCenterTest, UnobservedItemsAreFreedAndNotKept) {
  int ends = 0;
  center->postNotification("nobody", new Tracked(&ends));
  drain();
  EXPECT_EQ(ends, 1);
  Listener late("late", &log);
  // Registering after the drain brings nothing back: the item was released when no observer
  // fitted, so observers must be in place before the drain that should reach them.
  center->addObserver(&late, &Listener::onNote, "nobody");
  drain();
  EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, DeliveredObjectIsFreedByTheHandler) {
  int ends = 0;
  Listener view("view", &log);
  center->addObserver(&view, &Listener::onNote, "n");
  center->postNotification("n", new Tracked(&ends));
  // Posting hands the only count to the queue and delivers nothing yet.
  EXPECT_EQ(ends, 0);
  drain();
  EXPECT_EQ(ends, 1);
}

TEST_F(NotificationCenterTest, PostsFromHandlersWaitForTheNextDrainInOrder) {
  Listener view("view", &log);
  int echoes = 0;
  view.then = [&] {
    // The cap stops the echoes. Item 1 posts 101 and 201, item 2 posts 102 and 202, and the later
    // items post nothing.
    if (echoes < 2) {
      ++echoes;
      post("n", 100 + echoes);
      post("n", 200 + echoes);
    }
  };
  center->addObserver(&view, &Listener::onNote, "n");
  post("n", 1);
  post("n", 2);
  drain();
  EXPECT_EQ(typesFor("view"), (std::vector<int>{1, 2}));
  // The first drain took only the two items queued when it began, so the four echoes wait for the
  // next one.
  EXPECT_EQ(center->pendingCount(), 4u);
  drain();
  EXPECT_EQ(typesFor("view"), (std::vector<int>{1, 2, 101, 201, 102, 202}));
  drain();
  EXPECT_EQ(log.size(), 6u);
}

// A handler that destroys another view (which unregisters) mid-drain: the removed view
// hears nothing more, and the items go to whoever is next for their name.
TEST_F(NotificationCenterTest, ObserverRemovedDuringADrainIsNotCalledAgain) {
  Listener killer("killer", &log), victim("victim", &log), backup("backup", &log);
  // The queue is n 1, kill 2, n 3, n 4. Victim gets 1, is removed while 2 is handled, and 3 and 4
  // fall to backup, which was registered before the drain began.
  killer.then = [&] { center->removeAllObservers(&victim); };
  center->addObserver(&killer, &Listener::onNote, "kill");
  center->addObserver(&victim, &Listener::onNote, "n");
  center->addObserver(&backup, &Listener::onNote, "n");
  post("n", 1);
  post("kill", 2);
  post("n", 3);
  post("n", 4);
  drain();
  EXPECT_EQ(typesFor("victim"), (std::vector<int>{1}));
  EXPECT_EQ(typesFor("backup"), (std::vector<int>{3, 4}));
}

TEST_F(NotificationCenterTest, HandlerMayUnregisterItselfAndObserversAddedMidDrainWait) {
  Listener once("once", &log), newcomer("newcomer", &log);
  // Removal counts at once, but an addition counts only from the next drain.
  once.then = [&] {
    center->removeObserver(&once, "n");
    center->addObserver(&newcomer, &Listener::onNote, "n");
  };
  center->addObserver(&once, &Listener::onNote, "n");
  post("n", 1);
  post("n", 2);  // once is gone and newcomer is not in this drain's snapshot: dropped
  drain();
  EXPECT_EQ(typesFor("once"), (std::vector<int>{1}));
  EXPECT_TRUE(typesFor("newcomer").empty());
  post("n", 3);
  drain();
  EXPECT_EQ(typesFor("newcomer"), (std::vector<int>{3}));
}

TEST_F(NotificationCenterTest, DrainRunsOnTheSchedulerEverySixtiethOfASecond) {
  engine::Scheduler scheduler;
  Listener view("view", &log);
  center->addObserver(&view, &Listener::onNote, "n");
  center->scheduleDrain(scheduler);
  post("n", 1);
  scheduler.update(engine::toMicros(0.010));
  EXPECT_TRUE(log.empty());
  // 0.010 s is short of a sixtieth, about 0.0167 s, and the second step brings the total to 0.017
  // s, so the drain falls due here.
  scheduler.update(engine::toMicros(0.007));
  EXPECT_EQ(typesFor("view"), (std::vector<int>{1}));

  // Gone with the centre: the scheduler no longer calls it.
  CUINotificationCenter::destroyInstance();
  EXPECT_FALSE(scheduler.isScheduled(center, &CUINotificationCenter::scheduleSelector));
  scheduler.update(engine::toMicros(0.1));
  // The old pointer is stale after the destroy, so the member is fetched again.
  center = CUINotificationCenter::getInstance();
}

// As start-up does it: the drain on the director's scheduler, fed by another thread.
TEST_F(NotificationCenterTest, DirectorTicksDrainWhatAWorkerPosted) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  Listener lobby("lobby", &log);
  center->addObserver(&lobby, &Listener::onNote, "update_lobbymission");
  center->scheduleDrain(director.scheduler());
  std::thread worker([] {
    // These bytes live on the worker's stack and are gone after the join. Delivery still works
    // because the buffer made its own copy.
    const char text[] = "saved";
    CUINotificationCenter::getInstance()->postNotification(
        "update_lobbymission", CUINotificationBuffer::create(4, 1, text, sizeof text));
  });
  worker.join();
  // The item is already queued, yet nothing is logged: the posting thread never runs a handler,
  // the director's tick does.
  EXPECT_TRUE(log.empty());
  director.tick(1.0f / 60);
  EXPECT_EQ(typesFor("lobby"), (std::vector<int>{4}));
  // Destroying the centre must also take its drain off the director's scheduler, or the tick below
  // would call into a dead object.
  CUINotificationCenter::destroyInstance();
  EXPECT_FALSE(director.scheduler().isScheduled(center, &CUINotificationCenter::scheduleSelector));
  director.tick(1.0f / 60);
  center = CUINotificationCenter::getInstance();
  director.reset();
}

TEST_F(NotificationCenterTest, DestroyingTheCentreFreesWhatWasNeverDelivered) {
  int ends = 0;
  center->postNotification("n", new Tracked(&ends));
  center->postNotification("m", new Tracked(&ends));
  EXPECT_EQ(center->pendingCount(), 2u);
  CUINotificationCenter::destroyInstance();
  // Nobody observes either name and no drain ran, so both objects were released by the centre's
  // own teardown.
  EXPECT_EQ(ends, 2);
  center = CUINotificationCenter::getInstance();
  EXPECT_EQ(center->pendingCount(), 0u);
}

TEST_F(NotificationCenterTest, EmptyFrameCallsNobody) {
  Listener view("view", &log);
  center->addObserver(&view, &Listener::onNote, "n");
  for (int i = 0; i < 3; ++i) drain();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(center->pendingCount(), 0u);
}

}  // namespace
