#pragma once
// A player at a table of a real room over loopback, for the table widgets: the stand-in
// room server with the test's users, the application's room sink (GameRoom) with a
// stand-in engine of a test-only kind, and a plain running scene the widgets go on.
// Widget art that only has to show a shape is painted into a scratch folder (Paint).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "games/common/StandInGameSink.h"
#include "kernel/GamePlaza.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/render/Picture.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"
#include "tests/games/TableSeat.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/RoomRole.h"

namespace tablesupport {

constexpr WORD kKind = 9028;
constexpr WORD kChairs = 10;
constexpr DWORD kOwnUserID = 10001;
constexpr WORD kOwnChair = 2;
constexpr auto kWait = std::chrono::seconds(10);

inline zg::sim::RoomUser Seated(uint32_t userId, const std::u16string& nickname, uint16_t chair, int64_t score) {
  zg::sim::RoomUser user;
  user.userId = userId;
  user.gameId = 880000 + userId % 1000;
  user.nickname = nickname;
  user.status = 2;
  user.table = 0;
  user.chair = chair;
  user.score = score;
  return user;
}

// Draws the node's content rectangle as the PNG file folder + name (folders made as
// needed) and has the file utilities look again.
inline void PaintNode(engine::Node* node, const std::string& folder, const std::string& name) {
  const engine::Size size = node->contentSize();
  engine::render::Picture picture;
  std::string error;
  ASSERT_TRUE(engine::render::drawTree(node, engine::Rect(0, 0, size.width, size.height), picture, error)) << error;
  const std::string path = folder + name;
  engine::FileUtils::instance()->createDirectory(path.substr(0, path.find_last_of('/')));
  ASSERT_TRUE(picture.writePng(path, error)) << error;
  engine::FileUtils::instance()->purgeCachedLookups();
}

// A plain picture of that size and colour.
inline void PaintFile(const std::string& folder, const std::string& name, float width, float height,
                      engine::Color4 colour) {
  PaintNode(engine::ColorLayer::create(colour, width, height), folder, name);
}

// A plain picture file of that size and colour at path (its folder made).
inline void PaintPicture(const std::string& path, float width, float height, engine::Color4 colour) {
  const size_t slash = path.find_last_of('/') + 1;
  PaintFile(path.substr(0, slash), path.substr(slash), width, height, colour);
}

// The whole of a picture file as a frame of the sprite-frame cache.
inline void AddFrameOf(const std::string& file, const std::string& frame, float width, float height) {
  engine::Texture* texture = engine::TextureCache::instance().add(file);
  engine::SpriteFrameCache::instance().addFrame(engine::SpriteFrame::create(
      frame, texture, engine::Rect(0, 0, width, height), false, engine::Size(width, height)));
}

// A plain running scene for the widgets, painted art and where pictures go.
class TableArtFixture : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }

 public:
  // A plain picture file of that size and colour under the scratch art folder, which is
  // searched first.
  void Paint(const std::string& name, float width, float height, engine::Color4 colour) {
    if (!artOnPath) {
      engine::FileUtils::instance()->insertSearchPathFirst(art.path());
      artOnPath = true;
    }
    PaintFile(art.path(), name, width, height, colour);
  }
  // The same picture as a frame of the sprite-frame cache.
  void PaintFrame(const std::string& frame, float width, float height, engine::Color4 colour) {
    const std::string file = "frames/" + frame;
    Paint(file, width, height, colour);
    AddFrameOf(file, frame, width, height);
  }

  // Where a picture a person should look at goes ($ZG_PICTURES, else the test folder).
  static std::string PicturePath(const std::string& name) {
    const char* folder = std::getenv("ZG_PICTURES");
    return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
  }

 protected:
  engine::Scene* scene = nullptr;
  testsupport::ScratchFolder art{"table-art"};
  bool artOnPath = false;
};

class TableRoomFixture : public TableArtFixture {
 protected:
  void SetUp() override {
    TableArtFixture::SetUp();
    drainQueue();
    plaza = testsupport::CreateLoggedOnPlaza(kOwnUserID);
    ASSERT_NE(plaza, nullptr);
    GameCatalog::instance().Clear();
    GameCatalogRow row;
    row.wKindID = kKind;
    row.createEngine = [] { return new StandInGameSink(kKind, kChairs); };
    ASSERT_TRUE(GameCatalog::instance().Add(row));
    script = zg::sim::DefaultRoomScript();
    script.chairCount = kChairs;
    script.users.clear();
    zg::sim::RoomUser own;
    own.userId = kOwnUserID;
    own.gameId = 880001;
    own.nickname = u"Player One";
    own.score = 5000;
    script.users.push_back(own);
  }
  void TearDown() override {
    gamestest::EndVisit(room, plaza);
    GameCatalog::instance().Clear();
    AppFixture::TearDown();
  }

  // Enters the room with the script's users, sits at (0, 2), waits until the engine has
  // its kernel and starts the game, as the lobby and the game scene do.
  void SitAtTable() {
    static_assert(kOwnChair == 2, "the shared seat is chair 2");
    ASSERT_NO_FATAL_FAILURE(gamestest::SitAtTable(roomSim, script, kKind, server, room, clock));
    // What the game scene does once it shows: the kernel takes the table's users.
    ASSERT_TRUE(room->GetGameServerItem()->StartClientFinish());
  }

  testsupport::ScopedJavaHost java;
  IGamePlaza* plaza = nullptr;
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript script;
  tagGameServer server{};
  GameRoom* room = nullptr;
};

}  // namespace tablesupport
