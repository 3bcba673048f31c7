/*
 * Checks the order in which scenes enter, leave and are freed as the director runs, replaces,
 * pushes and pops them. Apart from the first scene, a change is queued and takes effect in the
 * next tick: a cut is complete within that tick, a flip lasts for its duration with both scenes on
 * the stage. The logging scenes and the callbacks write to one log in the fixture, so the order of
 * its lines is the order of events. Several tests clear it after the opening scene to compare just
 * the change that follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ActionRunner.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"

namespace {

using engine::Director;
using engine::Transition;

using Log = std::vector<std::string>;

class LoggedScene : public engine::Scene {
 public:
  static LoggedScene* create(const std::string& name, Log* log) {
    auto* s = engine::createAndInit<LoggedScene>();
    s->setName(name);
    s->log_ = log;
    return s;
  }
  ~LoggedScene() override {
    // createAndInit frees an object whose init fails, at a point where log_ is not set yet, so the
    // destructor checks it; the hooks run later and go without.
    if (log_) log_->push_back(name() + ":freed");
  }
  void onEnter() override {
    Scene::onEnter();
    log_->push_back(name() + ":enter");
  }
  void onEnterTransitionFinished() override {
    Scene::onEnterTransitionFinished();
    log_->push_back(name() + ":entered");
  }
  void onExitTransitionStarted() override {
    Scene::onExitTransitionStarted();
    log_->push_back(name() + ":leaving");
  }
  void onExit() override {
    Scene::onExit();
    log_->push_back(name() + ":exit");
  }

 private:
  Log* log_ = nullptr;
};

class ScenesTest : public testsupport::EngineFixture {
 protected:
  // A member and not a local, so it still exists in TearDown, after the test body has returned.
  Log log;
};

TEST_F(ScenesTest, RunShowsTheFirstSceneAtOnce) {
  runScene(LoggedScene::create("A", &log));
  EXPECT_EQ(log, (Log{"A:enter", "A:entered"}));
  EXPECT_EQ(director().runningScene()->name(), "A");
  EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(ScenesTest, FlipReplaceFiresTheHooksAtItsEndAndOnlyThenReleasesTheOldScene) {
  runScene(LoggedScene::create("A", &log));
  log.clear();
  director().replaceScene(LoggedScene::create("B", &log), Transition::FlipHorizontal, 0.5f);
  EXPECT_TRUE(log.empty()) << "the change waits for the next tick";

  clock.frame();
  EXPECT_EQ(log, (Log{"A:leaving", "B:enter"}));
  EXPECT_TRUE(director().inTransition());
  // The director already names B as running at the start of the flip, although A has not exited.
  EXPECT_EQ(director().runningScene()->name(), "B");
  EXPECT_EQ(director().outgoingScene()->name(), "A");

  // The frame above used 1/60 s of the flip's 0.5 s, so this stops one millisecond before the end.
  clock.advance(0.5 - 1.0 / 60 - 0.001);
  EXPECT_TRUE(director().inTransition());
  EXPECT_EQ(log.size(), 2u);

  clock.advance(0.001);
  EXPECT_FALSE(director().inTransition());
  EXPECT_EQ(log, (Log{"A:leaving", "B:enter", "A:exit", "B:entered", "A:freed"}));
  EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(ScenesTest, ACutReplaceLeavesBeforeTheNewSceneEnters) {
  runScene(LoggedScene::create("A", &log));
  log.clear();
  director().replaceScene(LoggedScene::create("B", &log));
  clock.frame();
  // The two scenes are not on the stage together: A exits before B enters, whereas in a flip B
  // enters first.
  EXPECT_EQ(log, (Log{"A:leaving", "A:exit", "B:enter", "B:entered", "A:freed"}));
}

TEST_F(ScenesTest, PushKeepsTheSceneBelowAndPopBringsItBack) {
  runScene(LoggedScene::create("lobby", &log));
  auto* lobby = director().runningScene();
  int lobbyTicks = 0;
  lobby->scheduleKeyed("poll", [&](float) { ++lobbyTicks; }, 0.5f);
  log.clear();

  director().pushScene(LoggedScene::create("slots", &log));
  clock.frame();
  // No freed line for the lobby: the stack still holds a count on it, which is also why the plain
  // pointer stays usable.
  EXPECT_EQ(log, (Log{"lobby:leaving", "lobby:exit", "slots:enter", "slots:entered"}));
  EXPECT_EQ(director().sceneCount(), 2u);
  clock.advance(2.0);
  EXPECT_EQ(lobbyTicks, 0) << "the scene below is off the stage";

  log.clear();
  director().popScene();
  clock.frame();
  EXPECT_EQ(log, (Log{"slots:leaving", "slots:exit", "lobby:enter", "lobby:entered", "slots:freed"}));
  EXPECT_EQ(director().runningScene(), lobby);
  clock.advance(0.5);
  // The two seconds spent below are not made up for: half a second back on the stage gives one
  // call of the 0.5 s schedule.
  EXPECT_EQ(lobbyTicks, 1);
}

TEST_F(ScenesTest, AFlipPushKeepsTheSceneBelowUntilItsEnd) {
  runScene(LoggedScene::create("lobby", &log));
  log.clear();
  director().pushScene(LoggedScene::create("slots", &log), Transition::FlipHorizontal, 0.5f);
  clock.advance(0.25);
  EXPECT_EQ(log, (Log{"lobby:leaving", "slots:enter"}));
  clock.advance(0.25);
  // At the end of the flip the lobby exits but is not freed, unlike the old scene of a replace.
  EXPECT_EQ(log, (Log{"lobby:leaving", "slots:enter", "lobby:exit", "slots:entered"}));
  EXPECT_EQ(director().sceneCount(), 2u);
  log.clear();
  director().popScene(Transition::FlipHorizontal, 0.5f);
  clock.advance(0.5);
  EXPECT_EQ(log, (Log{"slots:leaving", "lobby:enter", "slots:exit", "lobby:entered", "slots:freed"}));
}

TEST_F(ScenesTest, SettleRunsFramesUntilTheSceneChangesAreDone) {
  runScene(LoggedScene::create("A", &log));
  director().replaceScene(LoggedScene::create("B", &log), Transition::FlipHorizontal, 0.5f);
  // Asked for while the replace is still waiting, so the two flips run one after the other and B
  // becomes the scene below C.
  director().pushScene(LoggedScene::create("C", &log), Transition::FlipHorizontal, 0.5f);
  EXPECT_TRUE(clock.settle());
  EXPECT_EQ(director().runningScene()->name(), "C");
  EXPECT_EQ(director().sceneCount(), 2u);
  // Two flips of 0.5 s; the margin leaves room for one frame of 1/60 s, about 0.017.
  EXPECT_NEAR(clock.now(), 1.0, 0.02);
}

TEST_F(ScenesTest, PoppingTheLastSceneEndsTheDirector) {
  runScene(LoggedScene::create("A", &log));
  director().popScene();
  clock.frame();
  EXPECT_TRUE(director().hasEnded());
  EXPECT_EQ(director().runningScene(), nullptr);
  EXPECT_EQ(log.back(), "A:freed");
}

TEST_F(ScenesTest, ASceneMayReplaceItselfFromItsOwnHandler) {
  runScene(LoggedScene::create("A", &log));
  // The action belongs to the scene it replaces. Because the change is queued, the callback
  // returns before A is freed and its actions go with it. B is created inside the call: made up
  // front, it would be drained from the pool during the delay.
  director().runningScene()->runAction(engine::act::sequence(
      {engine::act::delay(0.1f),
       engine::act::call([this] { director().replaceScene(LoggedScene::create("B", &log)); })}));
  clock.advance(0.2);
  EXPECT_EQ(director().runningScene()->name(), "B");
  EXPECT_EQ(log.back(), "A:freed");
}

class Probe : public engine::Object {
 public:
  explicit Probe(Log* log) : log_(log) {}
  // The pool owns the sole count, so this line marks the moment of the drain.
  ~Probe() override { log_->push_back("drain"); }
  Log* log_;
};

TEST_F(ScenesTest, ATickRunsPostsSchedulerActionsSceneChangesAndTheDrainInThatOrder) {
  runScene(LoggedScene::create("A", &log));
  engine::Scene* a = director().runningScene();
  // The address of log merely identifies the owner of the entry, and the same address stops it
  // below.
  director().scheduler().everyFrame(&log, [this](float) { log.push_back("scheduler"); });
  a->runAction(engine::act::forever(engine::act::call([this] { log.push_back("actions"); })));
  clock.frame();  // the forever call starts with this frame
  log.clear();

  (new Probe(&log))->autorelease();
  // The drain, the scene change and the post are requested in the reverse of the order expected,
  // so the log can only match if the tick itself sets the order.
  director().replaceScene(LoggedScene::create("B", &log));
  director().post([this] { log.push_back("post"); });
  clock.frame();
  director().scheduler().stopAll(&log);

  const Log expected = {"post", "scheduler", "actions", "A:leaving", "A:exit",
                        "B:enter", "B:entered", "A:freed", "drain"};
  EXPECT_EQ(log, expected);
}

TEST_F(ScenesTest, TouchesAndKeysAreIgnoredDuringATransition) {
  runScene(engine::Scene::create());
  auto* next = engine::Scene::create();
  auto* layer = engine::Layer::create();
  int keys = 0;
  auto* listener = engine::KeyListener::create();
  listener->onReleased = [&](int) { ++keys; };
  director().events().addForNode(listener, layer);
  next->addChild(layer);
  director().replaceScene(next, Transition::FlipHorizontal, 0.5f);
  clock.frame();
  // The new scene is on the stage by now, so its listener would hear the key if the transition did
  // not block it.
  ASSERT_TRUE(director().inTransition());
  testsupport::pressBack();
  EXPECT_EQ(keys, 0);
  clock.advance(0.5);
  testsupport::pressBack();
  EXPECT_EQ(keys, 1);
}

// A scene with the usual furniture: nested nodes, actions, schedules, listeners.
engine::Scene* busyScene(int* counter) {
  auto* scene = engine::Scene::create();
  auto* layer = engine::Layer::create();
  layer->setTouchEnabled(true);
  layer->setKeyboardEnabled(true);
  scene->addChild(layer, 10, "view");
  for (int i = 0; i < 20; ++i) {
    auto* n = engine::Node::create();
    // A user object is not a child, so it tests a separate path by which a node must give up what
    // it holds.
    n->setUserObject(engine::Node::create());
    layer->addChild(n, i % 3);
    auto* inner = engine::Node::create();
    n->addChild(inner);
    inner->runAction(engine::act::forever(
        engine::act::sequence({engine::act::fadeOut(0.2f), engine::act::fadeIn(0.2f)})));
    n->scheduleKeyed("tick", [counter](float) { ++*counter; }, 0.1f);
  }
  auto* custom = engine::Director::instance().events().addCustom("MarqueeMessage", [](engine::CustomEvent&) {});
  // The custom listener is tied to no node and would outlast the scene, so the layer removes it
  // after 0.3 s. The scene has to stay on the stage that long before it is replaced.
  layer->scheduleOnceKeyed("cleanup-custom", [custom](float) {
    engine::Director::instance().events().remove(custom);
  }, 0.3f);
  return scene;
}

TEST_F(ScenesTest, ReplacingABusySceneLeaksNothing) {
  const long before = engine::Object::liveObjects();
  int ticks = 0;
  runScene(busyScene(&ticks));
  clock.advance(1.0);
  EXPECT_GT(ticks, 0);
  // The loop alone makes 20 * 3 = 60 objects, each node with its user object and inner node, so 40
  // is a loose lower bound.
  EXPECT_GT(engine::Object::liveObjects(), before + 40);

  director().replaceScene(engine::Scene::create(), Transition::FlipHorizontal, 0.5f);
  // Covers the 0.5 s flip with some to spare, so the count read next is taken after the old scene
  // has gone.
  clock.advance(0.6);
  const int ticksAfter = ticks;
  clock.advance(1.0);
  EXPECT_EQ(ticks, ticksAfter) << "nothing of the old scene still runs";
  EXPECT_EQ(director().actions().totalCount(), 0u);
  EXPECT_EQ(director().events().listenerCount(), 0u);
  // The baseline was taken before a scene was run, hence the one extra object.
  EXPECT_EQ(engine::Object::liveObjects(), before + 1) << "only the new scene is left";
}

}  // namespace
