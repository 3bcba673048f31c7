// The options bar of a table: the fan on the manual clock, the lobby dialogs it opens by
// name and closes again (by their close buttons and for the back key), the recharge
// button, and leaving the table over loopback against the stand-in room.
#include "games/common/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/common/GameHostLinks.h"
#include "lobby/HelpLayer.h"
#include "lobby/StoredLayer.h"
#include "lobby/SystemLayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Texture.h"
#include "tests/games/TableRoom.h"
#include "ui/DialogRegistry.h"
#include "ui/PopupLayer.h"

namespace {

using engine::Point;
using engine::ui::TouchEvent;

// Where the fan's four buttons lie while it is closed. The open places are measured downwards from
// here.
const Point kOrigin{90, 990};

// The lobby's three dialogs by name, as the lobby root registers them.
void RegisterDialogs() {
  // The bar opens its dialogs by these names, so they must be registered before a button is
  // pressed. Each entry is a factory that runs on opening, and nothing is built here.
  ui::DialogRegistry::add(ui::dialogs::kStore, [] { return StoredLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kSettings, [] { return SystemLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kHelp, [] { return HelpLayer::create(); });
}

class TableOptionsTest : public tablesupport::TableArtFixture {
 protected:
  void SetUp() override {
    // The base comes first because it makes the scene that the bar is added to.
    TableArtFixture::SetUp();
    RegisterDialogs();
    bar = Options::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
  }
  // Calls the bar's handler directly, without a hit test. That way a fan button can be pressed
  // while the fan is closed, or while an open dialog covers it.
  void Press(engine::ui::Widget* button) { bar->onBtnCallback(button, TouchEvent::Ended); }
  // The close button of an open sub-layer: it carries the dialog's close tag.
  engine::ui::Widget* CloseOf(int tag) {
    // Any tag other than the store's or the settings' is taken for help, so a fourth dialog would
    // need its own case here.
    const int closeTag = tag == Options::kStoreTag ? StoredLayer::kCloseTag
                         : tag == Options::kSettingsTag ? SystemLayer::kCloseTag
                                                        : HelpLayer::kCloseTag;
    engine::Node* layer = bar->subLayer(tag);
    return layer ? engine::ui::findWidgetByTag(layer, closeTag) : nullptr;
  }
  // Counts the children because subLayer returns one node, which would hide a second dialog opened
  // under the same tag.
  int ChildrenTagged(int tag) {
    int n = 0;
    for (engine::Node* child : bar->children()) n += child->tag() == tag ? 1 : 0;
    return n;
  }

  // The scene holds the bar; this is a plain pointer, to be set anew by a test that removes the
  // bar and makes another.
  Options* bar = nullptr;
};

TEST_F(TableOptionsTest, TheFanOpensDownwardsAndEnablesItsButtonsWhenTheyArrive) {
  EXPECT_FALSE(bar->isOpen());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(bar->fanButton(i)->isVisible());
  ASSERT_TRUE(testsupport::tap(bar->menuButton()));
  EXPECT_TRUE(bar->isOpen());
  // The menu is shut off for the length of the turn, so a second tap on it cannot turn the fan
  // while it moves.
  EXPECT_FALSE(bar->menuButton()->isEnabled());
  clock.advance(0.2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(bar->fanButton(i)->isVisible());
    EXPECT_FALSE(bar->fanButton(i)->isEnabled()) << "still moving";
  }
  // 0.3 s have now passed, the time the buttons need to arrive.
  clock.advance(0.1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The buttons stand 147 apart, counted from the origin: the first at 990 - 147 = 843 and the
    // last at 990 - 588 = 402.
    EXPECT_EQ(bar->fanButton(i)->position(), Point(kOrigin.x, kOrigin.y - 147.0f * static_cast<float>(i + 1)));
    EXPECT_TRUE(bar->fanButton(i)->isEnabled());
  }
  EXPECT_TRUE(bar->backingStrip()->isVisible());
  // The strip slides in by its own width and returns to x 0 when the fan closes, so the expected
  // place follows the width of its art.
  EXPECT_EQ(bar->backingStrip()->position().x, bar->backingStrip()->contentSize().width);
  EXPECT_FALSE(bar->menuButton()->isEnabled()) << "the menu waits for the turn to end";
  // The menu comes back at 0.4 s, a little after the buttons. The next tap needs it enabled.
  clock.advance(0.1);
  EXPECT_TRUE(bar->menuButton()->isEnabled());

  ASSERT_TRUE(testsupport::tap(bar->menuButton()));
  EXPECT_FALSE(bar->isOpen());
  clock.advance(0.3);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->fanButton(i)->position(), kOrigin);
    EXPECT_FALSE(bar->fanButton(i)->isVisible());
  }
  EXPECT_EQ(bar->backingStrip()->position().x, 0);
}

TEST_F(TableOptionsTest, TheFanTurnsBackFromHalfWay) {
  bar->updateView();
  clock.advance(0.15);
  const float halfWay = bar->fanButton(3)->position().y;
  EXPECT_LT(halfWay, kOrigin.y);
  EXPECT_GT(halfWay, kOrigin.y - 4 * 147);
  // Called directly, as the menu button takes no taps during a turn. A view can do the same, so a
  // turn must be able to start from any place along the way.
  bar->updateView();
  clock.advance(0.3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar->fanButton(i)->position(), kOrigin);
    // The opening was cut off after 0.15 s. If its arrival step still ran, the buttons would be
    // found shown or away from the origin.
    EXPECT_FALSE(bar->fanButton(i)->isVisible());
  }
}

TEST_F(TableOptionsTest, OnlyATouchThatEndsActs) {
  for (TouchEvent event : {TouchEvent::Began, TouchEvent::Moved, TouchEvent::Cancelled}) {
    bar->onBtnCallback(bar->menuButton(), event);
    bar->onBtnCallback(bar->fanButton(1), event);
    bar->onBtnCallback(bar->fanButton(2), event);
    bar->onBtnCallback(bar->rechargeButton(), event);
  }
  EXPECT_FALSE(bar->isOpen());
  EXPECT_EQ(bar->subLayer(Options::kSettingsTag), nullptr);
  EXPECT_EQ(bar->subLayer(Options::kHelpTag), nullptr);
  EXPECT_EQ(bar->subLayer(Options::kStoreTag), nullptr);
  // A touch that leaves the button is cancelled, not ended.
  EXPECT_TRUE(testsupport::tapCancelled(bar->menuButton()));
  EXPECT_FALSE(bar->isOpen());
}

TEST_F(TableOptionsTest, EachButtonOpensItsDialogOnceAsAChildOfTheBar) {
  struct Case {
    int button;  // fan index, or -1 for the recharge button
    int childTag;
    const char* kind;
  };
  const Case cases[] = {
      {1, Options::kSettingsTag, "SystemLayer"},
      {2, Options::kHelpTag, "HelpLayer"},
      {-1, Options::kStoreTag, "StoredLayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The recharge button is not part of the fan, so the table marks it with a negative index.
    engine::ui::Widget* button = c.button < 0 ? bar->rechargeButton() : bar->fanButton(c.button);
    Press(button);
    engine::Node* opened = bar->subLayer(c.childTag);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::string(opened->kindName()), c.kind);
    Press(button);
    // The same node is expected, not just a node of the same kind: the first dialog stays and is
    // not replaced.
    EXPECT_EQ(bar->subLayer(c.childTag), opened) << "a second tap opens nothing";
    EXPECT_EQ(ChildrenTagged(c.childTag), 1);
    // If the dialog took the back key as well, one press could be handled by both it and the view,
    // which closes sub-layers through closeSubLayer.
    EXPECT_FALSE(dynamic_cast<ui::Dialog*>(opened)->takesBackKey()) << "the view closes it on the back key";
  }
  // Compared through the interface, since getStoredLayer hands out an IStoreDialog. The loop has
  // already shown that the store is open, so this is no match of two nulls.
  EXPECT_EQ(bar->getStoredLayer(), dynamic_cast<IStoreDialog*>(bar->subLayer(Options::kStoreTag)));
  EXPECT_EQ(bar->subLayer(Options::kSettingsTag)->position(), Point(0, 0)) << "a full-window panel sits at the centre";
}

TEST_F(TableOptionsTest, EachDialogsCloseButtonTakesItAway) {
  Press(bar->fanButton(1));
  Press(bar->fanButton(2));
  Press(bar->rechargeButton());
  // Lets the dialogs finish popping up, so that the taps below meet the close buttons at their
  // final place and size.
  clock.advance(ui::Dialog::kPopSeconds);
  // The store's opening message, read.
  if (PopupLayer* box = PopupLayer::popLayer) box->removeFromParent();
  // Top-most first: each is modal over the ones opened before it.
  for (int tag : {Options::kStoreTag, Options::kHelpTag, Options::kSettingsTag}) {
    SCOPED_TRACE(tag);
    engine::ui::Widget* close = CloseOf(tag);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(testsupport::tap(close));
    // The bar no longer finds the layer right after the tap, before a frame has run. The frame
    // that follows clears the way for the tap on the dialog below.
    EXPECT_EQ(bar->subLayer(tag), nullptr);
    clock.frame();
  }
  EXPECT_EQ(bar->getStoredLayer(), nullptr);
  EXPECT_EQ(StoredLayer::getInstance(), nullptr) << "the store went with its dialog";
  // A close button of another dialog's tag closes nothing of the bar's.
  Press(bar->fanButton(1));
  auto* stray = engine::ui::Button::create();
  stray->setTag(Options::kStoreCloseTag);
  // The store is already closed, so its close tag matches nothing, and the settings that are open
  // must stay.
  bar->onCloseUI(stray, TouchEvent::Ended);
  EXPECT_NE(bar->subLayer(Options::kSettingsTag), nullptr);
}

TEST_F(TableOptionsTest, TheBackKeyClosesStoreThenSettingsThenHelpAndSkipsAHiddenOne) {
  Press(bar->fanButton(2));
  Press(bar->fanButton(1));
  Press(bar->rechargeButton());
  engine::Node* store = bar->subLayer(Options::kStoreTag);
  engine::Node* settings = bar->subLayer(Options::kSettingsTag);
  engine::Node* help = bar->subLayer(Options::kHelpTag);
  // The call returns the layer it closed. The pointers are fetched beforehand because the bar no
  // longer finds a layer once it is closed.
  EXPECT_EQ(bar->closeSubLayer(), store);
  EXPECT_EQ(bar->subLayer(Options::kStoreTag), nullptr);
  EXPECT_EQ(bar->closeSubLayer(), settings);
  EXPECT_EQ(bar->closeSubLayer(), help);
  // Null says that nothing was left to close, which is how a caller can tell that the back key is
  // still unused.
  EXPECT_EQ(bar->closeSubLayer(), nullptr);
  clock.frame();

  Press(bar->rechargeButton());
  Press(bar->fanButton(1));
  bar->subLayer(Options::kStoreTag)->setVisible(false);
  engine::Node* shown = bar->subLayer(Options::kSettingsTag);
  EXPECT_EQ(bar->closeSubLayer(), shown);
  EXPECT_NE(bar->subLayer(Options::kStoreTag), nullptr) << "a hidden store stays";
  // The hidden store is still a child of the bar, but it does not count as something to close. The
  // back key would otherwise be spent on a dialog the player cannot see.
  EXPECT_EQ(bar->closeSubLayer(), nullptr);
}

TEST_F(TableOptionsTest, TheRechargeButtonShinesUntilHiddenAndItsFramesGoWithTheBar) {
  engine::ui::Button* recharge = bar->rechargeButton();
  EXPECT_EQ(recharge->tag(), Options::TAG_RECHARGE);
  EXPECT_EQ(recharge->position(), Point(1800, 960));
  ASSERT_EQ(recharge->childCount(), 1u);
  // The one child is the shine, and its single running action is the animation.
  EXPECT_EQ(recharge->children().front()->runningActionCount(), 1u);
  EXPECT_TRUE(engine::TextureCache::instance().contains("Common/recharge/btn_recharged_normal_2.png"));
  bar->hideRechargeBtn();
  EXPECT_FALSE(recharge->isVisible());
  bar->removeFromParent();
  // The frames are looked for after a frame has run, when the removed bar is gone. From here on
  // the member points at nothing usable.
  clock.frame();
  for (int n = 1; n <= 3; ++n) {
    const std::string frame = "Common/recharge/btn_recharged_normal_" + std::to_string(n) + ".png";
    EXPECT_FALSE(engine::TextureCache::instance().contains(frame));
  }
}

TEST_F(TableOptionsTest, WithoutAGameLeavingDoesNothing) {
  // Pressed twice because the bar guards against a second leave. Without a game, neither press may
  // fail or bring a room into being.
  Press(bar->fanButton(0));
  Press(bar->fanButton(0));
  EXPECT_EQ(GameRoom::m_pGameRoom, nullptr);
}

TEST_F(TableOptionsTest, PictureOfTheBarWithItsFanOpenAndItsSettingsPanel) {
  Paint("Normal/Common/bg.png", 1920, 1080, {20, 90, 50, 255});
  Paint("Normal/Common/Game/optionBg.png", 180, 760, {12, 45, 28, 255});
  Paint("Common/recharge/recharge_normal_1.png", 160, 160, {230, 170, 30, 255});
  // SetUp built this bar before the art was painted, so it is thrown away and built again once the
  // cache is empty.
  bar->removeFromParent();
  clock.frame();
  engine::TextureCache::instance().removeAll();  // the first bar found no art
  auto* table = engine::Sprite::create("Normal/Common/bg.png");
  table->setAnchor({0, 0});
  scene->addChild(table, -1);
  bar = Options::create();
  scene->addChild(bar);
  ASSERT_TRUE(testsupport::tap(bar->menuButton()));
  // Longer than the 0.4 s until the menu is enabled again, so the picture shows the fan at rest.
  clock.advance(0.5);
  ASSERT_TRUE(bar->isOpen());
  const std::string path = PicturePath("table-options-fan-open.png");
  EXPECT_TRUE(engine::screen::picture(path)) << path;

  // A real tap this time: the fan is open, and its button is visible and enabled.
  ASSERT_TRUE(testsupport::tap(bar->fanButton(1)));
  clock.advance(ui::Dialog::kPopSeconds);
  ASSERT_NE(bar->subLayer(Options::kSettingsTag), nullptr);
  const std::string settings = PicturePath("table-options-settings.png");
  EXPECT_TRUE(engine::screen::picture(settings)) << settings;
}

// ---- at a table of the stand-in room ----

class TableOptionsAtTableTest : public tablesupport::TableRoomFixture {
 protected:
  // No bar is made here. Each test sits down first and then creates its own.
  void SetUp() override {
    TableRoomFixture::SetUp();
    RegisterDialogs();
  }
  // Everything the client sent before this point has reached the server.
  void SentUpToHere() {
    // Messages on one connection arrive in the order they were sent, so once this marker is seen,
    // anything sent earlier has arrived too. A count taken without it could miss a message still
    // on its way.
    room->GetGameServerItem()->SendData(3, 99);
    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(roomSim.expect(3, 99, tablesupport::kWait));
  }
  // The deadline is the present moment, so the loop takes what has already arrived and does not
  // wait. Each match is used up, which ends the loop and means a second call would not count the
  // same messages again. Call SentUpToHere first.
  int StandUpsSent() {
    int n = 0;
    while (roomSim.expect(MDM_GR_USER, SUB_GR_USER_STANDUP, zg::sim::Clock::now())) ++n;
    return n;
  }
};

TEST_F(TableOptionsAtTableTest, TwoTapsOnLeaveStandThePlayerUpOnce) {
  ASSERT_NO_FATAL_FAILURE(SitAtTable());
  Options* bar = Options::create();
  scene->addChild(bar);
  bar->updateView();
  // The fan's buttons take taps once they have arrived, after 0.3 s.
  clock.advance(0.3);
  ASSERT_TRUE(testsupport::tap(bar->fanButton(0)));
  // No frame runs between the two taps, so the second comes before the first leave can have taken
  // effect.
  ASSERT_TRUE(testsupport::tap(bar->fanButton(0)));
  ASSERT_NO_FATAL_FAILURE(SentUpToHere());
  EXPECT_EQ(StandUpsSent(), 1);
}

TEST_F(TableOptionsAtTableTest, AViewsOwnHandlerOnTheLeaveButtonReplacesTheBars) {
  ASSERT_NO_FATAL_FAILURE(SitAtTable());
  Options* bar = Options::create();
  scene->addChild(bar);
  auto* exit = dynamic_cast<engine::ui::Widget*>(testsupport::findPath(bar, "Panel_10/btn_exit"));
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(testsupport::findPath(bar, "Panel_10/btn_userlist"), nullptr);
  std::vector<int> heard;
  // Setting a handler replaces the one the bar gave this button, so the bar no longer hears the
  // tap and sends no stand-up for it.
  exit->setTouchHandler([&](engine::Object* sender, TouchEvent event) {
    if (event == TouchEvent::Ended) heard.push_back(dynamic_cast<engine::Node*>(sender)->tag());
  });
  // This callback receives the user-list button's tap. Both handlers write to the same list, which
  // also shows the order they ran in.
  bar->onCallback([&](engine::Object* sender, TouchEvent event) {
    if (event == TouchEvent::Ended) heard.push_back(dynamic_cast<engine::Node*>(sender)->tag());
  });
  bar->updateView();
  clock.advance(0.3);
  ASSERT_TRUE(testsupport::tap(exit));
  ASSERT_TRUE(testsupport::tap(bar->fanButton(3)));
  EXPECT_EQ(heard, (std::vector<int>{Options::TAG_LEAVE, Options::TAG_USERLIST}));
  ASSERT_NO_FATAL_FAILURE(SentUpToHere());
  EXPECT_EQ(StandUpsSent(), 0) << "the view decides when to leave";
}

}  // namespace
