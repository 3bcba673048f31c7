// A Niuniu table at a real room over loopback: every record the stand-in table sends
// reaches the view's notices with its exact bytes, the bets go out as the protocol has
// them, and relief coins ask the plaza for the relief task once. Also in the
// ThreadSanitizer tree: the engine posts from the room's socket thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Notices.h"
#include "config/AppContext.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuRecords.h"
#include "kernel/MissionPlaza.h"
#include "kernel/RoomMessages.h"
#include "net/XZelm.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/NiuniuRecords.h"
#include "tools/platform-sim/PlazaRole.h"

namespace {

using testsupport::kRoomWait;
using testsupport::Posted;
using zg::sim::Bytes;
namespace sim = zg::sim::niuniu;

// Must stay below the hundred chairs that SetUp scripts, and so must the chair after it, where
// MySeatRefreshesTheViewAndNobodyElses puts another player.
constexpr WORD kOwnChair = 57;

// Copies through iterators, so zero bytes in a record survive and a comparison with Posted::data
// covers the full length.
std::string Text(const Bytes& body) { return std::string(body.begin(), body.end()); }

class NiuniuTable : public testsupport::RoomFixture {
 protected:
  void SetUp() override {
    // The lambda captures this and sits in the global context until TearDown replaces it. It locks
    // because names are added on the posting thread while Bare() reads them on the test's thread.
    zg::appContext().postNotice = [this](const std::string& name, engine::Object* object) {
      if (!object) {
        std::lock_guard<std::mutex> guard(bareLock);
        bare.push_back(name);
      }
      // Runs for both kinds of notice, so the recorder's hook is also called with a null object.
      // The bare list is an extra record of those names.
      hook(name, object);
    };
    // Has to be in the script before Play enters the room, since chair 57 needs a room this large.
    script.chairCount = 100;
  }
  void TearDown() override {
    // The engine is a member of this fixture and is destroyed before the base fixture's room, so
    // the room has to let go of it first.
    room->SetClientKernelSink(nullptr);
    // A fresh context drops the lambda that holds this; a notice posted later would otherwise call
    // into a destroyed fixture.
    zg::appContext() = zg::AppContext();
  }
  // Enters with the given scene, sits at my chair and starts the game.
  void Play(BYTE status, const Bytes& scene) {
    // Status and scene go into the script before Enter. The engine is attached after entering but
    // before sitting down, so it is in place when the room starts the game. StartClientFinish
    // comes only after OnStartGameClient has been logged.
    script.gameStatus = status;
    script.scene = scene;
    Enter();
    room->SetClientKernelSink(&game);
    ASSERT_TRUE(room->PerformSitDownAction(0, kOwnChair, ""));
    ASSERT_TRUE(sink.log.WaitFor("OnStartGameClient"));
    ASSERT_TRUE(room->StartClientFinish());
    ASSERT_NE(game.GetClientKernel(), nullptr);
  }
  // Waits for the count-th notice of the name and type.
  std::vector<Posted> Wait(const char* name, int type, size_t count = 1) {
    // An EXPECT, so a timeout still returns whatever has arrived. Callers therefore assert the
    // size before they index the result, which also catches a notice that came twice.
    EXPECT_TRUE(notices.waitCount(name, type, count, std::chrono::duration_cast<std::chrono::milliseconds>(kRoomWait)))
        << name << " " << type;
    return notices.named(name, type);
  }
  std::vector<std::string> Bare() {
    std::lock_guard<std::mutex> guard(bareLock);
    return bare;
  }

  testsupport::PostRecorder notices;
  // Built from notices during construction, and members are initialised in declaration order, so
  // notices has to stay above this line.
  std::function<void(const std::string&, engine::Object*)> hook = notices.hook();
  std::mutex bareLock;
  std::vector<std::string> bare;  // names posted with no object
  NiuniuClientEngine game;
};

TEST_F(NiuniuTable, EveryServerRecordReachesTheViewWithItsExactBytes) {
  sim::StatusFree free;
  free.cbTimeLeave = 12;
  free.wBankerUser = 3;
  free.lApplyBankerCondition = 100000;
  free.lAreaLimitScore = 5000000;
  const Bytes scene = sim::BuildStatusFree(free);
  Play(NS_Niuniu::GS_FREE, scene);
  const std::vector<Posted> scenes = Wait(niuniu::kSceneMessage, NS_Niuniu::GS_FREE);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].data, Text(scene));
  EXPECT_EQ(scenes[0].value, 0);

  sim::GameStart start;
  start.wBankerUser = 3;
  start.lBankerScore = 900000;
  start.cbTimeLeave = 15;
  sim::GameEnd end;
  // Numbers the cards 1, 2, 3 and so on, so that a shifted or swapped byte shows up in the
  // comparison below.
  for (size_t i = 0; i < end.cbTableCardArray.size(); ++i) end.cbTableCardArray[i] = static_cast<uint8_t>(i + 1);
  end.lUserScore = -2000;
  // The list mixes well-formed records with an empty body, one of 300 equal bytes and a GAME_START
  // of the wrong length. The engine has to pass each on by its length, without judging what is in
  // it.
  const std::vector<zg::sim::Packet> records = {
      {200, NS_Niuniu::SUB_S_GAME_FREE, sim::BuildGameFree()},
      {200, NS_Niuniu::SUB_S_GAME_START, sim::BuildGameStart(start)},
      {200, NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOwnChair, 2, 1000)},
      {200, NS_Niuniu::SUB_S_GAME_END, sim::BuildGameEnd(end)},
      {200, NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(12)},
      {200, NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(12, 777)},
      {200, NS_Niuniu::SUB_S_SEND_RECORD, Bytes{9, 9, 9}},
      {200, NS_Niuniu::SUB_S_PLACE_JETTON_FAIL, sim::BuildPlaceJettonFail(1, 50)},
      {200, NS_Niuniu::SUB_S_CANCEL_BANKER, sim::BuildCancelBanker(u"Banker", 12)},
      {200, NS_Niuniu::SUB_S_110, Bytes{}},
      {200, NS_Niuniu::SUB_S_111, Bytes(300, 1)},
      {200, NS_Niuniu::SUB_S_CANCEL_PLACE_BET, sim::BuildCancelPlaceBet(kOwnChair, {100, 0, 0, 300})},
      // A record of the wrong size goes on too: the view drops it.
      {200, NS_Niuniu::SUB_S_GAME_START, Bytes(20, 5)},
  };
  ASSERT_TRUE(sim.sendAll(records));
  // The second GAME_START is the last record of the list, so once two have been heard the records
  // sent before it have had their turn too.
  Wait(niuniu::kGameMessage, NS_Niuniu::SUB_S_GAME_START, 2);
  Wait(niuniu::kGameMessage, NS_Niuniu::SUB_S_CANCEL_PLACE_BET);
  std::vector<Posted> heard;
  for (const Posted& p : notices.named(niuniu::kGameMessage)) heard.push_back(p);
  // Fatal because the loop indexes heard by the position in records. Equal sizes also rule out a
  // record that was dropped or posted twice, and the loop then checks that the order was kept.
  ASSERT_EQ(heard.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(heard[i].type, records[i].sub) << i;
    EXPECT_EQ(heard[i].value, 0) << i;
    EXPECT_EQ(heard[i].data, Text(records[i].body)) << "sub " << records[i].sub;
  }
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng) << "nothing was refused";
}

TEST_F(NiuniuTable, ThePlaySceneArrivesUnderItsStatus) {
  sim::StatusPlay play;
  play.lAllJettonScore = {1000, 0, 500, 0};
  play.wBankerUser = NS_Niuniu::NO_BANKER;
  play.cbTimeLeave = 8;
  // The record repeats the status the room is entered with; the notice's type is expected to be
  // that same value.
  play.cbGameStatus = NS_Niuniu::GS_GAME_END;
  const Bytes scene = sim::BuildStatusPlay(play);
  Play(NS_Niuniu::GS_GAME_END, scene);
  const std::vector<Posted> scenes = Wait(niuniu::kSceneMessage, NS_Niuniu::GS_GAME_END);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].data, Text(scene));
  // Parses the received bytes with the client's own reader, so the simulator's layout and the
  // client's have to agree as well as the bytes being equal.
  EXPECT_TRUE(NS_Niuniu::ReadStatusPlay(scenes[0].data.data(), scenes[0].data.size()));
}

TEST_F(NiuniuTable, BetsAndRequestsGoOutAsTheProtocolHasThem) {
  Play(NS_Niuniu::GS_FREE, sim::BuildStatusFree({}));
  EXPECT_EQ(game.PlaceJetton(3, 1000), 0);
  auto bet = sim.expect(200, NS_Niuniu::SUB_C_PLACE_JETTON, kRoomWait);
  ASSERT_TRUE(bet);
  // One byte for the area, then the amount as eight bytes with the lowest first: 1000 is 0x03E8,
  // so E8 03 and six zeros, nine bytes in all.
  EXPECT_EQ(bet->body, (Bytes{0x03, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}));

  // 258 is 0x0102, so only 2 fits the one-byte area. The negative amount checks that the sign
  // survives the trip.
  EXPECT_EQ(game.doulbeJetton(258, -2), 0);
  auto twice = sim.expect(200, NS_Niuniu::SUB_C_DOUBLE_JETTON, kRoomWait);
  ASSERT_TRUE(twice);
  const auto read = sim::ReadClientRequest(twice->sub, twice->body);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->cbJettonArea, 2) << "the area's low byte";
  EXPECT_EQ(read->lJettonScore, -2);

  // The requests without a body, through both sends.
  EXPECT_EQ(game.SendData(NS_Niuniu::SUB_C_APPLY_BANKER, nullptr, 0), 0);
  // This form names the main command itself. The loop below expects both requests under main 200,
  // so the shorter form has to fill in the same one.
  EXPECT_EQ(game.SendData(MDM_GF_GAME, NS_Niuniu::SUB_C_CANCEL_BET, nullptr, 0), 0);
  for (WORD sub : {NS_Niuniu::SUB_C_APPLY_BANKER, NS_Niuniu::SUB_C_CANCEL_BET}) {
    auto request = sim.expect(200, sub, kRoomWait);
    ASSERT_TRUE(request) << sub;
    EXPECT_TRUE(sim::ReadClientRequest(request->sub, request->body)) << sub;
  }
  // The main command goes through as given.
  BYTE ready = 1;
  EXPECT_EQ(game.SendData(MDM_GF_FRAME, 77, &ready, 1), 0);
  auto frame = sim.expect(MDM_GF_FRAME, 77, kRoomWait);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->body, Bytes{1});
}

TEST_F(NiuniuTable, MySeatRefreshesTheViewAndNobodyElses) {
  Play(NS_Niuniu::GS_FREE, sim::BuildStatusFree({}));
  // The notice for my own seat may come after Play returns, so the test waits for it before it
  // takes the count that must not grow.
  ASSERT_TRUE(testsupport::waitUntil([&] { return !Bare().empty(); }));
  EXPECT_EQ(Bare(), std::vector<std::string>{niuniu::kUpdateView});
  zg::sim::RoomUser other;
  other.userId = 40004;
  other.gameId = 880004;
  other.nickname = u"Four";
  other.status = 2;
  other.table = 0;
  // The neighbouring chair at the same table, so the only thing that sets this user apart from me
  // is who they are.
  other.chair = kOwnChair + 1;
  ASSERT_TRUE(sim.send(3, 100, zg::sim::BuildUserEnter(other)));
  // A game message behind the user shows the socket thread got past it.
  ASSERT_TRUE(sim.send(200, NS_Niuniu::SUB_S_GAME_FREE, sim::BuildGameFree()));
  Wait(niuniu::kGameMessage, NS_Niuniu::SUB_S_GAME_FREE);
  EXPECT_EQ(Bare().size(), 1u);
}

// The room's payment answers (main 9) come to the engine, which posts the order record
// and the payment text for the table's store.
TEST_F(NiuniuTable, PaymentAnswersReachTheStoreAsTheirRecords) {
  Play(NS_Niuniu::GS_FREE, sim::BuildStatusFree({}));
  XZelm::xmessage ordered("");
  ordered.set("errc", int32_t{0});
  ordered.set("cTal", uint16_t{2});
  ordered.set("amot", uint32_t{990});
  ordered.set("oid", "A-1");
  // Reports success like the first order but carries Desc and no oid. That missing oid is what has
  // to turn it into a failure.
  XZelm::xmessage empty("");
  empty.set("errc", int32_t{0});
  empty.set("cTal", uint16_t{2});
  empty.set("amot", uint32_t{990});
  empty.set("Desc", u"no order");
  XZelm::xmessage refused("");
  refused.set("errc", int32_t{4});
  refused.set("st", uint8_t{1});
  refused.set("Desc", u"declined");
  ASSERT_TRUE(sim.send(MDM_GR_PAY, SUB_GR_APPLY_ORDER_RESULT, ordered.encode()));
  ASSERT_TRUE(sim.send(MDM_GR_PAY, SUB_GR_APPLY_ORDER_RESULT, empty.encode()));
  ASSERT_TRUE(sim.send(MDM_GR_PAY, SUB_GR_PAYMENT_RESULT, refused.encode()));

  const int kOrder = static_cast<int>(notice::GameSinkUpdate::kOrderResult);
  const int kPay = static_cast<int>(notice::GameSinkUpdate::kPayResult);
  // Waits for both orders at once; they are then read in the order they were sent, the good one
  // first.
  const std::vector<Posted> orders = Wait(notice::kGameSinkUpdate, kOrder, 2);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].value, 0);
  ASSERT_EQ(orders[0].data.size(), 512u);
  // 02 00 is the cTal of 2 and DE 03 00 00 is 990 (0x03DE), followed by the order's text. The
  // literal is split because a hex escape takes every hex digit after it, and would swallow the A
  // of A-1. The explicit length keeps the zero bytes.
  EXPECT_EQ(orders[0].data.substr(0, 10), std::string("\x02\x00\xDE\x03\x00\x00"
                                                      "A-1\0",
                                                      10));
  EXPECT_EQ(orders[1].value, -1) << "an order without its text takes the failure form";
  // The failure form starts with four zero bytes, and the text follows with its closing zero: 4 +
  // 8 + 1 = 13.
  EXPECT_EQ(orders[1].data.substr(0, 13), std::string("\0\0\0\0"
                                                      "no order\0",
                                                      13));
  const std::vector<Posted> pays = Wait(notice::kGameSinkUpdate, kPay);
  ASSERT_EQ(pays.size(), 1u);
  // Here the value is the errc the room sent, and the text starts at the first byte of the record.
  EXPECT_EQ(pays[0].value, 4);
  EXPECT_EQ(pays[0].data.substr(0, 9), std::string("declined\0", 9));
}

class NiuniuReliefTable : public NiuniuTable {
 protected:
  void SetUp() override {
    NiuniuTable::SetUp();
    // The role is installed before the client connects, so the login that Connect starts finds its
    // answers. SetUp returns only after the plaza has reported success.
    zg::sim::InstallPlazaRole(plazaSim, zg::sim::DefaultPlazaScript());
    ASSERT_TRUE(plaza.SetGamePlazaSink(&plazaSink));
    ASSERT_TRUE(plaza.Connect("127.0.0.1", plazaSim.port()));
    ASSERT_TRUE(plazaSink.waitFor("OnGamePlazaSuccess", kRoomWait));
  }
  void TearDown() override {
    // Closes the plaza connection while its sink and server still exist, then lets the base detach
    // the room.
    plaza.ReleaseSocket();
    NiuniuTable::TearDown();
  }

  zg::sim::SimServer plazaSim{zg::sim::Role::kPlaza};
  testsupport::RecordingGamePlazaSink plazaSink;
  // Declared last so that it is destroyed first, before the sink and the server it is connected
  // to.
  CMissionPlaza plaza;
};

TEST_F(NiuniuReliefTable, OnlyGrantedReliefAsksForTheReliefTask) {
  ASSERT_EQ(CMissionPlaza::m_pMissionPlaza, &plaza);
  Play(NS_Niuniu::GS_FREE, sim::BuildStatusFree({}));
  ASSERT_TRUE(sim.send(MDM_GF_FRAME, SUB_GF_ALMS_RESULT, Bytes{1}));
  ASSERT_TRUE(sim.send(MDM_GF_FRAME, SUB_GF_ALMS_RESULT, Bytes{0}));
  Wait(niuniu::kGameMessage, NS_Niuniu::SUB_S_RELIEF);
  // Both results are handled; a query of my own marks the end of what the engine sent.
  ASSERT_TRUE(plaza.QueryTaskProgress(99));
  // Takes two requests in the order they arrived. Had the refused relief asked as well, its
  // request would have taken the place of the query for task 99.
  auto first = plazaSim.expect(101, 104, kRoomWait);
  auto second = plazaSim.expect(101, 104, kRoomWait);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // 10001 is 0x2711, sent lowest byte first in four bytes; the task number follows in two.
  EXPECT_EQ(first->body, (Bytes{0x11, 0x27, 0, 0, 2, 0})) << "user 10001, task 2";
  EXPECT_EQ(second->body, (Bytes{0x11, 0x27, 0, 0, 99, 0})) << "the refused relief asked nothing";
  EXPECT_EQ(notices.named(niuniu::kGameMessage, NS_Niuniu::SUB_S_RELIEF).size(), 1u);
  EXPECT_EQ(notices.named(niuniu::kGameMessage).size(), 1u) << "the refused relief posted nothing";
}

}  // namespace
