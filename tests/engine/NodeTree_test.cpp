/*
 * Exercises the node tree: child order, lookup, coordinates, colour cascading, stage hooks, and
 * what stops or dies when a node leaves. The fixture puts an empty scene on the stage, and a
 * subtree starts running when it is added below that scene. Created nodes carry one count that the
 * autorelease pool drops when a frame ends. A test that steps the clock while a node has no parent
 * therefore holds it in a Retained.
 */
#include "platform/engine/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class NodeTreeTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }
  // A plain pointer without a count: it stays valid as long as the director keeps the scene.
  engine::Scene* scene = nullptr;
};

std::vector<std::string> namesOf(const Node* n) {
  std::vector<std::string> out;
  for (const Node* c : n->children()) out.push_back(c->name());
  return out;
}

Node* named(const std::string& name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(NodeTreeTest, ChildrenKeepZOrderThenArrival) {
  Node* root = Node::create();
  root->addChild(named("b"), 5);
  root->addChild(named("a"), -1);
  root->addChild(named("c"), 5);
  root->addChild(named("d"), 0);
  EXPECT_EQ(namesOf(root), (std::vector<std::string>{"a", "d", "b", "c"}));
  // The z value does not change, yet the call counts as a new arrival, so b goes from before c to
  // after it.
  root->reorderChild(root->childByName("b"), 5);  // moves behind its equals
  EXPECT_EQ(namesOf(root), (std::vector<std::string>{"a", "d", "c", "b"}));
  // Setting z on the child has to re-sort the parent's list too: 9 is above both fives, so a moves
  // from first to last.
  root->childByName("a")->setZOrder(9);
  EXPECT_EQ(namesOf(root), (std::vector<std::string>{"d", "c", "b", "a"}));
}

TEST_F(NodeTreeTest, LookupByTagNameAndThroughTheSubtree) {
  Node* root = Node::create();
  Node* panel = named("Panel_10");
  root->addChild(panel, 0, 7);
  Node* exit = named("btn_exit");
  panel->addChild(exit, 1, 42);
  EXPECT_EQ(root->childByTag(7), panel);
  EXPECT_EQ(root->childByName("Panel_10"), panel);
  EXPECT_EQ(root->childByName("btn_exit"), nullptr) << "direct children only";
  EXPECT_EQ(root->findByName("btn_exit"), exit);
  EXPECT_EQ(root->findByTag(42), exit);
  EXPECT_EQ(root->childByTag(99), nullptr);
  EXPECT_EQ(exit->tag(), 42);
  EXPECT_EQ(exit->zOrder(), 1);
  EXPECT_TRUE(root->isAncestorOf(exit));
  EXPECT_FALSE(exit->isAncestorOf(root));

  Node* other = Node::create();
  other->addChild(exit);  // already has a parent: refused
  EXPECT_EQ(exit->parent(), panel);
  // exit sits below root through panel, so accepting root here would close the loop root, panel,
  // exit, root.
  exit->addChild(root);  // a cycle: refused
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(NodeTreeTest, WorldAndNodeCoordinatesFollowPositionAnchorScaleAndRotation) {
  Node* parent = Node::create();
  parent->setContentSize({200, 100});
  parent->setAnchor({0.5f, 0.5f});
  parent->setPosition(500, 400);
  parent->setScale(2.0f);
  scene->addChild(parent);
  Node* child = Node::create();
  // Measured from the parent's lower-left corner in the parent's units, so scale 2 turns (10, 20)
  // into an offset of (40 / 2 * 1, 20 * 2), that is 20 right and 40 up in the world.
  child->setPosition(10, 20);
  parent->addChild(child);

  // Parent's lower-left corner: 500 - 2*100, 400 - 2*50.
  EXPECT_TRUE(child->toWorld({0, 0}).near({300 + 20, 300 + 40}));
  EXPECT_TRUE(parent->toLocal({300, 300}).near({0, 0}));
  const engine::Rect box = parent->boundingBox();
  EXPECT_TRUE(box.origin.near({300, 300}));
  EXPECT_FLOAT_EQ(box.size.width, 400);
  EXPECT_FLOAT_EQ(box.size.height, 200);

  EXPECT_TRUE(child->worldPosition().near({320, 340}));
  EXPECT_TRUE(parent->worldPosition().near({500, 400}));
  EXPECT_TRUE(parent->toWorldFromAnchor({0, 0}).near({500, 400}));
  // The point lies 20 world units right of the anchor; dividing by the scale of 2 leaves 10 in the
  // node's own units.
  EXPECT_TRUE(parent->toAnchorSpace({520, 400}).near({10, 0}));

  parent->setScale(1.0f);
  parent->setRotation(90);  // clockwise
  // The local +x axis now points down the screen.
  const Point a = parent->toWorld({100, 50});  // the anchor
  // Ten units past the anchor along local x. With y pointing up, a clockwise quarter turn sends
  // that offset straight down, from (500, 400) to (500, 390).
  const Point b = parent->toWorld({110, 50});
  EXPECT_TRUE(a.near({500, 400}));
  EXPECT_TRUE(b.near({500, 390}, 1e-3f));
  EXPECT_TRUE(parent->toLocal(b).near({110, 50}, 1e-3f));
  // A quarter turn swaps the sides, so the 200 by 100 node now has a box about 100 wide; the
  // margin absorbs rounding in the rotation.
  EXPECT_TRUE(parent->boundingBox().size.width - 100 < 1e-3f);
}

TEST_F(NodeTreeTest, ScenesAndHitTestsUseTheContentRectangle) {
  EXPECT_EQ(scene->contentSize(), Size(1920, 1080));
  Node* box = Node::create();
  box->setContentSize({100, 50});
  box->setAnchor({0.5f, 0.5f});
  box->setPosition(960, 540);
  scene->addChild(box);
  EXPECT_TRUE(box->hitTest({960, 540}));
  // Half of 100 by 50 taken from the centre (960, 540) gives the lower-left corner (910, 515); one
  // unit further left is already outside.
  EXPECT_TRUE(box->hitTest({910, 515})) << "edges count";
  EXPECT_FALSE(box->hitTest({909, 540}));
  EXPECT_TRUE(box->worldCenter().near({960, 540}));
}

TEST_F(NodeTreeTest, OpacityAndColourReachChildrenOnlyWhenCascading) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setOpacity(200);
  parent->setOpacity(128);
  EXPECT_EQ(child->displayedOpacity(), 200);
  parent->setCascadeOpacity(true);
  // The opacities multiply as fractions of 255 in whole numbers: 25600 / 255 gives 100.
  EXPECT_EQ(child->displayedOpacity(), 200 * 128 / 255);
  parent->setOpacity(255);
  // The child's own 200 was not overwritten by the cascade, so a full parent brings it back
  // exactly.
  EXPECT_EQ(child->displayedOpacity(), 200);
  parent->setColor({255, 0, 128});
  EXPECT_EQ(child->displayedColor(), engine::Color3::white());
  parent->setCascadeColor(true);
  EXPECT_EQ(child->displayedColor(), engine::Color3(255, 0, 128));
  // Joins after the colour was set, so adding a child must itself pass the parent's colour down;
  // waiting for the next setColor would leave it white.
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->displayedColor(), engine::Color3(255, 0, 128));
}

// Records its hooks in one shared log.
class Hooked : public Node {
 public:
  static Hooked* create(const std::string& name, std::vector<std::string>* log) {
    auto* h = engine::createAndInit<Hooked>();
    h->setName(name);
    // The hooks use log_ without a check, so it has to be set before the node can reach the stage.
    h->log_ = log;
    return h;
  }
  void onEnter() override {
    Node::onEnter();
    log_->push_back(name() + ":enter");
  }
  void onEnterTransitionFinished() override {
    Node::onEnterTransitionFinished();
    log_->push_back(name() + ":entered");
  }
  void onExitTransitionStarted() override {
    Node::onExitTransitionStarted();
    log_->push_back(name() + ":leaving");
  }
  void onExit() override {
    Node::onExit();
    log_->push_back(name() + ":exit");
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTreeTest, HooksRunWhenASubtreeJoinsAndLeavesTheStage) {
  std::vector<std::string> log;
  Hooked* outer = Hooked::create("outer", &log);
  outer->addChild(Hooked::create("inner", &log));
  EXPECT_TRUE(log.empty()) << "nothing happens off the stage";

  scene->addChild(outer);
  // Each hook logs after the base call, so the subtree's lines come first.
  EXPECT_EQ(log, (std::vector<std::string>{"inner:enter", "outer:enter", "inner:entered",
                                           "outer:entered"}));
  EXPECT_TRUE(outer->isRunning());
  log.clear();
  // Leaving is reported by the whole subtree before the first exit, so a node hears that it is
  // leaving while its relatives are still on the stage.
  outer->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"inner:leaving", "outer:leaving", "inner:exit",
                                           "outer:exit"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
  // By the time of the removal the clock has drained the pool, so without this count the removal
  // would free the parent and the child that is inspected next.
  engine::Retained<Node> parent(Node::create());
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent.get());
  int calls = 0;
  child->scheduleKeyed("k", [&](float) { ++calls; }, 0.1f);
  child->runAction(engine::act::moveBy(10.0f, {100, 0}));
  clock.advance(0.25);
  // With an interval of 0.1 s, the calls in 0.25 s fall at 0.1 and 0.2.
  EXPECT_EQ(calls, 2);

  parent->removeFromParent(true);
  EXPECT_EQ(child->runningActionCount(), 0u);
  EXPECT_FALSE(child->isScheduledKeyed("k"));
  // Entries that were merely paused would resume here, so an unchanged count shows that they were
  // dropped.
  scene->addChild(parent.get());
  clock.advance(1.0);
  EXPECT_EQ(calls, 2);
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesAndAddingAgainResumes) {
  engine::Retained<Node> n(Node::create());
  scene->addChild(n.get());
  n->runAction(engine::act::moveTo(1.0f, {100, 0}));
  clock.advance(0.5);
  n->removeFromParent(false);
  clock.advance(5.0);
  // Half of a one second move to x = 100 is 50, and the five seconds off the stage must add
  // nothing to it.
  EXPECT_TRUE(n->position().near({50, 0}, 0.01f));
  scene->addChild(n.get());
  clock.advance(0.5);
  EXPECT_EQ(n->position(), Point(100, 0));
}

TEST_F(NodeTreeTest, ParentRetainsChildrenAndADestroyedNodeStopsWhatWasLeft) {
  // A baseline, since the fixture's scene is already alive; the test compares against it instead
  // of zero.
  const long before = engine::Object::liveObjects();
  {
    engine::Retained<Node> loose(Node::create());
    Node* child = Node::create();
    loose->addChild(child);
    child->scheduleKeyed("k", [](float) {}, 1.0f);
    // Drains the creation counts, which leaves the child with its parent's count alone and the
    // parent with that of loose.
    clock.frame();
    EXPECT_EQ(child->retainCount(), 1);
    // The node has not been on the stage, but its paused entry is still listed and counted.
    EXPECT_EQ(director().scheduler().timedCount(), 1u);
  }
  // The child died with its parent and took its entries along.
  EXPECT_EQ(director().scheduler().timedCount(), 0u);
  EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_F(NodeTreeTest, ShownOnScreenNeedsEveryAncestorVisible) {
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  // Neither node is in the scene, so the answer comes from the visible flags up the parent chain
  // and not from the running state.
  EXPECT_TRUE(b->isShownOnScreen());
  a->setVisible(false);
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(b->isShownOnScreen());
}

}  // namespace

// A node that says when it is destroyed.
class Mortal : public Node {
 public:
  static Mortal* create(int* deaths) {
    auto* m = engine::createAndInit<Mortal>();
    m->deaths_ = deaths;
    return m;
  }
  // Writes through the pointer unchecked, so the counter has to outlive the node.
  ~Mortal() override { ++*deaths_; }

 private:
  int* deaths_ = nullptr;
};

TEST_F(NodeTreeTest, RemovalLaterWaitsForTheEndOfTheFrameAndThenFreesTheNode) {
  int deaths = 0;
  Mortal* box = Mortal::create(&deaths);
  scene->addChild(box);
  clock.frame();  // the pool lets go of the creation count: the parent holds the last

  // Merely queues the request with the director: parent, running state and counts stay as they are
  // until the frame ends.
  box->removeFromParentLater();
  box->removeFromParentLater();  // asked twice, removed once
  EXPECT_EQ(box->parent(), scene) << "still in place until the frame ends";
  EXPECT_TRUE(box->isRunning());
  EXPECT_EQ(director().pendingRemovals(), 1u);
  EXPECT_EQ(deaths, 0);

  clock.frame();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(scene->childCount(), 0u);
  EXPECT_EQ(director().pendingRemovals(), 0u);
}

TEST_F(NodeTreeTest, CleanupHooksRunOnceAtCleanupOrElseAtDestruction) {
  std::vector<std::string> log;
  Node* parent = named("parent");
  Node* child = named("child");
  parent->addChild(child);
  scene->addChild(parent);
  parent->addCleanupHook([&] { log.push_back("parent"); });
  child->addCleanupHook([&] { log.push_back("child"); });
  // The returned handle names this one hook, so taking it back leaves the child's other hook in
  // place.
  const auto takenBack = child->addCleanupHook([&] { log.push_back("taken back"); });
  child->removeCleanupHook(takenBack);

  parent->removeFromParent(true);  // the subtree's clean-up runs every hook once
  // A node's own hooks run before those of its children.
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
  // No frame has passed since parent was created, so the pool still holds it and it can be used
  // after its removal.
  parent->cleanup();
  EXPECT_EQ(log.size(), 2u) << "a hook runs once";

  log.clear();
  {
    engine::Retained<Node> kept(named("never cleaned up"));
    kept->addCleanupHook([&] { log.push_back("destroyed"); });
  }
  // Leaving the block gave up one count; the pool's drain drops the last one, and the destructor
  // runs the hook still waiting. The earlier parent and child die in this drain too, but add
  // nothing because their hooks have already run.
  clock.frame();
  EXPECT_EQ(log, std::vector<std::string>{"destroyed"});
}
