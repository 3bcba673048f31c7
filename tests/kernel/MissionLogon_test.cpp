/*
 * Drives the log-on mission in two ways. MissionLogonTest runs it over a local link against a
 * simulated log-on server: a script decides the answers, the mission decodes them, and the tests
 * look at the packets received, the events in the recording sink, the global user block and the
 * game lists. LogonAnswerTest skips the socket and hands answer bodies straight to
 * OnEventTCPSocketRead, which gives full control over sizes and blocks. Both fixtures need a plaza
 * first, because the mission and the user block are reached through static pointers.
 */
#include "kernel/MissionLogon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/GamePlaza.h"
#include "kernel/LogonMessages.h"
#include "net/XZelm.h"
#include "tests/support/RecordingGameLogonSink.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/LogonRole.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LogonEvent;
using zg::sim::Bytes;

constexpr auto kWait = 10s;
const TCHAR kDigest[] = u"0123456789ABCDEF0123456789ABCDEF";

void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
Bytes U32(uint32_t v) {
  Bytes out;
  PutU32(out, v);
  return out;
}

// Keeps the order of the list, which is what the sort checks compare. WORD{} makes a temporary, so
// push_back binds to that and not to the record's member.
std::vector<WORD> ServerIds(WORD kindId) {
  std::vector<WORD> ids;
  for (const tagGameServer& server : GameListData::m_pGameListData->GetGameServerList(kindId))
    ids.push_back(WORD{server.wServerID});
  return ids;
}

// Connect leaves a link event in the sink; dropping that name lets a test compare the rest exactly
// and in order.
std::vector<std::string> NamesWithout(const std::vector<std::string>& names, const std::string& left_out) {
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (name != left_out) out.push_back(name);
  return out;
}

// Holds one plaza for the life of a fixture and releases it at the end. It must not be copied,
// since both copies would release the same pointer.
struct Plaza {
  Plaza() : plaza(static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE))) {}
  ~Plaza() {
    if (plaza) plaza->Release();
  }
  IGamePlaza* plaza;
};

class MissionLogonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(plaza_.plaza, nullptr);
    script = zg::sim::DefaultLogonScript(room.port());
    CGlobalUserInfo::m_pGlobalUserInfo->SetMachineID(u"MACHINE-1");
  }

  CMissionLogon& mission() { return *CMissionLogon::m_pMissionLogon; }
  tagGlobalUserInfo user() { return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo(); }

  // Installs the script and connects; returns once both ends see the link.
  void Connect() {
    // The script is handed over before the connection is made, so a test has to edit script before
    // it calls Connect.
    zg::sim::InstallLogonRole(logon, script);
    ASSERT_TRUE(mission().SetGameLogonSink(&sink));
    ASSERT_TRUE(mission().Connect("127.0.0.1", logon.port()));
    LogonEvent link;
    ASSERT_TRUE(sink.waitFor("OnEventGameLogonLink", &link));
    ASSERT_EQ(link.a, 0);
    ASSERT_TRUE(logon.expect(0, 1, kWait)) << "the link is greeted with a header-only packet";
  }

  // Reconnects for the next case of a table.
  void Reconnect() {
    mission().PerformClose();
    // waitFor also finds events recorded earlier, so without this the old connection's link event
    // could satisfy the wait below.
    sink.clear();
    ASSERT_TRUE(mission().Connect("127.0.0.1", logon.port()));
    ASSERT_TRUE(sink.waitFor("OnEventGameLogonLink"));
    ASSERT_TRUE(logon.expect(0, 1, kWait));
    // Drops the new link event, so a case can compare the sink's whole list with what its own
    // packet caused.
    sink.clear();
  }

  // A packet that reaches the sink untouched proves the connection still reads.
  void ExpectStillReading() {
    // Packets are read in the order sent, so once this one has arrived, the packet before it has
    // been dealt with too. The 77 that comes back in a is the main command.
    ASSERT_TRUE(logon.send(77, 1, {1, 2, 3}));
    LogonEvent read;
    ASSERT_TRUE(sink.waitFor("OnEventGameLogonRead", &read));
    EXPECT_EQ(read.a, 77);
  }

  // Members are destroyed in reverse order: plaza_ goes first, while the servers and the sink that
  // the mission may still call exist. Keep it last.
  testsupport::ScopedJavaHost java_;
  testsupport::RecordingGameLogonSink sink;
  zg::sim::SimServer room{zg::sim::Role::kRoom};
  zg::sim::SimServer logon{zg::sim::Role::kLogon};
  zg::sim::LogonScript script;
  Plaza plaza_;
};

TEST_F(MissionLogonTest, LogonFillsTheUserBlockAndTheSortedLists) {
  script.user.redirectHost = "127.0.0.2";
  script.user.redirectPort = 9100;
  script.user.mobilePhone = u"0912345678";
  script.user.onlineSeconds = 120;
  Connect();

  ASSERT_TRUE(mission().GameLogon(1, u"player", kDigest, nullptr, u"", "app.id"));
  auto request = logon.expect(100, 2, kWait);
  ASSERT_TRUE(request);
  // The body the server received is decoded again to check its keys. The account travels as wide
  // text, the digest and the machine id as narrow text.
  XZelm::xmessage sent;
  ASSERT_TRUE(sent.decode(request->body.data(), static_cast<uint32_t>(request->body.size())));
  EXPECT_EQ(sent.get_uint32("V", 0), 0x0705030Au);
  EXPECT_EQ(sent.get_uint8("dt", 0), 16);
  EXPECT_EQ(sent.get_uint16("modu", 0), 1);
  EXPECT_EQ(std::u16string(sent.get_wcharptr("a", u"")), u"player");
  EXPECT_STREQ(sent.get_charptr("P", ""), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_STREQ(sent.get_charptr("MID", ""), "MACHINE-1");
  EXPECT_STREQ(sent.get_charptr("APID", ""), "app.id");
  EXPECT_EQ(std::strlen(sent.get_charptr("GID", "")), 36u);
  // A null from get() tells a missing key from an empty one, which a typed getter with an empty
  // default would not.
  EXPECT_EQ(sent.get("PPID"), nullptr) << "left out when not given";
  EXPECT_EQ(sent.get("SMS"), nullptr) << "left out when empty";
  EXPECT_EQ(sent.get("MobP"), nullptr) << "no stored phone";

  // Finish is the last event of a log-on, so after this wait the full list of names can be
  // compared.
  ASSERT_TRUE(sink.waitFor("OnGameLogonFinish"));
  EXPECT_EQ(NamesWithout(sink.names(), "OnEventGameLogonLink"),
            (std::vector<std::string>{"OnLogonUserOnlineTime", "OnGameLogonSuccess", "OnGameLogonFinish"}));
  LogonEvent online;
  ASSERT_TRUE(sink.waitFor("OnLogonUserOnlineTime", &online));
  EXPECT_EQ(online.a, 10001);
  EXPECT_EQ(online.b, 120);

  const tagGlobalUserInfo info = user();
  EXPECT_EQ(info.UserData.dwUserID, 10001u);
  EXPECT_EQ(info.UserData.dwGameID, 880001u);
  EXPECT_EQ(info.UserData.dwAgencyID, 3u);
  EXPECT_EQ(info.UserData.dwThirdID, 42u);
  EXPECT_EQ(info.UserData.wFaceID, 7);
  EXPECT_EQ(info.UserData.wBindPhone, 1);
  EXPECT_EQ(info.UserData.cbGender, 1);
  EXPECT_EQ(info.UserData.lUserScore, 123456789);
  EXPECT_EQ(info.UserData.lUserInsure, 5000) << "the bank block";
  EXPECT_EQ(std::u16string(info.UserData.szAccounts), u"player");
  EXPECT_EQ(std::u16string(info.UserData.szNickName), u"Player One");
  EXPECT_EQ(std::u16string(info.UserData.szPassword), kDigest);
  EXPECT_EQ(std::u16string(info.IndividualUserData.szMobilePhone), u"0912345678");
  EXPECT_STREQ(info.Head.szLogonServer, "127.0.0.2") << "the redirect block";
  EXPECT_EQ(info.Head.wLogonPort, 9100);

  std::vector<WORD> kinds;
  for (const tagGameKind& kind : GameListData::m_pGameListData->GetGameKindList())
    kinds.push_back(WORD{kind.wKindID});
  EXPECT_EQ(kinds, (std::vector<WORD>{122, 208}));
  // These ids are not in ascending order: the list is sorted by something other than the id.
  EXPECT_EQ(ServerIds(208), (std::vector<WORD>{12, 11, 13}));
  EXPECT_EQ(ServerIds(122), (std::vector<WORD>{21}));
  tagGameServer server{};
  ASSERT_TRUE(GameListData::m_pGameListData->SearchGameServer(11, server));
  EXPECT_EQ(WORD{server.wServerPort}, room.port()) << "the servers point at the room";
  EXPECT_EQ(GameListData::m_pGameListData->GetServerOnLineTotal(), 80u);
}

TEST_F(MissionLogonTest, ConnectKeepsTheServerOnlyWhenTheAttemptStarts) {
  // The refused calls come first, while no server is stored, so the empty field below shows that
  // none of them wrote to it.
  EXPECT_FALSE(mission().Connect(nullptr, 8200));
  EXPECT_FALSE(mission().Connect("", 8200));
  EXPECT_FALSE(mission().Connect("abc", 8200)) << "the socket refuses a host under 5 characters";
  EXPECT_EQ(user().Head.szLogonServer[0], 0);

  // The Connect helper is not used because it passes text; this test needs the overload taking a
  // number, whose bytes 7F 00 00 01 are stored as dotted text.
  zg::sim::InstallLogonRole(logon, script);
  mission().SetGameLogonSink(&sink);
  ASSERT_TRUE(mission().Connect(0x0100007Fu, logon.port())) << "127.0.0.1, lowest byte first";
  LogonEvent link;
  ASSERT_TRUE(sink.waitFor("OnEventGameLogonLink", &link));
  EXPECT_EQ(link.a, 0);
  EXPECT_STREQ(user().Head.szLogonServer, "127.0.0.1");
  EXPECT_EQ(user().Head.wLogonPort, logon.port());
  EXPECT_TRUE(mission().SetGameLogonSink(nullptr));
}

TEST_F(MissionLogonTest, FailureClosesWithItsTextAndNothingBehindItIsDelivered) {
  Connect();
  // Two failures in one segment: the first closes the connection, the second is never read.
  ASSERT_TRUE(logon.sendBurst(100, 101, zg::sim::BuildLogonFailure(-1, u"bad password \u00e9"), 2));
  LogonEvent failure;
  ASSERT_TRUE(sink.waitFor("OnGameLogonFailure", &failure));
  EXPECT_EQ(failure.a, -1);
  EXPECT_EQ(failure.text, "bad password \xC3\xA9") << "the text comes as UTF-8";
  // The names are compared only after the server has seen the close, so that the second failure
  // has had its chance to show up.
  ASSERT_TRUE(logon.waitForClientClose(kWait));
  EXPECT_EQ(NamesWithout(sink.names(), "OnEventGameLogonLink"),
            (std::vector<std::string>{"OnGameLogonFailure"}));
}

TEST_F(MissionLogonTest, ARefusedAccountGetsTheServersText) {
  Connect();
  // The server refuses this account, and the user id stays 0 because no success answer was
  // applied.
  ASSERT_TRUE(mission().GameLogon(1, u"nobody", kDigest, nullptr, nullptr, ""));
  LogonEvent failure;
  ASSERT_TRUE(sink.waitFor("OnGameLogonFailure", &failure));
  EXPECT_EQ(failure.text, "wrong account or password");
  EXPECT_EQ(user().UserData.dwUserID, 0u);
}

TEST_F(MissionLogonTest, LongFailureAnswersGetTheFixedText) {
  Connect();
  ASSERT_TRUE(logon.send(100, 101, zg::sim::BuildLogonFailure(-1, std::u16string(200, u'x'))));
  LogonEvent failure;
  ASSERT_TRUE(sink.waitFor("OnGameLogonFailure", &failure));
  EXPECT_EQ(failure.text, "login failed !");
}

TEST_F(MissionLogonTest, ShortAndMalformedAnswersAreRefusedOrIgnored) {
  // kRefused means that the connection shuts with the exception reason and no other event,
  // kIgnored that it reads on and the sink hears nothing, and kFailure that the sink gets a
  // failure text made by the client, since the body sent is all zeros.
  enum Outcome { kRefused, kIgnored, kFailure };
  Bytes success = zg::sim::BuildLogonSuccess(script.user);
  // The operation rows open with a request number, low byte first: 0x33 0x01 is 307, the password
  // reset, and 0x2E 0x01 is 302, which the mission passes over.
  struct Case {
    const char* what;
    WORD main, sub;
    Bytes body;
    Outcome outcome;
  } cases[] = {
      {"success head one byte short", 100, 100, Bytes(success.begin(), success.begin() + 158), kIgnored},
      {"failure without its code", 100, 101, {1, 0, 0}, kRefused},
      {"update notice without its head", 100, 200, {1, 0, 0, 0, 0}, kRefused},
      {"validation of 12 bytes", 100, 103, Bytes(12, 0), kFailure},
      {"SMS result without its code", 3, 305, {0, 0, 0}, kRefused},
      {"operation success without its head", 3, 900, {0x33, 0x01, 0, 0, 0}, kRefused},
      {"operation failure without its head", 3, 901, {0x33, 0x01}, kRefused},
      {"operation for another request", 3, 900, {0x2E, 0x01, 0, 0, 0, 0}, kIgnored},
      {"server list cut by one", 2, 104,
       [] {
         // One record less its last byte: a list body has to be a whole number of records, and the
         // same rule refuses the kind list with a byte too many.
         Bytes b = zg::sim::BuildGameServers({{208, 1, 1, 0, u"s"}}, "127.0.0.1", 1);
         b.pop_back();
         return b;
       }(),
       kRefused},
      {"kind list one byte over", 2, 101,
       [] {
         Bytes b = zg::sim::BuildGameKinds({{208, 1, 0}});
         b.push_back(0);
         return b;
       }(),
       kRefused},
      {"unknown user-service answer", 3, 999, {1}, kIgnored},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reconnect();
    ASSERT_TRUE(logon.send(c.main, c.sub, c.body));
    switch (c.outcome) {
      case kRefused: {
        LogonEvent shut;
        ASSERT_TRUE(sink.waitFor("OnEventGameLogonShut", &shut));
        EXPECT_EQ(shut.a, SHUT_REASON_EXCEPTION);
        EXPECT_EQ(sink.names(), (std::vector<std::string>{"OnEventGameLogonShut"}));
        break;
      }
      case kIgnored:
        ExpectStillReading();
        EXPECT_EQ(sink.names(), (std::vector<std::string>{"OnEventGameLogonRead"}));
        break;
      case kFailure: {
        LogonEvent failure;
        ASSERT_TRUE(sink.waitFor("OnGameLogonFailure", &failure));
        EXPECT_EQ(failure.text, "ValidateLogon package size");
        break;
      }
    }
  }
}

TEST_F(MissionLogonTest, ValidationAndUpdateNotices) {
  // This account gets a validation answer in place of success or failure; the kind 18 comes back
  // in b.
  script.validateAccount = u"checkme";
  script.validateKind = 18;
  Connect();
  ASSERT_TRUE(mission().GameLogon(1, u"checkme", kDigest, nullptr, nullptr, ""));
  LogonEvent validate;
  ASSERT_TRUE(sink.waitFor("OnGameLogonValidate", &validate));
  EXPECT_EQ(validate.a, 1);
  EXPECT_EQ(validate.b, 18);

  // The version in the notice, 0x0705030B, is one above the 0x0705030A that the log-on request
  // sends.
  ASSERT_TRUE(logon.send(100, 200, zg::sim::BuildUpdateNotify(1, 0, 0x0705030B, "please update")));
  LogonEvent update;
  ASSERT_TRUE(sink.waitFor("OnUpdateNotify", &update));
  EXPECT_EQ(update.a, 1);
  EXPECT_EQ(update.b, 0);
  EXPECT_EQ(update.c, 0x0705030B);
  EXPECT_EQ(update.text, "please update");
  // This is also the field that log-on block 11 fills, so the notice overwrites whatever that
  // block stored.
  EXPECT_EQ(std::u16string(user().UserData.szDescribe11), u"please update") << "kept as TCHAR text";
  EXPECT_TRUE(logon.waitForClientClose(kWait));
}

TEST_F(MissionLogonTest, RequestsOverTheLimitAreNotSent) {
  Connect();
  const std::u16string longName(500, u'n');  // 1000 bytes of UTF-16 on its own
  EXPECT_FALSE(mission().UserRegister(1, u"newbie", longName.c_str(), kDigest, kDigest, 1, 3, nullptr,
                                      nullptr, nullptr, "app", "", nullptr, 0));
  EXPECT_FALSE(mission().GameLogon(1, longName.c_str(), kDigest, nullptr, nullptr, ""));
  // This wait gives a stray packet time to arrive, so the next one can be short.
  EXPECT_FALSE(logon.expect(100, 3, 300ms)) << "nothing of the registration went out";
  EXPECT_FALSE(logon.expect(100, 2, 10ms));

  ASSERT_TRUE(mission().UserRegister(1, u"newbie", u"New Bie", kDigest, kDigest, 1, 3, u"friend", nullptr,
                                     nullptr, "app", "4321", nullptr, 2));
  auto request = logon.expect(100, 3, kWait);
  ASSERT_TRUE(request);
  XZelm::xmessage sent;
  ASSERT_TRUE(sent.decode(request->body.data(), static_cast<uint32_t>(request->body.size())));
  EXPECT_EQ(std::u16string(sent.get_wcharptr("N", u"")), u"New Bie");
  EXPECT_STREQ(sent.get_charptr("LP", ""), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_STREQ(sent.get_charptr("BP", ""), "0123456789ABCDEF0123456789ABCDEF");
  // The call passes 1 and then 3; the 1 must come out as GDR and the 3 as FID, so swapped
  // arguments would show.
  EXPECT_EQ(sent.get_uint16("FID", 0), 3);
  EXPECT_EQ(sent.get_uint8("GDR", 0), 1);
  EXPECT_STREQ(sent.get_charptr("SMS", ""), "4321");
  EXPECT_EQ(std::u16string(sent.get_wcharptr("SP", u"")), u"friend");
  EXPECT_EQ(sent.get_uint16("LT", 0), 2);
  EXPECT_EQ(sent.get("FB"), nullptr);
  EXPECT_EQ(sent.get("CP"), nullptr);
  ASSERT_TRUE(sink.waitFor("OnGameLogonFinish"));
  EXPECT_EQ(std::u16string(user().UserData.szAccounts), u"newbie");
}

TEST_F(MissionLogonTest, SMSCodeAndPasswordResetNeedTheLink) {
  EXPECT_FALSE(mission().GetSMSCode(1, u"0912345678", 77)) << "no link yet";
  EXPECT_FALSE(mission().ResetPassword(u"player", 5, u"123456", kDigest));
  Connect();

  ASSERT_TRUE(mission().GetSMSCode(1, u"0912345678", 77));
  auto sms = logon.expect(3, 306, kWait);
  ASSERT_TRUE(sms);
  // One byte, then four for the 77, then the phone from offset 5: the 64 bytes left hold 32 UTF-16
  // units. Ten digits take 20 bytes, so the terminator is at 25.
  ASSERT_EQ(sms->body.size(), 69u);
  EXPECT_EQ(sms->body[0], 1);
  EXPECT_EQ(sms->body[1], 77);
  EXPECT_EQ(sms->body[5], '0');
  EXPECT_EQ(sms->body[5 + 2 * 10], 0) << "the phone is terminated";
  LogonEvent code;
  ASSERT_TRUE(sink.waitFor("OnGetSMSCodeResult", &code));
  EXPECT_EQ(code.a, 0);
  EXPECT_EQ(code.wide, u"code sent");

  ASSERT_TRUE(mission().ResetPassword(u"player", 5, u"000000", kDigest));
  auto reset = logon.expect(3, 307, kWait);
  ASSERT_TRUE(reset);
  // From offset 82 the remaining 66 bytes are 33 units, room for the 32 of the digest and a
  // terminator.
  ASSERT_EQ(reset->body.size(), 148u);
  EXPECT_EQ(reset->body[4], 'p');
  EXPECT_EQ(reset->body[82], '0') << "the new digest at 82";
  LogonEvent refused;
  ASSERT_TRUE(sink.waitFor("OnForgetPassword", &refused));
  EXPECT_EQ(refused.a, 0);
  EXPECT_EQ(refused.wide, u"wrong code");

  // Both answers arrive under the same event name; without clearing, the wait below would find the
  // refusal.
  sink.clear();
  ASSERT_TRUE(mission().ResetPassword(u"player", 5, u"123456", kDigest));
  LogonEvent accepted;
  ASSERT_TRUE(sink.waitFor("OnForgetPassword", &accepted));
  EXPECT_EQ(accepted.a, 1);
  EXPECT_EQ(accepted.wide, u"password reset");
}

// ---- the log-on answer's blocks, handed to the mission directly ----

class LogonAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(plaza_.plaza, nullptr); }

  // Delivers a success answer: the default head, then the given blocks, in an
  // exact-size heap buffer.
  void Deliver(const Bytes& blocks, WORD sub = 100, WORD main = 100) {
    // For the success answer the argument holds only the blocks; for other commands it is the
    // whole body.
    Bytes body = main == 100 && sub == 100 ? zg::sim::BuildLogonSuccess(head) : Bytes();
    // Cuts off the blocks that BuildLogonSuccess appends by itself, so that the answer carries
    // just the ones passed in.
    if (main == 100 && sub == 100) body.resize(sizeof(CMD_MB_LogonSuccess));
    body.insert(body.end(), blocks.begin(), blocks.end());
    std::unique_ptr<BYTE[]> exact(new BYTE[body.size() + 1]);
    std::memcpy(exact.get(), body.data(), body.size());
    CMissionLogon::m_pMissionLogon->SetGameLogonSink(&sink);
    // Called directly on the test's thread, so user() and the sink can be read as soon as Deliver
    // returns, with no waiting.
    CMissionLogon::m_pMissionLogon->OnEventTCPSocketRead(LOGON_SOCKET_ID, TCP_Command{main, sub}, exact.get(),
                                                         static_cast<WORD>(body.size()));
  }
  tagGlobalUserInfo user() { return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo(); }

  testsupport::RecordingGameLogonSink sink;
  zg::sim::LogonUser head;
  Plaza plaza_;
};

Bytes Block(WORD describe, const Bytes& data) {
  Bytes out;
  zg::sim::AppendBlock(out, describe, data);
  return out;
}
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The block is 34 bytes: the host padded with zeros to 32, then the port. A host of 32 or more
// characters leaves no terminator, as in the last row of the redirect test.
Bytes Redirect(const std::string& host, WORD port) {
  Bytes data(32, 0);
  std::memcpy(data.data(), host.data(), host.size() < 32 ? host.size() : 32);
  PutU16(data, port);
  return data;
}

TEST_F(LogonAnswerTest, RedirectNeedsAHostAndAPortAbove1023) {
  struct Case {
    const char* what;
    std::string host;
    WORD port;
    std::string stored;
    WORD storedPort;
  } cases[] = {
      {"port 1023", "10.0.0.9", 1023, "before", 1},
      {"port 1024", "10.0.0.9", 1024, "10.0.0.9", 1024},
      {"empty host", "", 9000, "before", 1},
      {"a host filling all 32 bytes", std::string(32, 'h'), 9000, std::string(32, 'h'), 9000},
  };
  for (const Case& c : cases) {
    // Each row starts from a known server, so a refused redirect shows as "before" and port 1
    // still in place.
    CGlobalUserInfo::m_pGlobalUserInfo->SetLogonServer("before", 1);
    Deliver(Block(12, Redirect(c.host, c.port)));
    const tagGlobalUserHead stored = user().Head;
    EXPECT_EQ(std::string(stored.szLogonServer), c.stored) << c.what;
    EXPECT_EQ(stored.wLogonPort, c.storedPort) << c.what;
  }
}

TEST_F(LogonAnswerTest, TextsThatFillTheirFieldAreTerminatedInsideIt) {
  // Passing false leaves the terminator out, so the text fills the block: 4 bytes of number and 32
  // units make 68.
  const Bytes describe8 = Join({U32(8), zg::sim::WideBytes(std::u16string(32, u'e'), false)});  // 68 bytes
  Deliver(Join({
      Block(8, describe8), Block(10, zg::sim::WideBytes(std::u16string(32, u't'), false)),  // 64
      Block(11, zg::sim::WideBytes(std::u16string(100, u'u'), false)),                      // 200
      Block(17, zg::sim::WideBytes(std::u16string(12, u'9'), false)),                       // 24
      Block(25, zg::sim::WideBytes(std::u16string(33, u'D'), false)),                       // 66
      Block(27, zg::sim::WideBytes(std::u16string(32, u'z'), false)),                       // 64
  }));
  const tagGlobalUserInfo info = user();
  EXPECT_EQ(info.UserData.dwDescribe8, 8u);
  EXPECT_EQ(std::u16string(info.UserData.szDescribe8), std::u16string(31, u'e'));
  EXPECT_EQ(std::u16string(info.UserData.szDescribe10), std::u16string(31, u't'));
  EXPECT_EQ(std::u16string(info.UserData.szDescribe11), std::u16string(99, u'u'));
  EXPECT_EQ(std::u16string(info.IndividualUserData.szMobilePhone), std::u16string(11, u'9'));
  EXPECT_EQ(std::u16string(info.UserData.szPassword), std::u16string(32, u'D'));
  EXPECT_EQ(std::u16string(info.UserData.szDescribe27), std::u16string(31, u'z'));
  EXPECT_EQ(info.UserData.wDescribe26, 1) << "describe 27 marks 26";
}

TEST_F(LogonAnswerTest, EachDescribeIsAppliedOnlyWithinItsSizeRule) {
  // A value byte and then 16 data bytes, so the last of the 17 ends up in cbDescribe9Data[15].
  const Bytes nine = {5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  Deliver(Join({
      Block(2, U32(22)), Block(3, {1, 2, 3, 4, 5, 6, 7}),  // 7 bytes: skipped, the bank stays cleared
      Block(4, {0x10, 0, 0, 0, 0, 0, 0, 0}), Block(5, U32(55)), Block(6, {1, 2}),  // skipped
      Block(8, {1, 2, 3, 4}),                                                      // under 5: skipped
      Block(9, nine), Block(21, U32(2121)), Block(22, {9}), Block(23, {200}), Block(24, {0x34, 0x12}),
      Block(28, {3}), Block(30, U32(static_cast<uint32_t>(-30))), Block(31, U32(31)),
      Block(99, {1, 2, 3}),             // unknown: ignored
      Block(0, {}), Block(5, U32(77)),  // behind the end mark: never read
  }));
  const tagGlobalUserInfo info = user();
  EXPECT_EQ(info.UserData.dwDescribe2, 22u);
  EXPECT_EQ(info.UserData.lUserInsure, 0);
  EXPECT_EQ(info.UserData.lSecondInsure, 16);
  EXPECT_EQ(info.UserData.dwDescribe5, 55u);
  EXPECT_EQ(info.UserData.dwDescribe6, 0u);
  // Four bytes would be enough for the number, 0x04030201, but the block is skipped as a whole, so
  // it stays 0.
  EXPECT_EQ(info.UserData.dwDescribe8, 0u);
  EXPECT_EQ(info.UserData.cbDescribe9, 5);
  EXPECT_EQ(info.UserData.cbDescribe9Data[15], 16);
  EXPECT_EQ(info.UserData.dwDescribe21, 2121u);
  EXPECT_EQ(info.Head.cbHeadFlag, 9);
  EXPECT_EQ(info.UserData.wDescribe23, 200);
  EXPECT_EQ(info.UserData.wDescribe24, 0x1234);
  EXPECT_EQ(info.UserData.cbDescribe28, 3);
  // The bytes sent are those of 0xFFFFFFE2, which must be read as signed to give -30.
  EXPECT_EQ(info.UserData.lDescribe30, -30);
  EXPECT_EQ(info.UserData.lDescribe31, 31);
  // Skipped and unknown blocks do not turn the answer into a failure.
  EXPECT_EQ(sink.names(), (std::vector<std::string>{"OnGameLogonSuccess"}));
}

TEST_F(LogonAnswerTest, ALogonClearsTheValuesItsBlocksMayLeaveOut) {
  // Stands for values left by an earlier user. The answer below brings no blocks to overwrite
  // them, so the zeros can only come from the clearing.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& b) {
    b.UserData.lUserInsure = 9;
    b.UserData.dwDescribe5 = 9;
    b.UserData.szDescribe10[0] = u'x';
    b.IndividualUserData.szMobilePhone[0] = u'1';
    b.UserData.lDescribe31 = 9;
  });
  Deliver({});
  const tagGlobalUserInfo info = user();
  EXPECT_EQ(info.UserData.lUserInsure, 0);
  EXPECT_EQ(info.UserData.dwDescribe5, 0u);
  EXPECT_EQ(info.UserData.szDescribe10[0], 0);
  EXPECT_EQ(info.IndividualUserData.szMobilePhone[0], 0);
  EXPECT_EQ(info.UserData.lDescribe31, 0);
  EXPECT_EQ(info.UserData.dwUserID, head.userId);
}

// Every prefix of every answer the mission decodes, each in an exact-size buffer: the
// address sanitizer sees any read past a body.
TEST_F(LogonAnswerTest, NoAnswerIsReadPastItsEnd) {
  // With these set, the success answer also carries phone, redirect and online-time data, so some
  // of the cuts fall inside those blocks.
  head.mobilePhone = u"0912345678";
  head.redirectHost = "10.1.1.1";
  head.redirectPort = 2000;
  head.onlineSeconds = 5;
  struct Answer {
    WORD main, sub;
    Bytes body;
  } answers[] = {
      {100, 100,
       Join({zg::sim::BuildLogonSuccess(head), Block(8, Join({U32(1), zg::sim::WideBytes(u"abc")}))})},
      {100, 101, zg::sim::BuildLogonFailure(-1, u"no")},
      {100, 103, zg::sim::BuildValidateLogon(1, 17, 2)},
      {100, 200, zg::sim::BuildUpdateNotify(1, 1, 7, "update")},
      {3, 305, zg::sim::BuildSMSCodeResult(0, u"sent")},
      {3, 900, zg::sim::BuildOperateResult(307, 0, u"done")},
      {3, 901, zg::sim::BuildOperateResult(307, 1, u"no")},
      {2, 101, zg::sim::BuildGameKinds({{208, 1, 0}})},
      {2, 104, zg::sim::BuildGameServers({{208, 1, 1, 0, u"s"}}, "127.0.0.1", 1)},
  };
  for (const Answer& a : answers) {
    for (size_t n = 0; n <= a.body.size(); ++n) {
      std::unique_ptr<BYTE[]> exact(new BYTE[n == 0 ? 1 : n]);
      std::memcpy(exact.get(), a.body.data(), n);
      // An empty body comes with a null pointer, so the size has to be checked before any byte is
      // read. No sink is set in this test, so the mission also has to cope with having none.
      CMissionLogon::m_pMissionLogon->OnEventTCPSocketRead(
          LOGON_SOCKET_ID, TCP_Command{a.main, a.sub}, n == 0 ? nullptr : exact.get(), static_cast<WORD>(n));
    }
  }
  EXPECT_EQ(user().Head.wLogonPort, 2000) << "the whole answer was applied in the end";
}

}  // namespace
