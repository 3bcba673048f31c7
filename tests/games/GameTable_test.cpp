// A stand-in game at a real room over loopback: its message table reads what the stand-in
// room sends, a short body, a body its handler reads past and an unknown sub are each
// refused once with the room's reaction (the connection closes, reason 4), and its view
// hears users as snapshots on the UI thread while the socket thread lets users go.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "games/common/GameSink.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"
#include "tests/support/CallLog.h"
#include "tests/support/RoomFixture.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;

enum : WORD { SUB_BET = 1, SUB_CARDS = 2 };

// The smallest game with a message table.
class StandInGame : public CGameSinkOf<StandInGame> {
 public:
  StandInGame() { m_wChairCount = 4; }
  void* InitGameView() override { return &view_; }
  void* GetGameView() override { return &view_; }
  DWORD GetGameVersion() override { return 0x07000000; }

  // Sent through the record builder, as every game request is.
  WORD SendBet(DWORD amount) {
    return SendGameRecord<DWORD>(SUB_BET, [&](zg::WireWriter& out) { out.u32(amount); });
  }
  // A builder that does not fill its record: refused, nothing sent.
  WORD SendHalfABet() {
    return SendGameRecord<DWORD>(SUB_BET, [&](zg::WireWriter& out) { out.u16(1); });
  }

  testsupport::CallLog log;      // socket thread
  std::vector<std::string> seen;  // UI thread only
  std::vector<GameUserSnapshot> users;

 private:
  MessageTable GameMessages() const override {
    static const MessageRow kRows[] = {
        {SUB_BET, zg::Exactly(4), &StandInGame::OnBet},
        // A count of cards, then the cards: the rule only asks for the count.
        {SUB_CARDS, zg::AtLeast(2), &StandInGame::OnCards},
    };
    return Messages(kRows);
  }
  bool OnBet(zg::WireReader& in) {
    log.Add("OnBet " + std::to_string(in.u32()));
    return true;
  }
  bool OnCards(zg::WireReader& in) {
    const WORD count = in.u16();
    const uint8_t* cards = in.view(count);
    log.Add("OnCards " + std::to_string(count) + (cards ? " read" : " short"));
    return true;
  }
  void OnViewUser(GameUserEvent event, const GameUserSnapshot& user) override {
    static const char* const kEvents[] = {"enter", "leave", "score", "status", "order"};
    seen.push_back(std::string(kEvents[static_cast<int>(event)]) + " " + std::to_string(user.dwUserID));
    users.push_back(user);
  }

  int view_ = 0;
};

class GameTable : public testsupport::RoomFixture {
 protected:
  void SetUp() override {
    engine::declareUiThread();
    engine::Director::instance().reset();
  }
  void TearDown() override {
    room->SetClientKernelSink(nullptr);
    engine::Director::instance().reset();
  }
  // Enters, sits at chair 2 of table 0 and starts the stand-in game.
  void Play() {
    PlayWith(game);
    ASSERT_NE(game.GetClientKernel(), nullptr);
  }
  void Frame() { engine::Director::instance().tick(1.0f / 60); }
  // One game message refused: exactly one shut, with reason 4, and the room down.
  void ExpectRefusedOnce(WORD sub, const Bytes& body) {
    sim.send(200, sub, body);
    ASSERT_TRUE(sink.log.WaitFor("OnEventTCPSocketShut"));
    EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
    EXPECT_EQ(sink.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 4"}));
    EXPECT_EQ(Status(), ServiceStatus_NetworkDown);
  }

  StandInGame game;
};

TEST_F(GameTable, TheTableReadsAGameMessageAndTheGameSendsBuiltRecords) {
  Play();
  sim.send(200, SUB_BET, Bytes{0x10, 0x27, 0, 0});
  sim.send(200, SUB_CARDS, Bytes{2, 0, 7, 9});
  ASSERT_TRUE(game.log.WaitFor("OnCards"));
  EXPECT_EQ(game.log.Lines(), (std::vector<std::string>{"OnBet 10000", "OnCards 2 read"}));

  EXPECT_EQ(game.SendBet(500), 0);
  auto sent = sim.expect(200, SUB_BET, kRoomWait);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (Bytes{0xF4, 0x01, 0, 0}));
  EXPECT_EQ(game.SendHalfABet(), KERNEL_SEND_REFUSED);
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(GameTable, AShortGameBodyIsRefusedOnceAndClosesTheRoom) {
  Play();
  ExpectRefusedOnce(SUB_BET, Bytes{1, 2, 3});
  EXPECT_FALSE(game.log.Has("OnBet")) << "the handler never ran";
}

TEST_F(GameTable, AHandlerThatReadsPastItsBodyIsRefusedOnceAsAShortBody) {
  Play();
  ExpectRefusedOnce(SUB_CARDS, Bytes{10, 0, 7, 9});
  EXPECT_EQ(game.log.Lines(), (std::vector<std::string>{"OnCards 10 short"})) << "nothing read past the body";
}

TEST_F(GameTable, AnUnknownGameSubIsRefusedOnce) {
  Play();
  ExpectRefusedOnce(9, Bytes{1});
  EXPECT_TRUE(game.log.Lines().empty());
}

// Around the table the room's own tables answer as the room does: an unknown sub is
// accepted with no effect, a short body drops the connection once.
TEST_F(GameTable, TheRoomAcceptsAnUnknownSubAndRefusesAShortBodyOnce) {
  Play();
  sim.send(3, 77, Bytes{1, 2, 3});
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"still here"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 still here"));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
  sim.send(3, 102, Bytes(8, 0));
  ASSERT_TRUE(sink.log.WaitFor("OnEventTCPSocketShut"));
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
  EXPECT_EQ(sink.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 4"}));
}

// Users come and go at the own table while the UI thread runs frames and reads what its
// view was handed: copies only, so nothing the socket thread frees is ever read (built
// for ThreadSanitizer).
TEST_F(GameTable, TheViewHearsUsersAsSnapshotsWhileTheyLeave) {
  Play();
  constexpr int kUsers = 120;
  std::vector<zg::sim::Packet> burst;
  for (int i = 0; i < kUsers; ++i) {
    zg::sim::RoomUser user;
    user.userId = 40000 + i;
    user.gameId = 90000 + i;
    user.nickname = u"Guest " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    user.status = 2;
    user.table = 0;
    user.chair = 3;
    user.faceId = static_cast<uint16_t>(i);
    user.score = 100 * i;
    burst.push_back({3, 100, zg::sim::BuildUserEnter(user)});
    burst.push_back({3, 102, zg::sim::BuildUserStatus(user.userId, 0xFFFF, 0xFFFF, 0)});
  }
  burst.push_back({1000, 1, zg::sim::BuildSystemMessage(2, u"done")});
  ASSERT_TRUE(sim.sendAll(burst));
  // The UI keeps running frames, reading the snapshots, while the socket thread delivers.
  size_t unnamed = 0;
  while (!sink.log.Has("OnSystemMessage 2 done")) {
    Frame();
    for (const GameUserSnapshot& user : game.users) unnamed += user.szNickName.empty() ? 1 : 0;
  }
  Frame();

  std::vector<std::string> expected;
  for (const std::string& line : game.seen)
    if (line.rfind("enter 4", 0) == 0 || line.rfind("leave 4", 0) == 0) expected.push_back(line);
  ASSERT_EQ(expected.size(), 2u * kUsers);
  for (int i = 0; i < kUsers; ++i) {
    EXPECT_EQ(expected[2 * i], "enter " + std::to_string(40000 + i));
    EXPECT_EQ(expected[2 * i + 1], "leave " + std::to_string(40000 + i));
  }
  // The users are gone from the room; the view's copies still read whole.
  EXPECT_EQ(room->GetClientUserManager()->SearchUserByUserID(40000), nullptr);
  bool checked = false;
  for (const GameUserSnapshot& user : game.users) {
    if (user.dwUserID != 40007) continue;
    EXPECT_EQ(user.wChairID, 3);
    EXPECT_EQ(user.szNickName, u"Guest H");
    EXPECT_EQ(user.lScore, 700);
    EXPECT_EQ(user.wFaceID, 7);
    EXPECT_FALSE(user.bLookon);
    checked = true;
  }
  EXPECT_TRUE(checked);
  EXPECT_EQ(unnamed, 0u) << "every copy the view read was whole";
}

}  // namespace
