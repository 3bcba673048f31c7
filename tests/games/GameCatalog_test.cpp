// The game catalog: a game is its folder and its one row. The test-only stand-in game is
// registered through the catalog alone; the room makes its engine for its kind, and the
// engine hears what the stand-in server's game role scripts for that kind.
#include "app/GameCatalog.h"

#include <gtest/gtest.h>

#include "app/GameRoom.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/UiThread.h"
#include "tests/games/standin/StandInGame.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/GameRole.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;

TEST(GameCatalog, ARowIsFoundByItsKindAndABadRowIsRefused) {
  GameCatalog catalog;
  EXPECT_TRUE(catalog.Add(standin::Row()));
  EXPECT_FALSE(catalog.Add(standin::Row())) << "a kind is listed once";
  GameCatalogRow noKind = standin::Row();
  noKind.wKindID = 0;
  EXPECT_FALSE(catalog.Add(noKind));
  GameCatalogRow noEngine = standin::Row();
  noEngine.wKindID = 7;
  noEngine.createEngine = nullptr;
  EXPECT_FALSE(catalog.Add(noEngine));
  EXPECT_EQ(catalog.Kinds(), std::vector<WORD>{standin::kKindID});

  const auto row = catalog.Find(standin::kKindID);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->folder, "standin/");
  EXPECT_EQ(row->iconKeys, std::vector<std::string>{"standin_icon"});
  EXPECT_EQ(row->music, "standin/bg.mp3");
  EXPECT_FALSE(row->createScene) << "the shared game scene";
  EXPECT_FALSE(catalog.Find(208));
  EXPECT_EQ(catalog.CreateEngine(208), nullptr);

  IGameEngine* engine = catalog.CreateEngine(standin::kKindID);
  ASSERT_NE(dynamic_cast<standin::StandInEngine*>(engine), nullptr);
  EXPECT_EQ(static_cast<CGameSink*>(dynamic_cast<standin::StandInEngine*>(engine))->GetChairCount(),
            standin::kChairCount);
  engine->Release();
  catalog.Clear();
  EXPECT_TRUE(catalog.Kinds().empty());
}

class GameCatalogRoom : public testsupport::RoomFixture {
 protected:
  GameCatalogRoom() : game(standin::kKindID) {
    engine::declareUiThread();
    CUINotificationCenter::destroyInstance();
    GameCatalog::instance().Clear();
    EXPECT_TRUE(GameCatalog::instance().Add(standin::Row()));
    server.wKindID = standin::kKindID;
    game.onStart(100, Bytes{1, 2, 3}).after(3, 101, Bytes{9, 8});
  }
  ~GameCatalogRoom() override {
    room->CloseGameRoom();
    gameRoom.reset();
    GameCatalog::instance().Clear();
    CUINotificationCenter::destroyInstance();
  }

  // Logs on to the stand-in room of the game's kind, sits and starts the game client.
  void EnterAndStart() {
    zg::sim::InstallGameRole(sim, script, game);
    ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, nullptr));
    ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFinish"));
    ASSERT_TRUE(room->PerformSitDownAction(0, 2, ""));
    ASSERT_TRUE(sink.log.WaitFor("OnStartGameClient"));
    ASSERT_TRUE(room->StartClientFinish());
  }

  zg::sim::GameScript game;
  std::unique_ptr<GameRoom> gameRoom = std::make_unique<GameRoom>();
};

TEST_F(GameCatalogRoom, TheRoomMakesTheEngineOfItsKindAndTheEngineHearsItsScriptedGame) {
  IGameEngine* made = gameRoom->CreateGameSink(server.wKindID, room.get());
  auto* engine = dynamic_cast<standin::StandInEngine*>(made);
  ASSERT_NE(engine, nullptr) << "the stand-in's kind gives the stand-in's engine";
  EXPECT_EQ(gameRoom->GetGameSink(), made);

  EnterAndStart();
  ASSERT_TRUE(engine->log.WaitFor("OnEventGameMessage 100"));
  EXPECT_EQ(engine->log.Lines(),
            (std::vector<std::string>{"OnInitClientKernel", "OnEventGameMessage 100 1 2 3"}))
      << "the start row, after the kernel was bound";

  BYTE request[] = {5};
  EXPECT_EQ(engine->SendData(3, request, sizeof(request)), 0);
  auto sent = sim.expect(200, 3, kRoomWait);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, Bytes{5});
  ASSERT_TRUE(engine->log.WaitFor("OnEventGameMessage 101"));
  EXPECT_EQ(engine->log.Matching("OnEventGameMessage 101"), std::vector<std::string>{"OnEventGameMessage 101 9 8"});
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(GameCatalogRoom, AKindTheCatalogLacksLeavesTheRoomWithoutAnEngine) {
  IGameEngine* first = gameRoom->CreateGameSink(server.wKindID, room.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gameRoom->CreateGameSink(111, room.get()), nullptr) << "the stand-in is released, nothing replaces it";
  EXPECT_EQ(gameRoom->GetGameSink(), nullptr);

  EnterAndStart();
  // A marker after it on the same connection: once it is there, a game option would be too.
  room->SendData(1, 99);
  ASSERT_TRUE(sim.expect(1, 99, kRoomWait));
  EXPECT_FALSE(sim.expect(100, 1, std::chrono::milliseconds(0))) << "no engine: no game starts";
  EXPECT_EQ(room->GetServiceStatus(), ServiceStatus_ServiceIng) << "the room stays without a game";
}

TEST_F(GameCatalogRoom, TheGameRoleRefusesALogOnForAnotherKind) {
  server.wKindID = 208;
  zg::sim::InstallGameRole(sim, script, game);
  ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, nullptr));
  ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFailure"));
  EXPECT_FALSE(sink.log.Has("OnGameLogonFinish"));
}

}  // namespace
