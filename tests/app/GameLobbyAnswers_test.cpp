// Every plaza answer the lobby root turns into a notification, with its name, type, value
// and payload bytes; the answers that post nothing; the short and wrong-sized bodies it
// refuses; and the two custom events, raised on the UI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LobbyRecords.h"
#include "tests/app/GameLobbyFixture.h"

namespace {

using lobbytest::Block;
using lobbytest::Bytes;
using lobbytest::Concat;
using lobbytest::Counting;
using lobbytest::Item;
using lobbytest::PutU16;
using lobbytest::PutU32;
using lobbytest::PutU64;
using lobbytest::Text;

const std::string kMission = notice::kLobbyMission;
const std::string kChat = notice::kLobbyChatService;

// A call with a body: the bytes stay alive for the call.
using Call = std::function<bool(CGameLobby&)>;
// Turns a slot that takes a body and a length into a Call. The lambda keeps its own copy of the
// bytes, so the pointer stays valid however late the call is made. An empty body is passed as null
// with length 0. The length is a WORD, so a body must stay below 65536 bytes.
Call With(Bytes body, bool (CGameLobby::*slot)(const void*, WORD)) {
  return [body, slot](CGameLobby& lobby) {
    return (lobby.*slot)(body.empty() ? nullptr : body.data(), static_cast<WORD>(body.size()));
  };
}

// Writes the low n bytes of v, lowest first: 250 in 4 bytes gives FA 00 00 00. A negative number
// goes in as its two's complement, so FE FF FF FF reads back as -2. n must not exceed 8, since a
// shift by 64 or more is undefined.
Bytes LittleEndian(uint64_t v, size_t n) {
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
  return out;
}

// The payload of an accepted order: a 2-byte value at 0, a 4-byte amount at 2 and the order id
// from 6, with no padding between them. The block is 512 bytes and starts as zeros, so the id is
// terminated.
Bytes OrderSuccess() {
  Bytes out(512, 0);
  PutU16(out, 0, 3);
  PutU32(out, 2, 600);
  const std::string id = "ORD-77";
  std::copy(id.begin(), id.end(), out.begin() + 6);
  return out;
}
// The payload of a refused order has the same 512 bytes but another layout: the code in the first
// 4 bytes, then the text. A reader has to look at the notification's value, 0 or -1, before
// choosing between the two.
Bytes OrderFailure(int32_t code, const std::string& text) {
  Bytes out(512, 0);
  PutU32(out, 0, static_cast<uint32_t>(code));
  std::copy(text.begin(), text.end(), out.begin() + 4);
  return out;
}
// One byte, then 8 bytes at the odd offset 1, then the text at 9, which is 1 + 8. The amount is
// larger than 32 bits can hold, so a cut to 4 bytes would show.
Bytes PaySuccess() {
  Bytes out(512, 0);
  out[0] = 2;
  PutU64(out, 1, 123456789012ULL);
  const std::string text = "paid";
  std::copy(text.begin(), text.end(), out.begin() + 9);
  return out;
}
// A VIP body: 2 bytes at 0, 4-byte numbers at 4 and 8, and one byte at 12. That last byte is why a
// body needs at least 13 bytes; bytes 2, 3 and 13 to 15 stay zero.
Bytes Vip() {
  Bytes out(16, 0);
  PutU16(out, 0, 4);
  PutU32(out, 4, 500);
  PutU32(out, 8, 999);
  out[12] = 7;
  return out;
}
Bytes UserFound() { return Concat(LittleEndian(77, 4), Block("Ann")); }

// One row of the table: the label for the failure trace, the call on the lobby, and the one
// notification expected from it, with name, type, value and payload.
struct AnswerCase {
  const char* label;
  Call call;
  Item expected;
};

// The rows also fix how texts are treated. Most are turned into Traditional characters, but the
// property, forum and trumpet texts go out as they came. An order counts as made only with code 0,
// an id and an amount; if one of these is lacking, the value is -1 and the payload is the failure
// layout.
std::vector<AnswerCase> AnswerCases() {
  using L = CGameLobby;
  // Some rows show that the payload isn't always the body. The lottery history posts only its
  // leading 4-byte count, here 3, and not the 450 bytes behind it. The slot score moves its 8
  // bytes into the value and leaves the payload empty, so the value must hold 64 bits: -5000000000
  // doesn't fit into 32.
  return {
      {"bank state",
       [](L& l) {
         // The record is longer than what is posted: of these 32 bytes only the first 16 are
         // expected in the notification.
         const Bytes record = Counting(32);
         return l.OnQueryInsureInfo(true, record.data(), static_cast<WORD>(record.size()));
       },
       {kMission, 0, 1, Counting(16)}},
      {"logon password, traditional", [](L& l) { return l.OnModifyLogonPassword(true, u"密码已修改", 0); },
       {kMission, 2, 1, Block("密碼已修改")}},
      {"bank password refused", [](L& l) { return l.OnModifyInsurePassword(false, u"银行密码错误", 7); },
       {kMission, 3, 0, Block("銀行密碼錯誤")}},
      {"bank save", [](L& l) { return l.OnUserSaveScore(true, u"存入银行"); }, {kMission, 4, 1, Block("存入銀行")}},
      {"bank take refused", [](L& l) { return l.OnUserSaveScore(false, u"no"); }, {kMission, 4, 0, Block("no")}},
      {"user found", [](L& l) { return l.OnQueryUserInfoResult(77, u"Ann"); }, {kMission, 5, 0, UserFound()}},
      {"property used, text as sent", [](L& l) { return l.OnPropertyHandleResult(1, -3, u"用过了"); },
       {kMission, 6, -3, Block("用过了")}},
      {"backpack", [](L& l) { return l.OnQueryBackpackFinish(); }, {kMission, 7, 0, {}}},
      {"prize exchange", [](L& l) { return l.OnExchangeResult(2, 0x1234); }, {kMission, 8, 2, {0x34, 0x12}}},
      {"exchange check", [](L& l) { return l.OnUserCheckExchangeResult(true, u"兑换"); },
       {kMission, 9, 1, Block("兌換")}},
      {"profile changed", [](L& l) { return l.OnUserModifyIndividul(true, u"资料"); }, {kMission, 11, 1, Block("資料")}},
      {"profile", [](L& l) { return l.OnQueryIndividualUserInfo(); }, {kMission, 12, 0, {}}},
      {"face changed", [](L& l) { return l.OnUserModifyFace(true); }, {kMission, 13, 1, {}}},
      {"face change failed", [](L& l) { return l.OnUserModifyFace(false); }, {kMission, 13, 0, {}}},
      {"trumpet", [](L& l) { return l.OnMessage(u"Ann", u"hi"); },
       {kMission, 14, 0, Text("[Ann] 超级大喇叭说:hi")}},
      {"bind phone", [](L& l) { return l.OnBindPhoneResult("bound 綁定"); }, {kMission, 15, 0, Text("bound 綁定")}},
      {"server online", [](L& l) { return l.OnServerOnLineFinish(); }, {kMission, 16, 0, {}}},
      {"order made", [](L& l) { return l.OnApplyOrderResult(0, 3, 600, "ORD-77", u"ok"); },
       {kMission, 17, 0, OrderSuccess()}},
      {"order refused", [](L& l) { return l.OnApplyOrderResult(5, 3, 600, "ORD-77", u"refused"); },
       {kMission, 17, -1, OrderFailure(5, "refused")}},
      {"order without id", [](L& l) { return l.OnApplyOrderResult(0, 3, 600, "", u"no id"); },
       {kMission, 17, -1, OrderFailure(0, "no id")}},
      {"order without amount", [](L& l) { return l.OnApplyOrderResult(0, 3, 0, "ORD-1", u"x"); },
       {kMission, 17, -1, OrderFailure(0, "x")}},
      {"paid", [](L& l) { return l.OnPayResult(0, 2, 123456789012LL, u"paid"); }, {kMission, 18, 0, PaySuccess()}},
      {"payment refused", [](L& l) { return l.OnPayResult(-4, 2, 99, u"declined"); },
       {kMission, 18, -4, Block("declined", 512)}},
      {"task list", [](L& l) { return l.OnQueryTaskListFinish(1); }, {kMission, 19, 1, {}}},
      {"bank records", [](L& l) { return l.OnQueryInsureRecord(2); }, {kMission, 20, 2, {}}},
      {"task done", [](L& l) { return l.OnTaskFinish(true, u"任务"); }, {kMission, 21, 1, Block("任務")}},
      {"nickname", [](L& l) { return l.OnModifyNickName(false, u"昵称"); }, {kMission, 22, 0, Block("暱稱")}},
      {"prize data", With(Counting(40), &L::OnEntityDateFinish), {kMission, 23, 0, Counting(40)}},
      {"trade status", With(Counting(5), &L::OnTradeStatusFinish), {kMission, 24, 0, Counting(5)}},
      {"published", [](L& l) { return l.OnPublishSuccess(1, u"发帖"); }, {kMission, 25, 1, Block("发帖")}},
      {"forum", [](L& l) { return l.OnQueryForumListFinish(1); }, {kMission, 26, 1, {}}},
      {"VIP", With(Vip(), &L::OnVIPInfoResult), {kMission, 27, 0, Vip()}},
      {"online award", [](L& l) { return l.OnAwardOnlineSuccess(true); }, {kMission, 28, 0, {1}}},
      {"online award refused", [](L& l) { return l.OnAwardOnlineSuccess(false); }, {kMission, 28, 0, {0}}},
      {"ranking", [](L& l) { return l.OnQureyOrderListFinish(3); }, {kMission, 29, 3, {}}},
      {"store", With(Counting(28), &L::OnStoreItemResult), {kMission, 30, 0, Counting(28)}},
      {"sign-in", With(Counting(155), &L::OnSignItemResult), {kMission, 31, 0, Counting(155)}},
      {"referrer award", With(Concat(LittleEndian(0xFFFFFFFE, 4), {9, 8, 7, 6}), &L::OnSpreaderAwardResult),
       {kMission, 36, -2, {9, 8, 7, 6}}},
      {"mail award", With(Counting(44), &L::OnGetMailAwardResult), {kMission, 38, 0, Counting(44)}},
      {"mail deleted", With(Counting(4), &L::OnDeleteMailSuccess), {kMission, 39, 0, Counting(4)}},
      {"all mail deleted", With(Counting(4), &L::OnDeleteAllMailSuccess), {kMission, 40, 0, Counting(4)}},
      {"new mail", [](L& l) { return l.OnNotifyMail(); }, {kMission, 41, 0, {}}},
      {"lottery draw", With(Counting(14), &L::OnUpdateTicket), {kMission, 42, 0, Counting(14)}},
      {"lottery information", With(Counting(46), &L::OnQueryTicketInfoResult), {kMission, 43, 0, Counting(46)}},
      {"lottery bet", With(Counting(4), &L::OnBetTicketResult), {kMission, 44, 0, Counting(4)}},
      {"lottery history", With(Concat(LittleEndian(3, 4), Bytes(450, 0x11)), &L::OnTicketHistoryResult),
       {kMission, 45, 0, {3, 0, 0, 0}}},
      {"lottery bet records", With(Counting(9), &L::OnTicketBetRecord), {kMission, 46, 0, Counting(9)}},
      {"gold rate, no lobby", With(Counting(4), &L::OnGoldRate), {notice::kGameSinkUpdate, 21, 0, Counting(4)}},
      {"current lottery bets", With(Bytes(1016, 5), &L::OnTicketCurBetRecord), {kMission, 48, 0, Bytes(1016, 5)}},
      {"group chat", With(Bytes(336, 1), &L::onReceiveGroupChatMessage), {kChat, 1, 0, Bytes(336, 1)}},
      {"private chat", With(Bytes(400, 2), &L::onReceivePrivateChatMessage), {kChat, 2, 0, Bytes(400, 2)}},
      {"friend added", With(Bytes(260, 3), &L::OnAddFriendResult), {kChat, 3, 0, Bytes(260, 3)}},
      {"friend deleted", With(Bytes(260, 4), &L::OnDeleteFriendResult), {kChat, 4, 0, Bytes(260, 4)}},
      {"notify message", With(Bytes(146, 9), &L::OnNotifyMessage), {kChat, 9, 0, Bytes(146, 9)}},
      {"group made", With(Bytes(320, 10), &L::OnCreateGroupSuccess), {kChat, 10, 0, Bytes(320, 10)}},
      {"group refused", With(Bytes(260, 11), &L::OnCreateGroupFail), {kChat, 11, 0, Bytes(260, 11)}},
      {"joined group", With(Bytes(256, 12), &L::OnRequestAddGroupSuccess), {kChat, 12, 0, Bytes(256, 12)}},
      {"join refused", With(Bytes(260, 13), &L::OnRequestAddGroupFail), {kChat, 13, 0, Bytes(260, 13)}},
      {"group list", With(lobbytest::Keyed(72, 0, 5), &L::OnGetMyGroupListResult),
       {kChat, 14, 0, lobbytest::Keyed(72, 0, 5)}},
      {"join request", With(Bytes(216, 15), &L::OnAddGroupRequest), {kChat, 15, 0, Bytes(216, 15)}},
      {"group notice", With(Bytes(4, 16), &L::OnGroupNotify), {kChat, 16, 0, Bytes(4, 16)}},
      {"SMS code refused", [](L& l) { return l.OnGetSMSCodeResult(-9, u"wait"); },
       {notice::kSMSCodeResult, 3, -9, Block("wait")}},
      {"slot score", With(LittleEndian(static_cast<uint64_t>(-5000000000LL), 8), &L::OnOperateScoreResult),
       {notice::kSlotGame, 51, -5000000000LL, {}}},
      {"slot entered", With(Counting(6), &L::OnEnterTigerGameResult), {notice::kSlotGameEnter, 49, 0, Counting(6)}},
      {"slot left", With(Counting(3), &L::OnExitTigerGameResult), {notice::kSlotGameExit, 50, 0, Counting(3)}},
  };
}

class LobbyAnswersTest : public lobbytest::GameLobbyTest {};

// One lobby takes all rows in turn, so a row may not leave anything behind that changes the next.
// TakeItems empties what was collected, and each row is therefore compared with its own
// notification only.
TEST_F(LobbyAnswersTest, EachAnswerPostsItsNotification) {
  CGameLobby& lobby = MakeLobby();
  for (const AnswerCase& c : AnswerCases()) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(c.call(lobby));
    const std::vector<Item> items = TakeItems();
    // A fatal check, because the next line reads the first element. It ends the whole test at the
    // first row that posts nothing or more than one item, and the trace names that row.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], c.expected);
  }
}

TEST_F(LobbyAnswersTest, GoldRateGoesToTheLobbyWhileOneIsOnScreen) {
  CGameLobby& lobby = MakeLobby();
  bool shown = false;
  // Returns the variable itself, not a copy, so the test can change the answer between the arrival
  // of the rate and its delivery.
  appLinks().lobbyShown = [&] { return shown; };
  const Bytes rate = LittleEndian(250, 4);
  ASSERT_TRUE(lobby.OnGoldRate(rate.data(), 4));
  // The scene comes before the UI thread takes the decision: the lobby gets it.
  shown = true;
  std::vector<Item> items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (Item{kMission, 47, 0, rate}));

  // The reverse order: the lobby is on screen when the rate arrives but gone before the frame, so
  // the rate goes to the game's name. Together the two halves show that the state at delivery
  // decides, not the one at arrival.
  ASSERT_TRUE(lobby.OnGoldRate(rate.data(), 4));
  shown = false;
  items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (Item{notice::kGameSinkUpdate, 21, 0, rate}));
}

// The lobby registers and unregisters on the UI thread while answers keep coming on the
// socket's: each gold rate still goes to exactly one of the two names.
TEST_F(LobbyAnswersTest, TheLobbySceneMayComeAndGoWhileAnswersArrive) {
  CGameLobby& lobby = MakeLobby();
  // Atomic in this test, because the loop below changes it while the socket thread is calling into
  // the lobby.
  std::atomic<bool> shown{false};
  appLinks().lobbyShown = [&] { return shown.load(); };
  const Bytes rate = LittleEndian(250, 4);
  std::thread socket([&] {
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(lobby.OnGoldRate(rate.data(), 4));
  });
  // Shows and hides the lobby from frame to frame while the other thread keeps posting, so that
  // deliveries fall into both states.
  for (int i = 0; i < 200; ++i) {
    shown = i % 2 != 0;
    clock.frame();
  }
  // Joined before the items are taken: once the thread has ended, no further answer can arrive and
  // the count is final.
  socket.join();
  const std::vector<Item> items = TakeItems();
  // One item per answer: a rate lost between the two names would give fewer than 200, and one sent
  // to both would give more.
  ASSERT_EQ(items.size(), 200u);
  for (const Item& item : items)
    EXPECT_TRUE((item.name == kMission && item.type == 47) ||
                (item.name == notice::kGameSinkUpdate && item.type == 21));
}

// A listener that reacts to the VIP notification reads the global user data and the totals, so
// both must already hold the new values when it runs.
TEST_F(LobbyAnswersTest, VipValuesAreStoredBeforeTheItemArrives) {
  CGameLobby& lobby = MakeLobby();
  std::vector<int> heard;
  appLinks().setVipListener([&](int charge, int limit) { heard = {charge, limit}; });
  struct Seen {
    WORD level;
    BYTE value;
    int charge, limit;
  } seen{};
  // Runs while the item is being delivered and copies what a listener could read at that moment.
  // Reading after the frame wouldn't show whether the values came before or after the
  // notification.
  observer->then = [&](const Item&) {
    const tagGlobalUserData user = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData();
    seen = {user.wDescribe24, user.cbDescribe28, appLinks().chargeTotal(), appLinks().limitMoney()};
  };
  const Bytes vip = Vip();
  ASSERT_TRUE(lobby.OnVIPInfoResult(vip.data(), static_cast<WORD>(vip.size())));
  // Nothing is stored off the UI thread.
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().wDescribe24, 0);
  // The frame does both steps on this thread: it stores the values, then delivers the single item.
  ASSERT_EQ(Frame().size(), 1u);
  // The numbers follow the offsets of the body built by Vip: 4 from offset 0, 7 from offset 12,
  // 500 from offset 4 and 999 from offset 8.
  EXPECT_EQ(seen.level, 4);
  EXPECT_EQ(seen.value, 7);
  EXPECT_EQ(seen.charge, 500);
  EXPECT_EQ(seen.limit, 999);
  EXPECT_EQ(heard, (std::vector<int>{500, 999}));
}

// These answers are accepted, so the slots return true, yet no notification follows. That differs
// from a body of the wrong size, which returns false. The result code can decide: OnPublishSuccess
// posts for 1 but not for 0 or -1, and OnGetSMSCodeResult posts for -9 but not for 0.
TEST_F(LobbyAnswersTest, AnswersThatPostNothing) {
  CGameLobby& lobby = MakeLobby();
  const struct {
    const char* label;
    Call call;
  } cases[] = {
      {"forum post refused", [](CGameLobby& l) { return l.OnPublishSuccess(0, u"no"); }},
      {"forum post error", [](CGameLobby& l) { return l.OnPublishSuccess(-1, u"no"); }},
      {"SMS code sent", [](CGameLobby& l) { return l.OnGetSMSCodeResult(0, u"sent"); }},
      {"plaza log-on", [](CGameLobby& l) { return l.OnGamePlazaSuccess(0, "ok"); }},
      {"plaza refused", [](CGameLobby& l) { return l.OnGamePlazaFailure(3, "no"); }},
      {"server moved", [](CGameLobby& l) { return l.OnGamePlazaUpdateLogonServer(); }},
      {"other main", [](CGameLobby& l) { return l.OnEventGamePlazaRead(TCP_Command{77, 1}, nullptr, 0); }},
      {"update award", With(Counting(8), &CGameLobby::OnUpdateVersionResult)},
      {"friend messages", With(lobbytest::Keyed(146, 4, 1), &CGameLobby::OnFriendModifyMessage)},
      {"friends", With(lobbytest::Keyed(70, 0, 1), &CGameLobby::OnGetMyFriendsResult)},
      {"a mail", With(lobbytest::Keyed(625, 0, 1), &CGameLobby::OnGetMailResult)},
      {"history cleared", [](CGameLobby& l) { return l.OnClearTicketHistory(); }},
      {"system message", [](CGameLobby& l) { return l.OnMessage(nullptr, u"maintenance"); }},
      {"lobby chat", With(Bytes(334, 0), &CGameLobby::onReceiveLobbyChatMessage)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(c.call(lobby));
    EXPECT_TRUE(TakeItems().empty());
  }
}

// Bodies the root reads at fixed offsets or takes only at one size.
TEST_F(LobbyAnswersTest, ShortAndWrongSizedBodiesAreRefused) {
  CGameLobby& lobby = MakeLobby();
  using L = CGameLobby;
  // Two kinds of limit are tried. Bodies read at fixed offsets have a minimum, such as 8 bytes for
  // the referrer award. Others must match a record size, so one byte more or less is refused. Two
  // whole records are refused as well where just one is expected: 28 is twice the 14 bytes of a
  // lottery draw, and 1250 twice the 625 of a mail.
  const struct {
    const char* label;
    bool (CGameLobby::*slot)(const void*, WORD);
    size_t size;
  } cases[] = {
      {"referrer award under 8", &L::OnSpreaderAwardResult, 7},
      {"VIP under 13", &L::OnVIPInfoResult, 12},
      {"mail deleted under 4", &L::OnDeleteMailSuccess, 3},
      {"mail deleted empty", &L::OnDeleteMailSuccess, 0},
      {"slot score under 8", &L::OnOperateScoreResult, 7},
      {"slot score empty", &L::OnOperateScoreResult, 0},
      {"mail award 43", &L::OnGetMailAwardResult, 43},
      {"mail award 45", &L::OnGetMailAwardResult, 45},
      {"lottery draw 13", &L::OnUpdateTicket, 13},
      {"lottery draw 28", &L::OnUpdateTicket, 28},
      {"lottery information 45", &L::OnQueryTicketInfoResult, 45},
      {"lottery bet 5", &L::OnBetTicketResult, 5},
      {"lottery history 453", &L::OnTicketHistoryResult, 453},
      {"current bets 1015", &L::OnTicketCurBetRecord, 1015},
      {"lobby chat 333", &L::onReceiveLobbyChatMessage, 333},
      {"lobby chat 335", &L::onReceiveLobbyChatMessage, 335},
      {"group chat 335", &L::onReceiveGroupChatMessage, 335},
      {"private chat 401", &L::onReceivePrivateChatMessage, 401},
      {"friend added 259", &L::OnAddFriendResult, 259},
      {"friend deleted 261", &L::OnDeleteFriendResult, 261},
      {"notify message 147", &L::OnNotifyMessage, 147},
      {"group made 319", &L::OnCreateGroupSuccess, 319},
      {"group refused 0", &L::OnCreateGroupFail, 0},
      {"joined group 257", &L::OnRequestAddGroupSuccess, 257},
      {"join refused 1", &L::OnRequestAddGroupFail, 1},
      {"join request 215", &L::OnAddGroupRequest, 215},
      {"group notice 3", &L::OnGroupNotify, 3},
      {"group list 73", &L::OnGetMyGroupListResult, 73},
      {"friends 71", &L::OnGetMyFriendsResult, 71},
      {"friend messages 145", &L::OnFriendModifyMessage, 145},
      {"mail 624", &L::OnGetMailResult, 624},
      {"mail 1250", &L::OnGetMailResult, 1250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Filled with a nonzero byte, so anything stored from a refused body would differ from the
    // empty state checked at the end.
    const Bytes body(c.size, 0x5A);
    EXPECT_FALSE((lobby.*c.slot)(body.empty() ? nullptr : body.data(), static_cast<WORD>(c.size)));
    EXPECT_TRUE(TakeItems().empty());
  }
  // One byte less than the 16 that the bank notification carries. This slot takes a success flag
  // as well and so doesn't fit into the table.
  const Bytes record(15, 1);
  EXPECT_FALSE(lobby.OnQueryInsureInfo(true, record.data(), 15)) << "the bank state's 16 bytes are not all there";
  EXPECT_TRUE(TakeItems().empty());

  // A refusal must also leave the stored data alone, so after all the refused bodies the lists are
  // still empty.
  const LobbyLists& lists = lobby.GetLists();
  EXPECT_TRUE(lists.friends().empty());
  EXPECT_TRUE(lists.friendMessages().empty());
  EXPECT_TRUE(lists.groups().empty());
  EXPECT_TRUE(lists.mails().empty());
  EXPECT_TRUE(lists.ticketDraws().empty());
  EXPECT_TRUE(lists.ticketHistory().empty());
  // Had the 12-byte VIP body been stored, this would be 0x5A5A, or 23130, instead of 0.
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().wDescribe24, 0);
}

// The line grows when it becomes UTF-8, as each of these characters is one UTF-16 unit but three
// bytes. The sum is 1 + 31 * 3 for the bracket and the name, 21 for the middle part and 127 * 3
// for the message: 496 bytes. A buffer sized by characters would cut the text, possibly inside a
// character.
TEST_F(LobbyAnswersTest, TrumpetLineOfLongNamesKeepsWholeCharacters) {
  CGameLobby& lobby = MakeLobby();
  const std::u16string sender(31, u'王');
  const std::u16string message(127, u'说');
  ASSERT_TRUE(lobby.OnMessage(sender.c_str(), message.c_str()));
  const std::vector<Item> items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  std::string expected = "[";
  // Appended in a loop because the character takes several bytes in a std::string, whose repeating
  // constructor takes a single char.
  for (int i = 0; i < 31; ++i) expected += "王";
  expected += "] 超级大喇叭说:";
  for (int i = 0; i < 127; ++i) expected += "说";
  EXPECT_EQ(items[0], (Item{kMission, 14, 0, Text(expected)}));
}

// ---- custom events ----

class LobbyEventsTest : public lobbytest::GameLobbyTest {
 protected:
  // Registers a listener that notes its thread and then passes on the event's data. The data is an
  // untyped pointer, so the callback must cast it to the type of that event: tagLobbyChatMessage
  // for the lobby chat, std::string for the marquee. The callback is captured by copy because the
  // listener outlives this call.
  void Listen(const char* name, std::function<void(void*)> fn) {
    director().events().addCustom(name, [this, fn](engine::CustomEvent& event) {
      threads.push_back(std::this_thread::get_id());
      fn(event.userData);
    });
  }
  // Gets one entry per listener call, not per event: an event with two listeners adds two.
  std::vector<std::thread::id> threads;
};

TEST_F(LobbyEventsTest, LobbyChatReachesItsListenersOnTheUiThread) {
  CGameLobby& lobby = MakeLobby();
  std::vector<std::u16string> heard;
  // Copies both texts into strings during the call, so nothing here depends on the event's data
  // after the listener returns.
  auto read = [&](void* data) {
    const auto* chat = static_cast<const tagLobbyChatMessage*>(data);
    heard.push_back(std::u16string(chat->szSendNickName) + u":" + chat->szChatMessage);
  };
  Listen(CGameLobby::kLobbyChatEvent, read);  // the lobby chat
  Listen(CGameLobby::kLobbyChatEvent, read);  // the game chat

  // Zero-filled, so both texts are terminated without writing an end mark.
  Bytes record(334, 0);
  const std::u16string sender = u"Ann";
  const std::u16string text = u"hello all";
  // Two bytes per UTF-16 unit: the name goes to offsets 4, 6 and 8, and the message starts at 74.
  for (size_t i = 0; i < sender.size(); ++i) PutU16(record, 4 + 2 * i, sender[i]);
  for (size_t i = 0; i < text.size(); ++i) PutU16(record, 74 + 2 * i, text[i]);
  // Called from a second thread, as an answer from the socket would be. The thread is joined at
  // once, so the check that nothing was heard can't run before the call is over.
  std::thread socket([&] { EXPECT_TRUE(lobby.onReceiveLobbyChatMessage(record.data(), 334)); });
  socket.join();
  EXPECT_TRUE(heard.empty()) << "raised only by the UI thread's next frame";

  Frame();
  // One record, heard once by each of the two listeners.
  EXPECT_EQ(heard, (std::vector<std::u16string>{u"Ann:hello all", u"Ann:hello all"}));
  ASSERT_EQ(threads.size(), 2u);
  // The listener ran on the test's own thread, which runs the frame, and not on the thread that
  // delivered the record.
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  // The lobby chat is only an event; no notification goes out beside it.
  EXPECT_TRUE(observer->items.empty());
}

// A null sender marks a system message. With a sender, the same slot posts the trumpet line as
// type 14 instead.
TEST_F(LobbyEventsTest, SystemMessageRaisesTheMarqueeAndPostsNothing) {
  CGameLobby& lobby = MakeLobby();
  std::vector<std::string> heard;
  // The event carries a pointer to a std::string; the text is copied out while the listener runs.
  Listen(CGameLobby::kMarqueeEvent, [&](void* data) { heard.push_back(*static_cast<const std::string*>(data)); });
  std::thread socket([&] { EXPECT_TRUE(lobby.OnMessage(nullptr, u"服务器维护")); });
  socket.join();
  Frame();
  // The text arrives as UTF-8 in the characters that were sent, without the change to Traditional
  // that many notifications get.
  EXPECT_EQ(heard, (std::vector<std::string>{"服务器维护"}));
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  EXPECT_TRUE(observer->items.empty());
}

// The message is accepted while the lobby still exists, so its event is waiting for the next frame
// when the lobby goes away. The frame must then drop it rather than raise it for an object that is
// gone.
TEST_F(LobbyEventsTest, EventsOfARootGoneBeforeTheFrameAreDropped) {
  CGameLobby& lobby = MakeLobby();
  int heard = 0;
  Listen(CGameLobby::kMarqueeEvent, [&](void*) { ++heard; });
  ASSERT_TRUE(lobby.OnMessage(nullptr, u"bye"));
  // Ends the lobby's life, so the local reference may not be used after this line.
  lobby.Release();
  // The fixture gives up its pointer without deleting, since the lobby has already been released.
  // The member needs this-> because the local reference has the same name.
  this->lobby.release();
  // This is the frame that would have raised the waiting event; the listener is still registered,
  // so a call would be counted.
  Frame();
  EXPECT_EQ(heard, 0);
}

}  // namespace
