// The game catalog: a game is its folder and its one row. The test-only stand-in game is
// registered through the catalog alone; the room makes its engine for its kind, and the
// engine hears what the stand-in server's game role scripts for that kind.
#include "app/GameCatalog.h"

#include <gtest/gtest.h>

#include "app/GameRoom.h"
#include "app/GameRoomNotices.h"
#include "config/AppContext.h"
#include "tests/support/NoticeRecorder.h"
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
  // Kind 0 is refused although the rest of the row is good.
  noKind.wKindID = 0;
  EXPECT_FALSE(catalog.Add(noKind));
  GameCatalogRow noEngine = standin::Row();
  // The kind is changed as well, so the refusal can come from the missing engine maker alone and
  // not from a kind already listed.
  noEngine.wKindID = 7;
  noEngine.createEngine = nullptr;
  EXPECT_FALSE(catalog.Add(noEngine));
  // The three refused rows leave no trace in the list.
  EXPECT_EQ(catalog.Kinds(), std::vector<WORD>{standin::kKindID});

  const auto row = catalog.Find(standin::kKindID);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->folder, "standin/");
  EXPECT_EQ(row->iconKeys, std::vector<std::string>{"standin_icon"});
  EXPECT_EQ(row->music, "standin/bg.mp3");
  EXPECT_FALSE(row->createScene) << "the shared game scene";
  // For a kind without a row Find gives an empty result and CreateEngine a null pointer, so the
  // caller has to check before using either.
  EXPECT_FALSE(catalog.Find(208));
  EXPECT_EQ(catalog.CreateEngine(208), nullptr);

  IGameEngine* engine = catalog.CreateEngine(standin::kKindID);
  ASSERT_NE(dynamic_cast<standin::StandInEngine*>(engine), nullptr);
  EXPECT_EQ(static_cast<CGameSink*>(dynamic_cast<standin::StandInEngine*>(engine))->GetChairCount(),
            standin::kChairCount);
  // The engine belongs to the caller that created it, who gives it back through Release and not
  // through delete.
  engine->Release();
  catalog.Clear();
  EXPECT_TRUE(catalog.Kinds().empty());
}

// The room sink made of the fixture's room client: the sink's notices are recorded.
class GameCatalogRoom : public testsupport::RoomFixture {
 protected:
  // The order matters: the notice hook and the catalog row have to be in place before the room
  // sink is made and enters a room. The script sends 100 with 1, 2, 3 at the start and answers
  // request 3 with 101 and 9, 8.
  GameCatalogRoom() : game(standin::kKindID) {
    engine::declareUiThread();
    zg::appContext().postNotice = notices.hook();
    GameCatalog::instance().Clear();
    EXPECT_TRUE(GameCatalog::instance().Add(standin::Row()));
    server.wKindID = standin::kKindID;
    game.onStart(100, Bytes{1, 2, 3}).after(3, 101, Bytes{9, 8});
    // The fixture gives up its room client here, and the GameRoom is made around it. The raw
    // pointer stays for the tests and is good while the room sink lives.
    client = room.release();
    gameRoom = std::make_unique<GameRoom>(client);
  }
  ~GameCatalogRoom() override {
    // The connection is closed while the client still exists, then the room sink goes, and then
    // the catalog and the context it worked with are reset. Both are shared by the whole program,
    // so a row or hook left behind would reach the next test.
    client->CloseGameRoom();
    gameRoom.reset();
    GameCatalog::instance().Clear();
    zg::appContext() = zg::AppContext();
  }

  // Logs on to the stand-in room of the game's kind through the room sink.
  void EnterRoom() {
    // The role has to be installed before InitGameRoom connects, or the log-on would find no game
    // to answer it. The notice with code 0 is the successful log-on; a refusal comes as code 1.
    zg::sim::InstallGameRole(sim, script, game);
    ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
    ASSERT_TRUE(notices.waitCount(roomnotice::kGameRoom, 0, 1));
  }

  testsupport::PostRecorder notices;
  zg::sim::GameScript game;
  GameServerItem* client = nullptr;
  std::unique_ptr<GameRoom> gameRoom;
};

TEST_F(GameCatalogRoom, TheRoomMakesTheEngineOfItsKindAndTheEngineHearsItsScriptedGame) {
  EnterRoom();
  auto* engine = dynamic_cast<standin::StandInEngine*>(gameRoom->GetGameSink());
  ASSERT_NE(engine, nullptr) << "the stand-in's kind gives the stand-in's engine";
  ASSERT_EQ(gameRoom->PerformSitDownAction(0, 2, ""), 1);
  ASSERT_TRUE(engine->log.WaitFor("OnInitClientKernel"));
  ASSERT_TRUE(client->StartClientFinish());
  ASSERT_TRUE(engine->log.WaitFor("OnEventGameMessage 100"));
  // The whole log is compared, so a call too many fails as well as a wrong order.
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
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_ServiceIng);
}

TEST_F(GameCatalogRoom, AKindTheCatalogLacksLeavesTheRoomWithoutAnEngine) {
  // The server entry and the script both change to 111, so the log-on itself succeeds and the
  // missing catalog row is the one thing that differs.
  server.wKindID = 111;
  game = zg::sim::GameScript(111);
  EnterRoom();
  EXPECT_EQ(gameRoom->GetGameSink(), nullptr);
  ASSERT_EQ(gameRoom->PerformSitDownAction(0, 2, ""), 1);
  // A marker after it on the same connection: once it is there, a game option would be too.
  ASSERT_TRUE(sim.expect(3, 3, kRoomWait));
  client->StartClientFinish();
  client->SendData(1, 99);
  ASSERT_TRUE(sim.expect(1, 99, kRoomWait));
  EXPECT_FALSE(sim.expect(100, 1, std::chrono::milliseconds(0))) << "no engine: no game starts";
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_ServiceIng) << "the room stays without a game";
}

TEST_F(GameCatalogRoom, TheGameRoleRefusesALogOnForAnotherKind) {
  server.wKindID = 208;
  zg::sim::InstallGameRole(sim, script, game);
  ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
  ASSERT_TRUE(notices.waitCount(roomnotice::kGameRoom, 1, 1));
  EXPECT_TRUE(notices.named(roomnotice::kGameRoom, 0).empty());
}

}  // namespace
