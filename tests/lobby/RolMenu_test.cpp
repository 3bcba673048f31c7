// The carousel: how adds place the index, how drags move it, how releases snap it and
// which item a tap activates.
#include "lobby/RolMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Sprite.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"

namespace {

constexpr float kItemWidth = 200;

class RolMenuTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Scene* scene = engine::Scene::create();
    menu = RolMenu::create();
    menu->setContentSize(engine::Size(1440, 600));
    menu->setPosition(engine::Point(960, 540));
    scene->addChild(menu);
    runScene(scene);
    clock.frame();
  }
  // Items of kItemWidth x 300, tagged 1, 2, 3...; an activation records the tag.
  void add(int count) {
    for (int i = 0; i < count; ++i) {
      const int tag = static_cast<int>(menu->itemCount()) + 1;
      engine::MenuItem* item = engine::MenuItem::create([this](engine::Object* sender) {
        activated.push_back(static_cast<engine::Node*>(sender)->tag());
      });
      item->setContentSize(engine::Size(kItemWidth, 300));
      item->setTag(tag);
      menu->addMenuItem(item);
    }
  }
  // Lets the animated layout run out and the selection settle.
  void settle() { clock.advance(RolMenu::kAnimationSeconds + 0.05); }
  engine::Point centre() const { return menu->toWorld(engine::Point(720, 300)); }
  float third() const { return menu->contentSize().width / 3; }
  // A press at from, moves to to, released there.
  void swipe(engine::Point from, engine::Point to) {
    testsupport::touchDown(from);
    testsupport::touchMove(to);
    testsupport::touchUp(to);
  }

  RolMenu* menu = nullptr;
  std::vector<int> activated;
};

TEST_F(RolMenuTest, AddsPutTheIndexNearTheMiddleAtMostTwoIn) {
  struct Case {
    int items;
    float index;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {7, 2}};
  for (const Case& c : cases) {
    menu->RemoveAllItem();
    menu->reset();
    add(c.items);
    EXPECT_FLOAT_EQ(menu->getIndex(), c.index) << c.items << " items";
  }
}

TEST_F(RolMenuTest, GeometryShrinksAndGreysWithDistance) {
  add(5);
  settle();
  ASSERT_NE(menu->selectedItem(), nullptr);
  EXPECT_EQ(menu->getItemTag(), 3);
  EXPECT_NEAR(menu->item(2)->scale(), 1.006f, 1e-5);
  EXPECT_NEAR(menu->item(3)->scale(), 0.806f, 1e-5);
  EXPECT_NEAR(menu->item(0)->scale(), 1 - 0.8f / 3 + 0.006f, 1e-5);
  EXPECT_EQ(menu->item(2)->color(), engine::Color3(255, 255, 255));
  EXPECT_EQ(menu->item(1)->color(), engine::Color3(150, 150, 150));
  EXPECT_EQ(menu->item(2)->zOrder(), 0);
  EXPECT_EQ(menu->item(4)->zOrder(), -200);
  EXPECT_NEAR(menu->item(3)->position().x, 720 + 720 / 1.43, 1e-3);
  EXPECT_FLOAT_EQ(menu->item(3)->position().y, 300);
  EXPECT_FLOAT_EQ(RolMenu::calcFunction(-1, 0.4f), -0.2f);
}

TEST_F(RolMenuTest, DragsMoveAThirdOfTheWidthPerItemAndReleasesSnap) {
  struct Case {
    const char* what;
    int items;
    int startIndex;
    float dragThirds;  // positive: to the right
    float whileHeld;
    float released;
  } cases[] = {
      {"a third left from 1", 3, 1, -1.0f, 2.0f, 2.0f},
      {"half left from 1 moves on", 3, 1, -0.5f, 1.5f, 2.0f},
      {"half right from 2 springs back", 3, 2, 0.5f, 1.5f, 1.0f},
      {"four left from 1 stops at the last", 3, 1, -4.0f, 5.0f, 2.0f},
      {"two right from 0 stops at the first", 3, 0, 2.0f, -2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    menu->RemoveAllItem();
    add(c.items);
    menu->setIndex(c.startIndex);
    menu->updatePositionWithAnimation();
    settle();
    const engine::Point from = centre();
    const engine::Point to(from.x + c.dragThirds * third(), from.y);
    testsupport::touchDown(from);
    testsupport::touchMove(to);
    EXPECT_NEAR(menu->getIndex(), c.whileHeld, 1e-4) << c.what;
    testsupport::touchUp(to);
    EXPECT_FLOAT_EQ(menu->getIndex(), c.released) << c.what;
    settle();
    EXPECT_TRUE(activated.empty()) << c.what;
  }
}

TEST_F(RolMenuTest, TapsActivateTheItemTheyLandOn) {
  struct Case {
    const char* what;
    int startIndex;
    float offset;  // from the middle item's centre, in item widths
    int expectIndex;
    std::vector<int> expectActivated;
  } cases[] = {
      {"the middle item", 1, 0.0f, 1, {2}},
      {"one item-width to the right", 1, 1.0f, 2, {3}},
      {"left of the first, within a sixteenth", 0, -0.5f - 0.05f, 0, {1}},
      {"left of the first, beyond a sixteenth", 0, -0.5f - 0.1f, 0, {}},
      {"right of the last", 2, 1.0f, 2, {}},
  };
  for (const Case& c : cases) {
    menu->RemoveAllItem();
    activated.clear();
    add(3);
    menu->setIndex(c.startIndex);
    menu->updatePositionWithAnimation();
    settle();
    ASSERT_NE(menu->selectedItem(), nullptr) << c.what;
    const float s = kItemWidth * menu->selectedItem()->scale();
    const engine::Point at(centre().x + c.offset * s, centre().y);
    testsupport::touchDown(at);
    testsupport::touchUp(at);
    clock.frame();
    EXPECT_FLOAT_EQ(menu->getIndex(), static_cast<float>(c.expectIndex)) << c.what;
    EXPECT_EQ(activated, c.expectActivated) << c.what;
    settle();
    EXPECT_EQ(activated, c.expectActivated) << c.what << " (nothing later)";
  }
}

TEST_F(RolMenuTest, HiddenOrEmptyCarouselsTakeNoTouches) {
  add(3);
  settle();
  menu->setVisible(false);
  EXPECT_FALSE(testsupport::touchDown(centre()));
  testsupport::touchUp(centre());
  EXPECT_TRUE(activated.empty());

  menu->setVisible(true);
  menu->RemoveAllItem();
  menu->reset();
  EXPECT_FALSE(testsupport::touchDown(centre()));
  testsupport::touchUp(centre());
  swipe(centre(), engine::Point(centre().x - third(), centre().y));
  EXPECT_FLOAT_EQ(menu->getIndex(), 0);
  settle();
  EXPECT_EQ(menu->getItemTag(), 0);
}

TEST_F(RolMenuTest, PictureOfFiveGameIcons) {
  const char* icons[] = {"gameIco/122.png", "gameIco/208.png", "gameIco/218.png", "gameIco/312.png",
                         "gameIco/111.png"};
  for (const char* icon : icons) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(std::string("Normal/") + icon, "");
    item->setTag(static_cast<int>(menu->itemCount()) + 1);
    menu->addMenuItem(item);
  }
  settle();
  const char* folder = std::getenv("ZG_PICTURES");
  EXPECT_TRUE(engine::screen::picture((folder ? std::string(folder) : ::testing::TempDir()) + "/carousel.png"));
}

}  // namespace
