// The two-eight bar engine at a real room over loopback: every game and scene record
// reaches the view whole as its notice (a wrong size too: the view's decoder drops it,
// the room stays), the view's requests go out as their exact bytes, granted alms ask the
// plaza for task progress 2, users change the table except for the own leave, and a long
// system message arrives cut and terminated. Entering a kind-218 room through the game
// catalog gives the client this engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRoom.h"
#include "app/lib/GameCatalogRows.h"
#include "config/AppContext.h"
#include "games/ba28gang/Ba28GangClientEngine.h"
#include "games/ba28gang/Ba28GangNotices.h"
#include "games/ba28gang/Ba28GangRecords.h"
#include "games/ba28gang/Ba28GangView.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/AudioEngine.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/UiFixture.h"
#include "tools/platform-sim/Ba28GangRecords.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/Sound.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;
namespace sim = zg::sim;
namespace note = ba28gang::notice;

// Runs the game engine in three settings: in a real room against a simulated server, on its own
// with its callbacks called directly, and created by the game catalog on entering a room. In each
// setting a recorder hooked into the application context collects the notices the engine posts,
// and most checks read them back by name, type and data. The hook, the director and the catalog
// are shared by the whole process, so the fixtures set them up first and put them back afterwards.
// Network tests wait for a message that is known to come last before they claim that something did
// not happen.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class Ba28GangTable : public testsupport::RoomFixture {
 protected:
  void SetUp() override {
    engine::declareUiThread();
    engine::Director::instance().reset();
    // Hooked up before a room starts, so that the first scene notice is recorded too.
    zg::appContext().postNotice = notices.hook();
    sim::Ba28GangFreeScene free;
    free.timeLeave = 7;
    free.bankerChair = 1;
    freeScene = sim::BuildBa28GangFreeScene(free);
    script.gameStatus = ba28gang::GAME_STATUS_FREE;
    // The simulated room sends this as its scene, and the test keeps the same bytes for
    // comparison.
    script.scene = freeScene;
  }
  void TearDown() override {
    // The engine is a member of this class and is destroyed before the room in the base class, so
    // the room must let go of it first.
    room->SetClientKernelSink(nullptr);
    // Only tests that logged on have a plaza.
    if (plaza) plaza->ReleaseSocket();
    engine::Director::instance().reset();
    // Drops the hook into the recorder, which ends with this fixture.
    zg::appContext() = zg::AppContext();
  }
  // Sits at chair 2 of table 0 and starts the game: the scene comes as the room answers.
  void Play() {
    PlayWith(game);
    // Waiting for the scene means the game has started before a test sends or expects anything
    // else.
    ASSERT_TRUE(notices.waitCount(note::kSceneMessage, ba28gang::GAME_STATUS_FREE, 1));
  }
  void LogOnPlaza() {
    plaza = std::make_unique<CMissionPlaza>();
    // Constructing the plaza also publishes it through the static pointer, so code without a
    // reference to it can find it.
    ASSERT_EQ(CMissionPlaza::m_pMissionPlaza, plaza.get());
    sim::InstallPlazaRole(plazaSim, sim::DefaultPlazaScript());
    ASSERT_TRUE(plaza->SetGamePlazaSink(&plazaSink));
    ASSERT_TRUE(plaza->Connect("127.0.0.1", plazaSim.port()));
    // The connection completes in the background; without this wait a test could ask for something
    // before the logon is through.
    ASSERT_TRUE(plazaSink.waitFor("OnGamePlazaSuccess", kRoomWait));
  }
  std::vector<testsupport::Posted> Games(int sub) const { return notices.named(note::kGameMessage, sub); }

  testsupport::PostRecorder notices;
  Bytes freeScene;
  Ba28GangClientEngine game;
  sim::SimServer plazaSim{sim::Role::kPlaza};
  testsupport::RecordingGamePlazaSink plazaSink;
  // Declared last and so destroyed first, while the sink and the simulated server it uses still
  // exist.
  std::unique_ptr<CMissionPlaza> plaza;
};

TEST_F(Ba28GangTable, EveryRecordReachesTheViewWholeWhateverItsSize) {
  Play();
  const auto scene = notices.named(note::kSceneMessage);
  ASSERT_EQ(scene.size(), 1u);
  // The bytes are compared as a whole, so a scene that was cut or converted on the way would be
  // noticed.
  EXPECT_EQ(scene[0].data, Text(freeScene));

  sim::Ba28GangGameEnd end;
  end.hands = sim::DealBa28Gang(1).hands;
  // Pairs of sub command and body, with short and empty bodies mixed in; the engine has to pass
  // them on without judging their size.
  const struct {
    WORD sub;
    Bytes body;
  } records[] = {
      {99, sim::BuildBa28GangGameFree()},
      {100, sim::BuildBa28GangGameStart({})},
      {101, sim::BuildBa28GangPlaceJetton(1, 2, 1000)},
      {101, Bytes{1, 2, 3}},  // short: the view's decoder drops it
      {102, sim::BuildBa28GangGameEnd(end)},
      {103, sim::BuildBa28GangApplyBanker(1, 5)},
      {104, sim::BuildBa28GangChangeBanker(1, 5)},
      {106, sim::BuildBa28GangGameRecords({{1, 2, 3, 4}, {4, 4, 4, 4}})},
      {107, sim::BuildBa28GangPlaceJettonFail(2, 100)},
      {108, sim::BuildBa28GangCancelBanker(1)},
      {110, sim::BuildBa28GangCancelPlaceBet(2, {1, 2, 3})},
      {111, Bytes{9}},
      {112, Bytes()},
  };
  for (const auto& r : records) ASSERT_TRUE(sim.send(200, r.sub, r.body));
  // 112 is sent last and the connection keeps the order, so once it is here the records before it
  // are here too.
  ASSERT_TRUE(notices.waitCount(note::kGameMessage, 112, 1));
  // Type and data are kept together, so one comparison covers order, completeness and content.
  std::vector<std::pair<int, std::string>> seen;
  for (const auto& posted : notices.named(note::kGameMessage)) seen.push_back({posted.type, posted.data});
  std::vector<std::pair<int, std::string>> sent;
  for (const auto& r : records) sent.push_back({r.sub, Text(r.body)});
  EXPECT_EQ(seen, sent) << "in order, as received";
  // None of the odd sizes made the client leave the room.
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

// 113 is the engine's own notice of granted alms: from the server it is no record of the
// game, and the room refuses it as any unknown game sub.
TEST_F(Ba28GangTable, TheLocalAlmsTypeFromTheServerIsRefused) {
  Play();
  ASSERT_TRUE(sim.send(200, ba28gang::SUB_S_ALMS_GRANTED, Bytes()));
  // The refusal closes the connection, and that is the event to wait for; checking for the missing
  // notice straight away would prove nothing.
  ASSERT_TRUE(sink.log.WaitFor("OnEventTCPSocketShut"));
  EXPECT_EQ(sink.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 4"}));
  EXPECT_TRUE(Games(ba28gang::SUB_S_ALMS_GRANTED).empty());
}

TEST_F(Ba28GangTable, TheViewsRequestsGoOutAsTheirBytes) {
  Play();
  EXPECT_EQ(game.PlaceJetton(3, 1000), 0);
  auto bet = sim.expect(200, 1, kRoomWait);
  ASSERT_TRUE(bet);
  // Area 3 in one byte, then 1000 = 0x03E8 in eight bytes with the lowest first: E8 03 and six
  // zeros.
  EXPECT_EQ(bet->body, (Bytes{0x03, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
  // Read back with the simulator's own parser as well, so both sides agree on the layout.
  auto read = sim::ParseBa28GangPlaceJetton(bet->body);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->area, 3);
  EXPECT_EQ(read->amount, 1000);

  EXPECT_EQ(game.SendApplyBanker(), 0);
  EXPECT_EQ(game.SendCancelBanker(), 0);
  EXPECT_EQ(game.SendClearJetton(), 0);
  // Each reply is looked up by its command: 2 to apply, 3 to cancel, 6 to clear.
  auto apply = sim.expect(200, 2, kRoomWait);
  auto cancel = sim.expect(200, 3, kRoomWait);
  auto clear = sim.expect(200, 6, kRoomWait);
  ASSERT_TRUE(apply && cancel && clear);
  EXPECT_TRUE(apply->body.empty());
  EXPECT_TRUE(cancel->body.empty());
  EXPECT_TRUE(sim::IsBa28GangClearJetton(clear->body));

  // Takes data and a size like a general send, but the message goes out empty, so the null pointer
  // with size 77 is not read.
  EXPECT_TRUE(game.SendUserReady(nullptr, 77));
  auto ready = sim.expect(100, 2, kRoomWait);
  ASSERT_TRUE(ready);
  EXPECT_TRUE(ready->body.empty()) << "whatever was passed";
}

// Alms granted (0): the plaza is asked for task 2's progress and the view hears 113 with
// no data; any other result does neither. The bank request after them is the marker:
// once it has arrived, every query sent before it has arrived too.
TEST_F(Ba28GangTable, GrantedAlmsAskThePlazaForTaskProgressTwo) {
  // The plaza must be logged on before the alms result arrives, or the query would have nowhere to
  // go.
  LogOnPlaza();
  Play();
  // The refused result goes first, so the notice for the granted one also shows that the refused
  // one has been handled.
  ASSERT_TRUE(sim.send(100, 9, Bytes{1}));
  ASSERT_TRUE(sim.send(100, 9, Bytes{0}));
  ASSERT_TRUE(notices.waitCount(note::kGameMessage, ba28gang::SUB_S_ALMS_GRANTED, 1));
  auto query = plazaSim.expect(101, 104, kRoomWait);
  ASSERT_TRUE(query);
  // User 10001 is 0x2711, sent lowest byte first as 11 27 00 00, followed by the task as the two
  // bytes 02 00.
  EXPECT_EQ(query->body, (Bytes{0x11, 0x27, 0, 0, 2, 0})) << "the own user id, then task 2";
  ASSERT_TRUE(plaza->QueryInsureInfo());
  ASSERT_TRUE(plazaSim.expect(3, 404, kRoomWait));
  // A deadline of now looks only at what has arrived; the first query was already taken above, so
  // a second one would have to come from alms 1.
  EXPECT_FALSE(plazaSim.expect(101, 104, std::chrono::steady_clock::now())) << "alms 1 asked nothing";

  const auto granted = Games(ba28gang::SUB_S_ALMS_GRANTED);
  ASSERT_EQ(granted.size(), 1u) << "alms 1 posted nothing";
  EXPECT_TRUE(granted[0].data.empty());
}

// ---- the engine alone: user events and system messages ----

class Ba28GangEngine : public ::testing::Test {
 protected:
  // No room and no server here: the tests call the engine's callbacks themselves and read what it
  // posts.
  Ba28GangEngine() {
    engine::declareUiThread();
    engine::Director::instance().reset();
    zg::appContext().postNotice = notices.hook();
    // Makes 10001 the own user, the id the leave test uses to tell itself from others.
    own.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwUserID = 10001; });
  }
  ~Ba28GangEngine() override {
    engine::Director::instance().reset();
    // The recorder is still alive at this point, since members end after the destructor's body.
    zg::appContext() = zg::AppContext();
  }
  static tagUserInfo User(DWORD id) {
    tagUserInfo info{};
    info.dwUserID = id;
    return info;
  }

  // Registers itself as the current user info while it lives, which the test of user events checks
  // first.
  CGlobalUserInfo own;
  testsupport::PostRecorder notices;
  Ba28GangClientEngine game;
};

TEST_F(Ba28GangEngine, WithoutAKernelNothingIsSent) {
  // Refusal is reported in the result and nothing breaks, unlike the 0 returned while a room is
  // connected.
  EXPECT_EQ(game.PlaceJetton(1, 100), KERNEL_SEND_REFUSED);
  EXPECT_EQ(game.SendApplyBanker(), KERNEL_SEND_REFUSED);
  EXPECT_EQ(game.SendClearJetton(), KERNEL_SEND_REFUSED);
  EXPECT_FALSE(game.SendUserReady(nullptr, 0));
  EXPECT_EQ(game.GetGameVersion(), 0x07010100u);
  EXPECT_EQ(game.GetChairCount(), 2);
  EXPECT_TRUE(game.GetAllowLookon());
  // There is no view until one is asked for through InitGameView.
  EXPECT_EQ(game.GetGameView(), nullptr);
}

TEST_F(Ba28GangEngine, UsersChangeTheTableExceptForTheOwnLeave) {
  // If another object were registered, the engine would compare against the wrong id and the own
  // leave would look like anyone else's.
  ASSERT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, &own);
  tagUserInfo other = User(20002), me = User(10001);
  game.OnEventUserEnter(&other, 1, false);
  game.OnEventUserScore(&other, 1, false);
  game.OnEventUserStatus(&me, 2, false);
  game.OnEventUserLeave(&me, 2, false);
  // Enter, score and the own status change make three; the own leave adds none.
  EXPECT_EQ(notices.named(note::kUpdateTable).size(), 3u) << "my own leave posts nothing";
  game.OnEventUserLeave(&other, 1, false);
  game.OnEventUserMemberOrder(&other, 1, false);
  const auto updates = notices.named(note::kUpdateTable);
  ASSERT_EQ(updates.size(), 4u) << "another user's leave does; a member order does not";
  // An update carries no details: the same type, value 0 and no data whichever event caused it.
  for (const auto& u : updates) {
    EXPECT_EQ(u.type, note::kUpdateTableType);
    EXPECT_EQ(u.value, 0);
    EXPECT_TRUE(u.data.empty());
  }
}

TEST_F(Ba28GangEngine, ASystemMessageIsCutToItsBufferAndTerminated) {
  struct Case {
    std::u16string text;
    std::string expected;
  };
  const std::u16string ascii(4000, u'a');
  // 1100 characters make 3300 bytes, more than the buffer holds, so the cut falls inside the text.
  const std::u16string wide(1100, u'\x4F60');  // three UTF-8 bytes each
  std::string wideCut;
  // 3167 bytes are left for text; 1055 characters take 3165, and the remaining two bytes are too
  // few for another, so they are not used.
  for (int i = 0; i < 1055; ++i) wideCut += "\xE4\xBD\xA0";
  // 3167 letters fit exactly and 4000 are cut to that same length, which pins the limit from both
  // sides; an empty text still posts its terminator.
  const Case cases[] = {
      {u"hello", std::string("hello") + '\0'},
      {std::u16string(3167, u'b'), std::string(3167, 'b') + '\0'},
      {ascii, std::string(3167, 'a') + '\0'},  // 3168 bytes with the terminator
      {wide, wideCut + '\0'},                  // no character split
      {u"", std::string(1, '\0')},
  };
  // Counts up by one per case, so it is both the type passed in and the number of notices expected
  // so far.
  WORD type = 1;
  for (const Case& c : cases) {
    EXPECT_TRUE(game.OnSystemMessage(type, c.text.c_str()));
    const auto posted = notices.named(note::kSystemMessage);
    ASSERT_EQ(posted.size(), type);
    EXPECT_EQ(posted.back().type, note::kSystemMessageType);
    EXPECT_EQ(posted.back().value, type);
    // The expected strings end in a zero byte that is part of the data, so a missing terminator
    // fails here too.
    EXPECT_EQ(posted.back().data, c.expected) << "case " << type;
    EXPECT_LE(posted.back().data.size(), note::kSystemTextSize);
    ++type;
  }
}

TEST_F(Ba28GangEngine, AlmsRefusedPostNothingAndOtherKernelCallsAreQuiet) {
  // Any result but 0 is a refusal, up to the largest a byte can hold.
  for (BYTE result : {1, 2, 255}) EXPECT_TRUE(game.OnGetAlmsResult(result));
  EXPECT_TRUE(game.OnGetAlmsResult(0)) << "no plaza: the notice still goes";
  EXPECT_EQ(notices.named(note::kGameMessage).size(), 1u);
  EXPECT_TRUE(game.AddGameTableMessage(u"x", 1));
  EXPECT_TRUE(game.OnEventMatchMessage(1, nullptr, 0));
  EXPECT_TRUE(game.OnTimer(1, 2));
  EXPECT_TRUE(game.OnEventGameClockKill(3));
  EXPECT_TRUE(game.OnEventLookonMode(nullptr, 0));
  game.OnEventTableStatus(1);
  game.ResetGameFrame();
  // Counts notices of every name: after all these calls there is still just the one for the
  // granted alms.
  EXPECT_EQ(notices.posts().size(), 1u);
}

TEST_F(Ba28GangEngine, ASceneIsPassedOnWithItsStatus) {
  sim::Ba28GangPlayScene play;
  play.status = 101;
  play.hands = sim::DealBa28Gang(2).hands;
  Bytes body = sim::BuildBa28GangPlayScene(play);
  // The engine is called just as a room would call it, with the status, the raw bytes and their
  // length.
  EXPECT_TRUE(game.OnEventSceneMessage(101, false, body.data(), static_cast<WORD>(body.size())));
  // The status becomes the type of the notice, so the view can tell which scene layout it has been
  // given.
  const auto scenes = notices.named(note::kSceneMessage, 101);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].data, Text(body));
}

// The engine shows the table view, made once; leaving forgets it and, when a tune plays,
// gives the lobby its music back.
TEST_F(Ba28GangEngine, TheViewIsMadeOnceAndLeavingBringsBackTheLobbyMusic) {
  // Audio is shared by the process, so a tune left from another test would spoil the check for
  // silence below.
  engine::AudioEngine::instance()->reset();
  // Building the view needs the game's real assets.
  engine::FileUtils::instance()->setAssetRoot(testsupport::assetsFolder());
  void* view = game.InitGameView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(game.InitGameView(), view);
  EXPECT_EQ(game.GetGameView(), view);
  // The view comes back as a void pointer, so it is first turned into the node type; only from
  // there can dynamic_cast check what it really is.
  EXPECT_NE(dynamic_cast<Ba28GangView*>(static_cast<engine::Node*>(view)), nullptr);

  game.CloseGameView();
  EXPECT_EQ(game.GetGameView(), nullptr);
  EXPECT_FALSE(engine::AudioEngine::instance()->isBackgroundMusicPlaying()) << "no tune: none is started";

  // The second case: now a tune is playing when the game is closed.
  Sound::getInstance()->playBgMusic(MUSIC_BA28_BACKGROUND);
  ASSERT_TRUE(engine::AudioEngine::instance()->isBackgroundMusicPlaying());
  // No view is left from the first close, and the music still changes, so the swap does not depend
  // on having one.
  game.CloseGameView();
  EXPECT_EQ(engine::AudioEngine::instance()->backgroundMusicFile(), Sound::getInstance()->getMusic(MUSIC_LOBBY));
  EXPECT_TRUE(engine::AudioEngine::instance()->isBackgroundMusicPlaying());
  engine::AudioEngine::instance()->reset();
}

// ---- through the catalog ----

class Ba28GangRoom : public testsupport::RoomFixture {
 protected:
  // Fills the catalog with its real rows, because the point is to find the engine by the room's
  // kind rather than to name it.
  Ba28GangRoom() {
    zg::appContext().postNotice = notices.hook();
    // Cleared first so that rows left by another test cannot mix with these.
    GameCatalog::instance().Clear();
    FillGameCatalog(GameCatalog::instance());
    // The base's smart pointer gives up the client here, so the room object below works with a
    // plain pointer.
    client = room.release();
    gameRoom = std::make_unique<GameRoom>(client);
  }
  ~Ba28GangRoom() override {
    // The client closes its room while the GameRoom it works with still exists; only then is that
    // destroyed.
    client->CloseGameRoom();
    gameRoom.reset();
    GameCatalog::instance().Clear();
    zg::appContext() = zg::AppContext();
  }

  testsupport::PostRecorder notices;
  GameServerItem* client = nullptr;
  std::unique_ptr<GameRoom> gameRoom;
};

TEST_F(Ba28GangRoom, EnteringAKind218RoomHandsTheClientABa28GangEngine) {
  // Set before the room is entered, since the kind is what the catalog lookup goes by.
  server.wKindID = ba28gang::kKindID;
  sim::InstallRoomRole(sim, script);
  ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
  // The sink has the general type, so the cast is the real check that the catalog chose this
  // engine and not another.
  auto* engine = dynamic_cast<Ba28GangClientEngine*>(gameRoom->GetGameSink());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetChairCount(), 2);
  EXPECT_EQ(engine->GetGameVersion(), 0x07010100u);
  // Looked up by the plain number, which also ties the constant used above to 218.
  auto row = GameCatalog::instance().Find(218);
  ASSERT_TRUE(row);
  // The row can make the game's scene as well as its engine.
  EXPECT_TRUE(row->createScene);
}

}  // namespace
