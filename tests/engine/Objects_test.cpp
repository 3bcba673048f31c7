/*
 * Checks the reference counts behind engine objects. An object starts with one count that the
 * autorelease pool gives back when the frame ends, while Retained and ObjectArray add counts of
 * their own. Probe counts its destructions in a static, so a test can still tell that an object
 * died when its pointer is no longer usable.
 */
#include "platform/engine/Object.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;

class Probe : public Object {
 public:
  bool init(bool succeed) { return succeed; }
  ~Probe() override { ++destroyed; }
  static int destroyed;
};
int Probe::destroyed = 0;

class ObjectsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Being static, the number would otherwise carry over from the test before.
    Probe::destroyed = 0;
    // Taken after the base set-up, so objects made there do not show up in the differences.
    before = Object::liveObjects();
  }
  long before = 0;
};

TEST_F(ObjectsTest, CreateGivesAnAutoreleasedObjectThatLivesUntilTheFrameEnds) {
  Probe* p = engine::createAndInit<Probe>(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->retainCount(), 1);
  EXPECT_TRUE(engine::AutoreleasePool::shared().contains(p));
  EXPECT_EQ(Object::liveObjects(), before + 1);
  clock.frame();
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(Object::liveObjects(), before);
}

TEST_F(ObjectsTest, FailedInitGivesNullAndFreesTheObject) {
  EXPECT_EQ(engine::createAndInit<Probe>(false), nullptr);
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(Object::liveObjects(), before);
  // The failed object was deleted at once and did not enter the pool, which would release it a
  // second time.
  EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u);
}

TEST_F(ObjectsTest, ARetainKeepsAnObjectPastTheDrain) {
  Probe* p = engine::createAndInit<Probe>(true);
  p->retain();
  clock.frame();
  EXPECT_EQ(Probe::destroyed, 0);
  EXPECT_EQ(p->retainCount(), 1);
  p->release();
  EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ObjectsTest, RetainedHoldsOneCountAndSurvivesSelfAssignment) {
  {
    engine::Retained<Probe> a(engine::createAndInit<Probe>(true));
    // One count is the pool's and one is a's.
    EXPECT_EQ(a->retainCount(), 2);
    a = a.get();
    EXPECT_EQ(a->retainCount(), 2);
    engine::Retained<Probe> b = a;
    EXPECT_EQ(a->retainCount(), 3);
    // A move hands the count over: the total stays at 3 and b ends up empty.
    engine::Retained<Probe> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c->retainCount(), 3);
    clock.frame();
    EXPECT_EQ(c->retainCount(), 2);
  }
  EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ObjectsTest, ObjectArrayRetainsWhatItHoldsAndReleasesOnRemoval) {
  engine::ObjectArray<Probe> array(3);
  Probe* a = engine::createAndInit<Probe>(true);
  Probe* b = engine::createAndInit<Probe>(true);
  array.push(a);
  array.push(b);
  array.insert(0, b);
  clock.frame();  // only the array holds them now
  EXPECT_EQ(Probe::destroyed, 0);
  EXPECT_EQ(array.size(), 3u);
  EXPECT_EQ(array.indexOf(a), 1);
  // The array is b, a, b, and it takes one count per slot, not per object.
  EXPECT_EQ(b->retainCount(), 2);

  EXPECT_TRUE(array.remove(b));  // the first occurrence only
  // Dropping slot 0 leaves a, b, so the remaining b has moved from 2 to 1.
  EXPECT_EQ(array.indexOf(b), 1);
  {
    engine::ObjectArray<Probe> snapshot = array;  // a copy holds its own counts
    array.clear();
    EXPECT_EQ(Probe::destroyed, 0);
    EXPECT_EQ(snapshot.size(), 2u);
  }
  EXPECT_EQ(Probe::destroyed, 2);
  EXPECT_EQ(Object::liveObjects(), before);
  EXPECT_EQ(array.at(5), nullptr);
}

// A release that autoreleases something else during the drain is drained too.
class Chain : public Object {
 public:
  ~Chain() override {
    // Adds to the pool while the pool is draining.
    if (next) next->autorelease();
  }
  Object* next = nullptr;
};

TEST_F(ObjectsTest, TheDrainRunsUntilNothingIsLeft) {
  auto* first = new Chain();
  first->next = new Chain();
  static_cast<Chain*>(first->next)->next = new Probe();
  // Just the first object is in the pool now; its destructor adds the second, whose destructor
  // adds the Probe, all within one frame.
  first->autorelease();
  clock.frame();
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(Object::liveObjects(), before);
}

}  // namespace
