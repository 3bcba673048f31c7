// The richer nodes: menus, colour layers, progress timers, armatures, particles, clipping
// and nine-slice nodes, draw nodes and the web view widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/NativeWebView.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/DrawNode.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/ParticleSystem.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/WebViewWidget.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiFixture.h"

using engine::Point;
using engine::Size;

namespace {

// Gives each test a scratch folder on the file search path and an empty running scene. Files a
// test writes can then be loaded by bare name, and nodes added to the scene run on the fixture's
// clock and receive its touches.
class NodesTest : public testsupport::UiFixture {
 protected:
  // The base set-up comes first, since the scene is then started through the fixture. The search
  // path is set before the test body runs, so "dice.json" or "boom.plist" resolves to what
  // folder.write put there.
  void SetUp() override {
    UiFixture::SetUp();
    engine::FileUtils::instance()->setSearchPaths({folder.path()});
    scene = engine::Scene::create();
    runScene(scene);
  }
  testsupport::ScratchFolder folder;
  engine::Scene* scene = nullptr;
};

// An item whose overridden look records itself.
class LoudItem : public engine::MenuItemImage {
 public:
  // The log is set before init so that the overrides cannot meet a null pointer. The item and its
  // callback both keep the raw pointer, so the caller's vector has to outlive the item. If init
  // fails, the new object is released and null comes back.
  static LoudItem* create(std::vector<std::string>* log) {
    auto* i = new LoudItem();
    i->log_ = log;
    if (!i->init(engine::ImageSource("room_normal.png"), engine::ImageSource("room_press.png"),
                 engine::ImageSource("room_off.png"), [log](engine::Object*) {
                   log->push_back("activated");
                 })) {
      i->release();
      return nullptr;
    }
    i->autorelease();
    return i;
  }
  // The base call stays because it switches to the pressed picture, which the test reads while the
  // touch is held. The override and the callback write to one log, so their relative order can be
  // compared.
  void selected() override {
    MenuItemImage::selected();
    log_->push_back("selected");
  }
  void unselected() override {
    MenuItemImage::unselected();
    log_->push_back("unselected");
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

// Covers three ways a touch can go: released on the item, released elsewhere, and landing while
// the item or its menu is disabled.
TEST_F(NodesTest, MenuItemsSelectWhileHeldAndActivateOnRelease) {
  std::vector<std::string> log;
  auto* item = LoudItem::create(&log);
  item->setPosition(400, 300);
  auto* menu = engine::Menu::create({item});
  scene->addChild(menu);
  testsupport::touchDown({400, 300}, 1);
  EXPECT_EQ(testsupport::imageOf(item), "room_press.png");
  testsupport::touchUp({400, 300}, 1);
  // The whole vector is compared, so the order counts: the item drops its pressed look before its
  // callback runs.
  EXPECT_EQ(log, (std::vector<std::string>{"selected", "unselected", "activated"}));

  // Released off the item: unselected, not activated.
  log.clear();
  testsupport::touchDown({400, 300}, 2);
  testsupport::touchMove({900, 900}, 2);
  testsupport::touchUp({900, 900}, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"selected", "unselected"}));

  // The log is cleared once for both disabled cases below. The final check therefore also proves
  // that switching the enabled flags records nothing.
  log.clear();
  item->setEnabled(false);
  EXPECT_EQ(testsupport::imageOf(item), "room_off.png");
  testsupport::tapAt({400, 300});
  // Swaps which side is off: the item is enabled again but its menu is not, and the tap still has
  // to reach nothing.
  menu->setEnabled(false);
  item->setEnabled(true);
  testsupport::tapAt({400, 300});
  EXPECT_TRUE(log.empty());
}

TEST_F(NodesTest, MenuAlignsItsItemsAroundItsOrigin) {
  auto* a = engine::MenuItemImage::create("a.png", "a2.png", [](engine::Object*) {});
  auto* b = engine::MenuItemImage::create("b.png", "b2.png", [](engine::Object*) {});
  auto* menu = engine::Menu::create({a, b});
  // The row is 64 + 10 + 64 = 138 wide and is centred on the menu's origin, so it starts at -69.
  // The first centre is -69 + 32 = -37 and the second is -37 + 64 + 10 = 37.
  menu->alignItemsHorizontally(10);
  EXPECT_EQ(a->position(), Point(-37, 0));  // two 64-wide placeholders, 10 apart
  EXPECT_EQ(b->position(), Point(37, 0));
}

TEST_F(NodesTest, ColorLayerCoversTheWindowWithItsColour) {
  // With no size given the layer takes the window's size, and the colour's fourth value, 125,
  // becomes the node's opacity.
  auto* layer = engine::ColorLayer::create(engine::Color4(0, 0, 0, 125));
  EXPECT_EQ(layer->contentSize(), engine::Director::instance().winSize());
  EXPECT_EQ(layer->opacity(), 125);
  EXPECT_TRUE(layer->ignoresAnchorForPosition());
  auto* sized = engine::ColorLayer::create(engine::Color4(10, 20, 30, 255), 300, 200);
  EXPECT_EQ(sized->contentSize(), Size(300, 200));
  EXPECT_EQ(sized->fillColor(), engine::Color4(10, 20, 30, 255));
}

TEST_F(NodesTest, ProgressTimerMovesByTheProgressActions) {
  auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithFrameName("lr_loadbar_2.png"));
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  scene->addChild(bar);
  EXPECT_EQ(bar->contentSize(), engine::Texture::kPlaceholderSize);
  // Runs from 0 to 100 over two seconds, so one second in it stands at 50. The halfway check
  // allows a small tolerance, while the end has to be exactly 100.
  bar->runAction(engine::act::progressTo(2.0f, 100));
  clock.advance(1.0);
  EXPECT_NEAR(bar->percentage(), 50, 0.01);
  clock.advance(1.0);
  EXPECT_EQ(bar->percentage(), 100);
  // Values above the range are clamped, so 140 reads back as 100.
  bar->setPercentage(140);
  EXPECT_EQ(bar->percentage(), 100);
  // The leading # marks a picture taken from a sprite frame; pictures named by file read back
  // without it.
  EXPECT_EQ(testsupport::imageOf(bar), "#lr_loadbar_2.png");
}

TEST_F(NodesTest, ArmaturePlaysAMovementForItsDurationThenCompletes) {
  ASSERT_TRUE(folder.write("dice.json", R"({"armatures": [{"name": "dice", "movements": [
      {"name": "roll", "duration": 1.5}, {"name": "spin", "duration": 0.5, "loop": true}]}]})"));
  ASSERT_TRUE(engine::ArmatureLibrary::instance().addFile("dice.json"));
  auto* dice = engine::Armature::create("dice");
  scene->addChild(dice);
  std::vector<std::string> heard;
  // Each entry holds the movement name, the event's number and the clock in milliseconds, so "roll
  // 1 @1500" fixes what happened and when. The lambda captures by reference, so the vector must
  // live as long as the handler can fire.
  dice->setMovementHandler([&](engine::Armature*, engine::MovementEvent e, const std::string& m) {
    heard.push_back(m + " " + std::to_string(static_cast<int>(e)) + " @" +
                    std::to_string(clock.nowMicros() / 1000));
  });
  dice->play("roll");
  // Stops just short of the 1.5 second duration, where only the start event (0) may have been
  // heard. The next 0.01 seconds brings completion (1) at exactly 1500.
  clock.advance(1.49);
  EXPECT_EQ(heard, std::vector<std::string>{"roll 0 @0"});
  clock.advance(0.01);
  EXPECT_EQ(heard.back(), "roll 1 @1500");
  EXPECT_FALSE(dice->isPlaying());

  heard.clear();
  // At double speed the half-second loop takes 0.25 seconds, so advancing 0.5 seconds from 1500
  // gives loop events (2) at 1750 and 2000. A looping movement never reports completion here and
  // is still playing afterwards.
  dice->setSpeedScale(2);
  dice->play("spin");
  clock.advance(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"spin 0 @1500", "spin 2 @1750", "spin 2 @2000"}));
  EXPECT_TRUE(dice->isPlaying());
}

// Code often waits for a movement's completion before going on. An unknown armature therefore
// still yields a node, and playing on it completes within one frame instead of leaving the waiter
// hanging.
TEST_F(NodesTest, UnknownArmaturesAndMovementsDoNotStallWhatWaitsOnThem) {
  testsupport::LogCapture log;
  auto* a = engine::Armature::create("nobody");
  ASSERT_NE(a, nullptr);
  scene->addChild(a);
  int completed = 0;
  a->setMovementHandler([&](engine::Armature*, engine::MovementEvent e, const std::string&) {
    // Adds the comparison's result, 0 or 1, so other events pass through uncounted.
    completed += e == engine::MovementEvent::Complete;
  });
  a->play("play");
  clock.frame();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.contains("armature not registered: nobody"));
  EXPECT_FALSE(engine::ArmatureLibrary::instance().addFile("absent.json"));
  // The text is cut off before its closing brace, so loading has to report failure just as it does
  // for an absent file.
  ASSERT_TRUE(folder.write("bad.json", "{\"armatures\": 3"));
  EXPECT_FALSE(engine::ArmatureLibrary::instance().addFile("bad.json"));
}

// Particles that start where the subclass says.
class Burst : public engine::ParticleSystem {
 public:
  static Burst* create() {
    auto* b = new Burst();
    if (!b->initWithCount(4)) {
      b->release();
      return nullptr;
    }
    b->autorelease();
    return b;
  }
  // Counts the particles set up so far and also supplies each one's horizontal velocity.
  int shaped = 0;

 protected:
  // The counter is raised before use, so four particles get velocities 1, 2, 3 and 4. The last
  // one's value shows that the hook ran once per particle and in order.
  void initParticle(engine::Particle& p) override {
    p.velocity = Point(static_cast<float>(++shaped), 0);
  }
};

TEST_F(NodesTest, ParticlesAreRecordedAndLeaveAfterTheirDuration) {
  ASSERT_TRUE(folder.write("boom.plist", R"(<plist><dict>
      <key>maxParticles</key><integer>50</integer><key>duration</key><real>2</real>
      <key>textureFileName</key><string>spark.png</string>
      <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
      <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
    </dict></plist>)"));
  auto* boom = engine::ParticleSystem::create("boom.plist");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->totalParticles(), 50);
  EXPECT_EQ(boom->textureName(), "spark.png");
  // Colour parts in the file run from 0 to 1 and are scaled to 255 with rounding: 0.5 gives 127.5,
  // stored as 128.
  EXPECT_EQ(boom->startColor(), engine::Color4(255, 128, 0, 255));
  boom->setAutoRemoveOnFinish(true);
  scene->addChild(boom);
  // All 50 particles exist as soon as the node is on the scene, before the clock has moved.
  EXPECT_EQ(boom->particles().size(), 50u);
  // The effect lasts 2 seconds: at 1.9 the node is still a child, and at 2.1 it has removed
  // itself. The pointer is not used after that.
  clock.advance(1.9);
  EXPECT_EQ(scene->childCount(), 1u);
  clock.advance(0.2);
  EXPECT_EQ(scene->childCount(), 0u);

  auto* burst = Burst::create();
  scene->addChild(burst);
  EXPECT_EQ(burst->shaped, 4);
  EXPECT_EQ(burst->particles().back().velocity, Point(4, 0));
  // A missing effect file still gives a node.
  EXPECT_NE(engine::ParticleSystem::create("none.plist"), nullptr);
}

// The stencil is handed to the clipping node rather than added as a child, yet it has to enter and
// leave the stage together with that node.
TEST_F(NodesTest, ClippingStencilLivesOnTheStageWithItsNode) {
  auto* stencil = engine::Sprite::create("Common/face/lobby_face_0.jpg");
  auto* clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.05f);
  EXPECT_FALSE(stencil->isRunning());
  scene->addChild(clip);
  EXPECT_TRUE(stencil->isRunning());
  EXPECT_EQ(clip->stencil(), stencil);
  EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.05f);
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
}

TEST_F(NodesTest, NineSliceKeepsItsPreferredSize) {
  auto* n = engine::NineSliceSprite::create("popUpBoxBg", engine::Rect(20, 20, 10, 10));
  EXPECT_EQ(n->contentSize(), engine::Texture::kPlaceholderSize);
  n->setPreferredSize({800, 500});
  // Swapping the texture after choosing a size must not bring back the picture's own size, so the
  // order of these two calls is the point of the test.
  n->setTexture("other.png");
  EXPECT_EQ(n->contentSize(), Size(800, 500));
  EXPECT_EQ(testsupport::imageOf(n), "other.png");
}

TEST_F(NodesTest, DrawNodeRecordsItsShapes) {
  auto* d = engine::DrawNode::create();
  // Each draw call adds one shape, and the polygon keeps its three corners. The count is asserted
  // before the first shape is indexed.
  d->drawPolygon({{0, 0}, {10, 0}, {10, 10}}, engine::Color4(1, 2, 3, 4), 1, engine::Color4());
  d->drawDot({5, 5}, 2, engine::Color4());
  ASSERT_EQ(d->shapes().size(), 2u);
  EXPECT_EQ(d->shapes()[0].points.size(), 3u);
  d->clear();
  EXPECT_TRUE(d->shapes().empty());
}

TEST_F(NodesTest, WebViewFollowsItsWidgetAndGoesWithIt) {
  // The native view's records are static and shared between tests, so they are cleared before
  // anything is counted.
  engine::NativeWebView::clearJournal();
  auto* web = engine::ui::WebViewWidget::create();
  web->setSize({1600, 900});
  web->setPosition(960, 540);
  web->setScalesPageToFit(true);
  // Size, position, scaling and address are all set before the widget joins the scene, and the
  // native view must still show them once it appears.
  web->loadUrl("http://127.0.0.1/slot.html");
  scene->addChild(web);
  // A hard assertion, because the next line indexes the first view.
  ASSERT_EQ(engine::NativeWebView::onScreen().size(), 1u);
  engine::NativeWebView* view = engine::NativeWebView::onScreen()[0];
  EXPECT_EQ(view->url(), "http://127.0.0.1/slot.html");
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(view->scalesPageToFit());
  EXPECT_EQ(view->width(), 1600);
  // The view reports the widget's own position, 960, not a left edge of 960 - 800 = 160.
  EXPECT_EQ(view->x(), 960);
  // Removing the widget takes its native view off the screen, so the view pointer is not used past
  // this point.
  web->removeFromParent();
  EXPECT_TRUE(engine::NativeWebView::onScreen().empty());
}

}  // namespace
