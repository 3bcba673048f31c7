// The room sink: each sink call's notices (name, type, value, payload bytes), the engine
// of a kind from the catalog, quick seat. The room client is the real one with the calls
// the room makes on it recorded; the loopback journeys are in GameRoomScenario_test.
#include "app/GameRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppLinks.h"
#include "app/Notices.h"
#include "config/AppContext.h"
#include "games/common/GameSink.h"
#include "kernel/ClientUserItem.h"
#include "kernel/GlobalUserInfo.h"
#include "tests/support/CallLog.h"

namespace {

using testsupport::CallLog;

// One notice as the UI would get it.
struct Notice {
  std::string name;
  int type;
  long long value;
  std::string payload;
  // Payloads are compared byte for byte with their length, so a missing terminator or wrong
  // padding fails too.
  bool operator==(const Notice& o) const {
    return name == o.name && type == o.type && value == o.value && payload == o.payload;
  }
};

// Used in failure messages. It prints the payload's size and not its bytes, which may be padding
// or binary data.
std::ostream& operator<<(std::ostream& out, const Notice& n) {
  return out << n.name << " " << n.type << " " << n.value << " [" << n.payload.size() << " bytes]";
}

std::string Z(const std::string& text) { return text + std::string(1, '\0'); }
// Bank texts travel in blocks of a fixed size, so the expected text is filled up with zero bytes
// to that size.
std::string Block(const std::string& text) {
  std::string block = text;
  block.resize(notice::kTextBlockSize, '\0');
  return block;
}

// The real client with what the room asks of it recorded; it never connects.
class RecordingClient : public GameServerItem {
 public:
  explicit RecordingClient(CallLog& log) : log_(log) {}
  // Does not call the real method, so no connection is tried; result is the answer a test wants
  // the room to get. The log line gains " incomplete" if the room fails to pass its table frame or
  // itself as the sink.
  bool InitGameRoom(tagGameServer* server, ITableFrame* frame, IGameServerItemSink* sink, const TCHAR*) override {
    log_.Add("InitGameRoom " + std::to_string(server->wKindID) + (frame && sink ? "" : " incomplete"));
    return result;
  }
  bool CloseGameRoom() override {
    log_.Add("CloseGameRoom");
    // Closing and setting the kernel sink are passed on to the real client after being logged,
    // whereas the coin and seat calls are only logged and answered with true.
    return GameServerItem::CloseGameRoom();
  }
  bool SetClientKernelSink(IClientKernelSink* sink) override {
    log_.Add(sink ? "SetClientKernelSink engine" : "SetClientKernelSink null");
    return GameServerItem::SetClientKernelSink(sink);
  }
  bool AddCoinAfterGoogle(SCORE score) override {
    log_.Add("AddCoinAfterGoogle " + std::to_string(score));
    return true;
  }
  bool PerformSitDownAction(WORD table, WORD chair, const char*) override {
    log_.Add("PerformSitDownAction " + std::to_string(table) + " " + std::to_string(chair));
    return true;
  }
  bool PerformStandUpAction(WORD table, WORD chair) override {
    log_.Add("PerformStandUpAction " + std::to_string(table) + " " + std::to_string(chair));
    return true;
  }
  bool result = true;

 private:
  CallLog& log_;
};

// An engine that says when it goes.
class TestEngine : public CGameSink {
 public:
  explicit TestEngine(CallLog& log) : log_(log) {}
  // This line in the log shows when the room lets go of an engine, and so whether the client
  // already had the new one by then.
  ~TestEngine() override { log_.Add("engine released"); }
  void* InitGameView() override { return nullptr; }
  void* GetGameView() override { return nullptr; }
  // Differs from the 0x01000001 the room reports without an engine, so a test can tell which of
  // the two answered.
  DWORD GetGameVersion() override { return 0x07000123; }

 private:
  CallLog& log_;
};

constexpr WORD kTestKind = 208;
constexpr WORD kAwardKind = 709;

struct User : ClientUserItem {
  explicit User(DWORD id) { GetUserInfo()->dwUserID = id; }
};

class GameRoomTest : public ::testing::Test {
 protected:
  GameRoomTest() {
    zg::appContext().postNotice = [this](const std::string& name, engine::Object* object) {
      // Only notification buffers are recorded, but the hook releases whatever object it is given,
      // so nothing posted is left behind.
      if (auto* b = dynamic_cast<CUINotificationBuffer*>(object)) {
        log.Add("post " + name + " " + std::to_string(b->type));
        std::lock_guard<std::mutex> guard(lock_);
        // The length is given explicitly because payloads may hold zero bytes, and a buffer
        // without data becomes an empty payload.
        notices_.push_back(Notice{name, b->type, b->value, b->data ? std::string(b->data, b->size) : std::string()});
      }
      engine::releaseIf(object);
    };
    appLinks().showAlert = [this](const std::string& key) { log.Add("alert " + key); };
    GameCatalog::instance().Clear();
    GameCatalogRow row;
    row.wKindID = kTestKind;
    // Each call makes a new engine and the room becomes its owner, which is why the swap tests can
    // see the old one released.
    row.createEngine = [this]() -> IGameEngine* { return new TestEngine(log); };
    GameCatalog::instance().Add(row);
    // Copied before the two extra functions are set, so kind 208 has neither. The tests compare
    // the two kinds to see both ways of crediting.
    GameCatalogRow award = row;
    award.wKindID = kAwardKind;
    award.addAwardScore = [this](IGameEngine* engine, SCORE score) {
      log.Add(std::string("award through the engine ") + (engine ? std::to_string(score) : "none"));
    };
    award.rearmReliefOffer = [this](IGameEngine* engine) { log.Add(engine ? "rearm" : "rearm without an engine"); };
    GameCatalog::instance().Add(award);
    // The room compares a changed user with this id to decide whether the score is the player's
    // own.
    user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwUserID = 10001; });
    // The room takes over the client; the member is kept only to set its answer.
    client = new RecordingClient(log);
    room = std::make_unique<GameRoom>(client);
  }
  ~GameRoomTest() override {
    // The room goes first, because releasing its engine still writes to the log and its calls may
    // still use the hooks.
    room.reset();
    GameCatalog::instance().Clear();
    appLinks().reset();
    zg::appContext() = zg::AppContext();
  }

  // Hands over the notices and empties the list in one step, so each call returns only what came
  // since the last one.
  std::vector<Notice> Take() {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Notice> out;
    out.swap(notices_);
    return out;
  }
  // The log itself is not cleared; logSeen_ marks how far it was read. After a first call that saw
  // 2 of 2 lines, a call that finds 5 returns the last 3.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> lines = log.Lines();
    std::vector<std::string> out(lines.begin() + static_cast<long>(logSeen_), lines.end());
    logSeen_ = lines.size();
    return out;
  }
  tagGameServer Server(WORD kind) {
    tagGameServer server{};
    server.wKindID = kind;
    server.wServerID = 31;
    return server;
  }

  // Declared before the other members, so it is destroyed after them: the client and the engines
  // hold references to it.
  CallLog log;
  CGlobalUserInfo user;
  RecordingClient* client = nullptr;
  std::unique_ptr<GameRoom> room;

 private:
  std::mutex lock_;
  std::vector<Notice> notices_;
  size_t logSeen_ = 0;
};

TEST_F(GameRoomTest, EachSinkCallPostsItsRow) {
  const TCHAR simplified[] = {0x4E0E, 0};  // becomes U+8207 in traditional characters
  const std::string traditional = "\xE8\x88\x87";
  User me(10001), other(20002);
  // The zero in the middle shows that store data is copied by its length and not as text.
  const BYTE store[] = {1, 2, 3, 0, 5};
  struct Row {
    const char* call;
    std::function<void(GameRoom&)> run;
    std::vector<Notice> expected;
  };
  // All rows run on one room, one after another, and an empty list claims that the call posts
  // nothing. The values are not always the codes passed in: an exchange result of 0 is posted as 1
  // and a 4 as 0, and a bank failure with code 7 is posted as 0.
  const std::vector<Row> rows = {
      {"link ok", [](GameRoom& r) { r.OnEventTCPSocketLink(0); }, {}},
      {"link error", [](GameRoom& r) { r.OnEventTCPSocketLink(111); }, {{"ongameroom", 6, 111, ""}}},
      {"shut", [](GameRoom& r) { r.OnEventTCPSocketShut(2); }, {{"ongameroom", 5, 2, ""}}},
      {"logon finish", [](GameRoom& r) { r.OnGameLogonFinish(208, u"x"); }, {{"ongameroom", 0, 208, ""}}},
      {"logon failure", [&](GameRoom& r) { r.OnGameLogonFailure(3, simplified); },
       {{"ongameroom", 1, 3, Z(traditional)}}},
      {"system message", [](GameRoom& r) { r.OnSystemMessage(0x100, u"关闭 room"); },
       {{"ongameroom", 7, 0x100, Z("关闭 room")}}},
      {"update (0, 0)", [](GameRoom& r) { r.OnUpdateNotify(0, 0, 0); }, {}},
      {"update advised", [](GameRoom& r) { r.OnUpdateNotify(0, 0, 1); }, {{"ongameroom", 8, 0, ""}}},
      {"SMS code", [](GameRoom& r) { r.OnValidateSMSCode(); }, {{"ongameroom", 12, 17, ""}}},
      {"bank success", [&](GameRoom& r) { r.OnInsureSuccess(1, 2, simplified); },
       {{"ongamesinkupdate", 14, 1, Block(traditional)}, {"update_lobbymission", 4, 1, Block(traditional)}}},
      {"bank failure", [](GameRoom& r) { r.OnInsureFailure(7, u"no"); },
       {{"ongamesinkupdate", 14, 0, Block("no")}, {"update_lobbymission", 4, 0, Block("no")}}},
      {"exchange done", [](GameRoom& r) { r.OnInsureExchangeResult(0, 0, 0, 0, u"ok"); },
       {{"update_lobbymission", 9, 1, Block("ok")}}},
      {"exchange refused", [](GameRoom& r) { r.OnInsureExchangeResult(4, 0, 0, 0, u"ok"); },
       {{"update_lobbymission", 9, 0, Block("ok")}}},
      {"my score", [&](GameRoom& r) { r.OnUserItemUpdate(&me, tagMobileUserScore{}); },
       {{"update_lobbymission", 10, 0, ""}}},
      {"another's score", [&](GameRoom& r) { r.OnUserItemUpdate(&other, tagMobileUserScore{}); }, {}},
      {"trumpet", [](GameRoom& r) { r.OnUserTrumpet(u"Ann", u"hi 你好", 0xFF); },
       {{"update_lobbymission", 14, 0, Z("[Ann] 小喇叭说:hi 你好")}}},
      {"trumpet without sender", [](GameRoom& r) { r.OnUserTrumpet(nullptr, u"hi", 0); }, {}},
      {"award refused", [](GameRoom& r) { r.OnGetOnlineAwardResult(0); }, {}},
      {"award", [](GameRoom& r) { r.OnGetOnlineAwardResult(1); }, {{"ongamesinkupdate", 19, 0, ""}}},
      {"store", [&](GameRoom& r) { r.OnStoreInfoResult(store, sizeof(store)); },
       {{"ongamesinkupdate", 20, 0, std::string("\x01\x02\x03\x00\x05", 5)}}},
      {"typhon", [](GameRoom& r) { r.OnUserTyphon(u"a", u"b", 0); }, {}},
      {"action", [](GameRoom& r) { r.OnActionMessage(1, 2, u"t", nullptr, 0); }, {}},
  };
  for (const Row& row : rows) {
    row.run(*room);
    // Taking the notices after each call keeps a surplus one from being counted against the next
    // row.
    EXPECT_EQ(Take(), row.expected) << row.call;
  }
}

TEST_F(GameRoomTest, TextsAreCutToTheirPayloadsAtAWholeCharacter) {
  std::u16string longText(700, u'你');  // 3 bytes each in UTF-8
  room->OnSystemMessage(1, longText.c_str());
  room->OnUserTrumpet(u"Ann", longText.c_str(), 0);
  room->OnGameLogonFailure(1, longText.c_str());
  const std::vector<Notice> got = Take();
  ASSERT_EQ(got.size(), 3u);
  // 341 characters make 1023 bytes, and the terminator brings the payload to 1024.
  EXPECT_EQ(got[0].payload.size(), 341u * 3 + 1) << "341 whole characters and the terminator";
  // The words before the message take 19 bytes in UTF-8, so the line is 2120 bytes with its
  // terminator.
  EXPECT_EQ(got[1].payload.size(), 19u + 700 * 3 + 1) << "the trumpet line fits whole";
  // 86 characters and the terminator make 259 bytes; 87 would need 262.
  EXPECT_EQ(got[2].payload.size(), 86u * 3 + 1) << "86 whole characters: a 87th would not fit in 260";
  for (const Notice& n : got) {
    EXPECT_EQ(n.payload.back(), '\0');
    EXPECT_LE(n.payload.size(), n.name == "ongameroom" && n.type == 1 ? 260u : 3168u);
  }
}

TEST_F(GameRoomTest, AMustUpdateClosesTheRoomBeforeItIsPosted) {
  TakeLog();
  // Both flags are set and the must wins: the room closes and the notice carries 1. With only the
  // advice set, the table above expects 0 and the room stays open.
  room->OnUpdateNotify(0, 1, 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CloseGameRoom", "post ongameroom 8"}));
  EXPECT_EQ(Take(), (std::vector<Notice>{{"ongameroom", 8, 1, ""}}));
}

TEST_F(GameRoomTest, TheAwardGoesThroughTheRoomOrTheKindsOwnWay) {
  tagGameServer server = Server(kTestKind);
  room->InitGameRoom(&server, nullptr);
  // Drops the lines written while entering, so the next check sees the award alone.
  TakeLog();
  room->OnGetOnlineAwardResult(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"AddCoinAfterGoogle 10000", "post ongamesinkupdate 19"}));

  server = Server(kAwardKind);
  room->InitGameRoom(&server, nullptr);
  TakeLog();
  // The row's own function gets the engine and the amount, and the client's AddCoinAfterGoogle is
  // not called. The notice follows the credit in both cases.
  room->OnGetOnlineAwardResult(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"award through the engine 10000", "post ongamesinkupdate 19"}));
}

// A paid package credits the way the award does; only a kind with a relief offer of its
// own is re-armed.
TEST_F(GameRoomTest, PurchasedCoinsAndTheReliefReArmFollowTheKindsRow) {
  tagGameServer server = Server(kTestKind);
  room->InitGameRoom(&server, nullptr);
  TakeLog();
  room->AddGameScore(745000);
  // Kind 208 has no function for this in its row, so the call leaves no line in the log.
  room->RearmReliefOffer();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"AddCoinAfterGoogle 745000"}));

  server = Server(kAwardKind);
  room->InitGameRoom(&server, nullptr);
  TakeLog();
  room->AddGameScore(745000);
  room->RearmReliefOffer();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"award through the engine 745000", "rearm"}));
}

TEST_F(GameRoomTest, TheNewEngineIsTheClientsBeforeTheOldOneGoes) {
  tagGameServer server = Server(kTestKind);
  EXPECT_EQ(room->GetGameVersion(), 0x01000001u) << "no engine yet";
  EXPECT_EQ(room->InitGameRoom(&server, u"pw"), 1);
  IGameEngine* first = room->GetGameSink();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(room->GetGameVersion(), 0x07000123u);
  // The client gets the engine before it is told to enter, so the engine is in place when the
  // room's messages begin.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SetClientKernelSink engine", "InitGameRoom 208"}));
  // Changing the caller's record after the call must not reach the room.
  server.wServerID = 99;
  ASSERT_NE(room->GetGameServer(), nullptr);
  EXPECT_EQ(room->GetGameServer()->wServerID, 31) << "the room keeps its own copy of the record";

  EXPECT_EQ(room->InitGameRoom(&server, nullptr), 1);
  // The client is given the new engine first and the old one is released second. The other way
  // round, the client would hold a pointer to a destroyed engine in between.
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"SetClientKernelSink engine", "engine released", "InitGameRoom 208"}));
  EXPECT_EQ(room->GetGameServer()->wServerID, 99);

  // Kind 111 (the lottery) has no engine: the room still enters and gives the client's answer.
  server.wKindID = 111;
  // The same entry is tried with a refusal and then with a success, so the 0 comes from the
  // client's answer and not from the missing engine.
  client->result = false;
  EXPECT_EQ(room->InitGameRoom(&server, nullptr), 0);
  EXPECT_EQ(room->GetGameSink(), nullptr);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SetClientKernelSink null", "engine released", "InitGameRoom 111"}));
  client->result = true;
  EXPECT_EQ(room->InitGameRoom(&server, nullptr), 1);
  EXPECT_EQ(room->GetGameSink(), nullptr);
}

TEST_F(GameRoomTest, WithoutAClientOrARecordThePlayerIsTold) {
  EXPECT_EQ(room->InitGameRoom(nullptr, nullptr), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"alert GameIsEntring3"}));
  // A second room while the first one lives: it must not take over the shared pointer, as the last
  // check shows.
  GameRoom bare(nullptr);
  tagGameServer server = Server(kTestKind);
  EXPECT_EQ(bare.InitGameRoom(&server, nullptr), 0);
  EXPECT_EQ(bare.PerformSitDownAction(0, 0, ""), 0);
  EXPECT_EQ(bare.PerformSitDownAction(), 0);
  EXPECT_EQ(bare.PerformStandUpAction(0, 0), 0);
  // One alert for four calls: only entering tells the player, while the seat calls just answer 0.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"alert GameIsEntring3"}));
  EXPECT_EQ(bare.GetGameSink(), nullptr);
  EXPECT_EQ(GameRoom::m_pGameRoom, room.get()) << "the first room is the one";
}

TEST_F(GameRoomTest, FixedAnswersAndBetLimits) {
  EXPECT_EQ(room->GetBehaviorFlags(), 1);
  EXPECT_EQ(room->GetPageTableCount(), 12);
  EXPECT_EQ(room->GetViewTableNo(), 0);
  EXPECT_EQ(room->GetRoomPassword(), nullptr);
  // The room gives null even for the interface it serves as, so callers cannot reach it this way.
  EXPECT_EQ(room->QueryInterface(IID_IGameServerItemSink, VER_KERNEL_INTERFACE), nullptr);
  // The value -1 stands for a limit that has not been set.
  EXPECT_EQ(room->getMaxBetValue(), -1);
  room->setMinBetValue(100);
  room->setMaxBetValue(5000);
  EXPECT_EQ(room->getMinBetValue(), 100);
  EXPECT_EQ(room->getMaxBetValue(), 5000);
  EXPECT_EQ(room->PerformStandUpAction(2, 1), 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"PerformStandUpAction 2 1"}));
}

TEST_F(GameRoomTest, VipInformationGoesToTheLoggedOnUser) {
  // The first two bytes are a number with the low byte first, so 34 12 reads as 0x1234. The last
  // byte needed is at index 12, so 13 is the shortest record accepted, and one of 12 bytes changes
  // nothing.
  BYTE record[13] = {0x34, 0x12};
  record[12] = 9;
  room->OnVipInfoResult(record, 12);  // short: nothing
  EXPECT_EQ(user.GetGlobalUserData().wDescribe24, 0);
  room->OnVipInfoResult(record, sizeof(record));
  EXPECT_EQ(user.GetGlobalUserData().wDescribe24, 0x1234);
  EXPECT_EQ(user.GetGlobalUserData().cbDescribe28, 9);
  EXPECT_TRUE(Take().empty());
}

// Quick seat: tables (true = has a free chair), the current table, the table chosen.
TEST_F(GameRoomTest, QuickSeatTakesAnotherTableFirstAndFallsBackToTheCurrentOne) {
  struct Case {
    std::vector<bool> free;
    WORD current;
    WORD chosen;  // 0xFFFF: none
  };
  // The current table is taken only when no other has a free chair. With {true, true, true} and
  // current 0 the choice is 1; with {false, true, false} and current 1 the others are full, so it
  // stays 1.
  const std::vector<Case> cases = {
      {{true, true}, INVALID_TABLE, 0},
      {{true, true, true}, 0, 1},
      {{false, false, true}, 0, 2},
      {{true, false, false}, 0, 0},   // only the current table has room
      {{false, true, false}, 1, 1},   // the current one in the middle
      {{false, false, true}, 2, 2},   // the current one last
      {{false, false, false}, 1, INVALID_TABLE},
      {{}, INVALID_TABLE, INVALID_TABLE},
  };
  CTableFrame* frame = room->GetTableFrame();
  User taken(5);
  for (const Case& c : cases) {
    // Two chairs for each table. Chair 0 is always filled below, so a table counts as free only
    // through chair 1, and chair 1 is the one expected in the log.
    frame->ConfigTableFrame(static_cast<WORD>(c.free.size()), 2, 0, 0, 1);
    for (WORD t = 0; t < c.free.size(); ++t) {
      frame->SetClientUserItem(t, 0, &taken);
      if (!c.free[t]) frame->SetClientUserItem(t, 1, &taken);
    }
    frame->SetCurrentTable(c.current);
    TakeLog();
    const int result = room->PerformSitDownAction();
    // Finding no seat has no side effects: the client is not called and the current table stays as
    // it was.
    if (c.chosen == INVALID_TABLE) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(TakeLog(), std::vector<std::string>{});
      EXPECT_EQ(frame->GetCurrentTable(), c.current);
    } else {
      EXPECT_EQ(result, 1);
      // The kernel sink is handed to the client again before the seat is asked for. It is null
      // here because this test has not entered a room, so there is no engine.
      EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SetClientKernelSink null",
                                                     "PerformSitDownAction " + std::to_string(c.chosen) + " 1"}));
      EXPECT_EQ(frame->GetCurrentTable(), c.chosen);
    }
  }
  // Drops any notices the table changes may have posted; this test looks only at the log and the
  // current table.
  Take();
}

}  // namespace
