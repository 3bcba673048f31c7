/*
 * Drives the event dispatcher with simulated taps, drags, keys and custom events, and checks which
 * listeners hear them and in what order. Handlers append lines such as "ok:began" to the fixture's
 * log, which the tests compare whole and clear between steps, so an extra, missing or misordered
 * call fails. SetUp makes an empty scene the running one first, because listeners tied to a node
 * are heard only while that node is in it. After a scene push or pop, a clock frame runs before
 * the next key.
 */
#include "platform/engine/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Touch;
using engine::TouchListener;

class EventsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }
  engine::EventDispatcher& events() { return director().events(); }

  // A node of the given size at a point, claiming touches that land on it.
  Node* button(const std::string& name, Point at, Node* parent, int z = 0) {
    Node* b = Node::create();
    b->setName(name);
    b->setContentSize({200, 100});
    // With the anchor in the centre, a button at (960, 540) covers x 860 to 1060 and y 490 to 590.
    b->setAnchor({0.5f, 0.5f});
    b->setPosition(at);
    parent->addChild(b, z);
    auto* l = TouchListener::create();
    // Returning false leaves the touch to listeners further down; returning true claims it, and
    // the three handlers below then hear the rest of it. The lambdas hold bare pointers, so the
    // node must be alive whenever its listener can be called.
    l->onBegan = [this, b](Touch& t) {
      if (!b->hitTest(t.location)) return false;
      log.push_back(b->name() + ":began");
      return true;
    };
    l->onEnded = [this, b](Touch&) { log.push_back(b->name() + ":ended"); };
    l->onCancelled = [this, b](Touch&) { log.push_back(b->name() + ":cancelled"); };
    l->onMoved = [this, b](Touch&) { log.push_back(b->name() + ":moved"); };
    l->setSwallows(true);
    events().addForNode(l, b);
    return b;
  }

  engine::Scene* scene = nullptr;
  std::vector<std::string> log;
};

// The pop-up layer's way: claim every touch and swallow it.
class Modal : public engine::Layer {
 public:
  static Modal* create() { return engine::createAndInit<Modal>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(Touch&) override {
    ++began;
    return true;
  }
  int began = 0;
};

TEST_F(EventsTest, ASwallowingModalLayerKeepsTapsFromWhatLiesBeneath) {
  Node* below = button("below", {960, 540}, scene);
  EXPECT_TRUE(testsupport::tap(below));
  EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
  log.clear();

  Modal* modal = Modal::create();
  scene->addChild(modal, 999);
  // tap still reports true because the modal claimed the touch; the empty log is what shows that
  // the button beneath missed it.
  EXPECT_TRUE(testsupport::tap(below));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(modal->began, 1);

  // The modal's own buttons sit above it and still get theirs.
  Node* ok = button("ok", {960, 300}, modal, 1);
  testsupport::tap(ok);
  EXPECT_EQ(log, (std::vector<std::string>{"ok:began", "ok:ended"}));
  // Still 1: ok is the modal's child at z 1, so it is asked first and swallows the tap before the
  // modal's own listener.
  EXPECT_EQ(modal->began, 1);
  log.clear();

  modal->removeFromParent();
  testsupport::tap(below);
  EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(EventsTest, ALayerGetsItsListenerBackWhenAddedAgainAfterACleanup) {
  engine::Retained<Modal> modal(Modal::create());
  scene->addChild(modal.get());
  EXPECT_TRUE(testsupport::tapAt({1, 1}));
  modal->removeFromParent(true);
  // The cleanup dropped the listener. Adding the layer again brings it back without a new
  // setTouchEnabled call, so the setting outlives the listener.
  EXPECT_FALSE(testsupport::tapAt({1, 1}));
  scene->addChild(modal.get());
  EXPECT_TRUE(testsupport::tapAt({1, 1}));
  EXPECT_EQ(modal->began, 2);
  modal->setTouchEnabled(false);
  EXPECT_FALSE(testsupport::tapAt({1, 1}));
}

TEST_F(EventsTest, HiddenPausedAndDisabledListenersHearNothing) {
  Node* b = button("b", {100, 100}, scene);
  b->setVisible(false);
  EXPECT_FALSE(testsupport::tap(b));
  b->setVisible(true);
  scene->setVisible(false);
  EXPECT_FALSE(testsupport::tap(b)) << "a hidden ancestor hides it too";
  scene->setVisible(true);

  engine::Retained<Node> keep(b);
  // Removal without cleanup silences the listener but leaves it registered, so adding the node
  // back is enough and the count below is 1, not 2. Removal with cleanup unregisters it.
  b->removeFromParent(false);
  EXPECT_FALSE(testsupport::tap(b));
  scene->addChild(b);
  EXPECT_TRUE(testsupport::tap(b));
  EXPECT_EQ(events().listenerCount(engine::Listener::Kind::Touch), 1u);
  b->removeFromParent(true);
  EXPECT_EQ(events().listenerCount(engine::Listener::Kind::Touch), 0u) << "clean-up takes it";

  auto* fixed = TouchListener::create();
  int heard = 0;
  fixed->onBegan = [&](Touch&) {
    ++heard;
    return true;
  };
  events().addWithPriority(fixed, 1);
  fixed->setEnabled(false);
  EXPECT_FALSE(testsupport::tapAt({5, 5}));
  fixed->setEnabled(true);
  EXPECT_TRUE(testsupport::tapAt({5, 5}));
  EXPECT_EQ(heard, 1);
}

TEST_F(EventsTest, OrderIsFixedBelowZeroThenTopMostNodeThenFixedAboveZero) {
  auto listen = [this](const std::string& name) {
    auto* l = TouchListener::create();
    // Returning false leaves the tap unclaimed, so it passes from listener to listener and a
    // single tap logs the whole order.
    l->onBegan = [this, name](Touch&) {
      log.push_back(name);
      return false;
    };
    return l;
  };
  Node* low = Node::create();
  Node* high = Node::create();
  scene->addChild(high, 5);
  scene->addChild(low, 1);
  Node* underParent = Node::create();
  high->addChild(underParent, -1);  // drawn before its parent
  events().addWithPriority(listen("fixed+1"), 1);
  events().addForNode(listen("low"), low);
  events().addForNode(listen("high"), high);
  events().addForNode(listen("under-high"), underParent);
  events().addWithPriority(listen("fixed-1"), -1);
  events().addWithPriority(listen("fixed-5"), -5);
  testsupport::tapAt({1, 1});
  // Negative priorities lead, lowest first. Nodes follow from front to back: high (z 5), then its
  // child, which at z -1 lies behind it but still in front of low (z 1), then low. Priority 1
  // comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed-5", "fixed-1", "high", "under-high", "low",
                                           "fixed+1"}));
}

TEST_F(EventsTest, OnlyClaimersHearMovesEndsAndCancelsAndSwallowingStopsThem) {
  auto* a = TouchListener::create();
  auto* b = TouchListener::create();
  for (auto [l, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
    std::string n = name;
    l->onBegan = [this, n](Touch&) {
      log.push_back(n + ":began");
      return true;
    };
    l->onMoved = [this, n](Touch& t) { log.push_back(n + ":moved " + std::to_string(int(t.delta().x))); };
    l->onEnded = [this, n](Touch&) { log.push_back(n + ":ended"); };
    l->onCancelled = [this, n](Touch&) { log.push_back(n + ":cancelled"); };
  }
  events().addWithPriority(a, -2);
  events().addWithPriority(b, -1);
  // 100 units in 2 steps make two moves with a delta of 50. Neither listener swallows yet, so both
  // claim the touch and hear its later phases in priority order.
  testsupport::drag({0, 0}, {100, 0}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "a:moved 50", "b:moved 50",
                                           "a:moved 50", "b:moved 50", "a:ended", "b:ended"}));
  log.clear();
  // Takes effect on a listener already registered: at priority -2, a claims the next touch and b
  // is not asked, so b gets no cancel either.
  a->setSwallows(true);
  Node* n = Node::create();
  n->setContentSize({10, 10});
  scene->addChild(n);
  testsupport::tapCancelled(n);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled"}));
  log.clear();
  testsupport::touchMove({5, 5});  // a touch that never began
  testsupport::touchUp({5, 5});
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, ListenersAddedOrRemovedDuringADispatchTakeEffectSafely) {
  auto* first = TouchListener::create();
  auto* second = TouchListener::create();
  auto* late = TouchListener::create();
  late->onBegan = [this](Touch&) {
    log.push_back("late");
    return false;
  };
  // Runs in the middle of a dispatch. The removal counts at once, so second is skipped although
  // its turn was still to come; late, added at -1 behind the current position, waits for the next
  // touch.
  first->onBegan = [this, second, late](Touch&) {
    log.push_back("first");
    events().remove(second);
    events().addWithPriority(late, -1);
    return false;
  };
  second->onBegan = [this](Touch&) {
    log.push_back("second");
    return false;
  };
  events().addWithPriority(first, -3);
  events().addWithPriority(second, -2);
  testsupport::tapAt({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // With first still registered, its handler would remove second and add late a second time on the
  // next tap.
  events().remove(first);
  testsupport::tapAt({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// A full-screen view whose back key handler acts on release, as the view bases do.
class View : public engine::Layer {
 public:
  static View* create(const std::string& name, std::vector<std::string>* log) {
    auto* v = engine::createAndInit<View>();
    v->setName(name);
    v->log_ = log;
    v->setKeyboardEnabled(true);
    return v;
  }
  void onKeyReleased(int key) override {
    if (key == engine::keys::kBack) log_->push_back(name() + ":back");
  }

 protected:
  void bind(std::vector<std::string>* log) { log_ = log; }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(EventsTest, TheBackKeyReachesOnlyTheRunningScene) {
  scene->addChild(View::create("lobby", &log));
  auto* slots = engine::Scene::create();
  // This view already has its keyboard enabled, but its scene is not running, so the first press
  // reaches the lobby's view alone.
  slots->addChild(View::create("slots", &log));

  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:back"}));
  log.clear();

  director().pushScene(slots);
  clock.frame();
  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"slots:back"}));
  log.clear();

  testsupport::pressKey(35);
  events().keyPressed(engine::keys::kBack);
  EXPECT_TRUE(log.empty()) << "other keys, and a press without release, do nothing";
  events().keyReleased(engine::keys::kBack);
  log.clear();

  director().popScene();
  clock.frame();
  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:back"}));
}

// A chat view that listens for the lobby's broadcast and stops in its destructor.
class ChatView : public Node {
 public:
  static ChatView* create(std::vector<std::string>* log) {
    auto* v = engine::createAndInit<ChatView>();
    v->log_ = log;
    // No node is passed to addCustom, so the listener does not go away with the view by itself.
    // Its handler holds a bare v, so without the removal in the destructor a later broadcast would
    // call into a destroyed view.
    v->listener_ = engine::Director::instance().events().addCustom(
        "Server_ChatMessage",
        [v](engine::CustomEvent& e) { v->log_->push_back(std::string("chat:") + static_cast<const char*>(e.userData)); },
        2);
    return v;
  }
  ~ChatView() override { engine::Director::instance().events().remove(listener_); }

 private:
  std::vector<std::string>* log_ = nullptr;
  engine::CustomListener* listener_ = nullptr;
};

TEST_F(EventsTest, CustomEventsReachEveryListenerInPriorityOrderWithTheUserData) {
  events().addCustom("Server_ChatMessage", [this](engine::CustomEvent& e) {
    log.push_back(std::string("strip:") + static_cast<const char*>(e.userData));
  }, 1);
  events().addCustom("MarqueeMessage", [this](engine::CustomEvent&) { log.push_back("marquee"); });
  {
    engine::Retained<ChatView> chat(ChatView::create(&log));
    char text[] = "hello";
    events().dispatchCustom("Server_ChatMessage", text);
    EXPECT_EQ(log, (std::vector<std::string>{"strip:hello", "chat:hello"}));
    // A frame passes before the block ends, so that Retained going out of scope is what destroys
    // the view and runs its destructor.
    clock.frame();
  }
  log.clear();
  char again[] = "later";
  events().dispatchCustom("Server_ChatMessage", again);
  EXPECT_EQ(log, (std::vector<std::string>{"strip:later"})) << "the destroyed view is gone";

  log.clear();
  // Priority -1 puts this ahead of the listener at 1, and stop ends the dispatch before that one
  // is reached.
  events().addCustom("Server_ChatMessage", [this](engine::CustomEvent& e) {
    log.push_back("first");
    e.stop();
  }, -1);
  events().dispatchCustom("Server_ChatMessage", again);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  events().removeCustom("Server_ChatMessage");
  EXPECT_EQ(events().listenerCount(engine::Listener::Kind::Custom), 1u);
}

}  // namespace

// A dialog's way with keys: it takes the back key, so the view beneath does not hear it.
class KeyTaker : public View {
 public:
  static KeyTaker* create(const std::string& name, std::vector<std::string>* log) {
    auto* v = engine::createAndInit<KeyTaker>();
    v->setName(name);
    v->bind(log);
    v->setKeyboardEnabled(true);
    return v;
  }
  // Decides whether the key goes further down. It does not silence the dialog itself, whose
  // inherited onKeyReleased still logs.
  bool takesKey(int key) override { return taking && key == engine::keys::kBack; }
  bool taking = true;
};

TEST_F(EventsTest, AListenerThatTakesAKeyKeepsItFromWhatLiesBeneath) {
  scene->addChild(View::create("lobby", &log));
  auto* dialog = KeyTaker::create("dialog", &log);
  scene->addChild(dialog, 10);

  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:back"})) << "the top-most listener hears it first";
  log.clear();

  testsupport::pressKey(35);  // a key it does not take goes on down (neither acts on it)
  dialog->taking = false;
  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:back", "lobby:back"}));
  log.clear();

  // A listener that takes the key even though its handler removes its own node.
  auto* closer = engine::KeyListener::create();
  closer->takes = [](int) { return true; };
  closer->onReleased = [dialog](int) { dialog->removeFromParent(); };
  events().addForNode(closer, dialog);
  // The dialog's own listener no longer takes the key, so it logs and passes it on to closer, on
  // the same node. closer takes it and removes that node, yet the lobby stays silent for this
  // press. The next press finds the lobby as the one child left.
  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:back"}));
  EXPECT_EQ(scene->childCount(), 1u);
  log.clear();
  testsupport::pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:back"}));
}
