/*
 * Drives CMissionPlaza over a loopback connection to a simulated plaza server and checks what it
 * sends, what answers change and which bodies close the link. A test links or logs on, then either
 * calls a sender and compares the packet that reached the server, or lets the server push an
 * answer and looks at the sink, the global user block, the server list or the task store. Socket
 * events arrive on another thread, so results are read after waiting for a sink call or for a
 * packet known to come later. The read-handler test skips the connection and feeds bodies
 * directly, and the last group uses the task store alone.
 */
#include "kernel/MissionPlaza.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/GamePlaza.h"
#include "kernel/PlazaMessages.h"
#include "kernel/ServerListMessage.h"
#include "net/XZelm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/PlazaRole.h"

namespace {

using namespace std::chrono_literals;
using zg::sim::Bytes;

// An upper bound for things that should happen: a wait ends as soon as its condition holds. Checks
// that nothing was sent use the current time as the deadline instead, after a later packet has
// been seen.
constexpr auto kWait = 10s;
constexpr DWORD kUserID = 10001;
// 32 characters and a terminator, 33 units in all, which is the width the digest field has in the
// requests checked below.
const TCHAR kDigest[] = u"0123456789ABCDEF0123456789ABCDEF";

// ---- bytes ----

void PutU8(Bytes& out, uint8_t v) { out.push_back(v); }
// Low byte first, so 9100 (0x238C) goes out as 8C 23.
void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& out, uint32_t v) {
  // Shifting by 8 * i puts the lowest byte first: 10001 (0x2711) becomes 11 27 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(Bytes& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A fixed TCHAR field: the text, then zeros to count units.
void PutField(Bytes& out, const std::u16string& text, size_t count) {
  // Takes count * 2 bytes whatever the text is. Text longer than count is cut, and text of exactly
  // count units leaves no terminator, so the caller picks a count that includes one when the wire
  // format has it.
  for (size_t i = 0; i < count; ++i) PutU16(out, i < text.size() ? text[i] : 0);
}

// A sink that keeps the arguments the tests look at and counts the calls it overrides,
// so a test can wait for the next one after clear().
class PlazaSink : public testsupport::RecordingGamePlazaSink {
 public:
  // The last values seen by the callbacks. A later call overwrites the fields it sets and leaves
  // the rest, so a field is meaningful only after the count of the callback that writes it has
  // gone up.
  struct Texts {
    bool ok = false;
    std::u16string text;
    std::u16string sender;
    int code = 0;
    BYTE reason = 0;
    // -1 lies outside the BYTE range, so "no call yet" differs from every handle type, 255
    // included.
    int handle = -1;
  };

  bool OnEventGamePlazaLink(int) override { return Note("OnEventGamePlazaLink"); }
  bool OnEventGamePlazaShut(BYTE cbShutReason) override {
    // The value is stored before Note() raises the count. The other way round, a test woken by
    // waitFor() could read texts() before the reason was there.
    Set([&](Texts& t) { t.reason = cbShutReason; });
    return Note("OnEventGamePlazaShut");
  }
  bool OnGamePlazaSuccess(int, const char*) override { return Note("OnGamePlazaSuccess"); }
  bool OnGamePlazaFailure(int, const char*) override { return Note("OnGamePlazaFailure"); }
  bool OnGamePlazaUpdateLogonServer() override { return Note("OnGamePlazaUpdateLogonServer"); }
  bool OnQueryIndividualUserInfo() override { return Note("OnQueryIndividualUserInfo"); }
  bool OnQueryInsureInfo(bool, const void*, WORD) override { return Note("OnQueryInsureInfo"); }
  bool OnNotifyMail() override { return Note("OnNotifyMail"); }
  bool OnGetMailResult(const void*, WORD) override { return Note("OnGetMailResult"); }
  bool OnServerOnLineFinish() override { return Note("OnServerOnLineFinish"); }
  bool OnQueryTaskListFinish(BYTE) override { return Note("OnQueryTaskListFinish"); }
  bool OnPayResult(int, BYTE, SCORE, const TCHAR*) override { return Note("OnPayResult"); }
  bool OnUserSaveScore(bool bSuccess, const TCHAR* pszDescribe) override {
    Set([&](Texts& t) {
      t.ok = bSuccess;
      t.text = pszDescribe;
    });
    return Note("OnUserSaveScore");
  }
  bool OnMessage(const TCHAR* pszSender, const TCHAR* pszMessage) override {
    Set([&](Texts& t) {
      // A null sender is kept as a visible marker, so a test can tell it from an empty name. The
      // message text has no such branch and must not be null, because it is assigned to a string.
      t.sender = pszSender ? pszSender : u"(none)";
      t.text = pszMessage;
    });
    return Note("OnMessage");
  }
  bool OnPropertyHandleResult(BYTE cbHandleType, LONG lResultCode, const TCHAR* pszDescribe) override {
    Set([&](Texts& t) {
      t.handle = cbHandleType;
      t.code = lResultCode;
      t.text = pszDescribe;
    });
    return Note("OnPropertyHandleResult");
  }
  bool OnApplyOrderResult(int nErrorCode, WORD, DWORD, const char*, const TCHAR* pszDescribe) override {
    Set([&](Texts& t) {
      t.code = nErrorCode;
      t.text = pszDescribe;
    });
    return Note("OnApplyOrderResult");
  }
  bool OnModifyNickName(bool bSuccess, const TCHAR* pszDescribe) override {
    Set([&](Texts& t) {
      t.ok = bSuccess;
      t.text = pszDescribe;
    });
    return Note("OnModifyNickName");
  }

  Texts texts() const {
    // Returns a copy made under the lock, as the socket thread may be writing the next values
    // while the test compares these.
    std::lock_guard<std::mutex> guard(lock_);
    return texts_;
  }
  // Calls of an overridden name since the last clear().
  size_t count(const std::string& name) const {
    std::lock_guard<std::mutex> guard(lock_);
    // Looks the name up without inserting, which keeps the method const. A name that was never
    // called, or that this class does not override, counts 0.
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
  }
  bool waitFor(const std::string& name, std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> guard(lock_);
    // The condition is a count above zero, not a change, so a call that came before the wait
    // satisfies it at once. To wait for a second call of the same name, clear() must run between
    // the two and before the request that causes it.
    return changed_.wait_for(guard, within, [&] { return counts_[name] > 0; });
  }
  void clear() {
    // Resets the counts and texts of this class only. What Record() stored stays, so callCount()
    // and calls() are unaffected.
    std::lock_guard<std::mutex> guard(lock_);
    counts_.clear();
    texts_ = Texts();
  }

 private:
  // Recorded first, so a test that saw the count also sees the call in calls().
  bool Note(const char* name) {
    Record(name);
    {
      // The lock has its own scope and is released before the notification, so a woken waiter does
      // not run straight into a mutex still held here. Record() runs outside it.
      std::lock_guard<std::mutex> guard(lock_);
      ++counts_[name];
    }
    changed_.notify_all();
    return true;
  }
  void Set(const std::function<void(Texts&)>& fn) {
    // The function runs with lock_ held. It must not call texts(), count() or Note(): the mutex is
    // not recursive and the thread would block on itself.
    std::lock_guard<std::mutex> guard(lock_);
    fn(texts_);
  }
  // Mutable because the const readers lock it too. It guards counts_ and texts_.
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::map<std::string, size_t> counts_;
  Texts texts_;
};

// Owns the plaza for one test. Releasing has two steps in a fixed order: first the socket, whose
// thread still writes to shared data, then the plaza itself.
struct Plaza {
  // The result can be null, for example when the interface version does not match; SetUp() asserts
  // on it before a test body uses mission().
  Plaza() : plaza(static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE))) {}
  ~Plaza() {
    // The plaza socket's thread writes the user block: stop it first.
    if (CMissionPlaza::m_pMissionPlaza) CMissionPlaza::m_pMissionPlaza->ReleaseSocket();
    if (plaza) plaza->Release();
  }
  IGamePlaza* plaza;
};

// Member order matters here. Members are destroyed in reverse, so plaza_, declared last, goes
// first and stops its socket thread while the sink and the server still exist. If sink were
// declared after plaza_, a late callback could reach a destroyed object.
class MissionPlazaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(plaza_.plaza, nullptr);
    // The machine id appears in several requests, as 33 wide units in the bank requests and as 33
    // single bytes in the log-on.
    CGlobalUserInfo::m_pGlobalUserInfo->SetMachineID(u"MACHINE-1");
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) {
      tagGlobalUserData& d = info.UserData;
      // The log-on by user id sends this number, and the phone answer is compared with it. The
      // simulated server accepts it unless a test changes script.userId.
      d.dwUserID = kUserID;
      d.dwGameID = 880001;
      // The agency filter compares against this: messages for 3 or, for trumpets, 0 get through,
      // and those for 9 do not.
      d.dwAgencyID = 3;
      d.cbGender = 1;
      d.wFaceID = 7;
      // The starting balances from which the bank and receipt tests compute their expected values.
      d.lUserScore = 100000;
      d.lUserInsure = 5000;
      std::memcpy(d.szAccounts, u"player", sizeof(u"player"));
      // 30 characters on purpose: the lobby chat request takes 16 of them, which the test of cut
      // text fields relies on.
      std::memcpy(d.szNickName, u"A nickname longer than sixteen", sizeof(u"A nickname longer than sixteen"));
      std::memcpy(d.szPassword, kDigest, sizeof(kDigest));
    });
  }

  // Dereferences a static pointer that is set while plaza_ exists, so it is valid in a test body
  // once SetUp() has passed.
  CMissionPlaza& mission() { return *CMissionPlaza::m_pMissionPlaza; }
  // A fresh copy on each call. A value kept from before an answer does not follow the answer,
  // which lets tests compare before and after.
  tagGlobalUserInfo user() { return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo(); }

  // Connects and waits for the link and the log-on by user id; state 2 unless the server
  // answers it.
  void Link(zg::sim::SimServer& server) {
    // The sink goes in before Connect(), because the link event comes from another thread and
    // could otherwise be lost. An ASSERT in this helper leaves only the helper: the calling test
    // goes on, and its own checks then fail too.
    ASSERT_TRUE(mission().SetGamePlazaSink(&sink));
    ASSERT_TRUE(mission().Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(sink.waitFor("OnEventGamePlazaLink", kWait));
    // Takes the log-on packet out of the server's queue. A test that wants to look at its bytes
    // must connect by itself instead of calling Link().
    ASSERT_TRUE(server.expect(100, 4, kWait));
  }
  // Links to the plaza role and waits for the log-on answer: state 4.
  void Logon() {
    // The role is installed before linking, because the client logs on as soon as the link is up
    // and the server must be ready to answer that packet.
    zg::sim::InstallPlazaRole(sim, script, bank);
    Link(sim);
    ASSERT_TRUE(sink.waitFor("OnGamePlazaSuccess", kWait));
    ASSERT_EQ(mission().GetMissionStatus(), PLAZA_STATUS_LOGON);
  }
  // Sends an answer from the server and waits until the client has read it: the echo of
  // a keep-alive probe sent behind it proves the worker got past the answer.
  void Answer(uint16_t main, uint16_t sub, const Bytes& body) {
    // Works because one connection keeps its order: the client reads the answer, then the probe,
    // then echoes the probe. It suits only answers that leave the link open. For a body that
    // closes it the echo would never come, so such tests use sim.send() and wait for the shut
    // callback.
    ASSERT_TRUE(sim.send(main, sub, body));
    ASSERT_TRUE(sim.sendKeepAlive({1, 2}));
    ASSERT_TRUE(sim.expectKeepAliveEcho({1, 2}, kWait));
  }

  testsupport::ScopedJavaHost java_;
  PlazaSink sink;
  zg::sim::SimServer sim{zg::sim::Role::kPlaza};
  zg::sim::PlazaScript script;
  std::shared_ptr<zg::sim::PlazaBank> bank = std::make_shared<zg::sim::PlazaBank>();
  Plaza plaza_;
};

// ---- the state check of every sender ----

// The XZelm requests have no fixed size.
constexpr size_t kAnySize = static_cast<size_t>(-1);

// One sender call with the command it should produce. The size is that of the body alone, without
// the packet head, or kAnySize for requests whose length depends on their content.
struct SenderCase {
  const char* name;
  std::function<bool(CMissionPlaza&)> send;
  WORD main;
  WORD sub;
  size_t size;
};

std::vector<SenderCase> StateCheckedSenders() {
  // The bet lambda captures this by value, since the table is returned and the sender runs long
  // after this local is gone. Several rows share a command, such as the four mail rows on 3/511,
  // so a command alone does not tell which row sent a packet.
  const std::vector<std::vector<BYTE>> digits = {{1, 2}, {3}};
  return {
      {"ModifyLogonPassword", [](CMissionPlaza& m) { return m.ModifyLogonPassword(u"old", u"new"); }, 3, 101,
       136},
      {"ModifyInsurePassword", [](CMissionPlaza& m) { return m.ModifyInsurePassword(u"old", u"new"); }, 3,
       102, 136},
      {"BindUserMobilePhone",
       [](CMissionPlaza& m) { return m.BindUserMobilePhone(1, u"0912345678", u"1234"); }, 3, 104, 44},
      {"ModifyUserPhoneBind", [](CMissionPlaza& m) { return m.ModifyUserPhoneBind(1, u"1234"); }, 3, 105, 20},
      {"UserModifyFace(system)", [](CMissionPlaza& m) { return m.UserModifyFace(3, nullptr, 0); }, 3, 201,
       138},
      {"UserModifyFace(custom)",
       [](CMissionPlaza& m) {
         // 16 bytes of picture still give a body of 8392: the record has a fixed size and the
         // picture fills only part of its data area.
         const BYTE picture[16] = {1, 2, 3};
         return m.UserModifyFace(0, picture, sizeof(picture));
       },
       3, 202, 8392},
      {"QueryUserInfo", [](CMissionPlaza& m) { return m.QueryUserInfo(); }, 3, 302, 4},
      {"UserModifyIndividul",
       [](CMissionPlaza& m) {
         // One text of one character: 71 bytes of head, 4 of block head and 4 for the letter with
         // its terminator, 79 in all. The null texts add nothing.
         return m.UserModifyIndividul(2, u"a", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
       },
       3, 303, 71 + 4 + 4},
      {"GetSMSCode", [](CMissionPlaza& m) { return m.GetSMSCode(); }, 3, 304, 4},
      {"GetBindMobileSMSCode", [](CMissionPlaza& m) { return m.GetBindMobileSMSCode(u"0912345678"); }, 3, 304,
       28},
      {"ModifyNickName", [](CMissionPlaza& m) { return m.ModifyNickName(u"nick"); }, 3, 308, 68},
      {"UserSaveScore", [](CMissionPlaza& m) { return m.UserSaveScore(10); }, 3, 400, 78},
      {"UserTakeScore", [](CMissionPlaza& m) { return m.UserTakeScore(10, kDigest, nullptr); }, 3, 401, 158},
      {"InsureTransferScore",
       [](CMissionPlaza& m) { return m.InsureTransferScore(1, u"t", 5, kDigest, u""); }, 3, 402, 223},
      {"QueryInsureInfo", [](CMissionPlaza& m) { return m.QueryInsureInfo(); }, 3, 404, 4},
      {"InsureTransferQueryUser", [](CMissionPlaza& m) { return m.InsureTransferQueryUser(0, u"77"); }, 3,
       407, 65},
      {"UserExchangeCheck", [](CMissionPlaza& m) { return m.UserExchangeCheck(1, 2, kDigest); }, 3, 409, 148},
      {"QueryEntityDate", [](CMissionPlaza& m) { return m.QueryEntityDate(); }, 3, 411, 4},
      {"CheckOnlineChargeTrade", [](CMissionPlaza& m) { return m.CheckOnlineChargeTrade(u"trade"); }, 3, 412,
       192},
      {"PublishForum", [](CMissionPlaza& m) { return m.PublishForum(u"title", u"body", 4); }, 3, 413, 568},
      {"QueryBackpack", [](CMissionPlaza& m) { return m.QueryBackpack(); }, 3, 502, 4},
      {"PrizeExchange", [](CMissionPlaza& m) { return m.PrizeExchange(1, u"a", u"b", u"c"); }, 3, 503, 318},
      {"QueryVIPInformation", [](CMissionPlaza& m) { return m.QueryVIPInformation(1); }, 3, 504, 8},
      {"GetOnlineAward", [](CMissionPlaza& m) { return m.GetOnlineAward(); }, 3, 505, 0},
      {"QueryStoreItem", [](CMissionPlaza& m) { return m.QueryStoreItem(2); }, 3, 506, 1},
      {"QuerySignItem", [](CMissionPlaza& m) { return m.QuerySignItem(); }, 3, 507, 0},
      {"GetSpreaderAward", [](CMissionPlaza& m) { return m.GetSpreaderAward(1); }, 3, 508, 8},
      {"OnGetMail", [](CMissionPlaza& m) { return m.OnGetMail(1); }, 3, 509, 4},
      {"OnReadMail", [](CMissionPlaza& m) { return m.OnReadMail(1); }, 3, 511, 10},
      {"OnGetMailAward", [](CMissionPlaza& m) { return m.OnGetMailAward(1); }, 3, 511, 10},
      {"OnDeleteMail", [](CMissionPlaza& m) { return m.OnDeleteMail(1); }, 3, 511, 10},
      {"OnDeleteAllMail", [](CMissionPlaza& m) { return m.OnDeleteAllMail(); }, 3, 511, 10},
      {"OnGetUpdateAward", [](CMissionPlaza& m) { return m.OnGetUpdateAward(1, "a", "b"); }, 3, 515, 29},
      {"OnQueryTicket", [](CMissionPlaza& m) { return m.OnQueryTicket(); }, 3, 518, 0},
      {"OnTicketBet", [digits](CMissionPlaza& m) { return m.OnTicketBet(1, 2, 3, digits); }, 3, 520, 67},
      {"OnGetTicketHistory", [](CMissionPlaza& m) { return m.OnGetTicketHistory(1); }, 3, 522, 12},
      {"OnQueryBetRecord", [](CMissionPlaza& m) { return m.OnQueryBetRecord(1); }, 3, 524, 12},
      {"QueryStoreRate", [](CMissionPlaza& m) { return m.QueryStoreRate(); }, 3, 526, 0},
      {"OnOperateScore", [](CMissionPlaza& m) { return m.OnOperateScore(1); }, 3, 528, 8},
      {"OnQueryCurBetRecord", [](CMissionPlaza& m) { return m.OnQueryCurBetRecord(1, 2); }, 3, 530, 16},
      {"OnEnterTigerGame", [](CMissionPlaza& m) { return m.OnEnterTigerGame(); }, 3, 532, 0},
      {"OnExitTigerGame", [](CMissionPlaza& m) { return m.OnExitTigerGame(); }, 3, 533, 0},
      {"UpdateServerInfo", [](CMissionPlaza& m) { return m.UpdateServerInfo(11); }, 2, 2, 7},
      {"UpdateOnLineInfo", [](CMissionPlaza& m) { return m.UpdateOnLineInfo(); }, 2, 3, 2},
      {"UpdateOnLineInfo(kind)", [](CMissionPlaza& m) { return m.UpdateOnLineInfo(208); }, 2, 3, 2},
      {"SendLobbyChatMessage", [](CMissionPlaza& m) { return m.SendLobbyChatMessage(1, u"hi"); }, 8, 101,
       330},
      {"RequestAddFriends(id)", [](CMissionPlaza& m) { return m.RequestAddFriends(DWORD{5}); }, 14, 104, 8},
      {"RequestAddFriends(name)", [](CMissionPlaza& m) { return m.RequestAddFriends(u"x"); }, 14, 104, 68},
      {"QueryTaskInfo", [](CMissionPlaza& m) { return m.QueryTaskInfo(208); }, 101, 101, 6},
      {"QueryTaskFinish", [](CMissionPlaza& m) { return m.QueryTaskFinish(2); }, 101, 103, 6},
      {"QueryTaskProgress", [](CMissionPlaza& m) { return m.QueryTaskProgress(2); }, 101, 104, 6},
      {"QueryCharts", [](CMissionPlaza& m) { return m.QueryCharts(1, 2); }, 101, 105, 6},
      {"QueryInsureRecord", [](CMissionPlaza& m) { return m.QueryInsureRecord(1, 0); }, 101, 106, 6},
      {"QueryForumList", [](CMissionPlaza& m) { return m.QueryForumList(1, 2, 3); }, 101, 110, 6},
      {"ApplyOrder", [](CMissionPlaza& m) { return m.ApplyOrder(1, 2, 3, 4, 5, "app"); }, 102, 100, kAnySize},
      {"OnPayResult", [](CMissionPlaza& m) { return m.OnPayResult(1, 2, 3, 4, "order", "receipt"); }, 102,
       102, kAnySize},
      {"CardRecharge", [](CMissionPlaza& m) { return m.CardRecharge(1, u"acc", "card", "pin"); }, 102, 104,
       kAnySize},
      {"ApplyAgency", [](CMissionPlaza& m) { return m.ApplyAgency(1, 2); }, 3, 309, kAnySize},
      {"PropertyHandle", [](CMissionPlaza& m) { return m.PropertyHandle(1, 2, 3, 4); }, 3, 501, kAnySize},
  };
}

void ExpectNothingSentFor(zg::sim::SimServer& server, const std::vector<SenderCase>& cases) {
  // The deadline is now, so this looks at what has already arrived and does not wait. It proves
  // something only after a packet written later than the refused calls has been received; without
  // that, a packet still on its way would go unnoticed.
  for (const SenderCase& c : cases)
    EXPECT_FALSE(server.expect(c.main, c.sub, zg::sim::Clock::now())) << c.name << " sent something";
}

TEST_F(MissionPlazaTest, StateCheckedSendersRefuseBeforeTheLogonAnswerAndAfterAShut) {
  zg::sim::SimServer silent{zg::sim::Role::kPlaza};  // never answers 100/4
  // Link() ends with the log-on sent but unanswered, and since this server has no role installed
  // the client stays in state 2.
  Link(silent);
  ASSERT_EQ(mission().GetMissionStatus(), PLAZA_STATUS_LINKED);
  const std::vector<SenderCase> cases = StateCheckedSenders();
  // All the senders run before anything is checked on the server, so that one later packet serves
  // as the proof for the whole table.
  for (const SenderCase& c : cases) EXPECT_FALSE(c.send(mission())) << c.name << " in state 2";
  // A sender without the check goes through; everything the client wrote before it has
  // arrived once it has.
  ASSERT_TRUE(mission().SearchDohaveGroup());
  // The barrier packet. TCP keeps the order, so once 9/24 is here, anything a refused sender had
  // written would be here as well.
  ASSERT_TRUE(silent.expect(9, 24, kWait));
  ExpectNothingSentFor(silent, cases);

  // Closing from the server side moves the client to state 5. The status is asserted after the
  // callback, so it must already be set when the sink hears of the shut.
  silent.closeClient();
  ASSERT_TRUE(sink.waitFor("OnEventGamePlazaShut", kWait));
  ASSERT_EQ(mission().GetMissionStatus(), PLAZA_STATUS_SHUT);
  for (const SenderCase& c : cases) EXPECT_FALSE(c.send(mission())) << c.name << " in state 5";
}

TEST_F(MissionPlazaTest, StateCheckedSendersSendTheirCommandAndSizeWhenLoggedOn) {
  Logon();
  for (const SenderCase& c : StateCheckedSenders()) {
    ASSERT_TRUE(c.send(mission())) << c.name;
    // Each packet is taken before the next row is sent. The rows that share a command would
    // otherwise be matched against each other's bodies.
    auto packet = sim.expect(c.main, c.sub, kWait);
    ASSERT_TRUE(packet) << c.name;
    if (c.size != kAnySize) {
      // The XZelm requests are checked for arrival here and for content in the tests of orders and
      // payments.
      EXPECT_EQ(packet->body.size(), c.size) << c.name;
    }
  }
}

TEST_F(MissionPlazaTest, SendersWithoutTheStateCheckGoOutWhileOnlyLinked) {
  zg::sim::SimServer silent{zg::sim::Role::kPlaza};
  // The log-on stays unanswered for the whole test, so a sender that gained the state check would
  // return false here and fail.
  Link(silent);
  const SenderCase cases[] = {
      {"SendGroupChatMessage", [](CMissionPlaza& m) { return m.SendGroupChatMessage(1, 2, u"hi"); }, 8, 201,
       328},
      {"SendFriendChatMessage", [](CMissionPlaza& m) { return m.SendFriendChatMessage(1, u"f", 2, u"hi"); },
       8, 206, 396},
      {"CreateNewGroup", [](CMissionPlaza& m) { return m.CreateNewGroup(u"g"); }, 9, 20, 132},
      {"SearchDohaveGroup", [](CMissionPlaza& m) { return m.SearchDohaveGroup(); }, 9, 24, 4},
      {"RequestJoinGroup", [](CMissionPlaza& m) { return m.RequestJoinGroup(u"g"); }, 9, 28, 132},
      {"AnswerJoinGroup", [](CMissionPlaza& m) { return m.AnswerJoinGroup(1, u"a", 2, u"b", 1, 3); }, 9, 32,
       210},
      {"AnswerAddFriend", [](CMissionPlaza& m) { return m.AnswerAddFriend(1, u"a", 2, u"b", 1, 3); }, 14, 201,
       142},
      {"DeleteFriend", [](CMissionPlaza& m) { return m.DeleteFriend(9); }, 14, 301, 8},
  };
  for (const SenderCase& c : cases) {
    ASSERT_TRUE(c.send(mission())) << c.name;
    auto packet = silent.expect(c.main, c.sub, kWait);
    ASSERT_TRUE(packet) << c.name;
    EXPECT_EQ(packet->body.size(), c.size) << c.name;
  }
}

// ---- golden bytes ----

Bytes MachineField() {
  Bytes out;
  // 33 wide units make 66 bytes, the text being 9 units and the rest zeros.
  PutField(out, u"MACHINE-1", 33);
  return out;
}

TEST_F(MissionPlazaTest, LogonByUserIdCarriesIdAccountDigestAndMachineInEightBitText) {
  zg::sim::SimServer silent{zg::sim::Role::kPlaza};
  ASSERT_TRUE(mission().SetGamePlazaSink(&sink));
  // Connects directly rather than through Link(), which would take the 100/4 packet whose bytes
  // are compared here.
  ASSERT_TRUE(mission().Connect("127.0.0.1", silent.port()));
  auto packet = silent.expect(100, 4, kWait);
  ASSERT_TRUE(packet);
  Bytes expected;
  PutU32(expected, kUserID);
  // The account is wide text, 32 units or 64 bytes, unlike the digest and the machine id after it.
  PutField(expected, u"player", 32);
  const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
  expected.insert(expected.end(), digest.begin(), digest.end());
  // The terminator of the digest: 32 characters and this zero fill 33 bytes.
  PutU8(expected, 0);
  const std::string machine = "MACHINE-1";
  expected.insert(expected.end(), machine.begin(), machine.end());
  // Pads the machine id with zeros to its 33 bytes. The whole is 4 + 64 + 33 + 33 = 134.
  expected.resize(134, 0);
  EXPECT_EQ(packet->body, expected);
}

TEST_F(MissionPlazaTest, GoldenBytesOfTheBankRequests) {
  Logon();
  // Eight different bytes, so a swapped or cut amount cannot look right by accident: the wire
  // carries 08 07 06 05 04 03 02 01.
  ASSERT_TRUE(mission().UserSaveScore(0x0102030405060708LL));
  auto save = sim.expect(3, 400, kWait);
  ASSERT_TRUE(save);
  Bytes expected;
  PutU32(expected, kUserID);
  PutU64(expected, 0x0102030405060708ULL);
  const Bytes machine = MachineField();
  expected.insert(expected.end(), machine.begin(), machine.end());
  EXPECT_EQ(save->body, expected);

  // A negative amount is sent as it is, as FE followed by seven FF. Whether to accept it is left
  // to the server.
  ASSERT_TRUE(mission().UserTakeScore(-2, u"BANKDIGEST", u"1234"));
  auto take = sim.expect(3, 401, kWait);
  ASSERT_TRUE(take);
  expected.clear();
  PutU32(expected, kUserID);
  PutU64(expected, static_cast<uint64_t>(-2LL));
  // The digest passed by the caller travels here, not the log-on digest in the user block. With 4
  // + 8 + 66 + 14 + 66 bytes the body has the 158 listed in the sender table.
  PutField(expected, u"BANKDIGEST", 33);
  PutField(expected, u"1234", 7);
  expected.insert(expected.end(), machine.begin(), machine.end());
  EXPECT_EQ(take->body, expected);

  // The amount is 32 bits wide in the call and 64 bits in the packet. The largest 32-bit value
  // shows how it is widened: sign extension would turn it into -1.
  ASSERT_TRUE(mission().InsureTransferScore(1, u"friend", 0xFFFFFFFFu, u"BANKDIGEST", u"99"));
  auto transfer = sim.expect(3, 402, kWait);
  ASSERT_TRUE(transfer);
  expected.clear();
  PutU32(expected, kUserID);
  PutU8(expected, 1);
  PutU64(expected, 0xFFFFFFFFull);  // widened, not sign-extended
  PutField(expected, u"BANKDIGEST", 33);
  PutField(expected, u"friend", 32);
  PutField(expected, u"99", 7);
  expected.insert(expected.end(), machine.begin(), machine.end());
  EXPECT_EQ(transfer->body, expected);

  // A transfer of zero is refused by the client although it is logged on, so this false does not
  // come from the state check.
  EXPECT_FALSE(mission().InsureTransferScore(1, u"friend", 0, u"BANKDIGEST", u"99")) << "amount 0";
}

TEST_F(MissionPlazaTest, GoldenBytesOfTheProfileRequestWithItsBlocksInOrder) {
  Logon();
  // Ten texts follow the gender. The empty second one and the null ones produce no block, so only
  // the first, third, seventh and tenth appear in the packet.
  ASSERT_TRUE(mission().UserModifyIndividul(2, u"t1", u"", u"t3", nullptr, nullptr, nullptr, u"t7", nullptr,
                                            nullptr, u"t10"));
  auto packet = sim.expect(3, 303, kWait);
  ASSERT_TRUE(packet);
  Bytes expected;
  PutU8(expected, 1);  // the stored gender, not the argument
  PutU32(expected, kUserID);
  PutField(expected, kDigest, 33);
  // The wire order is not the argument order: the block of the tenth text (20) comes before that
  // of the seventh (14).
  for (auto block :
       std::vector<std::pair<uint16_t, std::u16string>>{{1, u"t1"}, {13, u"t3"}, {20, u"t10"}, {14, u"t7"}}) {
    // A block's length counts its text and terminator in bytes, without the 4-byte block head:
    // "t1" gives 2 * (2 + 1) = 6 and "t10" gives 8.
    PutU16(expected, static_cast<uint16_t>(2 * (block.second.size() + 1)));
    PutU16(expected, block.first);
    PutField(expected, block.second, block.second.size() + 1);
  }
  EXPECT_EQ(packet->body, expected);
}

TEST_F(MissionPlazaTest, GoldenBytesOfATicketBet) {
  Logon();
  // Three rows for the three cases: a short one is filled up, an empty one is all filler, and one
  // of 12 entries loses its last two.
  const std::vector<std::vector<BYTE>> lists = {{1, 2, 3}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  ASSERT_TRUE(mission().OnTicketBet(-5, 3, 2, lists));
  auto packet = sim.expect(3, 520, kWait);
  ASSERT_TRUE(packet);
  Bytes expected;
  PutU64(expected, static_cast<uint64_t>(-5LL));  // sign-extended
  PutU32(expected, kUserID);
  PutU32(expected, 3);
  // The grid has a fixed 5 rows of 10, or 50 bytes, with 11 in each unused place, including the
  // two rows the caller did not give. Together with 8 + 4 + 4 bytes before it and one after, the
  // body is 67.
  for (size_t row = 0; row < 5; ++row)
    for (size_t i = 0; i < 10; ++i)
      PutU8(expected, row < lists.size() && i < lists[row].size() ? lists[row][i] : 11);
  PutU8(expected, 2);
  EXPECT_EQ(packet->body, expected);
}

// Draw numbers outgrow 32 bits: the whole 64-bit number goes out.
TEST_F(MissionPlazaTest, ATicketBetCarriesTheWholeDrawNumber) {
  Logon();
  // Larger than 4294967296, so a cut to 32 bits would leave 3081360817. The -5 of the golden test
  // cannot show this, as it comes out the same after being cut and sign-extended.
  const SCORE draw = 20261230001LL;
  ASSERT_TRUE(mission().OnTicketBet(draw, 1, 1, {{7}}));
  auto packet = sim.expect(3, 520, kWait);
  ASSERT_TRUE(packet);
  ASSERT_EQ(packet->body.size(), 67u);
  Bytes expected;
  PutU64(expected, static_cast<uint64_t>(draw));
  // Looks at the leading 8 bytes alone; the layout of the rest is covered by the golden test.
  EXPECT_EQ(Bytes(packet->body.begin(), packet->body.begin() + 8), expected);
}

TEST_F(MissionPlazaTest, GoldenBytesOfTheOnlineRequestInListOrderCappedAt1024) {
  Logon();
  GameListData* list = GameListData::m_pGameListData;
  // Kinds and servers go in with sort ids that disagree with the order of insertion, so the packet
  // shows which of the two decides.
  auto kind = [&](WORD id, WORD sort) {
    tagGameKind k{};
    k.wKindID = id;
    k.wSortID = sort;
    list->InsertGameKind(&k);
  };
  auto server = [&](WORD kindId, WORD id, WORD sort) {
    tagGameServer s{};
    s.wKindID = kindId;
    s.wServerID = id;
    s.wSortID = sort;
    list->InsertGameServer(&s);
  };
  kind(208, 2);
  kind(122, 1);
  server(208, 11, 3);
  server(208, 12, 1);
  server(122, 21, 5);
  ASSERT_TRUE(mission().UpdateOnLineInfo());
  auto all = sim.expect(2, 3, kWait);
  ASSERT_TRUE(all);
  // Two levels of order: kind 122 (sort 1) precedes kind 208 (sort 2), and within 208 server 12
  // (sort 1) precedes 11 (sort 3). The body is the count 3, then 21, 12, 11, as 16-bit values.
  EXPECT_EQ(all->body, (Bytes{3, 0, 21, 0, 12, 0, 11, 0}));
  ASSERT_TRUE(mission().UpdateOnLineInfo(208));
  auto one = sim.expect(2, 3, kWait);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->body, (Bytes{2, 0, 12, 0, 11, 0}));

  // Adds servers 100 to 1199 to kind 122, for 1103 in the list.
  for (WORD id = 100; id < 100 + 1100; ++id) server(122, id, 9);
  // No kind has this id, yet the list goes out: 0xFFFF stands for all kinds.
  ASSERT_TRUE(mission().UpdateOnLineInfo(0xFFFF));
  auto capped = sim.expect(2, 3, kWait);
  ASSERT_TRUE(capped);
  ASSERT_EQ(capped->body.size(), 2u + 2 * 1024);
  // The count must agree with the 1024 ids that follow, not with the 1103 in the list, or the
  // server would read past the body.
  EXPECT_EQ(capped->body[0] | capped->body[1] << 8, 1024);
}

TEST_F(MissionPlazaTest, TextFieldsAreCutToWhatTheirRecordSays) {
  Logon();
  // 100 characters against a limit of 64, well inside the 128 units the field occupies. The limit,
  // not the field width, decides the cut.
  ASSERT_TRUE(mission().SendLobbyChatMessage(0x112233, std::u16string(100, u'x').c_str()));
  auto chat = sim.expect(8, 101, kWait);
  ASSERT_TRUE(chat);
  Bytes expected;
  PutU32(expected, kUserID);
  // The limit is 16 characters, half the field, and the remaining 16 units are zeros.
  PutField(expected, u"A nickname longe", 32);  // 16 of 32
  PutU32(expected, 0x112233);
  // The same 7 that SetUp() stores in wFaceID.
  PutU16(expected, 7);
  PutField(expected, std::u16string(64, u'x'), 128);
  EXPECT_EQ(chat->body, expected);

  ASSERT_TRUE(mission().OnGetUpdateAward(4, "abcdefghijklmnop", "x"));
  auto award = sim.expect(3, 515, kWait);
  ASSERT_TRUE(award);
  // The text starts at byte 5 and has 12 bytes: 11 characters in bytes 5 to 15 and the terminator
  // in byte 16. Of the 16 letters passed, the last five are dropped.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&award->body[5])), "abcdefghijk") << "11 characters";
  EXPECT_EQ(award->body[16], 0);
}

// ---- refusals of the senders ----

TEST_F(MissionPlazaTest, SendersRefuseWhatTheyCannotSendWhole) {
  Logon();
  // Refused on either side of ten digits. Both calls are made while logged on, so the length is
  // what stops them.
  EXPECT_FALSE(mission().GetBindMobileSMSCode(u"091234567")) << "9 digits";
  EXPECT_FALSE(mission().GetBindMobileSMSCode(u"09123456789")) << "11 digits";
  std::vector<BYTE> picture(FACE_DATA_MAX + 1, 0xAB);
  EXPECT_FALSE(mission().UserModifyFace(0, picture.data(), static_cast<WORD>(picture.size())))
      << "a picture over 8256 bytes is refused, not cut";
  picture.resize(FACE_DATA_MAX);
  EXPECT_TRUE(mission().UserModifyFace(0, picture.data(), static_cast<WORD>(picture.size())));
  auto face = sim.expect(3, 202, kWait);
  ASSERT_TRUE(face);
  // The last byte of the body is the last byte of the picture, so a picture of the largest size
  // arrives complete.
  EXPECT_EQ(face->body.back(), 0xAB);

  // The amount is sent in hundredths, so the largest that fits 64 bits is 92233720368547758, which
  // gives 9223372036854775800. One more would overflow in the multiplication, hence the check has
  // to come before it, for negative amounts too.
  const SCORE limit = INT64_MAX / 100;
  EXPECT_FALSE(mission().UserExchangeCheck(1, limit + 1, kDigest)) << "hundredths overflow";
  EXPECT_FALSE(mission().UserExchangeCheck(1, -limit - 1, kDigest));
  EXPECT_TRUE(mission().UserExchangeCheck(1, limit, kDigest));
  auto exchange = sim.expect(3, 409, kWait);
  ASSERT_TRUE(exchange);
  int64_t sent = 0;
  // The product is at byte 8 of the body. It is copied out rather than read through a cast
  // pointer, which would depend on alignment.
  std::memcpy(&sent, &exchange->body[8], 8);
  EXPECT_EQ(sent, limit * 100);

  // The profile's blocks must fit one packet: 16376 bytes less the 71-byte head.
  const std::u16string fits(16305 / 2 - 2 - 1, u'p');  // 4-byte block head, text and terminator
  // The 8149 characters take 4 + 2 * 8150 = 16304 bytes of the 16305 left for blocks, making a
  // body of 16375.
  EXPECT_TRUE(mission().UserModifyIndividul(0, fits.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr));
  auto profile = sim.expect(3, 303, kWait);
  ASSERT_TRUE(profile);
  EXPECT_LE(profile->body.size(), 16376u);
  const std::u16string over(fits.size() + 2, u'p');
  // Two characters more need 16308 bytes, which no longer fit. The request is refused as a whole;
  // no shortened profile is sent.
  EXPECT_FALSE(mission().UserModifyIndividul(0, over.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr));
}

TEST_F(MissionPlazaTest, AfterTheUserDataIsResetTheSmsCodeRequestsAreRefused) {
  Logon();
  // The reset removes the user id while the link stays up and logged on, so the two refusals below
  // come from the missing id and not from the state.
  plaza_.plaza->ResetUserInfoData();
  EXPECT_FALSE(mission().GetSMSCode());
  EXPECT_FALSE(mission().GetBindMobileSMSCode(u"0912345678"));
  // A request without the user id check goes through: nothing was sent before it.
  ASSERT_TRUE(mission().SearchDohaveGroup());
  ASSERT_TRUE(sim.expect(9, 24, kWait));
  // An immediate check, valid because the 9/24 packet sent after the refused calls has arrived.
  EXPECT_FALSE(sim.expect(3, 304, zg::sim::Clock::now()));

  const tagGlobalUserHead head = CGlobalUserInfo::m_pGlobalUserInfo->GetUserHead();
  EXPECT_STREQ(head.szLogonServer, "127.0.0.1") << "the address of the reconnect survives";
  EXPECT_EQ(head.wLogonPort, sim.port());
}

TEST_F(MissionPlazaTest, PlazaTimersAreLimitedToTheirIdRange) {
  ASSERT_TRUE(plaza_.plaza->InitTimer());
  // Ids end at 2999: 3000 is the first one refused, both for setting and for killing a timer.
  EXPECT_FALSE(mission().SetTimer(3000, 30, 1, 0));
  EXPECT_FALSE(mission().KillTimer(3000));
  EXPECT_TRUE(mission().SetTimer(2999, 100000, 1, 0));
  EXPECT_TRUE(mission().KillTimer(2999));
  EXPECT_TRUE(mission().KillAllTimer());
}

// ---- answers over the connection ----

TEST_F(MissionPlazaTest, BankSaveRoundTripUpdatesScoreAndBank) {
  Logon();
  ASSERT_TRUE(mission().UserSaveScore(300));
  ASSERT_TRUE(sink.waitFor("OnUserSaveScore", kWait));
  EXPECT_TRUE(sink.texts().ok);
  EXPECT_EQ(sink.texts().text, u"saved");
  // Read right after the sink call with no further wait, so the handler has to update the user
  // block before it tells the sink. The score goes to 99700 and the bank to 5300.
  EXPECT_EQ(user().UserData.lUserScore, 100000 - 300);
  EXPECT_EQ(user().UserData.lUserInsure, 5000 + 300);

  // Without this the next wait would return at once on the count left by the first save, and the
  // checks would see the old answer.
  sink.clear();
  // More than the 99700 left. The client does not compare it with the balance; the refusal comes
  // from the server.
  ASSERT_TRUE(mission().UserSaveScore(1000000));
  ASSERT_TRUE(sink.waitFor("OnUserSaveScore", kWait));
  EXPECT_FALSE(sink.texts().ok);
  EXPECT_EQ(sink.texts().text, u"not enough coins");
  EXPECT_EQ(user().UserData.lUserScore, 100000 - 300) << "a refusal changes nothing";
}

TEST_F(MissionPlazaTest, ProfileInsureInfoMailAndOnlineCountsReachTheStoresAndTheSink) {
  Logon();
  ASSERT_TRUE(mission().QueryUserInfo());
  ASSERT_TRUE(sink.waitFor("OnQueryIndividualUserInfo", kWait));
  const tagIndividualUserData individual = user().IndividualUserData;
  // The braces make a temporary copy, because the comparison macros bind their arguments by
  // reference and a reference to a member of a packed record is not allowed.
  EXPECT_EQ(DWORD{individual.dwUserID}, kUserID);
  EXPECT_EQ(std::u16string(individual.szDescribe13), u"about me");
  EXPECT_EQ(std::u16string(individual.szDescribe14), u"qq");
  EXPECT_EQ(std::u16string(individual.szDescribe16), u"a@b.c");

  // The bank is shared with the server's role, which may read it on another thread, so a test
  // changes it under its lock.
  bank->lock.lock();
  bank->secondBank = 77;
  bank->lock.unlock();
  ASSERT_TRUE(mission().QueryInsureInfo());
  ASSERT_TRUE(sink.waitFor("OnQueryInsureInfo", kWait));
  EXPECT_EQ(user().UserData.lSecondInsure, 77);

  ASSERT_TRUE(mission().OnGetMail(0));
  ASSERT_TRUE(sink.waitFor("OnNotifyMail", kWait));
  // Needs no wait of its own: the notice closes the list, so by the time it is seen the mail
  // records have been reported.
  EXPECT_EQ(sink.count("OnGetMailResult"), 2u);

  tagGameServer server{};
  // A server is entered before the request, so that the online query has an id to ask for and the
  // answer a count to store.
  server.wKindID = 208;
  server.wServerID = 11;
  GameListData::m_pGameListData->InsertGameServer(&server);
  tagGameKind kind{};
  kind.wKindID = 208;
  GameListData::m_pGameListData->InsertGameKind(&kind);
  ASSERT_TRUE(mission().UpdateOnLineInfo());
  ASSERT_TRUE(sink.waitFor("OnServerOnLineFinish", kWait));
}

TEST_F(MissionPlazaTest, AMailListOfNoRecordsStillEndsWithTheNotice) {
  Logon();
  // Zero bytes are zero whole records, which the size rule allows. The sink gets the closing
  // notice and no record call, so a screen waiting for the end of the list is released.
  Answer(3, 510, {});
  EXPECT_EQ(sink.count("OnNotifyMail"), 1u);
  EXPECT_EQ(sink.count("OnGetMailResult"), 0u);
}

TEST_F(MissionPlazaTest, SystemMessagesAndTrumpetsAreFilteredByAgency) {
  Logon();
  // The first number is the agency, the second a set of flags. Agency 9 differs from the user's 3,
  // and with flag 0x02 set the message is dropped. A count of 0 means something here because
  // Answer() returns after the client has handled it.
  Answer(6, 100, zg::sim::BuildSystemMessage(9, 0x02, u"other agency"));
  EXPECT_EQ(sink.count("OnMessage"), 0u);
  Answer(6, 100, zg::sim::BuildSystemMessage(9, 0x01, u"flag not set"));
  EXPECT_EQ(sink.count("OnMessage"), 0u);
  // Flag 0x02 again, but now for the user's own agency: this one is delivered. System messages
  // have no sender, which the sink records as "(none)".
  Answer(6, 100, zg::sim::BuildSystemMessage(3, 0x02, u"own agency"));
  ASSERT_EQ(sink.count("OnMessage"), 1u);
  EXPECT_EQ(sink.texts().sender, u"(none)");
  EXPECT_EQ(sink.texts().text, u"own agency");

  // Trumpets have no flags. Agency 9 is dropped and 0 reaches everyone, so the count rises by one
  // over these two.
  Answer(7, 100, zg::sim::BuildTrumpet(9, u"bob", u"dropped"));
  EXPECT_EQ(sink.count("OnMessage"), 1u);
  Answer(7, 100, zg::sim::BuildTrumpet(0, u"bob", u"for everyone"));
  ASSERT_EQ(sink.count("OnMessage"), 2u);
  EXPECT_EQ(sink.texts().sender, u"bob");
  EXPECT_EQ(sink.texts().text, u"for everyone");

  // A trumpet whose fields carry no terminator still reaches the sink terminated.
  Bytes unterminated = zg::sim::BuildTrumpet(0, std::u16string(32, u's'), std::u16string(128, u't'));
  // Both fields are full to the last unit. The client puts its terminator over that unit, so 31 of
  // 32 and 127 of 128 characters remain.
  Answer(7, 100, unterminated);
  ASSERT_EQ(sink.count("OnMessage"), 3u);
  EXPECT_EQ(sink.texts().sender, std::u16string(31, u's'));
  EXPECT_EQ(sink.texts().text, std::u16string(127, u't'));
}

TEST_F(MissionPlazaTest, OperationAnswersGoToTheirRequestsCallOnly) {
  Logon();
  // Counts calls of any name, so an answer reported through a callback this test did not think of
  // would show as well.
  const size_t before = sink.callCount();
  Answer(3, 900, zg::sim::BuildOperateResult(304, 0, u"ignored"));
  EXPECT_EQ(sink.callCount(), before) << "no call for request 304";
  // The first field names the request answered: 308 is the nickname command, so its callback is
  // used. 3/901 marks failure, and the sink gets false with the server's text.
  Answer(3, 901, zg::sim::BuildOperateResult(308, 5, u"taken"));
  ASSERT_EQ(sink.count("OnModifyNickName"), 1u);
  EXPECT_FALSE(sink.texts().ok);
  EXPECT_EQ(sink.texts().text, u"taken");
}

TEST_F(MissionPlazaTest, APrizeAnswerFillsOnlyTheFortyByteTail) {
  Logon();
  // Two records of 25 bytes, which the size rule asks for, yet more than the 40 bytes kept. The
  // values start at 1, so a byte that was never written cannot pass for a copied one.
  Bytes prize(50);
  for (size_t i = 0; i < prize.size(); ++i) prize[i] = static_cast<uint8_t>(i + 1);
  Answer(3, 503, prize);
  const tagGlobalUserInfo info = user();
  for (size_t i = 0; i < 40; ++i) EXPECT_EQ(info.cbTail[i], i + 1);
}

TEST_F(MissionPlazaTest, AMovedServerAddressIsBoundedToItsField) {
  Logon();
  // All 32 bytes of the field are used. The client must add the terminator itself, or reading the
  // address would run on into the port.
  Bytes moved(32, 'h');  // no terminator inside the field
  PutU16(moved, 9100);
  ASSERT_TRUE(sim.send(100, 105, moved));
  ASSERT_TRUE(sink.waitFor("OnGamePlazaUpdateLogonServer", kWait));
  const tagGlobalUserHead head = CGlobalUserInfo::m_pGlobalUserInfo->GetUserHead();
  EXPECT_EQ(std::string(head.szLogonServer), std::string(32, 'h'));
  EXPECT_EQ(WORD{head.wLogonPort}, 9100);
}

// ---- link ----

TEST_F(MissionPlazaTest, ALinkFailureIsLoggedAndReturnsToIdle) {
  testsupport::LogCapture log;
  uint16_t closedPort = 0;
  {
    zg::sim::SimServer gone{zg::sim::Role::kPlaza};
    // The server closes at the end of this scope and its port stays behind as one that nobody
    // listens on.
    closedPort = gone.port();
  }
  // An empty or null address is refused by the call itself, before any connection is tried and
  // before a sink is needed.
  EXPECT_FALSE(mission().Connect("", closedPort));
  EXPECT_FALSE(mission().Connect(static_cast<const char*>(nullptr), closedPort));
  ASSERT_TRUE(mission().SetGamePlazaSink(&sink));
  // The numeric address is read from its lowest byte: 7F, 00, 00, 01. True means the attempt has
  // started; its failure is reported later through the same link callback as a success, so the
  // status must be looked at to tell them apart.
  ASSERT_TRUE(mission().Connect(0x0100007F, closedPort)) << "127.0.0.1, lowest byte first";
  ASSERT_TRUE(sink.waitFor("OnEventGamePlazaLink", kWait));
  EXPECT_EQ(mission().GetMissionStatus(), PLAZA_STATUS_IDLE);
  EXPECT_TRUE(
      log.contains("Try all the servers are unable to connect to server, please refer to the website "
                   "maintenance notice."));
  // The address is stored in text form even though the link failed.
  EXPECT_EQ(std::string(CGlobalUserInfo::m_pGlobalUserInfo->GetUserHead().szLogonServer), "127.0.0.1");
}

TEST_F(MissionPlazaTest, ALogonFailureReachesTheSinkAndKeepsTheStateLinked) {
  // Set before the role is installed, so that the role never runs with the accepting id.
  script.userId = 1;  // the server knows someone else
  zg::sim::InstallPlazaRole(sim, script, bank);
  Link(sim);
  ASSERT_TRUE(sink.waitFor("OnGamePlazaFailure", kWait));
  EXPECT_EQ(mission().GetMissionStatus(), PLAZA_STATUS_LINKED);
  // A failed log-on leaves the connection open but in state 2, where the senders with a state
  // check still refuse.
  EXPECT_FALSE(mission().QueryInsureInfo());
}

// Answers that moved money ask for the bank state, before or after telling the sink.
TEST_F(MissionPlazaTest, AnswersThatMoveMoneyAskForTheBankState) {
  Logon();
  struct Case {
    uint16_t sub;
    Bytes body;
  };
  const Case cases[] = {
      {116, {0, 0, 0, 0, 50, 0, 0, 0}}, {516, {}}, {521, {1, 2, 3, 4}}, {529, {}}, {534, {}}, {535, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    ASSERT_TRUE(sim.send(3, c.sub, c.body));
    // Each case has to produce its own 3/404, since the packet is taken from the queue here. Plain
    // send() is enough: the client's request is itself the sign that the answer was handled.
    EXPECT_TRUE(sim.expect(3, 404, kWait));
  }
  EXPECT_EQ(user().UserData.lDescribe30, 50) << "the spreader award is kept";
  // The first four bytes hold a result code, here 1, and the next four the amount. A code other
  // than zero leaves the stored 50 in place of the 60.
  ASSERT_TRUE(sim.send(3, 116, Bytes{1, 0, 0, 0, 60, 0, 0, 0}));
  ASSERT_TRUE(sim.sendKeepAlive({7}));
  // The echo follows anything the client wrote while handling the refusal, so the immediate check
  // after it cannot miss a late request.
  ASSERT_TRUE(sim.expectKeepAliveEcho({7}, kWait));
  EXPECT_FALSE(sim.expect(3, 404, zg::sim::Clock::now())) << "a refused award asks nothing";
  EXPECT_EQ(user().UserData.lDescribe30, 50);
}

TEST_F(MissionPlazaTest, FaceAndPhoneAnswersUpdateTheUserBlock) {
  Logon();
  // Two bytes of face id, then four bytes of result. Zero accepts face 9; the next answer offers
  // face 4 with result 1 and changes nothing.
  Answer(3, 200, Bytes{9, 0, 0, 0, 0, 0});
  EXPECT_EQ(user().UserData.wFaceID, 9);
  Answer(3, 200, Bytes{4, 0, 1, 0, 0, 0});
  EXPECT_EQ(user().UserData.wFaceID, 9) << "a refused change keeps the face";

  Bytes bind;
  // User id, a zero result, the bind state at byte 8 and a phone of 12 units make 34 bytes before
  // the text. The size rule asks for at least 35.
  PutU32(bind, kUserID);
  PutU32(bind, 0);
  PutU16(bind, 1);
  PutField(bind, u"0912345678", 12);
  const Bytes text = zg::sim::WideBytes(u"bound");
  bind.insert(bind.end(), text.begin(), text.end());
  Answer(3, 106, bind);
  EXPECT_EQ(user().UserData.wBindPhone, 1);
  EXPECT_EQ(std::u16string(user().IndividualUserData.szMobilePhone), u"0912345678");

  Bytes other = bind;
  // Turns the id 10001 (0x2711) into 10137 (0x2799). Byte 8 is changed as well, so that an answer
  // taken by mistake would show as bind state 7.
  other[0] = 0x99;  // someone else's answer
  other[8] = 7;
  Answer(3, 106, other);
  EXPECT_EQ(user().UserData.wBindPhone, 1);
}

TEST_F(MissionPlazaTest, AReceiptOfTypeTwoPaysIntoTheCoins) {
  Logon();
  XZelm::xmessage receipt;
  // The braces fix the type of the stored value, which the decoder sees along with the key.
  receipt.set("errc", int32_t{0});
  receipt.set("st", uint8_t{2});
  receipt.set("pays", int64_t{250});
  receipt.set("orat", int32_t{9});
  const tagGlobalUserData before = user().UserData;
  Answer(102, 103, receipt.encode());
  // A receipt of type 2 adds its pays value, 100000 + 250, to the coins. Its orat of 9 is left out
  // of dwDescribe21, unlike in a receipt with an error code.
  EXPECT_EQ(user().UserData.lUserScore, before.lUserScore + 250);
  EXPECT_EQ(user().UserData.dwDescribe21, before.dwDescribe21) << "no rate for a paid receipt";
}

// ---- broken answers ----

struct BrokenCase {
  const char* name;
  uint16_t main;
  uint16_t sub;
  size_t size;
};

TEST_F(MissionPlazaTest, AnAnswerThatBreaksItsSizeRuleClosesWithReason4) {
  // Most rows miss their rule by one byte. The two XZelm rows fail because one zero byte is no
  // message, and 8/1 and 14/1 are refused for the command itself, with an empty body.
  const BrokenCase cases[] = {
      {"3/109 under 4", 3, 109, 3},
      {"3/109 over 260", 3, 109, 262},
      {"3/305 under 4", 3, 305, 2},
      {"3/403 under 32", 3, 403, 31},
      {"3/405 under 20", 3, 405, 19},
      {"3/406 under 4", 3, 406, 3},
      {"3/410 under 24", 3, 410, 23},
      {"3/900 under 6", 3, 900, 5},
      {"3/901 under 6", 3, 901, 4},
      {"3/106 under 35", 3, 106, 34},
      {"3/115 not 155", 3, 115, 154},
      {"3/502 not 6n", 3, 502, 7},
      {"3/510 not 625n", 3, 510, 624},
      {"3/200 not 6", 3, 200, 5},
      {"101/101 not 202n", 101, 101, 201},
      {"101/104 not 104n", 101, 104, 103},
      {"101/105 under 2", 101, 105, 1},
      {"100/105 not 34", 100, 105, 33},
      {"8/1 unknown", 8, 1, 0},
      {"14/1 unknown", 14, 1, 0},
      {"100/104 under 4", 100, 104, 3},
      {"3/501 not XZelm", 3, 501, 1},
      {"102/103 not XZelm", 102, 103, 1},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row closed the link, so each row logs on again. The sink is cleared first, or
    // the waits for the link and the shut would be met by the counts of the row before.
    sink.clear();
    Logon();
    ASSERT_TRUE(sim.send(c.main, c.sub, Bytes(c.size, 0)));
    ASSERT_TRUE(sink.waitFor("OnEventGamePlazaShut", kWait));
    // The reason tells this close, made by the client over a bad body, from one the server
    // started.
    EXPECT_EQ(sink.texts().reason, SHUT_REASON_EXCEPTION);
  }
}

TEST_F(MissionPlazaTest, AServerListOfThreeServersAndOneByteIsRefusedWhole) {
  Logon();
  std::vector<zg::sim::ListServer> servers = {
      {208, 1, 11, 0, u"a"}, {208, 2, 12, 0, u"b"}, {208, 3, 13, 0, u"c"}};
  Bytes body = zg::sim::BuildGameServers(servers, "127.0.0.1", 9000);
  ASSERT_EQ(body.size(), 163u * 3);
  // 490 bytes, three whole records of 163 and one left over.
  body.push_back(0);
  ASSERT_TRUE(sim.send(2, 104, body));
  ASSERT_TRUE(sink.waitFor("OnEventGamePlazaShut", kWait));
  EXPECT_EQ(sink.texts().reason, SHUT_REASON_EXCEPTION);
  tagGameServer found;
  // None of the three complete records may be stored, so the size has to be checked before the
  // first insert and not while walking the records.
  for (WORD id : {11, 12, 13}) EXPECT_FALSE(GameListData::m_pGameListData->SearchGameServer(id, found)) << id;
}

// Which body sizes an answer must refuse (or, for a broadcast, ignore).
using Breaks = std::function<bool(size_t)>;
Breaks Below(size_t n) {
  // Captures the number by value, since the returned rule is called after this function has ended.
  // The other builders do the same.
  return [n](size_t size) { return size < n; };
}
Breaks Outside(size_t least, size_t most) {
  // Both bounds are allowed sizes: with 4 and 260, the sizes 3 and 261 break the rule.
  return [least, most](size_t size) { return size < least || size > most; };
}
Breaks Not(size_t n) {
  return [n](size_t size) { return size != n; };
}
Breaks NotRecordsOf(size_t record) {
  // Size 0 is a multiple of any record size, so an empty list is valid under this rule.
  return [record](size_t size) { return size % record != 0; };
}
// The filler below is never a whole XZelm message.
Breaks Always() {
  return [](size_t) { return true; };
}
Breaks Never() {
  return [](size_t) { return false; };
}

struct ShortCase {
  WORD main;
  WORD sub;
  Breaks breaks;
  // Decides what a broken body should return from the read handler: true when it is dropped and
  // the link stays, false when the link is to be closed.
  bool ignored = false;  // a broadcast drops a broken body without closing the link
};

// Every answer, every body size up to past its rule, straight into the read handler
// from a heap buffer of exactly that size, so a read past the end is an ASan failure.
// A body that breaks the answer's size is refused (the read fails, which closes the
// link) before the sink hears of it.
TEST_F(MissionPlazaTest, ShortBodiesNeverReadPastTheirEnd) {
  // There is no link in this test. The handler runs on the test's own thread, so the results can
  // be compared right after each call without waiting.
  mission().SetGamePlazaSink(&sink);
  ASSERT_NE(GameListData::m_pGameListData, nullptr);
  const WORD list = MDM_GP_SERVER_LIST_PLAZA, user = MDM_GP_USER_SERVICE_PLAZA;
  const ShortCase cases[] = {
      {list, SUB_GP_LIST_KIND, NotRecordsOf(sizeof(tagGameKind))},
      {list, SUB_GP_LIST_SERVER, NotRecordsOf(sizeof(tagGameServer))},
      {list, SUB_GP_LIST_FINISH, Never()},
      // Kind ids, then the same body as online counts: 2 + 6 bytes a count, of 3 here.
      {list, SUB_GP_KIND_FINISH, [](size_t size) { return size >= 4 && size != 20; }},
      {list, SUB_GP_KIND_ONLINE, Not(20)},
      {list, SUB_GP_SERVER_ONLINE, Not(20)},
      {user, SUB_GP_BIND_PHONE_RESULT, Below(35)},
      {user, SUB_GP_ENTITY_DATE_RESULT, Below(40)},
      {user, SUB_GP_TRADE_STATUS_RESULT, Below(5)},
      {user, SUB_GP_PUBLISH_RESULT, Outside(4, 260)},
      {user, SUB_GP_VIP_INFO_RESULT, Below(13)},
      {user, SUB_GP_ONLINE_AWARD_RESULT, Not(1)},
      {user, SUB_GP_STORE_ITEM_RESULT, Below(28)},
      {user, SUB_GP_SIGN_ITEM_RESULT, Not(155)},
      {user, SUB_GP_SPREADER_AWARD_RESULT, Not(8)},
      {user, SUB_GP_FACE_RESULT, Not(6)},
      {user, SUB_GP_USER_INDIVIDUAL, Below(4)},
      {user, SUB_GP_PLAZA_SMS_CODE_RESULT, Below(4)},
      {user, SUB_GP_USER_INSURE_INFO, Below(sizeof(CMD_GP_UserInsureInfo))},
      {user, SUB_GP_USER_INSURE_SUCCESS, Below(sizeof(CMD_GP_UserInsureSuccess))},
      {user, SUB_GP_USER_INSURE_FAILURE, Below(4)},
      {user, SUB_GP_QUERY_USER_INFO_RESULT, Below(sizeof(CMD_GP_QueryUserInfoResult))},
      {user, SUB_GP_EXCHANGE_CHECK_RESULT, Below(sizeof(CMD_GP_ExchangeCheckResult))},
      {user, SUB_GP_PROPERTY_HANDLE, Always()},
      {user, SUB_GP_QUERY_BACKPACK, NotRecordsOf(sizeof(tagMBPropertyItem))},
      {user, SUB_GP_PRIZE_EXCHANGE, NotRecordsOf(25)},
      {user, SUB_GP_MAIL_LIST, NotRecordsOf(625)},
      {user, SUB_GP_MAIL_AWARD_RESULT, Not(44)},
      {user, SUB_GP_MAIL_DELETED, Not(4)},
      {user, SUB_GP_ALL_MAIL_DELETED, Never()},
      {user, SUB_GP_UPDATE_AWARD_RESULT, Never()},
      {user, SUB_GP_UPDATE_TICKET, Never()},
      {user, SUB_GP_TICKET_INFO_RESULT, Never()},
      {user, SUB_GP_TICKET_BET_RESULT, Never()},
      {user, SUB_GP_TICKET_HISTORY_RESULT, Never()},
      {user, SUB_GP_BET_RECORD_RESULT, Never()},
      {user, SUB_GP_STORE_RATE_RESULT, Never()},
      {user, SUB_GP_OPERATE_SCORE_RESULT, Never()},
      {user, SUB_GP_CUR_BET_RECORD_RESULT, Never()},
      {user, SUB_GP_ENTER_TIGER_RESULT, Never()},
      {user, SUB_GP_EXIT_TIGER_RESULT, Never()},
      {user, SUB_GP_PLAZA_OPERATE_SUCCESS, Below(sizeof(CMD_GP_PlazaOperateResult))},
      {user, SUB_GP_PLAZA_OPERATE_FAILURE, Below(sizeof(CMD_GP_PlazaOperateResult))},
      {MDM_GP_SYSTEM_MESSAGE, SUB_GP_BROADCAST_MESSAGE, Below(sizeof(CMD_GP_SystemMessage) + 1), true},
      {MDM_GP_TRUMPET, SUB_GP_BROADCAST_MESSAGE, Not(sizeof(CMD_GP_Trumpet)), true},
      {MDM_GP_CHAT_SERVICE, SUB_GP_LOBBY_CHAT_NOTIFY, Never()},
      {MDM_GP_CHAT_SERVICE, SUB_GP_GROUP_CHAT_NOTIFY, Never()},
      {MDM_GP_CHAT_SERVICE, SUB_GP_FRIEND_CHAT_NOTIFY, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_CREATE_GROUP_SUCCESS, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_CREATE_GROUP_FAIL, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_MY_GROUP_LIST, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_JOIN_GROUP_SUCCESS, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_JOIN_GROUP_FAIL, Never()},
      {MDM_GP_GROUP_SERVICE, SUB_GP_JOIN_GROUP_REQUEST, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_ADD_FRIEND_RESULT, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_DELETE_FRIEND_RESULT, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_MY_FRIENDS, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_FRIEND_MODIFY, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_FRIEND_ACCEPTED, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_FRIEND_MODIFY_2, Never()},
      {MDM_GP_FRIEND_SERVICE, SUB_GP_FRIEND_NOTIFY, Never()},
      {MDM_MB_PLAZA_LOGON, SUB_MB_PLAZA_LOGON_SUCCESS, Never()},
      {MDM_MB_PLAZA_LOGON, SUB_MB_PLAZA_LOGON_FAILURE, Below(4)},
      {MDM_MB_PLAZA_LOGON, SUB_MB_PLAZA_SERVER_MOVED, Not(sizeof(CMD_MB_LogonServerMoved))},
      {MDM_MB_PLAZA_TASK, SUB_MB_TASK_LIST, NotRecordsOf(sizeof(tagTaskInfo))},
      {MDM_MB_PLAZA_TASK, SUB_MB_TASK_PROGRESS_LIST, NotRecordsOf(sizeof(tagTaskProgressInfo))},
      {MDM_MB_PLAZA_TASK, SUB_MB_ORDER_LIST, Below(2)},
      {MDM_MB_PLAZA_TASK, SUB_MB_INSURE_RECORD_LIST, Below(2)},
      {MDM_MB_PLAZA_TASK, SUB_MB_FORUM_LIST, Below(2)},
      {MDM_MB_PAYMENT, SUB_MB_APPLY_ORDER_RESULT, Never()},  // a broken one is reported, not refused
      {MDM_MB_PAYMENT, SUB_MB_PAYMENT_RECEIPT_RESULT, Always()},
  };
  for (const ShortCase& c : cases) {
    // Up to 340 covers both sides of most rules. For records longer than that, such as the 625
    // bytes of a mail, 0 is the one size that passes.
    for (size_t size = 0; size <= 340; ++size) {
      SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.sub) + " of " + std::to_string(size));
      std::vector<BYTE> body(size);
      // Values 0x41 to 0x47, never zero, so text fields come without terminators and a reader that
      // searches for one has to stop at the end of the body.
      for (size_t i = 0; i < size; ++i) body[i] = static_cast<BYTE>(0x41 + (i % 7));
      // A leading count of 3 for the answers that carry one. This is why the online counts accept
      // exactly 2 + 3 * 6 = 20 bytes.
      if (size >= 2) body[0] = 3, body[1] = 0;
      const size_t heard = sink.callCount();
      // An empty body is passed as a null pointer with size 0, so a handler must check the size
      // before it touches the data.
      const bool read = mission().OnEventTCPSocketRead(PLAZA_SOCKET_ID, TCP_Command{c.main, c.sub},
                                                       size ? body.data() : nullptr, static_cast<WORD>(size));
      // Bodies that meet their rule are still run, to catch reads past the end, but nothing is
      // expected of their result.
      if (!c.breaks(size)) continue;
      EXPECT_EQ(read, c.ignored) << (c.ignored ? "ignored" : "refused");
      // The size must be judged before the first callback; a partly reported answer would fail
      // here.
      EXPECT_EQ(sink.callCount(), heard) << "the sink heard of a broken body";
    }
  }
}

// ---- task and record lists ----

TEST_F(MissionPlazaTest, TaskListsMergeByKeyAndTheOtherListsAreReplaced) {
  Logon();
  GameTaskInfo* store = mission().GetGameTaskInfo();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(mission().QueryTaskInfo(208));
  ASSERT_TRUE(sink.waitFor("OnQueryTaskListFinish", kWait));
  std::vector<WORD> ids;
  for (const tagTaskInfo& task : store->GetTaskList()) ids.push_back(WORD{task.wTaskID});
  // The order is by task id.
  EXPECT_EQ(ids, (std::vector<WORD>{2, 5, 9}));

  Bytes again = zg::sim::BuildTaskList({5, 7});
  // Bytes 0 and 1 of the record are the id 5, so byte 2 is the first carried byte, read back below
  // as cbCarried[0].
  again[2] = 0xEE;  // new contents of task 5
  Answer(101, 101, again);
  ids.clear();
  for (const tagTaskInfo& task : store->GetTaskList()) ids.push_back(WORD{task.wTaskID});
  EXPECT_EQ(ids, (std::vector<WORD>{2, 5, 7, 9})) << "merged, not replaced";
  tagTaskInfo five;
  // Takes a position, not a task id: position 1 of {2, 5, 7, 9} is task 5. GetTaskProgress()
  // further down is asked by task id instead.
  ASSERT_TRUE(store->GetTaskInfo(1, five));
  EXPECT_EQ(five.cbCarried[0], 0xEE);

  ASSERT_TRUE(mission().QueryTaskProgress(0));
  ASSERT_TRUE(sink.waitFor("OnQueryTaskListFinish", kWait));
  Answer(101, 104, zg::sim::BuildTaskProgress({{9, u"0/1"}, {2, u"1/3"}}));
  tagTaskProgressInfo progress;
  ASSERT_TRUE(store->GetTaskProgress(2, progress));
  EXPECT_EQ(std::u16string(progress.szProgress), u"1/3");
  Answer(101, 104, zg::sim::BuildTaskProgress({{3, u"2/2"}}));
  // Task 2 was in the previous answer and not in this one. Merging, as for the task list, would
  // have kept it.
  EXPECT_FALSE(store->GetTaskProgress(2, progress)) << "the progress list is replaced per answer";
  EXPECT_TRUE(store->GetTaskProgress(3, progress));

  Answer(101, 105, zg::sim::BuildCountedList(1, 10, 10, sizeof(tagGPOrderList)));
  EXPECT_EQ(store->GetOrderList().size(), 10u);
  Answer(101, 105, zg::sim::BuildCountedList(1, 3, 3, sizeof(tagGPOrderList)));
  EXPECT_EQ(store->GetOrderList().size(), 3u);
  tagGPOrderList order;
  // Positions run from 0 to 2 for three records, so 3 is just past the end and gives false.
  EXPECT_FALSE(store->GetLinessOrder(3, order));
  // The head claims 200 records while two follow. The client stores what the body really holds and
  // keeps the link.
  Answer(101, 105, zg::sim::BuildCountedList(2, 200, 2, sizeof(tagGPOrderList)));
  EXPECT_EQ(store->GetOrderList().size(), 2u) << "the count is trusted only as far as the answer reaches";

  // The first byte of the body selects the list: 1 goes to the insure records and 2 to the
  // recharge records. An answer for one leaves the other alone, so both sizes are checked after
  // both answers.
  Answer(101, 106, zg::sim::BuildCountedList(1, 4, 4, sizeof(tagInsureRecord)));
  Answer(101, 106, zg::sim::BuildCountedList(2, 2, 2, sizeof(tagRechargeRecord)));
  EXPECT_EQ(store->GetInsureRecordList().size(), 4u);
  EXPECT_EQ(store->GetRechargeRecordList().size(), 2u);
  // Here 0 selects the forum list and 1 the replies.
  Answer(101, 111, zg::sim::BuildCountedList(0, 3, 3, sizeof(tagGPForumList)));
  Answer(101, 111, zg::sim::BuildCountedList(1, 1, 1, sizeof(tagGPForumList)));
  EXPECT_EQ(store->GetForumList().size(), 3u);
  EXPECT_EQ(store->GetReplyList().size(), 1u);

  // Three records of 6 bytes with the ids 4, 1 and 4. The repeated id overwrites its earlier
  // record, so two items remain in ascending order and item 4 carries the 9s.
  Answer(3, 502, Bytes{4, 0, 1, 1, 1, 1, 1, 0, 2, 2, 2, 2, 4, 0, 9, 9, 9, 9});
  std::vector<WORD> properties;
  for (const tagMBPropertyItem& item : store->GetPropertyList()) properties.push_back(WORD{item.wPropertyID});
  EXPECT_EQ(properties, (std::vector<WORD>{1, 4}));
  tagMBPropertyItem four;
  // Looked up by property id; with two items stored, 4 would not be a valid position.
  ASSERT_TRUE(store->GetPropertyItem(4, four));
  EXPECT_EQ(four.cbCarried[0], 9);
}

// ---- orders and payments ----

XZelm::xmessage Decoded(const zg::sim::Packet& packet) {
  XZelm::xmessage m;
  // A failed decode is noted but does not stop the caller, which then gets the message as it is
  // and falls back on the defaults of its getters.
  EXPECT_TRUE(m.decode(packet.body.data(), static_cast<uint32_t>(packet.body.size())));
  return m;
}

TEST_F(MissionPlazaTest, OrderRequestsCarryTheirKeysAndStayWithinTheirLimit) {
  Logon();
  ASSERT_TRUE(mission().ApplyOrder(1, 2, 3, 4, 500, ""));
  auto order = sim.expect(102, 100, kWait);
  ASSERT_TRUE(order);
  const XZelm::xmessage m = Decoded(*order);
  EXPECT_EQ(m.get_uint32("usid", 0), kUserID);
  EXPECT_EQ(m.get_uint32("Agid", 0), 3u);
  EXPECT_EQ(std::u16string(m.get_wcharptr("Acc", u"")), u"player");
  // An empty app id leaves the key out altogether, which is different from sending it with an
  // empty value.
  EXPECT_EQ(m.get("aid"), nullptr) << "no empty aid key";

  const std::string long_aid(600, 'a');
  // A 600-character id is by itself over the 512 bytes an order may take. The request is refused,
  // not cut; the payment result has its own limit of 1024.
  EXPECT_FALSE(mission().ApplyOrder(1, 2, 3, 4, 500, long_aid.c_str())) << "over 512 bytes";
  const std::string long_receipt(1100, 'r');
  EXPECT_FALSE(mission().OnPayResult(1, 2, 3, 4, "order", long_receipt.c_str())) << "over 1024 bytes";

  ASSERT_TRUE(mission().PropertyHandle(1, 2, 3, 4));
  auto property = sim.expect(3, 501, kWait);
  ASSERT_TRUE(property);
  EXPECT_EQ(std::u16string(Decoded(*property).get_wcharptr("MID", u"")), u"MACHINE-1");
}

TEST_F(MissionPlazaTest, PaymentResultsReachTheSinkWithTheirDefaults) {
  Logon();
  XZelm::xmessage property;
  property.set("RC", uint32_t{7});
  // A message with the result code alone. The missing handle type is reported as 255 and the link
  // stays open, since the body does decode.
  Answer(3, 501, property.encode());
  ASSERT_EQ(sink.count("OnPropertyHandleResult"), 1u);
  EXPECT_EQ(sink.texts().handle, 255) << "no HT";
  EXPECT_EQ(sink.texts().code, 7);

  // One byte that does not decode. Unlike the other XZelm answers this one does not close the
  // link: the sink is told of it with a fixed text, so whoever waits for the order hears of the
  // failure.
  Answer(102, 101, Bytes{0xFF});
  ASSERT_EQ(sink.count("OnApplyOrderResult"), 1u);
  EXPECT_EQ(sink.texts().text, PLAZA_DATA_CHECK_ERROR);

  XZelm::xmessage receipt;
  receipt.set("errc", int32_t{1});
  // With an error code the rate is added to dwDescribe21, here 25 more than before, while the paid
  // receipt tested earlier leaves that field alone.
  receipt.set("orat", int32_t{25});
  const DWORD before = user().UserData.dwDescribe21;
  Answer(102, 103, receipt.encode());
  ASSERT_EQ(sink.count("OnPayResult"), 1u);
  EXPECT_EQ(user().UserData.dwDescribe21, before + 25);
}

TEST_F(MissionPlazaTest, NothingSecretIsLogged) {
  // Capturing starts before the log-on, so the digest sent there is covered too.
  testsupport::LogCapture log;
  Logon();
  ASSERT_TRUE(mission().UserTakeScore(5, u"BANKSECRET", u"1"));
  ASSERT_TRUE(mission().OnPayResult(1, 2, 3, 4, "order", "RECEIPTSECRET"));
  ASSERT_TRUE(mission().CardRecharge(1, u"acc", "CARDSECRET", "PINSECRET"));
  // The card request is the last of the three, so once it arrives the earlier requests have gone
  // through the client and anything they logged before sending has been captured.
  ASSERT_TRUE(sim.expect(102, 104, kWait));
  // The first entry is half of the stored digest, so a log line with only part of it would still
  // be found.
  for (const char* secret : {"0123456789ABCDEF", "BANKSECRET", "RECEIPTSECRET", "CARDSECRET", "PINSECRET"})
    EXPECT_FALSE(log.contains(secret)) << secret;
}

// ---- the task store on its own ----

tagTaskInfo Task(WORD id, BYTE mark) {
  // Starts from zeros, so two tasks with the same id differ in the mark alone.
  tagTaskInfo task{};
  task.wTaskID = id;
  task.cbCarried[0] = mark;
  return task;
}

TEST(GameTaskInfo, KeyedInsertsKeepAscendingOrderAndOverwriteInPlace) {
  GameTaskInfo store;
  const tagTaskInfo a = Task(5, 1), b = Task(2, 2), c = Task(5, 3);
  store.InsertTaskInfo(&a);
  store.InsertTaskInfo(&b);
  store.InsertTaskInfo(&c);
  store.InsertTaskInfo(nullptr);
  // Ids 5, 2 and 5 go in and 2, 5 come out: the third record replaces the first in its place, and
  // the null insert is ignored.
  const std::vector<tagTaskInfo> tasks = store.GetTaskList();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(WORD{tasks[0].wTaskID}, 2);
  EXPECT_EQ(WORD{tasks[1].wTaskID}, 5);
  EXPECT_EQ(tasks[1].cbCarried[0], 3) << "the second task-5 record";
  tagTaskInfo out;
  // With two tasks stored the positions are 0 and 1, so 2 is out of range. As an id it would have
  // been found.
  EXPECT_FALSE(store.GetTaskInfo(2, out));
  tagTaskProgressInfo progress;
  // A task id that was never stored gives false and no default record.
  EXPECT_FALSE(store.GetTaskProgress(77, progress));
}

// A record whose text fields are filled to the brim keeps them terminated inside each
// field, so a reader of the store never runs past a record.
TEST_F(MissionPlazaTest, ListRecordTextsEndInsideTheirFields) {
  Logon();
  GameTaskInfo* store = mission().GetGameTaskInfo();
  ASSERT_NE(store, nullptr);
  auto filled = [](Bytes head, size_t record) {
    // Appends one record of 0x41 bytes after the given head. Ids then read 0x4141, and no text in
    // the record has a terminator of its own.
    head.insert(head.end(), record, 0x41);
    return head;
  };
  Answer(101, 104, filled({}, sizeof(tagTaskProgressInfo)));
  tagTaskProgressInfo progress;
  ASSERT_TRUE(store->GetTaskProgress(0x4141, progress));
  // Unit 49 is the last of the field. It has to be overwritten with zero, at the cost of one
  // character.
  EXPECT_EQ(TCHAR{progress.szProgress[49]}, 0);

  // The head is one byte for the kind and one for the count, here a single record.
  Answer(101, 105, filled({1, 1}, sizeof(tagGPOrderList)));
  tagGPOrderList order;
  ASSERT_TRUE(store->GetLinessOrder(0, order));
  EXPECT_EQ(TCHAR{order.szNickName[31]}, 0);

  // Both kinds use the same record but go to different lists, so both ways into the store are
  // checked.
  for (BYTE kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Answer(101, 111, filled({kind, 1}, sizeof(tagGPForumList)));
    const std::vector<tagGPForumList> posts = kind == 0 ? store->GetForumList() : store->GetReplyList();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(TCHAR{posts[0].szTitle[29]}, 0);
    EXPECT_EQ(TCHAR{posts[0].szContent[501]}, 0);
    EXPECT_EQ(char{posts[0].szTime[19]}, 0);
  }
}

TEST(GameTaskInfo, AppendedListsKeepArrivalOrderAndNullChangesNothing) {
  GameTaskInfo store;
  tagGPOrderList first{}, second{};
  // User id 9 goes in before 1, so a list that sorted its entries would swap them. These lists
  // have no key and keep duplicates and order as they arrive.
  first.dwUserID = 9;
  second.dwUserID = 1;
  store.InsertOrder(&first);
  store.InsertOrder(&second);
  store.InsertOrder(nullptr);
  // The null calls cover the keyed lists as well as the appended ones; a null leaves the list it
  // was meant for as it was.
  store.InsertInsureRecord(nullptr);
  store.InsertRechargeRecord(nullptr);
  store.InsertForumList(nullptr);
  store.InsertReplyList(nullptr);
  store.InsertTaskProgress(nullptr);
  store.InsertPropertyItem(nullptr);
  const std::vector<tagGPOrderList> orders = store.GetOrderList();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(DWORD{orders[0].dwUserID}, 9u);
  EXPECT_EQ(DWORD{orders[1].dwUserID}, 1u);
  EXPECT_TRUE(store.GetInsureRecordList().empty());
  EXPECT_TRUE(store.GetForumList().empty());
  // Empties the order list, after which even position 0 is out of range.
  store.RemoveLinessOrder();
  tagGPOrderList out;
  EXPECT_FALSE(store.GetLinessOrder(0, out));
  EXPECT_EQ(store.GetAgencyStatus(), 0);
}

}  // namespace
