// The baccarat engine over loopback: a room of kind 122 on the stand-in room server, the
// real room sink making the engine from the catalog, and the engine's notices recorded
// as they are posted. Records pass to the view whole, whatever their size; the view's
// requests reach the server byte for byte.
#include "games/baccarat/CoBaccaratEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/lib/GameCatalogRows.h"
#include "config/AppContext.h"
#include "games/baccarat/CoBaccaratCatalog.h"
#include "games/baccarat/CoBaccaratNotices.h"
#include "games/baccarat/CoBaccaratRecords.h"
#include "games/baccarat/CoBaccaratVerdict.h"
#include "games/common/StandInGameSink.h"
#include "games/baccarat/CoBaccaratView.h"
#include "kernel/RoomMessages.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/AudioEngine.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/UiFixture.h"
#include "tools/platform-sim/BaccaratDealer.h"
#include "tools/platform-sim/BaccaratRecords.h"
#include "tools/platform-sim/GameRole.h"
#include "ui/Sound.h"

namespace {

namespace cn = cobaccarat_notice;
using testsupport::kRoomWait;
using testsupport::Posted;
using zg::sim::Bytes;

// Builds the string from the iterator range, so zero bytes inside a record survive and the result
// compares byte for byte, length included, with the data of a posted notice.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs the engine behind a real GameRoom: the simulated server sends records, the room's sink
// turns them into notices, and the recorder keeps those for the tests to wait on. The constructor
// only prepares the pieces; the connection is made in Play(), which the tests call first.
class CoBaccaratRoom : public testsupport::RoomFixture {
 protected:
  CoBaccaratRoom() : game(zg::sim::kBaccaratKind) {
    engine::declareUiThread();
    // The hook goes in before the room exists, so notices posted during logon are recorded too.
    zg::appContext().postNotice = notices.hook();
    // The catalog is a process-wide singleton, so rows left by another test are dropped before the
    // one baccarat row is added; the room finds its engine through that row.
    GameCatalog::instance().Clear();
    EXPECT_TRUE(GameCatalog::instance().Add(CoBaccaratCatalogRow()));
    server.wKindID = zg::sim::kBaccaratKind;
    zg::sim::BaccaratPlayScene betting;
    betting.status = NS_CoBaccarat::GAME_STATUS_BET;
    // A single bet of 500 on area 2 with the others zero: a scene read at a wrong offset would not
    // show 500 at index 2.
    betting.myBets = {0, 0, 500, 0, 0, 0, 0, 0};
    script.gameStatus = NS_CoBaccarat::GAME_STATUS_BET;
    script.scene = zg::sim::BuildBaccaratPlayScene(betting);
    // The base fixture gives up its room item and GameRoom is built around it; the raw pointer
    // stays here for direct calls.
    client = room.release();
    gameRoom = std::make_unique<GameRoom>(client);
  }
  // The client is closed while gameRoom still exists, and only then is the room dropped. The
  // context is reset last: its hook leads to the recorder, a member that is destroyed as soon as
  // this body ends.
  ~CoBaccaratRoom() override {
    client->CloseGameRoom();
    gameRoom.reset();
    GameCatalog::instance().Clear();
    zg::appContext() = zg::AppContext();
  }

  // Logs on to a kind-122 room, sits down and starts the client as the game scene does.
  void Play() {
    // The role is installed before the logon so that the server can answer it. Scene and game
    // status come from the script filled in by the constructor, so a test wanting another scene
    // must change the script before calling Play().
    zg::sim::InstallGameRole(sim, script, game);
    ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
    ASSERT_TRUE(notices.waitCount(notice::kGameRoom, 0, 1));
    // The sink is fetched after the room's first notice. The cast also checks that the catalog row
    // led to the baccarat engine and not to another sink.
    engine = dynamic_cast<CoBaccaratEngine*>(gameRoom->GetGameSink());
    ASSERT_NE(engine, nullptr) << "kind 122 gives the baccarat engine";
    ASSERT_EQ(gameRoom->PerformSitDownAction(0, 2, ""), 1);
    ASSERT_TRUE(notices.waitCount(notice::kGameRoom, static_cast<int>(notice::GameRoom::kKernelReady), 1))
        << "the kernel is bound";
    ASSERT_TRUE(client->StartClientFinish());
    // Waiting for the scene here means a test body starts with one scene notice already recorded,
    // and what it sends afterwards comes behind it.
    ASSERT_TRUE(notices.waitCount(cn::kSceneMessage, NS_CoBaccarat::GAME_STATUS_BET, 1));
  }

  std::vector<Posted> Named(const char* name) const { return notices.named(name); }

  testsupport::PostRecorder notices;
  zg::sim::GameScript game;
  GameServerItem* client = nullptr;
  std::unique_ptr<GameRoom> gameRoom;
  // Null until Play() has run. The pointer is borrowed from the room's sink and is not deleted
  // here.
  CoBaccaratEngine* engine = nullptr;
};

TEST_F(CoBaccaratRoom, AKind122RoomHandsTheClientTheBaccaratEngineAndItsSceneArrivesWhole) {
  Play();
  EXPECT_EQ(engine->GetGameVersion(), 0x07010100u);
  EXPECT_EQ(engine->GetChairCount(), 2);
  EXPECT_TRUE(engine->GetAllowLookon());
  const std::vector<Posted> scenes = Named(cn::kSceneMessage);
  ASSERT_EQ(scenes.size(), 1u);
  // The notice type carries the game status, 100 while betting, and the data carries the record.
  // The view needs both, because the status decides how the bytes are decoded.
  EXPECT_EQ(scenes[0].type, 100);
  EXPECT_EQ(scenes[0].value, 0);
  EXPECT_EQ(scenes[0].data, Text(script.scene));
  NS_CoBaccarat::Scene scene;
  const std::string& data = scenes[0].data;
  ASSERT_TRUE(NS_CoBaccarat::DecodeScene(static_cast<BYTE>(scenes[0].type), data.data(), data.size(), scene));
  // The unary plus turns the field into a temporary value, so EXPECT_EQ binds its reference to
  // that and not to a field that may lie unaligned inside the wire record.
  EXPECT_EQ(+scene.play.lMeBet[2], 500) << "what the view reads of it";
}

TEST_F(CoBaccaratRoom, EveryGameRecordReachesTheViewWithItsExactBytes) {
  Play();
  zg::sim::BaccaratShoe shoe(122);
  // Good records are mixed with ones AcceptsGameMessage refuses: subs 105 and 110, and a history
  // of 7 bytes, which is no multiple of 5. Empty bodies are included as well. All must come
  // through, so a size or sub check added to the engine would fail here.
  const std::vector<std::pair<WORD, Bytes>> sent = {
      {NS_CoBaccarat::SUB_S_GAME_FREE, zg::sim::BuildBaccaratGameFree(5)},
      {NS_CoBaccarat::SUB_S_GAME_START, zg::sim::BuildBaccaratGameStart({15, 1, 100000, 20000, 0, 0})},
      {NS_CoBaccarat::SUB_S_PLACE_JETTON, zg::sim::BuildBaccaratPlaceBet(1, 2, 300)},
      {NS_CoBaccarat::SUB_S_GAME_END, zg::sim::BuildBaccaratGameEnd(zg::sim::DealBaccarat(shoe))},
      {NS_CoBaccarat::SUB_S_APPLY_BANKER, Bytes{1, 2, 3}},
      {NS_CoBaccarat::SUB_S_CHANGE_BANKER, Bytes{}},
      {105, Bytes{7}},
      {NS_CoBaccarat::SUB_S_SEND_RECORD, Bytes{}},
      {NS_CoBaccarat::SUB_S_SEND_RECORD, zg::sim::BuildBaccaratGameRecords({{3, 0, 1, 8, 2}, {0, 0, 0, 4, 6}})},
      {NS_CoBaccarat::SUB_S_SEND_RECORD, Bytes(7, 1)},
      {NS_CoBaccarat::SUB_S_PLACE_JETTON_FAIL, zg::sim::BuildBaccaratPlaceBetFail(2, 8, 100)},
      {NS_CoBaccarat::SUB_S_CANCEL_BANKER, Bytes(4, 4)},
      {NS_CoBaccarat::SUB_S_REQUEST_RESULT, zg::sim::BuildBaccaratRequestResult()},
      {110, Bytes{}},
      {NS_CoBaccarat::SUB_S_CANCEL_JETTON, zg::sim::BuildBaccaratCancelBet(1, {0, 0, 300, 0, 0, 0, 0, 0})},
      {NS_CoBaccarat::SUB_S_NEW_SHOE, Bytes{}},
  };
  for (const auto& [sub, body] : sent) ASSERT_TRUE(sim.send(200, sub, body));
  // Counts the notices by name and not by type, since the history sub appears three times in the
  // list.
  ASSERT_TRUE(notices.waitFor([&](const std::vector<Posted>&) { return Named(cn::kGameMessage).size() >= sent.size(); },
                              kRoomWait));
  const std::vector<Posted> got = Named(cn::kGameMessage);
  ASSERT_EQ(got.size(), sent.size());
  // Compares by index, so the order of arrival is checked along with sub and bytes.
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(got[i].type, sent[i].first) << "record " << i;
    EXPECT_EQ(got[i].value, 0) << "record " << i;
    EXPECT_EQ(got[i].data, Text(sent[i].second)) << "record " << i << " (sub " << sent[i].first << ")";
  }
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_ServiceIng)
      << "a record the view refuses does not close the room: the engine takes every record";
}

// Hands from the stand-in dealer, one of each count pair, as the table's game ends: the
// view reads the cards and the verdict the dealer dealt.
TEST_F(CoBaccaratRoom, DealtHandsOfEveryCountPairReachTheViewAsDealt) {
  Play();
  zg::sim::BaccaratShoe shoe(8);
  std::map<std::pair<int, int>, zg::sim::BaccaratDeal> deals;
  // Keyed by player count and banker count. emplace keeps the first deal of a pair and ignores
  // later ones, and the limit of 400 hands ends the loop even if a pair never turns up; the size
  // check below then fails.
  for (int hand = 0; hand < 400 && deals.size() < 4; ++hand) {
    const zg::sim::BaccaratDeal deal = zg::sim::DealBaccarat(shoe);
    deals.emplace(std::make_pair(deal.hands.count[0], deal.hands.count[1]), deal);
  }
  ASSERT_EQ(deals.size(), 4u);
  for (const auto& [counts, deal] : deals)
    ASSERT_TRUE(sim.send(200, NS_CoBaccarat::SUB_S_GAME_END, zg::sim::BuildBaccaratGameEnd(deal)));
  ASSERT_TRUE(notices.waitCount(cn::kGameMessage, NS_CoBaccarat::SUB_S_GAME_END, 4, kRoomWait));
  const std::vector<Posted> ends = notices.named(cn::kGameMessage, NS_CoBaccarat::SUB_S_GAME_END);
  // The map iterates in key order, 2-2, 2-3, 3-2, 3-3, both when sending and here, so the nth
  // notice belongs to the nth deal.
  auto deal = deals.begin();
  for (const Posted& end : ends) {
    NS_CoBaccarat::CMD_S_GameEnd record{};
    ASSERT_TRUE(NS_CoBaccarat::Decode(end.data.data(), end.data.size(), record));
    // Counts and cards are copied into plain arrays, the form setRecordValue takes, instead of
    // pointing into the wire record.
    const BYTE counts[2] = {record.cbCardCount[0], record.cbCardCount[1]};
    EXPECT_EQ(std::make_pair(int{counts[0]}, int{counts[1]}), deal->first);
    BYTE cards[2][3];
    for (int h = 0; h < 2; ++h)
      for (int i = 0; i < 3; ++i) cards[h][i] = record.cbTableCardArray[h][i];
    const tagClientGameRecord hand = setRecordValue(counts, cards, +record.lMeTotalScore);
    EXPECT_EQ(hand.cbPlayerPoints, deal->second.playerPoints);
    EXPECT_EQ(hand.cbBankerPoints, deal->second.bankerPoints);
    ++deal;
  }
}

TEST_F(CoBaccaratRoom, BetsAndWithdrawalsGoOutByteForByte) {
  Play();
  EXPECT_EQ(engine->PlaceJetton(6, 1000), 0);
  auto bet = sim.expect(200, NS_CoBaccarat::SUB_C_PLACE_JETTON, kRoomWait);
  ASSERT_TRUE(bet);
  // One byte of area, then the amount as eight bytes, low byte first: 1000 is 0x3E8, so E8 03 and
  // six zeros, nine bytes in all.
  EXPECT_EQ(bet->body, (Bytes{0x06, 0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(engine->PlaceJetton(2, -1), 0) << "no check of its own: the view checks the chip";
  bet = sim.expect(200, NS_CoBaccarat::SUB_C_PLACE_JETTON, kRoomWait);
  ASSERT_TRUE(bet);
  const auto parsed = zg::sim::ParseBaccaratPlaceBet(bet->body);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->area, 2);
  EXPECT_EQ(parsed->amount, -1);
  EXPECT_EQ(engine->CancelJetton(), 0);
  auto cancel = sim.expect(200, NS_CoBaccarat::SUB_C_CANCEL_JETTON, kRoomWait);
  ASSERT_TRUE(cancel);
  // The parser takes eight zero bytes; a ninth byte or a set byte makes it refuse, as the record
  // tests check.
  EXPECT_TRUE(zg::sim::ParseBaccaratCancelBet(cancel->body));
  EXPECT_TRUE(engine->SendUserReady(nullptr, 0));
  // The ready travels under the frame's main command, not under 200 like the bet and the
  // withdrawal.
  auto ready = sim.expect(MDM_GF_FRAME, SUB_GF_USER_READY, kRoomWait);
  ASSERT_TRUE(ready);
  EXPECT_TRUE(ready->body.empty()) << "the ready goes without data";
}

TEST_F(CoBaccaratRoom, UsersAtTheTableReachTheViewByChairAndMyOwnLeavePostsNothing) {
  Play();
  sim.send(3, 102, zg::sim::BuildUserStatus(30003, 0, 3, 2));
  // waitCount matches name and type but not the value, so a predicate looks for chair 3 itself;
  // another user's update of type 0 would not satisfy it.
  ASSERT_TRUE(notices.waitFor([&](const std::vector<Posted>&) {
    for (const Posted& p : Named(cn::kUpdateTable))
      if (p.type == 0 && p.value == 3) return true;
    return false;
  }));
  sim.send(3, 101, zg::sim::BuildUserScore(30003, 1, 4242));
  ASSERT_TRUE(notices.waitCount(cn::kUpdateScore, 3, 1));
  EXPECT_EQ(notices.named(cn::kUpdateScore, 3)[0].value, 30003) << "type = chair, value = user id";
  EXPECT_TRUE(notices.named(cn::kUpdateScore, 3)[0].data.empty());
  // The record names table and chair 0xFFFF, yet the notice must still say chair 3, the seat the
  // user held before leaving.
  sim.send(3, 102, zg::sim::BuildUserStatus(30003, 0xFFFF, 0xFFFF, 0));
  ASSERT_TRUE(notices.waitCount(cn::kUpdateTable, 1, 1));
  const Posted leave = notices.named(cn::kUpdateTable, 1)[0];
  EXPECT_EQ(leave.value, 3);
  EXPECT_TRUE(leave.data.empty());

  // A leave of the local user (the logged-on id) reaches nothing; another user's does.
  tagUserInfo own{};
  own.dwUserID = testsupport::kLogonUserID;
  // The local leave, from chair 2, is called before the other user's. If it posted anything, the
  // list below would read 3, 2, 1 instead of 3, 1.
  engine->OnEventUserLeave(&own, 2, false);
  tagUserInfo other{};
  other.dwUserID = 20002;
  engine->OnEventUserLeave(&other, 1, false);
  ASSERT_TRUE(notices.waitCount(cn::kUpdateTable, 1, 2));
  std::vector<long long> left;
  for (const Posted& p : notices.named(cn::kUpdateTable, 1)) left.push_back(p.value);
  EXPECT_EQ(left, (std::vector<long long>{3, 1}));
}

TEST_F(CoBaccaratRoom, ASystemMessageArrivesAsUtf8CutToItsBufferAndTerminated) {
  Play();
  sim.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, zg::sim::BuildFrameSystemMessage(3, u"牌靴已换"));
  const std::u16string longText(4000, u'a');
  sim.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, zg::sim::BuildFrameSystemMessage(2, longText));
  // Three bytes a character: the cut falls between characters, never inside one.
  const std::u16string wide(1100, u'牌');
  sim.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, zg::sim::BuildFrameSystemMessage(1, wide));
  ASSERT_TRUE(notices.waitCount(cn::kSystemMessage, cn::kSystemMessageType, 3));
  const std::vector<Posted> got = Named(cn::kSystemMessage);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].value, 3) << "value = the message type";
  // The terminating zero is part of the notice's data, so it is appended here; four characters
  // give 12 bytes plus one.
  EXPECT_EQ(got[0].data, std::string("牌靴已换") + '\0');
  EXPECT_EQ(got[1].value, 2);
  ASSERT_EQ(got[1].data.size(), 3168u);
  EXPECT_EQ(got[1].data, std::string(3167, 'a') + '\0');
  std::string cut;
  // 3167 bytes hold 1055 whole characters, 3165 bytes, with two bytes left unused.
  for (int i = 0; i < 3165 / 3; ++i) cut += "牌";
  EXPECT_EQ(got[2].data, cut + '\0');
}

TEST(CoBaccaratEngine, TheCompositionRootListsKind122WithTheBaccaratEngine) {
  GameCatalog catalog;
  FillGameCatalog(catalog);
  IGameEngine* made = catalog.CreateEngine(122);
  EXPECT_NE(dynamic_cast<CoBaccaratEngine*>(made), nullptr);
  ASSERT_NE(made, nullptr);
  // The catalog hands out a bare engine with no room to own it, so the test releases it itself.
  made->Release();
  const auto row = catalog.Find(122);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->folder, "122/");
  EXPECT_TRUE(row->createScene) << "the shared game scene";
  // The view maker is static; clearing it keeps it from carrying over into later tests.
  StandInGameSink::setViewMaker(nullptr);
}

TEST(CoBaccaratEngine, LeavingTheTableBringsBackTheLobbysMusicIfATunePlayed) {
  // A fresh audio engine, so music from an earlier test cannot pass for a tune of this table.
  engine::AudioEngine::destroyInstance();
  {
    CoBaccaratEngine engine;
    engine.CloseGameView();
    EXPECT_FALSE(engine::AudioEngine::instance()->isBackgroundMusicPlaying()) << "no tune: none started";
  }
  // Started straight on the audio engine before the baccarat engine exists: CloseGameView goes by
  // what is playing, not by what this engine started.
  engine::AudioEngine::instance()->playBackgroundMusic("122/sounds/bg.mp3", true);
  CoBaccaratEngine engine;
  engine.CloseGameView();
  EXPECT_EQ(engine.GetGameView(), nullptr);
  EXPECT_EQ(engine::AudioEngine::instance()->backgroundMusicFile(), Sound::getInstance()->getMusic(MUSIC_LOBBY));
  EXPECT_TRUE(engine::AudioEngine::instance()->isBackgroundMusicPlaying());
  engine::AudioEngine::destroyInstance();
  Sound::freeInstance();
}

class CoBaccaratEngineView : public testsupport::UiFixture {};

TEST_F(CoBaccaratEngineView, TheViewIsMadeOnceAndForgottenWhenTheTableCloses) {
  CoBaccaratEngine engine;
  EXPECT_EQ(engine.GetGameView(), nullptr);
  void* view = engine.InitGameView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(engine.InitGameView(), view);
  EXPECT_EQ(engine.GetGameView(), view);
  // A void pointer keeps no type, so it goes back to engine::Node first, and the dynamic_cast then
  // finds the real class from there.
  auto* table = dynamic_cast<::CoBaccaratView*>(static_cast<engine::Node*>(view));
  ASSERT_NE(table, nullptr) << "the table's own view";
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(table);
  runScene(scene);
  // Release and close are both checked to forget the view: after the release InitGameView must
  // make one again, and that second view is then dropped by CloseGameView.
  engine.ReleaseGameView();
  EXPECT_EQ(engine.GetGameView(), nullptr);
  EXPECT_NE(engine.InitGameView(), nullptr) << "a new view after the old one was let go";
  scene->addChild(static_cast<engine::Node*>(engine.GetGameView()));
  engine.CloseGameView();
  EXPECT_EQ(engine.GetGameView(), nullptr);
}

}  // namespace
