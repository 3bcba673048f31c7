// The room sink over loopback: the real room client against the stand-in room server,
// the catalog filled as at start-up, the sink's notices recorded as the UI queue would
// receive them.
#include <gtest/gtest.h>

#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/lib/GameCatalogRows.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "config/AppContext.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/BodyBytes.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;

// The recorder matches notice types as plain int, so the enumerators are converted once here.
constexpr int kLogonFinish = static_cast<int>(notice::GameRoom::kLogonFinish);
constexpr int kSystemMessage = static_cast<int>(notice::GameRoom::kSystemMessage);
constexpr int kTableChanged = static_cast<int>(notice::GameRoom::kTableChanged);

// Text payloads carry their terminator as part of the data. It has to be added by hand, because a
// string built from a literal stops before it.
std::string Z(const std::string& text) { return text + std::string(1, '\0'); }

class GameRoomScenario : public testsupport::RoomFixture {
 protected:
  // The notice hook and the catalog are process-wide, so both are set up before the room sink is
  // made, and both are put back by the destructor.
  GameRoomScenario() {
    zg::appContext().postNotice = notices.hook();
    GameCatalog::instance().Clear();
    FillGameCatalog(GameCatalog::instance());
    // Ownership moves from the fixture to the GameRoom made on the next line. The client member is
    // only a borrowed pointer and must not be used once gameRoom is reset.
    client = room.release();
    gameRoom = std::make_unique<GameRoom>(client);
  }
  ~GameRoomScenario() override {
    // The connection is closed while the room sink still exists to take its calls. The context is
    // reset last, but still before the notices member is destroyed, because its hook posts into
    // that member.
    client->CloseGameRoom();
    gameRoom.reset();
    GameCatalog::instance().Clear();
    zg::appContext() = zg::AppContext();
  }

  void EnterRoom(WORD kind) {
    server.wKindID = kind;
    // The role is installed before the client connects, so the server can answer from the first
    // message. InitGameRoom returning 1 means only that entering has begun; the wait for the
    // log-on notice makes the room ready for the test.
    zg::sim::InstallRoomRole(sim, script);
    ASSERT_EQ(gameRoom->InitGameRoom(&server, nullptr), 1);
    ASSERT_TRUE(notices.waitCount(notice::kGameRoom, kLogonFinish, 1));
  }
  // Once the seat's answer has started the engine's kernel; read under the room's lock,
  // which the socket thread holds while it binds the kernel.
  void WaitKernel() {
    // The kernel can be asked for only through CGameSink, so the engine has to be of that class.
    auto* engine = dynamic_cast<CGameSink*>(gameRoom->GetGameSink());
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
      std::lock_guard<std::recursive_mutex> guard(client->GetServiceLock());
      return engine->GetClientKernel() != nullptr;
    }));
  }
  // What was posted under the name with the type, once at least count are there.
  std::vector<testsupport::Posted> Wait(const char* name, int type, size_t count = 1) {
    // An assertion that returns cannot be used in a method with a result, so a wait that ran out
    // is noted and the notices found so far are returned. They pile up over a test: to look at the
    // second notice of a type, ask for a count of 2 and take index 1.
    EXPECT_TRUE(notices.waitCount(name, type, count)) << name << " " << type;
    return notices.named(name, type);
  }

  testsupport::PostRecorder notices;
  GameServerItem* client = nullptr;
  std::unique_ptr<GameRoom> gameRoom;
};

TEST_F(GameRoomScenario, TheRoomsTablesReachTheUiAsCopiesAndQuickSeatSits) {
  EnterRoom(208);
  const auto finish = notices.named(notice::kGameRoom, kLogonFinish);
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0].value, 208);
  const auto rebuilt = notices.named(notice::kGameRoom, static_cast<int>(notice::GameRoom::kTablesRebuilt));
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ(rebuilt[0].value, 11) << "the server id";
  EXPECT_FALSE(notices.named(notice::kGameRoom, kTableChanged).empty());

  CTableFrame* frame = gameRoom->GetTableFrame();
  EXPECT_EQ(frame->GetTableCount(), script.tableCount);
  TableCopy table;
  ASSERT_TRUE(frame->GetTableCopy(0, table));
  // Only chair 1 is taken at table 0, which makes chair 0 the one that quick seat should find
  // below.
  EXPECT_EQ(table.userIds, (std::vector<DWORD>{0, 20002, 0, 0}));
  ASSERT_TRUE(frame->GetTableCopy(1, table));
  EXPECT_TRUE(table.bPlaying);

  // Four different bytes make the byte order visible: the body must carry them lowest first, as 0D
  // 0C 0B 0A.
  user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwAgencyID = 0x0A0B0C0D; });
  EXPECT_EQ(gameRoom->SendTrumpet(18, 5, u"hello"), 1);
  auto trumpet = sim.expect(3, 306, kRoomWait);
  ASSERT_TRUE(trumpet);
  // Two bytes of kind, four of agent id, then at least ten for the five two-byte characters of
  // "hello". The reads below rely on this length.
  ASSERT_GE(trumpet->body.size(), 6u + 10);
  EXPECT_EQ(trumpet->body[0] | trumpet->body[1] << 8, 18) << "the kind";
  EXPECT_EQ(Bytes(trumpet->body.begin() + 2, trumpet->body.begin() + 6), (Bytes{0x0D, 0x0C, 0x0B, 0x0A}))
      << "the logged-on user's agent id";
  EXPECT_EQ(Bytes(trumpet->body.begin() + 6, trumpet->body.begin() + 10), (Bytes{'h', 0, 'e', 0}));

  ASSERT_EQ(gameRoom->PerformSitDownAction(), 1);
  auto sit = sim.expect(3, 3, kRoomWait);
  ASSERT_TRUE(sit);
  ASSERT_GE(sit->body.size(), 4u);
  EXPECT_EQ(sit->body[0] | sit->body[1] << 8, 0) << "table 0";
  EXPECT_EQ(sit->body[2] | sit->body[3] << 8, 0) << "its first free chair";
  EXPECT_EQ(frame->GetCurrentTable(), 0);
  WaitKernel();  // the game starts with its kernel
  TableCopy seated;
  ASSERT_TRUE(frame->GetTableCopy(0, seated));
  // The copy is taken again, since the earlier one does not follow the table. The player now sits
  // at chair 0.
  EXPECT_EQ(seated.userIds[0], testsupport::kLogonUserID);
  auto* niuniu = dynamic_cast<NiuniuClientEngine*>(gameRoom->GetGameSink());
  ASSERT_NE(niuniu, nullptr) << "kind 208 plays on its own engine";
  EXPECT_EQ(niuniu->GetChairCount(), 100);
}

TEST_F(GameRoomScenario, TheServersNoticesArriveAsTheirRows) {
  EnterRoom(208);
  // The text goes out with the simplified character U+4E0E and must come back as the traditional
  // U+8207, whose UTF-8 form is E8 88 87.
  const TCHAR simplified[] = {0x4E0E, 0};
  const std::string traditional = "\xE8\x88\x87";

  // One bank answer is posted under two names, one for the game and one for the lobby, and both
  // must carry the same block.
  sim.send(5, 101, zg::sim::BuildInsureSuccess(100, 200, simplified));
  const auto sink = Wait(notice::kGameSinkUpdate, 14);
  const auto lobby = Wait(notice::kLobbyMission, 4);
  ASSERT_EQ(sink.size(), 1u);
  ASSERT_EQ(lobby.size(), 1u);
  EXPECT_EQ(sink[0].data.size(), 384u);
  EXPECT_EQ(sink[0].data, lobby[0].data) << "the same 384 bytes";
  EXPECT_EQ(sink[0].data.substr(0, 4), Z(traditional));
  EXPECT_EQ(sink[0].value, 1);

  sim.send(5, 102, zg::sim::BuildInsureFailure(3, u"no"));
  // The success above already left one notice of this type, so the failure is the second, at index
  // 1.
  EXPECT_EQ(Wait(notice::kLobbyMission, 4, 2)[1].value, 0);

  zg::sim::Bytes trumpet = zg::sim::BuildUserTrumpet(18, 0, 0xFF, u"Ann", u"hi 你好");
  ASSERT_EQ(trumpet.size(), 334u);
  sim.send(3, 305, trumpet);
  EXPECT_EQ(Wait(notice::kLobbyMission, 14)[0].data, Z("[Ann] 小喇叭说:hi 你好"));

  // The VIP answer is stored without a notice of its own. The store answer is sent behind it, so
  // once the store's notice is there the VIP values must have been read as well.
  sim.send(5, 107, zg::sim::BuildVipInfo(0x0203, 7));
  // Seven values of four bytes give the 28 bytes; the -1 shows that a negative one passes through
  // unchanged.
  const Bytes store = zg::sim::BuildStoreInfo({5, 10, 15, 20, 25, 30, -1});
  ASSERT_EQ(store.size(), 28u);
  sim.send(5, 108, store);
  EXPECT_EQ(Wait(notice::kGameSinkUpdate, 20)[0].data, std::string(store.begin(), store.end()))
      << "the body as received";
  EXPECT_EQ(user.GetGlobalUserData().wDescribe24, 0x0203) << "the VIP answer came before the store's";
  EXPECT_EQ(user.GetGlobalUserData().cbDescribe28, 7);

  // The award of a room of another kind than fishing: 5/10 with 10000.
  ASSERT_TRUE(client->GetOnlineAward());
  ASSERT_TRUE(sim.expect(5, 11, kRoomWait));
  auto coin = sim.expect(5, 10, kRoomWait);
  ASSERT_TRUE(coin);
  Bytes tenThousand;
  zg::sim::PutU64(tenThousand, 10000);
  EXPECT_EQ(coin->body, tenThousand);
  Wait(notice::kGameSinkUpdate, 19);

  // A system message without the close bit leaves the room as it is.
  sim.send(1000, 1, zg::sim::BuildSystemMessage(1, u"hello"));
  const auto said = Wait(notice::kGameRoom, kSystemMessage);
  EXPECT_EQ(said[0].value, 1);
  EXPECT_EQ(said[0].data, Z("hello"));
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_ServiceIng);

  // With 0x100 the room closes, and the text still reaches the UI.
  sim.send(1000, 1, zg::sim::BuildSystemMessage(0x100, u"closing"));
  const auto closing = Wait(notice::kGameRoom, kSystemMessage, 2);
  EXPECT_EQ(closing[1].value, 0x100);
  EXPECT_EQ(closing[1].data, Z("closing"));
  // A close ordered by a system message ends as NetworkDown, whereas the must-update in the next
  // test ends as Unknow.
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_NetworkDown);
}

TEST_F(GameRoomScenario, AMustUpdateClosesTheRoom) {
  EnterRoom(208);
  sim.send(1, 200, zg::sim::BuildUpdateNotify(0, 1, 0));
  const auto update = Wait(notice::kGameRoom, static_cast<int>(notice::GameRoom::kUpdateNotify));
  // The value 1 says that the update is a must; an update that is only advised is posted with 0.
  EXPECT_EQ(update[0].value, 1);
  EXPECT_EQ(client->GetServiceStatus(), ServiceStatus_Unknow) << "closed by the room sink";
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
}

TEST_F(GameRoomScenario, TheFishingAwardGoesThroughItsGamesScoreRequest) {
  // The record is built again for kind 709, whose catalog row credits awards through the engine
  // and not through the room client.
  server = testsupport::RoomServerRecord(11, sim.port(), 709);
  EnterRoom(709);
  // Chair 2 is named outright, as chair 1 at this table is already taken.
  ASSERT_EQ(gameRoom->PerformSitDownAction(0, 2, ""), 1);
  WaitKernel();
  ASSERT_TRUE(client->StartClientFinish());
  ASSERT_TRUE(sim.expect(100, 1, kRoomWait));
  sim.send(5, 106, zg::sim::BuildOnlineAwardResult(1));
  auto score = sim.expect(200, 1, kRoomWait);
  ASSERT_TRUE(score);
  // The game's own request holds a four-byte 3 followed by the amount, 10000, in eight bytes.
  Bytes expected;
  zg::sim::PutU32(expected, 3);
  zg::sim::PutU64(expected, 10000);
  EXPECT_EQ(score->body, expected);
  Wait(notice::kGameSinkUpdate, 19);
  EXPECT_FALSE(sim.expect(5, 10, std::chrono::milliseconds(0))) << "not through the room";
}

}  // namespace

namespace {

// Engines swapped on the UI thread while the socket thread's award calls read the current
// one: an engine goes only while no sink call is under way (ASan and ThreadSanitizer watch).
TEST_F(GameRoomScenario, EnginesSwapWhileTheSocketThreadReadsTheCurrentOne) {
  EnterRoom(709);
  constexpr int kAwards = 100;
  // The burst keeps the socket thread inside the award callback while the loop below replaces the
  // engine 40 times.
  ASSERT_TRUE(sim.sendBurst(5, 106, zg::sim::BuildOnlineAwardResult(1), kAwards));
  tagGameServer other = server;
  for (int i = 0; i < 40; ++i) {
    other.wKindID = i % 2 ? 709 : 208;
    // The engine is exchanged before the client is asked to connect, so each refused call still
    // swaps it. That is what lets the loop run against an open room.
    EXPECT_EQ(gameRoom->InitGameRoom(&other, nullptr), 0) << "the room is open: the client refuses";
    EXPECT_NE(gameRoom->GetGameSink(), nullptr);
  }
  // No award may be lost to a swap: each of the 100 answers must post its notice.
  EXPECT_TRUE(notices.waitCount(notice::kGameSinkUpdate, 19, kAwards));
}

}  // namespace
