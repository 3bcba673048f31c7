// The waiting overlay over a room of the stand-in room server: its layout, the touches it
// keeps from the table, and its button, which closes the room through the room sink.
#include "games/common/WaitDistribute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/GameRoom.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Sprite.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/Wait.h"
#include "tests/ui/UiAssets.h"
#include "tools/platform-sim/RoomRole.h"

namespace {

using namespace std::chrono_literals;
using engine::Point;
using engine::ui::TouchEvent;

class WaitDistributeTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Replaces the search paths, so the overlay finds only the pictures made below. Their sizes
    // are part of the test: the layout check computes its positions from 600 by 240 and 300 by
    // 110.
    engine::FileUtils::instance()->setSearchPaths({assets.path()});
    drainQueue();
    assets.image(WaitDistribute::kPicture, 600, 240);
    assets.image(WaitDistribute::kCloseNormal, 300, 110);
    assets.image(WaitDistribute::kClosePressed, 300, 110);
    assets.image("Table/table.png", 1920, 1080);
    scene = engine::Scene::create();
    runScene(scene);
  }
  void TearDown() override {
    // The scene goes first, so no overlay is left when its room is deleted, and the plaza goes
    // after the room. Only one test enters a room; in the others both pointers are still null
    // here.
    director().reset();
    delete room;
    room = nullptr;
    if (plaza) plaza->Release();
    AppFixture::TearDown();
  }

  // A room of the stand-in server, entered and serving, as while the player waits.
  void EnterRoom() {
    plaza = testsupport::CreateLoggedOnPlaza();
    ASSERT_NE(plaza, nullptr);
    zg::sim::InstallRoomRole(roomSim, zg::sim::DefaultRoomScript());
    server.wKindID = 208;
    server.wServerID = 11;
    server.wServerPort = roomSim.port();
    const char16_t address[] = u"127.0.0.1";
    // The size counts the closing zero, so the copied text is terminated.
    std::memcpy(server.szServerAddr, address, sizeof address);
    room = new GameRoom();
    // Making the room sets the static pointer. The last test covers the overlay's button while
    // that pointer is null.
    ASSERT_EQ(GameRoom::m_pGameRoom, room);
    ASSERT_EQ(room->InitGameRoom(&server, nullptr), 1);
    // A result of 1 from InitGameRoom does not yet mean that the room is serving. Frames are run
    // until the status says so.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return room->GetGameServerItem()->GetServiceStatus() == ServiceStatus_ServiceIng; },
        [&] { clock.frame(); }));
  }

  // A button filling the screen beneath the overlay, as the table's would be.
  engine::ui::Button* TableButton(std::vector<TouchEvent>& heard) {
    auto* table = engine::ui::Button::create("Table/table.png");
    table->setPosition(960, 540);
    // The handler keeps a reference to the caller's vector, so no touch may be sent to this button
    // once that vector is gone. It notes every event, not just the end of a tap.
    table->setTouchHandler([&heard](engine::Object*, TouchEvent e) { heard.push_back(e); });
    scene->addChild(table);
    return table;
  }
  WaitDistribute* Overlay() {
    // A layer: its corner sits at its position, the screen's corner.
    WaitDistribute* overlay = WaitDistribute::create();
    // The order of 50 puts the overlay above the table button, which is added with the default
    // order.
    scene->addChild(overlay, 50);
    return overlay;
  }

  uitest::UiAssets assets;
  testsupport::ScopedJavaHost java;
  engine::Scene* scene = nullptr;
  IGamePlaza* plaza = nullptr;
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  tagGameServer server{};
  GameRoom* room = nullptr;
};

TEST_F(WaitDistributeTest, ThePictureIsCentredARaiseAboveTheMiddleAndTheButtonBelowIt) {
  WaitDistribute* overlay = Overlay();
  EXPECT_EQ(WaitDistribute::m_waitDistribute, overlay);
  EXPECT_EQ(overlay->contentSize(), engine::Size(1920, 1080));
  // Positions are lower left corners: the picture stands at (660, 420 + 80 = 500), and the button
  // at (810, 320), 180 below the picture's corner.
  EXPECT_EQ(overlay->picture()->position(), Point((1920 - 600) / 2, (1080 - 240) / 2 + 80));
  EXPECT_EQ(overlay->picture()->zOrder(), WaitDistribute::kPictureZ);
  EXPECT_EQ(overlay->closeButton()->position(), Point((1920 - 300) / 2, 500 - 180));
  EXPECT_EQ(overlay->closeButton()->zOrder(), WaitDistribute::kButtonZ);
  EXPECT_EQ(overlay->closeButton()->pressedImage().name, WaitDistribute::kClosePressed);
  EXPECT_EQ(testsupport::worldPosition(overlay->picture()), Point(660, 500)) << "on the screen as laid out";
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-wait-distribute.png"));

  overlay->removeFromParent(true);
  clock.frame();
  EXPECT_EQ(WaitDistribute::m_waitDistribute, nullptr);
}

TEST_F(WaitDistributeTest, TheOverlayKeepsEveryTouchFromTheTableBeneath) {
  std::vector<TouchEvent> heard;
  TableButton(heard);
  testsupport::tapAt({200, 200});
  // One tap gives two events, the press and the release.
  ASSERT_EQ(heard.size(), 2u) << "the table hears taps while no overlay is up";
  heard.clear();

  WaitDistribute* overlay = Overlay();
  EXPECT_TRUE(testsupport::tapAt({200, 200}));
  // The picture's corner (660, 500) plus half its size is its middle, (960, 620). Together with
  // the bare corner and the drag across the screen this shows that the whole layer keeps touches,
  // not only its picture.
  EXPECT_TRUE(testsupport::tapAt(testsupport::worldPosition(overlay->picture()) + Point(300, 120)));
  testsupport::drag({100, 900}, {1800, 100});
  EXPECT_TRUE(heard.empty());

  // Gone again, the table hears its taps.
  overlay->deleteView();
  clock.frame();
  testsupport::tapAt({200, 200});
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WaitDistributeTest, TheButtonClosesTheRoomAndTakesTheOverlayAway) {
  ASSERT_NO_FATAL_FAILURE(EnterRoom());
  std::vector<TouchEvent> heard;
  TableButton(heard);
  WaitDistribute* overlay = Overlay();
  engine::ui::Button* close = overlay->closeButton();

  // Pressed and let go off the button: nothing happens.
  testsupport::touchDown(close->worldCenter());
  testsupport::touchUp({100, 100});
  EXPECT_EQ(overlay->parent(), scene);
  EXPECT_EQ(room->GetGameServerItem()->GetServiceStatus(), ServiceStatus_ServiceIng);

  ASSERT_TRUE(testsupport::tap(close));
  // The close is seen on the server's side of the socket, so the test waits up to ten seconds for
  // it instead of checking at once.
  EXPECT_TRUE(roomSim.waitForClientClose(10s)) << "the room server sees the connection close";
  EXPECT_NE(room->GetGameServerItem()->GetServiceStatus(), ServiceStatus_ServiceIng);
  // The overlay has left the scene as soon as the tap returns, before any frame. After the frame
  // below only the static pointer is read, no longer the overlay itself.
  EXPECT_EQ(overlay->parent(), nullptr);
  clock.frame();
  EXPECT_EQ(WaitDistribute::m_waitDistribute, nullptr);
  EXPECT_TRUE(heard.empty()) << "the tap on the button never reached the table";
}

TEST_F(WaitDistributeTest, WithoutARoomTheButtonOnlyTakesTheOverlayAway) {
  // A precondition: a room left behind by an earlier test would make this one take the other path.
  // Without a room, the button must still remove the overlay.
  ASSERT_EQ(GameRoom::m_pGameRoom, nullptr);
  WaitDistribute* overlay = Overlay();
  ASSERT_TRUE(testsupport::tap(overlay->closeButton()));
  EXPECT_EQ(overlay->parent(), nullptr);
}

}  // namespace
