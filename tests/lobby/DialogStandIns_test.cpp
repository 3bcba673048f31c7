// The lobby dialogs whose own code is still to come: each opens by name, carries its
// close tag, and hands its close button to the owner that asked for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/lib/LobbyRoot.h"
#include "lobby/HelpLayer.h"
#include "lobby/StoredLayer.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/AppFixture.h"
#include "ui/DialogRegistry.h"
#include "ui/OwnerClosed.h"

namespace {

// Checks how lobby dialogs open and close, both when built directly and when opened by name
// through ui::DialogRegistry. The registry is shared by the whole process, so it is emptied around
// each test; starting the lobby root fills it and stopping the root takes the names out again. A
// tap on a close button goes to the handler the owner set, and the owner, not the dialog, removes
// the node.
class DialogStandInsTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
    ui::DialogRegistry::clear();
  }
  void TearDown() override {
    ui::DialogRegistry::clear();
    AppFixture::TearDown();
  }
  engine::Scene* scene = nullptr;
};

TEST_F(DialogStandInsTest, EachOpensWithItsCloseTagAndTheOwnerClosesIt) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing and must return
    // exactly engine::Node*, hence the cast there.
    engine::Node* (*make)();
    int closeTag;
  };
  const Case cases[] = {
      {"help", [] { return static_cast<engine::Node*>(HelpLayer::create()); }, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* node = c.make();
    ASSERT_NE(node, nullptr);
    auto* dialog = dynamic_cast<DialogStandIn*>(node);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->closeTag(), c.closeTag);
    scene->addChild(node, 78);
    std::vector<int> heard;
    dynamic_cast<ui::OwnerClosed*>(node)->setCloseHandler([&](engine::Object* sender, engine::ui::TouchEvent event) {
      auto* button = dynamic_cast<engine::ui::Widget*>(sender);
      ASSERT_NE(button, nullptr);
      heard.push_back(button->tag());
      // The handler runs inside the event of a button that belongs to this node, so the removal is
      // put off; the scene is empty only after the next frame.
      if (event == engine::ui::TouchEvent::Ended) node->removeFromParentLater();
    });
    ASSERT_TRUE(testsupport::tap(dialog->widget("btn_close")));
    // A single entry also shows that one tap reaches the owner once.
    EXPECT_EQ(heard, std::vector<int>{c.closeTag});
    clock.frame();
    EXPECT_EQ(scene->childCount(), 0u);
  }
}

TEST_F(DialogStandInsTest, TheLobbyRootRegistersThemByName) {
  // SetUp emptied the registry, so the names opened below can only come from this call.
  StartLobbyRoot();
  for (const char* name : {ui::dialogs::kStore, ui::dialogs::kHelp}) {
    SCOPED_TRACE(name);
    engine::Node* opened = ui::DialogRegistry::open(name, scene, 78);
    ASSERT_NE(opened, nullptr);
    if (std::string(name) == ui::dialogs::kStore) {
      EXPECT_NE(dynamic_cast<StoredLayer*>(opened), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<DialogStandIn*>(opened), nullptr);
    }
  }
  clock.advance(ui::Dialog::kPopSeconds);
  const char* folder = std::getenv("ZG_PICTURES");
  const std::string path = (folder ? std::string(folder) : ::testing::TempDir()) + "/dialog-stand-ins.png";
  EXPECT_TRUE(engine::screen::picture(path)) << path;
  StopLobbyRoot();
  EXPECT_FALSE(ui::DialogRegistry::has(ui::dialogs::kStore));
}

// The store a table offers by itself when the player's coins run out: once a run.
TEST_F(DialogStandInsTest, TheTablesStoreOfferOpensOncePerRun) {
  StartLobbyRoot();
  EXPECT_NE(dynamic_cast<StoredLayer*>(ui::DialogRegistry::open(ui::dialogs::kStoreOffer, scene, 78)), nullptr);
  // The same name opened a moment ago, so null means the offer is refused, not that the name is
  // unknown.
  EXPECT_EQ(ui::DialogRegistry::open(ui::dialogs::kStoreOffer, scene, 78), nullptr);
  StopLobbyRoot();
}

}  // namespace
