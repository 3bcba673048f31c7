// The BlackJack engine at a real room over loopback: the composition root's catalog makes
// it for kind 312, every record of the stand-in server reaches the table's notices whole,
// every request goes out byte for byte, and granted alms refresh the table and ask the
// plaza for the task progress. Its kernel defaults, view and music are checked alone.
#include "games/blackjack/BlackJackClientEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/lib/GameCatalogRows.h"
#include "config/AppContext.h"
#include "games/common/StandInGameSink.h"
#include "games/blackjack/BlackJackView.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/AudioEngine.h"
#include "tests/support/AppFixture.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/BlackJackRecords.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/Sound.h"

namespace {

namespace bj = zg::sim::blackjack;
using testsupport::kRoomWait;
using testsupport::Posted;
using zg::sim::Bytes;

// Notices hold their data as a string, so wire bytes are converted for comparison. Building from
// the iterator range keeps zero bytes, where a C string would stop at the first one.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class BlackJackTable : public testsupport::RoomFixture {
 protected:
  // The catalog, the director and the app context are shared by the whole process, so they are set
  // up before the room exists. The catalog is cleared first so that it holds only the rows filled
  // in here, and the notice hook is in place before any notice can be posted.
  BlackJackTable() {
    engine::declareUiThread();
    engine::Director::instance().reset();
    zg::appContext().postNotice = notices.hook();
    GameCatalog::instance().Clear();
    FillGameCatalog(GameCatalog::instance());
    server.wKindID = NS_BlackJack::kKindID;
    script.gameStatus = bj::kStatusBet;
    // Play() waits for this scene, and the first test compares its bytes with the first scene
    // notice.
    script.scene = bj::Build(bj::StatusBet{100, 20, {1, 2, 3, 4, 5}, {0, 0, 1, 0, 0}, {}, {}});
    client = room.release();
    gameRoom = std::make_unique<GameRoom>(client);
  }
  // The room is closed through client before gameRoom goes, and client is not used after that.
  // Resetting the app context drops the hook into notices, which as a member is destroyed only
  // after this body has run.
  ~BlackJackTable() override {
    client->CloseGameRoom();
    gameRoom.reset();
    mission.ReleaseSocket();
    GameCatalog::instance().Clear();
    StandInGameSink::setViewMaker(nullptr);
    zg::appContext() = zg::AppContext();
    engine::Director::instance().reset();
  }

  // Enters the kind-312 room, sits at chair 2 and starts the game; the room's first scene
  // has arrived when it returns.
  void Play() {
    zg::sim::InstallRoomRole(sim, script);
    // The kind id in server, set in the constructor, decides which engine the catalog makes.
    ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
    ASSERT_TRUE(notices.waitCount(notice::kGameRoom, static_cast<int>(notice::GameRoom::kLogonFinish), 1));
    // The sink is fetched only after the logon has finished. The dynamic_cast gives null for an
    // engine of another kind, which the next check turns into a failure.
    game = dynamic_cast<BlackJackClientEngine*>(gameRoom->GetGameSink());
    ASSERT_NE(game, nullptr) << "kind 312 gives the BlackJack engine";
    ASSERT_EQ(gameRoom->PerformSitDownAction(0, 2, ""), 1);
    // The kernel is there only once the seat has been taken, so this notice is awaited before
    // GetClientKernel() is checked and the game started.
    ASSERT_TRUE(notices.waitCount(notice::kGameRoom, static_cast<int>(notice::GameRoom::kKernelReady), 1));
    ASSERT_NE(game->GetClientKernel(), nullptr);
    ASSERT_TRUE(client->StartClientFinish());
    // Scene notices carry the game status as their type, so this waits for the bet scene the
    // script was given.
    ASSERT_TRUE(notices.waitCount(NS_BlackJack::kSceneMessage, bj::kStatusBet, 1));
  }

  void LogOnPlaza() {
    zg::sim::InstallPlazaRole(plazaSim, zg::sim::DefaultPlazaScript());
    // The sink is set before connecting so that the success callback awaited below has somewhere
    // to arrive.
    ASSERT_TRUE(mission.SetGamePlazaSink(&plazaSink));
    ASSERT_TRUE(mission.Connect("127.0.0.1", plazaSim.port()));
    ASSERT_TRUE(plazaSink.waitFor("OnGamePlazaSuccess", kRoomWait));
  }

  std::vector<Posted> GameMessages() const { return notices.named(NS_BlackJack::kGameMessage); }

  testsupport::PostRecorder notices;
  GameServerItem* client = nullptr;
  std::unique_ptr<GameRoom> gameRoom;
  // Borrowed from gameRoom and null until Play() has run; it must not be used after gameRoom is
  // reset.
  BlackJackClientEngine* game = nullptr;
  zg::sim::SimServer plazaSim{zg::sim::Role::kPlaza};
  testsupport::RecordingGamePlazaSink plazaSink;
  CMissionPlaza mission;
};

TEST_F(BlackJackTable, EveryServerRecordReachesTheTableWithItsExactBytes) {
  Play();
  EXPECT_EQ(game->GetChairCount(), 5);
  EXPECT_EQ(game->GetGameVersion(), 0x07000000u);
  const Posted first = notices.named(NS_BlackJack::kSceneMessage).at(0);
  EXPECT_EQ(first.data, Text(script.scene)) << "the room's scene, whole";

  bj::InitCard init;
  init.firstChair = 0xFFFF;
  bj::SendCard send;
  send.hands.chair = 2;
  // The rows range from empty bodies to full records, and kAddGold appears twice, so the results
  // are matched by position and not by sub command.
  const std::vector<std::pair<uint16_t, Bytes>> records = {
      {bj::kGameStart, bj::Build(bj::GameStart{100, 15, {1, 2, 3, 4, 5}}, 0x11)},
      {bj::kAddGoldFail, bj::BuildAddGoldFail(0x22)},
      {bj::kAddGold, bj::Build(bj::AddGold{2, 500})},
      {bj::kInitCard, bj::Build(init, 0x33)},
      {bj::kSurrender, bj::Build(bj::Surrender{1, 2, {}}, 0x44)},
      {bj::kDouble, bj::Build(bj::Double{}, 0x55)},
      {bj::kSendCard, bj::Build(send, 0x66)},
      {bj::kStopCard, bj::Build(bj::StopCard{2, 3, 3})},
      {bj::kCutCard, bj::Build(bj::CutCard{2, {}, 1}, 0x77)},
      {bj::kCutCardMark, Bytes{9, 9}},
      {bj::kInsurance, bj::Build(bj::Insurance{2, 1})},
      {bj::kRegister, bj::Build(bj::Register{2, 1})},
      {bj::kBankerLeft, Bytes{}},
      {bj::kPlayerExit, Bytes{2, 0, 1}},
      {bj::kGameEnd, bj::Build(bj::GameEnd{}, 0x88)},
      {bj::kApplyBanker, Bytes{1}},
      {bj::kChangeBanker, Bytes{}},
      {bj::kCancelBanker, Bytes{3, 4, 5}},
      {bj::kSysBanker, bj::Build(bj::SysBanker{1, {7}, 0, 7}, 0x99)},
      {bj::kNoBankerEnd, Bytes{}},
      {bj::kBankerLeftChip, Bytes{6}},
      {bj::kBankerConfirmBJ, Bytes{7, 7}},
      {bj::kUpdateUserScore, Bytes{}},
      // A record of the wrong size still reaches the table whole: the view drops it there.
      {bj::kAddGold, Bytes(9, 1)},
  };
  // Main command 200 carries the game records; the sub command comes back as the type of the
  // notice.
  for (const auto& [sub, body] : records) ASSERT_TRUE(sim.send(200, sub, body));
  ASSERT_TRUE(notices.waitFor([&](const std::vector<Posted>&) { return GameMessages().size() >= records.size(); }));
  const std::vector<Posted> seen = GameMessages();
  // The wait above accepts more notices than records, so the exact count is checked here. It also
  // keeps seen[i] in range in the loop.
  ASSERT_EQ(seen.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(seen[i].type, records[i].first) << i;
    EXPECT_EQ(seen[i].value, 0) << i;
    EXPECT_EQ(seen[i].data, Text(records[i].second)) << "sub " << records[i].first;
  }

  // The three scenes, each after its game status.
  const std::vector<std::pair<uint8_t, Bytes>> scenes = {
      {bj::kStatusFree, bj::Build(bj::StatusFree{10, 5, {}}, 0x12)},
      {bj::kStatusBet, bj::Build(bj::StatusBet{}, 0x34)},
      {bj::kStatusPlay, bj::Build(bj::StatusPlay{}, 0x56)},
  };
  // Under main command 100, sub 100 sets the game status and sub 101 brings the scene. The status
  // must go first, because the scene's notice is expected to carry it as its type.
  for (const auto& [status, body] : scenes) {
    ASSERT_TRUE(sim.send(100, 100, Bytes{status, 1}));
    ASSERT_TRUE(sim.send(100, 101, body));
  }
  // Only the last scene is awaited: the three travel in order over one connection, so the earlier
  // two have arrived by then.
  ASSERT_TRUE(notices.waitCount(NS_BlackJack::kSceneMessage, bj::kStatusPlay, 1));
  const std::vector<Posted> sceneNotices = notices.named(NS_BlackJack::kSceneMessage);
  // The extra one is the scene Play() already received, which is also why the loop below reads
  // from index 1 + i.
  ASSERT_EQ(sceneNotices.size(), 1 + scenes.size());
  for (size_t i = 0; i < scenes.size(); ++i) {
    EXPECT_EQ(sceneNotices[1 + i].type, scenes[i].first);
    EXPECT_EQ(sceneNotices[1 + i].data, Text(scenes[i].second)) << "status " << int(scenes[i].first);
  }
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_ServiceIng) << "no record closes the room";
}

TEST_F(BlackJackTable, EveryRequestGoesOutByteForByte) {
  Play();
  EXPECT_EQ(game->SendAddGold(2, 0x0102030405060708LL), 0);
  auto add = sim.expect(200, bj::kC_AddGold, kRoomWait);
  ASSERT_TRUE(add);
  // The body is 11 bytes: a leading 1, the chair in two bytes and the total in eight, low byte
  // first. As each byte of the total differs, a swapped or cut one would show.
  EXPECT_EQ(add->body, (Bytes{1, 2, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
  const auto request = bj::ParseRequest(bj::kC_AddGold, add->body);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->chair, 2);
  EXPECT_EQ(request->total, 0x0102030405060708LL);
  EXPECT_EQ(game->SendAddGold(2, 0), 0) << "the resend after a failure";
  add = sim.expect(200, bj::kC_AddGold, kRoomWait);
  ASSERT_TRUE(add);
  // A zero total still fills all eight bytes; the request does not get shorter.
  EXPECT_EQ(add->body, (Bytes{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  struct Case {
    uint16_t sub;
    Bytes body;
  };
  // Each body starts with chair 2 in two bytes. Surrender ends there, while the others add one
  // more byte: 1 for ask and insurance, 0 for the rest.
  const Case cases[] = {
      {bj::kC_Surrender, {2, 0}},     {bj::kC_Double, {2, 0, 0}},    {bj::kC_GetCard, {2, 0, 0}},
      {bj::kC_StopCard, {2, 0, 0}},   {bj::kC_CutCard, {2, 0, 0}},   {bj::kC_Ask, {2, 0, 1}},
      {bj::kC_Insurance, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game->SendOperate(c.sub, 2), 0) << c.sub;
    const auto sent = sim.expect(200, c.sub, kRoomWait);
    ASSERT_TRUE(sent) << c.sub;
    EXPECT_EQ(sent->body, c.body) << c.sub;
    EXPECT_TRUE(bj::ParseRequest(c.sub, sent->body)) << c.sub;
  }
  EXPECT_EQ(game->SendOperate(bj::kC_AddGold, 2), KERNEL_SEND_REFUSED) << "add gold is not an operation";
  EXPECT_EQ(game->SendOperate(9, 2), KERNEL_SEND_REFUSED);
  // A marker behind the refusals: had they sent anything, it would be there first.
  EXPECT_EQ(game->SendOperate(bj::kC_GetCard, 4), 0);
  // Taking the marker shows that everything sent before it has arrived. The two checks below can
  // therefore use the present moment as their deadline and look only at what is already there.
  ASSERT_TRUE(sim.expect(200, bj::kC_GetCard, kRoomWait));
  EXPECT_FALSE(sim.expect(200, 9, zg::sim::Clock::now()));
  EXPECT_FALSE(sim.expect(200, bj::kC_AddGold, zg::sim::Clock::now()));

  BYTE ignored[3] = {1, 2, 3};
  // Three bytes are passed in on purpose, so that an engine forwarding them would fail the
  // empty-body check.
  game->SendUserReady(ignored, sizeof(ignored));
  const auto ready = sim.expect(100, 2, kRoomWait);
  ASSERT_TRUE(ready);
  EXPECT_TRUE(ready->body.empty()) << "the ready carries nothing of what was passed";
}

TEST_F(BlackJackTable, GrantedAlmsRefreshTheTableAndAskThePlazaForTheTaskProgress) {
  // The plaza is logged on before the alms arrive, so the task query has a connection to go out
  // on.
  LogOnPlaza();
  Play();
  // A first byte of 0 means the alms were granted; the 1 sent further down means they were
  // refused.
  ASSERT_TRUE(sim.send(100, 9, Bytes{0}));
  ASSERT_TRUE(notices.waitCount(NS_BlackJack::kGameMessage, NS_BlackJack::SUB_S_UPDATE_USER_SCORE, 1));
  EXPECT_EQ(notices.named(NS_BlackJack::kGameMessage, NS_BlackJack::SUB_S_UPDATE_USER_SCORE).at(0).data, "");
  const auto query = plazaSim.expect(101, 104, kRoomWait);
  ASSERT_TRUE(query);
  // 0x11, 0x27, 0, 0 is 0x2711 with the low byte first, the user id 10001; 2, 0 is the task in two
  // bytes.
  EXPECT_EQ(query->body, (Bytes{0x11, 0x27, 0, 0, 2, 0})) << "the own user id and task 2";

  // Refused alms: neither. A marker behind each shows nothing came before it.
  ASSERT_TRUE(sim.send(100, 9, Bytes{1}));
  ASSERT_TRUE(sim.send(200, bj::kCutCardMark, Bytes{}));
  ASSERT_TRUE(notices.waitCount(NS_BlackJack::kGameMessage, bj::kCutCardMark, 1));
  EXPECT_EQ(notices.named(NS_BlackJack::kGameMessage, NS_BlackJack::SUB_S_UPDATE_USER_SCORE).size(), 1u);
  // This query is the marker on the plaza side. Once its 101/101 request is seen, a progress query
  // sent for the refused alms would already have arrived, so the last check need not wait.
  ASSERT_TRUE(mission.QueryTaskInfo(NS_BlackJack::kKindID));
  ASSERT_TRUE(plazaSim.expect(101, 101, kRoomWait));
  EXPECT_FALSE(plazaSim.expect(101, 104, zg::sim::Clock::now()));
}

// ---- the engine alone ----

class BlackJackEngineAlone : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    zg::appContext().postNotice = notices.hook();
    // The engine tells its own user from the others by this id, so the own record in the first
    // test below uses the same one.
    user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwUserID = testsupport::kLogonUserID; });
  }
  // Counts only table updates of type 0.
  size_t TableUpdates() const { return notices.named(NS_BlackJack::kUpdateTable, 0).size(); }

  testsupport::PostRecorder notices;
  CGlobalUserInfo user;
  // Declared last, so it is destroyed before the user data and the recorder it works with.
  BlackJackClientEngine game;
};

TEST_F(BlackJackEngineAlone, UsersUpdateTheTableButTheOwnUserLeaving) {
  tagUserInfo other{};
  other.dwUserID = 20002;
  tagUserInfo own{};
  own.dwUserID = testsupport::kLogonUserID;
  // One call each for entering, score and status gives the three updates expected below. The
  // status call uses the own user, which shows that only the own user's leaving is left out.
  game.OnEventUserEnter(&other, 1, false);
  game.OnEventUserScore(&other, 1, false);
  game.OnEventUserStatus(&own, 2, false);
  EXPECT_EQ(TableUpdates(), 3u);
  game.OnEventUserLeave(&own, 2, false);
  EXPECT_EQ(TableUpdates(), 3u) << "the own user leaving is the table closing";
  game.OnEventUserLeave(&other, 1, false);
  EXPECT_EQ(TableUpdates(), 4u);
  // Neither a member order change nor a table status redraws the table, so the count stays at 4.
  game.OnEventUserMemberOrder(&other, 1, false);
  game.OnEventTableStatus(1);
  EXPECT_EQ(TableUpdates(), 4u);
  EXPECT_TRUE(game.GetAllowLookon());
  EXPECT_TRUE(game.OnTimer(1, 2));
  EXPECT_TRUE(game.OnMessage(1, "x"));
  // Any result but 0 would do for refused alms; 3 shows that the refusal is not tied to the value
  // 1.
  EXPECT_TRUE(game.OnGetAlmsResult(3));
  EXPECT_TRUE(notices.named(NS_BlackJack::kGameMessage).empty()) << "refused alms post nothing";
}

TEST_F(BlackJackEngineAlone, TheViewIsMadeOnceAndClosingTurnsAGameTuneIntoTheLobbys) {
  void* view = game.InitGameView();
  ASSERT_NE(view, nullptr);
  // A second call hands back the existing view, so callers may ask again without making another
  // table.
  EXPECT_EQ(game.InitGameView(), view);
  EXPECT_EQ(game.GetGameView(), view);
  // A void pointer carries no type, so it is first cast to the engine::Node it was handed out as;
  // only then can dynamic_cast check for the real class.
  auto* table = dynamic_cast<BlackJackView*>(static_cast<engine::Node*>(view));
  ASSERT_NE(table, nullptr) << "the BlackJack table itself";
  EXPECT_TRUE(table->initDone());
  game.ReleaseGameView();
  EXPECT_EQ(game.GetGameView(), nullptr);

  engine::AudioEngine* audio = engine::AudioEngine::instance();
  audio->stopBackgroundMusic();
  // The view was already released above, so this also covers closing with no view left.
  game.CloseGameView();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "no tune: none is started";

  game.InitGameView();
  // A game tune must be playing at the moment of closing, because that is what makes
  // CloseGameView() start the lobby music.
  audio->playBackgroundMusic("blackjack/bg.mp3", true);
  game.CloseGameView();
  EXPECT_EQ(game.GetGameView(), nullptr);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->backgroundMusicFile(), Sound::getInstance()->getMusic(MUSIC_LOBBY));
  // The audio engine is one shared instance, so the tune is stopped here and does not play on into
  // later tests.
  audio->stopBackgroundMusic();
}

}  // namespace
