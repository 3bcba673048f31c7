/*
 * Runs engine actions on nodes of a live scene under a test-driven clock and checks positions,
 * callbacks and object counts at chosen moments. The fixture starts a scene with one node, and
 * callbacks made by mark() write their name and time to a shared log, which shows order and
 * timing. The clock moves either through a run of frames or by one long frame, since an action
 * must give the same result both ways. Later tests add an action class and small probe nodes of
 * their own, to check what the engine asks of code that extends it.
 */
#include "platform/engine/Actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/ActionRunner.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Point;
namespace act = engine::act;

class ActionsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The node has to hang in the running scene before a test starts, because actions don't
    // advance on a node that is off the stage.
    scene = engine::Scene::create();
    runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  // Scheduler time: already at the frame's end while actions run.
  engine::Micros now() { return director().scheduler().now(); }
  engine::Scene* scene = nullptr;
  Node* node = nullptr;
  std::vector<std::pair<std::string, engine::Micros>> log;
  engine::TimedAction* mark(const std::string& what) {
    // The name is captured by value, as the callback runs long after mark() has returned; the time
    // is read when the callback fires.
    return act::call([this, what] { log.emplace_back(what, now()); });
  }
};

TEST_F(ActionsTest, SequenceEndCallbackComesExactlyAfterTheSumOfItsSteps) {
  // The move takes 0.3 s and the delay 0.7 s, so the callback is due at 1.0 s: not yet at 0.99 s,
  // and logged as 1000000 microseconds after the last hundredth.
  node->runAction(act::sequence({act::moveTo(0.3f, {100, 50}), act::delay(0.7f), mark("end")}));
  clock.advance(0.99);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->position(), Point(100, 50)) << "a To action ends exactly on its goal";
  clock.advance(0.01);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].second, 1000000);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ALongFrameRunsEveryStepOfASequenceInOrder) {
  // The timed steps add up to 0.7 s, so one frame of 5 s must pass through all seven steps. Time
  // left over from one step has to carry into the next, and instant steps must not cost a frame
  // each.
  node->runAction(act::sequence({mark("a"), act::moveBy(0.2f, {10, 0}), mark("b"),
                                 act::delay(0.5f), mark("c"), act::hide(), mark("d")}));
  clock.longFrame(5.0);
  std::vector<std::string> order;
  for (auto& e : log) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(node->position(), Point(10, 0));
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, EndStatesOfTheStockActions) {
  struct Case {
    const char* name;
    // A factory and not a ready action, so that each action is made only when its own case runs.
    std::function<engine::Action*()> make;
    std::function<void(Node*)> check;
  };
  const std::vector<Case> cases = {
      {"moveBy", [] { return act::moveBy(0.5f, {30, -20}); },
       [](Node* n) { EXPECT_TRUE(n->position().near({40, -10})); }},
      {"scaleTo", [] { return act::scaleTo(0.5f, 2.0f); },
       [](Node* n) { EXPECT_EQ(n->scaleX(), 2.0f); }},
      {"scaleBy", [] { return act::scaleBy(0.5f, 3.0f, 0.5f); },
       [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 3.0f); EXPECT_FLOAT_EQ(n->scaleY(), 0.5f); }},
      {"rotateTo", [] { return act::rotateTo(0.5f, 135); },
       [](Node* n) { EXPECT_EQ(n->rotation(), 135.0f); }},
      {"rotateBy", [] { return act::rotateBy(0.5f, 720); },
       [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 720.0f); }},
      {"fadeOut", [] { return act::fadeOut(0.5f); },
       [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
      {"fadeTo", [] { return act::fadeTo(0.5f, 150); },
       [](Node* n) { EXPECT_EQ(n->opacity(), 150); }},
      {"tintTo", [] { return act::tintTo(0.5f, 10, 20, 30); },
       [](Node* n) { EXPECT_EQ(n->color(), engine::Color3(10, 20, 30)); }},
      {"jumpTo", [] { return act::jumpTo(0.5f, {200, 0}, 80, 3); },
       [](Node* n) { EXPECT_EQ(n->position(), Point(200, 0)); }},
      {"bezierTo", [] { return act::bezierTo(0.5f, {0, 100}, {100, 100}, {100, 0}); },
       [](Node* n) { EXPECT_EQ(n->position(), Point(100, 0)); }},
      {"skewTo", [] { return act::skewTo(0.5f, 20, -10); },
       [](Node* n) { EXPECT_EQ(n->skewX(), 20.0f); EXPECT_EQ(n->skewY(), -10.0f); }},
      {"blink keeps the visibility it found", [] { return act::blink(0.5f, 5); },
       [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
      {"elastic ease ends exactly", [] { return act::ease(act::scaleTo(0.5f, 1.0f), engine::Ease::ElasticOut); },
       [](Node* n) { EXPECT_EQ(n->scaleX(), 1.0f); }},
      {"back-in ease on a move", [] { return act::ease(act::moveTo(0.5f, {5, 5}), engine::Ease::BackIn); },
       [](Node* n) { EXPECT_EQ(n->position(), Point(5, 5)); }},
      {"bounce on a sequence", [] {
         // The ease bends the time of the sequence as a whole, and its end must still land on the
         // goal of the last move.
         return act::ease(act::sequence({act::moveTo(0.25f, {1, 1}), act::moveTo(0.25f, {7, 3})}),
                          engine::Ease::BounceOut);
       }, [](Node* n) { EXPECT_EQ(n->position(), Point(7, 3)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    // Starting away from the origin tells relative from absolute moves: moveBy (30, -20) ends at
    // (40, -10), while moveTo (5, 5) ends at (5, 5).
    n->setPosition(10, 10);
    // The elastic case needs a start other than its goal of 1.0, or it would pass without moving.
    // The rest start at 1.0, so scaleBy 3 and 0.5 give just those factors. The std::string makes
    // this a comparison of text, not of pointers.
    n->setScale(c.name == std::string("elastic ease ends exactly") ? 0.1f : 1.0f);
    scene->addChild(n);
    n->runAction(c.make());
    clock.advance(0.5);
    c.check(n);
    EXPECT_EQ(n->runningActionCount(), 0u);
    n->removeFromParent();
  }
}

TEST_F(ActionsTest, EasesKeepTheirEndpointsExact) {
  // The loop counts on Linear being the first value, CubicInOut the last and the values between
  // having no gaps. An ease added after CubicInOut is not covered until this bound moves.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::CubicInOut); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    SCOPED_TRACE(engine::easeName(ease));
    // Exact equality is meant: "To" actions land exactly on their goal only if the curve gives
    // exactly 0 and 1 at its ends.
    EXPECT_EQ(engine::easeValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::easeValue(ease, 1.0f), 1.0f);
  }
  EXPECT_GT(engine::easeValue(engine::Ease::SineOut, 0.5f), 0.5f);
  EXPECT_LT(engine::easeValue(engine::Ease::BackIn, 0.2f), 0.0f) << "back-in first pulls back";
  EXPECT_GT(engine::easeValue(engine::Ease::ElasticOut, 0.2f), 1.0f) << "elastic overshoots";
}

TEST_F(ActionsTest, RepeatAndForeverRunWholeRoundsAcrossLongFrames) {
  int rounds = 0;
  node->runAction(act::repeat(act::sequence({act::delay(0.25f), act::call([&] { ++rounds; })}), 3));
  // Rounds end at 0.25 s and 0.5 s, so 0.6 s holds two of them, with 0.1 s already spent on the
  // third. The next long frame has time for many more but must stop at three.
  clock.longFrame(0.6);
  EXPECT_EQ(rounds, 2);
  clock.longFrame(10);
  EXPECT_EQ(rounds, 3);

  int ticks = 0;
  node->runAction(act::forever(act::sequence({act::delay(0.1f), act::call([&] { ++ticks; })})));
  // Ten rounds of 0.1 s fit into 1.05 s, and after another 0.5 s fifteen fit into 1.55 s. The odd
  // 0.05 s keeps both checks away from the edge of a round, where rounding could decide the count.
  clock.longFrame(1.05);
  EXPECT_EQ(ticks, 10);
  clock.advance(0.5);
  EXPECT_EQ(ticks, 15);
  // Only the endless action is left; the finished repeat has been taken off the node.
  EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionsTest, ParallelEndsWithItsLongestPart) {
  // The move is over at 0.3 s but the fade lasts until 1.0 s, so "done" must wait for the fade. At
  // 0.5 s the node has arrived, is partly faded and nothing is logged.
  node->runAction(act::sequence({act::parallel({act::moveTo(0.3f, {30, 0}), act::fadeOut(1.0f)}),
                                 mark("done")}));
  clock.advance(0.5);
  EXPECT_EQ(node->position(), Point(30, 0));
  EXPECT_GT(node->opacity(), 0);
  EXPECT_TRUE(log.empty());
  clock.advance(0.5);
  EXPECT_EQ(node->opacity(), 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ActionsTest, SpeedScalesTime) {
  // At double speed the 1.0 s delay ends after 0.5 s of clock time, so the checks stand just
  // before and just after, at 0.49 s and 0.51 s.
  node->runAction(act::speed(act::sequence({act::delay(1.0f), mark("end")}), 2.0f));
  clock.advance(0.49);
  EXPECT_TRUE(log.empty());
  clock.advance(0.02);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ActionsTest, StopAllClearsPendingStepsAndTagsFindActions) {
  // runAction hands back the action it was given, which lets the test tag it and compare pointers
  // later.
  engine::Action* a = node->runAction(act::sequence({act::delay(1.0f), mark("never")}));
  a->setTag(100);
  engine::Action* b = node->runAction(act::moveBy(2.0f, {100, 0}));
  b->setTag(101);
  EXPECT_EQ(node->actionByTag(100), a);
  EXPECT_EQ(node->actionByTag(101), b);
  EXPECT_EQ(node->actionByTag(102), nullptr);
  EXPECT_EQ(node->runningActionCount(), 2u);
  EXPECT_TRUE(node->isRunningAction(b));

  node->stopActionByTag(101);
  EXPECT_EQ(node->actionByTag(101), nullptr);
  EXPECT_FALSE(node->isRunningAction(b));
  EXPECT_EQ(node->runningActionCount(), 1u);
  node->stopAllActions();
  clock.advance(2.0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->runningActionCount(), 0u);
  // The director's total has to fall to zero too, so a stopped action doesn't linger there after
  // its node has let go of it.
  EXPECT_EQ(director().actions().totalCount(), 0u);
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceEndsItCleanly) {
  // Counted before the doomed node exists, so the equal count at the end shows that the node, its
  // sequence and the step that never ran are all freed.
  const long before = engine::Object::liveObjects();
  Node* doomed = Node::create();
  scene->addChild(doomed);
  doomed->runAction(act::sequence({act::delay(0.2f), act::removeSelf(), mark("after")}));
  clock.advance(1.0);
  EXPECT_EQ(scene->childCount(), 1u);
  EXPECT_TRUE(log.empty()) << "removal with clean-up stops the rest of the sequence";
  EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_F(ActionsTest, StoppingManyNodesOneByOneLeavesTheOthersRunningInTheirOrder) {
  // A table clears its chips one by one while other nodes go on: each stop frees what it
  // stopped at once, the rest run in the order they were started.
  std::vector<Node*> chips;
  for (int i = 0; i < 200; ++i) {
    Node* chip = Node::create();
    scene->addChild(chip);
    chip->runAction(act::moveTo(1.0f, {100, 0}));
    chips.push_back(chip);
  }
  for (int i = 0; i < 3; ++i)
    node->runAction(act::sequence({act::delay(0.5f * static_cast<float>(i + 1)), mark("step" + std::to_string(i))}));
  clock.advance(0.25);
  const long before = engine::Object::liveObjects();
  // Removing a chip frees it, so the even entries of chips dangle from here on; everything below
  // uses odd indexes only.
  for (size_t i = 0; i < chips.size(); i += 2) chips[i]->removeFromParent();
  // 100 chips still move, and the three step sequences are still running.
  EXPECT_EQ(director().actions().totalCount(), 100u + 3u);
  // Two objects go with each removed chip: the node and its move.
  EXPECT_EQ(engine::Object::liveObjects(), before - 2 * 100) << "the stopped chips and their moves are gone at once";
  // A node stopped again, or one with nothing running, changes nothing.
  chips[1]->stopAllActions();
  chips[1]->stopAllActions();
  node->stopActionByTag(12345);
  // Enough for what is left: the chips need another 0.75 s and the last step is due 1.25 s from
  // here.
  clock.advance(2.0);
  ASSERT_EQ(log.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(log[static_cast<size_t>(i)].first, "step" + std::to_string(i));
  // Starts at 3 because chips[1] was stopped above and never reaches the goal.
  for (size_t i = 3; i < chips.size(); i += 2) EXPECT_EQ(chips[i]->position(), Point(100, 0)) << i;
  EXPECT_EQ(chips[1]->position().x < 100, true) << "stopped a quarter of the way";
  EXPECT_EQ(director().actions().totalCount(), 0u);
  // A node started again after its entry was swept runs like a new one.
  chips[1]->runAction(act::moveTo(0.5f, {0, 50}));
  clock.advance(1.0);
  EXPECT_EQ(chips[1]->position(), Point(0, 50));
}

TEST_F(ActionsTest, ActionsWaitWhileTheirNodeIsOffTheStage) {
  // No parent holds this node, so the test has to own a reference until the scene takes it.
  engine::Retained<Node> loose(Node::create());
  loose->runAction(act::moveTo(1.0f, {100, 0}));
  clock.advance(2.0);
  EXPECT_EQ(loose->position(), Point(0, 0));
  scene->addChild(loose.get());
  // The two seconds off the stage don't count. Half of the 1 s move gives x = 50, where counting
  // them would already have finished it.
  clock.advance(0.5);
  EXPECT_TRUE(loose->position().near({50, 0}, 0.01f));
  clock.advance(0.5);
  EXPECT_EQ(loose->position(), Point(100, 0));
}

TEST_F(ActionsTest, ReversesOfRelativeActionsUndoThem) {
  auto* there = act::sequence({act::moveBy(0.2f, {40, 10}), act::scaleBy(0.2f, 2.0f),
                               act::rotateBy(0.2f, 30)});
  // reverse() returns a plain Action, or null if there is no way back, while a sequence is built
  // from timed actions; hence the cast and the check.
  auto* back = dynamic_cast<engine::TimedAction*>(there->reverse());
  ASSERT_NE(back, nullptr);
  // The way out adds (40, 10), doubles the scale and turns by 30 degrees; the way back has to
  // bring these to (0, 0), 1 and 0.
  node->runAction(act::sequence({there, back}));
  clock.advance(2.0);
  EXPECT_TRUE(node->position().near({0, 0}));
  EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
  EXPECT_NEAR(node->rotation(), 0.0f, 1e-4);
  // An absolute move doesn't know where it will start, so it has no reverse and callers must be
  // ready for null.
  EXPECT_EQ(act::moveTo(1, {0, 0})->reverse(), nullptr);
}

TEST_F(ActionsTest, OneActionClonedOntoManyNodes) {
  auto* pop = act::ease(act::scaleTo(0.5f, 1.0f), engine::Ease::ElasticOut);
  std::vector<Node*> parts;
  for (int i = 0; i < 3; ++i) {
    Node* n = Node::create();
    n->setScale(0.1f);
    scene->addChild(n);
    // pop itself is never run and serves only as a pattern. Each node needs its own clone, because
    // a running action belongs to one target.
    n->runAction(pop->clone());
    parts.push_back(n);
  }
  clock.advance(0.5);
  for (Node* n : parts) EXPECT_EQ(n->scale(), 1.0f);
}

// What a game's own action looks like: the fishing table's screen shake.
class Shake : public engine::TimedAction {
 public:
  Shake(float seconds, float sx, float sy) : TimedAction(seconds), sx_(sx), sy_(sy) {}
  // A copy takes the settings only. The centre, the flip state and the counters start afresh, as
  // they belong to one run.
  Action* clone() const override { return engine::autoreleased(new Shake(duration(), sx_, sy_)); }
  Action* reverse() const override { return engine::autoreleased(new Shake(duration(), -sx_, -sy_)); }
  void start(Node* target) override {
    // The base class goes first and takes the target. The centre is read at start, not at
    // construction, because the node may have moved in between.
    TimedAction::start(target);
    centre_ = target->position();
    ++starts;
  }
  void stop() override {
    // Put back while target_ is still at hand, before the base class stops. This runs at the
    // natural end as well as on an early stop, so no shake leaves its node off centre.
    if (target_) target_->setPosition(centre_);
    ++stops;
    TimedAction::stop();
  }
  void update(float) override {
    // The progress value is ignored. flip_ starts false, so the first, third and fifth updates
    // move the node and those between return early.
    flip_ = !flip_;
    if (!flip_ || !target_) return;
    // The remainder gives -100 to 99, so rx runs from -1.00 to 0.99. A rand() of 250 gives 50 -
    // 100 = -50, so rx = -0.5 and, with both strengths at 10, an offset of (-5, 5).
    const float rx = static_cast<float>(std::rand() % 200 - 100) / 100.0f;
    // Each offset is added to the stored centre and not to the current position, so the shaking
    // can't drift.
    target_->setPosition(centre_ + Point(rx * sx_, -rx * sy_));
    ++moves;
  }
  int starts = 0, stops = 0, moves = 0;

 private:
  float sx_, sy_;
  Point centre_;
  bool flip_ = false;
};

TEST_F(ActionsTest, AnActionOfOnesOwnRunsLikeAStockOne) {
  node->setPosition(680, 384);
  engine::Retained<Shake> held(new Shake(0.5f, 10, 10));
  // new gives a first count and Retained adds its own. Dropping the first leaves held as the
  // owner, so the counters can still be read after the sequence has ended.
  held->release();
  Shake* shake = held.get();
  node->runAction(engine::act::sequence({shake, mark("after")}));
  clock.advance(0.25);
  EXPECT_EQ(shake->starts, 1);
  EXPECT_GT(shake->moves, 3);
  clock.advance(0.3);
  EXPECT_EQ(shake->stops, 1);
  EXPECT_EQ(node->position(), Point(680, 384)) << "stop puts the target back on the centre";
  EXPECT_EQ(log.size(), 1u);
  auto* copy = dynamic_cast<Shake*>(shake->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->duration(), 0.5f);
  EXPECT_NE(dynamic_cast<Shake*>(shake->reverse()), nullptr);

  // Stopping it early also restores the centre.
  engine::Retained<Shake> again(new Shake(5.0f, 10, 10));
  again->release();
  node->runAction(again.get());
  clock.advance(0.2);
  // The shake has run 0.2 s of its 5 s, so the single stop counted below comes from this call.
  node->stopAllActions();
  EXPECT_EQ(again->stops, 1);
  EXPECT_EQ(node->position(), Point(680, 384));
}

// Minimal stand-ins for the picture and progress nodes of the widget layer.
class FrameProbe : public Node, public engine::FrameTarget {
 public:
  void showFrame(engine::Object* frame) override {
    shown = frame;
    // Every picture set through the action is kept, including the one restored at the end. The raw
    // pointers are not owned, so the test must keep the frames alive.
    history.push_back(frame);
  }
  engine::Object* shownFrame() const override { return shown; }
  engine::Object* shown = nullptr;
  std::vector<engine::Object*> history;
};

class ProgressProbe : public Node, public engine::ProgressTarget {
 public:
  float percentage() const override { return percent; }
  void setPercentage(float p) override { percent = p; }
  float percent = 0;
};

TEST_F(ActionsTest, FrameAnimationShowsEachFrameAndCanRestoreTheFirstPicture) {
  engine::Retained<engine::Object> original(new engine::Object());
  original->release();
  // frames owns the objects and raw lists the same pointers in the form the animation takes. Plain
  // objects will do, as only their identity is compared.
  std::vector<engine::Retained<engine::Object>> frames;
  std::vector<engine::Object*> raw;
  for (int i = 0; i < 4; ++i) {
    frames.emplace_back(new engine::Object());
    frames.back()->release();
    raw.push_back(frames.back().get());
  }
  auto* probe = engine::createAndInit<FrameProbe>();
  // Set directly and not through showFrame, so the history holds only what the animation does.
  probe->shown = original.get();
  scene->addChild(probe);

  auto* anim = engine::FrameAnimation::create(raw, 0.1f, 2);
  anim->setRestoresOriginalFrame(true);
  engine::FrameAnimationCache::shared().add("walk", anim);
  EXPECT_EQ(engine::FrameAnimationCache::shared().find("walk"), anim);
  // Four frames of 0.1 s, played twice, make 0.8 s.
  EXPECT_FLOAT_EQ(anim->duration(), 0.8f);

  bool done = false;
  probe->runAction(act::sequence({act::animate(anim), act::call([&] { done = true; })}));
  // The checks fall in the middle of a frame: 0.05 s is in the first and 0.15 s in the second. The
  // last one, at 0.85 s, is past the end.
  clock.advance(0.05);
  EXPECT_EQ(probe->shown, raw[0]);
  clock.advance(0.1);
  EXPECT_EQ(probe->shown, raw[1]);
  clock.advance(0.7);
  EXPECT_TRUE(done);
  EXPECT_EQ(probe->shown, original.get());
  // Two rounds of four frames plus the restored picture make at least nine entries, and entry 7 is
  // the last frame of the second round.
  ASSERT_GE(probe->history.size(), 9u);
  EXPECT_EQ(probe->history[7], raw[3]);
}

TEST_F(ActionsTest, ProgressRunsFromTheCurrentPercentage) {
  auto* probe = engine::createAndInit<ProgressProbe>();
  scene->addChild(probe);
  probe->percent = 20;
  probe->runAction(act::progressTo(2.0f, 100));
  clock.advance(1.0);
  // From 20 to 100 is 80, and half the time covers 40 of it: 20 + 40 = 60. A run that began at 0
  // would show 50.
  EXPECT_NEAR(probe->percent, 60, 0.01);
  clock.advance(1.0);
  EXPECT_EQ(probe->percent, 100);
  probe->runAction(act::progressFromTo(1.0f, 100, 0));
  clock.advance(1.0);
  EXPECT_EQ(probe->percent, 0);
}

}  // namespace

namespace {

TEST_F(ActionsTest, ARunningActionIsNotStartedOnASecondNode) {
  Node* other = Node::create();
  scene->addChild(other);
  engine::Action* move = node->runAction(act::moveTo(1.0f, {100, 0}));
  // The move already has node as its target. The second call must leave it alone: taking it over
  // would change the target in mid-run, so other gets no action and node still arrives on time.
  other->runAction(move);
  EXPECT_EQ(other->runningActionCount(), 0u);
  clock.advance(1.0);
  EXPECT_EQ(node->position(), Point(100, 0));
  EXPECT_EQ(other->position(), Point(0, 0));
}

}  // namespace
