// The back key on full-screen views, the chat strip of game views and the menu item
// that grows while held.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/Menu.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/ui/UiAssets.h"
#include "ui/LayerChat.h"
#include "ui/LayerExit.h"
#include "ui/MenuItemImageScale.h"
#include "ui/PopupLayer.h"

namespace {

// Counts the calls instead of leaving, so a test can tell how many back presses arrived and what
// each one did.
class CountingView : public LayerExit {
 public:
  static CountingView* create() { return engine::createAndInit<CountingView>(); }
  // With closeFirst unset, closeOpenPopup is not even called and each call counts as an exit. With
  // it set, a press that closes a box returns early and leaves exits alone.
  void onLayerExit() override {
    // What the lobby does: an open box goes first, the view on the next press.
    if (closeFirst && closeOpenPopup()) {
      ++boxesClosed;
      return;
    }
    ++exits;
  }
  int exits = 0;
  int boxesClosed = 0;
  bool closeFirst = false;
};

class ViewBasesTest : public testsupport::EngineFixture {
 protected:
  // A scene with one view on it, running.
  CountingView* runView() {
    engine::Scene* scene = engine::Scene::create();
    CountingView* view = CountingView::create();
    scene->addChild(view);
    runScene(scene);
    return view;
  }

  // Built after the engine fixture's base part and before the test body, so the scratch folder is
  // already the only search path when a test loads a picture.
  uitest::UiAssets assets;
};

TEST_F(ViewBasesTest, BackKeyReleaseCallsOnLayerExitOnce) {
  CountingView* view = runView();
  director().events().keyPressed(engine::keys::kBack);
  EXPECT_EQ(view->exits, 0);  // pressing alone does nothing
  director().events().keyReleased(engine::keys::kBack);
  EXPECT_EQ(view->exits, 1);

  for (int other : {4, 7, 15, 35, 66})  // any key but back
    testsupport::pressKey(other);
  EXPECT_EQ(view->exits, 1);
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 2);
}

// Three views compete for one key: the lobby on the covered scene, the table on the running scene
// and a loose one without a scene. Retained keeps the loose one alive, as no parent holds it.
TEST_F(ViewBasesTest, AViewOffTheRunningSceneDoesNotHearTheBackKey) {
  CountingView* lobby = runView();
  engine::Retained<CountingView> loose(CountingView::create());  // on no scene at all

  engine::Scene* game = engine::Scene::create();
  CountingView* table = CountingView::create();
  game->addChild(table);
  director().pushScene(game);
  // The scene change is complete only after a frame. The ASSERT stops the test if the game scene
  // is not running, as the counts below would then mean nothing.
  clock.frame();
  ASSERT_EQ(director().runningScene(), game);

  testsupport::pressBack();
  EXPECT_EQ(table->exits, 1);
  EXPECT_EQ(lobby->exits, 0);
  EXPECT_EQ(loose->exits, 0);

  director().popScene();
  clock.frame();
  testsupport::pressBack();
  // The covered view hears the key again once its scene is back. The table is not looked at after
  // the pop, since the test holds only a raw pointer to it.
  EXPECT_EQ(lobby->exits, 1);
  EXPECT_EQ(loose->exits, 0);
}

TEST_F(ViewBasesTest, AViewClosesItsOpenPopupBeforeLeaving) {
  CountingView* view = runView();
  view->closeFirst = true;
  PopupLayer* box = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  // The box hangs on the scene beside the view, not under it, so the view has to find it through
  // closeOpenPopup.
  view->scene()->addChild(box, 999);
  clock.frame();

  testsupport::pressBack();
  EXPECT_EQ(view->boxesClosed, 1);
  EXPECT_EQ(view->exits, 0);
  EXPECT_EQ(PopupLayer::popLayer, nullptr);

  // No box is open now, so closeOpenPopup returns false and the press falls through to the exit
  // count.
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 1);
}

TEST_F(ViewBasesTest, GameViewClipsTheChatStrip) {
  engine::Retained<LayerChat> view(engine::createAndInit<LayerChat>());
  ASSERT_TRUE(view);
  engine::ClippingNode* clip = view->getClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->parent(), view.get());
  EXPECT_EQ(clip->zOrder(), LayerChat::kChatZ);
  EXPECT_EQ(clip->anchor(), engine::Point(0, 0));
  EXPECT_EQ(view->getNewestMsg()->parent(), clip);
  EXPECT_EQ(view->getNewestMsg()->anchor(), engine::Point(0, 0));
  EXPECT_EQ(clip->stencil(), view->getStencil());
  EXPECT_EQ(view->getStencil()->contentSize(), engine::Size(470, 200));
  EXPECT_EQ(view->getStencil()->position(), engine::Point(0, 328));
  // The stencil only gives the shape of the visible strip, 470 by 200 from (0, 328), so its own
  // fill is fully transparent.
  EXPECT_EQ(view->getStencil()->fillColor(), engine::Color4(0, 0, 0, 0));
}

TEST_F(ViewBasesTest, AScaledGameViewCounterScalesTheStrip) {
  engine::Retained<LayerChat> view(engine::createAndInit<LayerChat>());
  view->setScale(0.5f, 0.5f);
  // The strip is a descendant of the scaled view, so it needs the inverse scale to keep its size
  // on screen: 1 / 0.5 = 2, and 0.5 * 2 = 1. The stencil's height is divided likewise, 328 / 0.5 =
  // 656, which the view's scale brings back to 328.
  view->adjustNewestMsg(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(view->getNewestMsg()->scaleX(), 2);
  EXPECT_FLOAT_EQ(view->getNewestMsg()->scaleY(), 2);
  EXPECT_EQ(view->getStencil()->position(), engine::Point(0, 656));
  EXPECT_FLOAT_EQ(view->getStencil()->scaleX(), 2);
  EXPECT_FLOAT_EQ(view->getStencil()->scaleY(), 2);
}

TEST_F(ViewBasesTest, TheStripComesFromTheRegisteredMaker) {
  LayerChat::setNewestMsgMaker([] {
    engine::Node* strip = engine::Node::create();
    strip->setName("NewestMsg");
    return strip;
  });
  engine::Retained<LayerChat> view(engine::createAndInit<LayerChat>());
  // The maker is static and would serve views of later tests as well, so it is cleared at once.
  // The view keeps its strip, because the maker already ran during createAndInit.
  LayerChat::setNewestMsgMaker(nullptr);
  EXPECT_EQ(view->getNewestMsg()->name(), "NewestMsg");
  EXPECT_EQ(view->getClip()->childByName("NewestMsg"), view->getNewestMsg());

  // A game view is a back-key view too.
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(view.get());
  runScene(scene);
  EXPECT_TRUE(view->isKeyboardEnabled());
}

TEST_F(ViewBasesTest, ScaleItemGrowsTenPointsWhileHeld) {
  int activated = 0;
  MenuItemImageScale* item = MenuItemImageScale::createScaleItem(
      assets.image("item.png", 100, 40), assets.image("item_sel.png", 100, 40),
      [&activated](engine::Object*) { ++activated; });
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->disabledImage().empty());
  engine::Menu* menu = engine::Menu::create({item});
  item->setPosition(300, 300);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(menu);
  runScene(scene);

  const engine::Point at = item->worldCenter();
  ASSERT_TRUE(testsupport::touchDown(at));
  // The growth is measured on the width: (100 * 1 + 10) / 100 = 1.1. The height of 40 plays no
  // part.
  EXPECT_FLOAT_EQ(item->scale(), 1.1f);
  testsupport::touchUp(at);
  EXPECT_FLOAT_EQ(item->scale(), 1.0f);
  EXPECT_EQ(activated, 1);

  // At its own scale s an item grows to s * (w*s + 10) / w, and the first scale stays.
  item->setScale(2);
  testsupport::touchDown(item->worldCenter());
  EXPECT_FLOAT_EQ(item->scale(), 1.1f);  // still measured from the first press
  testsupport::touchUp(item->worldCenter());
  // The release also restores the scale remembered at the first press, so the setScale(2) above is
  // lost. An item's scale has to be set before it is first pressed.
  EXPECT_FLOAT_EQ(item->scale(), 1.0f);

  // A fresh item scaled before its first press remembers 2 as its own scale. It grows to 2 * (200
  // + 10) / 100 = 4.2 and returns to 2.
  MenuItemImageScale* big = MenuItemImageScale::createScaleItem(
      assets.image("item.png", 100, 40), "", nullptr);
  big->setScale(2);
  big->selected();
  EXPECT_FLOAT_EQ(big->scale(), 2.0f * (100 * 2 + 10) / 100);
  big->unselected();
  EXPECT_FLOAT_EQ(big->scale(), 2.0f);
}

TEST_F(ViewBasesTest, ScaleItemWithoutPictureKeepsItsScale) {
  MenuItemImageScale* item = MenuItemImageScale::createScaleItem("", "", nullptr);
  ASSERT_NE(item, nullptr);
  // Without a picture there is no width for the growth formula to divide by, so the press must
  // leave the scale alone.
  item->selected();
  EXPECT_FLOAT_EQ(item->scale(), 1.0f);
  item->unselected();
  EXPECT_FLOAT_EQ(item->scale(), 1.0f);
}

}  // namespace
