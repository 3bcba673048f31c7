// The UI side of the notices: a view's router hands each type to its handler, the queue
// still gives each item to the first observer of its name, and subscriptions of dialogs
// end with their nodes.
#include "app/NoticeRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UINotificationCenter.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using notice::LobbyMission;

// The views observe and the tests post under this one name, so two views compete for the same
// items and a missing entry in the log can't be put down to a different name.
const char kName[] = "update_lobbymission";

// A view that observes one name through its router.
class View : public engine::Node {
 public:
  static View* create() { return engine::createAndInit<View>(); }
  // The router is a member built with its own view, so it lives exactly as long as the node. A
  // handler that frees the view therefore frees the router it was called from.
  notice::Router router{this, kName};
};

class NoticeRouterTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The center is shared by the whole process. Observers or queued items left from an earlier
    // test would otherwise be heard in this one.
    CUINotificationCenter::destroyInstance();
    scene = engine::Scene::create();
    runScene(scene);
  }
  void TearDown() override {
    // Tear-down runs in the reverse order of set-up: the center goes while the engine is still up.
    CUINotificationCenter::destroyInstance();
    EngineFixture::TearDown();
  }
  // Posting only queues an item, and nothing reaches the log until this call. One call empties the
  // queue: four posts followed by one drain give four log entries.
  void drain() { CUINotificationCenter::getInstance()->scheduleSelector(0); }

  // A handler that writes who heard which type and value.
  notice::Handler record(const std::string& who) {
    // The closure keeps a pointer to the fixture and a copy of the name, so a handler may outlive
    // the string it was made with but not the test. A kSaveScore item with value 1 heard by
    // "score" is logged as "score:4/1".
    return [this, who](const CUINotificationHold& note) {
      log.push_back(who + ":" + std::to_string(note.type()) + "/" + std::to_string(note.value()));
    };
  }
  // The scene holds the node once it is added, so the plain pointer is good until the dialog is
  // removed. The name is what childByName finds later.
  engine::Node* dialog(const std::string& name) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    scene->addChild(node, 10);
    return node;
  }

  engine::Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(NoticeRouterTest, EachTypeReachesItsHandler) {
  View* lobby = View::create();
  scene->addChild(lobby);
  // on() gives the router back, so the calls chain. otherwise() takes the types without a handler
  // of their own, here kTrumpet and the post without a buffer.
  lobby->router.on(LobbyMission::kInsureInfo, record("bank"))
      .on(LobbyMission::kSaveScore, record("score"))
      .otherwise(record("other"));

  notice::post(kName, LobbyMission::kSaveScore, 1);
  notice::post(kName, LobbyMission::kInsureInfo, 0);
  notice::post(kName, LobbyMission::kTrumpet, 7);
  CUINotificationCenter::getInstance()->postNotification(kName);  // no buffer
  drain();
  // The entries follow the order of posting, not of registration: score comes before bank. An item
  // without a buffer reads as type -1 and value 0.
  EXPECT_EQ(log, (std::vector<std::string>{"score:4/1", "bank:0/0", "other:14/7", "other:-1/0"}));
}

TEST_F(NoticeRouterTest, TheFirstObserverOfANameStillTakesEveryItem) {
  View* first = View::create();
  View* second = View::create();
  scene->addChild(first);
  scene->addChild(second);
  // Both views take any type, so only their place among the observers decides who hears the item.
  // While the first listens, the second gets nothing.
  first->router.otherwise(record("first"));
  second->router.otherwise(record("second"));

  notice::post(kName, LobbyMission::kBackpack);
  drain();
  EXPECT_EQ(log, std::vector<std::string>{"first:7/0"});
  log.clear();

  first->removeFromParent();  // its clean-up takes the router out
  // The view can still be read after its removal because no frame has run since it was created.
  // The last test runs a frame first to give up that extra count.
  EXPECT_FALSE(first->router.listening());
  notice::post(kName, LobbyMission::kBackpack);
  drain();
  EXPECT_EQ(log, std::vector<std::string>{"second:7/0"});
}

TEST_F(NoticeRouterTest, ASubscriptionDiesWithItsNode) {
  View* lobby = View::create();
  scene->addChild(lobby);
  lobby->router.on(LobbyMission::kInsureInfo, record("lobby"));
  engine::Node* bank = dialog("bank");
  engine::Node* store = dialog("store");
  notice::subscribe(bank, kName, LobbyMission::kInsureInfo, record("bank"));
  // A subscription belongs to the node passed in and no handle comes back. One node may hold
  // several, as the store does with two types.
  notice::subscribe(store, kName, LobbyMission::kInsureInfo, record("store"));
  notice::subscribe(store, kName, LobbyMission::kVIPInfo, record("store"));
  EXPECT_EQ(notice::subscriptionCount(), 3u);

  notice::post(kName, LobbyMission::kInsureInfo, 1);
  // The lobby's router has no handler for kVIPInfo, yet the item still goes on to the
  // subscriptions and gives "store:27/2".
  notice::post(kName, LobbyMission::kVIPInfo, 2);
  drain();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:0/1", "bank:0/1", "store:0/1", "store:27/2"}))
      << "the router's handler first, then the subscriptions in the order they were made";
  log.clear();

  bank->removeFromParent();  // with clean-up
  EXPECT_EQ(notice::subscriptionCount(), 2u);
  {
    // A node that is destroyed without a clean-up ends its subscriptions too.
    engine::Retained<engine::Node> loose(engine::Node::create());
    // This node is never added to a scene, so no removal cleans it up. Its subscription has to end
    // with its destruction.
    notice::subscribe(loose.get(), kName, LobbyMission::kInsureInfo, record("loose"));
  }
  // The retained count ended with the block above; the frame gives up the last one and destroys
  // the node. The number of subscriptions is then back at 2.
  clock.frame();
  EXPECT_EQ(notice::subscriptionCount(), 2u);

  notice::post(kName, LobbyMission::kInsureInfo, 3);
  drain();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:0/3", "store:0/3"}));
  // One removal ends both subscriptions of the store, so the count falls from 2 to 0.
  store->removeFromParent();
  EXPECT_EQ(notice::subscriptionCount(), 0u);
}

TEST_F(NoticeRouterTest, ADialogRemovedByAnEarlierHandlerIsNotCalledForTheSameItem) {
  View* lobby = View::create();
  scene->addChild(lobby);
  engine::Node* bank = dialog("bank");
  // The router's handler runs before the subscriptions, so the bank's subscription disappears
  // while the same item is still being delivered. The delivery has to cope with a list that
  // shrinks under it.
  lobby->router.on(LobbyMission::kInsureInfo, [&](const CUINotificationHold&) {
    log.push_back("lobby closes the bank");
    bank->removeFromParent();
  });
  notice::subscribe(bank, kName, LobbyMission::kInsureInfo, record("bank"));

  notice::post(kName, LobbyMission::kInsureInfo);
  drain();
  EXPECT_EQ(log, std::vector<std::string>{"lobby closes the bank"});
}

TEST_F(NoticeRouterTest, ADialogOpenedByTheHandlerHearsTheNextItem) {
  View* lobby = View::create();
  scene->addChild(lobby);
  lobby->router.on(LobbyMission::kForumList, [&](const CUINotificationHold& note) {
    log.push_back("lobby:" + std::to_string(note.value()));
    // Without this check the second item would open another dialog named "forum".
    if (scene->childByName("forum")) return;
    notice::subscribe(dialog("forum"), kName, LobbyMission::kForumList, record("forum"));
  });

  notice::post(kName, LobbyMission::kForumList, 1);  // opens the forum
  drain();
  // The subscription was made while item 1 was being delivered and does not join that delivery, so
  // "forum:26/1" is absent. Item 2 reaches the lobby first and then the forum.
  EXPECT_EQ(log, std::vector<std::string>{"lobby:1"});
  notice::post(kName, LobbyMission::kForumList, 2);
  drain();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby:1", "lobby:2", "forum:26/2"}));
}

TEST_F(NoticeRouterTest, AViewThatGoesFromInsideItsOwnHandlerStillLetsTheDialogsHear) {
  View* lobby = View::create();
  scene->addChild(lobby);
  clock.frame();  // the scene holds the last count
  engine::Node* chat = dialog("chat");
  // The push after the removal still uses what this closure captured. The running handler must
  // therefore stay alive although the router that stored it is gone.
  lobby->router.on(LobbyMission::kTrumpet, [&](const CUINotificationHold&) {
    lobby->removeFromParent();  // frees the view, and its router, inside the handler
    log.push_back("lobby gone");
  });
  notice::subscribe(chat, kName, LobbyMission::kTrumpet, record("chat"));

  notice::post(kName, LobbyMission::kTrumpet);
  drain();
  EXPECT_EQ(log, (std::vector<std::string>{"lobby gone", "chat:14/0"}));
  // The chat is still subscribed but hears nothing now: a subscription gets an item only after
  // some router has taken it from the queue. The log stays at 2 entries.
  notice::post(kName, LobbyMission::kTrumpet);
  drain();
  EXPECT_EQ(log.size(), 2u) << "nobody observes the name now";
}

}  // namespace
