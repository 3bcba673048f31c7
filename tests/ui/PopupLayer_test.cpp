// The modal pop-up: layout around the window centre, the pop-in, swallowed touches,
// button release and cancel, and the newest-pop-up pointer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/ui/UiAssets.h"
#include "ui/PopupLayer.h"

namespace {

using engine::ui::Button;
using engine::ui::TouchEvent;

// Builds pop-ups from pictures made for the test, puts them into a scene and checks their layout,
// pop-in, touches and closing. A button as large as the window lies beneath and counts the touch
// events that get past a box, while the box's callback stores each call it gets as a Press. The
// layout tests give a box its parts first and read positions after addChild. PopupLayer::popLayer
// points to the newest box and is shared by all of them.
struct Press {
  engine::Object* sender;
  int tag;
  TouchEvent event;
};

class PopupLayerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
    // Something beneath the box that would hear any touch that got through.
    beneath = Button::create(assets.image("under.png", 1920, 1080));
    beneath->setPosition(960, 540);
    // The handler takes any event, so a press that leaks through is noticed even without its
    // release.
    beneath->setTouchHandler([this](engine::Object*, TouchEvent) { ++beneathEvents; });
    scene->addChild(beneath);
  }

  // A box with a 600 x 400 picture and two 200 x 80 buttons, tags 1 and 2.
  PopupLayer* twoButtonBox() {
    // The path is a temporary string that lives until the end of this statement, so the pointer
    // from c_str() is good only during the create call.
    PopupLayer* box = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
    box->setTitle("Title", 30);
    box->setContentText("Message", 36, 50, 150);
    box->setCallBackFunc([this](engine::Object* sender, TouchEvent e) {
      presses.push_back({sender, static_cast<engine::Node*>(sender)->tag(), e});
    });
    const std::string normal = assets.image("btn.png", 200, 80);
    const std::string pressed = assets.image("btn_sel.png", 200, 80);
    EXPECT_TRUE(box->addButton(normal.c_str(), pressed.c_str(), 1));
    // Both buttons use the same pictures, so the tag is what tells a callback which one was
    // released.
    EXPECT_TRUE(box->addButton(normal.c_str(), pressed.c_str(), 2));
    return box;
  }

  // Buttons stand in the row in the order they were added, so i is that order from 0. The cast is
  // unchecked and relies on the row holding nothing but buttons; at() throws when i is too large.
  Button* button(PopupLayer* box, std::size_t i) {
    return static_cast<Button*>(box->getMenuButton()->children().at(i));
  }

  uitest::UiAssets assets;
  engine::Scene* scene = nullptr;
  Button* beneath = nullptr;
  int beneathEvents = 0;
  std::vector<Press> presses;
};

TEST_F(PopupLayerTest, LaysItsPartsOutAroundTheWindowCentre) {
  PopupLayer* box = twoButtonBox();
  scene->addChild(box, 999);

  // The box itself sits at y = 54 + 20 = 74. The positions of its parts below are their own, set
  // around the window centre (960, 540).
  EXPECT_EQ(box->position(), engine::Point(0, 1080 / 20 + 20));
  EXPECT_EQ(box->getSpriteBackGround()->parent(), box);
  EXPECT_EQ(box->getSpriteBackGround()->position(), engine::Point(960, 540));
  EXPECT_EQ(box->getSpriteBackGround()->tag(), 0);
  EXPECT_EQ(box->getMenuButton()->parent(), box);

  // n buttons of width w: (W/2 - n*w/2) + w*(i + 0.5); y a third of the box below centre.
  ASSERT_EQ(box->getMenuButton()->childCount(), 2u);
  // For two buttons 200 wide the row starts at 960 - 200 = 760, which puts the centres at 760 +
  // 100 = 860 and 760 + 300 = 1060. In height, 540 - 400 / 3 is 406.67, and the fraction is
  // dropped from that result; dividing in whole numbers first would give 407.
  EXPECT_EQ(button(box, 0)->position(), engine::Point(860, 406));
  EXPECT_EQ(button(box, 1)->position(), engine::Point(1060, 406));
  EXPECT_EQ(button(box, 0)->tag(), 1);
  EXPECT_EQ(button(box, 1)->tag(), 2);

  engine::Label* title = box->getLabelTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->parent(), box);
  // Half the box height, 200, leads up to its top edge, and the title is centred 25 below that, at
  // y = 715.
  EXPECT_EQ(title->position(), engine::Point(960, 540 + 200 - 25));
  EXPECT_EQ(title->text(), "Title");
  EXPECT_EQ(title->textColor(), engine::Color4(250, 250, 250, 255));

  engine::ui::Text* content = box->getLabelContentText();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->parent(), box);
  EXPECT_EQ(content->position(), engine::Point(960, 540));
  EXPECT_FALSE(content->adaptsSizeToText());
  // The padding of 50 is taken off both sides: 600 - 100 = 500.
  EXPECT_EQ(content->textAreaSize(), engine::Size(600 - 2 * 50, 250));
  EXPECT_EQ(content->textHorizontalAlignment(), engine::HAlign::Center);
  EXPECT_EQ(content->textVerticalAlignment(), engine::VAlign::Center);
  EXPECT_EQ(content->text(), "Message");
  EXPECT_FLOAT_EQ(content->fontSize(), 36);
}

TEST_F(PopupLayerTest, PopsInWithinHalfASecond) {
  PopupLayer* box = twoButtonBox();
  scene->addChild(box, 999);
  // The button row is left out of the list on purpose: the buttons grow one by one, not through
  // their parent.
  const std::vector<engine::Node*> parts{box->getSpriteBackGround(), box->getLabelTitle(),
                                         box->getLabelContentText(), button(box, 0),
                                         button(box, 1)};
  for (engine::Node* part : parts) EXPECT_FLOAT_EQ(part->scale(), 0.1f);
  // Were the row scaled as well, the buttons would start at 0.1 * 0.1 = 0.01 of their size.
  EXPECT_FLOAT_EQ(box->getMenuButton()->scale(), 1.0f);
  clock.advance(0.5);
  for (engine::Node* part : parts) {
    EXPECT_FLOAT_EQ(part->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(part->scaleY(), 1.0f);
    // No action may be left running; a scale of 1 alone could also be a moment in the middle of
    // the movement.
    EXPECT_EQ(part->runningActionCount(), 0u);
  }
}

TEST_F(PopupLayerTest, TouchesOutsideItsButtonsReachNothingBeneath) {
  scene->addChild(twoButtonBox(), 999);
  clock.advance(0.5);

  EXPECT_TRUE(testsupport::tapAt({50, 1000}));   // off the box
  EXPECT_TRUE(testsupport::tapAt({960, 700}));   // on the box, off the buttons
  // The drag starts off the buttons and runs across the whole window, so it must neither leak out
  // nor press a button on its way.
  EXPECT_TRUE(testsupport::drag({10, 10}, {1900, 1070}));
  EXPECT_EQ(beneathEvents, 0);
  EXPECT_TRUE(presses.empty());

  // Without the box the same tap reaches it.
  PopupLayer::popLayer->removeFromParent();
  testsupport::tapAt({50, 1000});
  // This shows that the lower button does hear touches, so the zero above is the box's doing.
  EXPECT_GT(beneathEvents, 0);
}

TEST_F(PopupLayerTest, ReleasingAButtonCallsBackOnceAndCloses) {
  PopupLayer* box = twoButtonBox();
  scene->addChild(box, 999);
  clock.advance(0.5);
  Button* cancel = button(box, 1);
  // The count is taken before the tap, so that the fall checked at the end covers the box and its
  // parts.
  const long before = engine::Object::liveObjects();

  EXPECT_TRUE(testsupport::tap(cancel));
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].sender, cancel);
  EXPECT_EQ(presses[0].tag, 2);
  EXPECT_EQ(presses[0].event, TouchEvent::Ended);
  EXPECT_EQ(beneathEvents, 0);
  // The box has left the scene by the end of the tap, but the object itself waits for the pool.
  // That is why the pointer and the live count are read a frame later.
  EXPECT_EQ(scene->childCount(), 1u);  // only what was beneath

  clock.frame();  // the pool lets the box go
  EXPECT_EQ(PopupLayer::popLayer, nullptr);
  EXPECT_LT(engine::Object::liveObjects(), before);
}

TEST_F(PopupLayerTest, APressThatEndsOffTheButtonDoesNothing) {
  PopupLayer* box = twoButtonBox();
  scene->addChild(box, 999);
  clock.advance(0.5);
  Button* ok = button(box, 0);

  // Pressed on the button, moved off and released elsewhere, the touch is cancelled: no callback
  // comes and the box stays open.
  EXPECT_TRUE(testsupport::touchDown(ok->worldCenter()));
  testsupport::touchMove({100, 100});
  testsupport::touchUp({100, 100});
  EXPECT_TRUE(testsupport::tapCancelled(ok));
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(box->parent(), scene);
  EXPECT_EQ(PopupLayer::popLayer, box);

  // The cancelled touch must leave nothing behind: a proper tap on the same button still gives
  // exactly one press.
  testsupport::tap(ok);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].tag, 1);
}

TEST_F(PopupLayerTest, ABoxWithoutCallbackJustCloses) {
  PopupLayer* box = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  box->addButton(assets.image("btn.png", 200, 80).c_str(), "", 7);
  scene->addChild(box, 999);
  clock.advance(0.5);
  testsupport::tap(box->getMenuButton()->children().at(0));
  // Reading the box here is possible because no frame has run since the tap; the pool lets it go
  // at the next one.
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(PopupLayerTest, WithoutTitleOrTextItShowsWhatItHas) {
  PopupLayer* box = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  box->addButton(assets.image("btn.png", 200, 80).c_str(), "", 1);
  scene->addChild(box, 999);
  EXPECT_EQ(box->getLabelTitle(), nullptr);
  EXPECT_EQ(box->getLabelContentText(), nullptr);
  EXPECT_EQ(box->childCount(), 2u);  // picture and button row
  // A single button is centred: the row starts at 960 - 100 = 860, and half a button further is
  // 960 again.
  EXPECT_EQ(button(box, 0)->position(), engine::Point(960, 406));
  clock.advance(0.5);
  EXPECT_FLOAT_EQ(box->getSpriteBackGround()->scale(), 1.0f);
  EXPECT_FLOAT_EQ(button(box, 0)->scale(), 1.0f);
}

TEST_F(PopupLayerTest, AContentSizeStretchesTheNineSliceBackground) {
  PopupLayer* box = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  // This size takes the place of the picture's 600 x 400 in the whole layout: for the panel, the
  // button height and the text width.
  box->setContentSize(engine::Size(800, 500));
  box->setSprite9BackGround(engine::NineSliceSprite::create(assets.image("panel.png", 64, 64)));
  box->setContentText("Stretched", 20, 40, 0);
  box->addButton(assets.image("btn.png", 200, 80).c_str(), "", 1);
  scene->addChild(box, 999);

  engine::NineSliceSprite* panel = box->getSprite9BackGround();
  EXPECT_EQ(panel->parent(), box);
  EXPECT_EQ(panel->contentSize(), engine::Size(800, 500));
  EXPECT_EQ(panel->position(), engine::Point(960, 540));
  EXPECT_EQ(box->getSpriteBackGround()->parent(), nullptr);  // the picture is not shown
  EXPECT_EQ(button(box, 0)->position(), engine::Point(960, 373));  // 540 - 500/3
  // The padding is 40 on each side, which leaves 800 - 80 = 720 for the text.
  EXPECT_EQ(box->getLabelContentText()->textAreaSize(), engine::Size(800 - 80, 250));
}

TEST_F(PopupLayerTest, ABoxWithoutABackgroundStillShowsItsButtons) {
  PopupLayer* plain = PopupLayer::create();
  plain->addButton(assets.image("btn.png", 200, 80).c_str(), "", 1);
  scene->addChild(plain, 999);
  // With neither picture nor size the box height counts as 0, so the button stays at the centre
  // height of 540.
  EXPECT_EQ(button(plain, 0)->position(), engine::Point(960, 540));

  // A content size but no stretched picture: the size still shapes the layout.
  PopupLayer* sized = PopupLayer::create();
  sized->setContentSize(engine::Size(600, 300));
  sized->addButton(assets.image("btn.png", 200, 80).c_str(), "", 2);
  scene->addChild(sized, 999);
  // A third of 300 is 100, so the button is placed at 540 - 100.
  EXPECT_EQ(button(sized, 0)->position(), engine::Point(960, 440));
}

TEST_F(PopupLayerTest, CoveredAndUncoveredItKeepsOneOfEachPart) {
  PopupLayer* box = twoButtonBox();
  scene->addChild(box, 999);
  clock.advance(0.5);
  const std::size_t parts = box->childCount();

  // Covering the scene and coming back makes the box enter a second time. If entering added its
  // parts again, the child count would grow and the row would hold four buttons.
  director().pushScene(engine::Scene::create());
  clock.frame();
  director().popScene();
  clock.advance(0.5);
  EXPECT_EQ(box->childCount(), parts);
  EXPECT_EQ(box->getMenuButton()->childCount(), 2u);
  EXPECT_EQ(button(box, 1)->position(), engine::Point(1060, 406));
  testsupport::tap(button(box, 1));
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].tag, 2);
}

TEST_F(PopupLayerTest, NewestPopupPointerClearsWhenAnyBoxGoes) {
  PopupLayer* older = twoButtonBox();
  scene->addChild(older, 999);
  EXPECT_EQ(PopupLayer::popLayer, older);
  PopupLayer* newer = twoButtonBox();
  scene->addChild(newer, 999);
  EXPECT_EQ(PopupLayer::popLayer, newer);
  clock.advance(0.5);

  // The newer box was added later: it lies on top and takes the tap.
  testsupport::tap(button(newer, 0));
  clock.frame();
  // The older box is still open, yet the pointer is null: it clears when any box goes and does not
  // fall back to the one below. A null popLayer therefore doesn't mean that no pop-up is open.
  EXPECT_EQ(PopupLayer::popLayer, nullptr);
  EXPECT_EQ(older->parent(), scene);
  ASSERT_EQ(presses.size(), 1u);
}

TEST_F(PopupLayerTest, SettersKeepTheirPartsAlive) {
  // This box never enters a scene, so the Retained keeps it alive when clock.frame() drains the
  // pool.
  engine::Retained<PopupLayer> box(PopupLayer::create());
  engine::Label* first = engine::Label::createWithTtf("a", "", 10);
  box->setLabelTitle(first);
  // The second call must not add a hold. The label has one from the pool and one from the box, and
  // the drain leaves 1; a setter that retained without releasing would leave 2.
  box->setLabelTitle(first);  // the same part again
  clock.frame();               // pool drained: only the box holds the label
  EXPECT_EQ(first->retainCount(), 1);
  box->setTitle("b", 12);
  EXPECT_EQ(box->getLabelTitle()->text(), "b");
}

}  // namespace
